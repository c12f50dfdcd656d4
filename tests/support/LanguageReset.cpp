// The screens' language is one for the whole program: every test starts from English, so a test
// that switches it (or starts the game, which picks one) leaves nothing behind for the next.

#include "game/core/ScreenTexts.h"

#include <gtest/gtest.h>

namespace wx::test {
namespace {

class LanguageReset : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { SetCurrentLanguage(Language::English); }
};

const bool kInstalled = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new LanguageReset);
    return true;
}();

}  // namespace
}  // namespace wx::test
