/*
 * Takes a machine from a press to files the game can find: transfer, check against the manifest,
 * unpack, search path. Work moves on through scheduled polls on the main thread, each of which
 * ends itself when its job is done. DataCenter's downloading flag reserves the line for machine
 * packages, also during the pause between two of them, while single files only occupy
 * HttpTransfer. Unpacking has its own queue, so the next transfer can start while an earlier
 * package is still being unpacked. Tags carry the classic offset throughout, and the helpers here
 * split it off.
 */
#include "lobby/DownloadResourceClass.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "backend/Recorder.h"
#include "backend/SearchTree.h"
#include "base/Log.h"
#include "base/NotificationCenter.h"
#include "data/DataCenter.h"
#include "frame/LobbyNotice.h"
#include "lobby/PackageManifest.h"
#include "platform/FileUtils.h"
#include "platform/HttpTransfer.h"
#include "platform/KeyValueStore.h"
#include "scene/Director.h"
#include "scene/Scheduler.h"

namespace {
DownloadResourceClass::Hosts& hostsRef() {
    static DownloadResourceClass::Hosts h;
    return h;
}

// Tag 103 is classic machine 3; tag 100 itself still counts as a plain level.
bool isClassic(int tag) { return tag > DownloadResourceClass::kClassicOffset; }
int plainTag(int tag) { return isClassic(tag) ? tag - DownloadResourceClass::kClassicOffset : tag; }

void post(const char* name) { eng::NotificationCenter::getInstance()->postNotification(name); }

void setStatus(LEVEL_DOWNLOAD_STATUS status, int tag) {
    // The downloading tag is -1 or 0 when nothing loads, and no status may be stored for that.
    if (tag <= 0) return;
    DataCenter::SharedDataCenter()->setDownloadStatusForTag(status, tag, isClassic(tag));
    eng::recordEvent("download_status", nlohmann::json{{"tag", tag}, {"status", static_cast<int>(status)}});
}

// Starts from the unpacker's own defaults. rulesFor copies the values for each package, so a
// change reaches only unpacks started afterwards.
struct Limits {
    uint64_t bytes = eng::UnpackRules().maxTotalBytes;
    size_t entries = eng::UnpackRules().maxEntries;
};
Limits& limits() {
    static Limits l;
    return l;
}

eng::Scheduler* scheduler() { return eng::Director::getInstance()->getScheduler(); }

std::string trimSlash(std::string s) {
    while (!s.empty() && s.back() == '/') s.pop_back();
    return s;
}
}  // namespace

void DownloadResourceClass::setHosts(const Hosts& hosts) { hostsRef() = hosts; }
const DownloadResourceClass::Hosts& DownloadResourceClass::hosts() { return hostsRef(); }

void DownloadResourceClass::setResourceHost(const std::string& url) {
    const std::string base = trimSlash(url);
    // The promotion base keeps its closing slash because downloadFile joins base and name as they
    // are; packageUrlFor adds the slash for the other two.
    hostsRef() = Hosts{base, base, base + "/SlotNewRes/SlotTamboro/PromInfoNew/"};
}

DownloadResourceClass* DownloadResourceClass::shared() {
    static DownloadResourceClass* instance = [] {
        auto* d = new DownloadResourceClass();
        return d;  // lives as long as the process
    }();
    return instance;
}

const std::vector<std::string>& DownloadResourceClass::refusedNames() {
    static const std::vector<std::string> names = [] {
        // The store is listed with its journal, wal and shm companions, since replacing one of
        // those could damage the saved data as much as replacing the store itself.
        const std::string store = eng::KeyValueStore::kFileName;
        return std::vector<std::string>{store,           store + "-journal",        store + "-wal",
                                        store + "-shm",  "gameInfoConfig.xml",      "UserDefault.xml",
                                        "platform.json", PackageManifest::kFileName};
    }();
    return names;
}

// The name is appended to the writable path unchanged, so separators and dots that could lead
// elsewhere are refused. Two dots in a row fail anywhere, so "a..b" is refused too. An empty
// result means the name is accepted.
std::string DownloadResourceClass::checkFileName(const std::string& name) {
    if (name.empty()) return "an empty file name";
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos)
        return "a file name with a folder: " + name;
    if (name == "." || name == ".." || name.find("..") != std::string::npos) return "a file name with '..': " + name;
    if (name.size() > 200) return "a file name that is too long";
    for (const std::string& refused : refusedNames())
        if (name == refused) return "a name the game keeps for itself: " + name;
    return {};
}

