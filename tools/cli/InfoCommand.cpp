// quarrymark-cli info FILE.map: what a level holds, at a glance.
#include "Cli.h"

#include <algorithm>
#include <array>
#include <map>

namespace qm::cli {

// Takes exactly one argument; a wrong count has already been reported by ExpectArguments.
int RunInfo(const Context& context, const std::vector<std::string>& arguments) {
    if (!ExpectArguments(context, *FindCommand("info"), arguments, 1))
        return ExitUsage;
    const std::optional<Level> level = ReadMap(context, arguments[0]);
    Catalogue catalogue;
    // The short circuit means the catalogue is not loaded when the map could not be read; both
    // failures give the same exit status.
    if (!level || !context.LoadCatalogue(catalogue))
        return ExitUnreadable;

    // Cells per catalogue entry, looked up once per distinct code; unknown codes by their first cell.
    std::vector<int> perEntry(static_cast<size_t>(catalogue.CatalogueCount()), 0);
    // Maps a code to its catalogue index, or to -1 - k for the k-th unknown code: the first
    // unknown gets -1, the second -2.
    std::map<std::string, int> entryOfCode;
    std::vector<std::pair<std::string, int>> unknown;
    for (const GridCell& cell : level->grid.cells()) {
        // try_emplace finds or inserts in one step, so the catalogue is asked only for a code's
        // first cell.
        auto [at, added] = entryOfCode.try_emplace(cell.Code, 0);
        if (added) {
            at->second = catalogue.ColorLookup(cell.Code);
            // A lookup result at or past the catalogue's count marks the code as unknown.
            if (at->second >= catalogue.CatalogueCount()) {
                at->second = -1 - static_cast<int>(unknown.size());
                unknown.emplace_back(cell.Code, 0);
            }
        }
        if (at->second >= 0)
            ++perEntry[static_cast<size_t>(at->second)];
        else
            ++unknown[static_cast<size_t>(-1 - at->second)].second;
    }

    // The size counts gaps, not cells: size 84 is reported as 85 x 85 cells.
    const int size = level->grid.MapSize();
    std::ostream& out = context.out;
    out << "size: " << size << " (" << size + 1 << " x " << size + 1 << " cells)\n"
        << "players: " << level->settings.PlayerCount << "\n"
        << "level name: " << level->settings.LevelName << "\n"
        << "blocks:\n";
    // Several catalogue entries may share a name; their counts are added up under the first.
    std::vector<std::pair<std::string, int>> byName;
    // Names come out in catalogue order of their first entry with cells; entries with no cells are
    // left out.
    for (int i = 0; i < catalogue.CatalogueCount(); ++i) {
        const int cells = perEntry[static_cast<size_t>(i)];
        if (cells == 0)
            continue;
        const std::string& name = catalogue.entry(i).Ref;
        auto same =
            std::find_if(byName.begin(), byName.end(), [&](const auto& e) { return e.first == name; });
        if (same == byName.end())
            byName.emplace_back(name, cells);
        else
            same->second += cells;
    }
    for (const auto& [name, cells] : byName)
        out << "  " << name << ": " << cells << "\n";
    for (const auto& [code, cells] : unknown)
        out << "  unknown \"" << code << "\": " << cells << "\n";

    // Things whose type is 4 or more are counted in the total but in no kind.
    std::array<int, 4> perKind{};
    for (const Thing& thing : level->things.all())
        if (thing.Type < perKind.size())
            ++perKind[thing.Type];
    out << "things: " << level->things.ThingCount() << "\n"
        << "  creatures: " << perKind[Creature] << "\n"
        << "  doors: " << perKind[Door] << "\n"
        << "  traps: " << perKind[Trap] << "\n"
        << "  magic items: " << perKind[MagicItem] << "\n";
    return ExitClean;
}

} // namespace qm::cli
