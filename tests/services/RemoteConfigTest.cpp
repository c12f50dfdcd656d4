#include "services/RemoteConfig.h"

#include "support/TestPlatform.h"

#include <gtest/gtest.h>

#include <fstream>

namespace wx {
namespace {

// The callback copies the log pointer and still runs during later lookups, so the vector must
// outlive the store. A parse failure marks the test failed but still returns an empty store.
RemoteConfig Store(const std::string& text, std::vector<std::string>* log = nullptr) {
    std::string error;
    auto store = RemoteConfig::FromText(text, &error, [log](const std::string& line) {
        if (log) log->push_back(line);
    });
    EXPECT_TRUE(store) << error;
    return store ? std::move(*store) : RemoteConfig();
}

TEST(RemoteConfigTest, LookupsAnswerTheStoredValueOrTheDefault) {
    std::vector<std::string> log;
    const RemoteConfig store = Store(R"({"f": 1.5, "i": 7, "fi": 8.0, "b": false, "t": "hello",
        "ti": "12", "tf": "0.25", "tb": "true", "obj": {"count": 1}, "nul": null,
        "big": 1e300, "huge": 99999999999, "frac": 2.5, "word": "lots"})",
                                     &log);
    EXPECT_FLOAT_EQ(store.GetFloat("f", 0), 1.5f);
    EXPECT_FLOAT_EQ(store.GetFloat("i", 0), 7.0f);
    EXPECT_FLOAT_EQ(store.GetFloat("tf", 0), 0.25f);
    EXPECT_EQ(store.GetInt("i", 0), 7);
    EXPECT_EQ(store.GetInt("fi", 0), 8);
    EXPECT_EQ(store.GetInt("ti", 0), 12);
    EXPECT_FALSE(store.GetBool("b", true));
    EXPECT_TRUE(store.GetBool("tb", false));
    EXPECT_EQ(store.Get("t", ""), "hello");
    EXPECT_EQ(store.Get("obj", ""), R"({"count":1})");  // a table sent as an object reads as its text
    EXPECT_TRUE(log.empty());

    // Absent, null or of the wrong kind: the default, and one line naming the key for a wrong kind.
    EXPECT_EQ(store.Get("missing", "d"), "d");
    // A null counts as absent, so it adds nothing to the log.
    EXPECT_EQ(store.GetInt("nul", 3), 3);
    EXPECT_TRUE(log.empty());
    EXPECT_FLOAT_EQ(store.GetFloat("big", 4), 4.0f);  // beyond float
    EXPECT_EQ(store.GetInt("huge", 5), 5);            // beyond int
    EXPECT_EQ(store.GetInt("frac", 6), 6);
    EXPECT_TRUE(store.GetBool("word", true));
    EXPECT_FLOAT_EQ(store.GetFloat("word", 9), 9.0f);
    // One line each for big, huge, frac and the two reads of word; missing and nul add none.
    ASSERT_EQ(log.size(), 5u);
    EXPECT_NE(log[0].find("\"big\""), std::string::npos);
}

// A number too large for the kind asked for (beyond any double, or beyond a float or an int) is
// refused like any bad value: the default, a line naming the key, and the rest of the store kept.
TEST(RemoteConfigTest, ANumberTooLargeIsRefusedByItsKeyAlone) {
    std::vector<std::string> log;
    const RemoteConfig store = Store(R"({"over": 1e400, "under": -1e400, "long": 123456789e-400000000,
        "float": 1e39, "text": "1e400", "k": 5, "table": {"values": [1e400]}})",
                                     &log);
    EXPECT_EQ(store.GetInt("k", 0), 5);
    EXPECT_TRUE(log.empty());
    const struct {
        const char* key;
        bool asInt;
    } cases[] = {{"over", false}, {"under", false}, {"float", false},
                 {"text", false}, {"over", true},   {"under", true}};
    for (const auto& c : cases) {
        log.clear();
        if (c.asInt)
            EXPECT_EQ(store.GetInt(c.key, 3), 3) << c.key;
        else
            EXPECT_FLOAT_EQ(store.GetFloat(c.key, 3), 3.0f) << c.key;
        ASSERT_EQ(log.size(), 1u) << c.key;
        EXPECT_NE(log[0].find("\"" + std::string(c.key) + "\" is a number too large"), std::string::npos)
            << log[0];
    }
    EXPECT_FLOAT_EQ(store.GetFloat("long", 3), 0.0f);  // as small as a number gets: 0
    // Held beyond every range, so a table read from it is refused by its own checks.
    EXPECT_EQ(store.Get("table", ""), R"({"values":[1e+308]})");
}

TEST(RemoteConfigTest, FilesThatAreMissingOrBrokenGiveAnEmptyStore) {
    test::TempDir dir;
    std::vector<std::string> log;
    auto logger = [&log](const std::string& line) { log.push_back(line); };
    EXPECT_EQ(RemoteConfig::FromFile((dir.Path() / "none.json").string(), logger).GetInt("k", 1), 1);
    EXPECT_TRUE(log.empty());  // no file is the normal case
    // The first text is cut short; the other two are valid JSON but not objects. Each adds one log
    // line, hence three below.
    for (const char* text : {"{\"k\": 2", "[1, 2]", "\"k\""}) {
        std::ofstream(dir.Path() / "remote.json", std::ios::trunc) << text;
        EXPECT_EQ(RemoteConfig::FromFile((dir.Path() / "remote.json").string(), logger).GetInt("k", 1), 1)
            << text;
    }
    EXPECT_EQ(log.size(), 3u);
    std::ofstream(dir.Path() / "remote.json", std::ios::trunc) << "{\"k\": 2}";
    EXPECT_EQ(RemoteConfig::FromFile((dir.Path() / "remote.json").string(), logger).GetInt("k", 1), 2);
}

}  // namespace
}  // namespace wx
