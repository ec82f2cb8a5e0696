/*
 * Turns logical file names into real paths, reads and writes whole files, and manages the writable
 * directory. A lookup tries the cache, then each spelling of the name in each folder of the search
 * order, which is rebuilt after the path lists change. One mutex guards the lists, the aliases and
 * the cache; methods ending in Locked expect the caller to hold it and must not take it again,
 * since it is not recursive. Writes, removals and renames made here empty the cache, because a new
 * file may shadow a cached one.
 */
#include "platform/FileUtils.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "base/Log.h"

namespace fs = std::filesystem;

namespace eng {
namespace {

// Folders are stored with a trailing slash so that dir + name is a path. An empty string stays
// empty, as a slash would turn it into the root.
std::string withSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

// One spelling per folder, so "a/./b" and "a/b/" count as the same one.
// Only for comparing: lookups keep the spelling they were given.
std::string folderKey(const std::string& dir) {
    if (dir.empty()) return dir;
    // Works on the text alone: symbolic links are not followed, and a relative and an absolute
    // spelling of one folder give different keys.
    return withSlash(fs::path(dir).lexically_normal().string());
}

bool isRegular(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string defaultWritablePath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Relative values are invalid for XDG and ignored.
    if (xdg && xdg[0] == '/') return withSlash(xdg) + "slot-tamboro/";
    const char* home = std::getenv("HOME");
    // Without HOME, the user's entry in the password database supplies the directory; if that
    // fails too, the path is relative to the working directory.
    if (!home || !*home) {
        const passwd* pw = ::getpwuid(::getuid());
        home = pw ? pw->pw_dir : nullptr;
    }
    if (!home || !*home) return "./slot-tamboro/";
    return withSlash(home) + ".local/share/slot-tamboro/";
}

bool writeAll(int fd, const std::string& data) {
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        // write may take just part of the data: of 10000 bytes it may accept 4096, and the loop
        // goes on with the remaining 5904.
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

FileUtils::FileUtils() {
    // Logical names used by the game content, mapped to the formats we ship.
    m_aliases = {{".mp3", {".wav", ".ogg"}},
                 {".ccbi", {".layout.json"}},
                 {".plist", {".sheet.json"}},
                 {".png", {".svg"}},
                 {".jpg", {".svg"}}};
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_searchPaths.clear();
    for (const auto& p : paths) m_searchPaths.push_back(withSlash(p));
    pathsChangedLocked();
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::string p = withSlash(path);
    if (front)
        m_searchPaths.insert(m_searchPaths.begin(), p);
    else
        m_searchPaths.push_back(p);
    pathsChangedLocked();
}

void FileUtils::putWritablePathFirst() {
    std::lock_guard<std::mutex> lock(m_mutex);
    // The empty entry can stand nowhere but at the front: it is inserted there, and
    // addOverridePath refuses empty strings and appends the rest.
    if (!m_overrides.empty() && m_overrides.front().empty()) return;
    m_overrides.insert(m_overrides.begin(), std::string());
    pathsChangedLocked();
}

void FileUtils::addOverridePath(const std::string& path) {
    if (path.empty()) return;  // the empty entry means the writable directory
    std::lock_guard<std::mutex> lock(m_mutex);
    m_overrides.push_back(withSlash(path));
    pathsChangedLocked();
}

void FileUtils::clearOverridePaths() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_overrides.clear();
    pathsChangedLocked();
}

void FileUtils::pathsChangedLocked() {
    m_orderValid = false;
    m_cache.clear();
}

// The returned reference points into m_order, so use it only while holding the mutex. Folders are
// compared by key, but the first spelling is the one kept: an override "mods/" and search paths
// "a/./b/" and "a/b/" give "mods/" and "a/./b/".
const std::vector<std::string>& FileUtils::searchOrderLocked() const {
    if (m_orderValid) return m_order;
    m_order.clear();
    std::vector<std::string> keys;
    auto add = [&](const std::string& dir) {
        std::string key = folderKey(dir);
        if (std::find(keys.begin(), keys.end(), key) != keys.end()) return;
        keys.push_back(key);
        m_order.push_back(dir);
    };
    // The empty entry is replaced here, at rebuild time, so the order follows a later
    // setWritablePath.
    for (const auto& o : m_overrides) add(o.empty() ? writablePathLocked() : o);
    for (const auto& p : m_searchPaths) add(p);
    m_orderValid = true;
    return m_order;
}

std::vector<std::string> FileUtils::getSearchOrder() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Copied while the lock is held, as another thread may rebuild m_order afterwards.
    return searchOrderLocked();
}

void FileUtils::addExtensionAlias(const std::string& ext, const std::vector<std::string>& alternatives) {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = std::find_if(m_aliases.begin(), m_aliases.end(), [&](const auto& a) { return a.first == ext; });
    if (it != m_aliases.end())
        it->second = alternatives;
    else
        m_aliases.emplace_back(ext, alternatives);
    // Names already resolved may now pick another file. The folder order does not depend on
    // aliases and stays valid.
    m_cache.clear();
}

void FileUtils::purgeCachedEntries() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_cache.clear();
}

