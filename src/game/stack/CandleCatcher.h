#pragma once
// Whatever parks the chain's candles when they reach it (the finish line): a candle that arrives
// glides to the point it hands out.

#include <glm/vec3.hpp>

namespace wx {

class CandleCatcher {
public:
    /// World position of the next spot; every call hands out the next one.
    virtual glm::vec3 GetTweenPoint() = 0;

protected:
    ~CandleCatcher() = default;
};

}  // namespace wx
