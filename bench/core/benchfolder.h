#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

// A fresh folder below the temporary folder for one benchmark's files, removed with the object.
class BenchFolder {
public:
    explicit BenchFolder(const std::string& name = "bench") {
        std::random_device random;
        m_path = std::filesystem::temp_directory_path() /
                 ("vuzeve-" + name + "-" + std::to_string(random()));
        std::filesystem::create_directories(m_path);
    }
    ~BenchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};
