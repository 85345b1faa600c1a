/*
 * Puts integers into the payload low byte first. file() builds the header with a second writer, so
 * the tag and length use the same encoding.
 */
#include "QmkWriter.h"

namespace qm {

void QmkWriter::u16(std::uint16_t value) {
    // 0x1234 goes out as 34 12.
    u8(static_cast<std::uint8_t>(value & 0xFF));
    u8(static_cast<std::uint8_t>(value >> 8));
}

void QmkWriter::u32(std::uint32_t value) {
    u16(static_cast<std::uint16_t>(value & 0xFFFF));
    u16(static_cast<std::uint16_t>(value >> 16));
}

void QmkWriter::text(const std::string& value) {
    // A text of 70000 bytes writes the length 65535, then only its first 65535 bytes.
    const size_t length = value.size() > 0xFFFF ? 0xFFFF : value.size();
    u16(static_cast<std::uint16_t>(length));
    m_payload.append(value, 0, length);
}

std::string QmkWriter::file() const {
    QmkWriter header("QMK1");
    header.bytes(m_tag);
    header.u32(static_cast<std::uint32_t>(m_payload.size()));
    return "QMK1" + header.m_payload + m_payload;
}

} // namespace qm
