#include "engine/audio/Mixer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace wx {

struct Mixer::Bank {
    std::map<std::string, std::vector<float>> sounds;
    std::map<std::string, std::function<std::vector<float>()>> makers;
    std::set<std::string> making;  // taken from makers by the warm-up, not in sounds yet
    std::mutex lock;
    std::condition_variable made;
    std::atomic<bool> stop{false};

    void WaitWhileMaking(std::unique_lock<std::mutex>& held, const std::string& name) {
        made.wait(held, [&] { return making.count(name) == 0; });
    }

    void Warm(const std::vector<std::string>& order) {
        for (const std::string& name : order) {
            if (stop) return;
            std::function<std::vector<float>()> make;
            {
                std::lock_guard held(lock);
                const auto maker = makers.find(name);
                if (maker == makers.end()) continue;  // made or replaced meanwhile
                make = std::move(maker->second);
                makers.erase(maker);
                making.insert(name);
            }
            std::vector<float> samples = make();
            {
                std::lock_guard held(lock);
                sounds.emplace(name, std::move(samples));
                making.erase(name);
            }
            made.notify_all();
        }
    }
};

Mixer::Mixer() : _bank(std::make_shared<Bank>()) {
    _voices.reserve(kMaxVoices + 1);  // starting a sound never grows the list
}

Mixer::~Mixer() {
    _bank->stop = true;
}

bool Mixer::HasSound(const std::string& name) const {
    std::lock_guard held(_bank->lock);
    return _bank->sounds.count(name) != 0 || _bank->makers.count(name) != 0 || _bank->making.count(name) != 0;
}

void Mixer::AddSound(const std::string& name, std::function<std::vector<float>()> make) {
    {
        std::unique_lock held(_bank->lock);
        _bank->WaitWhileMaking(held, name);
        if (_bank->sounds.count(name) == 0) {
            _bank->makers[name] = std::move(make);
            return;
        }
    }
    AddSound(name, make());
}

void Mixer::WarmUp(const std::vector<std::string>& first) {
#ifndef __EMSCRIPTEN__
    if (_warming) return;
    _warming = true;
    std::vector<std::string> order;
    {
        std::lock_guard held(_bank->lock);
        for (const std::string& name : first)
            if (_bank->makers.count(name) != 0) order.push_back(name);
        for (const auto& [name, make] : _bank->makers)
            if (std::find(order.begin(), order.end(), name) == order.end()) order.push_back(name);
    }
    if (!order.empty()) std::thread([bank = _bank, order = std::move(order)] { bank->Warm(order); }).detach();
#else
    (void)first;
#endif
}

const std::vector<float>* Mixer::Find(const std::string& name) const {
    Bank& bank = *_bank;
    std::unique_lock held(bank.lock);
    bank.WaitWhileMaking(held, name);
    if (const auto it = bank.sounds.find(name); it != bank.sounds.end()) return &it->second;
    const auto maker = bank.makers.find(name);
    if (maker == bank.makers.end()) return nullptr;
    const auto made = bank.sounds.emplace(name, maker->second()).first;
    bank.makers.erase(maker);
    return &made->second;
}

void Mixer::AddSound(const std::string& name, std::vector<float> samples) {
    Bank& bank = *_bank;
    std::unique_lock held(bank.lock);
    bank.WaitWhileMaking(held, name);
    bank.makers.erase(name);
    // Voices point into the bank: replacing a sound that sounds now ends those voices.
    const auto it = bank.sounds.find(name);
    if (it != bank.sounds.end()) {
        std::erase_if(_voices, [&](const Voice& v) { return v.samples == &it->second; });
        if (_music.samples == &it->second) _music.position = 0;
    }
    bank.sounds[name] = std::move(samples);
    if (_music.name == name) _music.samples = &bank.sounds[name];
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
