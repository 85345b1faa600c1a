#include "MessageText.h"

namespace qm {

QString BreakLongRuns(const QString& text, int longestRun) {
    QString broken;
    broken.reserve(text.size() + text.size() / qMax(1, longestRun));
    int run = 0;
    bool breakAfterSeparator = false; // taken only when the run goes on
    for (const QChar c : text) {
        if (c.isSpace()) {
            run = 0;
            breakAfterSeparator = false;
            broken += c;
            continue;
        }
        if (breakAfterSeparator || run >= longestRun) {
            broken += QLatin1Char('\n');
            run = 0;
            breakAfterSeparator = false;
        }
        broken += c;
        ++run;
        // A break after a separator keeps the pieces of a long path readable.
        breakAfterSeparator = (c == QLatin1Char('/') || c == QLatin1Char('\\')) && run >= longestRun / 2;
    }
    return broken;
}

} // namespace qm
