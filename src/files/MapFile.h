#pragma once
// Text map files on disk. Writing goes through a save file that replaces the target only when complete,
// so a failed save never leaves half a file; both operations report failure with a reason for the user.
#include <QString>

#include <string>

namespace qm {

class MapFile {
  public:
    // Whether `path` is a link (a symbolic link, or on Windows a shortcut or junction) rather than a file or
    // folder of its own: writing there would change something elsewhere.
    static bool IsLink(const QString& path);
    // Writes `bytes` to `path` (replacing it). False, with `error` set, when nothing was written; a link at
    // `path` is refused, never written through.
    static bool Write(const QString& path, const std::string& bytes, QString& error);
    // Reads the whole file into `bytes`. False, with `error` set, when it is missing or unreadable.
    static bool Read(const QString& path, std::string& bytes, QString& error);
    // Copies `from` to `to`, replacing `to`. False, with `error` set, on failure; `to` is then unchanged.
    static bool CopyReplacing(const QString& from, const QString& to, QString& error);
    // Creates `folder` and any folders above it that are missing. False, with `error` set to "the folder ...
    // cannot be created" (or "... is a link"), when it could not be made or is a link to a folder elsewhere;
    // `error` is left alone otherwise.
    static bool MakeFolder(const QString& folder, QString& error);
};

} // namespace qm
