#pragma once
// A level as large and as full as the editor makes them, built through the level document as the user
// builds one: size 200 (40,401 cells), four keepers in the corners, each with a heart, rooms of every
// kind, a corridor and a portal; gold, gems, water, lava and rock spread over the earth; a hero camp;
// and the full list of 2,000 things, most standing on open ground. The shipped catalogue knows every code.
#include "document/LevelDocument.h"
#include "model/Footprint.h"
#include "model/Owners.h"
#include "model/Things.h"

#include <filesystem>
#include <string>
#include <vector>

namespace qm::bench {

// The shipped data folder (catalogue, art, rules), found from this file's place in the source tree.
inline std::filesystem::path SourceData() {
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "data";
}

inline void PaintRect(LevelDocument& doc, int x0, int y0, int x1, int y1, const std::string& code) {
    const Grid& grid = doc.level().grid;
    std::vector<int> cells;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (grid.Contains(x, y))
                cells.push_back(grid.IndexOf(x, y));
    doc.PaintCells(cells, code, QStringLiteral("set-up"));
}

inline void BuildBusyLevel(LevelDocument& doc) {
    doc.NewLevel(200);
    const Grid& grid = doc.level().grid;
    LevelSettings settings = doc.level().settings;
    settings.LevelName = "Busy";
    settings.PlayerCount = 4;
    doc.ChangeSettings(settings);

    // Veins and pools over the earth, a rock frame.
    std::vector<int> gold, gems, water, lava, rock;
    for (int i = 0; i < grid.GridCount(); ++i) {
        const GridCell& c = grid.cell(i);
        if (c.X == 0 || c.Y == 0 || c.X == 200 || c.Y == 200)
            rock.push_back(i);
        else if ((c.X * 7 + c.Y * 3) % 41 == 0)
            gold.push_back(i);
        else if ((c.X + c.Y * 13) % 97 == 0)
            gems.push_back(i);
        else if ((c.X / 6 + c.Y / 6) % 17 == 3 && c.X % 6 < 3)
            water.push_back(i);
        else if ((c.X / 5 * 3 + c.Y / 5) % 23 == 7 && c.Y % 5 < 2)
            lava.push_back(i);
    }
    doc.PaintCells(gold, "Oo", QStringLiteral("set-up"));
    doc.PaintCells(gems, "Oj", QStringLiteral("set-up"));
    doc.PaintCells(water, "Ow", QStringLiteral("set-up"));
    doc.PaintCells(lava, "Ol", QStringLiteral("set-up"));
    doc.PaintCells(rock, "Oa", QStringLiteral("set-up"));

    // Each keeper: a claimed area with a row of rooms, its heart, a corridor east and a portal.
    const char rooms[] = {'T', 'Z', 'H', 'B', 'D', 'K', 'P', 'Q', 'M', 'V', 'S', 'I', 'X', '8'};
    const int corners[4][2] = {{10, 10}, {110, 10}, {10, 110}, {110, 110}};
    for (int p = 0; p < 4; ++p) {
        const int x = corners[p][0], y = corners[p][1];
        const std::string owner = std::to_string(p + 1);
        PaintRect(doc, x - 5, y - 5, x + 40, y + 40, owner + "F");
        PaintRect(doc, x - 6, y - 6, x + 41, y - 6, owner + "R");
        for (int r = 0; r < 14; ++r)
            PaintRect(doc, x + (r % 7) * 5, y + 10 + (r / 7) * 6, x + (r % 7) * 5 + 3, y + 14 + (r / 7) * 6,
                      owner + rooms[r]);
        doc.PlaceFootprint(*HeartFootprint(grid, p + 1, x, y));
        PaintRect(doc, x + 41, y + 30, x + 75, y + 32, owner + "F");
        doc.PlaceFootprint(*PortalFootprint(grid, p % 2 ? 0 : p + 1, x + 76, y + 30));
    }
    // Neutral paths and a hero camp in the middle.
    PaintRect(doc, 60, 95, 160, 97, "Ou");
    PaintRect(doc, 90, 90, 100, 100, "H6");
    PaintRect(doc, 94, 94, 96, 96, "H5");

    // 2,000 things: creatures, doors, traps and items of every owner, spread over the map.
    const char* names[][2] = {
        {"Imp", "Troll"}, {"Wooden Door", "Steel Door"}, {"Gas", "Sentry"}, {"Reveal Map", "Increase Level"}};
    for (int i = 0; i < ThingList::Capacity; ++i) {
        int onBlock = True16;
        const PlayerId owner = Owners[i % 6].id;
        const int type = i % 4;
        doc.AddThing(MakeThing(grid, 5 + (i * 37) % 191, 5 + (i * 11) % 191, i % 10 + 1, false, onBlock,
                               owner, names[type][i % 2], static_cast<qm::ThingType>(type)));
    }
    doc.MarkSaved();
}

} // namespace qm::bench