std::string DownloadResourceClass::themeFor(int tag) {
    return DataCenter::SharedDataCenter()->getCsvNameByTag(plainTag(tag), true, isClassic(tag));
}

std::string DownloadResourceClass::zipPathFor(int tag) {
    char name[64];
    // Tag 103 gives ClassicalLevel3.zip and tag 3 gives level3.zip, so the two kinds never share a
    // file.
    std::snprintf(name, sizeof name, isClassic(tag) ? "ClassicalLevel%d.zip" : "level%d.zip", plainTag(tag));
    return eng::FileUtils::getInstance().getWritablePath() + name;
}

std::string DownloadResourceClass::packageUrlFor(int tag) {
    const std::string theme = themeFor(tag);
    return isClassic(tag) ? trimSlash(hosts().classic) + "/SlotNewRes/SlotClassic/" + theme + ".zip"
                          : trimSlash(hosts().video) + "/SlotTamboro/" + theme + ".zip";
}

eng::UnpackRules DownloadResourceClass::rulesFor(int tag) const {
    eng::UnpackRules rules;
    // The machine's theme is the one top folder its package may write to, which keeps a package
    // out of other machines' files.
    rules.allowedTops = {themeFor(tag)};
    rules.refusedNames = refusedNames();
    rules.maxTotalBytes = limits().bytes;
    rules.maxEntries = limits().entries;
    return rules;
}

// Starts the machine at once only if the line is free: no package loading, no transfer of any kind
// and no queued machine waiting out its pause. Otherwise it joins the queue, unless it is already
// there or is the one loading. The waiting notice goes out for a repeated press too.
void DownloadResourceClass::requestLevel(int tag) {
    DataCenter* data = DataCenter::SharedDataCenter();
    if (data->getDownloadingFlag() || eng::HttpTransfer::shared().busy() || m_pendingTag != 0) {
        if (std::find(m_queue.begin(), m_queue.end(), tag) == m_queue.end() && tag != data->getDownloadingTag())
            addDownloadID(tag);
        post("wait_level_download");
        return;
    }
    // Flag and tag are set first because download() leaves them alone, while checkProgress's
    // handlers later read the tag to learn which machine finished.
    data->setDownloadingFlag(true);
    data->setDownloadingTag(tag);
    if (!download(tag)) {
        // Refused (a single file holds the line): wait for it.
        data->setDownloadingFlag(false);
        addDownloadID(tag);
        post("wait_level_download");
        return;
    }
    post("star_level_dowload");
}

bool DownloadResourceClass::download(int tag) {
    eng::HttpTransfer& t = eng::HttpTransfer::shared();
    // A machine without a theme has neither a package address nor a folder, so it is refused
    // before anything starts.
    if (t.busy() || themeFor(tag).empty()) return false;
    const std::string url = packageUrlFor(tag), path = zipPathFor(tag);
    if (!t.start(url, path)) return false;
    // The status turns to loading only once the transfer really runs.
    setStatus(DOWNLOAD_STATUS_LOADING, tag);
    eng::log::info("downloads: level tag %d from %s", tag, t.lastUrl().c_str());
    // One poll is enough for a transfer; the flag keeps a second from being added while one is
    // scheduled.
    if (!m_progressScheduled) {
        scheduler()->schedule(
            this, eng::ScheduleKey::fromMember(&DownloadResourceClass::checkProgress),
            [this](float dt) { checkProgress(dt); }, 0, eng::kRepeatForever, 0, false);
        m_progressScheduled = true;
    }
    return true;
}

// On false, `done` is dropped without being called, so the caller must handle a refusal itself.
// The downloading flag stays untouched: a machine pressed meanwhile is queued because HttpTransfer
// is busy, and checkDownLoadOk starts it afterwards.
bool DownloadResourceClass::downloadFile(const std::string& base, const std::string& name, FileDone done) {
    const std::string bad = checkFileName(name);
    if (!bad.empty()) {
        eng::log::error("downloads: refused %s", bad.c_str());
        return false;
    }
    eng::HttpTransfer& t = eng::HttpTransfer::shared();
    if (t.busy() || !t.start(base + name, eng::FileUtils::getInstance().getWritablePath() + name)) return false;
    m_fileDownloading = true;
    m_fileDone = std::move(done);
    scheduler()->schedule(
        this, eng::ScheduleKey::fromMember(&DownloadResourceClass::checkDownLoadOk),
        [this](float dt) { checkDownLoadOk(dt); }, 0, eng::kRepeatForever, 0, false);
    return true;
}

