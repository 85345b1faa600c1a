#pragma once
// The playability checks: everything that makes a level load badly or play badly, found without
// playing it. The level check's problems (missing hearts, gold that is no number) come first, as errors;
// every other finding is a warning, but for the errors of action points and hero parties the game cannot
// place or that point at nothing.
// The level check itself (LevelCheck) is unchanged and still alone decides whether a save goes ahead.
//
// Walking and digging: creatures walk over blocks of class floor (rules data); imps also pass blocks of
// class dig by digging them out. Water and lava stop both (bridges are not counted on). A keeper's own
// heart and every portal are passable whatever their class, since the search starts and ends there.
// Neighbours are the four cells that share a side.
#include "Catalogue.h"
#include "Level.h"
#include "PlayabilityRules.h"
#include "Problems.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace qm {

// Runs every check on `level` once. Problems come in a fixed order: the level check's (errors), then the
// warnings by check (level name, hearts, keepers' portals, things, stacks, unknown codes, the setup), then
// the action points' and hero parties' (StoryCheck.h), then the script's, and within a check by cell (row
// by row), by thing (in list order) or by keeper.
std::vector<Problem> CheckPlayability(const Level& level, const Catalogue& catalogue,
                                      const PlayabilityRules& rules);

// The alliances of `level` with a keeper it is not set for, those every new level has (the starting setup's,
// such as the neutral side's with every keeper) left out: what remains the map maker made, and most likely
// forgot when the level lost that keeper.
std::vector<Alliance> AlliancesBeyondPlayers(const Level& level);

// The same checks for repeated runs on one catalogue (a live problems list): what it learns about each
// cell code and its buffers are kept between runs. Holds copies, so the arguments may go away.
class PlayabilityChecker {
  public:
    PlayabilityChecker(const Catalogue& catalogue, const PlayabilityRules& rules);

    std::vector<Problem> Run(const Level& level);

  private:
    struct CodeInfo {
        std::string code;
        std::string blockName; // the catalogue's name, empty for an unknown code
        BlockClass blockClass = BlockClass::Floor;
        bool known = false;      // the catalogue has an entry for it
        std::int8_t heart = 0;   // 1..4: a heart cell of that player
        std::int8_t portal = -1; // 0: unclaimed portal; 1..4: that player's portal
        std::int8_t keeper = 0;  // 1..4: a block owned by that keeper
    };

    // The setup's checks: what each keeper of the level may have against what the map gives it.
    void CheckSetup(const Level& level, const std::array<std::vector<int>, MaxPlayers + 1>& heartCells,
                    std::vector<Problem>& problems) const;

    int SlotOf(const std::string& code);
    bool WalkPassable(int slot) const;
    bool DigPassable(int slot) const;
    // Labels the connected regions of cells that `passable` accepts; each region gets the mask of the
    // portals inside it (bit 0 unclaimed, bit n player n's).
    template <typename Passable>
    void LabelRegions(const Grid& grid, Passable passable, std::vector<int>& labels,
                      std::vector<unsigned>& masks);

    Catalogue m_catalogue;
    PlayabilityRules m_rules;
    std::vector<CodeInfo> m_infos;
    std::vector<std::int32_t> m_slotByPair; // two-character codes: (first << 8 | second) to slot, -1 unseen
    std::map<std::string, int> m_slotByOtherCode;

    // Buffers reused between runs.
    std::vector<int> m_cellSlots;
    std::vector<bool> m_slotUsed; // by slot: some cell of the level holds that code
    std::vector<int> m_walkLabels, m_digLabels, m_stack;
    std::vector<unsigned> m_walkMasks, m_digMasks;
    std::vector<std::uint16_t> m_thingsOnCell;
};

} // namespace qm
