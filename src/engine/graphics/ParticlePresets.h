#pragma once
// Ready-made settings for the effects the game shows; level content starts from one and adjusts.
// Each only sets the look and motion of the system (not playOnAwake, seed or material).

namespace wx {

class ParticleSystem;

namespace ParticlePresets {

/// A steady stream of small balls thrown off a rim of `rimRadius` that then fall (melting wax).
void Drips(ParticleSystem& ps, float rimRadius = 0.25f);
/// One soft cloud that swells and fades in half a second (a press landing, dust).
void Puff(ParticleSystem& ps);
/// One burst of spinning coloured flakes thrown up along local +Y.
void Confetti(ParticleSystem& ps);

}  // namespace ParticlePresets
}  // namespace wx
