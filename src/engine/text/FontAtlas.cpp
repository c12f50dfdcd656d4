/*
 * Turns a JSON metrics text and one or more PNG pictures into a glyph table and one texture. Load
 * reads the files, lets ReadMetrics fill the glyphs and the list of parts, and hands the undecoded
 * pictures to a painter that fills the texture later; LoadPart adds the rows of a part left out
 * then. LoadFromMemory takes pixels already decoded and counts every part as loaded. The rows of a
 * part follow from the part list and the atlas height, so ReadMetrics has to succeed before a part
 * is read or painted.
 */
#include "engine/text/FontAtlas.h"

#include "engine/render/PngWriter.h"
#include "platform/FileRead.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace wx {

namespace {

// Gives the failing caller its return value in one expression; a null error is allowed and drops
// the message.
bool Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

}  // namespace

bool FontAtlas::Load(const std::string& pngPath, const std::string& jsonPath, std::string* error,
                     size_t partsNow) {
    const FileRead metrics = ReadFileUpTo(jsonPath, kMaxMetricsBytes);
    if (!metrics.Ok()) return Fail(error, "cannot open font metrics " + jsonPath + ": " + metrics.error);
    FileRead picture = ReadFileUpTo(pngPath, kMaxPictureBytes);
    if (!picture.Ok()) return Fail(error, "cannot read font atlas " + pngPath + ": " + picture.error);
    int w = 0, h = 0;
    std::string fault = PngFault(picture.text);
    // Only the header is read here, which gives ReadMetrics a size to check without decoding any
    // pixels.
    if (fault.empty() && !PngSize(picture.text, w, h)) fault = "no picture size in its header";
    if (!fault.empty()) return Fail(error, "cannot read font atlas " + pngPath + ": " + fault);
    const size_t slash = jsonPath.find_last_of('/');
    // Set before ReadMetrics, which puts it in front of the file name of each further part.
    // "fonts/a.json" gives "fonts/"; a path without a slash gives an empty folder, so the parts
    // are looked up by their bare names.
    _folder = slash == std::string::npos ? "" : jsonPath.substr(0, slash + 1);
    std::string why;
    if (!ReadMetrics(metrics.text, w, h, false, &why)) return Fail(error, jsonPath + ": " + why);
    // Has to follow ReadMetrics, which builds the part list anew.
    _parts[0].path = pngPath;
    // A part's picture is decoded when the texture is first drawn: text is laid out from the
    // metrics alone, so a run that draws nothing never decodes it. Pixels that do not decode as
    // the size the header gave are drawn clear.
    struct Picture {
        std::string bytes;
        int top = 0, rows = 0;
    };
    std::vector<Picture> pictures;
    pictures.push_back({std::move(picture.text), 0, h});
    _parts[0].loaded = true;
    // Part 0 is already in the list, so partsNow counts from part 1: 0 reads the main picture
    // alone, and kEveryPart is the largest size_t, leaving the part count as the only limit.
    for (size_t i = 1; i < _parts.size() && i <= partsNow; ++i) {
        Picture p{{}, _parts[i].top, PartRows(i)};
        if (!ReadPart(_parts[i], p.rows, p.bytes, error)) return false;
        pictures.push_back(std::move(p));
        _parts[i].loaded = true;
    }
    // The painter runs after Load has returned, so it owns the picture bytes and copies of the
    // sizes and holds no pointer to this atlas. Its buffer starts as zeros, which is why rows
    // without a picture stay clear.
    const int height = _height;
    SetTexture(Texture::Painted(w, height, [pictures = std::move(pictures), w, height] {
        std::vector<uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(height) * 4, 0);
        for (const Picture& p : pictures) PaintRows(p.bytes, w, height, p.top, p.rows, rgba);
        return rgba;
    }));
    return true;
}

