/*
 * Checks the rule that a path counts as inside a folder only when it lies strictly below it and
 * has no dot segment, doubled slash or trailing slash.
 */
#include "platform/FolderPath.h"

#include <gtest/gtest.h>

namespace wx {
namespace {

// The browser build restores stored copies only where this holds: inside its data folder.
TEST(FolderPath, OnlyPlainPathsInsideTheFolderAreInside) {
    struct Case {
        const char* path;
        bool inside;
    } cases[] = {
        {"/data/Saves/app_data.dat", true},
        {"/data/analytics.jsonl", true},
        {"/data", false},
        {"/data/", false},
        {"/database/x", false},
        {"/assets/levels/level_01.json", false},
        {"/data/../assets/levels/level_01.json", false},
        {"/data/Saves/../../assets/x", false},
        {"/data/./x", false},
        {"/data//x", false},
        {"/data/Saves/", false},
        {"data/x", false},
        {"", false},
    };
    // A bare prefix comparison would let /database/x through, as it starts with /data too.
    for (const Case& c : cases) EXPECT_EQ(IsPlainPathInside("/data", c.path), c.inside) << c.path;
    EXPECT_FALSE(IsPlainPathInside("", "/x"));
}

}  // namespace
}  // namespace wx
