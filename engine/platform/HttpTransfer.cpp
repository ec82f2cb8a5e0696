/*
 * Downloads one file at a time on a worker thread with libcurl. start launches run, which writes
 * to a .part file beside the target, checks the outcome, renames the file into place and reports
 * through finish; the owner learns the result from poll. Result, progress and error text are
 * shared between the threads under m_mutex, and m_abort carries a cancel request to the worker.
 * Once a transfer has ended, poll or cancel has to be called before start accepts another. In the
 * browser build a started transfer fails through the same route.
 */
#include "platform/HttpTransfer.h"

#ifndef __EMSCRIPTEN__
#include <curl/curl.h>
#endif

#include <cstdio>
#include <cstring>

#include "base/Log.h"

namespace eng {

#ifndef __EMSCRIPTEN__
namespace {
// Lives on the stack of run. The two flags tell run why onBody refused a block, as curl reports
// both cases as the same write error.
struct Sink {
    std::FILE* file = nullptr;
    int64_t written = 0;
    int64_t maxBytes = 0;
    bool writeFailed = false;
    bool tooBig = false;
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const size_t n = size * count;
    // Checked before writing, so the file never exceeds the limit: with maxBytes 100 and 90
    // written, a block of 20 is refused whole, while one of 10 still fits.
    if (sink->written + static_cast<int64_t>(n) > sink->maxBytes) {
        sink->tooBig = true;
        return 0;
    }
    if (n > 0 && std::fwrite(data, 1, n, sink->file) != n) {
        sink->writeFailed = true;
        return 0;
    }
    sink->written += static_cast<int64_t>(n);
    return n;
}

// Global setup has to come before other curl calls. The constructor runs this ahead of any worker,
// and call_once covers further instances.
void curlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string curlWhy(CURLcode code) {
    switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST:
            return "the host name does not resolve";
        case CURLE_COULDNT_CONNECT:
            return "the server cannot be reached (connection refused)";
        case CURLE_OPERATION_TIMEDOUT:
            return "the server stalled or was too slow (timed out)";
        case CURLE_PARTIAL_FILE:
            return "the body was shorter than announced";
        case CURLE_RECV_ERROR:
            return "the connection was reset during the body";
        case CURLE_GOT_NOTHING:
            return "the server closed without answering";
        case CURLE_TOO_MANY_REDIRECTS:
            return "too many redirects (a loop)";
        case CURLE_FILESIZE_EXCEEDED:
            return "the body is larger than allowed";
        default:
            return curl_easy_strerror(code);
    }
}
}  // namespace

// Lets the progress callback reach the private fields.
struct TransferAccess {
    static int onProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
        auto* t = static_cast<HttpTransfer*>(user);
        // A non-zero return makes curl stop. Curl also calls this while no data arrives, so cancel
        // works on a stalled transfer.
        if (t->m_abort) return 1;
        // total is 0 while the size is unknown, which shows as 0 percent; 50 of 200 bytes give 25.
        const int percent = total > 0 ? static_cast<int>(now * 100 / total) : 0;
        std::lock_guard<std::mutex> lock(t->m_mutex);
        t->m_progress = percent < 0 ? 0 : percent > 100 ? 100 : percent;
        return 0;
    }
};

#endif

HttpTransfer& HttpTransfer::shared() {
    static HttpTransfer t;
    return t;
}

HttpTransfer::HttpTransfer() {
#ifndef __EMSCRIPTEN__
    curlOnce();
#endif
}

HttpTransfer::~HttpTransfer() { cancel(); }

void HttpTransfer::setRewrite(Rewrite r) { m_rewrite = std::move(r); }
// The worker calls the hook and reads the limits without the mutex, so set both while no transfer
// runs.
void HttpTransfer::setResolveHook(ResolveHook h) { m_resolveHook = std::move(h); }
void HttpTransfer::setLimits(const TransferLimits& limits) { m_limits = limits; }

