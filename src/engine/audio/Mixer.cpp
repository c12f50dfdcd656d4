#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace wx {

void Mixer::AddSound(const std::string& name, std::function<std::vector<float>()> make) {
    if (_sounds.count(name) != 0) {
        AddSound(name, make());
        return;
    }
    _makers[name] = std::move(make);
}

const std::vector<float>* Mixer::Find(const std::string& name) const {
    if (const auto it = _sounds.find(name); it != _sounds.end()) return &it->second;
    const auto maker = _makers.find(name);
    if (maker == _makers.end()) return nullptr;
    const auto made = _sounds.emplace(name, maker->second()).first;
    _makers.erase(maker);
    return &made->second;
}

void Mixer::AddSound(const std::string& name, std::vector<float> samples) {
    _makers.erase(name);
    // Voices point into the bank: replacing a sound that sounds now ends those voices.
    const auto it = _sounds.find(name);
    if (it != _sounds.end()) {
        std::erase_if(_voices, [&](const Voice& v) { return v.samples == &it->second; });
        if (_music.samples == &it->second) _music.position = 0;
    }
    _sounds[name] = std::move(samples);
    if (_music.name == name) _music.samples = &_sounds[name];
}

const std::vector<float>& Mixer::Samples(const std::string& name) const {
    static const std::vector<float> kNone;
    const std::vector<float>* samples = Find(name);
    return samples ? *samples : kNone;
}

void Mixer::Play(const std::string& name, float gain, float pitch, float pan) {
    if (_muted) return;
    const std::vector<float>* samples = Find(name);
    if (!samples || samples->empty()) return;
    if (_voices.size() >= kMaxVoices) {
        const auto oldest =
            std::min_element(_voices.begin(), _voices.end(),
                             [](const Voice& a, const Voice& b) { return a.started < b.started; });
        _voices.erase(oldest);
    }
    // Equal-power pan: the middle gives each side cos(pi/4).
    const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * 3.14159265f;
    Voice v;
    v.samples = samples;
    v.pitch = std::max(pitch, 0.01f);
    v.left = gain * std::cos(angle);
    v.right = gain * std::sin(angle);
    v.started = ++_started;
    _voices.push_back(v);
    _played.Push({name, pitch});
}

void Mixer::PlayMusic(const std::string& name, float gain) {
    _music.gain = gain;
    if (_music.name == name) return;
    _music.samples = Find(name);
    _music.name = _music.samples ? name : std::string();
    _music.position = 0;
}

void Mixer::SetMuted(bool muted) {
    if (muted && !_muted) _voices.clear();
    _muted = muted;
}

void Mixer::Render(float* stereo, size_t frames) {
    std::fill(stereo, stereo + frames * 2, 0.0f);
    _stream.Mix(stereo, frames, _muted);
    if (_muted) return;
    for (Voice& v : _voices) {
        const std::vector<float>& s = *v.samples;
        const double last = static_cast<double>(s.size() - 1);
        for (size_t f = 0; f < frames && v.position <= last; ++f) {
            const auto i = static_cast<size_t>(v.position);
            const float t = static_cast<float>(v.position - static_cast<double>(i));
            const float a = s[i], b = i + 1 < s.size() ? s[i + 1] : 0.0f;
            const float x = a + (b - a) * t;
            stereo[2 * f] += x * v.left;
            stereo[2 * f + 1] += x * v.right;
            v.position += v.pitch;
        }
    }
    DropEndedVoices();
    if (_music.samples && !_music.samples->empty()) {
        const std::vector<float>& s = *_music.samples;
        for (size_t f = 0; f < frames; ++f) {
            const float x = s[_music.position] * _music.gain;
            stereo[2 * f] += x;
            stereo[2 * f + 1] += x;
            if (++_music.position >= s.size()) _music.position = 0;
        }
    }
    // A soft limit instead of hard clipping when many voices stack up.
    for (size_t i = 0; i < frames * 2; ++i) stereo[i] = std::tanh(stereo[i]);
}

void Mixer::Skip(size_t frames) {
    _stream.Skip(frames, _muted);
    if (_muted) return;
    // The same steps as Render's, so the voices end on the same frame either way.
    for (Voice& v : _voices) {
        const double last = static_cast<double>(v.samples->size() - 1);
        if (v.pitch == 1.0f && v.position == std::floor(v.position)) {
            // Whole steps of one add exactly: as many at once as the frame-by-frame loop takes.
            if (v.position <= last)
                v.position +=
                    static_cast<double>(std::min(frames, static_cast<size_t>(last - v.position) + 1));
            continue;
        }
        for (size_t f = 0; f < frames && v.position <= last; ++f) v.position += v.pitch;
    }
    DropEndedVoices();
    if (_music.samples && !_music.samples->empty())
        _music.position = (_music.position + frames) % _music.samples->size();
}

void Mixer::DropEndedVoices() {
    std::erase_if(_voices,
                  [](const Voice& v) { return v.position > static_cast<double>(v.samples->size() - 1); });
}

}  // namespace wx
