/*
 * Holds a picture's pixels and the id and version by which a cached copy can be recognised. A
 * picture may start with only its size and a paint function; the first access to its pixels runs
 * that function once.
 */
#include "engine/render/Texture.h"

#include <atomic>

namespace wx {

namespace {
// Atomic, so textures made on different threads still get different ids; 0 is not handed out at
// the start.
std::atomic<uint64_t> nextTextureId{1};
}

Texture::Texture() : _id(nextTextureId.fetch_add(1)) {}

Texture::Texture(int width, int height, glm::u8vec4 fill) : Texture() {
    _width = width;
    _height = height;
    _pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (size_t i = 0; i < _pixels.size(); i += 4) {
        _pixels[i] = fill.r;
        _pixels[i + 1] = fill.g;
        _pixels[i + 2] = fill.b;
        _pixels[i + 3] = fill.a;
    }
}

std::shared_ptr<Texture> Texture::Painted(int width, int height,
                                          std::function<std::vector<uint8_t>()> paint) {
    auto tex = std::make_shared<Texture>();
    tex->_width = width;
    tex->_height = height;
    tex->_paint = std::move(paint);
    return tex;
}

void Texture::PaintIfPending() const {
    if (!_paint) return;
    // The function is taken out and cleared before it runs, since a moved-from std::function may
    // still hold something. The version stays, as nobody has seen earlier pixels.
    const auto paint = std::move(_paint);
    _paint = nullptr;
    _pixels = paint();
    // Makes the size fit whatever paint returned: missing bytes become 0 and extra ones are
    // dropped.
    _pixels.resize(static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4);
}

void Texture::Set(int width, int height, std::vector<uint8_t> rgba) {
    // A paint still pending would otherwise overwrite the new pixels at the next access.
    _paint = nullptr;
    _width = width;
    _height = height;
    _pixels = std::move(rgba);
    _pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    ++_version;
}

void Texture::SetPixel(int x, int y, glm::u8vec4 c) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    // Painting has to come first: until then _pixels is empty, and a later paint would wipe out
    // this change.
    PaintIfPending();
    uint8_t* p =
        &_pixels[(static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
    ++_version;
}

glm::u8vec4 Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return {0, 0, 0, 0};
    PaintIfPending();
    const uint8_t* p =
        &_pixels[(static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace wx
