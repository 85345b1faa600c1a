#pragma once
// The data behind the playability checks: what each catalogue block is to creatures, doors, traps and
// imps, which creatures stand on water or lava, and how many things one cell may hold. Kept in the
// data file "playability.dat" so the rules can be tuned without a new build; the same rules are built in
// for a program folder that lacks the file.
#include <cstdint>
#include <filesystem>
#include <istream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace qm {

enum class BlockClass : std::uint8_t {
    Floor, // open ground: walked on, stood on
    Dig,   // solid ground that imps dig out (earth, gold)
    Solid, // never opened (rock, reinforced walls, gems)
    Water, // liquid: stood on only by creatures that cross water
    Lava,  // liquid: stood on only by creatures that cross lava
};

inline constexpr const char* PlayabilityRulesFileName = "playability.dat";

// The word the data file uses for a class ("floor", "dig", ...).
const char* BlockClassName(BlockClass blockClass);

struct PlayabilityRules {
    // Catalogue key, upper-cased, to its class.
    std::map<std::string, BlockClass> blocks;
    // The class of a block that `blocks` does not name.
    BlockClass defaultClass = BlockClass::Floor;
    // Creature names, upper-cased.
    std::set<std::string> crossesWater;
    std::set<std::string> crossesLava;
    int stackLimit = 4;

    // Class of a catalogue key ("?F", "Oc"), ignoring letter case.
    BlockClass ClassOfKey(const std::string& key) const;
    // Whether the named creature may stand on a block of `liquid` (Water or Lava); false for other classes.
    bool Crosses(const std::string& creature, BlockClass liquid) const;

    bool operator==(const PlayabilityRules&) const = default;
};

struct PlayabilityRulesRead {
    PlayabilityRules rules;
    // One text per rejected line, "line N: what is wrong"; the other lines still apply.
    std::vector<std::string> errors;
};

PlayabilityRulesRead ReadPlayabilityRules(std::istream& in);

// The rules that ship in "playability.dat", for when the file is missing.
PlayabilityRules BuiltInPlayabilityRules();

struct PlayabilityRulesLoad {
    PlayabilityRules rules;
    std::vector<std::string> errors;
    bool fromFile = false; // false: the built-in rules apply
};

// Reads the rules file at `path`. When there is no such file, the built-in rules apply; when it is there
// but cannot be read (a folder, no permission), the built-in rules apply and `errors` says so.
PlayabilityRulesLoad LoadPlayabilityRules(const std::filesystem::path& path);

} // namespace qm
