#pragma once
// A throw-away folder for the core tests, with no Qt: made fresh under the system's temporary folder and
// removed with everything in it at the end of the test.
#include "os/Paths.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

namespace qm::test {

class ScratchFolder {
  public:
    ScratchFolder() {
        static std::atomic<int> made{0};
        const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
        m_path = std::filesystem::temp_directory_path() /
                 ("qm-core-" + std::to_string(now) + "-" + std::to_string(made++));
        std::filesystem::create_directories(m_path);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        // Read-only files would stop the removal on Windows.
        for (auto it = std::filesystem::recursive_directory_iterator(m_path, ignored);
             it != std::filesystem::recursive_directory_iterator(); it.increment(ignored))
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_write,
                                         std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(m_path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    // `relative` (UTF-8, "/" between folders) below the folder. Made through the standard's own char8_t
    // conversion, so the tests of os::PathFromUtf8 do not lean on it.
    std::filesystem::path file(const std::string& relative) const {
        return m_path /
               std::filesystem::path(std::u8string(relative.begin(), relative.end())).make_preferred();
    }
    // Writes `bytes` to `relative`, making the folders on the way.
    std::filesystem::path write(const std::string& relative, const std::string& bytes) const {
        const std::filesystem::path path = file(relative);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
        EXPECT_TRUE(out.flush()) << os::PathToUtf8(path);
        return path;
    }

  private:
    std::filesystem::path m_path;
};

} // namespace qm::test
