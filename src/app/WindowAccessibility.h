#pragma once
// Top-level widgets that are not dialogs or main windows (the launcher, the picture window) are offered
// to assistive technology as windows named by their titles, not as a filler or an image.
class QWidget;

namespace qm {

void ExposeAsWindow(QWidget& window);

} // namespace qm
