/*
 * Gives a test its own folder on disk for the lifetime of one object, named from a tag, the
 * process id and a running counter so that parallel processes and several objects in one process
 * stay apart.
 */
#pragma once
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

// A fresh folder under the temp dir, removed with everything in it.
class ScratchDir {
public:
    explicit ScratchDir(const std::string& tag) {
        static std::atomic<int> counter{0};
        m_path = std::filesystem::temp_directory_path() /
                 ("tessel-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // A process id can come round again, so leftovers of a run that ended early are cleared
        // first.
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~ScratchDir() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    // A copy would remove the same folder twice.
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::string operator/(const std::string& name) const { return (m_path / name).string(); }

    // Writes `content` to the relative file `name`, creating its folders.
    std::string Write(const std::string& name, const std::string& content) const {
        const auto file = m_path / name;
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of this statement, so the content is flushed
        // before the path is returned.
        std::ofstream(file, std::ios::binary) << content;
        return file.string();
    }

private:
    std::filesystem::path m_path;
};
