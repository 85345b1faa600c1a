#pragma once
// The "Block Statistics" frame `Frame1` and the hover status of the map view: what a cell is, who
// owns it and which items stand on it. It follows the level document: an edit of the inspected cell
// or of the things shows at once. A listed thing can be removed ("Remove" or the Delete key), and
// double-clicking it asks for it to be changed; "Add Item" only calls `addItemClicked`. The hover status
// names the things under the pointer, and the thing selected in the list is told to `thingSelected`.
#include <QGroupBox>

#include <functional>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace qm {

class Catalogue;
class LevelDocument;
class StatusLine;

class Inspector : public QGroupBox {
  public:
    Inspector(LevelDocument& document, const Catalogue& catalogue, StatusLine& status,
              QWidget* parent = nullptr);

    static constexpr int FrameWidth = 161, FrameHeight = 153;

    // Status text and coordinates panel for grid index i (the cell under the pointer).
    void HoverStatus(int i);
    // Shows cell i in the frame and makes it the target of "Add Item". Out-of-range i is ignored.
    void Inspect(int i);
    // The inspected cell (InspectCell): its grid index.
    int inspectedCell() const { return m_cell; }
    // Shows the inspected cell again as the level now holds it.
    void Refresh();
    void CellsChanged(const std::vector<int>& cells);

    // The hover text for cell i, as HoverStatus shows it: owner and block ("Unknown block" and the code
    // for a code the catalogue lacks), then how many items stand there and what they are.
    QString HoverText(int i) const;

    // The number (1..ThingCount) of the thing selected in the list, 0 when none is.
    int selectedThing() const;
    // Removes the selected thing as one step of the history.
    void RemoveSelected();
    // Inspects the cell of thing `number` and selects it in the list; false when there is no such thing.
    bool SelectThing(int number);

    QLabel* BType;
    QListWidget* List1;
    QPushButton* Command1; // "Add Item"
    QPushButton* Command2; // "Remove"
    std::function<void()> addItemClicked;
    std::function<void(int thingNumber)> changeThingRequested;
    // The thing selected in the list changed: its number, 0 when none is selected.
    std::function<void(int thingNumber)> thingSelected;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    LevelDocument& m_document;
    const Catalogue& m_catalogue;
    StatusLine& m_status;
    int m_cell = 0;
    std::vector<int> m_rowThings; // the thing number of each list row
};

} // namespace qm
