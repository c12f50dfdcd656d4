#include "engine/text/FontAtlas.h"

#include "engine/render/PngWriter.h"
#include "platform/FileRead.h"

#include <nlohmann/json.hpp>

namespace wx {

namespace {

bool Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

}  // namespace

bool FontAtlas::Load(const std::string& pngPath, const std::string& jsonPath, std::string* error) {
    const FileRead metrics = ReadFileUpTo(jsonPath, kMaxMetricsBytes);
    if (!metrics.Ok()) return Fail(error, "cannot open font metrics " + jsonPath + ": " + metrics.error);
    FileRead picture = ReadFileUpTo(pngPath, kMaxPictureBytes);
    if (!picture.Ok()) return Fail(error, "cannot read font atlas " + pngPath + ": " + picture.error);
    int w = 0, h = 0;
    std::string fault = PngFault(picture.text);
    if (fault.empty() && !PngSize(picture.text, w, h)) fault = "no picture size in its header";
    if (!fault.empty()) return Fail(error, "cannot read font atlas " + pngPath + ": " + fault);
    std::string why;
    if (!ReadMetrics(metrics.text, w, h, &why)) return Fail(error, jsonPath + ": " + why);
    // The picture is decoded when it is first drawn: text is laid out from the metrics alone, so
    // a run that draws nothing never decodes it. Pixels that do not decode as the size the header
    // gave are drawn as a clear atlas.
    SetTexture(Texture::Painted(w, h, [bytes = std::move(picture.text), w, h] {
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;
        if (!DecodePng(bytes, width, height, rgba) || width != w || height != h)
            rgba.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
        return rgba;
    }));
    return true;
}

bool FontAtlas::LoadFromMemory(const std::string& jsonText, int width, int height, std::vector<uint8_t> rgba,
                               std::string* error) {
    if (!ReadMetrics(jsonText, width, height, error)) return false;
    auto texture = std::make_shared<Texture>();
    texture->Set(width, height, std::move(rgba));
    SetTexture(std::move(texture));
    return true;
}

void FontAtlas::SetTexture(std::shared_ptr<Texture> texture) {
    _texture = std::move(texture);
    _texture->wrap = TextureWrap::Clamp;
    _texture->mipmaps = true;
}

bool FontAtlas::ReadMetrics(const std::string& jsonText, int width, int height, std::string* error) {
    nlohmann::json j = nlohmann::json::parse(jsonText, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return Fail(error, "not a JSON object");
    try {
        const float atlasW = j.at("width").get<float>(), atlasH = j.at("height").get<float>();
        if (static_cast<int>(atlasW) != width || static_cast<int>(atlasH) != height)
            return Fail(error, "atlas size does not match the picture");
        _ascent = j.at("ascent").get<float>();
        _descent = j.at("descent").get<float>();
        _lineHeight = j.at("lineHeight").get<float>();
        _sdf = j.value("sdf", false);
        _sdfSpread = j.value("spread", 0.1f);
        _glyphs.clear();
        for (const auto& g : j.at("glyphs")) {
            Glyph glyph;
            glyph.codepoint = g.at("cp").get<uint32_t>();
            const float x = g.at("x").get<float>(), y = g.at("y").get<float>();
            const float w = g.at("w").get<float>(), h = g.at("h").get<float>();
            // Atlas rectangles are in PNG pixels from the top left; textures are bottom-up.
            glyph.uvMin = {x / atlasW, 1.0f - (y + h) / atlasH};
            glyph.uvMax = {(x + w) / atlasW, 1.0f - y / atlasH};
            const auto& plane = g.at("plane");  // left, bottom, right, top in em
            glyph.planeMin = {plane.at(0).get<float>(), plane.at(1).get<float>()};
            glyph.planeMax = {plane.at(2).get<float>(), plane.at(3).get<float>()};
            glyph.advance = g.at("advance").get<float>();
            _glyphs[glyph.codepoint] = glyph;
        }
    } catch (const nlohmann::json::exception& e) {
        return Fail(error, std::string("bad font metrics: ") + e.what());
    }
    return true;
}

const Glyph* FontAtlas::Find(uint32_t codepoint) const {
    auto it = _glyphs.find(codepoint);
    return it == _glyphs.end() ? nullptr : &it->second;
}

}  // namespace wx
