#include "TextMap.h"

#include "model/CellCodes.h"
#include "model/Owners.h"
#include "model/SetupText.h"

namespace qm {

namespace {

constexpr const char* LineEnd = "\r\n";
constexpr const char* Border = "Oa";

void AppendLine(std::string& out, const std::string& line) {
    out += line;
    out += LineEnd;
}

void AppendBorderRow(std::string& out, int codes) {
    for (int i = 0; i < codes; ++i)
        out += Border;
}

// The map block: the grid framed by one cell of "Oa" on every side, rows in record order.
void AppendMapBlock(std::string& out, const Grid& grid) {
    const int size = grid.MapSize();
    AppendBorderRow(out, size + 3);
    out += LineEnd;
    out += Border;
    int row = 0;
    for (const GridCell& cell : grid.cells()) {
        if (cell.Y > row) {
            row = cell.Y;
            out += Border;
            out += LineEnd;
            out += Border;
        }
        out += cell.Code;
    }
    out += Border;
    out += LineEnd;
    AppendBorderRow(out, size + 3);
    out += LineEnd;
}

std::string EntryLine(const Thing& thing) {
    std::string name = thing.RefName;
    SwapSpaces(name);
    std::string line = name + ' ' + std::to_string(thing.X) + ' ' + std::to_string(thing.Y);
    switch (thing.Type) {
    case Creature:
        line += " L" + std::to_string(thing.Level) + ' ' + SideOf(thing.Owner);
        break;
    case Door:
        line += ' ' + SideOf(thing.Owner) + (thing.Locked ? " L" : " U");
        break;
    case Trap:
        line += ' ' + SideOf(thing.Owner);
        break;
    default:
        break; // a magic item has no owner or level in the file
    }
    return line;
}

// The order the sections list things in.
constexpr std::uint8_t SectionOrder[] = {MagicItem, Creature, Door, Trap};

// The things' ids in the order the sections list them; "THING_IDS" and the ids after the gold lines when a
// reader numbering the things 1, 2, 3, ... in that order would not give them back (after a removal, or an
// addition the sections place before older things). The closing block passes over lines it does not know.
void AppendThingIds(std::string& out, const ThingList& things) {
    std::string line = ThingIdsKey;
    bool inOrder = true;
    int expected = 1;
    for (std::uint8_t type : SectionOrder)
        for (int number = 1; number <= things.ThingCount(); ++number)
            if (things.at(number).Type == type) {
                const int id = static_cast<int>(things.IdAt(number));
                inOrder = inOrder && id == expected++;
                line += ' ' + std::to_string(id);
            }
    if (!inOrder)
        AppendLine(out, line);
}

void AppendSection(std::string& out, const char* header, std::uint8_t type, const ThingList& things) {
    int count = 0;
    for (const Thing& thing : things.all())
        if (thing.Type == type)
            ++count;
    AppendLine(out, header);
    AppendLine(out, std::to_string(count));
    for (const Thing& thing : things.all())
        if (thing.Type == type)
            AppendLine(out, EntryLine(thing));
    AppendLine(out, "");
    AppendLine(out, "");
}

} // namespace

std::string WriteTextMapText(const Level& level) {
    const int size = level.grid.MapSize();
    const int players = level.settings.PlayerCount;
    std::string out;
    // Two characters per cell plus borders and line ends, and a little for each thing.
    out.reserve(static_cast<size_t>(size + 3) * static_cast<size_t>(2 * (size + 3) + 2) +
                static_cast<size_t>(level.things.ThingCount()) * 40 + 512);

    AppendLine(out, "GUI_GENERATED_MAP");
    AppendLine(out, "SEND");
    AppendLine(out, "PLAYERS " + std::to_string(players));
    AppendLine(out, "");
    AppendLine(out, "MAP");
    AppendLine(out, std::to_string(size + 3) + " X " + std::to_string(size + 2));
    AppendLine(out, "");
    AppendMapBlock(out, level.grid);
    AppendLine(out, "");

    AppendSection(out, "THINGS", MagicItem, level.things);
    AppendSection(out, "CREATURES", Creature, level.things);
    AppendSection(out, "DOORS", Door, level.things);
    AppendSection(out, "TRAPS", Trap, level.things);

    AppendLine(out, "HEARTS_AND_GOLD");
    for (int n = 1; n <= MaxPlayers; ++n)
        if (n == 1 || players >= n)
            AppendLine(out, "KPR" + std::to_string(n) + "_HEART_CENTER  " +
                                level.hearts.HeartCentre[static_cast<size_t>(n - 1)].Text());
    for (int n = 1; n <= MaxPlayers; ++n)
        if (n == 1 || players >= n)
            AppendLine(out, "GOLD" + std::to_string(n) + ' ' +
                                level.settings.StartingGold[static_cast<size_t>(n - 1)].Text());
    AppendThingIds(out, level.things);
    out += WriteLevelSections(level);
    return out;
}

} // namespace qm
