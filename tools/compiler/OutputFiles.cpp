/*
 * Writes a set of named outputs into one folder so that either every one is in place or none is
 * left. WriteOutputs first refuses when a name is taken by anything that is not a regular file. It
 * then writes each content to a temporary beside its final name and renames all of them into
 * place. Any failure removes the temporaries and every regular file at the output names, including
 * files that were there before the call.
 */
#include "OutputFiles.h"

#include <fstream>
#include <vector>

#ifdef _WIN32
#include <process.h>
#define QM_PROCESS_ID _getpid
#else
#include <unistd.h>
#define QM_PROCESS_ID getpid
#endif

namespace qm::compiler {

namespace fs = std::filesystem;

namespace {

// symlink_status does not follow links, so a symlink counts as not a regular file, and a status
// error gives none, which is not regular either.
bool IsRegularFile(const fs::path& path) {
    std::error_code error;
    return fs::symlink_status(path, error).type() == fs::file_type::regular;
}

// When the status cannot be read, the error makes this false, so an unreadable path counts as
// absent.
bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::symlink_status(path, error).type() != fs::file_type::not_found && !error;
}

} // namespace

// Returns a message for the first name taken by something else, such as a folder called
// SendMap.Kld.
std::optional<std::string> OutputsBlocked(const fs::path& folder, const OutputNames& names) {
    for (const std::string& name : names) {
        const fs::path path = folder / name;
        if (Exists(path) && !IsRegularFile(path))
            return path.string() + " is in the way: it is not a file, and the compiler removes only files";
    }
    return std::nullopt;
}

void RemoveOutputs(const fs::path& folder, const OutputNames& names) {
    for (const std::string& name : names) {
        const fs::path path = folder / name;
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
    // Removes whatever this call has created and every regular file at the output names, then
    // hands back the reason.
    const auto fail = [&](const std::string& why) {
        for (const fs::path& temporary : temporaries) {
            std::error_code error;
            if (IsRegularFile(temporary))
                fs::remove(temporary, error);
        }
        RemoveOutputs(folder, names);
        return std::optional<std::string>(why);
    };
    // With process id 4242 this gives Send.Kwd.part4242, so two runs in the same folder at once
    // use different temporaries.
    const std::string suffix = ".part" + std::to_string(QM_PROCESS_ID());
    for (size_t i = 0; i < names.size(); ++i) {
        const fs::path temporary = folder / (names[i] + suffix);
        if (Exists(temporary))
            return fail(temporary.string() + " is in the way");
        // Recorded before writing, so fail also removes a temporary that was only partly written.
        temporaries.push_back(temporary);
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(contents[i].data(), static_cast<std::streamsize>(contents[i].size()));
        out.close();
        // Checked after close, so a failed write and a failed flush are both caught.
        if (!out)
            return fail("cannot write " + (folder / names[i]).string());
    }
    // Renaming starts only after every temporary is written. If a rename fails, the outputs
    // already renamed are removed by fail.
    for (size_t i = 0; i < names.size(); ++i) {
        std::error_code error;
        fs::rename(temporaries[i], folder / names[i], error);
        if (error)
            return fail("cannot put " + (folder / names[i]).string() + " in place: " + error.message());
    }
    return std::nullopt;
}

} // namespace qm::compiler