bool FontAtlas::LoadPart(size_t part, std::string* error) {
    // Needs a texture from an earlier load. Part 0 is refused because the main picture comes with
    // Load.
    if (part == 0 || part >= _parts.size() || !_texture) return Fail(error, "no such part of the font atlas");
    if (_parts[part].loaded) return true;
    std::string bytes;
    const int rows = PartRows(part);
    if (!ReadPart(_parts[part], rows, bytes, error)) return false;
    if (!PaintRows(bytes, _texture->Width(), _texture->Height(), _parts[part].top, rows,
                   _texture->EditPixels()))
        return Fail(error, "cannot decode font atlas " + _parts[part].path);
    // Reached only when the rows were painted. The loaded flag follows, so a part that failed to
    // read or decode can be asked for again.
    _texture->MarkChanged();
    _parts[part].loaded = true;
    return true;
}

bool FontAtlas::EveryPartLoaded() const {
    for (const Part& p : _parts)
        if (!p.loaded) return false;
    return true;
}

// A part reaches down to the top of the next one, and the last to the bottom of the atlas. With
// tops 0 and 60 in an atlas 100 high, the parts have 60 and 40 rows.
int FontAtlas::PartRows(size_t part) const {
    return (part + 1 < _parts.size() ? _parts[part + 1].top : _height) - _parts[part].top;
}

bool FontAtlas::ReadPart(const Part& part, int rows, std::string& bytes, std::string* error) const {
    FileRead picture = ReadFileUpTo(part.path, kMaxPictureBytes);
    if (!picture.Ok()) return Fail(error, "cannot read font atlas " + part.path + ": " + picture.error);
    int w = 0, h = 0;
    std::string fault = PngFault(picture.text);
    if (fault.empty() && !PngSize(picture.text, w, h)) fault = "no picture size in its header";
    // A part must be as wide as the atlas and exactly as high as its rows, since PaintRows copies
    // it as one block.
    if (fault.empty() && (w != _width || h != rows)) fault = "its size does not match its rows of the atlas";
    if (!fault.empty()) return Fail(error, "cannot read font atlas " + part.path + ": " + fault);
    bytes = std::move(picture.text);
    return true;
}

bool FontAtlas::PaintRows(const std::string& png, int width, int height, int top, int rows,
                          std::vector<uint8_t>& rgba) {
    int w = 0, h = 0;
    std::vector<uint8_t> part;
    // The size of the decoded pixels is checked before the copy, so a picture of another size
    // cannot write outside its rows. For height 100, top 60 and 40 rows the copy starts at row 0
    // of the buffer; for top 0 and 60 rows it starts at row 40.
    if (!DecodePng(png, w, h, part) || w != width || h != rows) return false;
    // Both are bottom row first: the part's last row is the texture's row height - top - rows.
    std::copy(part.begin(), part.end(),
              rgba.begin() + static_cast<std::ptrdiff_t>(height - top - rows) * width * 4);
    return true;
}

bool FontAtlas::LoadFromMemory(const std::string& jsonText, int width, int height, std::vector<uint8_t> rgba,
                               std::string* error) {
    // Here the given height is that of the whole texture, so it is compared with the full atlas
    // height and not with the rows of part 0.
    if (!ReadMetrics(jsonText, width, height, true, error)) return false;
    for (Part& p : _parts) p.loaded = true;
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

bool FontAtlas::ReadMetrics(const std::string& jsonText, int width, int height, bool wholeTexture,
                            std::string* error) {
    // Parsing without exceptions gives a discarded value for malformed text. The lookups below do
    // throw on a missing key or a wrong type, and the catch turns that into an error message.
    nlohmann::json j = nlohmann::json::parse(jsonText, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return Fail(error, "not a JSON object");
    try {
        const float atlasW = j.at("width").get<float>(), atlasH = j.at("height").get<float>();
        _width = static_cast<int>(atlasW);
        _height = static_cast<int>(atlasH);
        // Part 0 starts at row 0 with no path yet; Load fills that in.
        _parts.assign(1, Part{});
        for (const auto& p : j.value("parts", nlohmann::json::array())) {
            const int top = p.at("y").get<int>();
            // Tops must rise strictly and stay inside the atlas, so PartRows gives at least one
            // row for each further part and for the one above it.
            if (top <= _parts.back().top || top >= _height) return Fail(error, "atlas parts out of order");
            _parts.push_back({_folder + p.at("png").get<std::string>(), top, false});
        }
        if (_width != width || height != (wholeTexture ? _height : PartRows(0)))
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
            // If a code point is listed twice, the later entry wins.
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
