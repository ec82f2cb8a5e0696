// One music track and one-shot effects. Names are the game's logical names
// ("spin.mp3"), resolved through FileUtils to our files. A missing sound is
// logged once and ignored. The headless backend plays nothing but records.
#pragma once
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace eng {

struct AudioRequest {
    enum class Kind { Music, Effect, StopMusic, PauseMusic, ResumeMusic, StopEffect, StopAllEffects,
                      PauseAllEffects, ResumeAllEffects };
    Kind kind;
    std::string name;  // empty for stop/pause/resume
    bool loop = false;
    unsigned id = 0;   // effect id (play and stop by id)
    double time = 0;   // game time of the request
};

class AudioBackend;

class Audio {
public:
    static Audio& getInstance();

    // Chooses the device backend (SDL2_mixer) or the silent one. Until
    // called, the silent backend is used. A device that cannot be opened
    // logs a warning and leaves the silent backend. Switching stops all sound.
    void useDevice(bool device);
    bool isUsingDevice() const;

    void playBackgroundMusic(const std::string& name, bool loop = true);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const;

    // Returns an id for stopEffect; 0 when nothing was played.
    unsigned playEffect(const std::string& name, bool loop = false);
    void stopEffect(unsigned id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();

    // Every request in order, with game time; tests assert on it.
    const std::vector<AudioRequest>& requests() const { return m_requests; }
    void clearRequests() { m_requests.clear(); }
    void setTimeSource(std::function<double()> fn) { m_timeSource = std::move(fn); }
    using Observer = std::function<void(const AudioRequest&)>;
    void setObserver(Observer obs) { m_observer = std::move(obs); }
    // Names that did not resolve to a file (each was logged once).
    const std::set<std::string>& missingSounds() const { return m_missing; }

    // Stops all sound and closes the device; the silent backend stays.
    void shutdown();

private:
    Audio();
    ~Audio();
    void record(AudioRequest r);
    std::string resolve(const std::string& name);
    std::unique_ptr<AudioBackend> m_backend;
    std::set<std::string> m_missing;
    std::vector<AudioRequest> m_requests;
    std::function<double()> m_timeSource;
    Observer m_observer;
    unsigned m_nextId = 1;
    bool m_musicPlaying = false;
    bool m_musicPaused = false;
};

}  // namespace eng
