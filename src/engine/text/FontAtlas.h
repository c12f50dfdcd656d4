#pragma once
// A baked font: one atlas picture plus glyph metrics (written by wx_bake_font). Metrics are in
// em, where 1 em is the baked pixel height (ascent − descent); y goes up from the baseline.

#include "engine/render/Texture.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

namespace wx {

struct Glyph {
    uint32_t codepoint = 0;
    glm::vec2 uvMin{0.0f}, uvMax{0.0f};        ///< in the atlas (GL orientation, v up)
    glm::vec2 planeMin{0.0f}, planeMax{0.0f};  ///< quad relative to the pen on the baseline, em
    float advance = 0.0f;                      ///< em
};

class FontAtlas {
public:
    /// The metrics file is not read past this (the shipped one takes under 30 KB).
    static constexpr size_t kMaxMetricsBytes = 4 << 20;
    /// Nor the picture past this (the shipped one takes under 300 KB).
    static constexpr size_t kMaxPictureBytes = 16 << 20;

    /// Loads the metrics and the picture's size, which its header gives; the picture itself is
    /// decoded when its pixels are first read. On failure returns false and fills `error`.
    bool Load(const std::string& pngPath, const std::string& jsonPath, std::string* error = nullptr);
    /// Same from memory: the json text and decoded RGBA pixels (rows bottom first, as ReadPng gives them).
    bool LoadFromMemory(const std::string& json, int width, int height, std::vector<uint8_t> rgba,
                        std::string* error = nullptr);

    /// The glyph, or nullptr when the atlas lacks it.
    const Glyph* Find(uint32_t codepoint) const;
    float Ascent() const { return _ascent; }
    float Descent() const { return _descent; }  ///< negative
    float LineHeight() const { return _lineHeight; }
    /// Whether the atlas holds signed distances (alpha 0.5 on the outline) rather than coverage.
    bool IsSdf() const { return _sdf; }
    /// Distance in em between alpha 0.5 and alpha 0 (or 1) in an SDF atlas.
    float SdfSpread() const { return _sdfSpread; }
    const std::shared_ptr<Texture>& AtlasTexture() const { return _texture; }
    size_t GlyphCount() const { return _glyphs.size(); }

private:
    /// Glyphs and line metrics from the metrics text of an atlas of the given size.
    bool ReadMetrics(const std::string& json, int width, int height, std::string* error);
    void SetTexture(std::shared_ptr<Texture> texture);

    std::unordered_map<uint32_t, Glyph> _glyphs;
    std::shared_ptr<Texture> _texture;
    float _ascent = 0.8f, _descent = -0.2f, _lineHeight = 1.2f;
    bool _sdf = false;
    float _sdfSpread = 0.1f;
};

}  // namespace wx
