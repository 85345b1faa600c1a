#pragma once
// The "Hearts" and "Portals" commands of the "&Level" menu: they arm a placement on the map view.
// A second heart for a player whose heart is on the map is refused with a message box.
namespace qm {

struct Level;
class Placement;
class Platform;

class HeartsAndPortals {
  public:
    HeartsAndPortals(const Level& level, Placement& placement, Platform& platform);

    // Index 0..3: player Index + 1's heart. Other indices are ignored.
    void mnuHeartPlace_Click(int Index);
    // Index 0 unclaimed, 1..4 player Index's portal. Other indices are ignored.
    void mnuPortal_Click(int Index);

  private:
    const Level& m_level;
    Placement& m_placement;
    Platform& m_platform;
};

} // namespace qm
