#pragma once
// A baked font: one atlas texture plus glyph metrics (written by wx_bake_font). Metrics are in
// em, where 1 em is the baked pixel height (ascent − descent); y goes up from the baseline. The
// texture may come in parts: the main picture gives its top rows, and each further part named in
// the metrics (a picture as wide, at its own row) the rows below; a part may be read later.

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

    static constexpr size_t kEveryPart = static_cast<size_t>(-1);

    /// Loads the metrics and the main picture, plus the first `partsNow` parts beyond it (their
    /// files beside the metrics); the pictures are decoded when their pixels are first read. The
    /// other parts' rows stay clear, so their glyphs draw nothing, until LoadPart reads them. On
    /// failure returns false and fills `error`.
    bool Load(const std::string& pngPath, const std::string& jsonPath, std::string* error = nullptr,
              size_t partsNow = kEveryPart);
    /// Reads part `part` (1 on: part 0 is the main picture) into its rows of the texture.
    bool LoadPart(size_t part, std::string* error = nullptr);
    size_t PartCount() const { return _parts.size(); }
    bool PartLoaded(size_t part) const { return _parts.at(part).loaded; }
    bool EveryPartLoaded() const;
    /// The file of part `part`.
    const std::string& PartPath(size_t part) const { return _parts.at(part).path; }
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
    struct Part {
        std::string path;
        int top = 0;  ///< first row, from the top
        bool loaded = false;
    };

    /// Glyphs, line metrics and the parts from the metrics text, given the size of the main
    /// picture (or of the whole texture).
    bool ReadMetrics(const std::string& json, int width, int height, bool wholeTexture, std::string* error);
    void SetTexture(std::shared_ptr<Texture> texture);
    /// The picture of a part, checked for its size, undecoded.
    bool ReadPart(const Part& part, int rows, std::string& bytes, std::string* error) const;
    /// Decodes a part's picture into its rows of `rgba` (the texture's pixels); false when it
    /// does not decode as `width` × `rows`.
    static bool PaintRows(const std::string& png, int width, int height, int top, int rows,
                          std::vector<uint8_t>& rgba);
    int PartRows(size_t part) const;

    std::unordered_map<uint32_t, Glyph> _glyphs;
    std::vector<Part> _parts;
    std::string _folder;  ///< of the metrics file, where the further parts lie
    int _width = 0, _height = 0;
    std::shared_ptr<Texture> _texture;
    float _ascent = 0.8f, _descent = -0.2f, _lineHeight = 1.2f;
    bool _sdf = false;
    float _sdfSpread = 0.1f;
};

}  // namespace wx
