/*
 * Plays one music track and many effects through a replaceable backend and keeps a log of what was
 * asked for. A play call resolves the name through FileUtils, hands the path to the backend, then
 * records the request whether or not it could be played. Two flags follow the music state, so
 * pause and resume reach the backend just when they apply. The backend is silent until useDevice
 * opens one on SDL_mixer, and it is silent again if that fails.
 */
#include "platform/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <map>

#include "base/Log.h"
#include "platform/FileUtils.h"

namespace eng {

// What Audio needs from a sound output; paths are already resolved.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual bool isDevice() const { return false; }
    virtual bool playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    // True once a track that does not loop has played to its end.
    virtual bool musicEnded() const { return false; }
    virtual bool playEffect(unsigned id, const std::string& path, bool loop) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
};

namespace {

// Reports success for every play, so effects get real ids and the music flags move as they would
// with a device. musicEnded keeps its default of false, so a track that does not loop counts as
// playing until it is stopped or paused.
class SilentBackend final : public AudioBackend {
public:
    bool playMusic(const std::string&, bool) override { return true; }
    void stopMusic() override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    bool playEffect(unsigned, const std::string&, bool) override { return true; }
    void stopEffect(unsigned) override {}
    void stopAllEffects() override {}
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
};

class MixerBackend final : public AudioBackend {
public:
    // nullptr with the reason in `why` when the device cannot be opened.
    static std::unique_ptr<AudioBackend> open(std::string& why) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            why = SDL_GetError();
            return nullptr;
        }
        Mix_Init(MIX_INIT_OGG);  // WAV needs no decoder; OGG is optional
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            // Read before the two quit calls, which could replace the message.
            why = Mix_GetError();
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return nullptr;
        }
        Mix_AllocateChannels(kChannels);
        return std::unique_ptr<AudioBackend>(new MixerBackend);
    }

    ~MixerBackend() override {
        // Sound is halted before its data is freed, and the data is freed before the mixer closes.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        if (m_music) Mix_FreeMusic(m_music);
        for (auto& [path, chunk] : m_chunks)
            if (chunk) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool isDevice() const override { return true; }

    bool playMusic(const std::string& path, bool loop) override {
        // Loaded before the old track is touched, so a file that cannot be decoded leaves the
        // current music playing.
        Mix_Music* music = Mix_LoadMUS(path.c_str());
        if (!music) {
            warnOnce(path, Mix_GetError());
            return false;
        }
        Mix_HaltMusic();
        if (m_music) Mix_FreeMusic(m_music);
        m_music = music;
        // Music takes a play count, so 1 means once; Mix_PlayChannel below counts extra repeats,
        // so there once is 0.
        if (Mix_PlayMusic(m_music, loop ? -1 : 1) != 0) {
            warnOnce(path, Mix_GetError());
            return false;
        }
        Mix_ResumeMusic();  // a paused state would otherwise carry over
        return true;
    }
    void stopMusic() override { Mix_HaltMusic(); }
    void pauseMusic() override { Mix_PauseMusic(); }
    void resumeMusic() override { Mix_ResumeMusic(); }
    // SDL_mixer counts a paused track as playing, so a pause is not taken for the end.
    bool musicEnded() const override { return !Mix_PlayingMusic(); }

    bool playEffect(unsigned id, const std::string& path, bool loop) override {
        Mix_Chunk* chunk = loadChunk(path);
        if (!chunk) return false;
        int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0) return false;  // every channel busy
        // Replaces the id of whatever last used the channel: if effect 3 ended on channel 0 and
        // effect 7 starts there, stopEffect(3) finds no match and leaves 7 alone.
        m_owner[channel] = id;
        return true;
    }
    void stopEffect(unsigned id) override {
        // The channel may since have been reused by another effect.
        for (int ch = 0; ch < kChannels; ++ch)
            if (m_owner[ch] == id) {
                if (Mix_Playing(ch)) Mix_HaltChannel(ch);
                m_owner[ch] = 0;
            }
    }
    void stopAllEffects() override { Mix_HaltChannel(-1); }
    void pauseAllEffects() override { Mix_Pause(-1); }
    void resumeAllEffects() override { Mix_Resume(-1); }

