// What the reels are given and whom they tell. The reels present a result
// that the round code prepared; they pay nothing and evaluate nothing. The
// play screen hands in the machine's services (the shared ones in the game,
// a HeadlessSlot's in tests) and implements ReelHost.
#pragma once
#include <string>

class Config;
class DataCenter;
class GameLineLogic;
class ProbabilityCtrl;
class SoundEffectControl;
class SpinRound;

struct ReelServices {
    Config& config;
    GameLineLogic& lines;
    ProbabilityCtrl& prob;
    DataCenter& data;
    SpinRound& round;
    SoundEffectControl& sound;
    std::string sLevelName;  // theme of the open machine ("Tamboro"), names its art
};

// The play screen, as the reel controller sees it.
class ReelHost {
public:
    virtual ~ReelHost() = default;

    // A spin starts: remove the last spin's win frames and line layers.
    virtual void clearBeforeSpin() {}
    // The last reel has settled on the result: pay it, queue its effects,
    // build line layers and win frames, settle the effect queue (which
    // prepares the next result: the reels build its strips right after)
    // and start presenting it.
    virtual void onReelsStopped() = 0;
    // No wild transformation this spin: show the winning lines now (the
    // wild effects show them later otherwise).
    virtual void displayValidLine() {}
    // true once the reels have handed the spin over and hold the next
    // result's strips.
    virtual void setDoneCallBackOver(bool done) = 0;
};
