// Save file text: a record read from it must write back and read again as the same record.
#include "game/persistence/SaveSystem.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto save = wx::SaveSystem::ParseSave(text);
    if (save && wx::SaveSystem::ParseSave(save->ToJson()) != save) std::abort();
    return 0;
}
