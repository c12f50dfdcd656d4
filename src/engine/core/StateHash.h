#pragma once

#include <cstdint>
#include <string>

namespace wx {

class Scene;

/// FNV-1a hash of the simulation state: every object's name, activity and world pose, in
/// hierarchy order. Equal inputs must give equal hashes run after run.
uint64_t StateHash(const Scene& scene, uint64_t seed = 1469598103934665603ull);
/// The hash as 16 hex digits.
std::string StateHashHex(uint64_t hash);

}  // namespace wx
