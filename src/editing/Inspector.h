#pragma once
// The "Block Statistics" frame `Frame1` and the hover status of the map view: what a cell is, who
// owns it and which items stand on it. Reads the level and catalogue (not owned); writes the
// status line. The "Add Item" button only calls `addItemClicked`; the caller appends each added
// item's line with AppendItem.
#include <QGroupBox>

#include <functional>

class QLabel;
class QListWidget;
class QPushButton;

namespace qm {

class Catalogue;
struct Level;
class StatusLine;

class Inspector : public QGroupBox {
public:
    Inspector(const Level& level, const Catalogue& catalogue, StatusLine& status, QWidget* parent = nullptr);

    static constexpr int FrameWidth = 161, FrameHeight = 153;

    // Status text and coordinates panel for grid index i (the cell under the pointer).
    void HoverStatus(int i);
    // Shows cell i in the frame and makes it the target of "Add Item". Out-of-range i is ignored.
    void Inspect(int i);
    void AppendItem(const QString& description);

    // The hover text for cell i, as HoverStatus shows it.
    QString HoverText(int i) const;

    int InspectCell = 0; // grid index of the cell last inspected
    QLabel* BType;
    QListWidget* List1;
    QPushButton* Command1;
    std::function<void()> addItemClicked;

private:
    const Level& m_level;
    const Catalogue& m_catalogue;
    StatusLine& m_status;
};

} // namespace qm
