#pragma once
// Draws the things standing on one cell above its block: the first thing as a small picture of its kind
// (creature, door, locked door, trap, magic item) framed in its owner's colour, and the number of things
// when there are several. Cells too small for a picture get a dot in the first thing's owner colour.
// Everything drawn stays inside the cell's picture area, so one cell can be repainted on its own.
// Needs no display; the pictures come from the art folder and a missing one is drawn as a lettered badge.
#include "model/PlayerId.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <array>
#include <map>
#include <string>
#include <vector>

class QPainter;

namespace qm {

struct Thing;

class ThingPainter {
  public:
    // Below this cell pitch (pixels, the smaller side) a picture would not read: things become a dot.
    static constexpr int MinPicturePitch = 12;
    // From this cell pitch on the count of several things is written beside the picture.
    static constexpr int MinCountPitch = 18;

    enum class Kind { Creature, Door, LockedDoor, Trap, MagicItem };
    static constexpr int KindCount = 5;
    // The picture file of each kind in the art folder ("thing-creature.png", ...).
    static QString PictureFile(Kind kind);
    static Kind KindOf(const Thing& thing);
    // The colour of a thing's owner; magic items and sides that name no player get the colour of no owner.
    static QColor OwnerColour(const ThingOwner& owner);

    // Reads the kind pictures from `artFolder`; a picture that is missing keeps its lettered badge.
    void LoadPictures(const QString& artFolder);
    // Cell pitch in pixels.
    void setPitch(int width, int height);

    // Draws `things` (those of one cell, the first on top) over the cell whose top-left corner is (x, y).
    // `gap` is the grid line's width right of and below the picture area (0 or 1).
    void Paint(QPainter& painter, const std::vector<const Thing*>& things, int x, int y, int gap) const;
    // Where the first thing's mark lies in a cell at (x, y): a picture frame, or the dot's square.
    QRect MarkRect(int x, int y, int gap) const;

  private:
    const QImage& scaledPicture(Kind kind, int side) const;

    std::array<QImage, KindCount> m_pictures;
    int m_pitchWidth = 0, m_pitchHeight = 0;
    mutable std::map<std::pair<int, int>, QImage> m_scaled; // (kind, side): for the current pitch only
};

} // namespace qm
