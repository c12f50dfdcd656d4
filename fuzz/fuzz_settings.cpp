// Settings text: accepted records meet their invariants and survive a round trip.
#include "game/persistence/GameSettingsFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto settings = wx::GameSettingsFile::Parse(text, &error);
    if (!settings) {
        if (error.empty()) std::abort();  // a rejection always says why
        return 0;
    }
    if (!wx::GameSettingsFile::Validate(*settings).empty()) std::abort();
    if (!wx::GameSettingsFile::Parse(wx::GameSettingsFile::ToJson(*settings), &error)) std::abort();
    return 0;
}
