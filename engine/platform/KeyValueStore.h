// Persistent key-value store on SQLite (WAL). Each flush is a durable commit.
// A store that cannot be opened or is corrupt is moved aside and started anew.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace eng {

class KeyValueStore {
public:
    // The shared store, at <writable dir>/"UserDefault.sqlite".
    static KeyValueStore& getInstance();
    // Closes the shared store so the next getInstance() reopens it (tests,
    // and changing the writable directory).
    static void resetInstance();

    explicit KeyValueStore(const std::string& path);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    bool getBoolForKey(const std::string& key, bool def = false);
    int getIntegerForKey(const std::string& key, int def = 0);
    int64_t getInt64ForKey(const std::string& key, int64_t def = 0);
    double getDoubleForKey(const std::string& key, double def = 0.0);
    std::string getStringForKey(const std::string& key, const std::string& def = "");
    bool hasKey(const std::string& key);

    void setBoolForKey(const std::string& key, bool v);
    void setIntegerForKey(const std::string& key, int v);
    void setInt64ForKey(const std::string& key, int64_t v);
    void setDoubleForKey(const std::string& key, double v);
    void setStringForKey(const std::string& key, const std::string& v);
    void deleteValueForKey(const std::string& key);

    // Commits every write since the last flush durably.
    void flush();

    const std::string& path() const { return m_path; }

    // Observer of every write (key, value as text); the --record option uses it.
    using WriteObserver = std::function<void(const std::string& key, const std::string& value)>;
    static void setWriteObserver(WriteObserver obs);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    std::string m_path;
};

}  // namespace eng
