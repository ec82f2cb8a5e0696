// Persistent key-value store on SQLite (WAL). Writes are held in memory and
// each flush commits them durably in one transaction.
//
// The player's progress lives here, so a file is only ever set aside when
// SQLite reports it corrupt, and then everything still readable is carried
// into the new store. A store that is locked, read-only, full or written by a
// newer version is left exactly as it is: its values are read if at all
// possible and this session's writes stay in memory (saved later when the
// file can take them and still holds what was read). state() tells the
// screens which of these happened.
#pragma once
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>

namespace eng {

class KeyValueStore {
public:
    enum class State {
        Ok,            // read and writable
        Repaired,      // the file was corrupt: set aside, its readable values carried over
        ReadOnly,      // values read; nothing can be saved
        MemoryOnly,    // saving fails for now (full disk, lock) or the file could not be read
        NewerVersion,  // written by a newer version: read only, never written
    };

    struct Options {
        // Name of a registered SQLite VFS to open the file through; empty for
        // the default one (tests use one that fails chosen operations).
        std::string vfs;
        // How long opening waits for a store locked by another process.
        int openBusyMs = 5000;
        // How long one flush waits for the lock before keeping its writes for
        // the next one.
        int saveBusyMs = 1000;
    };

    static constexpr const char* kFileName = "UserDefault.sqlite";
    // The shared store, at <writable dir>/kFileName.
    static KeyValueStore& getInstance();
    // Closes the shared store so the next getInstance() reopens it (tests,
    // and changing the writable directory).
    static void resetInstance();

    explicit KeyValueStore(const std::string& path);
    KeyValueStore(const std::string& path, const Options& options);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    State state() const;
    // One short sentence for the player, "" when Ok.
    std::string stateMessage() const;
    // False when the file could not be read at all (or no longer matches what
    // was read): nothing read here reflects the player's data, so starting
    // values must not be written.
    bool contentsKnown() const;

    bool getBoolForKey(const std::string& key, bool def = false);
    // A number beyond the type's range reads as the nearest value in range
    // (logged), not as the default.
    int getIntegerForKey(const std::string& key, int def = 0);
    int64_t getInt64ForKey(const std::string& key, int64_t def = 0);
    double getDoubleForKey(const std::string& key, double def = 0.0);
    std::string getStringForKey(const std::string& key, const std::string& def = "");
    bool hasKey(const std::string& key);

    // A stored whole number and how it fitted [lo, hi]; logs nothing, so the
    // caller can report the value it read.
    struct IntegerRead {
        enum class Kind { Missing, Exact, Clamped, NotANumber };
        Kind kind = Kind::Missing;
        int64_t value = 0;  // clamped into [lo, hi]; 0 when Missing or NotANumber
        std::string text;   // the stored value as text
    };
    IntegerRead readInteger(const std::string& key, int64_t lo = std::numeric_limits<int64_t>::min(),
                            int64_t hi = std::numeric_limits<int64_t>::max());

    void setBoolForKey(const std::string& key, bool v);
    void setIntegerForKey(const std::string& key, int v);
    void setInt64ForKey(const std::string& key, int64_t v);
    void setDoubleForKey(const std::string& key, double v);
    void setStringForKey(const std::string& key, const std::string& v);
    void deleteValueForKey(const std::string& key);

    // Commits every write since the last flush durably. When that fails the
    // writes are kept and tried again by the next flush.
    void flush();

    const std::string& path() const { return m_path; }

    // Observer of every write (key, value as text); the --record option uses it.
    using WriteObserver = std::function<void(const std::string& key, const std::string& value)>;
    static void setWriteObserver(WriteObserver obs);
    // Told after each flush that committed writes (the store's path), outside
    // the store's lock; a browser copies the file system to lasting storage.
    using SaveObserver = std::function<void(const std::string& path)>;
    static void setSaveObserver(SaveObserver obs);

    // The user_version of stores this code writes.
    static constexpr int kSchemaVersion = 1;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    std::string m_path;
};

}  // namespace eng
