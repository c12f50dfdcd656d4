#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wx {

/// Decodes UTF-8 into code points; malformed bytes become U+FFFD.
std::vector<uint32_t> DecodeUtf8(std::string_view text);
/// Encodes one code point as UTF-8.
std::string EncodeUtf8(uint32_t codepoint);

}  // namespace wx
