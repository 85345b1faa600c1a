#pragma once
// The map compiler as a library: compiles a text map into the game's six level files. Standard C++
// only, so a command-line tool, the editor's tests and a fuzz target can all call it.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qm::compiler {

enum class CompileStatus {
    Ok = 0,
    Usage = 1,       // the options cannot be used (a name the path list cannot hold, ...)
    Unreadable = 2,  // the text map cannot be read: missing, no file, or refused by the text map reader
    Invalid = 3,     // the text map was read, but what it holds cannot be compiled; the reason names the line
    Unwritable = 4,  // the files cannot be written
    DataProblem = 5, // the compiler's data files, or with a game folder its catalogues, are missing or
                     // damaged, or disagree (a name ids.txt gives that the installed catalogue lacks)
};

struct CompileOptions {
    std::filesystem::path input;        // the text map; its name is matched without regard to case
    std::filesystem::path outputFolder; // empty: the current folder
    std::string outputStem = "Send";    // the files are <stem>.Kwd, <stem>Map.Kld, ...; one plain file name
    std::string name; // the name the level is installed under (UTF-8); empty: the input's stem
    std::optional<std::string> title;                // the level's name in the game (UTF-8); none: the name
    std::optional<std::filesystem::path> gameFolder; // read the installed catalogues' ids from there
    std::filesystem::path dataFolder;                // holds ids.txt, paths.txt and variables.txt
    std::int64_t timestamp = 0;                      // seconds since 1970 (UTC) for the files' dates
};

struct CompileResult {
    CompileStatus status = CompileStatus::Ok;
    std::string error;              // when the status is not Ok: every reason, one a line
    std::vector<std::string> notes; // ids that are not confirmed, differences, things worth knowing
    bool ok() const { return status == CompileStatus::Ok; }
};

// Compiles the text map into the six files, all or none. On any failure, none of the six outputs is left
// in the output folder, not even an earlier run's, but for what stands in an output's way and is left as
// it is (a folder, a link, or on Windows a read-only file or one open in another program). A stem that is
// not a plain file name (empty, "." or "..", or holding \, / or :) is refused with the Usage status before
// any file is touched.
CompileResult Compile(const CompileOptions& options);

// The files' date: SOURCE_DATE_EPOCH (whole seconds since 1970, UTC, at most 12 digits) when it is set and
// not empty, so the same map gives the same bytes, otherwise the current time. nullopt when the variable
// holds anything else; `why` then says so.
std::optional<std::int64_t> TimestampFromEnvironment(std::string& why);

// The data folder beside a program: "<program folder>/compiler".
std::filesystem::path DataFolderBeside(const std::filesystem::path& program);

} // namespace qm::compiler
