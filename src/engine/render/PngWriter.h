#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace wx {

/// Writes RGBA pixels (rows bottom to top, as GL reads them) to a PNG file; false on failure.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
/// Reads a PNG (or any stb_image format) as RGBA, rows bottom to top; false on failure.
bool ReadPng(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba);
/// Reads only a PNG's size from its header; false when the file is not a readable PNG.
bool ReadPngSize(const std::string& path, int& width, int& height);

}  // namespace wx