// Lists the literal name and then its aliases, and tries each one in all folders before the next.
// With "spin.mp3" and folders A/ and B/ the order is A/spin.mp3, B/spin.mp3, A/spin.wav,
// B/spin.wav, A/spin.ogg, B/spin.ogg, so a literal file in the last folder beats an alias in the
// first. The name must not be empty, since front() is taken from it.
std::string FileUtils::resolveLocked(const std::string& name) const {
    std::vector<std::string> candidates{name};
    for (const auto& [ext, alts] : m_aliases) {
        if (name.size() <= ext.size() || name.compare(name.size() - ext.size(), ext.size(), ext) != 0) continue;
        std::string stem = name.substr(0, name.size() - ext.size());
        for (const auto& alt : alts) candidates.push_back(stem + alt);
    }
    static const std::vector<std::string> kWorkingDir{""};
    const auto& order = searchOrderLocked();
    const auto& dirs = order.empty() ? kWorkingDir : order;
    for (const auto& c : candidates) {
        if (c.front() == '/') {
            if (isRegular(c)) return c;
            continue;
        }
        for (const auto& dir : dirs)
            if (isRegular(dir + c)) return dir + c;
    }
    return {};
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return {};
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_cache.find(name);
    // One stat keeps a cached hit honest if the file was deleted meanwhile.
    if (it != m_cache.end() && isRegular(it->second)) return it->second;
    std::string full = resolveLocked(name);
    // Misses are not cached: the file may be downloaded later.
    if (full.empty())
        m_cache.erase(name);
    else
        m_cache[name] = full;
    return full;
}

bool FileUtils::isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }

bool FileUtils::isDirectoryExist(const std::string& path) const {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::optional<std::string> FileUtils::getFileData(const std::string& name) const {
    std::string full = fullPathForFilename(name);
    if (full.empty()) return std::nullopt;
    int fd = ::open(full.c_str(), O_RDONLY);
    std::string data;
    bool ok = fd >= 0;
    char buf[64 * 1024];
    while (ok) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0 && errno != EINTR) ok = false;
        if (n > 0) data.append(buf, static_cast<size_t>(n));
    }
    // Kept before close, which may overwrite errno.
    int err = errno;
    if (fd >= 0) ::close(fd);
    if (!ok) {
        log::error("FileUtils: cannot read '%s': %s", full.c_str(), std::strerror(err));
        return std::nullopt;
    }
    return data;
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
    auto data = getFileData(name);
    return data ? std::move(*data) : std::string();
}

std::string FileUtils::writablePathLocked() const {
    if (m_writablePath.empty()) m_writablePath = defaultWritablePath();
    if (!m_writableReady) {
        std::error_code ec;
        fs::create_directories(m_writablePath, ec);
        if (ec) log::error("FileUtils: cannot create writable directory '%s': %s", m_writablePath.c_str(), ec.message().c_str());
        // Set even after a failure, so the error is logged once and not on each call;
        // setWritablePath clears it.
        m_writableReady = true;
    }
    return m_writablePath;
}

std::string FileUtils::getWritablePath() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return writablePathLocked();
}

void FileUtils::setWritablePath(const std::string& dir) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // An empty string stays empty, so the next use fills in the default path.
    m_writablePath = withSlash(dir);
    m_writableReady = false;
    pathsChangedLocked();
}

