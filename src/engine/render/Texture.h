#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace wx {

enum class TextureFilter { Linear, Nearest };
enum class TextureWrap { Repeat, Clamp };

/// CPU-side RGBA8 picture, rows bottom to top (GL order). Shared by std::shared_ptr.
class Texture {
public:
    Texture();
    Texture(int width, int height, glm::u8vec4 fill = {255, 255, 255, 255});
    /// A picture of known size painted only when its pixels are first wanted (a drawn picture
    /// nobody looks at costs nothing): `paint` returns width × height × 4 bytes, bottom row first.
    static std::shared_ptr<Texture> Painted(int width, int height,
                                            std::function<std::vector<uint8_t>()> paint);

    /// Process-unique id; the GPU side caches uploads by (Id, Version).
    uint64_t Id() const { return _id; }
    /// Bumped by every change.
    uint64_t Version() const { return _version; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    const std::vector<uint8_t>& Pixels() const {
        PaintIfPending();
        return _pixels;
    }
    /// Whether the pixels are still to be painted (see Painted).
    bool PaintPending() const { return static_cast<bool>(_paint); }

    /// Replaces the picture; `rgba` holds width × height × 4 bytes, bottom row first.
    void Set(int width, int height, std::vector<uint8_t> rgba);
    void SetPixel(int x, int y, glm::u8vec4 c);
    glm::u8vec4 GetPixel(int x, int y) const;
    /// Direct pixel access; call MarkChanged() afterwards.
    std::vector<uint8_t>& EditPixels() {
        PaintIfPending();
        return _pixels;
    }
    void MarkChanged() { ++_version; }

    TextureFilter filter = TextureFilter::Linear;
    TextureWrap wrap = TextureWrap::Repeat;
    bool mipmaps = true;

private:
    void PaintIfPending() const;

    uint64_t _id;
    uint64_t _version = 1;
    int _width = 0;
    int _height = 0;
    mutable std::vector<uint8_t> _pixels;
    mutable std::function<std::vector<uint8_t>()> _paint;
};

}  // namespace wx