// Does not look for duplicates; requestLevel does that before calling.
void DownloadResourceClass::addDownloadID(int tag) {
    m_queue.push_back(tag);
    setStatus(DOWNLOAD_STATUS_WAIT, tag);
}

int DownloadResourceClass::getProgress() const { return eng::HttpTransfer::shared().progress(); }

void DownloadResourceClass::checkProgress(float) {
    eng::HttpTransfer& t = eng::HttpTransfer::shared();
    const eng::HttpTransfer::State s = t.poll();
    if (s == eng::HttpTransfer::State::Running) return;
    // The poll ends before the outcome is handled, so that the next download() finds the flag
    // clear and schedules a new one. A state that is neither success nor failure just ends the
    // poll.
    scheduler()->unschedule(this, eng::ScheduleKey::fromMember(&DownloadResourceClass::checkProgress));
    m_progressScheduled = false;
    if (s == eng::HttpTransfer::State::Succeeded)
        downloadSuccess();
    else if (s == eng::HttpTransfer::State::Failed)
        failTransfer();
}

// One failed transfer gives up the whole line: the machine loading, the queued ones and one
// waiting out its pause all go back to not downloaded. Packages already being unpacked are not
// affected.
void DownloadResourceClass::failTransfer() {
    DataCenter* data = DataCenter::SharedDataCenter();
    m_lastError = eng::HttpTransfer::shared().lastError();
    const int tag = data->getDownloadingTag();
    eng::log::error("downloads: level tag %d failed: %s; it and %zu queued machines are not downloaded", tag,
                    m_lastError.c_str(), m_queue.size());
    data->setDownloadingFlag(false);
    setStatus(DOWNLOAD_STATUS_NONE, tag);
    for (int queued : m_queue) setStatus(DOWNLOAD_STATUS_NONE, queued);
    m_queue.clear();
    // A machine taken from the queue but not yet started is no longer in m_queue, so the loop
    // above misses it.
    if (m_pendingTag) {
        setStatus(DOWNLOAD_STATUS_NONE, m_pendingTag);
        m_pendingTag = 0;
    }
    data->setDownloadingTag(-1);
    eng::recordEvent("download_failed", nlohmann::json{{"tag", tag}, {"why", m_lastError}});
    post("clean_level_download");
    LobbyNotice::post(kFailedText);
}

void DownloadResourceClass::downloadSuccess() {
    DataCenter* data = DataCenter::SharedDataCenter();
    const int tag = data->getDownloadingTag();
    // Stored before the unpack begins: if the game ends in between, checkAndUncompress finds this
    // status with the zip and resumes there.
    setStatus(DOWNLOAD_STATUS_LOADED, tag);
    startUnpack(tag);
    popDownloadByArray();
}

// Frees the line when nobody waits. Otherwise the flag stays set and m_pendingTag holds the next
// machine for half a second, so a press during the pause is queued instead of jumping ahead.
void DownloadResourceClass::popDownloadByArray() {
    DataCenter* data = DataCenter::SharedDataCenter();
    if (m_queue.empty()) {
        data->setDownloadingFlag(false);
        data->setDownloadingTag(-1);
        return;
    }
    const int tag = m_queue.front();
    m_queue.pop_front();
    data->setDownloadingTag(tag);
    m_pendingTag = tag;
    scheduler()->schedule(
        this, eng::ScheduleKey::fromMember(&DownloadResourceClass::delayTime2Download),
        [this](float dt) { delayTime2Download(dt); }, 0, 0, kQueueDelay, false);
}

void DownloadResourceClass::delayTime2Download(float) {
    const int tag = m_pendingTag;
    // failTransfer clears the pending tag without stopping this timer, so a late call must find
    // nothing to do.
    if (tag == 0) return;
    // The pending tag stays set until the transfer runs, so new presses keep queueing while this
    // retries.
    if (!download(tag)) {
        // A single file holds the line: try again a moment later.
        scheduler()->schedule(
            this, eng::ScheduleKey("download_retry"), [this](float dt) { delayTime2Download(dt); }, 0, 0, kQueueDelay,
            false);
        return;
    }
    m_pendingTag = 0;
    eng::recordEvent("download_started", nlohmann::json{{"tag", tag}});
    post("push_level_dowload");
}

