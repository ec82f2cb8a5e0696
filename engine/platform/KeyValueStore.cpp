#include "platform/KeyValueStore.h"

#include <sqlite3.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <mutex>

#include "base/Clock.h"
#include "base/Log.h"
#include "platform/FileUtils.h"

namespace fs = std::filesystem;

namespace eng {
namespace {

std::mutex g_observerMutex;
KeyValueStore::WriteObserver g_observer;

std::mutex g_instanceMutex;
std::unique_ptr<KeyValueStore> g_instance;

void notify(const std::string& key, const std::string& value) {
    KeyValueStore::WriteObserver obs;
    {
        std::lock_guard<std::mutex> lock(g_observerMutex);
        obs = g_observer;
    }
    if (obs) obs(key, value);
}

std::string trimmed(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// Values written as text by older code or by hand still read as numbers.
bool parseDouble(const std::string& text, double& out) {
    std::string t = trimmed(text);
    if (t.empty()) return false;
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(t.c_str(), &end);
    if (errno == ERANGE || end != t.c_str() + t.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

bool parseInt64(const std::string& text, int64_t& out) {
    std::string t = trimmed(text);
    if (t.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(t.c_str(), &end, 10);
    if (errno == 0 && end == t.c_str() + t.size()) {
        out = v;
        return true;
    }
    double d;
    // 2^63 is exactly representable; anything at or above it does not fit.
    if (!parseDouble(t, d) || d >= 9223372036854775808.0 || d < -9223372036854775808.0) return false;
    out = static_cast<int64_t>(d);
    return true;
}

bool iequals(const std::string& a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
    return i == a.size() && !b[i];
}

// quick_check can report hundreds of lines; the log needs the gist.
std::string summary(std::string text) {
    for (char& c : text)
        if (c == '\n') c = ' ';
    return text.size() > 160 ? text.substr(0, 160) + "..." : text;
}

bool exists(const std::string& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

}  // namespace

struct KeyValueStore::Impl {
    sqlite3* db = nullptr;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* del = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    bool inTransaction = false;
    std::mutex mutex;

    // A stored value as SQLite returns it.
    struct Cell {
        int type = SQLITE_NULL;
        int64_t i = 0;
        double d = 0;
        std::string text;
    };

    ~Impl() { close(); }

    void close() {
        for (sqlite3_stmt** s : {&get, &put, &del, &begin, &commit}) {
            sqlite3_finalize(*s);
            *s = nullptr;
        }
        if (db) sqlite3_close_v2(db);
        db = nullptr;
        inTransaction = false;
    }

    // Closing normally would checkpoint the WAL into a file we are about to
    // set aside; keep both exactly as found.
    void closeUntouched() {
        if (db) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        close();
    }

    bool exec(const char* sql, std::string& why) {
        char* err = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &err) == SQLITE_OK) return true;
        why = err ? err : sqlite3_errmsg(db);
        sqlite3_free(err);
        return false;
    }

    bool prepare(const char* sql, sqlite3_stmt** stmt, std::string& why) {
        if (sqlite3_prepare_v2(db, sql, -1, stmt, nullptr) == SQLITE_OK) return true;
        why = sqlite3_errmsg(db);
        return false;
    }

    // Opens and checks the file; false with a reason when it is unusable.
    bool open(const std::string& path, std::string& why) {
        int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) {
            why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
            return false;
        }
        sqlite3_busy_timeout(db, 2000);
        if (!exec("PRAGMA journal_mode=WAL", why) || !exec("PRAGMA synchronous=FULL", why)) return false;
        if (sqlite3_db_readonly(db, "main") == 1) {
            why = "the file is read-only";
            return false;
        }
        sqlite3_stmt* check = nullptr;
        if (!prepare("PRAGMA quick_check", &check, why)) return false;
        rc = sqlite3_step(check);
        const unsigned char* res = rc == SQLITE_ROW ? sqlite3_column_text(check, 0) : nullptr;
        bool ok = res && std::string(reinterpret_cast<const char*>(res)) == "ok";
        if (!ok) why = res ? "quick_check: " + summary(reinterpret_cast<const char*>(res)) : sqlite3_errmsg(db);
        sqlite3_finalize(check);
        if (!ok) return false;
        return exec("CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, value)", why) &&
               prepare("SELECT value FROM kv WHERE key = ?1", &get, why) &&
               prepare("INSERT OR REPLACE INTO kv(key, value) VALUES(?1, ?2)", &put, why) &&
               prepare("DELETE FROM kv WHERE key = ?1", &del, why) &&
               prepare("BEGIN IMMEDIATE", &begin, why) && prepare("COMMIT", &commit, why);
    }

    bool fetch(const std::string& key, Cell& cell) {
        sqlite3_reset(get);
        sqlite3_bind_text(get, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        int rc = sqlite3_step(get);
        bool found = rc == SQLITE_ROW;
        if (found) {
            cell.type = sqlite3_column_type(get, 0);
            cell.i = sqlite3_column_int64(get, 0);
            cell.d = sqlite3_column_double(get, 0);
            const unsigned char* t = sqlite3_column_text(get, 0);
            cell.text.assign(t ? reinterpret_cast<const char*>(t) : "", static_cast<size_t>(sqlite3_column_bytes(get, 0)));
        } else if (rc != SQLITE_DONE) {
            log::error("KeyValueStore: cannot read '%s': %s", key.c_str(), sqlite3_errmsg(db));
        }
        sqlite3_reset(get);
        return found && cell.type != SQLITE_NULL;
    }

    void beginWrite() {
        if (inTransaction) return;
        sqlite3_reset(begin);
        if (sqlite3_step(begin) != SQLITE_DONE)
            log::error("KeyValueStore: cannot begin a transaction: %s", sqlite3_errmsg(db));
        sqlite3_reset(begin);
        inTransaction = !sqlite3_get_autocommit(db);
    }

    void finishStep(sqlite3_stmt* stmt, const std::string& key) {
        if (sqlite3_step(stmt) != SQLITE_DONE)
            log::error("KeyValueStore: cannot write '%s': %s", key.c_str(), sqlite3_errmsg(db));
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }

    template <class Bind>
    void store(const std::string& key, Bind bindValue) {
        std::lock_guard<std::mutex> lock(mutex);
        beginWrite();
        sqlite3_bind_text(put, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        bindValue(put);
        finishStep(put, key);
    }

    void flush() {
        if (!inTransaction) return;
        sqlite3_reset(commit);
        if (sqlite3_step(commit) != SQLITE_DONE)
            log::error("KeyValueStore: cannot commit: %s", sqlite3_errmsg(db));
        sqlite3_reset(commit);
        inTransaction = !sqlite3_get_autocommit(db);
    }
};

namespace {

// Renames the store and its WAL files so nothing is lost, then logs both paths.
void moveAside(const std::string& path, const std::string& why) {
    if (!exists(path) && !exists(path + "-wal") && !exists(path + "-shm")) {
        log::error("KeyValueStore: cannot open '%s': %s", path.c_str(), why.c_str());
        return;
    }
    std::string aside = path + ".corrupt-" + std::to_string(Clock::now());
    for (int n = 2; exists(aside) || exists(aside + "-wal"); ++n)
        aside = path + ".corrupt-" + std::to_string(Clock::now()) + "-" + std::to_string(n);
    bool moved = true;
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::string from = path + suffix;
        if (exists(from) && std::rename(from.c_str(), (aside + suffix).c_str()) != 0) moved = false;
    }
    if (moved)
        log::error("KeyValueStore: '%s' is unusable (%s); moved it to '%s' and started a new store", path.c_str(),
                   why.c_str(), aside.c_str());
    else
        log::error("KeyValueStore: '%s' is unusable (%s) and could not be moved to '%s'", path.c_str(), why.c_str(),
                   aside.c_str());
}

}  // namespace

KeyValueStore& KeyValueStore::getInstance() {
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    if (!g_instance) g_instance = std::make_unique<KeyValueStore>(FileUtils::getInstance().getWritablePath() + "UserDefault.sqlite");
    return *g_instance;
}

void KeyValueStore::resetInstance() {
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    g_instance.reset();
}

KeyValueStore::KeyValueStore(const std::string& path) : m_impl(std::make_unique<Impl>()), m_path(path) {
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    std::string why;
    if (m_impl->open(path, why)) return;
    m_impl->closeUntouched();
    moveAside(path, why);
    if (m_impl->open(path, why)) return;
    m_impl->close();
    // Keep the game running; this session's settings cannot be saved.
    log::error("KeyValueStore: cannot create '%s' (%s); settings are kept in memory only", path.c_str(), why.c_str());
    if (m_impl->open(":memory:", why)) return;
    m_impl->close();
    log::error("KeyValueStore: in-memory store failed: %s", why.c_str());
}

KeyValueStore::~KeyValueStore() {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    if (m_impl->db) m_impl->flush();
}

bool KeyValueStore::getBoolForKey(const std::string& key, bool def) {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    Impl::Cell c;
    if (!m_impl->db || !m_impl->fetch(key, c)) return def;
    if (c.type == SQLITE_INTEGER) return c.i != 0;
    if (c.type == SQLITE_FLOAT) return c.d != 0;
    std::string t = trimmed(c.text);
    if (iequals(t, "true") || iequals(t, "yes")) return true;
    if (iequals(t, "false") || iequals(t, "no")) return false;
    double d;
    return parseDouble(t, d) ? d != 0 : def;
}

int64_t KeyValueStore::getInt64ForKey(const std::string& key, int64_t def) {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    Impl::Cell c;
    if (!m_impl->db || !m_impl->fetch(key, c)) return def;
    if (c.type == SQLITE_INTEGER) return c.i;
    int64_t v;
    // A REAL's text form parses the same way and keeps the range check in one place.
    return parseInt64(c.text, v) ? v : def;
}

int KeyValueStore::getIntegerForKey(const std::string& key, int def) {
    constexpr int64_t kMissing = std::numeric_limits<int64_t>::min();
    int64_t v = getInt64ForKey(key, kMissing);
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return def;
    return static_cast<int>(v);
}

double KeyValueStore::getDoubleForKey(const std::string& key, double def) {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    Impl::Cell c;
    if (!m_impl->db || !m_impl->fetch(key, c)) return def;
    if (c.type == SQLITE_INTEGER) return static_cast<double>(c.i);
    if (c.type == SQLITE_FLOAT) return c.d;
    double d;
    return parseDouble(c.text, d) ? d : def;
}

std::string KeyValueStore::getStringForKey(const std::string& key, const std::string& def) {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    Impl::Cell c;
    if (!m_impl->db || !m_impl->fetch(key, c)) return def;
    return c.text;
}

bool KeyValueStore::hasKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    Impl::Cell c;
    return m_impl->db && m_impl->fetch(key, c);
}

void KeyValueStore::setBoolForKey(const std::string& key, bool v) {
    if (m_impl->db) m_impl->store(key, [v](sqlite3_stmt* s) { sqlite3_bind_int(s, 2, v ? 1 : 0); });
    notify(key, v ? "true" : "false");
}

void KeyValueStore::setIntegerForKey(const std::string& key, int v) {
    if (m_impl->db) m_impl->store(key, [v](sqlite3_stmt* s) { sqlite3_bind_int(s, 2, v); });
    notify(key, std::to_string(v));
}

void KeyValueStore::setInt64ForKey(const std::string& key, int64_t v) {
    if (m_impl->db) m_impl->store(key, [v](sqlite3_stmt* s) { sqlite3_bind_int64(s, 2, v); });
    notify(key, std::to_string(v));
}

void KeyValueStore::setDoubleForKey(const std::string& key, double v) {
    if (m_impl->db) m_impl->store(key, [v](sqlite3_stmt* s) { sqlite3_bind_double(s, 2, v); });
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    notify(key, buf);
}

void KeyValueStore::setStringForKey(const std::string& key, const std::string& v) {
    if (m_impl->db)
        m_impl->store(key, [&v](sqlite3_stmt* s) {
            sqlite3_bind_text(s, 2, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        });
    notify(key, v);
}

void KeyValueStore::deleteValueForKey(const std::string& key) {
    if (m_impl->db) {
        std::lock_guard<std::mutex> lock(m_impl->mutex);
        m_impl->beginWrite();
        sqlite3_bind_text(m_impl->del, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        m_impl->finishStep(m_impl->del, key);
    }
    notify(key, "");
}

void KeyValueStore::flush() {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    if (m_impl->db) m_impl->flush();
}

void KeyValueStore::setWriteObserver(WriteObserver obs) {
    std::lock_guard<std::mutex> lock(g_observerMutex);
    g_observer = std::move(obs);
}

}  // namespace eng
