/*
 * Translates between track kinds and level-file type names through one table, searched by name or
 * indexed by kind.
 */
#include "game/core/TrackKinds.h"

namespace wx {

namespace {

// Must stay in the order of the TrackKind enum, since an entry's index is its kind.
constexpr const char* kIds[kTrackKindCount] = {
    "waxDropper",  "glitterStation", "shapeDoor", "packagingZone", "verticalTurningZone",
    "meltingZone", "burningZone",    "crusher",   "knife",         "groundSaw",
};

}  // namespace

std::optional<TrackKind> TrackKindOfType(std::string_view levelType) {
    for (size_t i = 0; i < kTrackKindCount; ++i)
        if (levelType == kIds[i]) return static_cast<TrackKind>(i);
    return std::nullopt;
}

const char* TrackKindId(TrackKind kind) {
    return kIds[static_cast<size_t>(kind)];
}

}  // namespace wx
