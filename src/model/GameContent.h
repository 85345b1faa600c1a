#pragma once
// The game's content in one table, read from "content.txt" beside the program: every room, creature,
// door, trap, magic item and keeper spell with the name the user sees, its picture and the name of its
// record in the game's catalogue. Windows list content from here and the compiler's data is checked
// against it, so a name is spelled once.
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

enum class ContentKind { Room, Creature, Door, Trap, MagicItem, KeeperSpell };
// A creature's side; other kinds have none.
enum class CreatureSide { None, Keeper, Hero };

// The kind's word in the file ("room", "creature", "door", "trap", "magic", "spell").
const char* ContentKindWord(ContentKind kind);

struct ContentEntry {
    ContentKind kind = ContentKind::Room;
    std::string name;          // as the user sees it and the text map writes it
    std::string picture;       // a room's block key in lookup.dat, a thing's file in "art"; empty for none
    std::string catalogueName; // the game catalogue's record name; a keeper spell's is "#" and its id
    CreatureSide side = CreatureSide::None;
    int line = 0; // in the file
};

class GameContent {
  public:
    // Reads the table: lines "kind | name | picture | catalogue name [| side]", blank lines and lines
    // starting with '#' skipped. Returns false with `error` naming the line at the first bad line (an
    // unknown kind or side, a missing field, a name given twice in one kind); the table is then empty.
    bool Load(std::istream& in, std::string& error);

    const std::vector<ContentEntry>& entries() const { return m_entries; }
    // The names of one kind, in file order.
    std::vector<std::string> names(ContentKind kind) const;
    // The entry of `kind` named `name` (letter case ignored), or nullptr.
    const ContentEntry* find(ContentKind kind, std::string_view name) const;

  private:
    std::vector<ContentEntry> m_entries;
};

} // namespace qm
