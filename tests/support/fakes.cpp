/*
 * Shared test helpers: a temporary folder removed on destruction, paths into the test and
 * repository data folders whose roots come from build macros, and a reader that loads a test file
 * as bytes.
 */
#include "fakes.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>

namespace vuzeve::test {

TempDir::TempDir() {
    std::random_device random;
    const auto base = std::filesystem::temp_directory_path();
    // A random name may already exist, in which case create_directory returns false, so up to 100
    // names are tried before throwing.
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate = base / ("vuzeve-test-" + std::to_string(random()));
        if (std::filesystem::create_directory(candidate)) {
            m_path = candidate.string();
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(m_path, ignored);
}

std::string TestDataPath(const std::string& name) {
    // An absolute path is returned unchanged, so tests can read files outside the test data
    // folder.
    if (!name.empty() && name.front() == '/') {
        return name;
    }
    return std::string(VUZEVE_TEST_DATA_DIR) + "/" + name;
}

std::string RepoDataPath(const std::string& name) {
    return std::string(VUZEVE_DATA_DIR) + "/" + name;
}

std::vector<uint8_t> ReadTestFile(const std::string& name) {
    std::ifstream in(TestDataPath(name), std::ios::binary);
    if (!in) {
        throw std::runtime_error("missing test file " + name);
    }
    // The file is opened in binary mode, so every byte reaches the vector without newline
    // conversion.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace vuzeve::test
