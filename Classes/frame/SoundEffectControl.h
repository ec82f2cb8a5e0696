// The one way the game plays music and effects, so the player's two
// switches (music off, effects off) hold everywhere. Remembers the current
// screen's music to restart it when music is switched back on, and keeps the
// classic machines' spin sounds. One per process, never destroyed.
#pragma once
#include <string>

class SoundEffectControl {
public:
    static SoundEffectControl* SharedSoundEffectControl();

    // Stored switches; true means switched off (absent: on).
    static constexpr const char* kMusicOffKey = "music_backgroud_switch";
    static constexpr const char* kEffectsOffKey = "sound_effect_switch";
    static constexpr const char* kInitialMusic = "sound_map_bgm1.mp3";
    static constexpr const char* kFreeSpinSound = "spin_free_sound.mp3";

    // An empty name never reaches the sound engine: nothing plays and
    // nothing is reported missing.
    void playEffectMusic(const std::string& name);
    // The effect's id, or -1 when effects are off or nothing played.
    int playReelRunEffect(const std::string& name);
    // -1 does nothing.
    void stopEffectMusic(int id);
    void stopAllEffectVoice();

    // Remembers `name` as the current music, then (music on) stops the music
    // and loops `name`.
    void playBackgroudMusic(const std::string& name);
    // Music on: plays `name` with the given looping. Not remembered.
    void playBackgroudMusic(const std::string& name, bool loop);
    void stopBackgroudMusic();
    // After the options screen toggled the music switch: off stops the
    // music, on loops the remembered current music.
    void switchBackgroudMusic();
    // Machine music: loops `name` when music is on. Not remembered.
    void playSpinBackMusic(const std::string& name);
    void playFreeSpinBackMusic(const std::string& name);

    // Classic machines: the spin sound of the current classic model (other
    // models keep the previous one) and the free-spin sound.
    void setSpinAndFreeSpinSound();
    void playSpinSound();
    void playFreeSpinSound();

    bool isMusicOff() const;
    bool isEffectsOff() const;
    const std::string& getCurrMusic() const { return m_currMusic; }
    const std::string& getSpinSound() const { return m_spinSound; }
    const std::string& getFreeSpinSound() const { return m_freeSpinSound; }

    // Spin sound of a classic model, "" for a model that has none.
    static std::string spinSoundForModel(int model);

    // Back to the state of first use (tests).
    void reset();

private:
    SoundEffectControl();
    std::string m_currMusic;
    std::string m_spinSound;
    std::string m_freeSpinSound;
};
