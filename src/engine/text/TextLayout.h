#pragma once
// Lays a UTF-8 string out as glyph quads. Understands the rich-text tags "<mspace=W>" … "</mspace>"
// (every character W em wide, glyph centred in its cell; "W", "Wem" or "Wpx"-free numbers) and
// "<color=#RRGGBB[AA]>" … "</color>"; any other tag is drawn as plain text.

#include "engine/text/FontAtlas.h"

#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace wx {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom, Baseline };

struct TextStyle {
    float size = 1.0f;  ///< height of 1 em in output units (pixels on screen, world units in 3D)
    HAlign hAlign = HAlign::Center;
    VAlign vAlign = VAlign::Middle;
    float lineSpacing = 1.0f;    ///< multiplier of the font's line height
    float letterSpacing = 0.0f;  ///< extra em between characters
};

struct GlyphQuad {
    glm::vec2 min{0.0f}, max{0.0f};  ///< output units, y up, relative to the layout origin
    glm::vec2 uvMin{0.0f}, uvMax{0.0f};
    glm::vec4 color{1.0f};  ///< multiplied with the item's colour (from <color> tags)
    uint32_t codepoint = 0;
};

struct TextLayoutResult {
    std::vector<GlyphQuad> quads;
    glm::vec2 min{0.0f}, max{0.0f};  ///< box of all line boxes (advance × ascent…descent)
    int lineCount = 0;
    glm::vec2 Size() const { return max - min; }
};

/// Lays `text` out with the origin at the alignment point (e.g. centre/middle → the block's centre).
TextLayoutResult LayoutText(const FontAtlas& font, std::string_view text, const TextStyle& style);
/// The same into `out`, keeping its storage: a label whose text changes lays out again without
/// the heap once its storage is large enough.
void LayoutText(const FontAtlas& font, std::string_view text, const TextStyle& style, TextLayoutResult& out);

}  // namespace wx
