#pragma once
// Small helpers for laying out the screens in code: elements, images, labels, buttons and the
// game's colours. Positions and sizes are canvas units of the 1080 × 1920 reference screen.

#include "engine/render/Color.h"
#include "engine/render/Texture.h"
#include "engine/text/TextLayout.h"
#include "game/core/ScreenTexts.h"

#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace wx {

class Scene;
class SceneObject;
class Transform;
class UiButton;
class UiImage;
class UiRect;
class UiText;

namespace ui {

/// The game's palette.
inline constexpr int kInk = 0x3d2a6b;     ///< outlines and dark text
inline constexpr int kGreen = 0x34c759;   ///< go / claim
inline constexpr int kOrange = 0xff9f1c;  ///< longer stack
inline constexpr int kBlue = 0x2ec4f1;    ///< bonus, retry
inline constexpr int kPink = 0xff4f8b;    ///< shop
inline constexpr int kGold = 0xffd23f;    ///< scores

/// An element anchored at one point of its parent (0…1); `position` places its centre from there.
SceneObject& Element(Scene& scene, Transform& parent, const std::string& name, glm::vec2 anchor,
                     glm::vec2 size, glm::vec2 position = glm::vec2(0.0f));
/// An element stretched over its parent.
SceneObject& Fill(Scene& scene, Transform& parent, const std::string& name, float inset = 0.0f);
UiImage& Image(SceneObject& o, std::shared_ptr<Texture> sprite, glm::vec4 color = glm::vec4(1.0f),
               float cornerRadius = 0.0f);
/// A flat rounded panel with a darker lip under it, for the bright sticker look. The element's own
/// image is the lip; the returned face is its first child. Add content after it.
UiImage& Panel(Scene& scene, SceneObject& o, int color, float cornerRadius, float lip = 12.0f,
               int lipColor = -1);
/// A label filling its element; bold look from a dark outline.
UiText& Label(SceneObject& o, const std::string& text, float fontSize, glm::vec4 color = glm::vec4(1.0f),
              float outline = 0.09f, glm::vec4 outlineColor = Rgb(kInk));
/// A label on its own child element filling `parent`.
UiText& ChildLabel(Scene& scene, SceneObject& parent, const std::string& name, const std::string& text,
                   float fontSize, glm::vec2 position = glm::vec2(0.0f), glm::vec2 size = glm::vec2(0.0f));
/// A child label showing one of the fixed screen texts, in the language in force and again after a switch.
UiText& FixedLabel(Scene& scene, SceneObject& parent, const std::string& name, const char* ScreenTexts::*text,
                   float fontSize, glm::vec2 position = glm::vec2(0.0f), glm::vec2 size = glm::vec2(0.0f));
/// Makes the element a button tagged "Button" that calls `onClick`.
UiButton& Button(SceneObject& o, std::function<void()> onClick);
/// A picture child, centred, not taking presses.
UiImage& Icon(Scene& scene, SceneObject& parent, const std::string& name, std::shared_ptr<Texture> sprite,
              glm::vec2 size, glm::vec2 position = glm::vec2(0.0f));

}  // namespace ui
}  // namespace wx
