/*
 * Converts packed integers and hex text into float colours by dividing each 8-bit channel by 255.
 */
#include "engine/render/Color.h"

namespace wx {

glm::vec4 Rgb(int hex, float alpha) {
    return {static_cast<float>((hex >> 16) & 255) / 255.0f, static_cast<float>((hex >> 8) & 255) / 255.0f,
            static_cast<float>(hex & 255) / 255.0f, alpha};
}

std::optional<glm::vec4> ParseHexColor(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    // Starting from ones leaves alpha at 1 when the text has only six digits.
    glm::vec4 c(1.0f);
    for (size_t i = 1, k = 0; i < text.size(); i += 2, ++k) {
        int value = 0;
        for (size_t d = i; d < i + 2; ++d) {
            const char ch = text[d];
            const int digit = ch >= '0' && ch <= '9'   ? ch - '0'
                              : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                              : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                                       : -1;
            if (digit < 0) return std::nullopt;
            // Two digits build one byte, high digit first: "80" gives 8 * 16 + 0 = 128, stored as
            // about 0.502.
            value = value * 16 + digit;
        }
        c[static_cast<int>(k)] = static_cast<float>(value) / 255.0f;
    }
    return c;
}

}  // namespace wx
