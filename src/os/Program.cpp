/*
 * Gives a command-line program its arguments in UTF-8, a console that shows UTF-8, its own file
 * and its process id. Under _WIN32 it asks the system (the wide command line, the module file
 * name) and on Linux reads /proc/self/exe. When those calls fail, or on other systems, it falls
 * back to argv and argv[0].
 */
#include "Program.h"

#include "Paths.h"

#include <cstdlib>

#ifdef _WIN32
#include <process.h>
#include <windows.h>

#include <shellapi.h>
#else
#include <unistd.h>
#endif

namespace qm::os {

namespace fs = std::filesystem;

std::vector<std::string> Utf8Arguments(int argc, char** argv) {
    std::vector<std::string> arguments;
#ifdef _WIN32
    (void)argv;
    int count = 0;
    // CommandLineToArgvW returns one block that LocalFree releases. Its entry 0 is the program
    // name, so copying starts at 1. If the call fails, the argv loop below runs instead.
    if (wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 1; i < count; ++i)
            arguments.push_back(PathToUtf8(fs::path(wide[i])));
        LocalFree(wide);
        return arguments;
    }
#endif
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);
    return arguments;
}

void UseUtf8Console() {
#ifdef _WIN32
    // This is static because the captureless atexit lambda can only read it that way. The restore
    // is registered only when the code page actually changed.
    static const UINT before = GetConsoleOutputCP();
    if (before != CP_UTF8 && SetConsoleOutputCP(CP_UTF8))
        std::atexit([] { SetConsoleOutputCP(before); });
#endif
}

fs::path ProgramPath(const char* argv0) {
    std::error_code error;
#ifdef _WIN32
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        // When the name is cut short, the returned length equals the buffer size, so the buffer
        // doubles (MAX_PATH, then twice that, ...) until the length fits. A zero length falls back
        // to argv0.
        const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0)
            break;
        if (length < name.size()) {
            name.resize(length);
            return fs::path(name);
        }
        name.resize(name.size() * 2);
    }
#elif defined(__linux__)
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (!error)
        return self;
#endif
    // A null argv0 is taken as an empty name.
    return fs::absolute(PathFromUtf8(argv0 ? argv0 : ""), error);
}

int ProcessId() {
#ifdef _WIN32
    return _getpid();
#else
    return static_cast<int>(getpid());
#endif
}

} // namespace qm::os
