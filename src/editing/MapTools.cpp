#include "MapTools.h"

#include "Inspector.h"
#include "Palette.h"
#include "Placement.h"
#include "document/LevelDocument.h"
#include "shell/SoundSystem.h"
#include "view/MapView.h"
#include "view/MiniMap.h"

namespace qm {

MapTools::MapTools(LevelDocument& document, MapView& view, MiniMap& miniMap, Palette& palette,
                   Inspector& inspector, Placement& placement, SoundSystem& sound)
    : m_document(document), m_view(view), m_miniMap(miniMap), m_palette(palette), m_inspector(inspector),
      m_placement(placement), m_sound(sound)
{
    m_view.setMouseHandlers(
        [this](int b, int s, double x, double y) { BaseUnit_MouseDown(b, s, x, y); },
        [this](int b, int s, double x, double y) { BaseUnit_MouseMove(b, s, x, y); },
        [this](int b, int s, double x, double y) { BaseUnit_MouseUp(b, s, x, y); });
}

void MapTools::paintCell(int index)
{
    m_document.PaintCells({index}, m_palette.PaintCode().toStdString(),
                          QStringLiteral("Paint ") + m_palette.choiceName(), m_stroke);
}

void MapTools::BaseUnit_MouseDown(int Button, int, double X, double Y)
{
    // No idle redraw of the mini map may run in the middle of a gesture.
    m_miniMap.GestureStarted();
    m_stroke = m_document.NewStroke();
    if (m_placement.mode() > 0) {
        m_placement.Complete(X, Y, LastAction);
        return;
    }
    for (int i : m_view.HitCells(X, Y)) {
        if (Button == 1) {
            if (m_palette.choice() < 0)
                return;
            m_sound.PlaySoundEffect(QStringLiteral("mouput"), 1);
            paintCell(i);
        } else {
            m_inspector.Inspect(i);
        }
    }
    MouseHeld = true;
}

void MapTools::BaseUnit_MouseMove(int Button, int, double X, double Y)
{
    if (m_placement.mode() > 0)
        m_placement.Preview(X, Y);
    if (Button > 1)
        return;
    const std::vector<int> hit = m_view.HitCells(X, Y, true);
    if (hit.empty())
        return;
    m_inspector.HoverStatus(hit.front());
    if (MouseHeld && m_palette.choice() >= 0)
        paintCell(hit.front());
}

void MapTools::BaseUnit_MouseUp(int, int, double, double)
{
    static const char* const sounds[] = {"mouput", "putheart", "build", "claim"};
    const int action = LastAction >= 0 && LastAction <= 3 ? LastAction : 0;
    m_sound.PlaySoundEffect(QString::fromLatin1(sounds[action]), 1);
    LastAction = 0;
    MouseHeld = false;
    m_stroke = 0;
    m_miniMap.GestureEnded();
}

} // namespace qm