bool HttpTransfer::start(const std::string& url, const std::string& targetPath) {
    if (m_busy) return false;
    if (m_worker.joinable()) m_worker.join();
    m_url = m_rewrite ? m_rewrite(url) : url;
    {
        // Reset before the thread starts, or a quick worker's result would be overwritten.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_result = State::Running;
        m_progress = 0;
        m_error.clear();
    }
    m_abort = false;
    m_busy = true;
#ifdef __EMSCRIPTEN__
    // The browser build packages every machine and runs no worker threads.
    finish(false, "downloads are not available in the browser build");
    return true;
#endif
    try {
        m_worker = std::thread(&HttpTransfer::run, this, m_url, targetPath);
    } catch (const std::system_error& e) {
        // start still returns true: the failure reaches the owner through poll, like any other.
        finish(false, std::string("no worker thread: ") + e.what());
    }
    return true;
}

// Gives the final state once, then Idle. When a result is visible, run has nothing left to do but
// return, so the join is short.
HttpTransfer::State HttpTransfer::poll() {
    if (!m_busy) return State::Idle;
    State s;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        s = m_result;
    }
    if (s == State::Running) return s;
    if (m_worker.joinable()) m_worker.join();
    m_busy = false;
    return s;
}

int HttpTransfer::progress() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_progress;
}

std::string HttpTransfer::lastError() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_error;
}

// Blocks until the worker has noticed m_abort and cleaned up. m_busy is cleared, so poll then says
// Idle and not Failed.
void HttpTransfer::cancel() {
    m_abort = true;
    if (m_worker.joinable()) m_worker.join();
    if (m_busy) {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_result == State::Running) m_result = State::Failed;
    }
    m_busy = false;
}

void HttpTransfer::finish(bool ok, const std::string& why) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_result = ok ? State::Succeeded : State::Failed;
    m_error = why;
    if (ok) m_progress = 100;
}

#ifndef __EMSCRIPTEN__
void HttpTransfer::run(std::string url, std::string target) {
    if (m_resolveHook) m_resolveHook(url);
    const std::string part = target + ".part";
    Sink sink;
    sink.maxBytes = m_limits.maxBytes;
    sink.file = std::fopen(part.c_str(), "wb");
    if (!sink.file) {
        log::error("download: can not create file %s: %s", part.c_str(), std::strerror(errno));
        finish(false, "cannot create " + part);
        return;
    }
    CURL* curl = curl_easy_init();
    if (!curl) {
        std::fclose(sink.file);
        std::remove(part.c_str());
        finish(false, "no HTTP handle");
        return;
    }
    char curlError[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, m_limits.maxRedirects);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, m_limits.connectTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, m_limits.lowSpeedBytes);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, m_limits.lowSpeedSeconds);
    // Refuses an announced size over the limit before the body starts; onBody catches bodies that
    // announce none.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(m_limits.maxBytes));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &TransferAccess::onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, curlError);
    const CURLcode code = curl_easy_perform(curl);
    // With these options curl counts a 404 as a completed transfer, so the status is checked on
    // its own.
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    char* type = nullptr;
    curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &type);
    // The prefix match also takes "text/html; charset=utf-8". type belongs to the handle, so it is
    // read before the cleanup.
    const bool html = type && std::strncmp(type, "text/html", 9) == 0;
    curl_easy_cleanup(curl);
    // Buffered data is flushed here, so a full disk may show up only now.
    const bool closed = std::fclose(sink.file) == 0;

    // The first match is the one reported, so causes come before their effects: a cancel or a
    // refused write also makes code an error.
    std::string why;
    if (m_abort)
        why = "cancelled";
    else if (sink.tooBig)
        why = "the body is larger than allowed";
    else if (sink.writeFailed || !closed)
        why = "cannot write " + part;
    else if (code != CURLE_OK)
        why = curlWhy(code);
    else if (status != 200)
        why = "the server answered " + std::to_string(status);
    else if (html)
        why = "the server sent an HTML page instead of the file";
    else if (sink.written == 0)
        why = "the server sent an empty body";
    if (why.empty() && std::rename(part.c_str(), target.c_str()) != 0)
        why = "cannot move the file to " + target + ": " + std::strerror(errno);
    if (!why.empty()) {
        std::remove(part.c_str());
        log::error("download: error when download package %s: %s", url.c_str(), why.c_str());
        finish(false, why);
        return;
    }
    finish(true, "");
}
#else
// start still names run in the browser build, though it returns earlier, so a definition has to
// exist.
void HttpTransfer::run(std::string, std::string) {}
#endif

}  // namespace eng
