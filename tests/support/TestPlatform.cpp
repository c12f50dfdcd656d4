/*
 * Gives each TempDir its own folder, named from a random number and a process-wide counter.
 */
#include "support/TestPlatform.h"

#include <atomic>
#include <random>

namespace wx::test {

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    std::random_device rd;
    _path = std::filesystem::temp_directory_path() /
            ("wx-test-" + std::to_string(rd()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(_path);
}

TempDir::~TempDir() {
    // With an error code, a failed removal does not throw from the destructor.
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
}

}  // namespace wx::test
