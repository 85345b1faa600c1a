#pragma once
// Where the editor's own windows appear. The start-up windows and the few dialogs that belong to the whole
// level (Add Item, Level Options) sit in the middle of a screen; every other dialog sits in the middle of the
// window it was opened from. Either way a window is kept whole on its screen.
class QWidget;

namespace qm {

// Moves `window` so that its middle is the middle of the available area of the screen `over` is on, or of
// the primary screen when `over` is null. Nothing happens when there is no screen.
void CentreOnScreen(QWidget& window, const QWidget* over = nullptr);

// The shown window `window` belongs to: its parent's window while that is shown, else the window the user is
// working in (a launcher that opens a dialog owned by the hidden main window); null when there is none.
const QWidget* OwnerWindow(const QWidget& window);

// Moves `window` so that its middle is the middle of OwnerWindow(window), or of the screen when it has none,
// and then inside the available area of that screen.
void CentreOnOwner(QWidget& window);

} // namespace qm
