/*
 * Reads the playability rules from a line-based text: which block key has which class, the class
 * for keys not listed, which creatures cross water or lava, and how many things a cell may hold.
 * ReadPlayabilityRules parses line by line and skips each bad line with an error that names it.
 * The built-in rules go through the same reader, and LoadPlayabilityRules falls back to them when
 * the file is missing or unreadable. Keys and creature names are stored upper-cased, and
 * ClassOfKey and Crosses upper-case their queries.
 */
#include "PlayabilityRules.h"

#include "CellCodes.h"

#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <utility>

namespace qm {

namespace {

constexpr std::array<std::pair<const char*, BlockClass>, 5> ClassWords{{
    {"floor", BlockClass::Floor},
    {"dig", BlockClass::Dig},
    {"solid", BlockClass::Solid},
    {"water", BlockClass::Water},
    {"lava", BlockClass::Lava},
}};

// Any word not listed in ClassWords, an empty one included, gives no class, so the caller rejects
// the line.
std::optional<BlockClass> ClassFromWord(const std::string& word) {
    for (const auto& [name, blockClass] : ClassWords)
        if (EqualsIgnoreCase(word, name))
            return blockClass;
    return std::nullopt;
}

bool IsBlank(char c) {
    // The carriage return counts as a blank, so a line ending in one, which getline keeps, reads
    // like any other line.
    return c == ' ' || c == '\t' || c == '\r';
}

std::string Trimmed(const std::string& text) {
    size_t first = 0, last = text.size();
    while (first < last && IsBlank(text[first]))
        ++first;
    while (last > first && IsBlank(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

// Cuts the first word off `rest` and returns it; `rest` keeps the remainder without its leading blanks.
std::string NextWord(std::string& rest) {
    // For a rest of "Oc dig", this returns "Oc" and leaves "dig"; an empty rest gives an empty
    // word. The caller passes a rest that is already trimmed.
    size_t end = 0;
    while (end < rest.size() && !IsBlank(rest[end]))
        ++end;
    std::string word = rest.substr(0, end);
    rest = Trimmed(rest.substr(end));
    return word;
}

// Creature names hold single blanks ("Fire Fly"); runs of blanks in the file collapse to one.
std::string NormalisedName(const std::string& text) {
    // "  Fire \t Fly " becomes "FIRE FLY": leading blanks are dropped, inner runs collapse to one
    // space, a trailing space is removed, and the whole is upper-cased.
    std::string name;
    for (char c : text) {
        if (IsBlank(c)) {
            if (!name.empty() && name.back() != ' ')
                name.push_back(' ');
        } else {
            name.push_back(c);
        }
    }
    if (!name.empty() && name.back() == ' ')
        name.pop_back();
    return ToUpper(name);
}

// Kept equal to data/playability.dat (a test compares the two).
constexpr const char* BuiltInRulesText = R"(
block Oa solid
block Oc dig
block Oo dig
block Oj solid
block Ow water
block Ol lava
block Ou floor
block ?F floor
block ?R solid
block ?T floor
block ?Z floor
block ?H floor
block ?B floor
block ?D floor
block ?K floor
block ?P floor
block ?Q floor
block ?M floor
block ?V floor
block ?S floor
block ?I floor
block ?X floor
block ?N floor
block ?Y floor
block ?5 floor
block ?6 floor
block ?7 floor
block ?8 floor
block ?G floor
block ?E floor
default floor
crosses water Fire Fly
crosses water Fairy
crosses water Dark Angel
crosses lava Fire Fly
crosses lava Salamander
crosses lava Horned Reaper
crosses lava Dark Angel
stack 4
)";

} // namespace

// Gives the rules file's word for a class, or an empty string for a value that ClassWords does not
// list.
const char* BlockClassName(BlockClass blockClass) {
    for (const auto& [name, value] : ClassWords)
        if (value == blockClass)
            return name;
    return "";
}

// The reader stores keys upper-cased, so upper-casing the query lets any case match; a key with no
// rule gets the default class.
BlockClass PlayabilityRules::ClassOfKey(const std::string& key) const {
    const auto found = blocks.find(ToUpper(key));
    return found == blocks.end() ? defaultClass : found->second;
}

bool PlayabilityRules::Crosses(const std::string& creature, BlockClass liquid) const {
    if (liquid == BlockClass::Water)
        return crossesWater.count(NormalisedName(creature)) > 0;
    if (liquid == BlockClass::Lava)
        return crossesLava.count(NormalisedName(creature)) > 0;
    // Any class other than water or lava crosses nothing.
    return false;
}

// Bad lines are reported and skipped rather than ending the read. Later block or default rules
// overwrite earlier ones, and crossing names go into sets, so a repeated name changes nothing.
PlayabilityRulesRead ReadPlayabilityRules(std::istream& in) {
    PlayabilityRulesRead read;
    PlayabilityRules& rules = read.rules;
    std::string line;
    int number = 0;
    auto reject = [&](const std::string& why) {
        read.errors.push_back("line " + std::to_string(number) + ": " + why);
    };
    while (std::getline(in, line)) {
        ++number;
        // A '#' anywhere ends the line's content.
        const size_t comment = line.find('#');
        std::string rest = Trimmed(comment == std::string::npos ? line : line.substr(0, comment));
        if (rest.empty())
            continue;
        const std::string ruleWord = NextWord(rest);
        const std::string rule = ToUpper(ruleWord);
        if (rule == "BLOCK") {
            const std::string key = NextWord(rest);
            const std::string word = NextWord(rest);
            const std::optional<BlockClass> blockClass = ClassFromWord(word);
            if (key.empty() || !blockClass || !rest.empty())
                reject(
                    "a block rule reads \"block KEY CLASS\" with a class floor, dig, solid, water or lava");
            else
                rules.blocks[ToUpper(key)] = *blockClass;
        } else if (rule == "DEFAULT") {
            const std::optional<BlockClass> blockClass = ClassFromWord(NextWord(rest));
            if (!blockClass || !rest.empty())
                reject(
                    "a default rule reads \"default CLASS\" with a class floor, dig, solid, water or lava");
            else
                rules.defaultClass = *blockClass;
        } else if (rule == "CROSSES") {
            const std::optional<BlockClass> liquid = ClassFromWord(NextWord(rest));
            // The rest of the line, blanks included, is the creature name, normalised the same way
            // Crosses normalises its query.
            const std::string name = NormalisedName(rest);
            if (!liquid || (*liquid != BlockClass::Water && *liquid != BlockClass::Lava) || name.empty())
                reject("a crossing rule reads \"crosses water NAME\" or \"crosses lava NAME\"");
            else
                (*liquid == BlockClass::Water ? rules.crossesWater : rules.crossesLava).insert(name);
        } else if (rule == "STACK") {
            const std::string word = NextWord(rest);
            // Allowing at most four digits keeps stoi within range and the value below 10000, and
            // the zero test then leaves 1 to 9999; "0012" reads as 12.
            bool digits = !word.empty() && word.size() <= 4;
            for (char c : word)
                digits = digits && std::isdigit(static_cast<unsigned char>(c));
            if (!digits || !rest.empty() || std::stoi(word) < 1)
                reject("a stack rule reads \"stack N\" with N a whole number from 1 to 9999");
            else
                rules.stackLimit = std::stoi(word);
        } else {
            reject("unknown rule \"" + ruleWord + "\" (block, default, crosses or stack)");
        }
    }
    return read;
}

PlayabilityRules BuiltInPlayabilityRules() {
    std::istringstream in(BuiltInRulesText);
    return ReadPlayabilityRules(in).rules;
}

PlayabilityRulesLoad LoadPlayabilityRules(const std::filesystem::path& path) {
    PlayabilityRulesLoad load;
    std::error_code error;
    // A missing file is not an error: the built-in rules apply, with no errors and fromFile left
    // unset.
    if (!std::filesystem::exists(path, error)) {
        load.rules = BuiltInPlayabilityRules();
        return load;
    }
    // A file that is there but cannot be read is reported, not silently replaced.
    std::ifstream in(path, std::ios::binary);
    // A stream that fails to open, or a path that exists but is not a regular file, gives the
    // built-in rules plus one error.
    if (!in || !std::filesystem::is_regular_file(path, error)) {
        load.rules = BuiltInPlayabilityRules();
        load.errors.push_back("the file cannot be read; the built-in rules apply");
        return load;
    }
    PlayabilityRulesRead read = ReadPlayabilityRules(in);
    load.rules = std::move(read.rules);
    load.errors = std::move(read.errors);
    // Rules read from the file are used even when some lines had errors; those lines were skipped.
    load.fromFile = true;
    return load;
}

} // namespace qm
