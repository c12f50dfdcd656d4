/*
 * Turns a UTF-8 string into positioned glyph quads in two passes. The first walks the code points
 * with a pen, starting with the first baseline at y 0, applies tags as it meets them and notes the
 * width and first quad of each line. The second shifts every quad by its line's horizontal offset
 * and the block's vertical one, which can be known only once all widths and the last baseline are.
 * Text that does not parse as a known tag goes through as ordinary characters.
 */
#include "engine/text/TextLayout.h"

#include "engine/render/Color.h"
#include "engine/text/Utf8.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

namespace wx {

namespace {

struct Tag {
    enum Kind { MspaceOpen, MspaceClose, ColorOpen, ColorClose } kind;
    size_t length;  // code points the tag spans, brackets included
    float value = 0;
    glm::vec4 color{1.0f};
};

// Copies a range as ASCII. One code point above 0x7F empties the whole result, so such a tag body
// matches no known tag.
std::string Narrow(const std::vector<uint32_t>& cps, size_t from, size_t to) {
    std::string s;
    for (size_t i = from; i < to; ++i) {
        if (cps[i] > 0x7F) return {};
        s += static_cast<char>(cps[i]);
    }
    return s;
}

// Reads a width that is not negative: "0.6em" and "0.6" both give 0.6. The whole text must be used
// up, so "0.6px" is refused.
std::optional<float> ParseEm(std::string v) {
    if (v.size() > 2 && v.compare(v.size() - 2, 2, "em") == 0) v.resize(v.size() - 2);
    if (!v.empty() && v.front() == '"' && v.back() == '"' && v.size() >= 2) v = v.substr(1, v.size() - 2);
    // strtof, not from_chars: the browser build's C++ library has no floating-point from_chars.
    if (v.empty() || std::isspace(static_cast<unsigned char>(v.front()))) return std::nullopt;
    char* end = nullptr;
    const float out = std::strtof(v.c_str(), &end);
    // Written as !(out >= 0) so that NaN is refused along with negative numbers; the finite check
    // refuses infinity.
    if (end != v.c_str() + v.size() || !(out >= 0) || !std::isfinite(out)) return std::nullopt;
    return out;
}

// A known tag starting at cps[i] == '<', or nothing (then the '<' is plain text).
std::optional<Tag> ParseTag(const std::vector<uint32_t>& cps, size_t i) {
    // The search stops at another '<' as well, so in "a < b <color=#FF0000>" the first '<' stays
    // text and the tag after it is still found.
    size_t end = i + 1;
    while (end < cps.size() && cps[end] != '>' && cps[end] != '<') ++end;
    if (end >= cps.size() || cps[end] != '>') return std::nullopt;
    const std::string body = Narrow(cps, i + 1, end);
    // Both brackets count: "</color>" is 8 code points long.
    const size_t length = end - i + 1;
    if (body == "/mspace") return Tag{Tag::MspaceClose, length};
    if (body == "/color") return Tag{Tag::ColorClose, length};
    if (body.rfind("mspace=", 0) == 0) {
        if (auto v = ParseEm(body.substr(7))) return Tag{Tag::MspaceOpen, length, *v};
    }
    if (body.rfind("color=", 0) == 0) {
        if (auto c = ParseHexColor(std::string_view(body).substr(6)))
            return Tag{Tag::ColorOpen, length, 0, *c};
    }
    return std::nullopt;
}

// A line's quads run from firstQuad to the firstQuad of the next line, or to the end of the list
// for the last line.
struct Line {
    size_t firstQuad = 0;
    float width = 0;
};

}  // namespace

TextLayoutResult LayoutText(const FontAtlas& font, std::string_view text, const TextStyle& style) {
    TextLayoutResult out;
    LayoutText(font, text, style, out);
    return out;
}

void LayoutText(const FontAtlas& font, std::string_view text, const TextStyle& style, TextLayoutResult& out) {
    // Working lists kept from one layout to the next (layouts run on the scene's thread).
    thread_local std::vector<uint32_t> cps;
    thread_local std::vector<Line> lines;
    thread_local std::vector<glm::vec4> colors;
    DecodeUtf8(text, cps);
    // There is one line from the start, so empty text still gives a line count of 1 and a box one
    // line high.
    lines.assign(1, Line{});
    // The white at the bottom of the stack is never popped, so colors.back() is valid even after a
    // surplus closing tag.
    colors.assign(1, glm::vec4(1.0f));
    out.quads.clear();
    const float size = style.size;
    const float lineStep = font.LineHeight() * style.lineSpacing * size;
    float penX = 0;
    float baseline = 0;
    std::optional<float> mspace;
    const Glyph* fallback = font.Find('?');

    for (size_t i = 0; i < cps.size(); ++i) {
        const uint32_t cp = cps[i];
        if (cp == '<') {
            if (auto tag = ParseTag(cps, i)) {
                switch (tag->kind) {
                    case Tag::MspaceOpen:
                        // Widths do not nest as colours do: a second opening tag replaces the
                        // first, and one closing tag returns to the glyphs' own advances.
                        mspace = tag->value;
                        break;
                    case Tag::MspaceClose:
                        mspace.reset();
                        break;
                    case Tag::ColorOpen:
                        colors.push_back(tag->color);
                        break;
                    case Tag::ColorClose:
                        if (colors.size() > 1) colors.pop_back();
                        break;
                }
                // One less than the tag's length, because the loop's own ++i steps over the last
                // code point.
                i += tag->length - 1;
                continue;
            }
        }
        if (cp == '\n') {
            lines.back().width = penX;
            lines.push_back({out.quads.size(), 0});
            penX = 0;
            baseline -= lineStep;
            continue;
        }
        // Skipped so that "\r\n" breaks the line once.
        if (cp == '\r') continue;
        const Glyph* g = font.Find(cp);
        if (!g) g = fallback;
        // With neither the glyph nor '?' in the font, the character takes no room at all.
        if (!g) continue;
        // Letter spacing applies only outside mspace, and also after the last character of a line,
        // so it counts in the line's width.
        const float advance = (mspace ? *mspace : g->advance + style.letterSpacing) * size;
        // In a monospace cell the glyph's own advance box is centred in the fixed cell.
        const float offset = mspace ? (advance - g->advance * size) * 0.5f : 0.0f;
        // A glyph with an empty box, such as a space, adds no quad but still moves the pen.
        if (g->planeMax.x > g->planeMin.x && g->planeMax.y > g->planeMin.y) {
            GlyphQuad q;
            q.min = {penX + offset + g->planeMin.x * size, baseline + g->planeMin.y * size};
            q.max = {penX + offset + g->planeMax.x * size, baseline + g->planeMax.y * size};
            q.uvMin = g->uvMin;
            q.uvMax = g->uvMax;
            q.color = colors.back();
            q.codepoint = cp;
            out.quads.push_back(q);
        }
        penX += advance;
    }
    lines.back().width = penX;
    out.lineCount = static_cast<int>(lines.size());

    // Alignment: shift each line horizontally, the whole block vertically.
    float maxWidth = 0;
    for (const Line& l : lines) maxWidth = std::max(maxWidth, l.width);
    // The block reaches from the ascent of the first line to the descent of the last. With ascent
    // 0.8, descent -0.2, line height 1.2 and size 10, two lines give top 8 and bottom -12 - 2 =
    // -14; Middle then shifts by 3, to 11 and -11.
    const float top = font.Ascent() * size;
    const float bottom = baseline + font.Descent() * size;
    float dy = 0;
    switch (style.vAlign) {
        case VAlign::Top:
            dy = -top;
            break;
        case VAlign::Middle:
            dy = -(top + bottom) * 0.5f;
            break;
        case VAlign::Bottom:
            dy = -bottom;
            break;
        case VAlign::Baseline:
            dy = 0;
            break;
    }
    auto lineShift = [&](float width) {
        switch (style.hAlign) {
            case HAlign::Left:
                return 0.0f;
            case HAlign::Center:
                return -width * 0.5f;
            case HAlign::Right:
                return -width;
        }
        return 0.0f;
    };
    for (size_t li = 0; li < lines.size(); ++li) {
        const size_t end = li + 1 < lines.size() ? lines[li + 1].firstQuad : out.quads.size();
        const float dx = lineShift(lines[li].width);
        for (size_t q = lines[li].firstQuad; q < end; ++q) {
            out.quads[q].min += glm::vec2(dx, dy);
            out.quads[q].max += glm::vec2(dx, dy);
        }
    }
    out.min = {lineShift(maxWidth), bottom + dy};
    out.max = {lineShift(maxWidth) + maxWidth, top + dy};
}

}  // namespace wx
