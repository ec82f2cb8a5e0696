/*
 * Checks and extracts an archive entry by entry into a staging folder under the root, then renames
 * the finished top folders into place. checkName judges a name before unpack creates anything for
 * that entry, and a failure once staging exists goes through one exit that deletes it. UnpackJob
 * runs the same work on a thread: start launches it, the worker fills m_result and then raises
 * m_done, and poll joins the thread and hands the result over. The browser build gets an unpack
 * that just reports failure.
 */
#include "platform/ZipUnpacker.h"

#ifndef __EMSCRIPTEN__
#include <minizip/unzip.h>
#endif
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "base/Log.h"

namespace eng {

namespace fs = std::filesystem;

namespace {
// Empty parts are kept so that checkName can see them: "a//b" gives "a", "", "b", and "Wolf/"
// gives "Wolf", "". The <= in the loop is what yields the last empty part after a trailing slash.
std::vector<std::string> split(const std::string& name) {
    std::vector<std::string> parts;
    size_t from = 0;
    while (from <= name.size()) {
        size_t to = name.find('/', from);
        if (to == std::string::npos) to = name.size();
        parts.push_back(name.substr(from, to - from));
        from = to + 1;
    }
    return parts;
}

// mkdir -p below `base` with 0755 folders.
bool makeDirs(const std::string& base, const std::string& rel) {
    std::string path = base;
    for (const std::string& part : split(rel)) {
        if (part.empty()) continue;
        path += "/" + part;
        if (::mkdir(path.c_str(), 0755) != 0 && errno != EEXIST) return false;
        // EEXIST may stand for a plain file or a link as well as a folder. lstat does not follow
        // links, so a link to a folder is turned down too.
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    }
    return true;
}

void removeTree(const std::string& path) {
    std::error_code ec;
    fs::remove_all(path, ec);
}

#ifndef __EMSCRIPTEN__
struct ZipCloser {
    unzFile z;
    ~ZipCloser() {
        if (z) unzClose(z);
    }
};
#endif
}  // namespace

// Tests run from the whole string to its parts, and the first that fails names the reason. Refused
// names match exactly, case included, at any depth.
std::string ZipUnpacker::checkName(const std::string& name, const UnpackRules& rules) {
    if (name.empty()) return "an entry has no name";
    if (name.size() > rules.maxNameLength) return "an entry name is too long";
    if (name[0] == '/' || name[0] == '\\' || (name.size() > 1 && name[1] == ':')) return "absolute path " + name;
    if (name.find('\\') != std::string::npos) return "backslash in " + name;
    if (name.find('\0') != std::string::npos) return "NUL in an entry name";
    std::vector<std::string> parts = split(name);
    // One empty last part is dropped, so "Wolf/" passes as a folder, while "Wolf//" still holds an
    // empty part and is refused below.
    if (!parts.empty() && parts.back().empty()) parts.pop_back();  // a directory entry
    for (const std::string& p : parts) {
        if (p.empty() || p == "." || p == "..") return "path outside its folder: " + name;
        for (const std::string& refused : rules.refusedNames)
            if (p == refused) return "refused name " + name;
    }
    if (parts.empty() || std::find(rules.allowedTops.begin(), rules.allowedTops.end(), parts[0]) ==
                             rules.allowedTops.end())
        return "entry outside the machine's folders: " + name;
    // A file named just "Wolf" would take the place of the top folder itself; "Wolf/" is fine.
    if (parts.size() == 1 && name.back() != '/') return "file outside the machine's folders: " + name;
    return {};
}

#ifndef __EMSCRIPTEN__
UnpackResult ZipUnpacker::unpack(const std::string& zipPath, const std::string& root, const UnpackRules& rules) {
    UnpackResult r;
    auto fail = [&](const std::string& why) {
        r.ok = false;
        r.error = why;
        log::error("unpack %s: %s", zipPath.c_str(), why.c_str());
        return r;
    };
    // The staging name below uses allowedTops[0], so the list must not be empty.
    if (rules.allowedTops.empty()) return fail("no folder to unpack into");
    ZipCloser zip{unzOpen64(zipPath.c_str())};
    if (!zip.z) return fail("can not open downloaded zip file (not a zip or cut short)");
    unz_global_info64 global{};
    if (unzGetGlobalInfo64(zip.z, &global) != UNZ_OK) return fail("can not read file global info");
    if (global.number_entry > rules.maxEntries)
        return fail("too many entries (" + std::to_string(global.number_entry) + ")");

    // With root "/data/" and first top "Wolf" this is "/data/.unpack-Wolf". It lies in the root
    // because a rename can not cross file systems.
    const std::string staging = root + ".unpack-" + rules.allowedTops[0];
    // Clears what an interrupted run left behind. Errors are ignored here, but a leftover folder
    // makes the mkdir below fail.
    removeTree(staging);
    if (::mkdir(staging.c_str(), 0755) != 0) return fail("can not create directory " + staging);
    auto failClean = [&](const std::string& why) {
        removeTree(staging);
        return fail(why);
    };

    std::vector<char> buf(8192);
    int step = unzGoToFirstFile(zip.z);
    size_t seen = 0;
    while (step == UNZ_OK) {
        // Counted again while walking, so the limit does not rest on the number the archive gives
        // for itself.
        if (++seen > rules.maxEntries) return failClean("too many entries");
        char nameBuf[1024];
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(zip.z, &info, nameBuf, sizeof nameBuf, nullptr, 0, nullptr, 0) != UNZ_OK)
            return failClean("can not read file info");
        // A name that does not fit would be cut off in nameBuf, and the check would then judge a
        // different name from the one stored.
        if (info.size_filename >= sizeof nameBuf) return failClean("an entry name is too long");
        // Built with its length, so a NUL inside the name survives for checkName to find instead
        // of ending the string early.
        const std::string name(nameBuf, info.size_filename);
        const std::string bad = checkName(name, rules);
        if (!bad.empty()) return failClean(bad);
        if (name.back() == '/') {
            if (!makeDirs(staging, name)) return failClean("can not create directory " + name);
        } else {
            if (r.bytes + info.uncompressed_size > rules.maxTotalBytes)
                return failClean("the package unpacks to more than allowed");
            const size_t slash = name.rfind('/');
            // Archives need not list a folder before its files, so the parents are made here as
            // well.
            if (slash != std::string::npos && !makeDirs(staging, name.substr(0, slash)))
                return failClean("can not create directory for " + name);
            if (unzOpenCurrentFile(zip.z) != UNZ_OK) return failClean("can not open file " + name);
            const std::string dest = staging + "/" + name;
            std::FILE* out = std::fopen(dest.c_str(), "wb");
            if (!out) {
                unzCloseCurrentFile(zip.z);
                return failClean("can not open destination file " + name);
            }
            int n;
            bool written = true;
            while ((n = unzReadCurrentFile(zip.z, buf.data(), static_cast<unsigned>(buf.size()))) > 0) {
                r.bytes += static_cast<uint64_t>(n);
                // Counts the bytes really produced, whatever size the entry declared, and stops
                // before the block that crosses the limit is written.
                if (r.bytes > rules.maxTotalBytes) {
                    written = false;
                    break;
                }
                if (std::fwrite(buf.data(), 1, static_cast<size_t>(n), out) != static_cast<size_t>(n)) {
                    written = false;
                    break;
                }
            }
            // fclose flushes the last buffered bytes, so a full disk may show up only here.
            const bool closed = std::fclose(out) == 0;
            // minizip reports a CRC mismatch on closing, and only for an entry read to its end.
            // The causes that stop reading early are therefore tested before crc.
            const int crc = unzCloseCurrentFile(zip.z);
            if (r.bytes > rules.maxTotalBytes) return failClean("the package unpacks to more than allowed");
            if (n < 0) return failClean("can not read zip file " + name + ", error code is " + std::to_string(n));
            if (!written || !closed) return failClean("can not write " + name);
            if (crc != UNZ_OK) return failClean("bad CRC in " + name);
            ++r.files;
        }
        step = unzGoToNextFile(zip.z);
    }
    // Any other code means the walk broke off before the end of the list.
    if (step != UNZ_END_OF_LIST_OF_FILE) return failClean("can not read next file");
    if (r.files == 0) return failClean("the package holds no files");

