/*
 * Carries platform answers from whatever thread they arrive on to the main thread. post() appends
 * to a locked queue, and the callback that installFrameHook() registers runs deliver(), which
 * empties the queue and passes the events one by one to the purchase handler or the notification
 * center. The mutex guards only the queue; the handler and the pump are used without it and so
 * belong to the main thread.
 */
#include "bridge/PlatformEvents.h"

#include <climits>
#include <nlohmann/json.hpp>
#include <vector>

#include "backend/Recorder.h"
#include "base/Log.h"
#include "base/NotificationCenter.h"
#include "bridge/PlatformStatus.h"
#include "scene/Director.h"
#include "scene/Scheduler.h"

// The scheduler's target for the per-frame delivery.
class PlatformEvents::FramePump : public eng::Ref {};

PlatformEvents& PlatformEvents::shared() {
    // Never deleted, so a thread that posts while the process is exiting still finds a live queue.
    static PlatformEvents* events = new PlatformEvents();
    return *events;
}

const char* PlatformEvents::kindName(Kind kind) {
    switch (kind) {
        case Kind::Purchase:
            return "purchase";
        case Kind::FacebookLogin:
            return "facebook_login";
        case Kind::GoogleLogin:
            return "google_login";
        case Kind::FacebookInvite:
            return "facebook_invite";
        case Kind::VideoReward:
            return "video_reward";
    }
    return "?";
}

void PlatformEvents::post(Kind kind, int status) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_queue.push_back({kind, status});
}

size_t PlatformEvents::pending() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_queue.size();
}

void PlatformEvents::clear() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_queue.clear();
}

void PlatformEvents::setPurchaseHandler(PurchaseHandler handler) { m_purchase = std::move(handler); }

size_t PlatformEvents::deliver() {
    std::deque<Event> batch;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The swap takes the whole queue at once, and the lock is gone before any handler runs. A
        // handler may therefore call post() without deadlocking on the non-recursive mutex; its
        // event lands in the emptied m_queue and waits for the next call.
        batch.swap(m_queue);
    }
    for (const Event& e : batch) deliverOne(e);
    return batch.size();
}

void PlatformEvents::deliverOne(const Event& e) {
    // Recorded before the dispatch, so the record also shows answers that are dropped or have no
    // observer.
    if (eng::isRecording())
        eng::recordEvent("platform", nlohmann::json{{"answer", kindName(e.kind)}, {"status", e.status}});
    eng::NotificationCenter* nc = eng::NotificationCenter::getInstance();
    switch (e.kind) {
        case Kind::Purchase:
            if (m_purchase)
                m_purchase(e.status);
            else
                eng::log::error("purchase answer %d arrived with no purchase ledger to take it; dropped", e.status);
            return;
        case Kind::FacebookLogin:
            nc->postNotification(kFacebookLogin, PlatformStatus::create(e.status));
            return;
        case Kind::GoogleLogin:
            eng::log::info("google login state %d", e.status);
            nc->postNotification(kGoogleLogin, PlatformStatus::create(e.status));
            return;
        case Kind::FacebookInvite:
            return;
        case Kind::VideoReward:
            nc->postNotification(kVideoReward, PlatformStatus::create(e.status));
            return;
    }
}

void PlatformEvents::installFrameHook() {
    // The pump is created once and kept, so a repeated call registers the same target with the
    // current scheduler.
    if (!m_pump) {
        m_pump = eng::RefPtr<eng::Ref>(new FramePump());
        m_pump->release();  // the RefPtr holds the only reference
    }
    // The lowest priority runs first: before every screen's update, timer
    // and action of the frame.
    eng::Director::getInstance()->getScheduler()->scheduleUpdate(
        m_pump.get(), [this](float) { deliver(); }, INT_MIN, false);
}
