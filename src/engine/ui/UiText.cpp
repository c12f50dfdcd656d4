/*
 * Lays out a label's text and keeps the result with the inputs that produced it. Equal inputs
 * return it as is; text that overflows is laid out a second time, smaller.
 */
#include "engine/ui/UiText.h"

#include "engine/text/FontAtlas.h"

namespace wx {

namespace {
bool SameStyle(const TextStyle& a, const TextStyle& b) {
    return a.size == b.size && a.hAlign == b.hAlign && a.vAlign == b.vAlign &&
           a.lineSpacing == b.lineSpacing && a.letterSpacing == b.letterSpacing;
}
}  // namespace

const TextLayoutResult& UiText::Layout(const FontAtlas& font, float pixelsPerUnit, float widthPixels) const {
    TextStyle style;
    style.size = fontSize * pixelsPerUnit;
    style.hAlign = hAlign;
    style.vAlign = vAlign;
    style.lineSpacing = lineSpacing;
    style.letterSpacing = letterSpacing;
    // Without shrinking the width is a constant -1, so resizing the rectangle alone keeps the
    // cached layout.
    const float width = shrinkToFit ? widthPixels : -1.0f;
    if (_laidOutFont == &font && _laidOutText == text && SameStyle(_laidOutStyle, style) &&
        _laidOutWidth == width && _laidOutShrink == shrinkToFit)
        return _layout;
    _layout = LayoutText(font, text, style);
    if (shrinkToFit && width > 0.0f && _layout.Size().x > width) {
        TextStyle smaller = style;
        // Text 200 wide in a width of 150 gets 0.75 of its size.
        smaller.size *= width / _layout.Size().x;
        _layout = LayoutText(font, text, smaller);
    }
    _laidOutFont = &font;
    _laidOutText = text;
    // The requested style is stored, not the shrunk one, or the next identical call would miss the
    // cache.
    _laidOutStyle = style;
    _laidOutWidth = width;
    _laidOutShrink = shrinkToFit;
    return _layout;
}

}  // namespace wx
