#include "Compiler.h"

#include "CompiledFiles.h"
#include "CompilerData.h"
#include "GameIds.h"
#include "LevelBuilder.h"
#include "LevelWriter.h"
#include "OutputFiles.h"
#include "Text.h"
#include "os/Paths.h"
#include "textmap/TextMap.h"

#include <chrono>
#include <cstdlib>

namespace qm::compiler {

namespace fs = std::filesystem;
using os::PathToUtf8;

namespace {

// An exact name is taken first; otherwise names match without regard to case, as on the game's home
// platform. The editor gives the exact name of the copy in its own working folder.
fs::path FindInput(const fs::path& input) {
    std::error_code error;
    if (fs::exists(input, error))
        return input;
    const fs::path folder = input.has_parent_path() ? input.parent_path() : fs::current_path(error);
    const fs::path found = os::FindIgnoringCase(folder, PathToUtf8(input.filename()));
    return found.empty() ? input : found;
}

// The name goes into the 8-bit path list and the file names the editor installs.
std::optional<std::string> NameProblem(const std::string& name, std::string& latin1) {
    if (name.empty())
        return "the level's name is empty";
    const auto converted = Utf8ToLatin1(name);
    if (!converted)
        return "the name \"" + name + "\" holds characters the game's 8-bit path list cannot hold";
    for (const char c : *converted)
        if (static_cast<unsigned char>(c) < 0x20 || c == '\\' || c == '/' || c == ':')
            return "the name \"" + name +
                   "\" cannot be part of a path: it holds \\, /, : or a control character";
    latin1 = *converted;
    return std::nullopt;
}

// The outputs are named after the stem, so it must be one plain file name: nothing outside the output
// folder is ever written or removed.
std::optional<std::string> StemProblem(const std::string& stem) {
    if (stem.empty() || stem == "." || stem == ".." || stem.find_first_of("/\\:") != std::string::npos)
        return "the output files' name \"" + stem +
               "\" is no plain file name: it must not be empty, \".\" or \"..\", or hold \\, / or :";
    return std::nullopt;
}

} // namespace

std::optional<std::int64_t> TimestampFromEnvironment(std::string& why) {
    const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
    if (!epoch || !*epoch)
        return std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    const std::string text = epoch;
    if (text.size() > 12 || text.find_first_not_of("0123456789") != std::string::npos) {
        why = "SOURCE_DATE_EPOCH must be a whole number of seconds, not \"" + text + "\"";
        return std::nullopt;
    }
    return std::stoll(text);
}

fs::path DataFolderBeside(const fs::path& program) {
    return program.parent_path() / "compiler";
}

CompileResult Compile(const CompileOptions& options) {
    CompileResult result;
    if (const auto problem = StemProblem(options.outputStem)) {
        // Refused before any file is touched: the stem names no outputs of this folder.
        result.status = CompileStatus::Usage;
        result.error = *problem;
        return result;
    }
    const fs::path folder = options.outputFolder.empty() ? fs::path(".") : options.outputFolder;
    const OutputNames outputs = CompiledFileNames(options.outputStem);
    const auto fail = [&](CompileStatus status, std::string why) {
        // Nothing of this run and no earlier run's level may be left for a caller to install.
        RemoveOutputs(folder, outputs);
        result.status = status;
        result.error = std::move(why);
        return result;
    };
    if (const auto blocked = OutputsBlocked(folder, outputs))
        return fail(CompileStatus::Unwritable, *blocked);

    const CompilerDataResult data = LoadCompilerData(options.dataFolder);
    if (!data.ok)
        return fail(CompileStatus::DataProblem, "the compiler's data: " + data.error);

    const fs::path input = FindInput(options.input);
    const std::string shown = PathToUtf8(options.input.filename());
    const std::string name = options.name.empty() ? PathToUtf8(input.stem()) : options.name;
    std::string latin1Name;
    if (const auto problem = NameProblem(name, latin1Name))
        return fail(CompileStatus::Usage, *problem);
    std::vector<std::pair<std::uint32_t, std::string>> paths;
    if (const auto problem = BuildPathList(data.data.paths, latin1Name, paths))
        return fail(CompileStatus::Usage, *problem);

    const std::optional<std::string> read = ReadFileBytes(input);
    if (!read)
        return fail(CompileStatus::Unreadable, "cannot read " + PathToUtf8(options.input));
    const std::string& bytes = *read;
    const TextMapReadResult map = ReadTextMapText(bytes);
    if (!map.ok)
        return fail(CompileStatus::Unreadable, shown + " is not a valid text map: " + map.error);

    std::optional<InstalledCatalogues> installed;
    if (options.gameFolder) {
        std::error_code error;
        if (!fs::is_directory(*options.gameFolder, error))
            return fail(CompileStatus::Usage,
                        "the game folder " + PathToUtf8(*options.gameFolder) + " is no folder");
        installed = InstalledCatalogues::Read(*options.gameFolder);
    }
    IdResolver ids(installed ? &*installed : nullptr);
    BuildResult built =
        BuildLevel({map, data.data, ids, paths, Utf8ToUtf16(options.title ? *options.title : name)});
    result.notes.insert(result.notes.end(), built.notes.begin(), built.notes.end());
    // Every problem at once, so one edit fixes them all; a level with thousands stops at a screenful.
    const auto listed = [&](const std::vector<std::string>& problems, const std::string& prefix) {
        constexpr size_t Shown = 20;
        std::string why;
        for (size_t i = 0; i < problems.size() && i < Shown; ++i)
            why += (why.empty() ? "" : "\n") + prefix + problems[i];
        if (problems.size() > Shown)
            why += "\n... and " + std::to_string(problems.size() - Shown) + " more";
        return why;
    };
    // The data's problems come first; where the level uses what the data cannot give, its lines follow.
    if (!built.dataErrors.empty()) {
        const std::string map = listed(built.errors, shown + ": ");
        return fail(CompileStatus::DataProblem,
                    listed(built.dataErrors, "") + (map.empty() ? "" : "\n" + map));
    }
    if (!built.ok)
        return fail(CompileStatus::Invalid, listed(built.errors, shown + ": "));

    Timestamp time = TimestampOf(options.timestamp);
    time.spareWord = static_cast<int>(data.data.setting("date spare word"));
    time.spareByte = static_cast<int>(data.data.setting("date spare byte"));
    const auto files =
        WriteLevelFiles(built.level, time, static_cast<std::uint32_t>(data.data.setting("header unknown")));
    if (const auto problem = WriteOutputs(folder, outputs, files))
        return fail(CompileStatus::Unwritable, *problem);
    return result;
}

} // namespace qm::compiler
