#pragma once
// 2D outlines for prisms (candle shapes), counter-clockwise, centred on the origin.

#include <vector>

#include <glm/glm.hpp>

namespace wx::Outlines {

/// Regular polygon with `sides` corners on a circle of `radius`, first corner straight up.
std::vector<glm::vec2> RegularPolygon(int sides, float radius);
/// Star with `points` tips; tips on `outerRadius`, inner corners on `innerRadius`, first tip up.
std::vector<glm::vec2> Star(int points, float outerRadius, float innerRadius);
/// Heart about `size` wide and high, point down, from `segments` samples.
std::vector<glm::vec2> Heart(float size, int segments = 48);

}  // namespace wx::Outlines
