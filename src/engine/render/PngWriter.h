#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace wx {

/// The cap of ReadPng: above any picture the game or its tests read.
inline constexpr size_t kMaxPngBytes = 64u << 20;

/// Writes RGBA pixels (rows bottom to top, as GL reads them) to a PNG file; false on failure.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
/// Reads a PNG file of at most `maxBytes` (platform/FileRead.h) as RGBA, rows bottom to top; false
/// on failure.
bool ReadPng(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba,
             size_t maxBytes = kMaxPngBytes);
/// Decodes a PNG's bytes as RGBA, rows bottom to top; false when they do not decode.
bool DecodePng(const std::string& bytes, int& width, int& height, std::vector<uint8_t>& rgba);
/// The size a PNG's header gives, without decoding its pixels; false when the bytes are no PNG.
bool PngSize(const std::string& bytes, int& width, int& height);
/// What keeps the bytes from being a whole PNG ("not a PNG", "cut short before its end chunk"),
/// empty when every chunk is there: a file cut short may have a header that still reads.
std::string PngFault(const std::string& bytes);

}  // namespace wx
