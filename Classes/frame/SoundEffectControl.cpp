/*
 * Checks the stored music and effects switches before starting a sound, then passes the request to
 * the audio engine. Stopping is not subject to the switches. Only the one-argument
 * playBackgroudMusic changes m_currMusic, the track that switchBackgroudMusic restarts; machine
 * music leaves it alone, so switching music back on brings back the screen's track.
 */
#include "frame/SoundEffectControl.h"

#include "platform/Audio.h"
#include "platform/KeyValueStore.h"
#include "symbols/Config.h"

namespace {

eng::Audio& audio() { return eng::Audio::getInstance(); }

}  // namespace

SoundEffectControl* SoundEffectControl::SharedSoundEffectControl() {
    static SoundEffectControl* instance = new SoundEffectControl;
    return instance;
}

SoundEffectControl::SoundEffectControl() { reset(); }

void SoundEffectControl::reset() {
    // Gives switchBackgroudMusic something to play even before a screen has named its music.
    m_currMusic = kInitialMusic;
    m_spinSound.clear();
    m_freeSpinSound.clear();
}

// Read at the moment of playing, so a switch set elsewhere holds at once.
bool SoundEffectControl::isMusicOff() const { return eng::KeyValueStore::getInstance().getBoolForKey(kMusicOffKey); }

bool SoundEffectControl::isEffectsOff() const {
    return eng::KeyValueStore::getInstance().getBoolForKey(kEffectsOffKey);
}

void SoundEffectControl::playEffectMusic(const std::string& name) {
    if (name.empty() || isEffectsOff()) return;
    audio().playEffect(name);
}

int SoundEffectControl::playReelRunEffect(const std::string& name) {
    if (name.empty() || isEffectsOff()) return -1;
    unsigned id = audio().playEffect(name);
    // The engine's 0 means nothing was started; it becomes -1, which stopEffectMusic ignores, so
    // callers can pass the result back unchecked.
    return id == 0 ? -1 : static_cast<int>(id);
}

void SoundEffectControl::stopEffectMusic(int id) {
    if (id == -1) return;
    audio().stopEffect(static_cast<unsigned>(id));
}

void SoundEffectControl::stopAllEffectVoice() { audio().stopAllEffects(); }

void SoundEffectControl::playBackgroudMusic(const std::string& name) {
    // Stored before the switch is checked: a screen entered with music off still has its track
    // ready when the player turns music on.
    m_currMusic = name;
    if (isMusicOff()) return;
    audio().stopBackgroundMusic();
    // A screen without music stays silent rather than keeping the last one.
    if (!name.empty()) audio().playBackgroundMusic(name, true);
}

void SoundEffectControl::playBackgroudMusic(const std::string& name, bool loop) {
    if (name.empty() || isMusicOff()) return;
    audio().playBackgroundMusic(name, loop);
}

void SoundEffectControl::stopBackgroudMusic() { audio().stopBackgroundMusic(); }

void SoundEffectControl::switchBackgroudMusic() {
    if (isMusicOff()) {
        audio().stopBackgroundMusic();
        return;
    }
    // Empty after a screen without music, in which case switching on stays silent.
    if (!m_currMusic.empty()) audio().playBackgroundMusic(m_currMusic, true);
}

void SoundEffectControl::playSpinBackMusic(const std::string& name) {
    if (name.empty() || isMusicOff()) return;
    audio().playBackgroundMusic(name, true);
}

void SoundEffectControl::playFreeSpinBackMusic(const std::string& name) {
    if (name.empty() || isMusicOff()) return;
    audio().playBackgroundMusic(name, true);
}

std::string SoundEffectControl::spinSoundForModel(int model) {
    static const char* const kSounds[] = {
        "spin_sound1.7s.mp3", "spin_sound01.mp3", "spin_sound03.mp3", "spin_sound04.mp3", "spin_sound05.mp3",
        "spin_sound06.mp3",   "spin_sound07.mp3", "spin_sound08.mp3", "spin_sound09.mp3", "spin_sound10.mp3",
    };
    // The bounds come from the table, so adding a sound extends the range. Model 0 gives the first
    // entry, 9 gives "spin_sound10.mp3", and -1 or 10 gives an empty string.
    if (model < 0 || model >= static_cast<int>(sizeof kSounds / sizeof kSounds[0])) return {};
    return kSounds[model];
}

void SoundEffectControl::setSpinAndFreeSpinSound() {
    std::string sound = spinSoundForModel(Config::SharedConfig()->getEnumClassicalGameMode());
    // An empty result would erase the sound kept from the last classic model.
    if (!sound.empty()) m_spinSound = sound;
    m_freeSpinSound = kFreeSpinSound;
}

// Before a classic model has been set the name is empty, and playEffectMusic then plays nothing.
void SoundEffectControl::playSpinSound() { playEffectMusic(m_spinSound); }

void SoundEffectControl::playFreeSpinSound() { playEffectMusic(m_freeSpinSound); }
