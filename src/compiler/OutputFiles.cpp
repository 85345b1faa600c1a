#include "OutputFiles.h"

#include "model/CellCodes.h"
#include "os/FileReplace.h"
#include "os/Paths.h"
#include "os/Program.h"

#include <fstream>
#include <vector>

namespace qm::compiler {

namespace fs = std::filesystem;
using os::PathToUtf8;

namespace {

bool IsRegularFile(const fs::path& path) {
    std::error_code error;
    return fs::symlink_status(path, error).type() == fs::file_type::regular;
}

bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::symlink_status(path, error).type() != fs::file_type::not_found && !error;
}

// Every entry of the folder whose name is an output's in any letter case: a Windows game folder, or a
// copy from one, may hold "sendmap.kld" or "SEND.KWD", and the game takes them for the outputs.
std::vector<fs::path> OutputEntries(const fs::path& folder, const OutputNames& names) {
    std::vector<fs::path> found;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = PathToUtf8(it->path().filename());
        for (const std::string& output : names)
            if (EqualsIgnoreCase(name, output)) {
                found.push_back(it->path());
                break;
            }
    }
    return found;
}

} // namespace

std::optional<std::string> OutputsBlocked(const fs::path& folder, const OutputNames& names) {
    for (const fs::path& path : OutputEntries(folder, names)) {
        if (!IsRegularFile(path))
            return PathToUtf8(path) + " is in the way: it is not a file, and the compiler removes only files";
        // Windows keeps a read-only file, or one another program holds open, where it is.
        if (const auto why = os::WhyNotReplaceable(path))
            return PathToUtf8(path) + " is in the way: " + *why;
    }
    return std::nullopt;
}

void RemoveOutputs(const fs::path& folder, const OutputNames& names) {
    for (const fs::path& path : OutputEntries(folder, names)) {
        std::error_code error;
        if (IsRegularFile(path))
            fs::remove(path, error);
    }
}

std::optional<std::string> WriteOutputs(const fs::path& folder, const OutputNames& names,
                                        const std::array<std::string, 6>& contents) {
    if (const auto blocked = OutputsBlocked(folder, names))
        return blocked;
    std::vector<fs::path> temporaries;
    const auto fail = [&](const std::string& why) {
        for (const fs::path& temporary : temporaries) {
            std::error_code error;
            if (IsRegularFile(temporary))
                fs::remove(temporary, error);
        }
        RemoveOutputs(folder, names);
        return std::optional<std::string>(why);
    };
    const std::string suffix = ".part" + std::to_string(os::ProcessId());
    for (size_t i = 0; i < names.size(); ++i) {
        const fs::path temporary = folder / os::PathFromUtf8(names[i] + suffix);
        if (Exists(temporary))
            return fail(PathToUtf8(temporary) + " is in the way");
        temporaries.push_back(temporary);
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(contents[i].data(), static_cast<std::streamsize>(contents[i].size()));
        out.close();
        if (!out)
            return fail("cannot write " + PathToUtf8(folder / os::PathFromUtf8(names[i])));
    }
    // Earlier outputs go first, in every letter case, so no older file stands beside the new ones (and
    // where the folder ignores case, the new file takes its own name's spelling).
    RemoveOutputs(folder, names);
    for (size_t i = 0; i < names.size(); ++i) {
        const fs::path target = folder / os::PathFromUtf8(names[i]);
        if (const std::error_code error = os::MoveReplacing(temporaries[i], target))
            return fail("cannot put " + PathToUtf8(target) + " in place: " + error.message());
    }
    return std::nullopt;
}

} // namespace qm::compiler
