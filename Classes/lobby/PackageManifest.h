// The list of machine packages shipped with the game: each zip's size and
// SHA-256. A downloaded package is unpacked only when both match.
//
//   download_manifest.csv:  name,size,sha256   (one package a line)
#pragma once
#include <cstdint>
#include <map>
#include <string>

class PackageManifest {
public:
    static constexpr const char* kFileName = "download_manifest.csv";
    struct Entry {
        uint64_t size = 0;
        std::string sha256;
    };
    // The shipped manifest (read once); a missing or broken one is logged and
    // holds nothing, so no package is unpacked.
    static const PackageManifest& shipped();
    // Replaces the shipped one (tests).
    static void setShipped(PackageManifest manifest);

    // Malformed lines are logged and skipped.
    static PackageManifest parse(const std::string& text);
    const Entry* find(const std::string& name) const;
    // "" when `path` is the package `name` of the manifest, else why not.
    std::string verify(const std::string& name, const std::string& path) const;
    size_t size() const { return m_entries.size(); }

private:
    std::map<std::string, Entry> m_entries;
};