    // Into place: an old copy of a folder is moved aside first and removed
    // once the new one stands.
    for (const std::string& top : rules.allowedTops) {
        const std::string from = staging + "/" + top;
        if (!fs::exists(from)) continue;
        const std::string to = root + top;
        const std::string old = root + ".old-" + top;
        removeTree(old);
        std::error_code ec;
        const bool hadOld = fs::exists(to);
        if (hadOld) fs::rename(to, old, ec);
        // Runs only if the old folder moved away or there was none; renaming onto a folder with
        // content would fail.
        if (!ec) fs::rename(from, to, ec);
        if (ec) {
            // If the second rename failed, the old folder goes back. If the first one failed, it
            // never left and there is nothing to undo.
            if (hadOld && !fs::exists(to)) fs::rename(old, to, ec);
            return failClean("can not move " + top + " into place");
        }
        removeTree(old);
    }
    removeTree(staging);
    log::info("unpack %s: end uncompressing (%zu files, %llu bytes)", zipPath.c_str(), r.files,
              static_cast<unsigned long long>(r.bytes));
    r.ok = true;
    return r;
}

}  // namespace eng

namespace eng {

#else
// The browser build packages every machine: nothing is ever unpacked there.
UnpackResult ZipUnpacker::unpack(const std::string& zipPath, const std::string&, const UnpackRules&) {
    UnpackResult r;
    r.error = "unpacking is not available in the browser build";
    log::error("unpack %s: %s", zipPath.c_str(), r.error.c_str());
    return r;
}
#endif

// Blocks until a running unpack ends, since there is no cancel; destroying a joinable std::thread
// would end the program.
UnpackJob::~UnpackJob() { wait(); }

bool UnpackJob::start(std::string zipPath, std::string root, UnpackRules rules, Check check) {
    // A thread stays joinable after its work is done, so a finished job also refuses a new start
    // until poll or wait has joined it.
    if (m_thread.joinable()) return false;
#ifdef __EMSCRIPTEN__
    // No worker threads in the browser build: the start is refused.
    log::error("unpack %s: no worker threads in the browser build", zipPath.c_str());
    return false;
#endif
    // Must come before the thread starts, or the flag of an earlier job would make poll take this
    // one for finished.
    m_done = false;
    // The worker owns its copies of the arguments but writes to this object, which must outlive
    // it.
    m_thread = std::thread([this, zipPath = std::move(zipPath), root = std::move(root), rules = std::move(rules),
                            check = std::move(check)] {
        UnpackResult r;
        const std::string why = check ? check() : std::string();
        if (!why.empty()) {
            log::error("unpack %s: %s", zipPath.c_str(), why.c_str());
            r.error = why;
        } else {
            r = ZipUnpacker::unpack(zipPath, root, rules);
        }
        m_result = r;
        // Set last: poll reads m_result only after seeing the flag and joining.
        m_done = true;
    });
    return true;
}

bool UnpackJob::poll(UnpackResult& out) {
    if (!m_thread.joinable() || !m_done) return false;
    // The worker has finished its work by now, so this hardly waits. It also makes the next poll
    // return false, which is why a result is delivered once.
    m_thread.join();
    out = m_result;
    return true;
}

// Joins without handing out the result; a later poll returns false.
void UnpackJob::wait() {
    if (m_thread.joinable()) m_thread.join();
}

}  // namespace eng
