// The text map reader on any bytes. It must never read or write out of bounds, and whatever it accepts must
// survive the round trip: written, read again (accepted) and written again, the text is the same.
#include "files/TextMap.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const qm::TextMapReadResult first = qm::ReadTextMapText(bytes);
    if (!first.ok)
        return 0;
    const std::string written = qm::WriteTextMapText(first.level);
    const qm::TextMapReadResult second = qm::ReadTextMapText(written);
    if (!second.ok) {
        std::fprintf(stderr, "an accepted map was written as one the reader refuses: %s\n",
                     second.error.c_str());
        std::abort();
    }
    if (qm::WriteTextMapText(second.level) != written) {
        std::fprintf(stderr, "an accepted map changed on its way through the writer and the reader\n");
        std::abort();
    }
    return 0;
}
