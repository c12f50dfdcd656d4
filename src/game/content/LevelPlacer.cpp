/*
 * Turns the objects of a checked level into scene objects under one root, by looking each type up
 * in a table of placer functions. PlaceLevel makes the root and hands over to PlaceLevelInto,
 * which runs through the level's list in order. After each placer it marks the new children, so
 * that the camera can look through machines and other code can tell what kind of thing was placed.
 */
#include "game/content/LevelPlacer.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/camera/ObstructionFader.h"
#include "game/content/HazardPlacers.h"
#include "game/content/LevelFile.h"
#include "game/content/PlaceContext.h"
#include "game/content/StationPlacers.h"
#include "game/content/TrackPlacers.h"
#include "game/core/TrackKinds.h"
#include "game/track/TrackLinks.h"

#include <functional>
#include <map>
#include <set>
#include <string>

namespace wx {

SceneObject& PlaceLevel(Scene& scene, const LevelData& level, GameSettings& settings,
                        const TrackLinks* links) {
    SceneObject& root = scene.Create("Level " + level.name);
    PlaceLevelInto(root, level, settings, links);
    return root;
}

void PlaceLevelInto(SceneObject& root, const LevelData& level, GameSettings& settings,
                    const TrackLinks* links) {
    Scene& scene = root.GetScene();
    // The unique levels' templates are made by the start-up scene's loader, before any level's rig
    // exists, and placed by the session once it is built: those look the rig's parts up here.
    PlaceContext c{scene, &root.GetTransform(), settings, links ? *links : FindTrackLinks(scene)};
    // Built on the first call and shared by later ones. The keys are the type names of the level
    // file; an object whose type has no entry is skipped without a message.
    static const std::map<std::string, std::function<void(PlaceContext&, const LevelObject&)>> placers = {
        {"platform", PlacePlatform},
        {"candle", PlaceCandle},
        {"finishLine", PlaceFinishLine},
        {"decoration", PlaceDecoration},
        {"glitterStation", PlaceGlitterStation},
        {"packagingZone", PlacePackagingZone},
        {"groundSaw", PlaceGroundSaw},
        {"coin", PlaceCoin},
        {"verticalTurningZone", PlaceVerticalTurningZone},
        {"mud", PlaceMud},
        {"waxDropper", PlaceWaxDropper},
        {"shapeDoor", PlaceShapeDoor},
        {"meltingZone", PlaceMeltingZone},
        {"burningZone", PlaceBurningZone},
        {"crusher", PlaceCrusher},
        {"knife", PlaceKnife},
    };
    // The machines a passing camera may look through; the track, candles and coins stay drawn.
    static const std::set<std::string> machines = {"glitterStation", "packagingZone", "groundSaw",
                                                   "waxDropper",     "shapeDoor",     "meltingZone",
                                                   "burningZone",    "crusher",       "knife"};
    Transform& parent = root.GetTransform();
    for (const LevelObject& o : level.objects) {
        const auto it = placers.find(o.type);
        if (it == placers.end()) continue;
        // The table's functions return nothing, so the count beforehand tells which children are
        // new: with 5 before and 7 after, children 5 and 6 are marked. This holds only while
        // placers append directly to the parent.
        const size_t before = parent.ChildCount();
        it->second(c, o);
        if (machines.count(o.type))
            for (size_t i = before; i < parent.ChildCount(); ++i)
                parent.Child(i)->Owner().AddComponent<Obstruction>();
        // Separate from the machine test: an object may get both components, one or neither.
        if (const auto kind = TrackKindOfType(o.type))
            for (size_t i = before; i < parent.ChildCount(); ++i)
                parent.Child(i)->Owner().AddComponent<PlacedKind>().kind = *kind;
    }
}

}  // namespace wx