void DownloadResourceClass::checkDownLoadOk(float) {
    const eng::HttpTransfer::State s = eng::HttpTransfer::shared().poll();
    if (s == eng::HttpTransfer::State::Running) return;
    scheduler()->unschedule(this, eng::ScheduleKey::fromMember(&DownloadResourceClass::checkDownLoadOk));
    m_fileDownloading = false;
    const bool ok = s == eng::HttpTransfer::State::Succeeded;
    if (!ok) m_lastError = eng::HttpTransfer::shared().lastError();
    // The new file may have been looked up before it existed; dropping the cached lookups lets it
    // be found.
    eng::FileUtils::getInstance().purgeCachedEntries();
    // Taken out and cleared before the call, so that `done` may itself start another downloadFile
    // without its callback being wiped here.
    FileDone done = std::move(m_fileDone);
    m_fileDone = {};
    if (done) done(ok);
    // Machines that waited behind the file go now.
    DataCenter* data = DataCenter::SharedDataCenter();
    // A set flag means a machine package already owns the line and will serve the queue itself.
    // Here it must be set by hand, because popDownloadByArray expects it to be.
    if (!data->getDownloadingFlag() && !m_queue.empty() && m_pendingTag == 0) {
        data->setDownloadingFlag(true);
        popDownloadByArray();
    }
}

// Unpacks one package at a time; later ones wait in m_unpackQueue until checkUnpack takes them.
void DownloadResourceClass::startUnpack(int tag) {
    if (m_unpack.running()) {
        m_unpackQueue.push_back(tag);
        return;
    }
    const std::string zip = zipPathFor(tag), theme = themeFor(tag);
    m_unpackTag = tag;
    eng::FileUtils& files = eng::FileUtils::getInstance();
    const PackageManifest& manifest = PackageManifest::shipped();
    // The check holds its own copies of the path and theme because the job outlives this call. The
    // rules are built here, before the job starts, since they read DataCenter.
    m_unpack.start(zip, files.getWritablePath(), rulesFor(tag),
                   [&manifest, zip, theme] { return manifest.verify(theme + ".zip", zip); });
    // One poll serves the whole queue: it is not dropped and made again
    // from inside itself between two packages.
    if (m_unpackScheduled) return;
    m_unpackScheduled = true;
    scheduler()->schedule(
        this, eng::ScheduleKey::fromMember(&DownloadResourceClass::checkUnpack), [this](float dt) { checkUnpack(dt); },
        0, eng::kRepeatForever, 0, false);
}

void DownloadResourceClass::checkUnpack(float) {
    eng::UnpackResult r;
    if (!m_unpack.poll(r)) return;
    if (!r.ok) m_lastError = r.error;
    // Kept in a local because startUnpack below overwrites m_unpackTag with the next package.
    const int tag = m_unpackTag;
    m_unpackTag = 0;
    if (!m_unpackQueue.empty()) {
        const int next = m_unpackQueue.front();
        m_unpackQueue.pop_front();
        startUnpack(next);
    } else {
        scheduler()->unschedule(this, eng::ScheduleKey::fromMember(&DownloadResourceClass::checkUnpack));
        m_unpackScheduled = false;
    }
    // Comes last because it notifies listeners: by then the next job or the stopped poll is
    // settled, so a listener that calls checkAndUncompress sees a consistent state.
    finishUnpack(tag, r.ok);
}

void DownloadResourceClass::finishUnpack(int tag, bool ok) {
    eng::FileUtils& files = eng::FileUtils::getInstance();
    // The zip goes in both cases. After a failure this means the machine needs a fresh download,
    // not another try with the same package.
    files.removeFile(zipPathFor(tag));
    setStatus(ok ? DOWNLOAD_STATUS_READY : DOWNLOAD_STATUS_NONE, tag);
    if (ok) {
        eng::addSearchTree(files.getWritablePath() + themeFor(tag), eng::SearchTier::Override);
        files.purgeCachedEntries();
        eng::log::info("downloads: level tag %d is ready", tag);
    } else {
        eng::log::error("downloads: level tag %d could not be unpacked: %s; download it again", tag,
                        m_lastError.c_str());
        LobbyNotice::post(kFailedText);
    }
    eng::recordEvent("download_unpacked", nlohmann::json{{"tag", tag}, {"ok", ok}});
    // Success and failure send the same notification; the status stored above tells them apart.
    post(isClassic(tag) ? "classical_download_over" : "one_level_download_over");
}

