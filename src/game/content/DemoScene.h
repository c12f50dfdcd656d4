#pragma once

namespace wx {

class Scene;

/// A stretch of track with a row of candles lying across it, a floating price label and the level
/// label: what the play command shows until the game's own scenes exist.
void BuildDemoScene(Scene& scene);

}  // namespace wx
