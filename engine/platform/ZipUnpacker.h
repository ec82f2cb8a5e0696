// Unpacks a zip archive under a root folder with strict rules: every entry
// stays inside the allowed top folders, refused names are never written,
// the total size and the number of entries are capped, and every write,
// close and CRC is checked. Everything goes to a staging folder first and
// is renamed into place only when the whole archive unpacked; a failure
// leaves the root as it was.
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace eng {

struct UnpackRules {
    // Top folders the entries may lie in ("Wolf" allows "Wolf/..."); none
    // allows nothing.
    std::vector<std::string> allowedTops;
    // File names that may not appear as any path component (the store, the
    // settings copy).
    std::vector<std::string> refusedNames;
    uint64_t maxTotalBytes = 512ull * 1024 * 1024;
    size_t maxEntries = 20000;
    size_t maxNameLength = 255;
};

struct UnpackResult {
    bool ok = false;
    std::string error;  // why it failed, "" on success
    size_t files = 0;
    uint64_t bytes = 0;
};

class ZipUnpacker {
public:
    // `root` is the folder the top folders are placed in (ends in '/').
    static UnpackResult unpack(const std::string& zipPath, const std::string& root, const UnpackRules& rules);
    // Why `name` may not be unpacked under the rules, or "".
    static std::string checkName(const std::string& name, const UnpackRules& rules);
};

}  // namespace eng

namespace eng {

// An unpack on a worker thread; the main thread polls it.
class UnpackJob {
public:
    using Check = std::function<std::string()>;  // runs first on the worker; "" to go on
    UnpackJob() = default;
    ~UnpackJob();
    UnpackJob(const UnpackJob&) = delete;
    UnpackJob& operator=(const UnpackJob&) = delete;
    // False while one runs.
    bool start(std::string zipPath, std::string root, UnpackRules rules, Check check = {});
    bool running() const { return m_thread.joinable(); }
    // True once when the job has ended; `out` gets its result.
    bool poll(UnpackResult& out);
    void wait();

private:
    std::thread m_thread;
    std::atomic<bool> m_done{false};
    UnpackResult m_result;
};

}  // namespace eng
