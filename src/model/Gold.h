#pragma once
// A keeper's starting gold: a whole number of gold pieces. A level read from a file, or typed into the level
// options, may hold text that is no such number; it keeps that text as written (a save writes it back
// unchanged) and the level check reports it, so nothing is lost or silently changed.
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace qm {

// A starting gold the game can take: one or more digits 0 to 9 and nothing else. The level options window,
// the level check and the map compiler all hold the gold to this rule.
bool IsGoldNumber(std::string_view text);

class Gold {
  public:
    Gold(std::int64_t amount = 10000) : m_text(std::to_string(amount < 0 ? 0 : amount)) {}
    // The gold a text gives, kept as written (the file's and the options window's edge).
    static Gold FromText(std::string text) {
        Gold gold;
        gold.m_text = std::move(text);
        return gold;
    }

    // The amount, when the text is a whole number; held at the largest 64-bit number past that.
    std::optional<std::int64_t> Amount() const;
    bool IsNumber() const { return IsGoldNumber(m_text); }
    // As written: the digits of a number, or the text that is none.
    const std::string& Text() const { return m_text; }

    bool operator==(const Gold&) const = default;

  private:
    std::string m_text;
};

inline std::ostream& operator<<(std::ostream& out, const Gold& gold) {
    return out << '"' << gold.Text() << '"';
}

} // namespace qm
