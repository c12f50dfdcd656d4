/*
 * Keeps one OpenAL source supplied with short blocks mixed from the game's sound. Until Open has
 * succeeded, Pump does nothing. After that each Pump takes back the buffers that have played, asks
 * _depth how many should be waiting, mixes enough to reach that number and restarts a source that
 * is not playing. Buffers circulate between the source's queue and _free, and new ones are
 * generated only when _free is empty.
 */
#include "platform/openal/OpenAlOutput.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>

namespace wx {

namespace {
ALCdevice* Device(void* d) {
    return static_cast<ALCdevice*>(d);
}
ALCcontext* Context(void* c) {
    return static_cast<ALCcontext*>(c);
}
}  // namespace

OpenAlOutput::~OpenAlOutput() {
    if (!_device) return;
    // Stopping marks the queued buffers as processed, which lets them all be unqueued; OpenAL
    // refuses to delete a buffer still attached to a source.
    alSourceStop(_source);
    ALint queued = 0;
    alGetSourcei(_source, AL_BUFFERS_QUEUED, &queued);
    while (queued-- > 0) {
        ALuint b = 0;
        alSourceUnqueueBuffers(_source, 1, &b);
        _free.push_back(b);
    }
    alDeleteSources(1, &_source);
    alDeleteBuffers(static_cast<ALsizei>(_free.size()), _free.data());
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(Context(_context));
    alcCloseDevice(Device(_device));
}

bool OpenAlOutput::Open(const char** error) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        if (error) *error = "no sound device";
        return false;
    }
    const ALCint attributes[] = {ALC_FREQUENCY, Platform::kAudioRate, 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        if (error) *error = "no sound context";
        return false;
    }
    // Set only once the context is current, so a failed Open leaves the object closed and the
    // destructor with nothing to release.
    _device = device;
    _context = context;
    // The device takes a whole update from the queue at a time; the queue is counted in them.
    ALCint frequency = 0, refresh = 0;
    alcGetIntegerv(device, ALC_FREQUENCY, 1, &frequency);
    alcGetIntegerv(device, ALC_REFRESH, 1, &refresh);
    // Frames per device update, rounded up: 48000 Hz at 47 updates a second gives 1022, not 1021.
    // If either query yields nothing, _depth keeps its default.
    if (frequency > 0 && refresh > 0) _depth = AudioQueueDepth((frequency + refresh - 1) / refresh);
    alGenSources(1, &_source);
    alSourcef(_source, AL_GAIN, 1.0f);
    _mix.resize(kBufferFrames * 2);
    _pcm.resize(kBufferFrames * 2);
    return true;
}

void OpenAlOutput::Fill(unsigned buffer, AudioSource& source) {
    std::fill(_mix.begin(), _mix.end(), 0.0f);
    source.Render(_mix.data(), kBufferFrames);
    for (size_t i = 0; i < _mix.size(); ++i)
        _pcm[i] = static_cast<int16_t>(std::lround(std::clamp(_mix[i], -1.0f, 1.0f) * 32767.0f));
    // alBufferData copies the samples, so _pcm can be reused for the next buffer.
    alBufferData(buffer, AL_FORMAT_STEREO16, _pcm.data(), static_cast<ALsizei>(_pcm.size() * sizeof(int16_t)),
                 Platform::kAudioRate);
    alSourceQueueBuffers(_source, 1, &buffer);
}

int OpenAlOutput::Queued() const {
    ALint queued = 0;
    alGetSourcei(_source, AL_BUFFERS_QUEUED, &queued);
    return queued;
}

void OpenAlOutput::Pump(AudioSource& source, double dt) {
    if (!_device) return;
    ALint processed = 0;
    alGetSourcei(_source, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0) {
        ALuint b = 0;
        alSourceUnqueueBuffers(_source, 1, &b);
        _free.push_back(b);
    }
    ALint state = AL_STOPPED;
    alGetSourcei(_source, AL_SOURCE_STATE, &state);
    // _started keeps the first Pump, before anything has played, from counting as an underrun.
    const int wanted = _depth.FrameTook(dt, _started && state != AL_PLAYING);
    for (int queued = Queued(); queued < wanted; ++queued) {
        if (_free.empty()) {
            // At the cap the queue simply stays shorter than wanted.
            if (_made >= kMaxBuffers) break;
            ALuint b = 0;
            alGenBuffers(1, &b);
            _free.push_back(b);
            ++_made;
        }
        Fill(_free.back(), source);
        _free.pop_back();
    }
    // Queueing buffers does not restart a stopped source, so it must be played again, after the
    // refill.
    if (state != AL_PLAYING) {
        alSourcePlay(_source);  // the first time, or ran dry after a long frame
        _started = true;
    }
}

bool OpenAlOutput::IsPlaying() const {
    if (!_device) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(_source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

}  // namespace wx
