#pragma once
// Where the editor's own windows appear: dialogs and the start-up windows sit in the middle of a screen.
class QWidget;

namespace qm {

// Moves `window` so that its middle is the middle of the available area of the screen `over` is on, or of
// the primary screen when `over` is null. Nothing happens when there is no screen.
void CentreOnScreen(QWidget& window, const QWidget* over = nullptr);

} // namespace qm
