/*
 * Names a problem's severity for printing, and tallies a list of problems into error and warning
 * counts.
 */
#include "Problems.h"

namespace qm {

const char* SeverityName(Severity severity) {
    return severity == Severity::Error ? "error" : "warning";
}

ProblemCounts CountProblems(const std::vector<Problem>& problems) {
    ProblemCounts counts;
    for (const Problem& problem : problems)
        ++(problem.severity == Severity::Error ? counts.errors : counts.warnings);
    return counts;
}

} // namespace qm
