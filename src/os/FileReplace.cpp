/*
 * Wraps the system calls for replacing one file with another. MoveReplacing performs the move.
 * WhyNotReplaceable is a check a caller runs beforehand, so that on Windows it can give the cause
 * in words. Both report through return values and do not throw.
 */
#include "FileReplace.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace qm::os {

namespace fs = std::filesystem;

std::error_code MoveReplacing(const fs::path& from, const fs::path& to) {
#ifdef _WIN32
    // MOVEFILE_WRITE_THROUGH makes the call return only once the move has been flushed to disk.
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return {};
    // GetLastError is read straight after the failed call, before another API call can change it.
    return std::error_code(static_cast<int>(GetLastError()), std::system_category());
#else
    std::error_code error;
    fs::rename(from, to, error);
    return error;
#endif
}

std::optional<std::string> WhyNotReplaceable(const fs::path& path) {
#ifdef _WIN32
    const DWORD attributes = GetFileAttributesW(path.c_str());
    // INVALID_FILE_ATTRIBUTES means the attributes could not be read; that case falls through to
    // the open test.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        return "it is read-only";
    // Opening it for deletion fails while another program holds it open without FILE_SHARE_DELETE.
    const HANDLE handle =
        CreateFileW(path.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                    OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION)
            return "it is open in another program";
        if (error == ERROR_ACCESS_DENIED)
            return "it may not be changed (access denied)";
        return std::nullopt; // gone meanwhile, or a fault the replacing itself will name
    }
    // The handle was only a probe; closing it at once leaves the file free to be replaced.
    CloseHandle(handle);
#else
    (void)path;
#endif
    return std::nullopt;
}

} // namespace qm::os
