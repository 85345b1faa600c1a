#pragma once
// The map view's mouse handlers: paint with the palette's choice, complete a heart or portal
// placement, inspect cells, and decide at the release whether the mini map is redrawn.
// Installs itself as the map view's mouse handler; all collaborators are the caller's.
// Positions are map view pixels; Button is a set (1 left, 2 right, 4 middle).
namespace qm {

struct Level;
class Inspector;
class MapView;
class MiniMap;
class Palette;
class Placement;
class SoundSystem;

class MapTools {
public:
    MapTools(Level& level, MapView& view, MiniMap& miniMap, Palette& palette, Inspector& inspector,
             Placement& placement, SoundSystem& sound);

    void BaseUnit_MouseDown(int Button, int Shift, double X, double Y);
    void BaseUnit_MouseMove(int Button, int Shift, double X, double Y);
    void BaseUnit_MouseUp(int Button, int Shift, double X, double Y);

    bool MouseHeld = false;
    // What the last press did, for the release's sound: 0 "mouput", 1 "putheart", 2 "build", 3 "claim".
    int LastAction = 0;

private:
    void paintCell(int index);

    Level& m_level;
    MapView& m_view;
    MiniMap& m_miniMap;
    Palette& m_palette;
    Inspector& m_inspector;
    Placement& m_placement;
    SoundSystem& m_sound;
};

} // namespace qm
