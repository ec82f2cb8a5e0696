/*
 * Answers platform requests on the desktop by recording and logging them and, where a reply or a
 * pause is wanted, queueing a dialog. open() appends to m_dialogs and schedules update(), which
 * puts the front dialog on the running scene, gives it its time and drops it once answered.
 * Callbacks post outcomes as PlatformEvents, so a return value tells only that something was
 * started. The two sign-in flags are set by the sign-in dialogs and decide whether the next call
 * asks again or acts.
 */
#include "bridge/DesktopPlatformService.h"

#include <climits>
#include <nlohmann/json.hpp>

#include "backend/Recorder.h"
#include "base/Log.h"
#include "bridge/AppRaterAndAdsControl.h"
#include "bridge/PlatformEvents.h"
#include "bridge/PurchaseCatalog.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Scheduler.h"

namespace {
// Fields come in by value, so adding the call's name leaves the caller's object alone. An exit
// flag of 5 s is written with seconds = 5 and call = "exit_flag".
void record(const char* call, nlohmann::json fields = nlohmann::json::object()) {
    if (!eng::isRecording()) return;
    fields["call"] = call;
    eng::recordEvent("platform", fields);
}
}  // namespace

// The scheduler's target for the dialogs' frame work.
class DesktopPlatformService::Pump : public eng::Ref {};

DesktopPlatformService::DesktopPlatformService() {
    m_pump = eng::RefPtr<eng::Ref>(new Pump());
    // The RefPtr holds its own reference; giving back the one from new leaves m_pump as the owner.
    m_pump->release();
}

DesktopPlatformService::~DesktopPlatformService() {
    // The scheduled lambda holds a bare this, so it must be gone before the service is.
    eng::Director::getInstance()->getScheduler()->unscheduleUpdate(m_pump.get());
    // Sign-in callbacks write to this service's flags, so its dialogs may not stay on a scene
    // after it.
    for (auto& d : m_dialogs) d->removeFromParent();
}

void DesktopPlatformService::open(DesktopDialog* dialog) {
    if (!dialog) return;
    m_dialogs.emplace_back(dialog);
    // Right after the queued answers, before the screens' own updates.
    eng::Director::getInstance()->getScheduler()->scheduleUpdate(
        m_pump.get(), [this](float dt) { update(dt); }, INT_MIN + 1, false);
    // A step of no time shows the dialog now instead of a frame later, provided no unanswered one
    // is ahead of it and no transition is running.
    update(0);
}

// An answered dialog stays queued until the next update(), so the front one may already be
// finished and is passed over.
DesktopDialog* DesktopPlatformService::currentDialog() const {
    for (const auto& d : m_dialogs)
        if (!d->isAnswered()) return d.get();
    return nullptr;
}

size_t DesktopPlatformService::dialogCount() const {
    size_t n = 0;
    for (const auto& d : m_dialogs) n += !d->isAnswered();
    return n;
}

// Dialogs leave only from the front, which keeps them in the order they were opened. During a
// transition none is moved, and a dialog without a parent gets no tick, so its time cannot run out
// before it is shown.
void DesktopPlatformService::update(float dt) {
    while (!m_dialogs.empty() && m_dialogs.front()->isAnswered()) m_dialogs.pop_front();
    if (m_dialogs.empty()) return;
    // The queue's reference keeps this pointer valid while the dialog is between two scenes and
    // has no parent.
    DesktopDialog* d = m_dialogs.front().get();
    eng::Director* director = eng::Director::getInstance();
    eng::Scene* scene = director->getRunningScene();
    if (scene && !director->isInTransition() && d->getParent() != scene) {
        // The scene it was on has gone: follow the game to the new one.
        if (d->getParent()) d->removeFromParentAndCleanup(false);
        scene->addChild(d, DesktopDialog::kZOrder);
    }
    if (d->getParent()) d->tick(dt);
}

bool DesktopPlatformService::purchase(const std::string& productId) { return startPurchase(productId, false); }

bool DesktopPlatformService::resumePurchase(const std::string& productId) { return startPurchase(productId, true); }

