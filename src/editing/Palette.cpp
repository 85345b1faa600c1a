/*
 * Builds the block palette: a grid of PaletteCell pictures, one per paintable catalogue entry,
 * inside a scroll area, with an owner list and a More/Less button below it. PalSel[0] is a hidden
 * template that fixes the cells' size and is never a choice, so choices are 1 and up, and -1 means
 * none. A press on a cell moves the gold frame Shape1 onto it and switches the combo between the
 * owner list (for tags starting with '?') and the single map items entry, saving the owner choice
 * across the switch. PaintCode joins the chosen tag with the owner's side, and layOutChildren
 * places the children for both the short and the tall heights.
 */
#include "Palette.h"

#include "PaletteCell.h"
#include "model/Catalogue.h"
#include "model/CellCodes.h"
#include "model/Owners.h"
#include "render/PictureCache.h"
#include "render/TilePainter.h"
#include "view/StatusLine.h"

#include <QComboBox>
#include <QFrame>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace qm {

// Entries follow the Owners table, so a combo index equals OwnerIndex; PickCode depends on this.
const QStringList Palette::OwnerTexts = [] {
    QStringList texts;
    for (const Owner& owner : Owners)
        texts << QString::fromLatin1(owner.paletteText);
    return texts;
}();

namespace {
const QString MapItems = QString::fromLatin1(MapItemsText);
constexpr int PictureLeft = 12, PictureTop = 18, PictureWidth = 137;
constexpr int TemplateWidth = 31, TemplateHeight = 29;
} // namespace

Palette::Palette(StatusLine& status, QWidget* parent)
    : QGroupBox(QStringLiteral("Paint"), parent), Combo1(new QComboBox(this)), Picture1(new QWidget),
      PictureArea(new QScrollArea(this)), Shape1(nullptr),
      PalMore(new QPushButton(QStringLiteral("More"), this)), m_status(status) {
    setAutoFillBackground(true); // the tall frame must hide the widgets it covers
    Picture1->resize(PictureWidth, ShortPictureHeight);
    Picture1->setAccessibleName(QStringLiteral("Palette"));
    Picture1->setAutoFillBackground(true);
    QPalette pal = Picture1->palette();
    pal.setColor(QPalette::Window, TilePainter::GapColour); // the pictures sit on the map's own dark
    Picture1->setPalette(pal);
    PictureArea->setFrameShape(QFrame::NoFrame);
    PictureArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    PictureArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    PictureArea->setPalette(pal);
    PictureArea->setWidget(Picture1);
    resize(FrameWidth, ShortFrameHeight);

    Combo1->setEditable(false);
    Combo1->setAccessibleName(QStringLiteral("Owner"));
    Combo1->addItem(MapItems);
    Combo1->setGeometry(4, ShortMoreTop, 114, 22);
    // The frame is narrow: a slightly smaller face keeps the owner list's longest entry whole.
    QFont compact = Combo1->font();
    compact.setPointSizeF(compact.pointSizeF() * 0.85);
    Combo1->setFont(compact);
    PalMore->setGeometry(120, ShortMoreTop, 37, 22);
    QObject::connect(PalMore, &QPushButton::clicked, [this] { PalMore_Click(); });

    // The template gives every cell its size and is where Build's layout starts; being hidden, it
    // is never pressed.
    auto* templ = new PaletteCell(0, Picture1);
    templ->setGeometry(0, 0, TemplateWidth, TemplateHeight);
    templ->hide();
    PalSel.push_back(templ);

    Shape1 = new QFrame(Picture1);
    Shape1->setGeometry(0, 0, TemplateWidth, TemplateHeight);
    Shape1->setStyleSheet(QStringLiteral("border: 2px solid #ffd700; background: transparent;"));
    Shape1->setAttribute(Qt::WA_TransparentForMouseEvents);
    Shape1->hide();
}

