/*
 * Holds the table of quarrymark-cli's commands with their help texts, and the steps every command
 * shares: argument checking, loading the catalogue and rules files, and reading a text map.
 * Commands() builds the table once, and FindCommand hands out pointers into it. A run function
 * first calls ExpectArguments or ParseArguments, which print the reason and the usage line on a
 * refusal. It then calls ReadMap and Context::LoadCatalogue or LoadRules, which print their own
 * reasons on err and report failure as an empty optional or false. The run function only has to
 * choose the exit status. SplitReaderError turns the map reader's messages into the "FILE:LINE:"
 * form.
 */
#include "Cli.h"

#include "os/Paths.h"
#include "textmap/TextMap.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <sstream>

namespace qm::cli {

using os::PathFromUtf8;
using os::PathToUtf8;

namespace {

// Each help text is printed after its command's usage line. The exit statuses it lists must agree
// with the ExitCode values the run function returns.
constexpr const char* CheckHelp =
    "Reads the text map and runs the level check and the playability checks on it, printing one line\n"
    "per problem on standard output:\n"
    "\n"
    "  FILE:X,Y: SEVERITY: TEXT     a problem at the cell in column X, row Y\n"
    "  FILE:LINE: SEVERITY: TEXT    a problem with line LINE of the file (the level name, the players)\n"
    "  FILE: SEVERITY: TEXT         a problem of the whole level\n"
    "\n"
    "Errors are missing Dungeon Hearts, which also stop the editor from saving; everything else is a\n"
    "warning. A file that cannot be read is reported on standard error as FILE:LINE: error: REASON.\n"
    "\n"
    "Exit status: 0 no problems, 1 warnings only, 2 errors, 3 the map, catalogue or rules file cannot be\n"
    "read, 4 wrong command line.\n";

constexpr const char* InfoHelp =
    "Reads the text map and prints its size, number of players and level name, how many cells hold each\n"
    "block of the catalogue (codes the catalogue does not know are listed as unknown), and how many\n"
    "creatures, doors, traps and magic items it holds.\n"
    "\n"
    "Exit status: 0 done, 3 the map or catalogue cannot be read, 4 wrong command line.\n";

// The worked size matches (size + 1) x N: (200 + 1) x 32 = 6432 pixels on a side, well under the
// 16384 limit stated here.
constexpr const char* RenderHelp =
    "Draws the whole level into a PNG picture with the editor's own block pictures: the catalogue's\n"
    "pictures from the art folder beside this program, each cell N pixels square, so the picture is\n"
    "(size + 1) x N pixels on a side (a size-200 level at 32 pixels: 6432 x 6432). Cell codes the\n"
    "catalogue lacks are magenta, as in the editor; a picture that cannot be read is drawn as a magenta\n"
    "checker and named on standard error.\n"
    "\n"
    "  --cell N     pixels per cell, 1 to 128 (default 32); the picture may be at most 16384 pixels wide\n"
    "  --owners     a frame in the owner's colour on cells of players and heroes, as the editor shows\n"
    "  --grid       a dark line right of and below each cell (only from 8 pixels per cell up)\n"
    "  --things     the creatures, doors, traps and magic items on their cells, as the editor shows them:\n"
    "               a picture of the first thing's kind in its owner's colour and the count of several\n"
    "               (a dot in the owner's colour below 12 pixels per cell)\n"
    "  --art DIR    the folder of the block pictures (default: art beside this program)\n"
    "\n"
    "OUT is replaced only when the whole picture has been written.\n"
    "\n"
    "Exit status: 0 written, 3 the map, catalogue or art folder cannot be read, 4 wrong command line,\n"
    "5 the picture cannot be made or written.\n";

// Compile's statuses follow the compiler's CompileStatus, not ExitCode, so here 1 means a wrong
// command line; the table entry's usageExit of 1 keeps the two in step.
constexpr const char* CompileHelp =
    "Compiles the text map into the game's six level files in DIR, with the same compiler the editor\n"
    "runs when it saves: NAME.Kwd, NAMEMap.Kld, NAMEPlayers.Kld, NAMEThings.Kld, NAMETriggers.Kld and\n"
    "NAMEVariables.Kld, where NAME is the map's file name without .map. They are ready to be copied into\n"
    "the game's Data/editor/maps folder. Either all six are written or none is left behind. DIR is\n"
    "created when it does not exist.\n"
    "\n"
    "  --name NAME   the name the level is installed under, and of the files (default: the map's name)\n"
    "  --title TEXT  the level's name as the game shows it (default: NAME)\n"
    "  --game DIR    the game folder: every id is read from its Data/editor catalogues\n"
    "\n"
    "The compiler's data (ids.txt, paths.txt, variables.txt) is read from the compiler folder beside\n"
    "this program. SOURCE_DATE_EPOCH (seconds since 1970) replaces the current time in the files' dates.\n"
    "\n"
    "Exit status, as the compile program's: 0 written, 1 wrong command line (also a name the game's path\n"
    "list cannot hold), 2 the map cannot be read (missing, or refused by the reader), 3 the map cannot be\n"
    "compiled (the reasons, with the map's lines, on standard error), 4 the files cannot be written,\n"
    "5 the compiler's data files, or with --game the game's catalogues, are missing, damaged or lack\n"
    "what the level needs.\n";

constexpr const char* ImportHelp =
    "Reads a level of the game, LEVEL.kwd and its five .kld files beside it (NAMEMap.kld, ...; their\n"
    "names in any letter case), and writes it as the text map OUT.map, replaced only once the whole map is\n"
    "ready. Nothing is written beside the level. What the editor cannot hold (a block or thing the\n"
    "editor does not have, a script node it does not offer, ...) is left out and listed on standard output, "
    "one line\n"
    "each, naming the file. The ids are read back through the compiler's id table (the compiler folder\n"
    "beside this program), or with --game through the game's Data/editor catalogues.\n"
    "\n"
    "  --game DIR    the game folder: every id is looked up in its Data/editor catalogues\n"
    "\n"
    "Exit status: 0 written, 1 written with what was left out listed, 3 a file cannot be read or the\n"
    "level cannot be opened (the reason, naming the file, on standard error), 4 wrong command line,\n"
    "5 OUT.map cannot be written.\n";

#ifndef QM_CLI_RENDER
// Only built without QM_CLI_RENDER. The render entry then still exists in the table, so "render"
// gets this explanation instead of being an unknown command.
constexpr const char* RenderMissingHelp =
    "This build of quarrymark-cli has no render command: drawing uses Qt's painting, and this build of the\n"
    "standard C++ core (as the Windows build made with MinGW-w64) leaves Qt out. A build with Qt has it.\n"
    "\n"
    "Exit status: 4.\n";

// The arguments are ignored, and it returns 4 (ExitUsage), as the help text above promises.
int RunRenderMissing(const Context& context, const std::vector<std::string>&) {
    context.err
        << "quarrymark-cli render: not in this build (it draws with Qt, which this build leaves out)\n";
    return ExitUsage;
}
#endif

// Reads everything from the stream's current position to its end. istreambuf_iterator skips no
// whitespace, and the caller opens the file in binary mode, so the reader gets the bytes exactly
// as stored.
std::string Slurp(std::ifstream& in) {
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The line a reader's complaint is about, and the complaint without a leading "Line N: ".
// The reader names lines in three ways: "Line N: ...", "Line N should ..." and "... before line N (...)".
std::pair<std::optional<int>, std::string> SplitReaderError(const std::string& error) {
    // Reads the run of digits starting at `at` and leaves `end` just past it. An empty run is
    // refused, and so is one longer than 9 digits: the largest number left is 999,999,999, which
    // always fits in an int, so std::stoi cannot throw out_of_range.
    auto numberAt = [&](size_t at, size_t& end) -> std::optional<int> {
        end = at;
        while (end < error.size() && std::isdigit(static_cast<unsigned char>(error[end])))
            ++end;
        if (end == at || end - at > 9)
            return std::nullopt;
        return std::stoi(error.substr(at, end - at));
    };
    size_t end = 0;
    if (error.rfind("Line ", 0) == 0)
        if (const std::optional<int> line = numberAt(5, end)) {
            if (error.compare(end, 2, ": ") == 0)
                return {line, error.substr(end + 2)};
            return {line, error};
        }
    const size_t before = error.find("before line ");
    if (before != std::string::npos)
        if (const std::optional<int> line = numberAt(before + 12, end))
            return {line, error};
    // ReadMap prints "FILE: error: ..." for a message without a line number.
    return {std::nullopt, error};
}

} // namespace

const std::vector<Command>& Commands() {
    // A function-local static is built on the first call only, so the pointers FindCommand returns
    // stay valid for the rest of the program. The order of the entries is the order the program's
    // help lists them.
    static const std::vector<Command> commands{
        {"check", "FILE.map", "list the level's problems (exit 0 none, 1 warnings, 2 errors)", CheckHelp,
         RunCheck},
        {"info", "FILE.map", "size, players, level name, and counts of blocks and things", InfoHelp, RunInfo},
#ifdef QM_CLI_RENDER
        {"render", "FILE.map OUT.png [--cell N] [--owners] [--grid] [--things] [--art DIR]",
         "draw the whole level into a PNG picture", RenderHelp, RunRender},
#else
        {"render", "FILE.map OUT.png", "not in this build: drawing needs Qt, which this build leaves out",
         RenderMissingHelp, RunRenderMissing},
#endif
        {"compile", "FILE.map DIR [--name NAME] [--title TEXT] [--game DIR]",
         "compile the level into the game's six level files in DIR", CompileHelp, RunCompile,
         1}, // the compile program's status for a wrong command line
        {"import", "LEVEL.kwd OUT.map [--game DIR]", "read a level of the game into a text map", ImportHelp,
         RunImport},
    };
    return commands;
}

// Linear scan for an exact, case-sensitive match; an unknown name gives null, which callers must
// test before dereferencing.
const Command* FindCommand(const std::string& name) {
    for (const Command& command : Commands())
        if (name == command.name)
            return &command;
    return nullptr;
}

std::string UsageLine(const Command& command) {
    return std::string("Usage: quarrymark-cli ") + command.name + " " + command.arguments;
}

// Options are refused before the words are counted, so "check --x a b" reports the option, not
// "too many arguments".
bool ExpectArguments(const Context& context, const Command& command,
                     const std::vector<std::string>& arguments, size_t count) {
    for (const std::string& argument : arguments)
        if (argument.size() > 1 && argument[0] == '-') {
            context.err << "quarrymark-cli " << command.name << ": unknown option " << argument << "\n"
                        << UsageLine(command) << "\n";
            return false;
        }
    if (arguments.size() != count) {
        context.err << "quarrymark-cli " << command.name << ": "
                    << (arguments.size() < count ? "missing argument" : "too many arguments") << "\n"
                    << UsageLine(command) << "\n";
        return false;
    }
    return true;
}

// Arguments are read left to right. A value may follow its option as the next argument or after
// "=". Words are kept in the order they came.
std::optional<ParsedArguments> ParseArguments(const Context& context, const Command& command,
                                              const std::vector<std::string>& arguments,
                                              const std::vector<OptionSpec>& spec, size_t words) {
    const auto refuse = [&](const std::string& why) -> std::optional<ParsedArguments> {
        context.err << "quarrymark-cli " << command.name << ": " << why << "\n" << UsageLine(command) << "\n";
        return std::nullopt;
    };
    ParsedArguments parsed;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument.size() < 2 || argument[0] != '-') {
            parsed.words.push_back(argument);
            continue;
        }
        // Without "=", find returns npos and substr takes the whole argument as the name.
        // "--cell=16" gives the name "--cell" and the value "16".
        const size_t equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        const auto option =
            std::find_if(spec.begin(), spec.end(), [&](const OptionSpec& o) { return name == o.name; });
        if (option == spec.end())
            return refuse("unknown option " + name);
        if (!option->takesValue) {
            if (equals != std::string::npos)
                return refuse(name + " takes no value");
            // operator[] adds a flag with an empty value. Given twice, an option keeps the last
            // value assigned.
            parsed.options[name];
        } else if (equals != std::string::npos) {
            parsed.options[name] = argument.substr(equals + 1);
        } else if (i + 1 < arguments.size()) {
            parsed.options[name] = arguments[++i];
        } else {
            return refuse(name + " needs a value");
        }
    }
    // The words are counted only after every option is accepted, so an option error is always the
    // one reported.
    if (parsed.words.size() != words)
        return refuse(parsed.words.size() < words ? "missing argument" : "too many arguments");
    return parsed;
}

