// The one way platform answers reach the game. The Java part (or the desktop
// dialogs) may answer on any thread, even from inside the call that asked:
// post() only queues the answer under a lock and returns. The main loop
// delivers the queue at the start of each frame, so observers, the player's
// data and the store are only ever touched on the main thread.
//
// Delivery: a purchase answer goes to the purchase handler (the ledger);
// log-in and video answers are posted as notifications with a
// PlatformStatus object:
//
//   Facebook log-in  -> "msg_fb_login_status"
//   Google log-in    -> "msg_gg_login_status" (and a "google login state" log line)
//   Facebook invite  -> nothing
//   rewarded video   -> "msg_vidio_reward"
#pragma once
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

#include "base/Ref.h"

class PlatformEvents {
public:
    enum class Kind { Purchase, FacebookLogin, GoogleLogin, FacebookInvite, VideoReward };
    struct Event {
        Kind kind;
        int status;
    };
    static constexpr const char* kFacebookLogin = "msg_fb_login_status";
    static constexpr const char* kGoogleLogin = "msg_gg_login_status";
    static constexpr const char* kVideoReward = "msg_vidio_reward";

    static PlatformEvents& shared();

    // Any thread.
    void post(Kind kind, int status);
    size_t pending() const;

    // Main thread: delivers what was queued before the call, oldest first
    // (answers posted while delivering wait for the next frame). Returns how
    // many were delivered.
    size_t deliver();
    // Main thread: runs deliver() first thing in every frame of the
    // director's loop. Again after the director was reset.
    void installFrameHook();

    // Main thread. Who takes purchase answers; without one they are logged
    // and dropped.
    using PurchaseHandler = std::function<void(int status)>;
    void setPurchaseHandler(PurchaseHandler handler);

    // Drops everything queued (tests).
    void clear();

    static const char* kindName(Kind kind);

private:
    class FramePump;
    void deliverOne(const Event& e);

    mutable std::mutex m_mutex;
    std::deque<Event> m_queue;
    PurchaseHandler m_purchase;
    eng::RefPtr<eng::Ref> m_pump;
};
