// File lookup through ordered search paths, whole-file reads and the
// writable directory. Logical names resolve to our asset files.
#pragma once
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

class FileUtils {
public:
    static FileUtils& getInstance();

    // Search order: the writable directory (once putWritablePathFirst is
    // called), then the override folders in the order added, then the search
    // paths. A file in an earlier folder shadows one of the same name in a
    // later folder; a folder listed twice is tried once, at its first place.
    // With no folder at all, relative names are tried against the working
    // directory.
    //
    // The search paths: where the packaged assets are.
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return m_searchPaths; }
    void addSearchPath(const std::string& path, bool front = false);
    // Searches the writable directory before everything else, so downloaded
    // files shadow packaged ones. It follows later setWritablePath calls and
    // is listed once however often this is called.
    void putWritablePathFirst();
    // A folder whose files shadow the packaged ones (a designer's or a
    // test's assets); searched after the writable directory.
    void addOverridePath(const std::string& path);
    // Drops the override folders and the writable directory from the order.
    void clearOverridePaths();
    // Every folder fullPathForFilename tries, in order.
    std::vector<std::string> getSearchOrder() const;

    // Resolves a name: an absolute path that exists is itself; otherwise each
    // search path is tried in order, then the name's registered aliases
    // (e.g. "spin.mp3" -> "spin.wav", "Loading.ccbi" -> "Loading.layout.json").
    // Returns "" when nothing exists.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    bool isDirectoryExist(const std::string& path) const;
    // Resolved names are cached; writes and removals through this class and
    // path changes drop the cache. Call after writing files by other means
    // (e.g. unpacking a download) so new files can shadow cached ones.
    void purgeCachedEntries();
    // Whole content; nullopt when the file cannot be found or read.
    std::optional<std::string> getFileData(const std::string& name) const;
    std::string getStringFromFile(const std::string& name) const;  // "" on failure

    // Writable directory, always ending in '/'; created on first use.
    // Default: $XDG_DATA_HOME/slot-tamboro/, else ~/.local/share/slot-tamboro/.
    std::string getWritablePath() const;
    // Overrides the default; "" restores it.
    void setWritablePath(const std::string& dir);
    // Makes the writable directory and checks that files can be written in
    // it. Returns "" when it is usable, else the directory and why not (it
    // cannot be created, is not a directory, takes no files).
    std::string prepareWritablePath() const;

    // Maps a logical extension to alternatives tried in order when the
    // literal file is absent: addExtensionAlias(".mp3", {".wav", ".ogg"}).
    // Registering an extension again replaces its list. The aliases for
    // .mp3, .ccbi, .plist, .png and .jpg are registered from the start.
    void addExtensionAlias(const std::string& ext, const std::vector<std::string>& alternatives);

    // Atomic write: temporary file in the same directory, fsync, rename,
    // fsync of the directory. Readers see the old or the new content.
    bool writeStringToFile(const std::string& data, const std::string& fullPath) const;
    bool removeFile(const std::string& fullPath) const;
    // Moves a file within one file system; replaces `to` if it exists.
    bool renameFile(const std::string& from, const std::string& to) const;
    // Names of the regular files directly inside `dir`, in no set order;
    // empty when the directory cannot be read.
    std::vector<std::string> listFiles(const std::string& dir) const;
    bool createDirectories(const std::string& dir) const;

private:
    FileUtils();
    std::string resolveLocked(const std::string& name) const;
    std::string writablePathLocked() const;
    const std::vector<std::string>& searchOrderLocked() const;
    void pathsChangedLocked();
    std::vector<std::string> m_searchPaths;
    // Override folders; an empty entry stands for the writable directory.
    std::vector<std::string> m_overrides;
    mutable std::vector<std::string> m_order;
    mutable bool m_orderValid = false;
    mutable std::string m_writablePath;
    mutable bool m_writableReady = false;
    std::vector<std::pair<std::string, std::vector<std::string>>> m_aliases;
    // The download worker resolves and writes files too.
    mutable std::mutex m_mutex;
    mutable std::unordered_map<std::string, std::string> m_cache;
};

}  // namespace eng
