#pragma once
// Plans the character's lane a few seconds ahead over the known track: the track ahead is cut
// into short slices, each lane of each slice is worth what it touches there (candles to collect
// and stations worth taking count for, hazards against), and the best path through the slices
// is found backwards, limited to the sideways distance the character can cover per slice.

#include <vector>

namespace wx {

/// Something on the track: the X and Z extent where it acts and its worth (negative: keep away).
struct TrackFeature {
    float minX = 0, maxX = 0;
    float minZ = 0, maxZ = 0;
    float worth = 0;
};

struct LanePlanSetup {
    float minX = -2.5f, maxX = 2.5f;  ///< where the character may steer
    float z = 0;                      ///< where the character is now
    float x = 0;                      ///< the character's current lane target
    float forwardSpeed = 10;          ///< metres per second along the track
    float sidewaysSpeed = 10;         ///< metres per second across it
    float horizon = 3;                ///< seconds planned ahead
    float reach = 0.35f;              ///< half width of what the character and its chain touch
};

class LanePlanner {
public:
    static constexpr int kLanes = 13;
    static constexpr float kSlice = 0.5f;  ///< metres of track per planning step

    /// Plans from `setup` over `features`; the path is kept for Lane().
    void Plan(const LanePlanSetup& setup, const std::vector<TrackFeature>& features);
    /// The planned lane's X `seconds` ahead (the first slices for 0); the current lane before a plan.
    float LaneAt(float seconds) const;

private:
    float LaneX(int lane) const;

    LanePlanSetup _setup;
    std::vector<int> _path;  ///< a lane per slice
    std::vector<float> _worth, _best;
    std::vector<int> _next;
};

}  // namespace wx
