/*
 * Builds a random Level from an mt19937, so a given seed gives the same level again. It picks the
 * size, the player count and the gold, paints up to half the cells with random two-character
 * codes, places hearts and portals where their footprints come back, and adds up to 60 things with
 * random names and owner words.
 */
#include "RandomLevel.h"

#include "model/Footprint.h"
#include "model/Owners.h"

#include <cctype>
#include <string>

namespace qm::test {

namespace {

int Between(std::mt19937& random, int low, int high) {
    // Both ends are included: Between(random, 1, 3) can give 1, 2 or 3.
    return std::uniform_int_distribution<int>(low, high)(random);
}

char Visible(std::mt19937& random) {
    // The range '!' to '~' is the printable ASCII characters without the blank.
    return static_cast<char>(Between(random, '!', '~'));
}

std::string Name(std::mt19937& random) {
    // Blanks, underscores and digits included: they are where the format could go wrong.
    static const std::string common = "Imp Dark_Elf 0123456789 -";
    std::string name;
    // Names are 1 to 14 characters long. Each character is a random visible one in 1 case of 3,
    // and otherwise comes from common.
    const int length = Between(random, 1, 14);
    for (int i = 0; i < length; ++i)
        name += Between(random, 0, 2) == 0
                    ? Visible(random)
                    : common[static_cast<size_t>(Between(random, 0, int(common.size()) - 1))];
    return name;
}

std::string OwnerWord(std::mt19937& random) {
    // Out of six equal cases: one gives an empty word, one "Somebody", one an owner word in random
    // case, and three an owner word as it stands. The owner is drawn from the first six entries of
    // Owners.
    switch (Between(random, 0, 5)) {
    case 0:
        return {};
    case 1:
        return "Somebody";
    case 2: {
        std::string word(Owners[static_cast<size_t>(Between(random, 0, 5))].word);
        for (char& c : word)
            c = static_cast<char>(Between(random, 0, 1) ? std::tolower(c) : std::toupper(c));
        return word;
    }
    default:
        return std::string(Owners[static_cast<size_t>(Between(random, 0, 5))].word);
    }
}

} // namespace

Level RandomLevel(std::mt19937& random) {
    Level level;
    const int size = Between(random, MinMapSize, MaxMapSize);
    level.grid.MakeGrid(size);
    level.settings.PlayerCount = Between(random, 1, MaxPlayers);
    for (Gold& gold : level.settings.StartingGold)
        gold = Between(random, 0, 999999);

    // Cells are drawn with repeats, so fewer than `painted` distinct cells may change.
    const int painted = Between(random, 0, level.grid.GridCount() / 2);
    for (int i = 0; i < painted; ++i)
        level.grid.SetCode(Between(random, 0, level.grid.GridCount() - 1),
                           std::string{Visible(random), Visible(random)});

    for (int player = 1; player <= MaxPlayers; ++player)
        if (Between(random, 0, 2) > 0)
            if (const auto heart = HeartFootprint(level.grid, player, Between(random, 0, size - 4),
                                                  Between(random, 0, size - 4)))
                ApplyFootprint(level, *heart);
    // Zero to four portals, each with an owner from 0 to MaxPlayers, placed only when their
    // footprint comes back.
    for (int portals = Between(random, 0, 4); portals > 0; --portals)
        if (const auto portal = PortalFootprint(level.grid, Between(random, 0, MaxPlayers),
                                                Between(random, 0, size - 2), Between(random, 0, size - 2)))
            ApplyFootprint(level, *portal);

    for (int things = Between(random, 0, 60); things > 0; --things) {
        // All four thing types, 0 to 3, are drawn.
        const auto type = static_cast<ThingType>(Between(random, 0, 3));
        int onBlock = True16;
        // Magic items get no owner word; the other types get one from OwnerWord.
        std::string owner = type == MagicItem ? std::string() : OwnerWord(random);
        level.things.AddHero(level.grid, Between(random, 0, size), Between(random, 0, size),
                             Between(random, -32768, 32767), Between(random, 0, 1) == 1, onBlock,
                             ThingOwnerFromSide(owner), Name(random), type);
    }
    return level;
}

} // namespace qm::test
