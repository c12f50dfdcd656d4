#pragma once
// Colours written as hex: 0xRRGGBB numbers in code, "#RRGGBB" / "#RRGGBBAA" text in data files
// (level files, text colour tags). The one place that reads them.

#include <glm/vec4.hpp>

#include <optional>
#include <string_view>

namespace wx {

/// 0xRRGGBB as a colour with the given alpha.
glm::vec4 Rgb(int hex, float alpha = 1.0f);
/// "#RRGGBB" or "#RRGGBBAA", either case; anything else gives nothing.
std::optional<glm::vec4> ParseHexColor(std::string_view text);

}  // namespace wx
