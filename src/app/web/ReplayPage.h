#pragma once
// The browser page's replays: the win and fail screens offer to watch the run again (at normal or
// double speed, with a skip) and to save it as a file or a link; a replay opened from a file or a
// link (#replay=… in the address: nothing leaves the device unless the player shares it) is
// checked like any input from outside before it plays.

namespace wx {

class App;
class WebPlatform;

/// Adds the page's replay bar and window.waxline's replay members (docs/runner.md); a replay in
/// the address plays once the game is up.
void InstallReplayPage(App& app, WebPlatform& platform);

}  // namespace wx
