#pragma once
// The players of a level, and the owner a thing holds. How each player is spelled (palette, text map, cell
// codes, the game's files) is written once, in the owner table (Owners.h).
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

namespace qm {

// In the order of the owner table: keepers 1 to 4, then the heroes and the neutral side.
enum class PlayerId : std::uint8_t { Keeper1, Keeper2, Keeper3, Keeper4, Heroes, Neutral };

// A thing's owner: a player, or nobody (magic items, a file's empty side). A file may give a side that
// names no player (a lower-case "ph"); the owner then keeps that text as written, the way Gold keeps text
// that is no number: the inspector shows it, a save writes it back as the text map writer always has, and the
// map compiler reports it, so nothing a file held is lost or silently made some player.
class ThingOwner {
  public:
    ThingOwner() = default;
    ThingOwner(PlayerId player) : m_player(player) {}
    // Text that names no player, kept as written; empty text is nobody. The text map reader decides which
    // text that is (ThingOwnerFromSide in Owners.h).
    static ThingOwner AsWritten(std::string text) {
        ThingOwner owner;
        owner.m_written = std::move(text);
        return owner;
    }

    // The player, when the owner is one.
    std::optional<PlayerId> Player() const { return m_player; }
    // The text of an owner that names no player; empty otherwise.
    const std::string& Written() const { return m_written; }
    bool IsNobody() const { return !m_player && m_written.empty(); }

    bool operator==(const ThingOwner&) const = default;

  private:
    std::optional<PlayerId> m_player;
    std::string m_written;
};

inline std::ostream& operator<<(std::ostream& out, PlayerId player) {
    return out << "PlayerId(" << static_cast<int>(player) << ')';
}
std::ostream& operator<<(std::ostream& out, const ThingOwner& owner);

} // namespace qm
