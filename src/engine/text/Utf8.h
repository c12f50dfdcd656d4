#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wx {

/// Decodes UTF-8 into code points; malformed bytes become U+FFFD.
std::vector<uint32_t> DecodeUtf8(std::string_view text);
/// The same into `out` (emptied first, its storage kept).
void DecodeUtf8(std::string_view text, std::vector<uint32_t>& out);

}  // namespace wx
