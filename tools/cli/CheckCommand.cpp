// quarrymark-cli check FILE.map: the level's problems, one line each, and an exit status a script can test.
#include "Cli.h"

#include "model/PlayabilityCheck.h"

namespace qm::cli {

namespace {

// Problems of the whole level that a line of the text map decides: line 2 holds the level name, line 3
// the number of players (which says whose hearts are needed).
std::optional<int> LineOf(ProblemKind kind) {
    switch (kind) {
    case ProblemKind::EmptyLevelName:
        return 2;
    case ProblemKind::MissingHeart:
    case ProblemKind::MorePlayersThanHearts:
        return 3;
    default:
        return std::nullopt;
    }
}

} // namespace

int RunCheck(const Context& context, const std::vector<std::string>& arguments) {
    if (!ExpectArguments(context, *FindCommand("check"), arguments, 1))
        return ExitUsage;
    const std::string& file = arguments[0];
    const std::optional<Level> level = ReadMap(context, file);
    Catalogue catalogue;
    PlayabilityRules rules;
    if (!level || !context.LoadCatalogue(catalogue) || !context.LoadRules(rules))
        return ExitUnreadable;

    const std::vector<Problem> problems = CheckPlayability(*level, catalogue, rules);
    for (const Problem& problem : problems) {
        context.out << file;
        if (problem.cell)
            context.out << ":" << problem.cell->x << "," << problem.cell->y;
        else if (const std::optional<int> line = LineOf(problem.kind))
            context.out << ":" << *line;
        context.out << ": " << SeverityName(problem.severity) << ": " << problem.text << "\n";
    }
    const ProblemCounts counts = CountProblems(problems);
    return counts.errors > 0 ? ExitErrors : counts.warnings > 0 ? ExitWarnings : ExitClean;
}

} // namespace qm::cli
