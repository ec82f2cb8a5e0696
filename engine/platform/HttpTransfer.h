// One HTTP download at a time on a worker thread (libcurl): the address is
// fetched into a temporary file that is renamed onto the target only when
// the whole body arrived with status 200. The host is resolved on the
// worker, so a slow resolver never stops frames. The main thread starts a
// transfer and polls it each frame; it alone sets and clears the busy mark.
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace eng {

struct TransferLimits {
    long connectTimeoutSeconds = 10;
    // Slower than this many bytes a second for lowSpeedSeconds ends the
    // transfer (a stalled server).
    long lowSpeedBytes = 32;
    long lowSpeedSeconds = 15;
    long maxRedirects = 5;
    // Bodies above this are refused.
    int64_t maxBytes = 256ll * 1024 * 1024;
};

class HttpTransfer {
public:
    enum class State { Idle, Running, Failed, Succeeded };

    static HttpTransfer& shared();
    HttpTransfer();
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    // The one injectable piece: every address goes through the rewrite
    // before use (tests send them to a server on 127.0.0.1), and the
    // resolve hook runs on the worker before the request (tests slow it).
    using Rewrite = std::function<std::string(const std::string& url)>;
    using ResolveHook = std::function<void(const std::string& url)>;
    void setRewrite(Rewrite r);
    void setResolveHook(ResolveHook h);
    void setLimits(const TransferLimits& limits);
    const TransferLimits& limits() const { return m_limits; }

    // Main thread. False (nothing started) while a transfer is running.
    bool start(const std::string& url, const std::string& targetPath);
    bool busy() const { return m_busy; }
    // Main thread, each frame: Running until the worker ends; then Failed or
    // Succeeded once (the worker is joined and the busy mark cleared), Idle
    // afterwards.
    State poll();
    int progress() const;
    // Why the last transfer failed, "" after a success.
    std::string lastError() const;
    const std::string& lastUrl() const { return m_url; }
    // Ends a running transfer as failed and waits for the worker.
    void cancel();

private:
    void run(std::string url, std::string target);
    void finish(bool ok, const std::string& why);
    friend struct TransferAccess;

    TransferLimits m_limits;
    Rewrite m_rewrite;
    ResolveHook m_resolveHook;
    std::string m_url;
    bool m_busy = false;  // main thread only
    std::thread m_worker;
    std::atomic<bool> m_abort{false};
    // Guards the fields below, written by the worker.
    mutable std::mutex m_mutex;
    State m_result = State::Idle;
    int m_progress = 0;
    std::string m_error;
};

}  // namespace eng
