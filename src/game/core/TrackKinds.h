#pragma once
// The kinds of station and hazard a level places, which the game introduces by name the first
// time a player meets each.

#include "engine/core/Component.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace wx {

enum class TrackKind {
    WaxDropper,
    GlitterStation,
    ShapeDoor,
    PackagingZone,
    VerticalTurningZone,
    MeltingZone,
    BurningZone,
    Crusher,
    Knife,
    GroundSaw,
};
inline constexpr size_t kTrackKindCount = 10;

/// The kind a level file's object type places; nothing for the track, candles, coins and scenery.
std::optional<TrackKind> TrackKindOfType(std::string_view levelType);
/// The level file's type name of the kind, which the save also keeps.
const char* TrackKindId(TrackKind kind);

/// Marks the root of a placed station or hazard with its kind.
class PlacedKind : public Component {
public:
    TrackKind kind = TrackKind::WaxDropper;
};

}  // namespace wx
