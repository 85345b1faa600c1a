// The game-file reader behind the compiler's --dump on any bytes, and the printer over whatever it read.
// Reading must never go outside the bytes given, whatever lengths they claim.
#include "compiler/GameFile.h"
#include "compiler/GameFileDump.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const qm::compiler::GameFileResult read = qm::compiler::ReadGameFile(bytes);
    std::ostringstream printed;
    const bool dumped = qm::compiler::DumpGameFile(printed, bytes);
    if (dumped != read.ok) {
        std::fprintf(stderr, "--dump and the reader disagree on whether the bytes can be read\n");
        std::abort();
    }
    if (read.ok)
        if (const qm::compiler::Section* map = read.file.find(qm::compiler::MapType))
            for (int y = -1; y < 3; ++y)
                for (int x = -1; x < 3; ++x)
                    qm::compiler::TileAt(*map, x, y);
    return 0;
}
