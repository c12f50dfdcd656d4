#pragma once

#include "engine/core/Component.h"
#include "engine/text/TextLayout.h"

#include <string>

namespace wx {

/// Text floating in the world at its object's transform (1 em = style.size world units, scaled
/// by the transform). Understands the monospace rich-text tag.
class TextLabel : public Component {
public:
    std::string text;
    TextStyle style{0.6f};
    glm::vec4 color{1.0f};
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 0.0f};
    float outlineWidth = 0.0f;  ///< em
    bool billboard = true;      ///< face the camera
    bool depthTest = false;     ///< labels read best drawn over the scene
    /// A label whose letters (one em) would stand taller than this on the screen (a fraction of
    /// its height) fades out over the next half of it, so one the camera passes close by never
    /// fills the screen; 0: drawn at any size.
    float fadeAboveScreenHeight = 0.0f;

    /// The layout for the current text and style in `font` with the size times `scale`, redone
    /// only when something changed.
    const TextLayoutResult& Layout(const FontAtlas& font, float scale = 1.0f) const;
    /// Placed on the screen rather than in the world (a ScreenLabel).
    bool OnScreen() const { return _onScreen; }

protected:
    explicit TextLabel(bool onScreen) : _onScreen(onScreen) {}

public:
    TextLabel() = default;

private:
    bool _onScreen = false;
    mutable TextLayoutResult _layout;
    mutable std::string _laidOutText;
    mutable TextStyle _laidOutStyle{-1.0f};
    mutable const FontAtlas* _laidOutFont = nullptr;  // a key of the cache, compared, never followed
};

}  // namespace wx