private:
    static constexpr int kChannels = 32;
    MixerBackend() = default;

    // Each chunk stays loaded until the destructor, so several channels can play the same one at
    // once.
    Mix_Chunk* loadChunk(const std::string& path) {
        auto it = m_chunks.find(path);
        if (it != m_chunks.end()) return it->second;
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        if (!chunk) warnOnce(path, Mix_GetError());
        m_chunks[path] = chunk;  // a failed load is not retried
        return chunk;
    }
    void warnOnce(const std::string& path, const char* why) {
        if (m_warned.insert(path).second) log::warning("Audio: cannot play '%s': %s", path.c_str(), why);
    }

    Mix_Music* m_music = nullptr;
    std::map<std::string, Mix_Chunk*> m_chunks;
    std::set<std::string> m_warned;
    unsigned m_owner[kChannels] = {};
};

}  // namespace

Audio& Audio::getInstance() {
    // Never destroyed: the device must not be closed from a static destructor.
    static Audio* instance = new Audio;
    return *instance;
}

Audio::Audio() : m_backend(std::make_unique<SilentBackend>()) {}
// Defined here because unique_ptr needs the full AudioBackend type to delete it.
Audio::~Audio() = default;

void Audio::useDevice(bool device) {
    // The old backend goes first, so its destructor closes the device before a new one is opened.
    // Ids keep counting across the switch, so an old id matches nothing in the new backend.
    m_backend.reset();
    m_musicPlaying = m_musicPaused = false;
    if (device) {
        std::string why;
        m_backend = MixerBackend::open(why);
        if (m_backend) return;
        log::warning("Audio: cannot open the sound device (%s); playing silently", why.c_str());
    }
    m_backend = std::make_unique<SilentBackend>();
}

bool Audio::isUsingDevice() const { return m_backend->isDevice(); }

void Audio::shutdown() { useDevice(false); }

std::string Audio::resolve(const std::string& name) {
    if (name.empty()) return {};
    std::string path = FileUtils::getInstance().fullPathForFilename(name);
    if (path.empty() && m_missing.insert(name).second) log::warning("Audio: sound '%s' not found", name.c_str());
    return path;
}

// The time is 0 when no time source is set. The entry is stored before the observer runs, so the
// observer already finds it in requests().
void Audio::record(AudioRequest r) {
    r.time = m_timeSource ? m_timeSource() : 0.0;
    m_requests.push_back(r);
    if (m_observer) m_observer(m_requests.back());
}

void Audio::playBackgroundMusic(const std::string& name, bool loop) {
    std::string path = resolve(name);
    // On failure the flags stay as they were, since a failed lookup or load leaves the earlier
    // track running.
    if (!path.empty() && m_backend->playMusic(path, loop)) {
        m_musicPlaying = true;
        m_musicPaused = false;
    }
    record({AudioRequest::Kind::Music, name, loop});
}

void Audio::stopBackgroundMusic() {
    m_backend->stopMusic();
    m_musicPlaying = m_musicPaused = false;
    record({AudioRequest::Kind::StopMusic, ""});
}

void Audio::pauseBackgroundMusic() {
    // A second pause, or one after a stop, does not reach the backend but is still recorded.
    if (m_musicPlaying) {
        m_backend->pauseMusic();
        m_musicPlaying = false;
        m_musicPaused = true;
    }
    record({AudioRequest::Kind::PauseMusic, ""});
}

void Audio::resumeBackgroundMusic() {
    if (m_musicPaused) {
        m_backend->resumeMusic();
        m_musicPlaying = true;
        m_musicPaused = false;
    }
    record({AudioRequest::Kind::ResumeMusic, ""});
}

bool Audio::isBackgroundMusicPlaying() const { return m_musicPlaying && !m_backend->musicEnded(); }

unsigned Audio::playEffect(const std::string& name, bool loop) {
    std::string path = resolve(name);
    unsigned id = 0;
    // The id is used up just when the effect starts: with m_nextId at 5, a failed play returns 0
    // and the next success still gets 5.
    if (!path.empty() && m_backend->playEffect(m_nextId, path, loop)) id = m_nextId++;
    record({AudioRequest::Kind::Effect, name, loop, id});
    return id;
}

void Audio::stopEffect(unsigned id) {
    // 0 is what a failed playEffect returned, and in m_owner it marks channels without an effect.
    if (id != 0) m_backend->stopEffect(id);
    record({AudioRequest::Kind::StopEffect, "", false, id});
}

void Audio::stopAllEffects() {
    m_backend->stopAllEffects();
    record({AudioRequest::Kind::StopAllEffects, ""});
}

void Audio::pauseAllEffects() {
    m_backend->pauseAllEffects();
    record({AudioRequest::Kind::PauseAllEffects, ""});
}

void Audio::resumeAllEffects() {
    m_backend->resumeAllEffects();
    record({AudioRequest::Kind::ResumeAllEffects, ""});
}

}  // namespace eng
