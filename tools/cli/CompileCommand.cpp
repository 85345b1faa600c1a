// quarrymark-cli compile FILE.map DIR: the map compiler's library run into a folder, with the compile
// program's exit statuses, and its messages in the command line's "FILE:LINE: severity: text" form.
#include "Cli.h"

#include "compiler/Compiler.h"
#include "os/Paths.h"

#include <sstream>

namespace qm::cli {

namespace {

using compiler::CompileStatus;

int Status(CompileStatus status) {
    return static_cast<int>(status);
}

// The compiler names a map line as "NAME.map: line N: reason"; everything else is said of the whole file.
void PrintCompilerLine(const Context& context, const std::string& file, const std::string& shown,
                       const std::string& line, const char* severity) {
    std::string text = line;
    if (text.rfind(shown + ": ", 0) == 0)
        text.erase(0, shown.size() + 2);
    size_t end = 0;
    if (text.rfind("line ", 0) == 0 && (end = text.find(": ")) != std::string::npos && end > 5 &&
        text.find_first_not_of("0123456789", 5) == end) {
        context.err << file << ":" << text.substr(5, end - 5) << ": " << severity << ": "
                    << text.substr(end + 2) << "\n";
        return;
    }
    context.err << file << ": " << severity << ": " << text << "\n";
}

} // namespace

int RunCompile(const Context& context, const std::vector<std::string>& arguments) {
    const Command& command = *FindCommand("compile");
    const std::optional<ParsedArguments> parsed = ParseArguments(
        context, command, arguments, {{"--name", true}, {"--title", true}, {"--game", true}}, 2);
    if (!parsed)
        return Status(CompileStatus::Usage);
    const std::string& file = parsed->words[0];
    const std::filesystem::path input = os::PathFromUtf8(file);
    const std::filesystem::path folder = os::PathFromUtf8(parsed->words[1]);
    const auto option = [&](const char* name) -> std::optional<std::string> {
        const auto found = parsed->options.find(name);
        return found == parsed->options.end() ? std::nullopt : std::optional(found->second);
    };

    // The files are named after the level, so the name must be one file name: nothing outside DIR is
    // ever written or removed.
    const std::string name = option("--name").value_or(os::PathToUtf8(input.stem()));
    if (name.empty() || name.find_first_of("/\\:") != std::string::npos) {
        context.err << "quarrymark-cli compile: the level's name \"" << name
                    << "\" must not be empty or hold \\, / or : (give one with --name NAME)\n";
        return Status(CompileStatus::Usage);
    }

    // The map is read first, so its faults are told as check and info tell them. A map the reader
    // refuses cannot be read, as one that is missing.
    if (!ReadMap(context, file))
        return Status(CompileStatus::Unreadable);

    std::error_code error;
    if (std::filesystem::exists(folder, error) && !std::filesystem::is_directory(folder, error)) {
        context.err << parsed->words[1] << ": error: this is not a folder\n";
        return Status(CompileStatus::Unwritable);
    }
    if (!std::filesystem::is_directory(folder, error) &&
        (!std::filesystem::create_directories(folder, error) || error)) {
        context.err << parsed->words[1] << ": error: the folder cannot be created: " << error.message()
                    << "\n";
        return Status(CompileStatus::Unwritable);
    }

    compiler::CompileOptions options;
    options.input = input;
    options.outputFolder = folder;
    options.outputStem = name;
    options.name = name;
    options.title = option("--title");
    if (const std::optional<std::string> game = option("--game"))
        options.gameFolder = os::PathFromUtf8(*game);
    options.dataFolder = context.programDir / "compiler";
    std::string why;
    const std::optional<std::int64_t> timestamp = compiler::TimestampFromEnvironment(why);
    if (!timestamp) {
        context.err << "quarrymark-cli compile: " << why << "\n";
        return Status(CompileStatus::Usage);
    }
    options.timestamp = *timestamp;

    const compiler::CompileResult result = compiler::Compile(options);
    const std::string shown = os::PathToUtf8(input.filename());
    for (const std::string& note : result.notes)
        PrintCompilerLine(context, file, shown, note, "note");
    std::istringstream reasons(result.error);
    for (std::string line; std::getline(reasons, line);)
        PrintCompilerLine(context, file, shown, line, "error");
    return Status(result.status);
}

} // namespace qm::cli
