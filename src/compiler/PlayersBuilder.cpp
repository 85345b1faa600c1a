// The players file's builder: heroes, neutral and each keeper of the level.
#include "BuildContext.h"

#include "GameFile.h"

#include "model/CellCodes.h"
#include "model/Footprint.h"
#include "model/LevelCheck.h"
#include "model/LevelSetup.h"
#include "model/Owners.h"

#include <algorithm>
#include <limits>
#include <span>

namespace qm::compiler {

namespace {

// A keeper's computer player settings and starting mana, over the record constants of ids.txt (the data
// check keeps them apart). A human keeper's other settings stay zero, as they always were.
std::vector<PlayerField> KeeperSettings(BuildContext& c, int keeper) {
    const KeeperSetup& setup = c.level.setup.keeper(keeper);
    std::vector<PlayerField> fields = c.in.data.playerFields;
    if (setup.startingMana < 0)
        c.error("the starting mana " + std::to_string(setup.startingMana) + " of keeper " +
                std::to_string(keeper) + " is below 0 (Level Setup)");
    fields.push_back({player_record::StartingMana, 4, static_cast<std::uint32_t>(setup.startingMana)});
    if (!setup.computer)
        return fields;
    const std::span<const ComputerField> table = ComputerFields();
    for (size_t i = 0; i < table.size(); ++i) {
        const ComputerField& field = table[i];
        const std::int32_t value = setup.ai.values[i];
        if (value < field.minimum || value > field.maximum)
            c.error("the computer player setting \"" + std::string(field.name) + "\" of keeper " +
                    std::to_string(keeper) + " is " + std::to_string(value) + ", not " +
                    std::to_string(field.minimum) + " to " + std::to_string(field.maximum) +
                    " (Level Setup)");
        fields.push_back({static_cast<size_t>(field.offset), field.width, value});
    }
    return fields;
}

} // namespace

std::vector<HeartAt> BuildPlayers(BuildContext& c) {
    std::vector<HeartAt> hearts;
    const int players = c.level.settings.PlayerCount;
    const auto middle = static_cast<std::uint16_t>((c.size + 3) / 2);
    c.result.level.players.push_back({0, c.ownerByte(HeroOwner.letter), middle, middle,
                                      std::string(HeroOwner.gameName), false, c.in.data.playerFields});
    c.result.level.players.push_back({0, c.ownerByte(NeutralOwner.letter), middle, middle,
                                      std::string(NeutralOwner.gameName), false, c.in.data.playerFields});
    const IdEntry* heart = c.in.data.block(std::string("?") + HeartLetter);
    for (int n = 1; n <= MaxPlayers; ++n) {
        const size_t slot = static_cast<size_t>(n - 1);
        const char letter = OwnerOfPlayer(n)->letter;
        const Gold& gold = c.level.settings.StartingGold[slot];
        const std::string& centre = c.level.hearts.HeartCentre[slot].Text();
        const int goldLine = c.in.map.lines.gold[slot], heartLine = c.in.map.lines.hearts[slot];
        if (n > players) {
            // The writer leaves these lines out; a hand-edited map may still hold them.
            AbsentKeeper& absent = c.absent[slot];
            absent.gold = goldLine > 0;
            absent.heart = heartLine > 0 && !centre.empty();
            if (absent.gold)
                absent.at(goldLine);
            if (absent.heart)
                absent.at(heartLine);
            continue;
        }
        BuiltPlayer player{0,
                           c.ownerByte(letter),
                           middle,
                           middle,
                           std::string(OwnerOfPlayer(n)->gameName),
                           c.level.setup.keeper(n).computer,
                           KeeperSettings(c, n)};
        // The gold is a whole number, as the level options window and the level check demand; nothing
        // else is taken for one. It is held at the field's largest instead of wrapping.
        if (!gold.IsNumber()) {
            c.error(LinePrefix(goldLine) + "the starting gold \"" + gold.Text() + "\" of player " +
                    std::to_string(n) + " is not a whole number of 0 or more (Level Options)");
        } else {
            const std::int64_t value = *gold.Amount();
            constexpr std::int64_t largest = std::numeric_limits<std::int32_t>::max();
            if (value > largest)
                c.note(LinePrefix(goldLine) + "the starting gold " + gold.Text() + " of player " +
                       std::to_string(n) + " is more than the game's field holds: written as 2147483647");
            player.gold = static_cast<std::int32_t>(std::min(value, largest));
        }

        if (centre.empty()) {
            c.note(LinePrefix(heartLine) + "keeper " + std::to_string(n) +
                   " has no heart: its camera starts in the middle of the map");
        } else {
            // Exactly two whole numbers, as the level check reads them: "2x 2" is no cell, never cell 2 2.
            const std::optional<CellPosition> cell = c.level.hearts.HeartCentre[slot].Cell();
            const int x = cell ? cell->x : -1, y = cell ? cell->y : -1;
            if (!cell || x < 0 || y < 0 || x > c.size || y > c.size) {
                c.error(LinePrefix(heartLine) + "the heart centre \"" + centre + "\" of keeper " +
                        std::to_string(n) + " is not a cell of the map (0 to " + std::to_string(c.size) +
                        ")");
            } else if (const std::string& code = c.codeAt(x, y);
                       c.in.data.block(CatalogueKeyOf(code)) != heart || code[0] != letter) {
                // The heart room thing and the camera go to the centre: on anything but this keeper's
                // heart they would land on some other block. The code decides, not its game id, which the
                // installed catalogues may fail to give.
                const IdEntry* there = c.in.data.block(CatalogueKeyOf(code));
                c.error(LinePrefix(heartLine) + "the heart centre \"" + centre + "\" of keeper " +
                        std::to_string(n) + " lies on \"" + code + "\"" +
                        (there ? " (" + there->catalogueName + ")" : std::string()) +
                        ", not on that keeper's Dungeon Heart: place the heart again");
            } else {
                player.cameraX = static_cast<std::uint16_t>(x + 1);
                player.cameraY = static_cast<std::uint16_t>(y + 1);
                hearts.push_back({int(x), int(y), letter, heartLine});
            }
        }
        c.result.level.players.push_back(player);
    }
    return hearts;
}

} // namespace qm::compiler
