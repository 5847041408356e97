#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

// A data folder of its own for one fuzz input, removed afterwards (libFuzzer may end without
// running exit handlers, so nothing is left for them).
class FuzzDataFolder {
public:
    explicit FuzzDataFolder(const char* name)
        : m_path(std::filesystem::temp_directory_path() /
                 (std::string("vuzeve-fuzz-") + name + "-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(m_path);
    }
    ~FuzzDataFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    FuzzDataFolder(const FuzzDataFolder&) = delete;
    FuzzDataFolder& operator=(const FuzzDataFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};
