// Machine packages fetched on demand: one transfer at a time (the engine's
// HttpTransfer), a queue of the machines waiting behind it, each machine's
// download status in the player store, and the unpack of a finished
// package off the main thread (checked against the shipped manifest,
// confined to the machine's own folder in the writable directory).
//
// Notifications, posted on the main thread: "star_level_dowload" (a
// download started), "wait_level_download" (queued), "push_level_dowload"
// (a queued one started), "one_level_download_over" / "classical_download_over"
// (a package is ready or its unpack failed), "clean_level_download" (a
// transfer failed: every queued machine went back to not downloaded).
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "platform/ZipUnpacker.h"

class DownloadResourceClass : public eng::Ref {
public:
    static constexpr float kQueueDelay = 0.5f;
    static constexpr int kClassicOffset = 100;
    // The classic lobby's machines, classic tags 1 to 4.
    static constexpr int kClassicMachines = 4;
    static constexpr const char* kFailedText = "Download failed. Please try again later.";

    // Where packages and single files come from; settings of the build,
    // replaced by --resource-host.
    struct Hosts {
        std::string video = "http://cdn.slot-tamboro.invalid";
        std::string classic = "http://res.slot-tamboro.invalid";
        std::string promotion = "http://res.slot-tamboro.invalid/SlotNewRes/SlotTamboro/PromInfoNew/";
    };
    static void setHosts(const Hosts& hosts);
    static const Hosts& hosts();
    // One base URL ("http://127.0.0.1:8080") for every kind.
    static void setResourceHost(const std::string& url);

    static DownloadResourceClass* shared();

    // A press on a machine that is not downloaded (the dialog's OK, the
    // go-to-current-level button): queued behind a running download, or
    // started now.
    void requestLevel(int tag);
    // Starts the transfer of `tag` (classic: tag + 100). False, and nothing
    // changes, while a transfer runs.
    bool download(int tag);
    // One file (base + name) into the writable directory; the name may not
    // hold a folder, "..", or be a name the store or settings use.
    // `done` runs on the main thread with the outcome.
    using FileDone = std::function<void(bool ok)>;
    bool downloadFile(const std::string& base, const std::string& name, FileDone done = {});
    void addDownloadID(int tag);
    int getProgress() const;
    size_t getDownloadArraySize() const { return m_queue.size(); }
    const std::deque<int>& queue() const { return m_queue; }
    // Why the last transfer or unpack failed.
    const std::string& lastError() const { return m_lastError; }
    bool isFileDownloading() const { return m_fileDownloading; }
    bool isUnpacking() const { return m_unpack.running(); }

    // Main-thread polls, scheduled while needed.
    void checkProgress(float dt);
    void checkDownLoadOk(float dt);
    void checkUnpack(float dt);
    void downloadSuccess();
    void popDownloadByArray();
    void delayTime2Download(float dt);

    // Every tag whose package finished but is not unpacked yet is unpacked
    // (a lobby page is being built).
    void checkAndUncompress();
    // Makes the files of every ready, downloaded machine findable.
    static void addReadyMachinesToSearch();
    // Synchronous unpack of the tag's zip (tools, tests): status 4 or 0, zip removed.
    bool uncompress(int tag, bool classic);

    // The zip's local name and the machine's folder name for a tag.
    static std::string zipPathFor(int tag);
    static std::string themeFor(int tag);
    static std::string packageUrlFor(int tag);
    // Names no download may write.
    static const std::vector<std::string>& refusedNames();
    // Why a single file's name is refused, or "".
    static std::string checkFileName(const std::string& name);

    // Caps on what one package may unpack to.
    static void setUnpackLimits(uint64_t maxBytes, size_t maxEntries);

    // Ends any transfer or unpack and forgets the queue (tests, quitting).
    void reset();

private:
    DownloadResourceClass() = default;
    eng::UnpackRules rulesFor(int tag) const;
    void failTransfer();
    void startUnpack(int tag);
    void finishUnpack(int tag, bool ok);

    std::deque<int> m_queue;
    std::deque<int> m_unpackQueue;
    bool m_progressScheduled = false;
    bool m_unpackScheduled = false;
    bool m_fileDownloading = false;
    int m_pendingTag = 0;  // waits kQueueDelay before it starts
    int m_unpackTag = 0;
    FileDone m_fileDone;
    std::string m_lastError;
    eng::UnpackJob m_unpack;
};
