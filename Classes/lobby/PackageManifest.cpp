/*
 * Reads the packaged list into a map by package name and checks files on disk against it.
 * shipped() hands out either a replacement set by setShipped() or the list it parsed on first use.
 * verify() answers with a reason for refusal, and an empty string means a match, so a name without
 * an entry is refused, and an empty list refuses every name.
 */
#include "lobby/PackageManifest.h"

#include <optional>
#include <sstream>

#include "base/Log.h"
#include "platform/FileUtils.h"
#include "platform/Sha256.h"

namespace {
std::optional<PackageManifest>& override() {
    static std::optional<PackageManifest> m;
    return m;
}

// Capital letters fail too, because verify() compares the hash as plain text.
bool isHex64(const std::string& s) {
    if (s.size() != 64) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}
}  // namespace

const PackageManifest& PackageManifest::shipped() {
    // Tested on each call, so a replacement takes effect even after the packaged list has been
    // read.
    if (override()) return *override();
    // Runs once; an empty result is kept as well, so a missing list is not looked for again.
    static const PackageManifest m = [] {
        eng::FileUtils& files = eng::FileUtils::getInstance();
        // Never a downloaded copy: only the packaged list is trusted.
        for (const std::string& dir : files.getSearchPaths()) {
            const std::string path = dir + (dir.empty() || dir.back() == '/' ? "" : "/") + kFileName;
            if (auto text = files.getFileData(path)) return parse(*text);
        }
        eng::log::warning("downloads: no %s among the packaged files; no package can be unpacked", kFileName);
        return PackageManifest();
    }();
    return m;
}

void PackageManifest::setShipped(PackageManifest manifest) { override() = std::move(manifest); }

PackageManifest PackageManifest::parse(const std::string& text) {
    PackageManifest m;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // getline leaves the '\r' of a CRLF file, which would make the hash 65 characters long and
        // fail isHex64().
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#' || line.rfind("name,", 0) == 0) continue;
        // For "slots.zip,2048,<hash>" a is 9 and b is 14, so the size is the 4 characters from 10.
        // A third comma stays in the hash and fails there.
        const size_t a = line.find(','), b = a == std::string::npos ? a : line.find(',', a + 1);
        if (b == std::string::npos) {
            eng::log::error("%s line %d: expected name,size,sha256; skipped", kFileName, number);
            continue;
        }
        Entry e;
        const std::string name = line.substr(0, a), size = line.substr(a + 1, b - a - 1);
        e.sha256 = line.substr(b + 1);
        // At most 18 digits fit easily in 64 bits, so stoull below cannot throw.
        bool digits = !size.empty() && size.size() < 19;
        for (char c : size) digits = digits && c >= '0' && c <= '9';
        if (name.empty() || !digits || !isHex64(e.sha256)) {
            eng::log::error("%s line %d: bad name, size or hash; skipped", kFileName, number);
            continue;
        }
        e.size = std::stoull(size);
        // When a name is listed twice, the later line wins.
        m.m_entries[name] = e;
    }
    return m;
}

const PackageManifest::Entry* PackageManifest::find(const std::string& name) const {
    auto it = m_entries.find(name);
    return it == m_entries.end() ? nullptr : &it->second;
}

std::string PackageManifest::verify(const std::string& name, const std::string& path) const {
    const Entry* e = find(name);
    if (!e) return name + " is not in the shipped package list";
    uint64_t size = 0;
    const std::string sha = eng::Sha256::ofFile(path, &size);
    if (sha.empty()) return "cannot read " + path;
    // The size is compared first, so a cut-off file is reported by its length and not as a wrong
    // hash.
    if (size != e->size)
        return name + " has " + std::to_string(size) + " bytes, the list says " + std::to_string(e->size);
    if (sha != e->sha256) return name + " does not match its SHA-256";
    return {};
}
