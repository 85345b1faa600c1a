#pragma once
// Builds one part file of Quarrymark's interim level container (see README.md): "QMK1", a four-letter
// part tag, the payload length and the payload. Integers are little-endian; texts carry a 16-bit length.
#include <cstdint>
#include <string>

namespace qm {

class QmkWriter {
  public:
    explicit QmkWriter(const char (&tag)[5]) : m_tag(tag, 4) {}

    void u8(std::uint8_t value) { m_payload.push_back(static_cast<char>(value)); }
    void u16(std::uint16_t value);
    void i16(std::int16_t value) { u16(static_cast<std::uint16_t>(value)); }
    void u32(std::uint32_t value);
    void i32(std::int32_t value) { u32(static_cast<std::uint32_t>(value)); }
    // Texts longer than 65535 bytes are cut there.
    void text(const std::string& value);
    void bytes(const std::string& value) { m_payload += value; }

    // The complete file: header and payload.
    std::string file() const;

  private:
    std::string m_tag;
    std::string m_payload;
};

} // namespace qm
