#pragma once
// Builds bytes of the game's files: little-endian integers and fixed-width text fields.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace qm::compiler {

class ByteWriter {
  public:
    void u8(std::uint8_t value) { m_bytes.push_back(static_cast<char>(value)); }
    void u16(std::uint16_t value) {
        u8(static_cast<std::uint8_t>(value & 0xFF));
        u8(static_cast<std::uint8_t>(value >> 8));
    }
    void u32(std::uint32_t value) {
        u16(static_cast<std::uint16_t>(value & 0xFFFF));
        u16(static_cast<std::uint16_t>(value >> 16));
    }
    void i32(std::int32_t value) { u32(static_cast<std::uint32_t>(value)); }
    void zeros(size_t count) { m_bytes.append(count, '\0'); }
    void bytes(std::string_view bytes) { m_bytes.append(bytes); }
    // `text` in a field of `width` bytes, zero-filled; the caller has made sure it fits with its terminator.
    void text(std::string_view text, size_t width) {
        const size_t used = text.size() < width ? text.size() : width;
        m_bytes.append(text.substr(0, used));
        zeros(width - used);
    }

    size_t size() const { return m_bytes.size(); }
    const std::string& str() const { return m_bytes; }
    std::string take() { return std::move(m_bytes); }

  private:
    std::string m_bytes;
};

// Little-endian reads at `at`; the caller has checked that the bytes are there.
inline std::uint8_t U8At(std::string_view bytes, size_t at) {
    return static_cast<std::uint8_t>(bytes[at]);
}
inline std::uint16_t U16At(std::string_view bytes, size_t at) {
    return static_cast<std::uint16_t>(U8At(bytes, at) | U8At(bytes, at + 1) << 8);
}
inline std::uint32_t U32At(std::string_view bytes, size_t at) {
    return static_cast<std::uint32_t>(U16At(bytes, at)) | static_cast<std::uint32_t>(U16At(bytes, at + 2))
                                                              << 16;
}
inline std::int32_t I32At(std::string_view bytes, size_t at) {
    return static_cast<std::int32_t>(U32At(bytes, at));
}

} // namespace qm::compiler
