/*
 * Finds the ways a level would load or play badly without running it, and returns them as a list
 * of problems. PlayabilityChecker maps each cell code to a slot of cached facts: its catalogue
 * name, its block class from the rules, and whose heart, portal or block it is. Run walks the grid
 * once to fill per-cell slots, heart cells and unknown-code counts, and every later check reads
 * those buffers. Reachability from hearts to portals comes from flood-filling connected regions,
 * once over walkable cells and once over diggable ones, with each region carrying a bitmask of its
 * portals. CheckSetup reads the slot-use flags that Run's cell pass sets, so it only makes sense
 * after that pass.
 */
#include "PlayabilityCheck.h"

#include "CellCodes.h"
#include "Footprint.h"
#include "LevelCheck.h"
#include "Owners.h"
#include "ScriptCheck.h"
#include "SetupText.h"
#include "StoryCheck.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <limits>
#include <optional>
#include <set>
#include <sstream>

namespace qm {

namespace {

// Cells in a heart's square footprint, which is the count a fully intact heart must have; with a
// side of 5 this is 25.
constexpr int HeartCells = HeartSide * HeartSide;

std::string Player(int player) {
    return "Player " + std::to_string(player);
}

// "Player 2", "the heroes", "the neutral side", as a sentence names them after its start.
std::string PlayerName(PlayerId player) {
    // Keeper owners carry a positive player number and are named by it; any other owner is named
    // as the heroes when the id is theirs, and as the neutral side otherwise.
    const Owner& owner = OwnerOf(player);
    if (owner.player > 0)
        return Player(owner.player);
    return player == PlayerId::Heroes ? "the heroes" : "the neutral side";
}

// "1 player", "2 players".
std::string Counted(int count, const std::string& word) {
    // Adds a plain "s" for any count other than 1, so 0 gives "0 players".
    return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}

// "Imp (Player1)"; a magic item has no owner.
std::string ThingLabel(const Thing& thing) {
    // An empty owner name leaves the bare reference name, without parentheses.
    const std::string owner = OwnerName(thing.Owner);
    return owner.empty() ? thing.RefName : thing.RefName + " (" + owner + ")";
}

// A heart centre as the level records it: column, blank, row. Anything else is no position.
Problem Warning(ProblemKind kind, std::string text, std::optional<CellPosition> cell = std::nullopt) {
    // Every finding this file makes itself is built here at warning severity; leaving out the cell
    // gives a problem with no position.
    return Problem{Severity::Warning, kind, std::move(text), cell};
}

// Turns a flat cell index back into a column and row, with rows MapSize() + 1 cells wide; with a
// side of 10, index 23 gives column 3, row 2.
CellPosition PositionOf(const Grid& grid, int index) {
    const int side = grid.MapSize() + 1;
    return CellPosition{index % side, index / side};
}

} // namespace

// An alliance is kept when either side's player number exceeds the level's player count and the
// starting setup does not already hold that alliance.
std::vector<Alliance> AlliancesBeyondPlayers(const Level& level) {
    const int players = level.settings.PlayerCount;
    const auto absent = [&](PlayerId player) { return OwnerOf(player).player > players; };
    std::vector<Alliance> beyond;
    for (const Alliance& alliance : level.setup.alliances)
        if ((absent(alliance.first) || absent(alliance.second)) &&
            StartingSetup().alliances.count(alliance) == 0)
            beyond.push_back(alliance);
    return beyond;
}

std::vector<Problem> CheckPlayability(const Level& level, const Catalogue& catalogue,
                                      const PlayabilityRules& rules) {
    // Builds a fresh checker for each call, so nothing learned about cell codes carries over
    // between calls; repeated runs keep one PlayabilityChecker instead.
    return PlayabilityChecker(catalogue, rules).Run(level);
}

// The pair table has one entry for every possible pair of byte values, 65536 in all, and each
// starts at -1 for a code not yet seen.
PlayabilityChecker::PlayabilityChecker(const Catalogue& catalogue, const PlayabilityRules& rules)
    : m_catalogue(catalogue), m_rules(rules), m_slotByPair(1 << 16, -1) {}

// Returns the slot of a cell code's cached facts and computes them the first time the code is met.
// Two-character codes go through the flat pair table, codes of any other length through the map.
// Slots are indices into m_infos and are never removed, so a slot stays valid across runs.
int PlayabilityChecker::SlotOf(const std::string& code) {
    std::int32_t* pairSlot = nullptr;
    if (code.size() == 2) {
        pairSlot =
            &m_slotByPair[static_cast<unsigned char>(code[0]) << 8 | static_cast<unsigned char>(code[1])];
        if (*pairSlot >= 0)
            return *pairSlot;
    } else {
        const auto found = m_slotByOtherCode.find(code);
        if (found != m_slotByOtherCode.end())
            return found->second;
    }

    CodeInfo info;
    info.code = code;
    const int index = m_catalogue.ColorLookup(code);
    // A lookup index at or past the catalogue's count means the code has no entry, and the block
    // name then stays empty.
    info.known = index < m_catalogue.CatalogueCount();
    if (info.known)
        info.blockName = m_catalogue.entry(index).Ref;
    // The class comes from the rules even for unknown codes; a key the rules do not list gets
    // their default class.
    info.blockClass = m_rules.ClassOfKey(CatalogueKeyOf(code));
    if (code.size() == 2) {
        // In a two-character code the first letter names the owner and the second the block,
        // compared upper-cased. A heart or portal letter under an owner with a positive player
        // number marks that player's heart or portal.
        const Owner* keeper = OwnerByLetter(code[0]);
        const int player = keeper ? keeper->player : 0;
        const char block = static_cast<char>(std::toupper(static_cast<unsigned char>(code[1])));
        if (block == HeartLetter && player > 0)
            info.heart = static_cast<std::int8_t>(player);
        if (block == PortalLetter && player > 0)
            info.portal = static_cast<std::int8_t>(player);
        // A portal letter whose owner letter, upper-cased, belongs to the neutral owner is an
        // unclaimed portal, which is bit 0 in the region masks.
        if (block == PortalLetter && OwnerByLetter(ToUpper(code.substr(0, 1))[0]) == &NeutralOwner)
            info.portal = 0;
        // An owner without a positive player number leaves keeper at 0; codes of any other length
        // keep the default of 0.
        info.keeper = static_cast<std::int8_t>(player);
    }

    const int slot = static_cast<int>(m_infos.size());
    m_infos.push_back(std::move(info));
    if (pairSlot)
        *pairSlot = slot;
    else
        m_slotByOtherCode.emplace(code, slot);
    return slot;
}

bool PlayabilityChecker::WalkPassable(int slot) const {
    const CodeInfo& info = m_infos[static_cast<size_t>(slot)];
    // Floor blocks, any player's heart cell and any portal are walkable. Heart and portal codes
    // pass whatever class the rules give them, so a search can always start and end there.
    return info.blockClass == BlockClass::Floor || info.heart > 0 || info.portal >= 0;
}

bool PlayabilityChecker::DigPassable(int slot) const {
    // Digging adds the rules' dig class to what walking allows; solid, water and lava stay closed.
    return WalkPassable(slot) || m_infos[static_cast<size_t>(slot)].blockClass == BlockClass::Dig;
}

template <typename Passable>
void PlayabilityChecker::LabelRegions(const Grid& grid, Passable passable, std::vector<int>& labels,
                                      std::vector<unsigned>& masks) {
    const int count = grid.GridCount();
    const int side = grid.MapSize() + 1;
    labels.assign(static_cast<size_t>(count), -1);
    masks.clear();
    for (int start = 0; start < count; ++start) {
        if (labels[static_cast<size_t>(start)] >= 0 || !passable(m_cellSlots[static_cast<size_t>(start)]))
            continue;
        const int label = static_cast<int>(masks.size());
        unsigned mask = 0;
        labels[static_cast<size_t>(start)] = label;
        m_stack.assign(1, start);
        while (!m_stack.empty()) {
            const int i = m_stack.back();
            m_stack.pop_back();
            const int portal = m_infos[static_cast<size_t>(m_cellSlots[static_cast<size_t>(i)])].portal;
            if (portal >= 0)
                mask |= 1u << portal;
            const int x = i % side;
            // Left and right neighbours are dropped at a row's ends so a cell never wraps to the
            // other side. An upward index above the first row is negative, and the n >= 0 test
            // drops it.
            const std::array<int, 4> neighbours{x > 0 ? i - 1 : -1, x + 1 < side ? i + 1 : -1, i - side,
                                                i + side < count ? i + side : -1};
            for (int n : neighbours)
                if (n >= 0 && labels[static_cast<size_t>(n)] < 0 &&
                    passable(m_cellSlots[static_cast<size_t>(n)])) {
                    // A cell is labelled when it is pushed rather than when it is popped, so no
                    // cell is ever pushed twice.
                    labels[static_cast<size_t>(n)] = label;
                    m_stack.push_back(n);
                }
        }
        masks.push_back(mask);
    }
}

// Runs the checks in the fixed order the problems list shows them. The cell pass comes first
// because every later check reads the m_cellSlots, heartCells and unknown-code counts it fills.
std::vector<Problem> PlayabilityChecker::Run(const Level& level) {
    std::vector<Problem> problems;
    const Grid& grid = level.grid;
    const int count = grid.GridCount();
    const int players = level.settings.PlayerCount;

    // One pass over the cells: each cell's code slot, the heart cells per player, the unknown codes.
    m_cellSlots.resize(static_cast<size_t>(count));
    std::array<std::vector<int>, MaxPlayers + 1> heartCells;
    std::vector<int> unknownFirst, unknownCount;
    // The flags are reset for this level. Slots created during the pass for codes not seen before
    // are added on demand below, so the flags always cover every slot.
    m_slotUsed.assign(m_infos.size(), false);
    for (int i = 0; i < count; ++i) {
        const int slot = SlotOf(grid.cell(i).Code);
        m_cellSlots[static_cast<size_t>(i)] = slot;
        if (static_cast<size_t>(slot) >= m_slotUsed.size())
            m_slotUsed.resize(m_infos.size(), false);
        m_slotUsed[static_cast<size_t>(slot)] = true;
        const CodeInfo& info = m_infos[static_cast<size_t>(slot)];
        if (info.heart > 0)
            heartCells[static_cast<size_t>(info.heart)].push_back(i);
        if (!info.known) {
            // The unknown counters grow lazily to the current slot count; new entries start at
            // zero cells and no first cell.
            if (unknownCount.size() < m_infos.size()) {
                unknownCount.resize(m_infos.size(), 0);
                unknownFirst.resize(m_infos.size(), -1);
            }
            // Because of the post-increment, only the first cell holding that code records its
            // index.
            if (unknownCount[static_cast<size_t>(slot)]++ == 0)
                unknownFirst[static_cast<size_t>(slot)] = i;
        }
    }
    auto slotAt = [&](int x, int y) { return m_cellSlots[static_cast<size_t>(grid.IndexOf(x, y))]; };
    auto infoAt = [&](int x, int y) -> const CodeInfo& { return m_infos[static_cast<size_t>(slotAt(x, y))]; };

    // The level check's own rules and texts, as errors.
    LevelCheck levelCheck;
    // The level check's findings go in first, unchanged, ahead of every warning.
    levelCheck.ToDoGen(level.hearts, level.settings);
    problems.insert(problems.end(), levelCheck.Found.begin(), levelCheck.Found.end());

    const std::string& name = level.settings.LevelName;
    // An empty name also satisfies all_of, so a level with no name at all gets the same warning as
    // a name made only of blanks.
    if (std::all_of(name.begin(), name.end(), [](char c) { return c == ' ' || c == '\t'; }))
        problems.push_back(Warning(ProblemKind::EmptyLevelName, "The level has no name"));

    // The game keeps gold in a signed 32-bit field: more is compiled as its largest, which the user must
    // hear.
    constexpr std::int64_t LargestGold = std::numeric_limits<std::int32_t>::max();
    for (int p = 1; p <= std::min(players, MaxPlayers); ++p) {
        const Gold& gold = level.settings.StartingGold[static_cast<size_t>(p - 1)];
        // A gold text that gives no amount is skipped here; only an amount above the signed 32-bit
        // maximum warns.
        if (const std::optional<std::int64_t> amount = gold.Amount(); amount && *amount > LargestGold)
            problems.push_back(Warning(ProblemKind::GoldTooLarge,
                                       "Player " + std::to_string(p) + "'s starting gold " + gold.Text() +
                                           " is more than the game holds: it is compiled as " +
                                           std::to_string(LargestGold)));
    }

    // Recorded hearts of the players taking part: the centre must be on the map and the 5 x 5 around it
    // must still be that player's heart.
    bool recordedButGone = false;
    for (int p = 1; p <= std::min(players, MaxPlayers); ++p) {
        const HeartCell& centreText = level.hearts.HeartCentre[static_cast<size_t>(p - 1)];
        if (centreText.empty())
            continue; // the level check reports it
        const std::optional<CellPosition> centre = centreText.Cell();
        // A centre text that gives no cell, or gives a cell outside the grid, is reported, and its
        // footprint is not checked.
        if (!centre || !grid.Contains(centre->x, centre->y)) {
            problems.push_back(Warning(ProblemKind::HeartCentreOffMap,
                                       Player(p) + "'s Dungeon Heart centre \"" + centreText.Text() +
                                           "\" is not a cell of the map"));
            continue;
        }
        if (heartCells[static_cast<size_t>(p)].empty()) {
            recordedButGone = true; // no cell of it left anywhere: counted below, not as painted over
            continue;
        }
        int intact = 0;
        std::optional<CellPosition> firstLost;
        constexpr int reach = HeartSide / 2; // from the middle cell to the footprint's edge
        // Scans the square centred on the recorded cell; with a side of 5 the reach is 2, so a
        // centre at 10,10 covers columns and rows 8 to 12. Cells off the map count as lost but are
        // never named as the first lost cell, and the problem then falls back to the centre.
        for (int y = centre->y - reach; y <= centre->y + reach; ++y)
            for (int x = centre->x - reach; x <= centre->x + reach; ++x) {
                if (grid.Contains(x, y) && infoAt(x, y).heart == p)
                    ++intact;
                else if (!firstLost && grid.Contains(x, y))
                    firstLost = CellPosition{x, y};
            }
        if (intact < HeartCells)
            problems.push_back(Warning(ProblemKind::HeartPaintedOver,
                                       Player(p) + "'s Dungeon Heart was painted over on " +
                                           std::to_string(HeartCells - intact) + " of its " +
                                           std::to_string(HeartCells) + " cells",
                                       firstLost ? firstLost : centre));
    }

    // Hearts of players beyond the level's count are reported at their first cell in row order.
    // The p >= 1 test skips indices below player 1 when the count is negative.
    for (int p = players + 1; p <= MaxPlayers; ++p)
        if (p >= 1 && !heartCells[static_cast<size_t>(p)].empty())
            problems.push_back(Warning(ProblemKind::HeartBeyondPlayers,
                                       Player(p) +
                                           "'s Dungeon Heart is on the map, but the level is set for " +
                                           Counted(players, "player"),
                                       PositionOf(grid, heartCells[static_cast<size_t>(p)].front())));

    if (recordedButGone) {
        // Counts the players taking part whose heart still has cells, to say how many hearts the
        // map holds.
        int onMap = 0;
        for (int p = 1; p <= std::min(players, MaxPlayers); ++p)
            onMap += heartCells[static_cast<size_t>(p)].empty() ? 0 : 1;
        problems.push_back(
            Warning(ProblemKind::MorePlayersThanHearts,
                    "The level is set for " + Counted(players, "player") + ", but " +
                        (onMap == 0   ? "no Dungeon Heart is"
                         : onMap == 1 ? "only 1 Dungeon Heart is"
                                      : "only " + std::to_string(onMap) + " Dungeon Hearts are") +
                        " on the map"));
    }

    // Keepers (players taking part with heart cells on the map) and their portals: first by walking from
    // the heart, then, only for a keeper that walks to none, by digging.
    bool walkDone = false, digDone = false;
    for (int p = 1; p <= std::min(players, MaxPlayers); ++p) {
        const std::vector<int>& cells = heartCells[static_cast<size_t>(p)];
        if (cells.empty())
            continue;
        // Bit 0 stands for any unclaimed portal and bit p for the keeper's own. For player 3 this
        // is 1 | 8 = 9, so another keeper's portal does not count.
        const unsigned wanted = 1u | 1u << p;
        // A keeper reaches a portal when any of its heart cells lies in a region whose mask shares
        // a bit with wanted. Heart cells are always passable, so each of them has a label.
        auto reaches = [&](const std::vector<int>& labels, const std::vector<unsigned>& masks) {
            for (int i : cells)
                if (masks[static_cast<size_t>(labels[static_cast<size_t>(i)])] & wanted)
                    return true;
            return false;
        };
        // Walk regions are labelled at most once per run, only once some keeper with heart cells
        // is met, and are then shared by all keepers.
        if (!walkDone) {
            LabelRegions(
                grid, [this](int slot) { return WalkPassable(slot); }, m_walkLabels, m_walkMasks);
            walkDone = true;
        }
        if (reaches(m_walkLabels, m_walkMasks))
            continue;
        // Dig regions are labelled only when some keeper walks to no portal, and are then shared
        // by every later keeper that also fails to walk.
        if (!digDone) {
            LabelRegions(
                grid, [this](int slot) { return DigPassable(slot); }, m_digLabels, m_digMasks);
            digDone = true;
        }
        // The heart's own centre when it is still there, so that the problem points at the heart.
        CellPosition where = PositionOf(grid, cells.front());
        const std::optional<CellPosition> centre =
            level.hearts.HeartCentre[static_cast<size_t>(p - 1)].Cell();
        if (centre && grid.Contains(centre->x, centre->y) && infoAt(centre->x, centre->y).heart == p)
            where = *centre;
        // Reaching a portal only by digging means the heart is walled in but its imps can dig out;
        // reaching none even then is reported as no reachable portal.
        if (reaches(m_digLabels, m_digMasks))
            problems.push_back(Warning(ProblemKind::HeartNotConnected,
                                       Player(p) + "'s Dungeon Heart has no walkable path to a portal",
                                       where));
        else
            problems.push_back(Warning(ProblemKind::NoReachablePortal,
                                       Player(p) + " has no portal its imps can reach, even by digging",
                                       where));
    }

    // Things: on the map, on a block their kind can stand on, doors in a wall.
    auto solidAt = [&](int x, int y) {
        if (!grid.Contains(x, y))
            return true; // beyond the edge lies the map's rock border
        const BlockClass c = infoAt(x, y).blockClass;
        return c == BlockClass::Dig || c == BlockClass::Solid;
    };
    m_thingsOnCell.assign(static_cast<size_t>(count), 0);
    std::vector<int> stackedCells;
    // Each thing's problems carry its number, so the problems list can point at it.
    const auto checkThing = [&](const Thing& thing) {
        if (!grid.Contains(thing.X, thing.Y)) {
            problems.push_back(
                Warning(ProblemKind::ThingOffMap, ThingLabel(thing) + " at " + std::to_string(thing.X) + "," +
                                                      std::to_string(thing.Y) + " lies outside the map"));
            return;
        }
        const int index = grid.IndexOf(thing.X, thing.Y);
        // The count is compared for equality with the limit plus one, so a cell enters
        // stackedCells once, when the first thing past the limit arrives. With a limit of 4, the
        // fifth thing adds the cell, and the message later reports the final count.
        if (++m_thingsOnCell[static_cast<size_t>(index)] == m_rules.stackLimit + 1)
            stackedCells.push_back(index);
        // Things of types ordered after Trap skip the standing and door checks but still count
        // toward the stack.
        if (thing.Type > Trap)
            return; // magic items lie anywhere
        const CodeInfo& info = infoAt(thing.X, thing.Y);
        const CellPosition cell{thing.X, thing.Y};
        // An unknown code has no block name, so the code itself is quoted instead.
        const std::string block = info.blockName.empty() ? "\"" + info.code + "\"" : info.blockName;
        const BlockClass c = info.blockClass;
        if (c == BlockClass::Dig || c == BlockClass::Solid) {
            problems.push_back(
                Warning(ProblemKind::CannotStand, ThingLabel(thing) + " is inside " + block, cell));
            return;
        }
        // Water and lava stop every thing except a creature the rules let cross that liquid; only
        // a creature's message adds that it cannot cross.
        if ((c == BlockClass::Water || c == BlockClass::Lava) &&
            !(thing.Type == Creature && m_rules.Crosses(thing.RefName, c))) {
            problems.push_back(Warning(ProblemKind::CannotStand,
                                       ThingLabel(thing) + " stands on " + block +
                                           (thing.Type == Creature ? ", which it cannot cross" : ""),
                                       cell));
            return;
        }
        // A door passes when it has solid cells on both its left and right, or on both sides above
        // and below; the map edge counts as solid.
        if (thing.Type == Door && !(solidAt(thing.X - 1, thing.Y) && solidAt(thing.X + 1, thing.Y)) &&
            !(solidAt(thing.X, thing.Y - 1) && solidAt(thing.X, thing.Y + 1)))
            problems.push_back(Warning(ProblemKind::DoorNotBetweenWalls,
                                       ThingLabel(thing) + " is not between two walls or solid cells", cell));
    };

    const std::vector<Thing>& things = level.things.all();
    // Problems added while checking one thing get that thing's number, counted from 1 in list
    // order.
    for (size_t n = 0; n < things.size(); ++n) {
        const size_t before = problems.size();
        checkThing(things[n]);
        for (size_t k = before; k < problems.size(); ++k)
            problems[k].thing = static_cast<int>(n) + 1;
    }

    // Sorting by cell index puts the stack problems in row order.
    std::sort(stackedCells.begin(), stackedCells.end());
    for (int index : stackedCells)
        problems.push_back(Warning(ProblemKind::ThingsStacked,
                                   std::to_string(m_thingsOnCell[static_cast<size_t>(index)]) +
                                       " things share this cell (the limit is " +
                                       std::to_string(m_rules.stackLimit) + ")",
                                   PositionOf(grid, index)));

    // Unknown codes, one problem each, in the order of their first cells.
    std::vector<int> unknownSlots;
    for (size_t slot = 0; slot < unknownCount.size(); ++slot)
        if (unknownCount[slot] > 0)
            unknownSlots.push_back(static_cast<int>(slot));
    // Unknown codes are listed by their first cell, not by when their slot was created; slot order
    // depends on earlier runs, since slots persist.
    std::sort(unknownSlots.begin(), unknownSlots.end(), [&](int a, int b) {
        return unknownFirst[static_cast<size_t>(a)] < unknownFirst[static_cast<size_t>(b)];
    });
    for (int slot : unknownSlots) {
        const int cells = unknownCount[static_cast<size_t>(slot)];
        problems.push_back(Warning(ProblemKind::UnknownCode,
                                   "Cell code \"" + m_infos[static_cast<size_t>(slot)].code +
                                       "\" is not in the catalogue (" + std::to_string(cells) +
                                       (cells == 1 ? " cell)" : " cells, this is the first)"),
                                   PositionOf(grid, unknownFirst[static_cast<size_t>(slot)])));
    }
    // The setup, story and script checks run last, after all map checks; the setup check reads the
    // heart cells and slot-use flags gathered above.
    CheckSetup(level, heartCells, problems);
    CheckStory(level, problems);
    CheckScript(level, problems);
    return problems;
}

// Judges the setup only against slots some cell of this level uses, so codes cached from earlier
// levels do not count.
void PlayabilityChecker::CheckSetup(const Level& level,
                                    const std::array<std::vector<int>, MaxPlayers + 1>& heartCells,
                                    std::vector<Problem>& problems) const {
    // Clamping keeps a negative or oversized player count from indexing past the keeper arrays.
    const int players = std::clamp(level.settings.PlayerCount, 0, MaxPlayers);
    const LevelSetup& setup = level.setup;

    // What the map holds: any portal at all, and each keeper's own blocks by name.
    bool anyPortal = false;
    std::array<std::set<std::string>, MaxPlayers + 1> ownBlocks;
    for (size_t slot = 0; slot < m_slotUsed.size(); ++slot) {
        if (!m_slotUsed[slot])
            continue;
        const CodeInfo& info = m_infos[slot];
        // A portal of any owner, or an unclaimed one, is enough to spare every keeper the
        // empty-pool warning.
        anyPortal = anyPortal || info.portal >= 0;
        // Own blocks are gathered by catalogue name, so a room is matched by its block's name;
        // unknown codes have no name and are left out.
        if (info.keeper > 0 && info.known)
            ownBlocks[static_cast<size_t>(info.keeper)].insert(info.blockName);
    }

    for (int p = 1; p <= players; ++p)
        if (setup.keeper(p).pool.empty() && !anyPortal)
            problems.push_back(Warning(ProblemKind::EmptyPoolNoPortal,
                                       Player(p) +
                                           " has no creature in its pool and the map has no portal: no "
                                           "creature will ever come to it"));

    // Without these a keeper cannot keep its gold, rest or feed its creatures.
    static constexpr const char* NeededRooms[] = {"Treasury", "Lair", "Hatchery"};
    // A needed room is reported when the keeper's setup makes it not available and no block of
    // that keeper with the room's name lies on the map.
    for (int p = 1; p <= players; ++p)
        for (const char* room : NeededRooms)
            if (setup.keeper(p).availabilityOf({ContentKind::Room, room}) == Availability::NotAvailable &&
                ownBlocks[static_cast<size_t>(p)].count(room) == 0)
                problems.push_back(Warning(ProblemKind::RoomNeverBuilt,
                                           Player(p) + " can never have a " + room +
                                               ": it is not available and none of its own is on the map"));

    for (const Alliance& alliance : AlliancesBeyondPlayers(level)) {
        // When both sides are absent, the first is named as the absent one and the second as its
        // ally.
        const bool firstAbsent = OwnerOf(alliance.first).player > players;
        const PlayerId absent = firstAbsent ? alliance.first : alliance.second;
        const PlayerId other = firstAbsent ? alliance.second : alliance.first;
        problems.push_back(Warning(ProblemKind::AllyNotInLevel,
                                   Player(OwnerOf(absent).player) + " is allied with " + PlayerName(other) +
                                       ", but the level is set for " + Counted(players, "player")));
    }

    // A computer player is warned about only when none of its heart cells is on the map, whatever
    // its recorded centre says.
    for (int p = 1; p <= players; ++p)
        if (setup.keeper(p).computer && heartCells[static_cast<size_t>(p)].empty())
            problems.push_back(
                Warning(ProblemKind::ComputerWithoutHeart,
                        Player(p) + " is a computer player, but its Dungeon Heart is not on the map"));
}

} // namespace qm
