#pragma once
// A small anti-aliased painter for the UI's pictures: shapes are signed distance functions in
// picture pixels (y up), composited one over the other with "over" blending.

#include "engine/render/Texture.h"

#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace wx::paint {

/// Signed distance in pixels: negative inside.
using Shape = std::function<float(glm::vec2)>;

Shape Circle(glm::vec2 centre, float radius);
Shape Box(glm::vec2 centre, glm::vec2 halfSize, float cornerRadius = 0.0f);
/// A stroke from a to b with round caps.
Shape Segment(glm::vec2 a, glm::vec2 b, float halfWidth);
/// A closed polygon (any winding, may be concave).
Shape Polygon(std::vector<glm::vec2> points);
/// A regular star (points ≥ 3) or, with innerRadius = outer·cos(π/n), a regular polygon.
Shape Star(glm::vec2 centre, int points, float outerRadius, float innerRadius, float turnDegrees = 90.0f);
/// A ring sector from startDeg to endDeg (counter-clockwise from +x) between two radii.
Shape Arc(glm::vec2 centre, float innerRadius, float outerRadius, float startDeg, float endDeg);
Shape Union(Shape a, Shape b);
Shape Subtract(Shape a, Shape b);
Shape Intersect(Shape a, Shape b);
/// The shape's outline band of the given width.
Shape Outline(Shape s, float width);
/// Grown (positive) or shrunk (negative) by pixels.
Shape Grow(Shape s, float pixels);

class Picture {
public:
    Picture(int width, int height);
    int Width() const { return _w; }
    int Height() const { return _h; }
    /// Paints the shape in a colour.
    void Fill(const Shape& shape, glm::vec4 color);
    /// Paints the shape with a vertical gradient (bottom colour at y = y0, top at y = y1).
    void FillGradient(const Shape& shape, glm::vec4 bottom, glm::vec4 top, float y0, float y1);
    /// A shadow: the shape offset, softened.
    void Shadow(const Shape& shape, glm::vec2 offset, float softness, glm::vec4 color);
    std::shared_ptr<Texture> ToTexture() const;

private:
    void Blend(int x, int y, glm::vec4 c);
    /// Calls `pixel` with the distance for every pixel within `reach` outside the shape or inside it.
    void ForCovered(const Shape& s, float reach, const std::function<void(int, int, float)>& pixel) const;
    int _w, _h;
    std::vector<glm::vec4> _px;  // straight alpha
};

}  // namespace wx::paint
