#pragma once
// The music channel of the mixer: a piece made as it plays (a function of the frame, so playing
// and skipping reach the same place), with the gains a game needs around it. Changing the piece
// fades the old one out before the new one starts from its beginning; a sting ducks it; muting
// or holding it (an ad on screen) fades it out and pauses it where it is, and it fades back in
// from there.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace wx {

class MusicStream {
public:
    /// Adds `frames` stereo frames of the piece from its frame `first`.
    using Piece = std::function<void(int64_t first, float* stereo, size_t frames)>;

    static constexpr float kFadeSeconds = 0.25f;  ///< mute, hold and a change of piece
    static constexpr float kDuckGain = 0.3f;      ///< under a sting
    static constexpr float kDuckInSeconds = 0.04f;
    static constexpr float kDuckOutSeconds = 0.6f;

    /// Plays the piece named `name`; the same name goes on where it is (also when asked for again
    /// while another waits for it to fade).
    void Play(const std::string& name, Piece piece);
    const std::string& Name() const { return _pendingName.empty() ? _name : _pendingName; }
    void SetGain(float gain) { _gain = gain; }
    /// Plays the piece (the one waiting for the fade, if any) from its beginning.
    void Restart();
    /// Dips the music for `seconds` (then it comes back up).
    void Duck(float seconds);
    /// Silent while held, as while muted.
    void SetHeld(bool held) { _held = held; }
    bool Held() const { return _held; }

    /// Frames into the piece playing.
    int64_t Position() const { return _position; }
    /// The gain now, fades and ducking included.
    float Level() const { return _fade * _duck * _gain; }

    /// Adds the music to the mix.
    void Mix(float* stereo, size_t frames, bool muted);
    /// Moves on exactly as Mix would.
    void Skip(size_t frames, bool muted);

private:
    void Advance(float* stereo, size_t frames, bool muted);

    std::string _name, _pendingName;
    Piece _piece, _pending;
    int64_t _position = 0;
    float _gain = 1, _fade = 0, _duck = 1;
    int64_t _duckLeft = 0;  // frames
    bool _held = false;
    std::vector<float> _block;
};

}  // namespace wx
