// The one translation unit that holds the stb_image and stb_image_write implementations.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/render/PngWriter.h"

#include "platform/FileRead.h"

#include <limits>

namespace wx {

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    // The sides are widened to size_t before multiplying, so a large picture cannot overflow int.
    // A buffer longer than needed is accepted and its tail ignored.
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return false;
    // PNG stores the top row first, while these rows start at the bottom. The flip is a setting
    // global to stb, so it goes back to 0 for other callers.
    stbi_flip_vertically_on_write(1);
    const int ok = stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4);
    stbi_flip_vertically_on_write(0);
    return ok != 0;
}

bool ReadPng(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba, size_t maxBytes) {
    const FileRead file = ReadFileUpTo(path, maxBytes);
    return file.Ok() && DecodePng(file.text, width, height, rgba);
}

bool DecodePng(const std::string& bytes, int& width, int& height, std::vector<uint8_t>& rgba) {
    // stb takes the length as an int; a longer buffer would be cut or turn negative in the cast
    // below.
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) return false;
    int channels = 0;
    stbi_set_flip_vertically_on_load(1);
    unsigned char* data =
        stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()),
                              &width, &height, &channels, 4);
    stbi_set_flip_vertically_on_load(0);
    // On failure rgba keeps its old contents, but width and height may already have been
    // overwritten.
    if (!data) return false;
    rgba.assign(data, data + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    stbi_image_free(data);
    return true;
}

bool PngSize(const std::string& bytes, int& width, int& height) {
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) return false;
    int channels = 0;
    return stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                 static_cast<int>(bytes.size()), &width, &height, &channels) != 0 &&
           width > 0 && height > 0;
}

std::string PngFault(const std::string& bytes) {
    static constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
    // Input shorter than 8 bytes also compares unequal, so past this point bytes.size() - at
    // cannot wrap below zero.
    if (bytes.compare(0, 8, kSignature, 8) != 0) return "not a PNG";
    const std::string cut = "cut short before its end chunk";
    // Each chunk: a 4-byte big-endian length, a 4-byte type, the data, a 4-byte CRC.
    size_t at = 8;
    while (bytes.size() - at >= 12) {
        const auto byte = [&](size_t i) {
            // Going through unsigned char keeps a byte such as 0xFF at 255; a signed char would
            // spread its sign over the upper bits of the length.
            return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i]));
        };
        const size_t length = byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
        // Comparing with what is left, rather than adding to at, cannot overflow and keeps at
        // within the buffer. A 13-byte chunk at 8 moves at to 33. The end chunk has to pass this
        // too, so it counts only when its CRC bytes are present.
        if (length > bytes.size() - at - 12) return cut;
        if (bytes.compare(at + 4, 4, "IEND") == 0) return {};
        at += 12 + length;
    }
    return cut;
}

}  // namespace wx
