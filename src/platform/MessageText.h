#pragma once
// Text made ready for a message box: a message box wraps its text at blanks only, so a long file name
// or folder would run past its right edge and be cut off. Runs of more than `longestRun` characters
// without a blank get invisible break opportunities (zero-width spaces) after path separators and
// every `longestRun` characters.
#include <QString>

namespace qm {

QString WrapLongWords(const QString& text, int longestRun = 40);

} // namespace qm
