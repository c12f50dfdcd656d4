/*
 * Checks how JSON text is parsed, scanned and written by the shared text layer, and that the
 * game's loaders inherit its limits. The first tests call the parser, the key scan and the writer
 * directly with small texts whose result can be read off by eye. The last test runs a table of
 * loaders over one accepted text each, then over damaged copies of that text. A loader that
 * stopped going through the shared parser would fail there rather than in the tests above it.
 */
#include "app/native/InputScript.h"
#include "engine/data/JsonText.h"
#include "game/content/LevelFile.h"
#include "game/persistence/GameSettingsFile.h"
#include "game/persistence/LevelSequenceData.h"
#include "game/persistence/RemoteConfigManager.h"
#include "game/persistence/SaveSystem.h"
#include "game/persistence/SaveText.h"
#include "services/RemoteConfig.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace wx {
namespace {

// Nested(2, "1") gives "[[1]]". Without an inside the innermost array is empty, so the depth of
// the text is exactly the number passed in.
std::string Nested(int depth, const std::string& inside = "") {
    return std::string(depth, '[') + inside + std::string(depth, ']');
}

TEST(JsonText, NestingIsBoundedOutsideStringsOnly) {
    struct Case {
        std::string text;
        bool parses;
    };
    // An object counts as a level just as an array does. That is why the rows starting with {"a":
    // reach the bound with kMaxJsonDepth - 1 arrays inside and pass it with kMaxJsonDepth.
    const std::vector<Case> cases = {
        {Nested(kMaxJsonDepth), true},
        {Nested(kMaxJsonDepth + 1), false},
        {"{\"a\":" + Nested(kMaxJsonDepth - 1) + "}", true},
        {"{\"a\":" + Nested(kMaxJsonDepth) + "}", false},
        {Nested(1000000), false},
        {std::string(1000000, '['), false},                  // never closed
        {"[\"" + std::string(1000, '[') + "\"]", true},      // brackets in a string
        {"[\"\\\"" + std::string(1000, '{') + "\"]", true},  // after an escaped quote
        {"[" + Nested(kMaxJsonDepth - 1) + "," + Nested(kMaxJsonDepth - 1) + "]", true},  // wide, not deep
    };
    for (const Case& c : cases) {
        std::string error;
        // The texts run to two million characters, so a failure prints just the first 80.
        EXPECT_EQ(ParseJsonText(c.text, &error).has_value(), c.parses)
            << c.text.substr(0, 80) << ": " << error;
        if (!c.parses) {
            // The reason matters as well as the refusal: the text that never closes would also
            // fail as plain bad syntax, and has_value() alone could not tell the two apart.
            EXPECT_NE(error.find("nest deeper than"), std::string::npos) << error;
        }
    }
}

// The scan tells every key with its depth, also those before a fault, and then the parser's
// message; only the outermost object's keys count as repeated in a save.
TEST(JsonText, AScanTellsKeysByDepthAndTheFault) {
    using Keys = std::vector<std::pair<std::string, int>>;
    // "d" is told at depth 4 because the array counts too: outer object 1, the object in "b" 2,
    // the array 3, the object inside it 4.
    const std::string text = R"({"a":1,"b":{"a":2,"c":[{"d":3}]},"a":4})";
    Keys keys;
    const auto tell = [&keys](const std::string& key, int depth) { keys.emplace_back(key, depth); };
    EXPECT_EQ(ScanJsonText(text, tell), std::nullopt);
    EXPECT_EQ(keys, (Keys{{"a", 1}, {"b", 1}, {"a", 2}, {"c", 2}, {"d", 4}, {"a", 1}}));
    // "a" occurs three times, but the one at depth 2 is no repeat; the two at depth 1 give a
    // single entry.
    EXPECT_EQ(RepeatedTopLevelKeys(text), std::vector<std::string>{"a"});

    // tell appends to keys through a reference, so the first scan's keys must go before the second
    // scan.
    keys.clear();
    // The text breaks off after the colon of "b", when both keys have already been told.
    const auto fault = ScanJsonText(R"({"a":{"b":)", tell);
    ASSERT_TRUE(fault.has_value());
    EXPECT_NE(fault->find("parse error"), std::string::npos) << *fault;
    EXPECT_EQ(keys, (Keys{{"a", 1}, {"b", 2}}));
    std::string error;
    EXPECT_FALSE(ParseJsonText(R"({"a":{"b":)", &error));
    // Parsing must report the same message as the scan did for the same text.
    EXPECT_EQ(error, *fault);
}

TEST(JsonText, WritingReplacesBytesThatAreNotUtf8) {
    // 0xC3 opens a two-byte sequence, but a space follows it, and 0xFF never occurs in UTF-8. Each
    // bad byte becomes the three bytes EF BF BD (U+FFFD), where the library's default dump would
    // throw.
    const nlohmann::json plain = {{"log", std::string("cut \xc3 and \xff here")}};
    EXPECT_EQ(JsonToText(plain), "{\"log\":\"cut \xEF\xBF\xBD and \xEF\xBF\xBD here\"}");
    // The ordered type keeps insertion order, so "b" is written before "a"; the second argument of
    // 1 asks for line breaks and one space of indent per level.
    nlohmann::ordered_json ordered;
    ordered["b"] = std::string("\xff");
    ordered["a"] = 1;
    EXPECT_EQ(JsonToText(ordered, 1), "{\n \"b\": \"\xEF\xBF\xBD\",\n \"a\": 1\n}");
}

// Every file the game reads goes through the shared parser: none takes bytes after a NUL, or
// nesting past the bound.
TEST(JsonText, EveryLoaderRefusesTrailingBytesAfterANulAndDeepNesting) {
    using Loader = std::function<bool(const std::string&)>;
    // Shared by all the loaders through reference captures, so it holds the message of the latest
    // refusal and has to be read right after the call it belongs to.
    std::string e;
    const std::vector<std::pair<const char*, Loader>> loaders = {
        {"level", [&](const std::string& t) { return ParseLevel(t, "l.json", e).has_value(); }},
        {"input script", [&](const std::string& t) { return InputScript::Parse(t, e).has_value(); }},
        {"save", [&](const std::string& t) { return SaveSystem::ParseSave(t, &e).has_value(); }},
        {"settings", [&](const std::string& t) { return GameSettingsFile::Parse(t, &e).has_value(); }},
        {"level sequence",
         [&](const std::string& t) { return LevelSequenceData::FromJson(t, &e).has_value(); }},
        {"remote store", [&](const std::string& t) { return RemoteConfig::FromText(t, &e).has_value(); }},
        {"upgrade table",
         [&](const std::string& t) {
             return RemoteConfigManager::UpgradeConfig::CreateFromJson(t, &e).has_value();
         }},
    };
    // A text each loader takes, then the same with bytes after a NUL, or with a deep value inside.
    const std::vector<std::string> good = {
        R"({"objects": []})",
        "[]",
        R"({"coin": 3})",
        ReadTextFile(std::string(WX_ASSETS_DIR) + "/settings/game_settings.json").value_or(""),
        R"({"levelSequence": [1, 2]})",
        R"({"k": 1})",
        R"({"count": 1, "costs": [5], "values": [1.5]})",
    };
    // Loaders and texts are matched by index alone; a loader added to one list needs its text at
    // the same place in the other.
    for (size_t i = 0; i < loaders.size(); ++i) {
        const auto& [what, load] = loaders[i];
        // Without this the refusals below would prove nothing, as the text might be bad to begin
        // with.
        EXPECT_TRUE(load(good[i])) << what << ": " << e;
        // The length of 8 is passed because a string built from the bare literal would end at the
        // leading NUL and append nothing.
        EXPECT_FALSE(load(good[i] + std::string("\0garbage", 8))) << what;
        EXPECT_FALSE(load(good[i] + std::string(1, '\0'))) << what;
        std::string deep = good[i];
        // Puts the deep value just before the last closing bracket, so the rest stays well formed.
        // "[]" takes it as its one element; {"coin": 3} becomes {"coin": 3, "deep": [[...]]}. An
        // array text that already had elements would need a comma here.
        deep.insert(deep.find_last_of("]}"), (deep.back() == ']' ? "" : ", \"deep\": ") + Nested(100000));
        EXPECT_FALSE(load(deep)) << what;
        EXPECT_NE(e.find("nest deeper than"), std::string::npos) << what << ": " << e;
    }
}

}  // namespace
}  // namespace wx
