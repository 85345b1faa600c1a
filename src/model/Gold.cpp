/*
 * Tests a gold text for digits only and reads it as a 64-bit amount, clamped at the maximum.
 */
#include "Gold.h"

#include <limits>

namespace qm {

bool IsGoldNumber(std::string_view text) {
    if (text.empty())
        return false;
    for (const char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

std::optional<std::int64_t> Gold::Amount() const {
    if (!IsNumber())
        return std::nullopt;
    constexpr std::int64_t largest = std::numeric_limits<std::int64_t>::max();
    std::int64_t amount = 0;
    for (const char c : m_text) {
        const int digit = c - '0';
        // True exactly when amount * 10 + digit would pass the maximum, so a twenty-digit text
        // gives the maximum instead of overflowing.
        if (amount > (largest - digit) / 10)
            return largest;
        amount = amount * 10 + digit;
    }
    return amount;
}

} // namespace qm
