// Every file the game reads from outside goes through one bounded reader: only regular files, and
// never past the reader's cap, whatever sits at the path.
#include "app/native/InputScript.h"
#include "engine/text/FontAtlas.h"
#include "game/content/LevelFile.h"
#include "game/persistence/GameSettingsFile.h"
#include "platform/FileRead.h"
#include "services/RemoteConfig.h"
#include "support/TestPlatform.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace fs = std::filesystem;

namespace wx {
namespace {

// A file of `bytes` that takes no room on the disk.
void Sparse(const fs::path& path, uintmax_t bytes) {
    std::ofstream(path).put('{');
    fs::resize_file(path, bytes);
}

TEST(FileRead, ReadsRegularFilesUpToTheCapAndRefusesEverythingElse) {
    test::TempDir dir;
    const fs::path exact = dir.Path() / "exact", over = dir.Path() / "over", fifo = dir.Path() / "fifo";
    std::ofstream(exact) << std::string(100, 'x');
    std::ofstream(over) << std::string(101, 'x');
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    using S = FileRead::Status;
    struct Case {
        std::string path;
        S status;
    } cases[] = {
        {exact.string(), S::Read},      {over.string(), S::TooLarge},
        {fifo.string(), S::NotRegular},  // must not wait for a writer
        {"/dev/zero", S::NotRegular},    // must not read without end
        {dir.Str(), S::NotRegular},     {(dir.Path() / "missing").string(), S::Missing},
    };
    for (const Case& c : cases) {
        const FileRead read = ReadFileUpTo(c.path, 100);
        EXPECT_EQ(read.status, c.status) << c.path << ": " << read.error;
        EXPECT_EQ(read.text.size(), c.status == S::Read ? 100u : 0u) << c.path;
        EXPECT_EQ(read.error.empty(), c.status == S::Read) << c.path;
    }
    EXPECT_EQ(ReadFileUpTo(over.string(), 100).error, "larger than 100 bytes");
    // A regular file that says it is empty but is not (as /proc's are) still stops at the cap.
    EXPECT_EQ(ReadFileUpTo("/proc/self/maps", 10).status, S::TooLarge);
}

// Each reader of the game, fed what is not a file it can take: a FIFO with no writer (which would
// hang the start), a device without end (which would fill the memory) and a sparse file far over
// its cap. Each refuses at once with a reason.
TEST(FileRead, EveryReaderOfTheGameRefusesDevicesFifosAndOverLargeFiles) {
    test::TempDir dir;
    const fs::path fifo = dir.Path() / "fifo", zero = dir.Path() / "zero", huge = dir.Path() / "huge";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", zero);
    Sparse(huge, 1536ull << 20);

    struct Reader {
        const char* name;
        // The reason it gave; empty when it took the file.
        std::function<std::string(const std::string&)> read;
    };
    const Reader readers[] = {
        {"level file",
         [](const std::string& path) {
             std::string error;
             return LoadLevelFile(path, error) ? std::string() : error;
         }},
        {"settings",
         [](const std::string& path) {
             std::string error;
             return GameSettingsFile::Load(path, &error) ? std::string() : error;
         }},
        {"input script",
         [](const std::string& path) {
             std::string error;
             return InputScript::Load(path, error) ? std::string() : error;
         }},
        {"remote store",
         [](const std::string& path) {
             std::string logged;
             RemoteConfig::FromFile(path, [&](const std::string& line) { logged += line; });
             return logged;
         }},
        {"font metrics",
         [](const std::string& path) {
             std::string error;
             FontAtlas atlas;
             return atlas.Load(std::string(WX_ASSETS_DIR) + "/fonts/ui_atlas.png", path, &error)
                        ? std::string()
                        : error;
         }},
        {"font picture",
         [](const std::string& path) {
             std::string error;
             FontAtlas atlas;
             return atlas.Load(path, std::string(WX_ASSETS_DIR) + "/fonts/ui_atlas.json", &error)
                        ? std::string()
                        : error;
         }},
    };
    for (const Reader& reader : readers) {
        for (const auto& [path, reason] :
             {std::pair{fifo, "not a regular file"}, std::pair{zero, "not a regular file"},
              std::pair{huge, "larger than"}}) {
            const std::string why = reader.read(path.string());
            EXPECT_NE(why.find(reason), std::string::npos) << reader.name << " on " << path << ": " << why;
        }
    }
}

}  // namespace
}  // namespace wx