// Without --catalogue, lookup.dat beside the program is used, and only then does the message
// suggest --catalogue.
bool Context::LoadCatalogue(Catalogue& catalogue) const {
    const std::filesystem::path path =
        cataloguePath.empty() ? programDir / "lookup.dat" : PathFromUtf8(cataloguePath);
    std::error_code error;
    std::ifstream in(path, std::ios::binary);
    // A folder is refused even when the stream opened on it. The error_code overload of
    // is_directory keeps a filesystem failure from throwing; such a failure counts as "not a
    // folder".
    if (!in || std::filesystem::is_directory(path, error)) {
        err << PathToUtf8(path) << ": error: cannot read the block catalogue"
            << (cataloguePath.empty() ? " (give another with --catalogue FILE)" : "") << "\n";
        return false;
    }
    catalogue.LoadColorRefs(in);
    return true;
}

// A --rules file that does not exist is an error. A missing default file is not, and
// LoadPlayabilityRules is called anyway.
bool Context::LoadRules(PlayabilityRules& rules) const {
    const std::filesystem::path path =
        rulesPath.empty() ? programDir / PlayabilityRulesFileName : PathFromUtf8(rulesPath);
    const std::string shown = PathToUtf8(path);
    std::error_code error;
    if (!rulesPath.empty() && !std::filesystem::exists(path, error)) {
        err << shown << ": error: the rules file does not exist\n";
        return false;
    }
    // Without a rules file beside the program, the built-in rules apply.
    const PlayabilityRulesLoad load = LoadPlayabilityRules(path);
    // Problems inside the rules file are only warnings; whatever rules were loaded are still used,
    // and the result stays true.
    for (const std::string& problem : load.errors)
        err << shown << ": warning: " << problem << "\n";
    rules = load.rules;
    return true;
}

// Each check has its own message: missing, a folder, not openable, refused by the reader. With the
// error_code overloads, a filesystem failure reads as "does not exist".
std::optional<Level> ReadMap(const Context& context, const std::string& file) {
    const std::filesystem::path path = PathFromUtf8(file);
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        context.err << file << ": error: the file does not exist\n";
        return std::nullopt;
    }
    if (std::filesystem::is_directory(path, error)) {
        context.err << file << ": error: this is a folder, not a text map\n";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        context.err << file << ": error: the file cannot be opened\n";
        return std::nullopt;
    }
    // The whole file is held in memory and parsed in one go.
    TextMapReadResult read = ReadTextMapText(Slurp(in));
    if (!read.ok) {
        // With a line the message reads "FILE:12: error: text", otherwise "FILE: error: text".
        const auto [line, text] = SplitReaderError(read.error);
        context.err << file;
        if (line)
            context.err << ":" << *line;
        context.err << ": error: " << text << "\n";
        return std::nullopt;
    }
    // read is a local and is not used again, so its level is moved out, not copied.
    return std::move(read.level);
}

} // namespace qm::cli
