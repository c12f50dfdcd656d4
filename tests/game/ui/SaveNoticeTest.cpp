/*
 * Makes a save fail on purpose and follows the notice panel through it: hidden before, shown after
 * the failure, and still shown after a later save. The panel is looked up once, so all three
 * checks read the same object.
 */
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "support/GameTestContext.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace wx::test {
namespace {

const char* kLevel = R"({"objects": [
    {"type": "platform", "position": [0, 0, 40], "size": [6, 1, 100]},
    {"type": "finishLine", "position": [0, 0, 20], "size": [6, 3, 1]}]})";

TEST(SaveNotice, ShowsOnceASaveFailsAndStaysForTheRun) {
    GameTestContext g(kLevel, R"({"coin": 12})");
    SceneObject* notice = g.GetScene().FindByName("SaveNoticePanel");
    ASSERT_NE(notice, nullptr);
    g.Step();
    EXPECT_FALSE(notice->ActiveSelf());

    // The save's temporary file cannot be made: the next save fails as on a read-only folder.
    std::filesystem::create_directories(g.dataDir.Path() / "Saves" / "app_data.dat.tmp");
    SaveSystem& saves = g.GetScene().FindObjectOfType<PersistentManagerRoot>()->SaveSystem();
    saves.SaveTheData(g.Save());
    g.Step();
    EXPECT_TRUE(notice->ActiveSelf());

    // With the directory gone, its path no longer blocks the temporary file. The notice must stay
    // up even so, since a later save does not clear it.
    std::filesystem::remove(g.dataDir.Path() / "Saves" / "app_data.dat.tmp");
    saves.SaveTheData(g.Save());
    g.Step(5);
    EXPECT_TRUE(notice->ActiveSelf()) << "what the failed save held is lost for this run";
}

}  // namespace
}  // namespace wx::test
