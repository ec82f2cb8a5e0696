// A rewarded video from the moment the game asks for it to the platform's
// answer ("msg_vidio_reward"). start() stores the watching flag in its own
// commit, then asks the platform (on the desktop a countdown, DesktopDialog).
// Watched to the end, the lobby pays the video (SocialReward::payVideo:
// the coins and the flag's removal in one commit) and shows VideoReward;
// broken off, the flag goes and nothing is paid. One video at a time.
//
// A run killed while the video played leaves the flag and no coins: the
// next start reports it and pays nothing for it. Main thread only.
#pragma once

class RewardedVideo {
public:
    static RewardedVideo& shared();

    // False (logged) while this run's video plays, or when the platform
    // could not start one (the flag is cleared again).
    bool start();
    bool isPlaying() const { return m_playing; }

private:
    RewardedVideo();
    void answered(bool watched);

    bool m_playing = false;
};
