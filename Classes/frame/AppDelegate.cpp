#include "frame/AppDelegate.h"

#include "base/Log.h"
#include "base/NotificationCenter.h"
#include "bonus/models/PendingBonusPrize.h"
#include "bridge/AppRaterAndAdsControl.h"
#include "bridge/PlatformEvents.h"
#include "bridge/PlatformSettings.h"
#include "bridge/PurchaseLedger.h"
#include "data/DataCenter.h"
#include "frame/LoadingLayer.h"
#include "frame/LobbyNotice.h"
#include "frame/SoundEffectControl.h"
#include "outcome/RandomSource.h"
#include "outcome/SlotServices.h"
#include "platform/Audio.h"
#include "platform/KeyValueStore.h"
#include "scene/Director.h"
#include "symbols/Config.h"

namespace {
AppDelegate::InterstitialRequest& interstitialRequest() {
    static AppDelegate::InterstitialRequest fn;
    return fn;
}
}  // namespace

void AppDelegate::setInterstitialRequest(InterstitialRequest fn) { interstitialRequest() = std::move(fn); }

bool AppDelegate::applicationDidFinishLaunching() {
    eng::Director* director = eng::Director::getInstance();
    director->setDesignResolutionSize(1370, 768, eng::ResolutionPolicy::FixedHeight);
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60);

    // The game's services over the shared instances, with the player's balance
    // as the round's ledger; each machine file opened from now on refreshes
    // the symbol table and the outcome generator's tables.
    SlotServices& services = SlotServices::shared();
    // A store that was repaired, cannot be saved or comes from a newer
    // version: the player hears it in the first lobby.
    eng::KeyValueStore& store = services.store();
    if (store.state() != eng::KeyValueStore::State::Ok) LobbyNotice::post(store.stateMessage());
    // A bonus prize fixed before the last run ended is paid now, where the
    // payment can be saved with its record cleared.
    if (store.state() == eng::KeyValueStore::State::Ok || store.state() == eng::KeyValueStore::State::Repaired)
        PendingBonusPrize::creditAtStart(store, services.data());
    // Every outcome draw, classic bonus multipliers included, comes from one source.
    services.config().setRandomSource([] { return RandomSource::next32(); });

    // Platform answers, from Java's threads or the desktop dialogs, are
    // delivered first thing in each frame.
    PlatformEvents::shared().installFrameHook();
    PlatformSettings::shared().load();
    if (!interstitialRequest())
        setInterstitialRequest([](int kind, int longGap) {
            AppRaterAndAdsControl::SharedAppRaterAndAdsControl()->appAdsLaunchedTimes(kind, longGap != 0);
        });
    // A purchase the last run never saw answered is asked for again.
    PurchaseLedger::shared().resumeOutstanding();

    director->runWithScene(LoadingLayer::scene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    eng::Director::getInstance()->stopAnimation();
    eng::Audio& audio = eng::Audio::getInstance();
    audio.pauseBackgroundMusic();
    audio.pauseAllEffects();

    // Each save writes and flushes its own key.
    DataCenter* data = DataCenter::SharedDataCenter();
    data->saveTotalCoinNumToXml();
    data->saveTotalDiamondNumToXml();
    data->saveCurrLevelIdxToXml();
    data->saveCurrLevelExperToXml();
    data->saveTotalSpinNumToXml();
}

void AppDelegate::applicationWillEnterForeground() {
    eng::Director::getInstance()->startAnimation();
    eng::Audio& audio = eng::Audio::getInstance();
    SoundEffectControl* sound = SoundEffectControl::SharedSoundEffectControl();
    if (!sound->isMusicOff()) audio.resumeBackgroundMusic();
    if (!sound->isEffectsOff()) audio.resumeAllEffects();
    // Switched-off music was stopped, not paused, so this brings nothing back.
    audio.resumeBackgroundMusic();

    eng::NotificationCenter::getInstance()->postNotification("update_wait_time");

    if (DataCenter::SharedDataCenter()->getCurrLevelIdx() >= kInterstitialMinLevel) {
        if (interstitialRequest()) {
            interstitialRequest()(3, 0);
        } else {
            eng::log::info("interstitial wanted (appAdsLaunchedTimes 3, 0); no ads controller installed");
        }
    }
}
