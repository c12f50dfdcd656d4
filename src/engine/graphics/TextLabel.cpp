/*
 * Keeps one layout per label, keyed by font address, text and scaled style. The returned reference
 * is to that cache, so a later call with another font or scale overwrites what it shows.
 */
#include "engine/graphics/TextLabel.h"

namespace wx {

namespace {
// A style field that affects layout must be compared here, or changing it leaves a stale layout.
bool SameStyle(const TextStyle& a, const TextStyle& b) {
    return a.size == b.size && a.hAlign == b.hAlign && a.vAlign == b.vAlign &&
           a.lineSpacing == b.lineSpacing && a.letterSpacing == b.letterSpacing;
}
}  // namespace

const TextLayoutResult& TextLabel::Layout(const FontAtlas& font, float scale) const {
    TextStyle effective = style;
    effective.size *= scale;
    if (_laidOutFont != &font || _laidOutText != text || !SameStyle(_laidOutStyle, effective)) {
        LayoutText(font, text, effective, _layout);
        _laidOutFont = &font;
        _laidOutText = text;
        _laidOutStyle = effective;
    }
    return _layout;
}

}  // namespace wx
