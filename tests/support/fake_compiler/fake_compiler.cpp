// Stands in for the map compiler in tests. It reads "send.map" from the current folder and, as its
// arguments say, writes the six output files (default), fails with exit code 3 ("fail"), writes nothing
// ("silent"), or hangs for a minute ("hang"). Arguments other than these are ignored.
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

int main(int argc, char** argv)
{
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
    if (mode == "fail")
        return 3;
    if (mode == "silent")
        return 0;
    std::ifstream in("send.map", std::ios::binary);
    if (!in)
        return 2;
    const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const char* name : {"Send.Kwd", "SendMap.Kld", "SendPlayers.Kld", "SendThings.Kld", "SendTriggers.Kld",
                             "SendVariables.Kld"}) {
        std::ofstream out(name, std::ios::binary);
        out << "fake " << name << " of " << content.size() << " bytes\n";
    }
    return 0;
}
