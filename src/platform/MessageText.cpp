#include "MessageText.h"

namespace qm {

QString WrapLongWords(const QString& text, int longestRun) {
    static const QChar ZeroWidthSpace(0x200B);
    QString wrapped;
    wrapped.reserve(text.size() + text.size() / qMax(1, longestRun));
    int run = 0;
    for (const QChar c : text) {
        if (c.isSpace()) {
            run = 0;
            wrapped += c;
            continue;
        }
        if (run >= longestRun) {
            wrapped += ZeroWidthSpace;
            run = 0;
        }
        wrapped += c;
        ++run;
        // A break after a separator keeps the pieces of a long path readable.
        if ((c == QLatin1Char('/') || c == QLatin1Char('\\')) && run > longestRun / 2) {
            wrapped += ZeroWidthSpace;
            run = 0;
        }
    }
    return wrapped;
}

} // namespace qm
