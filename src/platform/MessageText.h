#pragma once
// Text laid out for a message box. A message box wraps its text at blanks only, so a long file name or
// folder would run past its right edge and be cut off. Runs of more than `longestRun` characters without a
// blank are put on several lines: after a path separator where one is near, otherwise every `longestRun`
// characters. The breaks are ordinary line breaks, nothing invisible: the box shows the broken text and
// keeps the plain one for copying and for screen readers.
#include <QString>

namespace qm {

QString BreakLongRuns(const QString& text, int longestRun = 40);

} // namespace qm
