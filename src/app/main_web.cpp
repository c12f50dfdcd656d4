// Entry point of the browser build. WebPlatform::Run never returns, so everything on this stack
// frame lives as long as the page.
#include "platform/web/WebPlatform.h"

#include <cmath>

namespace {

using ClearColorFn = void (*)(float, float, float, float);
using ClearFn = void (*)(unsigned int);
constexpr unsigned int kColorBufferBit = 0x4000;

}  // namespace

int main() {
    wx::WebPlatform platform;

    // TODO(lead): replace from here to the end of main with `wx::RunApp(platform);`. Until then a
    // clear colour loaded through the platform's GL loader proves the page, WebGL 2 and input work.
    ClearColorFn clearColor = nullptr;
    ClearFn clear = nullptr;
    double time = 0;
    platform.Run({[&] {
                      if (wx::GlProcLoader load = platform.GlLoader()) {
                          clearColor = reinterpret_cast<ClearColorFn>(load("glClearColor"));
                          clear = reinterpret_cast<ClearFn>(load("glClear"));
                      }
                      platform.Log("web: started, data in " + platform.DataPath());
                  },
                  [&](double dt) {
                      time += dt;
                      if (!clearColor || !clear) return;
                      // Warm wax orange that glows slowly; a finger shifts it towards pink.
                      const wx::InputState& in = platform.Input();
                      const float glow = 0.05f * static_cast<float>(std::sin(time * 2.0));
                      const float touch = in.mouseDown ? in.mouseX / static_cast<float>(platform.Width()) : 0.0f;
                      clearColor(0.96f, 0.55f + glow - 0.25f * touch, 0.22f + 0.4f * touch, 1.0f);
                      clear(kColorBufferBit);
                  },
                  {}});
    return 0;
}
