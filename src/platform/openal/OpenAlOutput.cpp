#include "platform/openal/OpenAlOutput.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>

namespace wx {

namespace {
ALCdevice* Device(void* d) { return static_cast<ALCdevice*>(d); }
ALCcontext* Context(void* c) { return static_cast<ALCcontext*>(c); }
}  // namespace

OpenAlOutput::~OpenAlOutput() {
    if (!_device) return;
    alSourceStop(_source);
    alSourcei(_source, AL_BUFFER, 0);
    alDeleteSources(1, &_source);
    alDeleteBuffers(kBufferCount, _buffers.data());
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
    _device = device;
    _context = context;
    alGenSources(1, &_source);
    alGenBuffers(kBufferCount, _buffers.data());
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
    alBufferData(buffer, AL_FORMAT_STEREO16, _pcm.data(), static_cast<ALsizei>(_pcm.size() * sizeof(int16_t)),
                 Platform::kAudioRate);
    alSourceQueueBuffers(_source, 1, &buffer);
}

void OpenAlOutput::Pump(AudioSource& source) {
    if (!_device) return;
    if (!_primed) {
        for (unsigned b : _buffers) Fill(b, source);
        alSourcePlay(_source);
        _primed = true;
        return;
    }
    ALint processed = 0;
    alGetSourcei(_source, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0) {
        ALuint b = 0;
        alSourceUnqueueBuffers(_source, 1, &b);
        Fill(b, source);
    }
    ALint state = AL_STOPPED;
    alGetSourcei(_source, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) alSourcePlay(_source);  // ran dry after a long frame
}

bool OpenAlOutput::IsPlaying() const {
    if (!_device) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(_source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

}  // namespace wx
