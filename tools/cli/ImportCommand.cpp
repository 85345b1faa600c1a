// quarrymark-cli import LEVEL.kwd OUT.map: a level's six game files read back into a text map. Nothing is
// written beside the level: only OUT.map, and that only when the whole map is ready.
#include "Cli.h"

#include "compiler/CompilerData.h"
#include "compiler/GameIds.h"
#include "compiler/LevelFileSet.h"
#include "compiler/LevelImport.h"
#include "os/FileReplace.h"
#include "os/Paths.h"
#include "textmap/TextMap.h"

#include <fstream>

namespace qm::cli {

namespace fs = std::filesystem;

int RunImport(const Context& context, const std::vector<std::string>& arguments) {
    const Command& command = *FindCommand("import");
    const std::optional<ParsedArguments> parsed =
        ParseArguments(context, command, arguments, {{"--game", true}}, 2);
    if (!parsed)
        return ExitUsage;
    const fs::path level = os::PathFromUtf8(parsed->words[0]);
    const std::string& outName = parsed->words[1];
    const fs::path out = os::PathFromUtf8(outName);

    const fs::path folder = level.parent_path().empty() ? fs::path(".") : level.parent_path();
    const compiler::LevelFileSet set = compiler::ReadLevelFileSet(level);
    if (!set.ok) {
        context.err << set.failedPath << ": error: " << set.reason << "\n";
        return ExitUnreadable;
    }

    const compiler::CompilerDataResult data = compiler::LoadCompilerData(context.programDir / "compiler");
    if (!data.ok) {
        context.err << "quarrymark-cli import: " << data.error << "\n";
        return ExitUnreadable;
    }
    std::optional<compiler::InstalledCatalogues> installed;
    const auto game = parsed->options.find("--game");
    if (game != parsed->options.end()) {
        installed = compiler::InstalledCatalogues::Read(os::PathFromUtf8(game->second));
        // Ids read partly from the game and partly from the table would mix two numberings.
        if (const std::optional<std::string> problem = installed->firstProblem()) {
            context.err << "quarrymark-cli import: the game's " << *problem
                        << ", so its ids cannot be looked up (without --game the compiler's table is used)\n";
            return ExitUnreadable;
        }
    }
    compiler::IdResolver ids(installed ? &*installed : nullptr);
    const compiler::ImportResult result = compiler::ImportLevel(set.views(), set.names, data.data, ids);
    if (!result.ok) {
        context.err << os::PathToUtf8(folder / "") << result.error << "\n";
        return ExitUnreadable;
    }
    for (const std::string& problem : result.problems)
        context.out << os::PathToUtf8(folder / "") << problem << "\n";

    // Written beside OUT first, so a failure never leaves half a map under its name.
    const fs::path partial = os::PathFromUtf8(outName + ".partial");
    {
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        file << WriteTextMapText(result.level);
        if (!file.flush()) {
            std::error_code ignored;
            fs::remove(partial, ignored);
            context.err << outName << ": error: cannot be written\n";
            return ExitUnwritable;
        }
    }
    if (os::MoveReplacing(partial, out)) {
        std::error_code ignored;
        fs::remove(partial, ignored);
        context.err << outName << ": error: cannot be written\n";
        return ExitUnwritable;
    }
    return result.problems.empty() ? ExitClean : ExitWarnings;
}

} // namespace qm::cli
