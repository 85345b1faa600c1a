/*
 * Converts text between UTF-8, UTF-16 and Latin-1, and also parses whole numbers, builds name keys
 * and reads whole files. Every UTF-8 reader here goes through NextCodePoint. It decodes one code
 * point and takes any byte that does not start a valid sequence as its Latin-1 character, so
 * malformed input still converts. Every UTF-8 writer goes through AppendUtf8.
 */
#include "Text.h"

#include "model/CellCodes.h"

#include <cctype>
#include <charconv>
#include <fstream>

namespace qm::compiler {

namespace {

// One code point from `text` at `at`, advancing `at`; an invalid sequence yields its first byte as Latin-1.
char32_t NextCodePoint(std::string_view text, size_t& at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    size_t length = 1;
    char32_t value = lead;
    // Leads C0, C1 and F5 to FF start no accepted sequence, so they fall through as single Latin-1
    // bytes. C0 and C1 could only start overlong two-byte forms.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
    }
    // A sequence cut off by the end of the text also falls back.
    if (length > 1 && at + length <= text.size()) {
        bool valid = true;
        for (size_t i = 1; i < length; ++i) {
            if ((byte(at + i) & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            value = (value << 6) | (byte(at + i) & 0x3F);
        }
        // Overlong three- and four-byte forms are rejected here; two-byte ones were already
        // excluded by the lead range. Surrogates and values above 10FFFF are refused too.
        const bool overlong = (length == 3 && value < 0x800) || (length == 4 && value < 0x10000);
        if (valid && !overlong && value <= 0x10FFFF && !(value >= 0xD800 && value <= 0xDFFF)) {
            at += length;
            return value;
        }
    }
    // On fallback, a lone 0xE9 byte gives U+00E9 and consumes one byte.
    ++at;
    return lead;
}

// Takes values up to 10FFFF. The callers pass decoded code points, joined surrogate pairs, U+FFFD
// or single bytes.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

} // namespace

std::optional<long long> WholeNumber(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Empty text, a value beyond long long and anything after the digits all give nullopt. "+12"
    // gives 12; "12a" gives nothing.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::string NameKey(std::string_view name) {
    std::string key;
    for (const char c : name)
        if (std::isalnum(static_cast<unsigned char>(c)))
            key.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return key;
}

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    // Read in pieces: a folder opens, but its size is no byte count and reading it fails.
    std::string bytes;
    char piece[1 << 16];
    // The last piece is short: read fails, but gcount is above 0, so it is still appended. The
    // loop ends when a read yields nothing.
    while (in.read(piece, sizeof piece) || in.gcount() > 0)
        bytes.append(piece, static_cast<size_t>(in.gcount()));
    // Only bad() counts as failure, since the eof and fail bits set at the end are normal.
    if (in.bad())
        return std::nullopt;
    return bytes;
}

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    size_t at = 0;
    while (at < text.size()) {
        const char32_t c = NextCodePoint(text, at);
        if (c < 0x10000) {
            out.push_back(static_cast<char16_t>(c));
        } else {
            // For example, U+1F600 minus 0x10000 is 0xF600, which gives D83D then DE00.
            out.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            // A high surrogate followed by a low one joins into one code point, and both units are
            // consumed.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD; // a lone surrogate
        }
        AppendUtf8(out, c);
    }
    return out;
}

std::optional<std::string> Utf8ToLatin1(std::string_view text) {
    std::string out;
    size_t at = 0;
    while (at < text.size()) {
        const char32_t c = NextCodePoint(text, at);
        // Fails on the first character above FF. Invalid bytes come back as their own byte value,
        // so they always pass.
        if (c > 0xFF)
            return std::nullopt;
        out.push_back(static_cast<char>(c));
    }
    return out;
}

std::string Latin1ToUtf8(std::string_view text) {
    std::string out;
    for (const char c : text)
        AppendUtf8(out, static_cast<unsigned char>(c));
    return out;
}

} // namespace qm::compiler