// True means a dialog was opened; the outcome follows as a Purchase event, 1 or 0. An unknown
// product gives false with no dialog and no event, but the ads are postponed even then.
bool DesktopPlatformService::startPurchase(const std::string& productId, bool again) {
    record("purchase", {{"product", productId}, {"again", again}});
    AppRaterAndAdsControl::SharedAppRaterAndAdsControl()->setAdsOldTime(
        AppRaterAndAdsControl::kPurchasePostponeSeconds);
    const PurchaseProduct* p = PurchaseCatalog::byId(productId);
    if (!p) {
        eng::log::error("desktop purchase: unknown product \"%s\"", productId.c_str());
        return false;
    }
    eng::log::info("desktop purchase dialog for %s (%s, test purchase)", p->id, p->price);
    open(DesktopDialog::createPurchase(
        *p, again, [](bool ok) { PlatformEvents::shared().post(PlatformEvents::Kind::Purchase, ok ? 1 : 0); }));
    return true;
}

void DesktopPlatformService::fbLoginOrInvite() {
    record("fb_login_or_invite", {{"signed_in", m_facebook}});
    if (m_facebook) {
        eng::log::info("desktop: Facebook invitations (log only)");
        // An invitation has no dialog, so its success is posted at once.
        PlatformEvents::shared().post(PlatformEvents::Kind::FacebookInvite, 1);
        return;
    }
    open(DesktopDialog::createSignIn("Facebook", [this](bool ok) {
        // The flag is set before the event is posted, so whoever handles the answer reads the new
        // state. A refusal leaves it false, and the next call asks again.
        m_facebook = ok;
        PlatformEvents::shared().post(PlatformEvents::Kind::FacebookLogin, ok ? 1 : 0);
    }));
}

void DesktopPlatformService::googleLoginOrShare() {
    record("google_login_or_share", {{"signed_in", m_google}});
    // Unlike Facebook invitations, sharing posts no event.
    if (m_google) {
        eng::log::info("desktop: Google sharing (log only)");
        return;
    }
    open(DesktopDialog::createSignIn("Google", [this](bool ok) {
        m_google = ok;
        PlatformEvents::shared().post(PlatformEvents::Kind::GoogleLogin, ok ? 1 : 0);
    }));
}

void DesktopPlatformService::fbShare(const std::string& pictureUrl, const std::string& text) {
    record("fb_share", {{"picture", pictureUrl}, {"text", text}});
    eng::log::info("desktop: share \"%s\" with picture %s (log only)", text.c_str(), pictureUrl.c_str());
}

std::string DesktopPlatformService::getCurrentMarket() {
    record("current_market");
    return "";
}

void DesktopPlatformService::sendAnalyticsEvent(const std::string& category, const std::string& action,
                                                const std::string& label, int value) {
    record("analytics", {{"category", category}, {"action", action}, {"label", label}, {"value", value}});
    eng::log::info("desktop analytics: %s / %s / %s / %d", category.c_str(), action.c_str(), label.c_str(), value);
}

void DesktopPlatformService::sendGameExitFlag(int seconds) {
    record("exit_flag", {{"seconds", seconds}});
    eng::log::info("desktop: exit flag %d s", seconds);
}

void DesktopPlatformService::displayInterstitial(int kind) {
    record("interstitial", {{"kind", kind}});
    eng::log::info("desktop: interstitial %d (stand-in)", kind);
    // The empty callback means that closing an interstitial posts nothing.
    open(DesktopDialog::createInterstitial(kind, {}));
}

// True says only that the video was queued; the reward depends on the later VideoReward event, 1
// for watched and 0 for not.
bool DesktopPlatformService::playRewardedVideo() {
    record("rewarded_video");
    eng::log::info("desktop: rewarded video (countdown stand-in)");
    open(DesktopDialog::createRewardedVideo(
        [](bool watched) { PlatformEvents::shared().post(PlatformEvents::Kind::VideoReward, watched ? 1 : 0); }));
    return true;
}

void DesktopPlatformService::rateUs() {
    record("rate_us");
    eng::log::info("desktop: store rating page (log only)");
}

void DesktopPlatformService::sendEmail() {
    record("send_email");
    eng::log::info("desktop: mail to support (log only)");
}

void DesktopPlatformService::promAction(const std::string& urlScheme) {
    record("prom_action", {{"url", urlScheme}});
    eng::log::info("desktop: promotion link %s (log only)", urlScheme.c_str());
}

void DesktopPlatformService::openPrivacyPage() {
    record("privacy_page");
    eng::log::info("desktop: privacy page (log only)");
}
