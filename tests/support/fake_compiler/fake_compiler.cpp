// Stands in for the map compiler in tests. Like the real one, it reads the map its first argument names
// from the current folder, the exact name first and otherwise the name matched without regard to case, and,
// as its other arguments say, writes the six output files (default), fails with exit code 3 after explaining
// itself on standard error as the real one does ("fail"), writes nothing ("silent"), or hangs for a minute
// ("hang"). Other arguments (the real compiler's options among them) are ignored. Without a map it writes
// nothing and exits with 2.
#include "compiler/CompiledFiles.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::filesystem::path FindMap(const std::string& name) {
    std::error_code error;
    if (std::filesystem::is_regular_file(name, error))
        return name;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::current_path(), error))
        if (Lower(entry.path().filename().string()) == Lower(name))
            return entry.path();
    return {};
}

} // namespace

int main(int argc, char** argv) {
    std::string mode = "write";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "fail" || arg == "silent" || arg == "hang")
            mode = arg;
    }
    if (mode == "hang") {
        std::this_thread::sleep_for(std::chrono::seconds(60));
        return 0;
    }
    if (mode == "fail") {
        std::fprintf(stderr, "compile: send.map: line 7: the fake compiler was told to fail\n");
        return 3;
    }
    if (mode == "silent")
        return 0;
    const std::filesystem::path map = argc > 1 ? FindMap(argv[1]) : std::filesystem::path();
    std::ifstream in(map, std::ios::binary);
    if (map.empty() || !in)
        return 2;
    const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const std::string& name : qm::CompiledFileNames(qm::CompilerStem)) {
        std::ofstream out(name, std::ios::binary);
        out << "fake " << name << " of " << content.size() << " bytes\n";
    }
    return 0;
}
