// compile: Quarrymark's map compiler. `compile send.map` reads the text map from the current folder and
// writes the game's level files Send.Kwd, SendMap.Kld, SendPlayers.Kld, SendThings.Kld, SendTriggers.Kld
// and SendVariables.Kld into the current folder, all six or none. `compile --dump FILE...` prints files
// of the game's container. The work is done by the qm_compiler library; this is its command line.
#include "compiler/Compiler.h"
#include "compiler/GameFileDump.h"
#include "compiler/Text.h"
#include "os/Paths.h"
#include "os/Program.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace qm::compiler;

namespace {

// Printed unchanged to standard output for --help or -h; main then returns 0 without looking at
// the other arguments.
const char* const Usage = R"(usage: compile [options] MAP
       compile --dump FILE...

Compiles the text map MAP (the editor's .map file; its name is matched without regard to case) into the
game's six level files in the current folder: Send.Kwd, SendMap.Kld, SendPlayers.Kld, SendThings.Kld,
SendTriggers.Kld and SendVariables.Kld. Either all six are written or none is left behind.

options:
  --name RAW      the name the files will be installed under in the game's Data\editor\maps folder;
                  the level's path list names them (default: MAP's name without its extension)
  --title TEXT    the level's name as the game shows it (default: RAW)
  --game DIR      the game folder: every id is read by name from its Data/editor catalogues instead
                  of the table of ids.txt; differences are reported on standard error, and a
                  catalogue the level needs that cannot be read, or a name it lacks, stops the run
  --data DIR      the folder of ids.txt, paths.txt and variables.txt (default: "compiler" beside this
                  program)
  --dump FILE...  print each FILE (any file of the game's level or catalogue container) as readable
                  sections, headers and records, and write nothing
  --help          this text

The environment variable SOURCE_DATE_EPOCH (seconds since 1970, UTC) replaces the current time in the
files' dates, so the same map gives the same bytes.

exit status: 0 written; 1 wrong command line; 2 the map cannot be read (missing, or refused by the text
map reader); 3 the map was read but cannot be compiled (the reason and the map's line on standard error);
4 the files cannot be written; 5 the compiler's data files, or with --game the game's catalogues, are
missing, damaged or lack what the level needs. --dump: 0 when every file could be read, 2 otherwise.
)";

// Every command-line problem in main ends here, including a bad SOURCE_DATE_EPOCH, and gives the
// Usage status.
int UsageError(const std::string& why) {
    std::cerr << "compile: " << why << "\n(compile --help tells how to use it)\n";
    return static_cast<int>(CompileStatus::Usage);
}

// A file that cannot be opened, or that DumpGameFile rejects, does not stop the others from being
// dumped; only the returned status records it.
int Dump(const std::vector<std::string>& files) {
    bool allRead = true;
    for (const std::string& name : files) {
        const std::optional<std::string> bytes = ReadFileBytes(qm::os::PathFromUtf8(name));
        // The heading is printed before the read is checked, so each file's output is marked even
        // when it fails.
        std::cout << "== " << name << '\n';
        if (!bytes) {
            std::cout << "cannot be opened\n";
            std::cerr << "compile: cannot read " << name << '\n';
            allRead = false;
            continue;
        }
        if (!DumpGameFile(std::cout, *bytes)) {
            std::cerr << "compile: " << name << " is no file of the game's container\n";
            allRead = false;
        }
    }
    return allRead ? 0 : static_cast<int>(CompileStatus::Unreadable);
}

} // namespace

int main(int argc, char** argv) {
    qm::os::UseUtf8Console();
    const std::vector<std::string> arguments = qm::os::Utf8Arguments(argc, argv);
    CompileOptions options;
    std::vector<std::string> positional;
    bool dump = false;
    // Options and the map may come in any order. --dump anywhere switches the whole run to dumping
    // the positional arguments.
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& arg = arguments[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << Usage;
            return 0;
        } else if (arg == "--dump") {
            dump = true;
        } else if (arg == "--name" || arg == "--title" || arg == "--game" || arg == "--data") {
            // A value option given as the last argument is reported instead of reading past the
            // end.
            if (i + 1 >= arguments.size())
                return UsageError(arg + " needs a value");
            // The value is taken as it is, even when it begins with '-'. For example, "--title -x"
            // sets the title to "-x".
            const std::string& given = arguments[++i];
            if (arg == "--name")
                options.name = given;
            else if (arg == "--title")
                options.title = given;
            else if (arg == "--game")
                options.gameFolder = qm::os::PathFromUtf8(given);
            else
                options.dataFolder = qm::os::PathFromUtf8(given);
        } else if (arg.size() > 1 && arg[0] == '-') {
            // Only arguments longer than one character are rejected here, so a lone "-" is kept as
            // a positional argument.
            return UsageError("unknown option " + arg);
        } else {
            positional.push_back(arg);
        }
    }
    // In dump mode, any --name, --title, --game or --data given is ignored, and nothing is
    // written.
    if (dump) {
        if (positional.empty())
            return UsageError("--dump needs at least one file");
        return Dump(positional);
    }
    if (positional.size() != 1)
        return UsageError(positional.empty() ? "no text map given" : "more than one text map given");
    options.input = qm::os::PathFromUtf8(positional[0]);
    // The data folder is found from the program's path only when --data was not given. With no
    // argv[0], an empty path is passed.
    if (options.dataFolder.empty())
        options.dataFolder = DataFolderBeside(qm::os::ProgramPath(argc > 0 ? argv[0] : ""));

    std::string why;
    // On failure TimestampFromEnvironment leaves its reason in why, and that ends the run as a
    // usage error.
    const std::optional<std::int64_t> timestamp = TimestampFromEnvironment(why);
    if (!timestamp)
        return UsageError(why);
    options.timestamp = *timestamp;

    // The notes are printed whether or not compiling succeeded; the error line appears only on
    // failure.
    const CompileResult result = Compile(options);
    for (const std::string& note : result.notes)
        std::cerr << "compile: note: " << note << '\n';
    if (!result.ok())
        std::cerr << "compile: " << result.error << '\n';
    // The exit status is the integer value of the result's CompileStatus.
    return static_cast<int>(result.status);
}
