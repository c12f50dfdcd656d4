#include "engine/audio/Mixer.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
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
    std::set<std::string> making;           // taken from makers by the warm-up, not in sounds yet
    std::map<std::string, size_t> lengths;  // of the sounds still to be made, where known
    std::mutex lock;
    std::condition_variable made;
    std::atomic<bool> stop{false};

    void WaitWhileMaking(std::unique_lock<std::mutex>& held, const std::string& name) {
        made.wait(held, [&] { return making.count(name) == 0; });
    }

    void Warm(const std::vector<std::string>& order) {
        for (const std::string& name : order) {
            if (stop) return;
            Make(name);
        }
    }

    void Make(const std::string& name) {
        std::function<std::vector<float>()> make;
        {
            std::lock_guard held(lock);
            const auto maker = makers.find(name);
            if (maker == makers.end()) return;  // made or replaced meanwhile
            make = std::move(maker->second);
            makers.erase(maker);
            lengths.erase(name);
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
};

Mixer::Mixer() : _bank(std::make_shared<Bank>()) {
    _voices.reserve(kMaxVoices + 1);  // starting a sound never grows the list
    ResetLimiter();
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

void Mixer::AddSound(const std::string& name, size_t frames, std::function<std::vector<float>()> make) {
    AddSound(name, std::move(make));
    std::lock_guard held(_bank->lock);
    if (_bank->makers.count(name) != 0) _bank->lengths[name] = frames;
}

void Mixer::WarmUp(Warming how) {
    if (_warming) return;
    _warming = true;
    std::vector<std::string> order;
    {
        std::lock_guard held(_bank->lock);
        for (const auto& [name, make] : _bank->makers) order.push_back(name);
    }
    if (how == Warming::Frames) {
        _owed = std::move(order);
        _owedNext = 0;
        return;
    }
#ifndef __EMSCRIPTEN__
    if (!order.empty()) std::thread([bank = _bank, order = std::move(order)] { bank->Warm(order); }).detach();
#endif
}

bool Mixer::WarmSome(double budget) {
    if (_owedNext >= _owed.size()) return false;
    const auto start = std::chrono::steady_clock::now();
    do {
        _bank->Make(_owed[_owedNext++]);
    } while (_owedNext < _owed.size() &&
             std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < budget);
    if (_owedNext < _owed.size()) return true;
    _owed = {};
    return false;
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
    bank.lengths.erase(name);
    return &made->second;
}

void Mixer::AddSound(const std::string& name, std::vector<float> samples) {
    Bank& bank = *_bank;
    std::unique_lock held(bank.lock);
    bank.WaitWhileMaking(held, name);
    bank.makers.erase(name);
    bank.lengths.erase(name);
    // Voices point into the bank: replacing a sound that sounds now ends those voices.
    if (const auto it = _lastStarts.find(name); it != _lastStarts.end())
        std::erase_if(_voices, [&](const Voice& v) { return v.sound == &it->second; });
    bank.sounds[name] = std::move(samples);
}

const std::vector<float>& Mixer::Samples(const std::string& name) const {
    static const std::vector<float> kNone;
    const std::vector<float>* samples = Find(name);
    return samples ? *samples : kNone;
}

size_t Mixer::KnownLength(const std::string& name) const {
    std::lock_guard held(_bank->lock);
    const auto known = _bank->lengths.find(name);
    return known != _bank->lengths.end() ? known->second : 0;
}

size_t Mixer::Length(const std::string& name) const {
    const size_t known = KnownLength(name);
    return known > 0 ? known : Samples(name).size();
}

void Mixer::Play(const std::string& name, float gain, float pitch, float pan) {
    if (_muted) return;
    const std::vector<float>* samples = nullptr;
    size_t length = _unheard ? KnownLength(name) : 0;
    if (length == 0) {
        samples = Find(name);
        if (!samples || samples->empty()) return;
        length = samples->size();
    }
    const auto found = _limits.find(name);
    const Limits limits = found != _limits.end() ? found->second : Limits{};
    LastStart& last = _lastStarts[name];
    const double since = last.any ? static_cast<double>(_clock - last.frame) / Platform::kAudioRate : 1e9;
    if (since < limits.minInterval) {
        const auto newest = std::find_if(_voices.begin(), _voices.end(),
                                         [&](const Voice& v) { return v.started == last.voice; });
        if (newest != _voices.end()) {
            newest->gain = std::min(std::sqrt(newest->gain * newest->gain + gain * gain),
                                    newest->firstGain * kMaxMergeGain);
            SetPan(*newest, newest->pan);
            return;  // heard as the one start it joins
        }
    }
    const float asked = pitch;
    size_t delay = 0;
    if (since < kRepeatWindow) {
        pitch *= 1.0f + limits.pitchJitter * Random();
        gain *= 1.0f + 0.08f * Random();  // about +-0.7 dB
        // Up to 3 ms late, so a burst of starts does not land on a grid.
        delay = static_cast<size_t>((Random() + 1.0f) * 0.0015f * Platform::kAudioRate);
    }
    const auto ofName = [&](const Voice& v) { return v.sound == &last; };
    const auto oldest = [](const Voice& a, const Voice& b) { return a.started < b.started; };
    if (static_cast<size_t>(std::count_if(_voices.begin(), _voices.end(), ofName)) >= limits.voices) {
        auto first = _voices.end();
        for (auto it = _voices.begin(); it != _voices.end(); ++it)
            if (ofName(*it) && (first == _voices.end() || oldest(*it, *first))) first = it;
        _voices.erase(first);
    }
    if (_voices.size() >= kMaxVoices) _voices.erase(std::min_element(_voices.begin(), _voices.end(), oldest));
    Voice v;
    v.sound = &last;
    v.samples = samples;
    v.length = length;
    v.pitch = std::max(pitch, 0.01f);
    v.gain = v.firstGain = gain;
    SetPan(v, pan);
    v.delay = delay;
    v.started = ++_started;
    _voices.push_back(v);
    last = {_clock, v.started, true};
    _played.Push({name, asked});
    _startFrames.push_back(_clock);
    ++_unmixed;
}

void Mixer::SetPan(Voice& v, float pan) {
    // Equal-power pan: the middle gives each side cos(pi/4).
    v.pan = std::clamp(pan, -1.0f, 1.0f);
    const float angle = (v.pan + 1.0f) * 0.25f * 3.14159265f;
    v.left = v.gain * std::cos(angle);
    v.right = v.gain * std::sin(angle);
}

float Mixer::Random() {
    // xorshift64*: its own stream, so sound never moves the game's random draws.
    _random ^= _random >> 12;
    _random ^= _random << 25;
    _random ^= _random >> 27;
    return static_cast<float>((_random * 2685821657736338717ull) >> 40) / 8388608.0f - 1.0f;
}

void Mixer::SetUnheard(bool unheard) {
    if (!unheard) std::erase_if(_voices, [](const Voice& v) { return v.samples == nullptr; });
    _unheard = unheard;
}

void Mixer::SetMuted(bool muted) {
    if (muted && !_muted) {
        // Starts not mixed yet are never heard: the record keeps what was.
        _played.DropNewest(_unmixed);
        _startFrames.resize(_startFrames.size() - std::min(_unmixed, _startFrames.size()));
        _unmixed = 0;
        _voices.clear();
        ResetLimiter();
    }
    _muted = muted;
}

void Mixer::Render(float* stereo, size_t frames) {
    std::fill(stereo, stereo + frames * 2, 0.0f);
    _stream.Mix(stereo, frames, _muted);
    if (_muted) return;
    _unmixed = 0;
    while (!_startFrames.empty() && _startFrames.front() + Platform::kAudioRate <= _clock)
        _startFrames.pop_front();
    _mostStartsInASecond = std::max(_mostStartsInASecond, _startFrames.size());
    for (Voice& v : _voices) {
        const std::vector<float>& s = *v.samples;
        const double last = static_cast<double>(v.length - 1);
        const size_t wait = std::min(v.delay, frames);
        v.delay -= wait;
        for (size_t f = wait; f < frames && v.position <= last; ++f) {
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
    for (size_t f = 0; f < frames; ++f) Limit(stereo[2 * f], stereo[2 * f + 1]);
    _clock += frames;
}

void Mixer::Limit(float& left, float& right) {
    // Releases to half way in about 0.1 s, slow enough that a stream of starts does not pump.
    constexpr float kRelease = 1.0f / (0.15f * Platform::kAudioRate);
    // The peak of this frame and of the band-limited curve between the two four frames back (a
    // windowed sinc through eight frames, at quarter steps): bright sounds overshoot between samples.
    static const auto kTaps = [] {
        std::array<std::array<float, 8>, 3> taps{};
        for (size_t p = 0; p < 3; ++p)
            for (size_t k = 0; k < 8; ++k) {
                const double t = static_cast<double>(k) - 3.0 - static_cast<double>(p + 1) / 4;
                const double sinc = std::sin(3.14159265358979 * t) / (3.14159265358979 * t);
                taps[p][k] = static_cast<float>(sinc * (0.5 + 0.5 * std::cos(3.14159265358979 * t / 4.5)));
            }
        return taps;
    }();
    const size_t n = kLookahead;
    float peak = std::max(std::fabs(left), std::fabs(right));
    for (size_t c = 0; c < 2; ++c)
        for (const auto& taps : kTaps) {
            // Frame k of the eight is 7 - k frames back; frame 0 back is this one.
            float x = taps[7] * (c == 0 ? left : right);
            for (size_t k = 0; k < 7; ++k) x += taps[k] * _delayed[2 * ((_limiterAt + n - (7 - k)) % n) + c];
            peak = std::max(peak, std::fabs(x));
        }
    _needed[_limiterAt] = peak > kCeiling ? kCeiling / peak : 1.0f;
    // The quietest gain any frame of the look-ahead needs; each output frame is then the average
    // of kLookahead such minima, all of which saw it, so it never passes the ceiling.
    const float needed = *std::min_element(std::begin(_needed), std::end(_needed));
    _envelope = std::min(needed, _envelope + (1.0f - _envelope) * kRelease);
    _smoothedSum += static_cast<double>(_envelope) - _smoothed[_limiterAt];
    _smoothed[_limiterAt] = _envelope;
    const auto gain = static_cast<float>(_smoothedSum / kLookahead);
    _delayed[2 * _limiterAt] = left;
    _delayed[2 * _limiterAt + 1] = right;
    _limiterAt = (_limiterAt + 1) % kLookahead;
    left = _delayed[2 * _limiterAt] * gain;
    right = _delayed[2 * _limiterAt + 1] * gain;
}

void Mixer::ResetLimiter() {
    std::fill(std::begin(_delayed), std::end(_delayed), 0.0f);
    std::fill(std::begin(_needed), std::end(_needed), 1.0f);
    std::fill(std::begin(_smoothed), std::end(_smoothed), 1.0f);
    _smoothedSum = kLookahead;
    _envelope = 1;
    _limiterAt = 0;
}

void Mixer::Skip(size_t frames) {
    // The last look-ahead's worth is mixed, so what comes next sounds as it would have.
    const size_t mixed = std::min(frames, kLookahead);
    Discard(frames - mixed);
    float scratch[2 * kLookahead];
    Render(scratch, mixed);
}

void Mixer::Discard(size_t frames) {
    _stream.Skip(frames, _muted);
    if (_muted) return;
    // The same steps as Render's, so the voices end on the same frame either way.
    for (Voice& v : _voices) {
        const size_t wait = std::min(v.delay, frames);
        v.delay -= wait;
        const size_t steps = frames - wait;
        const double last = static_cast<double>(v.length - 1);
        const double pitch = v.pitch;
        if (last < pitch * 0x1p29 && std::floor(v.position / pitch) * pitch == v.position) {
            // A whole number of steps from the start: a float pitch has 24 significant bits, so
            // every sum of the frame-by-frame loop is exact and k steps land where k additions do.
            if (v.position > last) continue;
            double k = std::floor((last - v.position) / pitch) + 1.0;
            while (k > 1.0 && v.position + (k - 1.0) * pitch > last) k -= 1.0;
            while (v.position + k * pitch <= last) k += 1.0;
            v.position += std::min(k, static_cast<double>(steps)) * pitch;
            continue;
        }
        for (size_t f = 0; f < steps && v.position <= last; ++f) v.position += v.pitch;
    }
    DropEndedVoices();
    _clock += frames;
}

void Mixer::DropEndedVoices() {
    std::erase_if(_voices, [](const Voice& v) { return v.position > static_cast<double>(v.length - 1); });
}

}  // namespace wx
