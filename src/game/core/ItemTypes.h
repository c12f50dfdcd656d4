#pragma once

#include <cstdint>

namespace wx {

/// Kind of cosmetic item; stored as a 32-bit integer.
enum class ItemTypes : int32_t { Glitter = 0, CandleMesh = 1, Ribbon = 2 };

}  // namespace wx
