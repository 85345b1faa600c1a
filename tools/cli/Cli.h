#pragma once
// What the commands of quarrymark-cli share: the table that lists them, the options every command
// understands, and reading a text map with the reader's complaints turned into "FILE:LINE:" lines.
#include "model/Catalogue.h"
#include "model/Level.h"
#include "model/PlayabilityRules.h"

#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace qm::cli {

// Exit codes, the same for every command.
enum ExitCode {
    ExitClean = 0,      // done; for check: no problems
    ExitWarnings = 1,   // check: warnings only
    ExitErrors = 2,     // check: at least one error
    ExitUnreadable = 3, // the map, catalogue or rules file cannot be read
    ExitUsage = 4,      // wrong command line
    ExitUnwritable = 5, // render: the picture cannot be made or written
};
// compile alone exits as the map compiler does (its CompileStatus): 0 written, 1 wrong command line,
// 2 unreadable map, 3 map that cannot be compiled, 4 files that cannot be written, 5 the compiler's data.

struct Context {
    std::filesystem::path programDir; // where lookup.dat and playability.dat are looked for
    std::string cataloguePath;        // --catalogue; empty: lookup.dat in programDir
    std::string rulesPath;            // --rules; empty: playability.dat in programDir
    std::ostream& out;
    std::ostream& err;

    // Each prints its reason on `err` and returns false when the file cannot be used.
    bool LoadCatalogue(Catalogue& catalogue) const;
    bool LoadRules(PlayabilityRules& rules) const;
};

struct Command {
    const char* name;
    const char* arguments; // as the usage line shows them, e.g. "FILE.map"
    const char* summary;   // one line in the program's help
    const char* help;      // the command's own help, after its usage line
    int (*run)(const Context& context, const std::vector<std::string>& arguments);
    int usageExit = ExitUsage; // the exit status of a wrong command line
};

// Every command, in the order the program's help lists them; a new command is one more entry.
const std::vector<Command>& Commands();

// The command of that name, or null.
const Command* FindCommand(const std::string& name);

// The usage line of a command, "Usage: quarrymark-cli check FILE.map".
std::string UsageLine(const Command& command);

// True when `arguments` are exactly `count` plain words; otherwise prints what is wrong and the usage line.
bool ExpectArguments(const Context& context, const Command& command,
                     const std::vector<std::string>& arguments, size_t count);

// The plain words and the options of a command's arguments. Options are "--name VALUE", "--name=VALUE"
// or, for a flag, "--name"; a flag's value is empty.
struct ParsedArguments {
    std::vector<std::string> words;
    std::map<std::string, std::string> options;
};
struct OptionSpec {
    const char* name; // "--cell"
    bool takesValue;
};
// Splits `arguments` into words and the options `spec` lists. Anything else (an unknown option, a value
// missing, a wrong number of words) is printed with the usage line, and nothing is returned.
std::optional<ParsedArguments> ParseArguments(const Context& context, const Command& command,
                                              const std::vector<std::string>& arguments,
                                              const std::vector<OptionSpec>& spec, size_t words);

// Reads a text map. When it cannot be read, prints "FILE:LINE: error: reason" (or "FILE: error: reason"
// when no line is to blame) on `err` and returns nothing.
std::optional<Level> ReadMap(const Context& context, const std::string& file);

int RunCheck(const Context& context, const std::vector<std::string>& arguments);
int RunInfo(const Context& context, const std::vector<std::string>& arguments);
int RunRender(const Context& context, const std::vector<std::string>& arguments);
int RunCompile(const Context& context, const std::vector<std::string>& arguments);
int RunImport(const Context& context, const std::vector<std::string>& arguments);

} // namespace qm::cli
