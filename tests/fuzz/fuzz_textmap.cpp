// The text map reader on any bytes. It must never read or write out of bounds; whatever it accepts must hold
// exactly the entries its sections count, no more and no fewer; and it must survive the round trip: written,
// read again (accepted) and written again, the text is the same.
#include "textmap/TextMap.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// The file's fields as the reader sees them: lines without their line ends and leading blanks.
std::vector<std::string> Fields(const std::string& bytes) {
    std::vector<std::string> fields;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        line.erase(0, line.find_first_not_of(' ') == std::string::npos ? line.size()
                                                                       : line.find_first_not_of(' '));
        fields.push_back(line);
        start = end + 1;
    }
    return fields;
}

// The thing type a section header stands for; -1 for the closing block, -2 for no header.
int HeaderType(std::string field) {
    for (char& c : field)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    static constexpr std::array<std::pair<std::string_view, int>, 5> headers{{{"THINGS", qm::MagicItem},
                                                                              {"CREATURES", qm::Creature},
                                                                              {"DOORS", qm::Door},
                                                                              {"TRAPS", qm::Trap},
                                                                              {"HEARTS_AND_GOLD", -1}}};
    for (const auto& [header, type] : headers)
        if (field == header)
            return type;
    return -2;
}

// Counts, apart from the reader, the entry lines of each section of an accepted file (the non-empty lines
// after the count line, up to the next header), checks them against the count lines, and returns them.
std::array<int, 4> CountedEntries(const std::string& bytes, int loadedSize) {
    const std::vector<std::string> fields = Fields(bytes);
    std::array<int, 4> entries{};
    // The sections start after the header lines, the top border and the rows of the map.
    size_t i = 8 + static_cast<size_t>(loadedSize) + 1;
    int section = -2;
    int promised = 0;
    int found = 0;
    const auto close = [&] {
        if (section >= 0 && found != promised)
            Fail("an accepted map's section holds another number of entries than its count says");
    };
    for (; i < fields.size(); ++i) {
        const int type = HeaderType(fields[i]);
        if (type != -2) {
            close();
            section = type;
            found = 0;
            if (type >= 0) {
                if (++i >= fields.size())
                    Fail("an accepted map's section has no count line");
                promised = std::stoi(fields[i]);
            }
        } else if (section >= 0 && !fields[i].empty()) {
            ++found;
            ++entries[static_cast<size_t>(section)];
        }
    }
    close();
    return entries;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const qm::TextMapReadResult first = qm::ReadTextMapText(bytes);
    if (!first.ok)
        return 0;

    const std::array<int, 4> counted = CountedEntries(bytes, first.LoadedSize);
    std::array<int, 4> loaded{};
    for (const qm::Thing& thing : first.level.things.all())
        ++loaded.at(thing.Type);
    if (loaded != counted)
        Fail("an accepted map's level holds other things than the entries its sections count");

    const std::string written = qm::WriteTextMapText(first.level);
    const qm::TextMapReadResult second = qm::ReadTextMapText(written);
    if (!second.ok) {
        std::fprintf(stderr, "an accepted map was written as one the reader refuses: %s\n",
                     second.error.c_str());
        std::abort();
    }
    if (qm::WriteTextMapText(second.level) != written)
        Fail("an accepted map changed on its way through the writer and the reader");
    return 0;
}
