#pragma once
// What the track's stations and hazards may ask of the chain as a whole. How the chain follows the
// character, its slots and offsets stay inside stack/; the chain (FrontStackMovementManager)
// implements this.

namespace wx {

class Rigidbody;

class CandleChain {
public:
    /// The crusher's hit: the candle and all ahead of it break off, but never candle 0.
    virtual void BreakAfter(Rigidbody* candleToBreakAfter) = 0;
    /// Slows the character; the remaining time is replaced, not extended.
    virtual void SlowForDuration(float seconds) = 0;

protected:
    ~CandleChain() = default;
};

}  // namespace wx
