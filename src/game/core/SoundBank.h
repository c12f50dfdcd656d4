#pragma once
// The game's sounds, made in code when first played (docs/audio.md lists them and says how to add
// one). The music is written apart, in MusicPieces.

#include <string>

namespace wx {

class Mixer;

namespace sounds {
inline constexpr const char* kPickup = "pickup";      ///< a candle joins the chain (pitch climbs a streak)
inline constexpr const char* kPool = "pool";          ///< a wax layer from a pool
inline constexpr const char* kGlitter = "glitter";    ///< a glitter shake
inline constexpr const char* kPress = "press";        ///< the shape press
inline constexpr const char* kWrap = "wrap";          ///< the ribbon of the packaging station
inline constexpr const char* kMelt = "melt";          ///< heat starts melting a candle
inline constexpr const char* kFlame = "flame";        ///< a flame burns a layer off
inline constexpr const char* kLayerOff = "layerOff";  ///< a candle loses a layer to heat or flame
inline constexpr const char* kMeltAway = "meltAway";  ///< a candle melts or burns away
inline constexpr const char* kUpright = "upright";    ///< a rolling candle is turned upright
inline constexpr const char* kCrusher = "crusher";    ///< the crusher breaks the chain
inline constexpr const char* kKnife = "knife";        ///< the knife slices a candle
inline constexpr const char* kCoin = "coin";          ///< a coin picked up, or one flying into the purse
inline constexpr const char* kRunStart = "runStart";  ///< the first touch starts the run
inline constexpr const char* kSkill = "skill";        ///< a skill call-out (near miss, streak, perfect pass)
inline constexpr const char* kTally = "tally";        ///< the tally passes a wall layer (pitch climbs)
inline constexpr const char* kCount = "count";        ///< a count-up ticks (score, coins, an offer's fill)
inline constexpr const char* kBest = "best";          ///< a new best score
inline constexpr const char* kDial = "dial";          ///< the multiplier dial's arrow passes a mark
inline constexpr const char* kDialStop = "dialStop";  ///< the dial's arrow stops
inline constexpr const char* kWin = "win";            ///< the level is won
inline constexpr const char* kFail = "fail";          ///< the level is lost
inline constexpr const char* kUpgrade = "upgrade";    ///< an upgrade bought or earned
inline constexpr const char* kUnlock = "unlock";      ///< an item is unlocked, or its offer is full
inline constexpr const char* kTap = "tap";            ///< a button tapped
/// Every sound above.
inline constexpr const char* kAll[] = {kPickup,   kPool,     kGlitter, kPress,   kWrap,  kMelt,     kFlame,
                                       kLayerOff, kMeltAway, kUpright, kCrusher, kKnife, kCoin,     kRunStart,
                                       kSkill,    kTally,    kCount,   kBest,    kDial,  kDialStop, kWin,
                                       kFail,     kUpgrade,  kUnlock,  kTap};
}  // namespace sounds

/// Puts every sound above into the mixer's bank, each synthesised when it is first played
/// (a few milliseconds for all of them).
void BuildSoundBank(Mixer& mixer);

}  // namespace wx
