/*
 * Converts between UTF-8 text and filesystem paths, and finds names in folders without regard to
 * letter case. On Windows the conversion goes through the wide API; elsewhere the bytes pass
 * unchanged. ResolveIgnoringCase walks a relative path one part at a time through
 * FindIgnoringCase, so each part is matched inside the folder the previous part resolved to.
 */
#include "Paths.h"

#include "model/CellCodes.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace qm::os {

namespace fs = std::filesystem;

#ifdef _WIN32

fs::path PathFromUtf8(std::string_view utf8) {
    if (utf8.empty())
        return {};
    const int size = static_cast<int>(utf8.size());
    // The first call, with no buffer, returns how many wide characters are needed; the second
    // fills them. Because the input length is given, no terminator is counted.
    const int wide = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring text(static_cast<size_t>(wide), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, text.data(), wide);
    return fs::path(text);
}

std::string PathToUtf8(const fs::path& path) {
    const std::wstring& wide = path.native();
    if (wide.empty())
        return {};
    const int size = static_cast<int>(wide.size());
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, text.data(), bytes, nullptr, nullptr);
    return text;
}

#else

// Linux file names are bytes, UTF-8 by convention: they pass unchanged, even those that are not UTF-8.
fs::path PathFromUtf8(std::string_view utf8) {
    return fs::path(std::string(utf8));
}

std::string PathToUtf8(const fs::path& path) {
    return path.native();
}

#endif

fs::path FindIgnoringCase(const fs::path& folder, std::string_view name) {
    std::error_code error;
    const fs::path exact = folder / PathFromUtf8(name);
    // The exact name is tried first, so the folder is listed only when that fails.
    if (fs::exists(exact, error))
        return exact;
    // The first matching entry in directory order wins; when two names differ only in case, the
    // system's order decides which is found.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (EqualsIgnoreCase(PathToUtf8(it->path().filename()), name))
            return it->path();
    return {};
}

fs::path ResolveIgnoringCase(const fs::path& folder, std::string_view relative) {
    fs::path path = folder;
    size_t start = 0;
    // The loop runs once past the last separator to take the final part; empty parts from doubled
    // or trailing separators are skipped, so a//b/ resolves a, then b.
    while (start <= relative.size()) {
        const size_t end = std::min(relative.find_first_of("/\\", start), relative.size());
        if (end > start) {
            path = FindIgnoringCase(path, relative.substr(start, end - start));
            // A part that is not found ends the walk with an empty path.
            if (path.empty())
                return {};
        }
        start = end + 1;
    }
    return path;
}

} // namespace qm::os
