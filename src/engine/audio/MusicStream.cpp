/*
 * Plays one piece of music at a time and adds it to a stereo mix under a fade, a duck and a gain.
 * Requests only set state; Advance acts on it block by block, and without a buffer it moves just
 * the gains and the position. A new piece waits until the old one has faded to zero.
 */
#include "engine/audio/MusicStream.h"

#include "platform/Platform.h"

#include <algorithm>

namespace wx {

namespace {
// Gains change smoothly, but pausing and swapping pieces happen between blocks of this many frames.
constexpr size_t kBlock = 256;

float Step(float seconds) {
    // The duck covers only 1 down to 0.3, so with its 0.04 s step it is fully down after 0.7 ×
    // 0.04 = 0.028 s.
    return 1.0f / (seconds * Platform::kAudioRate);
}
}  // namespace

void MusicStream::Play(const std::string& name, Piece piece) {
    if (name == _name && _pending) {  // back to the piece playing before it faded out: it goes on
        _pending = nullptr;
        _pendingName.clear();
    }
    // After the cancel above, Name() is the piece still playing: it keeps its position and its
    // fade climbs back from where it stood.
    if (name == Name()) return;
    if (!_piece) {
        _name = name;
        _piece = std::move(piece);
        _position = 0;
        _fade = 0;
        return;
    }
    _pendingName = name;
    _pending = std::move(piece);
}

void MusicStream::Restart() {
    if (_pending) {
        _name = std::move(_pendingName);
        _piece = std::move(_pending);
        // A moved-from string may still hold text, and Name() takes a non-empty one for a waiting
        // piece.
        _pendingName.clear();
        _pending = nullptr;
    }
    _position = 0;
    _fade = 0;
}

void MusicStream::Duck(float seconds) {
    // The longer hold wins: with 2 s left, a request for 0.5 s changes nothing.
    _duckLeft = std::max(_duckLeft, static_cast<int64_t>(seconds * Platform::kAudioRate));
}

void MusicStream::Mix(float* stereo, size_t frames, bool muted) {
    Advance(stereo, frames, muted);
}

void MusicStream::Skip(size_t frames, bool muted) {
    Advance(nullptr, frames, muted);
}

void MusicStream::Advance(float* stereo, size_t frames, bool muted) {
    const float fadeStep = Step(kFadeSeconds), duckIn = Step(kDuckInSeconds), duckOut = Step(kDuckOutSeconds);
    for (size_t done = 0; done < frames;) {
        const size_t n = std::min(kBlock, frames - done);
        const bool quiet = muted || _held || _pending;
        if (_pending && _fade == 0) {
            _name = std::move(_pendingName);
            _piece = std::move(_pending);
            _pendingName.clear();
            _pending = nullptr;
            _position = 0;
            // No frames are used up, so the new piece can start within this same block.
            continue;
        }
        if (!_piece || (quiet && _fade == 0)) {  // paused where it is
            // The hold runs on through a pause, while the duck gain stays where it is.
            _duckLeft = std::max<int64_t>(_duckLeft - static_cast<int64_t>(n), 0);
            done += n;
            continue;
        }
        if (stereo) {
            _block.assign(n * 2, 0.0f);
            _piece(_position, _block.data(), n);
        } else if (!quiet && _fade == 1 && _duck == 1 && _duckLeft == 0) {
            // Fully up and not ducked, every frame's step below leaves the gains where they are.
            _position += static_cast<int64_t>(n);
            done += n;
            continue;
        } else if (!quiet && _fade == 1 && _duck == kDuckGain && _duckLeft > 0) {
            // Held down under a sting: likewise until the hold runs out.
            const auto held = static_cast<size_t>(std::min<int64_t>(_duckLeft, static_cast<int64_t>(n)));
            _duckLeft -= static_cast<int64_t>(held);
            _position += static_cast<int64_t>(held);
            done += held;
            continue;
        }
        for (size_t f = 0; f < n; ++f) {
            // The clamps land on exactly 0 and 1, which the equality tests above rely on.
            _fade = quiet ? std::max(_fade - fadeStep, 0.0f) : std::min(_fade + fadeStep, 1.0f);
            if (_duckLeft > 0) {
                --_duckLeft;
                _duck = std::max(_duck - duckIn, kDuckGain);
            } else {
                _duck = std::min(_duck + duckOut, 1.0f);
            }
            if (stereo) {
                const float g = _fade * _duck * _gain;
                stereo[(done + f) * 2] += _block[f * 2] * g;
                stereo[(done + f) * 2 + 1] += _block[f * 2 + 1] * g;
            }
        }
        _position += static_cast<int64_t>(n);
        done += n;
    }
}

}  // namespace wx