// Cells are added after any already in PalSel. With cells 31 wide, a cell whose left edge plus 31
// would pass the width of 137 wraps to x 0 on the next row.
void Palette::Build(const Catalogue& catalogue, PictureCache& cache) {
    m_catalogue = &catalogue;
    for (const CatalogueEntry& e : catalogue.entries()) {
        if (!e.Paintable)
            continue;
        const int n = static_cast<int>(PalSel.size());
        const PaletteCell* prev = PalSel.back();
        auto* cell = new PaletteCell(n, Picture1);
        cell->resize(PalSel.front()->size());
        // The first real cell starts at x 0, on the template's place, instead of beside it.
        int left = n == 1 ? 0 : prev->x() + prev->width() + CellGap;
        int top = prev->y();
        if (left + cell->width() > Picture1->width()) {
            left = 0;
            top = prev->y() + prev->height() + CellGap;
        }
        cell->move(left, top);
        const QString key = QString::fromStdString(e.Key);
        const int pic = cache.GetCacheIndex(key);
        // A key with no cached picture still gets a cell, shown without a picture.
        if (pic >= 0)
            cell->setPicture(cache.picture(pic));
        cell->Tag = key;
        cell->setToolTip(QString::fromStdString(e.Ref));
        cell->setAccessibleName(QString::fromStdString(e.Ref));
        cell->onPressed = [this](int k) { PalSel_MouseDown(k); };
        cell->show();
        PalSel.push_back(cell);
    }
    // Cells created after Shape1 would otherwise cover the selection frame.
    Shape1->raise();
    Combo1->setCurrentIndex(0);
}

void Palette::PalSel_MouseDown(int k) {
    // Index 0 is the template, and out-of-range indices are ignored.
    if (k <= 0 || k >= static_cast<int>(PalSel.size()))
        return;
    m_choice = k;
    const PaletteCell* cell = PalSel[static_cast<size_t>(k)];
    Shape1->move(cell->pos());
    Shape1->show();
    Shape1->raise();
    const std::string name = nameOf(cell->Tag.toStdString());
    if (cell->Tag.startsWith(QLatin1Char('?'))) {
        // The combo is swapped only when the kind of the chosen cell changes, so the owner choice
        // survives presses on other ownable cells.
        if (!OwnerListShown) {
            Combo1->clear();
            Combo1->addItems(OwnerTexts);
            Combo1->setCurrentIndex(SavedOwnerChoice);
            OwnerListShown = true;
        }
        m_status.Echo(QStringLiteral("Build a ") + Combo1->currentText() + QStringLiteral(" ") +
                      QString::fromStdString(name));
    } else {
        if (OwnerListShown) {
            SavedOwnerChoice = Combo1->currentIndex();
            Combo1->clear();
            Combo1->addItem(MapItems);
            Combo1->setCurrentIndex(0);
            OwnerListShown = false;
        }
        m_status.Echo(QStringLiteral("Place ") + QString::fromStdString(name));
    }
}

std::string Palette::nameOf(const std::string& tag) const {
    if (!m_catalogue)
        return {};
    // Ownable tags are looked up with ExactLast and all others ignoring case. Before Build there
    // is no catalogue, and the name is empty.
    const bool ownable = !tag.empty() && tag.front() == '?';
    const int index =
        m_catalogue->find(tag, ownable ? Catalogue::KeyMatch::ExactLast : Catalogue::KeyMatch::IgnoreCase);
    return index < 0 ? std::string() : m_catalogue->entry(index).Ref;
}

QString Palette::choiceName() const {
    if (m_choice < 0 || m_choice >= static_cast<int>(PalSel.size()))
        return {};
    return QString::fromStdString(nameOf(PalSel[static_cast<size_t>(m_choice)]->Tag.toStdString()));
}

