#pragma once
// What a command-line program of the core needs from its system: its arguments in UTF-8, output that
// shows UTF-8 text, and its own path (the data is staged beside it).
#include <filesystem>
#include <string>
#include <vector>

namespace qm::os {

// The program's arguments in UTF-8, without the program's name. On Windows they are taken from the
// wide command line, since `argv` there holds the 8-bit code page's approximation of each name.
std::vector<std::string> Utf8Arguments(int argc, char** argv);

// On Windows, makes the console show the UTF-8 the program prints, until the program ends. Elsewhere
// there is nothing to do.
void UseUtf8Console();

// The running program's own file: /proc/self/exe on Linux, the module's file on Windows, else argv[0]
// made absolute.
std::filesystem::path ProgramPath(const char* argv0);

// The running program's process id, to name its own temporary files apart from another run's.
int ProcessId();

} // namespace qm::os
