#pragma once
// The game's sounds, made in code when first played (docs/audio.md lists them and says how to add
// one). The music is written apart, in MusicPieces.

#include <string>

namespace wx {

class Mixer;

namespace sounds {
inline constexpr const char* kPickup = "pickup";    ///< a candle joins the chain (pitch rises along a streak)
inline constexpr const char* kPool = "pool";        ///< a wax layer from a pool
inline constexpr const char* kGlitter = "glitter";  ///< a glitter shake
inline constexpr const char* kPress = "press";      ///< the shape press
inline constexpr const char* kWrap = "wrap";        ///< the ribbon of the packaging station
inline constexpr const char* kMelt = "melt";        ///< heat starts melting a candle
inline constexpr const char* kFlame = "flame";      ///< a flame burns a layer off
inline constexpr const char* kCrusher = "crusher";  ///< the crusher breaks the chain
inline constexpr const char* kKnife = "knife";      ///< the knife slices a candle
inline constexpr const char* kCoin = "coin";        ///< a coin picked up
inline constexpr const char* kTally = "tally";      ///< the tally passes a wall layer
inline constexpr const char* kWin = "win";          ///< the level is won
inline constexpr const char* kFail = "fail";        ///< the level is lost
inline constexpr const char* kUpgrade = "upgrade";  ///< an upgrade bought
inline constexpr const char* kTap = "tap";          ///< a button tapped
/// Every sound above.
inline constexpr const char* kAll[] = {kPickup, kPool, kGlitter, kPress, kWrap, kMelt,    kFlame, kCrusher,
                                       kKnife,  kCoin, kTally,   kWin,   kFail, kUpgrade, kTap};
}  // namespace sounds

/// Puts every sound above into the mixer's bank, each synthesised when it is first played
/// (a few milliseconds for all of them).
void BuildSoundBank(Mixer& mixer);

}  // namespace wx
