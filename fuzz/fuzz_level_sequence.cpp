// Level sequence text, shipped or remote.
#include "game/persistence/LevelSequenceData.h"

#include <cstdint>
#include <cstdlib>
#include <string>

// Reads arbitrary bytes as a level sequence; rejected text ends quietly, while accepted text must
// survive the problem check and come back from ToJson with the same levelSequence, or the run
// aborts.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto sequence = wx::LevelSequenceData::FromJson(text);
    if (!sequence) return 0;
    (void)sequence->Problem(20);
    const auto again = wx::LevelSequenceData::FromJson(sequence->ToJson());
    if (!again || again->levelSequence != sequence->levelSequence) std::abort();
    return 0;
}
