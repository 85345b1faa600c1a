#pragma once
// The "Paint" frame `Frame2`: the owner list `Combo1`, the palette area `Picture1` with one cell
// per paintable catalogue entry, the highlight `Shape1` and the "More"/"Less" button. It records
// the user's choice only; the painting tools read choice(), GetSide() and PaintCode().
// Positions are pixels inside the frame (Picture1's children: pixels inside Picture1).
#include <QGroupBox>

#include <functional>
#include <vector>

class QComboBox;
class QFrame;
class QPushButton;
class QScrollArea;

namespace qm {

class Catalogue;
class PaletteCell;
class PictureCache;
class StatusLine;

class Palette : public QGroupBox {
  public:
    Palette(StatusLine& status, QWidget* parent = nullptr);

    // Design geometry in pixels (the frame's twips / 15).
    static constexpr int FrameWidth = 161;
    static constexpr int ShortFrameHeight = 129;
    static constexpr int ShortPictureHeight = 81; // 1215 twips
    static constexpr int ShortMoreTop = 104;      // 1560 twips
    static constexpr int CellGap = 3;

    // One cell per paintable entry, in catalogue order, rows wrapping at Picture1's width.
    // Call once; the catalogue must not change afterwards (its keys and names are read later).
    void Build(const Catalogue& catalogue, PictureCache& cache);
    // Chooses cell k (1..): highlight, owner list for building or map item cells, status text.
    void PalSel_MouseDown(int k);
    // Switches the palette area between its short and its full height. Given less than the full height,
    // the tall palette scrolls its pictures within itself.
    void PalMore_Click();
    // The full height: the frame around every cell as the cells are laid out at the palette's width, and
    // never shorter than the short frame.
    int TallFrameHeight() const;
    // Called after "More" or "Less", so the window can give the palette its room.
    std::function<void(bool tall)> tallChanged;

    // Owner letter for the owner list's current text ("1".."4", "H", "N", "O"); empty for none.
    QString GetSide() const;
    // The code a left click writes: "" while nothing is chosen.
    QString PaintCode() const;
    // The chosen cell (PalChoice): 1.., or -1 while nothing is chosen.
    int choice() const { return m_choice; }
    // The chosen block's name, as the catalogue gives it; empty while nothing is chosen.
    QString choiceName() const;
    // Back to no choice, with no highlight.
    void ClearChoice();
    // Chooses the palette cell and owner that paint `code` (the picker). False, changing nothing, when
    // no palette cell paints it (hearts, portals, codes the catalogue does not offer).
    bool PickCode(const std::string& code);

    bool OwnerListShown = false;
    int SavedOwnerChoice = 0;

    QComboBox* Combo1;
    QWidget* Picture1;
    QScrollArea* PictureArea; // holds Picture1
    QFrame* Shape1;
    QPushButton* PalMore;
    std::vector<PaletteCell*> PalSel; // element 0 is the hidden template
    static const QStringList OwnerTexts;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    std::string nameOf(const std::string& tag) const;
    void layOutChildren();

    bool m_tall = false;
    int m_choice = -1;
    const Catalogue* m_catalogue = nullptr;
    StatusLine& m_status;
};

} // namespace qm