// Runs its checks on each call whatever m_writableReady says, and leaves that flag alone on
// failure.
std::string FileUtils::prepareWritablePath() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_writablePath.empty()) m_writablePath = defaultWritablePath();
    const std::string& dir = m_writablePath;
    std::error_code ec;
    fs::create_directories(dir, ec);
    // Without the slash, so a file there reads as a file.
    std::string bare = dir.size() > 1 ? dir.substr(0, dir.size() - 1) : dir;
    struct stat st;
    if (::stat(bare.c_str(), &st) != 0)
        return dir + " cannot be created (" + (ec ? ec.message() : std::string(std::strerror(errno))) + ")";
    if (!S_ISDIR(st.st_mode)) return dir + " is not a directory";
    // Permission bits say little (root ignores them); a real file does.
    std::string probe = dir + ".probe-XXXXXX";
    int fd = ::mkstemp(probe.data());
    if (fd < 0) return dir + " takes no files (" + std::strerror(errno) + ")";
    ::close(fd);
    ::unlink(probe.c_str());
    m_writableReady = true;
    return {};
}

// The path is used as given, without a search, and its folder must exist already. The mutex is
// taken only to clear the cache, so lookups on other threads do not wait for fsync.
bool FileUtils::writeStringToFile(const std::string& data, const std::string& fullPath) const {
    if (fullPath.empty() || fullPath.back() == '/') {
        log::error("FileUtils: invalid file path '%s'", fullPath.c_str());
        return false;
    }
    std::string tmp = fullPath + ".tmp-XXXXXX";
    int fd = ::mkstemp(tmp.data());
    if (fd < 0) {
        log::error("FileUtils: cannot create a temporary file for '%s': %s", fullPath.c_str(), std::strerror(errno));
        return false;
    }
    // mkstemp makes the file accessible to its owner alone, so the mode is widened before the
    // rename. The data is synced first, or a crash could leave the new name with missing content.
    bool ok = ::fchmod(fd, 0644) == 0 && writeAll(fd, data) && ::fsync(fd) == 0;
    int err = errno;
    // close runs whatever ok says; its error counts just when nothing failed earlier, so err keeps
    // the first cause.
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && ::rename(tmp.c_str(), fullPath.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        log::error("FileUtils: cannot write '%s': %s", fullPath.c_str(), std::strerror(err));
        return false;
    }
    // The rename is durable only once the directory entry is on disk.
    std::string dir = fs::path(fullPath).parent_path().string();
    int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_cache.clear();
    return true;
}

bool FileUtils::removeFile(const std::string& fullPath) const {
    bool ok = ::unlink(fullPath.c_str()) == 0;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_cache.clear();
    return ok;
}

bool FileUtils::renameFile(const std::string& from, const std::string& to) const {
    bool ok = ::rename(from.c_str(), to.c_str()) == 0;
    if (!ok) log::error("FileUtils: cannot rename '%s' to '%s': %s", from.c_str(), to.c_str(), std::strerror(errno));
    std::lock_guard<std::mutex> lock(m_mutex);
    // Either name may be cached, and the file at its new place may shadow another.
    m_cache.clear();
    return ok;
}

std::vector<std::string> FileUtils::listFiles(const std::string& dir) const {
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(dir.empty() ? "." : dir, ec), end;
    // A folder that cannot be opened sets ec at once and gives an empty list; a later error ends
    // the loop with the names found so far.
    for (; !ec && it != end; it.increment(ec)) {
        std::error_code entryError;  // one unreadable entry does not end the listing
        if (it->is_regular_file(entryError)) names.push_back(it->path().filename().string());
    }
    return names;
}

bool FileUtils::createDirectories(const std::string& dir) const {
    std::error_code ec;
    fs::create_directories(dir, ec);
    // An error is ignored when the folder is there after all, for instance because another thread
    // made it meanwhile.
    if (ec && !isDirectoryExist(dir)) {
        log::error("FileUtils: cannot create directory '%s': %s", dir.c_str(), ec.message().c_str());
        return false;
    }
    return isDirectoryExist(dir);
}

}  // namespace eng
