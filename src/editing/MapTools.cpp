#include "MapTools.h"

#include "Inspector.h"
#include "Palette.h"
#include "Placement.h"
#include "model/Level.h"
#include "shell/SoundSystem.h"
#include "view/MapView.h"
#include "view/MiniMap.h"

namespace qm {

MapTools::MapTools(Level& level, MapView& view, MiniMap& miniMap, Palette& palette, Inspector& inspector,
                   Placement& placement, SoundSystem& sound)
    : m_level(level), m_view(view), m_miniMap(miniMap), m_palette(palette), m_inspector(inspector),
      m_placement(placement), m_sound(sound)
{
    m_view.setMouseHandlers(
        [this](int b, int s, double x, double y) { BaseUnit_MouseDown(b, s, x, y); },
        [this](int b, int s, double x, double y) { BaseUnit_MouseMove(b, s, x, y); },
        [this](int b, int s, double x, double y) { BaseUnit_MouseUp(b, s, x, y); });
}

void MapTools::paintCell(int index)
{
    if (!m_miniMap.DrawMini)
        m_miniMap.DrawMini = true;
    m_level.grid.SetCode(index, m_palette.PaintCode().toStdString());
    m_view.PaintBlock(index);
}

void MapTools::BaseUnit_MouseDown(int Button, int, double X, double Y)
{
    // No idle redraw of the mini map may run in the middle of a gesture.
    if (m_miniMap.autoMiniMapEnabled())
        m_miniMap.setAutoMiniMapEnabled(false);
    if (m_placement.BigStuffMode > 0) {
        m_placement.Complete(X, Y, LastAction);
        return;
    }
    for (int i : m_view.HitCells(X, Y)) {
        if (Button == 1) {
            if (m_palette.PalChoice < 0)
                return;
            if (!m_miniMap.DrawMini)
                m_miniMap.DrawMini = true;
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
    if (m_placement.BigStuffMode > 0)
        m_placement.Preview(X, Y);
    if (Button > 1)
        return;
    const std::vector<int> hit = m_view.HitCells(X, Y, true);
    if (hit.empty())
        return;
    m_inspector.HoverStatus(hit.front());
    if (MouseHeld && m_palette.PalChoice >= 0)
        paintCell(hit.front());
}

void MapTools::BaseUnit_MouseUp(int, int, double, double)
{
    static const char* const sounds[] = {"mouput", "putheart", "build", "claim"};
    const int action = LastAction >= 0 && LastAction <= 3 ? LastAction : 0;
    m_sound.PlaySoundEffect(QString::fromLatin1(sounds[action]), 1);
    LastAction = 0;
    MouseHeld = false;
    if (m_miniMap.drawMode() == 1 && m_miniMap.DrawMini)
        m_miniMap.setAutoMiniMapEnabled(true);
    if (m_miniMap.drawMode() == 2)
        m_miniMap.SendToMiniMap();
}

} // namespace qm
