// compile: Quarrymark's map compiler. `compile send.map` reads the text map from the current folder and
// writes Send.Kwd, SendMap.Kld, SendPlayers.Kld, SendThings.Kld, SendTriggers.Kld and SendVariables.Kld
// into the current folder.
//
// The game's own binary level formats are not known to us. The files written here are Quarrymark's interim
// container (documented in README.md beside this file), deterministic and versioned, NOT the game's format
// yet: the editor installs them where the game looks, but the game cannot play them until this program
// learns the real format.
//
// Exit codes: 0 success; 1 wrong command line; 2 the map cannot be read; 3 the map is not a valid text
// map; 4 an output file cannot be written. Every failure explains itself on stderr.
#include "QmkWriter.h"
#include "files/TextMap.h"
#include "model/CellCodes.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using namespace qm;

namespace {

// The editor writes "Send.map" and asks for "send.map": names match without regard to case, as on the
// game's home platform.
fs::path FindInput(const std::string& name) {
    if (fs::exists(name))
        return name;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(fs::current_path(), error))
        if (EqualsIgnoreCase(entry.path().filename().string(), name))
            return entry.path();
    return name;
}

// The leading number of a text, held within [low, high] so that a long run of digits cannot overflow.
double NumberWithin(const std::string& text, double low, double high) {
    return std::clamp(LeadingNumber(text), low, high);
}

std::uint8_t OwnerCode(const std::string& owner) {
    const std::string side = ConVertToSide(owner);
    if (side.size() == 2 && side[1] >= '1' && side[1] <= '4')
        return static_cast<std::uint8_t>(side[1] - '0');
    if (side == "PH")
        return 5;
    if (side == "PN")
        return 6;
    return 0;
}

std::string KwdPart(const Level& level) {
    QmkWriter out("KWD ");
    out.u16(1); // container version
    out.text(level.settings.LevelName);
    out.u16(static_cast<std::uint16_t>(level.grid.MapSize() + 1));
    out.u16(static_cast<std::uint16_t>(level.grid.MapSize() + 1));
    out.u8(static_cast<std::uint8_t>(level.settings.PlayerCount));
    const char* parts[] = {"Map", "Players", "Things", "Triggers", "Variables"};
    out.u16(5);
    for (const char* part : parts)
        out.text(part);
    return out.file();
}

std::string MapPart(const Level& level) {
    QmkWriter out("MAP ");
    out.u16(static_cast<std::uint16_t>(level.grid.MapSize() + 1));
    out.u16(static_cast<std::uint16_t>(level.grid.MapSize() + 1));
    for (const GridCell& cell : level.grid.cells())
        out.bytes(cell.Code.size() == 2 ? cell.Code : std::string("Oc"));
    return out.file();
}

std::string PlayersPart(const Level& level) {
    QmkWriter out("PLYR");
    out.u8(static_cast<std::uint8_t>(level.settings.PlayerCount));
    for (int n = 1; n <= level.settings.PlayerCount; ++n) {
        const std::string& centre = level.hearts.HeartCentre[static_cast<size_t>(n - 1)];
        out.u8(static_cast<std::uint8_t>(n));
        if (centre.empty()) {
            out.i16(-1);
            out.i16(-1);
        } else {
            const size_t blank = centre.find(' ');
            out.i16(static_cast<std::int16_t>(RoundHalfEven(NumberWithin(centre, -32768, 32767))));
            out.i16(static_cast<std::int16_t>(
                blank == std::string::npos ? -1
                                           : RoundHalfEven(NumberWithin(centre.substr(blank), -32768, 32767))));
        }
        out.text(level.settings.StartingGold[static_cast<size_t>(n - 1)]);
    }
    return out.file();
}

std::string ThingsPart(const Level& level) {
    QmkWriter out("THNG");
    out.u32(static_cast<std::uint32_t>(level.things.ThingCount()));
    for (const Thing& thing : level.things.all()) {
        out.u8(thing.Type);
        out.i16(static_cast<std::int16_t>(thing.X));
        out.i16(static_cast<std::int16_t>(thing.Y));
        out.u8(static_cast<std::uint8_t>(thing.Level));
        out.u8(OwnerCode(thing.Owner));
        out.u8(thing.Locked ? 1 : 0);
        out.text(thing.RefName);
    }
    return out.file();
}

std::string TriggersPart() {
    QmkWriter out("TRIG");
    out.u32(0); // the editor places no triggers yet
    return out.file();
}

std::string VariablesPart(const Level& level) {
    std::vector<std::pair<std::string, int>> variables{{"PLAYER_COUNT", level.settings.PlayerCount},
                                                       {"MAP_SIZE", level.grid.MapSize()}};
    for (int n = 1; n <= level.settings.PlayerCount; ++n)
        variables.emplace_back(
            "GOLD" + std::to_string(n),
            static_cast<int>(NumberWithin(level.settings.StartingGold[static_cast<size_t>(n - 1)],
                                          -2147483648.0, 2147483647.0)));
    QmkWriter out("VARS");
    out.u32(static_cast<std::uint32_t>(variables.size()));
    for (const auto& [name, value] : variables) {
        out.text(name);
        out.i32(value);
    }
    return out.file();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(
            stderr, "usage: compile <text map>   (writes the Send*.Kwd/Kld files into the current folder)\n");
        return 1;
    }
    const fs::path input = FindInput(argv[1]);
    std::ifstream in(input, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "compile: cannot read %s\n", argv[1]);
        return 2;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const TextMapReadResult map = ReadTextMapText(bytes);
    if (!map.ok) {
        std::fprintf(stderr, "compile: %s is not a valid text map: %s\n", argv[1], map.error.c_str());
        return 3;
    }

    const std::vector<std::pair<const char*, std::string>> outputs{
        {"Send.Kwd", KwdPart(map.level)},
        {"SendMap.Kld", MapPart(map.level)},
        {"SendPlayers.Kld", PlayersPart(map.level)},
        {"SendThings.Kld", ThingsPart(map.level)},
        {"SendTriggers.Kld", TriggersPart()},
        {"SendVariables.Kld", VariablesPart(map.level)}};
    for (const auto& [name, content] : outputs) {
        std::ofstream out(name, std::ios::binary | std::ios::trunc);
        out << content;
        out.close();
        if (!out) {
            std::fprintf(stderr, "compile: cannot write %s\n", name);
            // Leave no partial set behind: the editor must never install half a level.
            for (const auto& [written, unused] : outputs)
                std::remove(written);
            return 4;
        }
    }
    return 0;
}