bool Palette::PickCode(const std::string& code) {
    // Only two-character codes can be picked; any other code gives false and leaves the choice
    // unchanged.
    if (code.size() != 2)
        return false;
    const bool owned = code[0] != NoOwnerLetter;
    const QString tag = QString::fromStdString(CatalogueKeyOf(code));
    int owner = -1;
    if (owned) {
        const Owner* known = OwnerByLetter(code[0]);
        if (!known)
            return false;
        owner = OwnerIndex(*known); // OwnerTexts follow the table's order
    }
    for (size_t k = 1; k < PalSel.size(); ++k) {
        // Owned codes must match the '?' tag exactly; unowned codes match in any letter case.
        if (PalSel[k]->Tag.compare(tag, owned ? Qt::CaseSensitive : Qt::CaseInsensitive) != 0)
            continue;
        if (owned) {
            // The owner is saved before PalSel_MouseDown, which restores SavedOwnerChoice when it
            // brings the owner list back. If the list is already shown, its index is set directly.
            SavedOwnerChoice = owner;
            if (OwnerListShown)
                Combo1->setCurrentIndex(owner);
        }
        PalSel_MouseDown(static_cast<int>(k));
        return true;
    }
    return false;
}

void Palette::ClearChoice() {
    m_choice = -1;
    Shape1->hide();
}

void Palette::PalMore_Click() {
    // The button's text decides the direction: pressing "More" makes the frame tall, and pressing
    // "Less" makes it short.
    m_tall = PalMore->text() == QStringLiteral("More");
    if (m_tall) {
        const PaletteCell* last = PalSel.back();
        // Picture1 grows to hold the last row of cells plus 2 pixels.
        Picture1->resize(Picture1->width(), last->y() + last->height() + 2);
        PalMore->setText(QStringLiteral("Less"));
        resize(width(), TallFrameHeight());
    } else {
        Picture1->resize(Picture1->width(), ShortPictureHeight);
        PalMore->setText(QStringLiteral("More"));
        resize(width(), ShortFrameHeight);
    }
    layOutChildren();
    if (tallChanged)
        tallChanged(m_tall);
}

int Palette::TallFrameHeight() const {
    // The height of the frame's last line, which holds the owner list and "More". The tall height
    // is never less than the short one.
    const int buttonsRow = ShortFrameHeight - ShortMoreTop;
    return std::max(ShortFrameHeight, PictureTop + Picture1->height() + 2 + buttonsRow);
}

void Palette::resizeEvent(QResizeEvent* event) {
    // Resizes from outside the palette lay the children out again too.
    QGroupBox::resizeEvent(event);
    layOutChildren();
}

void Palette::layOutChildren() {
    // The owner list and "More" sit on the frame's last line; the pictures fill what is above them.
    const int buttonsTop = height() - (ShortFrameHeight - ShortMoreTop);
    Combo1->move(Combo1->x(), buttonsTop);
    PalMore->move(PalMore->x(), buttonsTop);
    if (!m_tall) {
        // The short form is a fixed window onto the top of the pictures, without a scroll bar.
        PictureArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        PictureArea->setGeometry(PictureLeft, PictureTop, PictureWidth, ShortPictureHeight);
        return;
    }
    // The area is no taller than its pictures: below the last row is the frame, not an empty dark block.
    const int room = std::max(0, buttonsTop - PictureTop - 2);
    const bool scrolls = Picture1->height() > room;
    PictureArea->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // A scroll bar needs room beside the pictures: the area then starts further left.
    const int bar = scrolls ? PictureArea->verticalScrollBar()->sizeHint().width() : 0;
    // For a frame 161 wide with a 15-pixel bar, 161 - 2 - 137 - 15 = 7, so the area starts at 7
    // instead of 12. It never starts left of 2.
    const int left = std::max(2, std::min(PictureLeft, width() - 2 - PictureWidth - bar));
    PictureArea->setGeometry(left, PictureTop, PictureWidth + bar, std::min(room, Picture1->height()));
}

QString Palette::GetSide() const {
    // The side is derived from the owner list's current text.
    return QString::fromStdString(qm::GetSide(Combo1->currentText().toStdString()));
}

// No choice gives empty text. A '?' tag gives the owner's side followed by the tag's last
// character, so tag "?k" with side "R" gives "Rk". Other tags are returned as they are.
QString Palette::PaintCode() const {
    if (m_choice < 0 || m_choice >= static_cast<int>(PalSel.size()))
        return {};
    const QString& tag = PalSel[static_cast<size_t>(m_choice)]->Tag;
    if (tag.startsWith(QLatin1Char('?')))
        return GetSide() + tag.back();
    return tag;
}

} // namespace qm
