// File lookup through ordered search paths, whole-file reads and the
// writable directory. Logical names resolve to our asset files.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace eng {

class FileUtils {
public:
    static FileUtils& getInstance();

    // Ordered list of directories tried by fullPathForFilename.
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return m_searchPaths; }
    void addSearchPath(const std::string& path, bool front = false);
    // Puts the writable directory first (downloaded files shadow packaged ones).
    void putWritablePathFirst();

    // Resolves a name: an absolute path that exists is itself; otherwise each
    // search path is tried in order, then the name's registered aliases
    // (e.g. "spin.mp3" -> "spin.wav", "Loading.ccbi" -> "Loading.layout.json").
    // Returns "" when nothing exists.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    // Whole content; nullopt when the file cannot be found or read.
    std::optional<std::string> getFileData(const std::string& name) const;
    std::string getStringFromFile(const std::string& name) const;  // "" on failure

    // Writable directory, always ending in '/'; created on first use.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& dir);

    // Maps a logical extension to alternatives tried in order when the
    // literal file is absent: addExtensionAlias(".mp3", {".wav", ".ogg"}).
    void addExtensionAlias(const std::string& ext, const std::vector<std::string>& alternatives);

    // Atomic write: temporary file in the same directory, fsync, rename.
    bool writeStringToFile(const std::string& data, const std::string& fullPath) const;
    bool removeFile(const std::string& fullPath) const;
    bool createDirectories(const std::string& dir) const;

private:
    FileUtils();
    std::vector<std::string> m_searchPaths;
    mutable std::string m_writablePath;
    std::vector<std::pair<std::string, std::vector<std::string>>> m_aliases;
};

}  // namespace eng
