#include "engine/text/FontAtlas.h"

#include "engine/render/PngWriter.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace wx {

namespace {

bool Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

}  // namespace

bool FontAtlas::Load(const std::string& pngPath, const std::string& jsonPath, std::string* error) {
    std::ifstream in(jsonPath);
    if (!in) return Fail(error, "cannot open font metrics " + jsonPath);
    std::stringstream text;
    text << in.rdbuf();
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    if (!ReadPng(pngPath, w, h, rgba)) return Fail(error, "cannot read font atlas " + pngPath);
    std::string why;
    if (!LoadFromMemory(text.str(), w, h, std::move(rgba), &why)) return Fail(error, jsonPath + ": " + why);
    return true;
}

bool FontAtlas::LoadFromMemory(const std::string& jsonText, int width, int height, std::vector<uint8_t> rgba,
                               std::string* error) {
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
    _texture = std::make_shared<Texture>();
    _texture->Set(width, height, std::move(rgba));
    _texture->wrap = TextureWrap::Clamp;
    _texture->mipmaps = true;
    return true;
}

const Glyph* FontAtlas::Find(uint32_t codepoint) const {
    auto it = _glyphs.find(codepoint);
    return it == _glyphs.end() ? nullptr : &it->second;
}

}  // namespace wx
