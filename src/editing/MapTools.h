#pragma once
// The map view's mouse handlers: paint with the palette's choice, complete a heart or portal
// placement, inspect cells, and tell the mini map when a gesture starts and ends. Every press until
// its release is one step of the level document's history. Installs itself as the map view's mouse
// handler; all collaborators are the caller's.
// Positions are map view pixels; Button is a set (1 left, 2 right, 4 middle).
namespace qm {

class Inspector;
class LevelDocument;
class MapView;
class MiniMap;
class Palette;
class Placement;
class SoundSystem;

class MapTools {
public:
    MapTools(LevelDocument& document, MapView& view, MiniMap& miniMap, Palette& palette, Inspector& inspector,
             Placement& placement, SoundSystem& sound);

    void BaseUnit_MouseDown(int Button, int Shift, double X, double Y);
    void BaseUnit_MouseMove(int Button, int Shift, double X, double Y);
    void BaseUnit_MouseUp(int Button, int Shift, double X, double Y);

    bool MouseHeld = false;
    // What the last press did, for the release's sound: 0 "mouput", 1 "putheart", 2 "build", 3 "claim".
    int LastAction = 0;

private:
    void paintCell(int index);

    LevelDocument& m_document;
    MapView& m_view;
    MiniMap& m_miniMap;
    Palette& m_palette;
    Inspector& m_inspector;
    Placement& m_placement;
    SoundSystem& m_sound;
    int m_stroke = 0; // the document's stroke of the press being held
};

} // namespace qm
