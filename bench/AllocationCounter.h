#pragma once
// Counts heap allocations made through the global operator new in the benchmark binary, so a
// benchmark can report allocations per iteration.

#include <cstdint>

namespace wx::bench {

/// Allocations since the program started.
uint64_t AllocationCount();

}  // namespace wx::bench
