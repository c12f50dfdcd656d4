#pragma once

#include "engine/core/Component.h"
#include "engine/text/TextLayout.h"

#include <string>

#include <glm/glm.hpp>

namespace wx {

class FontAtlas;

/// A text label aligned inside its element's rectangle: hAlign picks the left edge, centre or right
/// edge, vAlign the top, middle or bottom (Baseline: the first line's baseline at the middle).
/// UTF-8, with the rich-text tags TextLayout understands.
class UiText : public Component {
public:
    std::string text;
    float fontSize = 64.0f;  ///< canvas units per em
    glm::vec4 color{1.0f};
    HAlign hAlign = HAlign::Center;
    VAlign vAlign = VAlign::Middle;
    float lineSpacing = 1.0f;
    float letterSpacing = 0.0f;                      ///< extra em between characters
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 0.0f};  ///< SDF atlases only; alpha 0 for none
    float outlineWidth = 0.0f;                       ///< em
    bool shrinkToFit = false;    ///< scales the text down (never up) when it is wider than the rectangle
    bool raycastTarget = false;  ///< labels let presses through to what is under them by default

    float Alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }

    /// The layout at `pixelsPerUnit` surface pixels per canvas unit, fitted to `widthPixels` when
    /// shrinkToFit is set. Cached: laid out again only when the text, style or scale changed. The
    /// result lives until the next call.
    const TextLayoutResult& Layout(const FontAtlas& font, float pixelsPerUnit, float widthPixels) const;

private:
    mutable TextLayoutResult _layout;
    mutable std::string _laidOutText;
    mutable TextStyle _laidOutStyle{-1.0f};
    mutable float _laidOutWidth = -1.0f;
    mutable bool _laidOutShrink = false;
    mutable const FontAtlas* _laidOutFont = nullptr;  // a key of the cache, compared, never followed
};

}  // namespace wx