bool DownloadResourceClass::uncompress(int tag, bool classic) {
    // Accepts both forms of a classic tag: 3 with `classic` becomes 103, and 103 stays 103.
    if (classic && !isClassic(tag)) tag += kClassicOffset;
    const std::string zip = zipPathFor(tag), theme = themeFor(tag);
    // Checked before anything is written; a non-empty answer is the reason for refusal and skips
    // the unpack.
    std::string why = PackageManifest::shipped().verify(theme + ".zip", zip);
    bool ok = why.empty();
    if (ok) {
        const eng::UnpackResult r =
            eng::ZipUnpacker::unpack(zip, eng::FileUtils::getInstance().getWritablePath(), rulesFor(tag));
        ok = r.ok;
        why = r.error;
    } else {
        eng::log::error("unpack %s: %s", zip.c_str(), why.c_str());
    }
    m_lastError = why;
    finishUnpack(tag, ok);
    return ok;
}

void DownloadResourceClass::checkAndUncompress() {
    DataCenter* data = DataCenter::SharedDataCenter();
    eng::FileUtils& files = eng::FileUtils::getInstance();
    auto check = [&](int tag) {
        // A package being unpacked or waiting for it still has its zip and its loaded status, so
        // without this test each new lobby page would queue it again.
        if (tag == m_unpackTag || std::find(m_unpackQueue.begin(), m_unpackQueue.end(), tag) != m_unpackQueue.end())
            return;
        if (data->getDownloadStatusForTag(plainTag(tag), isClassic(tag)) == DOWNLOAD_STATUS_LOADED &&
            files.isFileExist(zipPathFor(tag)))
            startUnpack(tag);
    };
    for (int tag = 1; tag <= data->getMaxLevelIdxTag(); ++tag) check(tag);
    // Classic tags run from 101 to 104.
    for (int tag = 1; tag <= kClassicMachines; ++tag) check(tag + kClassicOffset);
}

void DownloadResourceClass::addReadyMachinesToSearch() {
    DataCenter* data = DataCenter::SharedDataCenter();
    eng::FileUtils& files = eng::FileUtils::getInstance();
    for (int tag = 2; tag <= data->getMaxLevelIdxTag(); ++tag) {
        if (!data->isBigLevelTag(tag) || data->getDownloadStatusForTag(tag, false) != DOWNLOAD_STATUS_READY) continue;
        const std::string theme = themeFor(tag);
        const std::string dir = files.getWritablePath() + theme;
        // With an empty theme, dir would be the writable directory itself, and all of it would
        // join the search path.
        if (!theme.empty() && files.isDirectoryExist(dir)) eng::addSearchTree(dir, eng::SearchTier::Override);
    }
    for (int tag = 1; tag <= kClassicMachines; ++tag) {
        if (data->getDownloadStatusForTag(tag, true) != DOWNLOAD_STATUS_READY) continue;
        const std::string theme = themeFor(tag + kClassicOffset);
        const std::string dir = files.getWritablePath() + theme;
        if (!theme.empty() && files.isDirectoryExist(dir)) eng::addSearchTree(dir, eng::SearchTier::Override);
    }
}

void DownloadResourceClass::setUnpackLimits(uint64_t maxBytes, size_t maxEntries) { limits() = {maxBytes, maxEntries}; }

// The order matters: the transfer and the unpack are ended first, then the polls and timers are
// removed, and only then is the state they use cleared. Stored statuses are left as they are, so a
// package that was loaded but not finished can be picked up by checkAndUncompress later.
void DownloadResourceClass::reset() {
    eng::HttpTransfer::shared().cancel();
    m_unpack.wait();
    eng::Scheduler* s = scheduler();
    // Also removes the pending queue timer and its retry, which no flag tracks.
    if (s) s->unscheduleAllForTarget(this);
    m_queue.clear();
    m_unpackQueue.clear();
    m_progressScheduled = false;
    m_unpackScheduled = false;
    m_fileDownloading = false;
    // A waiting callback is dropped without being called.
    m_fileDone = {};
    m_pendingTag = 0;
    m_unpackTag = 0;
    m_lastError.clear();
    DataCenter* data = DataCenter::SharedDataCenter();
    data->setDownloadingFlag(false);
    data->setDownloadingTag(0);
}
