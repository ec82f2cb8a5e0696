/*
 * Stores key/value pairs in one SQLite table, gathering writes in memory and committing them
 * together. A setter only records its change in a pending map; a read looks there first, then in
 * the live connection or, without one, in the rows read when the file was opened. flush() commits
 * the whole map in one transaction and keeps it when that fails. Opening ends in a live
 * connection, in a repair that carries readable rows into a new file, or in a detached store that
 * goes back to the file only if it still holds what was read. One mutex per store guards this
 * state, and observers are called after it is released.
 */
#include "platform/KeyValueStore.h"

#include <sqlite3.h>

#include <cctype>
#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>

#include "base/Clock.h"
#include "base/Log.h"
#include "platform/FileUtils.h"

namespace fs = std::filesystem;

namespace eng {
namespace {

// Guards both observers. They are copied under it and called without it.
std::mutex g_observerMutex;
KeyValueStore::WriteObserver g_observer;
KeyValueStore::SaveObserver g_saveObserver;

// Guards creating and destroying the shared store, not its use: a reference from getInstance()
// outlives the lock and dangles after resetInstance().
std::mutex g_instanceMutex;
std::unique_ptr<KeyValueStore> g_instance;

// Waits go in whole steps, so a budget is rounded up: 25 ms allows three waits, 30 ms in all.
constexpr int kWaitStepMs = 10;

// Calls a copy of the observer once the lock is gone, so an observer that sets another observer
// does not deadlock.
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
    // A non-blank character exists here, so find_last_not_of cannot return npos.
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// Values written as text by older code or by hand still read as numbers.
bool parseDouble(const std::string& text, double& out) {
    std::string t = trimmed(text);
    if (t.empty()) return false;
    char* end = nullptr;
    // strtod sets errno only on failure and never clears it, so an old ERANGE would reject a good
    // number.
    errno = 0;
    double v = std::strtod(t.c_str(), &end);
    // The whole text must be used up, so "12abc" fails. "inf" and "nan" do parse with strtod and
    // are refused by isfinite.
    if (errno == ERANGE || end != t.c_str() + t.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// A double as a whole number, saturating at the ends of the int64 range.
int64_t saturated(double d) {
    // 2^63 is exactly representable; anything at or above it does not fit.
    if (d >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
    // -2^63 itself fits, hence < here where the upper end needs >=.
    if (d < -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    // The cast drops the fraction towards zero: -2.9 gives -2. NaN would pass both tests above and
    // must not get here; parseDouble refuses it and Cell::real turns it into NULL.
    return static_cast<int64_t>(d);
}

// Text as a whole number; `clamped` when it lies beyond the int64 range.
bool parseInt64(const std::string& text, int64_t& out, bool& clamped) {
    clamped = false;
    std::string t = trimmed(text);
    if (t.empty()) return false;
    char* end = nullptr;
    errno = 0;
    // Base 10 is fixed, so "010" reads as 10 and not as octal.
    long long v = std::strtoll(t.c_str(), &end, 10);
    if (end == t.c_str() + t.size()) {
        clamped = errno == ERANGE;  // strtoll saturates
        out = v;
        return true;
    }
    // Whole-number parsing stopped early, so the text may be a fraction or have an exponent: "3.7"
    // gives 3 and "1e3" gives 1000.
    double d;
    if (!parseDouble(t, d)) return false;
    out = saturated(d);
    // The same bounds as in saturated(), so the mark is set just when that function replaced the
    // value.
    clamped = d >= 9223372036854775808.0 || d < -9223372036854775808.0;
    return true;
}

// Only `a` is folded to lower case, so `b` must be given in lower case.
bool iequals(const std::string& a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
    // Both must end together: "tru" matches the start of "true" but is not equal to it.
    return i == a.size() && !b[i];
}

// quick_check can report hundreds of lines; the log needs the gist.
std::string summary(std::string text) {
    // Newlines become spaces so that the report stays on one log line.
    for (char& c : text)
        if (c == '\n') c = ' ';
    return text.size() > 160 ? text.substr(0, 160) + "..." : text;
}

bool exists(const std::string& p) {
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link counts as existing. An error counts
    // as not existing.
    return fs::exists(fs::symlink_status(p, ec));
}

bool nonEmptyFile(const std::string& p) {
    std::error_code ec;
    const auto size = fs::file_size(p, ec);
    // A file that is missing or cannot be measured counts as empty.
    return !ec && size > 0;
}

// A stored value as SQLite returns it. `text` is its text form, also for
// numbers, rendered the same way whether the value came from the file or is
// still waiting in memory.
struct Cell {
    // A default Cell is NULL, which fetch() and readAllRows() treat as no value at all.
    int type = SQLITE_NULL;
    int64_t i = 0;
    double d = 0;
    std::string text;

    static Cell integer(int64_t v) {
        Cell c;
        c.type = SQLITE_INTEGER;
        c.i = v;
        c.text = std::to_string(v);
        return c;
    }
    static Cell real(double v) {
        Cell c;
        if (std::isnan(v)) return c;  // SQLite stores NaN as NULL
        c.type = SQLITE_FLOAT;
        c.d = v;
        char buf[40];
        // SQLite's own "!" flag keeps a decimal point in the text, so 3 as a real gives "3.0". The
        // text has 15 digits, while `d` keeps full precision.
        sqlite3_snprintf(sizeof buf, buf, "%!.15g", v);
        c.text = buf;
        return c;
    }
    static Cell string(std::string v) {
        Cell c;
        c.type = SQLITE_TEXT;
        c.text = std::move(v);
        return c;
    }
    static Cell column(sqlite3_stmt* s, int col) {
        switch (sqlite3_column_type(s, col)) {
            case SQLITE_INTEGER: return integer(sqlite3_column_int64(s, col));
            case SQLITE_FLOAT: return real(sqlite3_column_double(s, col));
            case SQLITE_NULL: return {};
            default: {
                Cell c;
                c.type = sqlite3_column_type(s, col);
                // The pointer is fetched before the byte count, because sqlite3_column_text may
                // convert the value and change its length.
                const void* p = c.type == SQLITE_BLOB ? sqlite3_column_blob(s, col) : sqlite3_column_text(s, col);
                // The explicit length keeps zero bytes inside the value. SQLite gives a null
                // pointer for an empty blob, which leaves the text empty.
                if (p) c.text.assign(static_cast<const char*>(p), static_cast<size_t>(sqlite3_column_bytes(s, col)));
                return c;
            }
        }
    }
    // `at` counts from 1, as SQLite parameters do. SQLITE_TRANSIENT makes SQLite copy the bytes,
    // so the Cell need not outlive the call.
    void bind(sqlite3_stmt* s, int at) const {
        switch (type) {
            case SQLITE_INTEGER: sqlite3_bind_int64(s, at, i); break;
            case SQLITE_FLOAT: sqlite3_bind_double(s, at, d); break;
            case SQLITE_BLOB:
                sqlite3_bind_blob(s, at, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
                break;
            case SQLITE_NULL: sqlite3_bind_null(s, at); break;
            default: sqlite3_bind_text(s, at, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        }
    }
    bool operator==(const Cell& o) const {
        // Integer 1 and real 1.0 differ here. reconnect() relies on this comparison to tell
        // whether the file has changed.
        if (type != o.type) return false;
        if (type == SQLITE_INTEGER) return i == o.i;
        if (type == SQLITE_FLOAT) return d == o.d;
        return text == o.text;
    }
};

using Rows = std::map<std::string, Cell>;

// What an attempt to use the file ran into, by SQLite's result codes.
enum class Failure { None, Corrupt, Busy, ReadOnly, Unwritable, Newer };

Failure classify(int rc) {
    // Extended codes are switched on in Db::open and carry the primary code in the low byte:
    // SQLITE_BUSY_RECOVERY is 261, and 261 & 0xff is 5, SQLITE_BUSY.
    switch (rc & 0xff) {
        case SQLITE_OK:
        case SQLITE_ROW:
        case SQLITE_DONE: return Failure::None;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB: return Failure::Corrupt;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_PROTOCOL: return Failure::Busy;
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        // SQLITE_CANTOPEN lands here too, also for a file that could not be created; detach()
        // checks that the file exists before it calls the store read-only.
        case SQLITE_AUTH: return Failure::ReadOnly;
        default: return Failure::Unwritable;  // FULL, IOERR (the -shm among them), NOMEM...
    }
}

// `kind` None means success, and `why` is then empty.
struct Attempt {
    Failure kind = Failure::None;
    std::string why;
};

// One SQLite connection. Its busy handler waits in steps until the budget
// given to allowWait() is used up.
struct Db {
    sqlite3* handle = nullptr;
    int budgetMs = 0;
    // Time slept since allowWait(). connect() adds it to its own total.
    int waitedMs = 0;

    Db() = default;
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;
    // Destruction never checkpoints, so a connection dropped half way leaves the WAL alone. Only
    // close(true) beforehand folds it in.
    ~Db() { close(false); }

    // `checkpoint` false leaves the file and its WAL exactly as found.
    void close(bool checkpoint) {
        if (!handle) return;
        // Otherwise SQLite, on closing the last connection, copies the WAL into the main file and
        // deletes it.
        if (!checkpoint) sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        // With statements still open, sqlite3_close_v2 only marks the connection for closing, so
        // they must be finalized first.
        sqlite3_close_v2(handle);
        // Makes a second close, such as the destructor's, do nothing.
        handle = nullptr;
    }

    // Also resets the time already waited, so each flush starts with its full budget.
    void allowWait(int ms) {
        budgetMs = ms;
        waitedMs = 0;
    }

    // SQLite calls this while a lock is held elsewhere: 1 means try again, 0 gives up with
    // SQLITE_BUSY. SQLite's own call count is ignored because the budget spans all waits since
    // allowWait().
    static int waitForLock(void* self, int) {
        Db& db = *static_cast<Db*>(self);
        if (db.waitedMs >= db.budgetMs) return 0;
        sqlite3_sleep(kWaitStepMs);
        db.waitedMs += kWaitStepMs;
        return 1;
    }

    int open(const std::string& name, int flags, const std::string& vfs) {
        int rc = sqlite3_open_v2(name.c_str(), &handle, flags, vfs.empty() ? nullptr : vfs.c_str());
        // SQLite usually returns a handle even when opening fails; fail() reads its message and
        // the destructor closes it.
        if (handle) {
            sqlite3_extended_result_codes(handle, 1);
            // SQLite keeps `this`, so a Db must stay at one address while it is open. That is why
            // it cannot be copied and is held through a unique_ptr.
            sqlite3_busy_handler(handle, &Db::waitForLock, this);
        }
        return rc;
    }

    // Call it right after the failure: the message belongs to the latest call on the handle.
    // Without a handle, the general text for the code is used.
    Attempt fail(int rc) const {
        std::string msg = handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc);
        return {classify(rc), msg + " (code " + std::to_string(rc) + ")"};
    }

    int exec(const char* sql) { return sqlite3_exec(handle, sql, nullptr, nullptr, nullptr); }

    // The first column of the first row of `sql`.
    int query(const char* sql, std::string& out) {
        sqlite3_stmt* s = nullptr;
        int rc = sqlite3_prepare_v2(handle, sql, -1, &s, nullptr);
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(s);
            if (rc == SQLITE_ROW) {
                const unsigned char* t = sqlite3_column_text(s, 0);
                out = t ? reinterpret_cast<const char*>(t) : "";
                rc = SQLITE_OK;
            } else if (rc == SQLITE_DONE) {
                // No row at all is a success with an empty result, and so is a NULL.
                out.clear();
                rc = SQLITE_OK;
            }
        }
        // After a failed prepare `s` is null, which sqlite3_finalize accepts.
        sqlite3_finalize(s);
        return rc;
    }
};

// How the file's tables compare with ours.
struct Schema {
    // SQLite reports 0 for a file that was never stamped.
    int userVersion = 0;
    enum class Kv { Absent, Ours, Unknown } kv = Kv::Absent;
    bool keyAndValue = false;  // kv has the two columns we read
    bool otherTables = false;

    // Extra tables beside a known kv are accepted. Tables without any kv mark a file that is not
    // ours, while a new, empty file passes as not newer.
    bool newer() const {
        return userVersion > KeyValueStore::kSchemaVersion || kv == Kv::Unknown || (kv == Kv::Absent && otherTables);
    }
    // Meaningful only when newer() is true: the last text is also what a normal schema would get.
    std::string describe() const {
        if (userVersion > KeyValueStore::kSchemaVersion)
            return "schema version " + std::to_string(userVersion) + ", this game writes " +
                   std::to_string(KeyValueStore::kSchemaVersion);
        return kv == Kv::Unknown ? "its kv table has columns this game does not know"
                                 : "it holds tables this game does not know";
    }
};

int readSchema(Db& db, Schema& out) {
    out = Schema{};
    std::string v;
    int rc = db.query("PRAGMA user_version", v);
    if (rc != SQLITE_OK) return rc;
    out.userVersion = std::atoi(v.c_str());
    sqlite3_stmt* s = nullptr;
    // The escape makes the underscore literal. As a LIKE wildcard it would also hide a table named
    // "sqlitex".
    rc = sqlite3_prepare_v2(db.handle,
                            "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite!_%' ESCAPE '!'",
                            -1, &s, nullptr);
    bool hasKv = false;
    // rc goes back to SQLITE_OK after each row to keep the loop going, so it ends as SQLITE_DONE
    // on success and as the error otherwise, a failed prepare included.
    while (rc == SQLITE_OK && (rc = sqlite3_step(s)) == SQLITE_ROW) {
        rc = SQLITE_OK;
        const unsigned char* t = sqlite3_column_text(s, 0);
        if (t && std::string(reinterpret_cast<const char*>(t)) == "kv")
            hasKv = true;
        else
            out.otherTables = true;
    }
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE) return rc;
    // `kv` stays Absent, and newer() then decides by the other tables.
    if (!hasKv) return SQLITE_OK;
    rc = sqlite3_prepare_v2(db.handle, "PRAGMA table_info(kv)", -1, &s, nullptr);
    int columns = 0;
    bool keyIsPk = false, key = false, value = false;
    while (rc == SQLITE_OK && (rc = sqlite3_step(s)) == SQLITE_ROW) {
        rc = SQLITE_OK;
        ++columns;
        const unsigned char* t = sqlite3_column_text(s, 1);
        const std::string name = t ? reinterpret_cast<const char*>(t) : "";
        if (name == "key") {
            key = true;
            // Column 5 of table_info is the position in the primary key, from 1, and 0 for a
            // column outside it. So `key` must come first in the key and `value` must not be part
            // of it.
            keyIsPk = sqlite3_column_int(s, 5) == 1;
        } else if (name == "value") {
            value = sqlite3_column_int(s, 5) == 0;
        }
    }
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE) return rc;
    // Looser than Ours: a kv with a third column is Unknown and never written, but its keys and
    // values can still be read and used.
    out.keyAndValue = key && value;
    out.kv = columns == 2 && key && keyIsPk && value ? Schema::Kv::Ours : Schema::Kv::Unknown;
    return SQLITE_OK;
}

// True when seeking the table to rowid `at` reads a row, or the end, cleanly.
bool seeks(sqlite3_stmt* scan, int64_t at) {
    // SQLite refuses to bind to a statement that is in the middle of a run, so it is reset first.
    sqlite3_reset(scan);
    sqlite3_bind_int64(scan, 1, at);
    int rc = sqlite3_step(scan);
    sqlite3_reset(scan);
    return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

// After a read failed at or past rowid `from`: moves `from` to the first rowid
// from which the table reads again. Probes double their distance until one
// reads, then a bisection finds the start of the readable stretch, so the
// intact pages after a damaged one are not lost. False when nothing after
// `from` reads.
bool skipDamage(sqlite3_stmt* scan, int64_t& from) {
    // Offsets from `from` as unsigned numbers, so the whole rowid range fits.
    const uint64_t room = static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) - static_cast<uint64_t>(from);
    // Adds as unsigned to avoid signed overflow, and holds the starting rowid by value, so offsets
    // keep their meaning. From the lowest rowid, `room` is 2^64 - 1.
    auto at = [from](uint64_t offset) { return static_cast<int64_t>(static_cast<uint64_t>(from) + offset); };
    // `from` is already the highest rowid, so there is nothing after it to try.
    if (room == 0) return false;
    // `bad` is the largest offset known to fail, starting with the failed read itself; `good` is
    // one that reads.
    uint64_t bad = 0, good = 0;
    // Comparing with room / 2 keeps the doubling from overflowing and makes the last probe land on
    // `room`. With room 10 the probes are 1, 2, 4, 8, 10; the next step is 10 again, no more than
    // `bad`, and the search gives up.
    for (uint64_t step = 1;; step = step > room / 2 ? room : step * 2) {
        if (step <= bad) return false;
        if (seeks(scan, at(step))) {
            good = step;
            break;
        }
        bad = step;
    }
    // Ends with `bad` and `good` side by side. If offsets up to 5 are damaged, 4 fails and 8
    // reads, then 6 reads and 5 fails, so `good` is 6.
    while (good - bad > 1) {
        const uint64_t mid = bad + (good - bad) / 2;
        if (seeks(scan, at(mid)))
            good = mid;
        else
            bad = mid;
    }
    from = at(good);
    return true;
}

// Every kv row that still reads. False when some could not be read.
bool readAllRows(Db& db, Rows& out) {
    out.clear();
    sqlite3_stmt* scan = nullptr;
    if (sqlite3_prepare_v2(db.handle, "SELECT rowid, key, value FROM kv WHERE rowid >= ?1 ORDER BY rowid", -1, &scan,
                           nullptr) != SQLITE_OK) {
        // No rowid (a table made elsewhere): read in one pass up to the first damage.
        if (sqlite3_prepare_v2(db.handle, "SELECT 0, key, value FROM kv", -1, &scan, nullptr) != SQLITE_OK)
            return false;
        int rc;
        while ((rc = sqlite3_step(scan)) == SQLITE_ROW) {
            const unsigned char* k = sqlite3_column_text(scan, 1);
            Cell c = Cell::column(scan, 2);
            // A NULL value is left out, as fetch() also treats it as missing.
            if (k && c.type != SQLITE_NULL) out[reinterpret_cast<const char*>(k)] = std::move(c);
        }
        sqlite3_finalize(scan);
        return rc == SQLITE_DONE;
    }
    bool complete = true;
    // Rowids can be negative, so the scan starts at the very lowest.
    int64_t from = std::numeric_limits<int64_t>::min();
    for (;;) {
        sqlite3_reset(scan);
        sqlite3_bind_int64(scan, 1, from);
        int rc;
        bool atEnd = false;
        while ((rc = sqlite3_step(scan)) == SQLITE_ROW) {
            const int64_t rowid = sqlite3_column_int64(scan, 0);
            const unsigned char* k = sqlite3_column_text(scan, 1);
            Cell c = Cell::column(scan, 2);
            if (k && c.type != SQLITE_NULL) out[reinterpret_cast<const char*>(k)] = std::move(c);
            // Adding 1 to the highest rowid would overflow, so the scan ends here.
            if (rowid == std::numeric_limits<int64_t>::max()) {
                atEnd = true;
                break;
            }
            // Kept one past the last row read, so after an error it is where the damage may begin.
            from = rowid + 1;
        }
        if (atEnd || rc == SQLITE_DONE) break;
        complete = false;
        // skipDamage() moves `from` forward by at least one, so the loop ends. When it finds
        // nothing more to read, the rows gathered so far are kept.
        if (!skipDamage(scan, from)) break;
    }
    sqlite3_finalize(scan);
    return complete;
}

// Opens the file for writing and checks it: WAL, durable commits, intact,
// our schema (created, with our user_version, on a new file).
Attempt openWritable(Db& db, const std::string& path, const std::string& vfs, int budgetMs) {
    // One budget covers all the lock waits on this connection until allowWait() is called again.
    db.allowWait(budgetMs);
    int rc = db.open(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, vfs);
    if (rc != SQLITE_OK) return db.fail(rc);
    // SQLite may open a file read-only although writing was asked for, for instance when its
    // permissions forbid it, and still report success.
    if (sqlite3_db_readonly(db.handle, "main") == 1) return {Failure::ReadOnly, "the file is read-only"};
    std::string result;
    if ((rc = db.query("PRAGMA journal_mode=WAL", result)) != SQLITE_OK) return db.fail(rc);
    if ((rc = db.exec("PRAGMA synchronous=FULL")) != SQLITE_OK) return db.fail(rc);
    // quick_check gives the single row "ok" for an intact file and otherwise its findings, of
    // which query() takes the first row.
    if ((rc = db.query("PRAGMA quick_check", result)) != SQLITE_OK) return db.fail(rc);
    if (result != "ok") return {Failure::Corrupt, "quick_check: " + summary(result)};
    Schema schema;
    if ((rc = readSchema(db, schema)) != SQLITE_OK) return db.fail(rc);
    if (schema.newer()) return {Failure::Newer, schema.describe()};
    // The usual case ends here without starting a write transaction.
    if (schema.kv == Schema::Kv::Ours && schema.userVersion == KeyValueStore::kSchemaVersion) return {};
    // A new file, or one of ours from before the version was stamped. Another
    // process may be doing the same, so look again inside the transaction.
    if ((rc = db.exec("BEGIN IMMEDIATE")) != SQLITE_OK) return db.fail(rc);
    Attempt a;
    if ((rc = readSchema(db, schema)) != SQLITE_OK) {
        a = db.fail(rc);
    } else if (schema.newer()) {
        a = {Failure::Newer, schema.describe()};
    } else {
        const std::string stamp = "PRAGMA user_version=" + std::to_string(KeyValueStore::kSchemaVersion);
        // Table and version stamp go into one transaction, so no other process sees one without
        // the other. IF NOT EXISTS keeps the rows of an unstamped store.
        if ((rc = db.exec("CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, value)")) != SQLITE_OK ||
            (rc = db.exec(stamp.c_str())) != SQLITE_OK || (rc = db.exec("COMMIT")) != SQLITE_OK)
            a = db.fail(rc);
    }
    // Autocommit is off only while the transaction is open, which it is when a step failed or the
    // schema proved newer. `a` already holds the reason, so the rollback cannot overwrite it.
    if (!sqlite3_get_autocommit(db.handle)) db.exec("ROLLBACK");
    return a;
}

// "file:" URI of a path, for URI parameters.
std::string fileUri(const std::string& path, const char* params) {
    std::string uri = "file:";
    for (char c : path) {
        // In a URI these would start an escape, the parameters or a fragment. "a#1" with
        // "immutable=1" becomes "file:a%231?immutable=1".
        if (c == '%' || c == '?' || c == '#') {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", static_cast<unsigned char>(c));
            uri += buf;
        } else {
            uri += c;
        }
    }
    return uri + "?" + params;
}

// What a read of a file that is not opened for writing gave.
struct Snapshot {
    Rows rows;
    bool complete = false;  // every row read
    bool current = false;   // includes the WAL: exactly what the file holds
    Schema schema;
};

// Reads the file without changing it. A WAL file needs its -shm; without one
// an exclusive lock (which keeps the WAL index in memory) still reads the
// WAL, and immutable=1 at least the main file. Never past a lock: a file
// another process holds is not read.
Attempt readUntouched(const std::string& path, const std::string& vfs, Snapshot& out) {
    out = Snapshot{};
    if (!exists(path)) {
        // A missing file counts as exactly known and empty, so a detached store may create it
        // later.
        out.complete = out.current = true;
        return {};
    }
    Attempt last;
    // Mode 0 is a plain read-only open, mode 1 adds the exclusive lock, mode 2 is immutable. Each
    // gets a new connection, which the Db destructor closes without a checkpoint.
    for (int mode = 0; mode < 3; ++mode) {
        Db db;
        const bool immutable = mode == 2;
        int rc = immutable ? db.open(fileUri(path, "immutable=1"), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, vfs)
                           : db.open(path, SQLITE_OPEN_READONLY, vfs);
        // Must come before the first read: SQLite keeps the WAL index in memory only if the lock
        // mode is set before the WAL is first used.
        if (rc == SQLITE_OK && mode == 1) rc = db.exec("PRAGMA locking_mode=EXCLUSIVE");
        // Opening alone reads nothing from the file, so an unreadable one usually shows up here.
        if (rc == SQLITE_OK) rc = readSchema(db, out.schema);
        if (rc == SQLITE_OK) {
            // Without the two columns there is nothing to read, which counts as complete. Damaged
            // rows still make the attempt a success; only `complete` tells.
            out.complete = !out.schema.keyAndValue || readAllRows(db, out.rows);
            // An immutable open ignores the WAL, so it shows the current content only if the WAL
            // is missing or empty.
            out.current = !immutable || !nonEmptyFile(path + "-wal");
            return {};
        }
        last = db.fail(rc);
        // A busy file must not reach mode 2, which takes no locks and would read past the other
        // process. Corruption also ends the tries, and the caller gets that reason.
        if (last.kind == Failure::Busy || last.kind == Failure::Corrupt) break;
    }
    return last;
}

// Renames the store and its WAL files so nothing is lost; the new name, or
// "" when they could not be moved.
std::string moveAside(const std::string& path) {
    std::string aside = path + ".corrupt-" + std::to_string(Clock::now());
    // A name already taken gets "-2", then "-3" and so on, so an earlier copy is not overwritten.
    for (int n = 2; exists(aside) || exists(aside + "-wal"); ++n)
        aside = path + ".corrupt-" + std::to_string(Clock::now()) + "-" + std::to_string(n);
    // SQLite finds a WAL by the database's name plus "-wal", so all three get the same new base
    // name and the copy can still be opened with its WAL.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::string from = path + suffix;
        if (exists(from) && std::rename(from.c_str(), (aside + suffix).c_str()) != 0) return "";
    }
    return aside;
}

}  // namespace

// The state behind one store. A non-null `db` means live; without it `base` answers the reads.
struct KeyValueStore::Impl {
    std::string path;
    Options options;
    // open(), flush() and fetch() expect the caller to hold it. store() takes it itself, so it
    // must not be called with the lock held.
    mutable std::mutex mutex;
    State state = State::Ok;

    // Live: a connection that takes writes. Otherwise `base` holds what the
    // file held when it was read, and `known` says whether that is exactly
    // the file's content (then writes may go back to it later).
    std::unique_ptr<Db> db;
    // Prepared on `db` and null while detached. They must be finalized before the connection
    // closes.
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* del = nullptr;
    Rows base;
    bool known = true;

    // Writes since the last successful flush; nullopt marks a deletion.
    std::map<std::string, std::optional<Cell>> pending;
    // Limits the warning in flush() to one per store, however often a detached store is flushed.
    bool unsavedReported = false;

    // Last chance to save. It takes no lock, so no other thread may still be using the store.
    ~Impl() {
        if (!pending.empty() && !flush()) {
            log::error("KeyValueStore: %zu changes to '%s' could not be saved and are lost", pending.size(), path.c_str());
        }
        // A normal end folds the WAL into the main file if no other connection is open.
        disconnect(true);
    }

    void finalizeStatements() {
        // Works through pointers to the members so that each is set to null and a second call does
        // no harm.
        for (sqlite3_stmt** s : {&get, &put, &del}) {
            sqlite3_finalize(*s);
            *s = nullptr;
        }
    }

    void disconnect(bool checkpoint) {
        finalizeStatements();
        if (db) db->close(checkpoint);
        db.reset();
    }

    // Opens for writing, waiting up to `budgetMs` for a lock held elsewhere.
    Attempt connect(int budgetMs) {
        // The error is dropped: if the folder is missing, opening the file fails and reports it.
        std::error_code ec;
        fs::path parent = fs::path(path).parent_path();
        if (!parent.empty() && path != ":memory:") fs::create_directories(parent, ec);
        int waited = 0;
        for (;;) {
            auto next = std::make_unique<Db>();
            // Each try gets what is left of the budget. With 100 ms, after 40 ms in the busy
            // handler and a 10 ms sleep below, the next try may wait 50 ms.
            Attempt a = openWritable(*next, path, options.vfs, budgetMs - waited);
            waited += next->waitedMs;
            if (a.kind == Failure::None) {
                int rc = SQLITE_OK;
                // The statements go straight into the members although `db` is not set yet, so a
                // failure must clear them before `next` is closed.
                for (auto [sql, stmt] : {std::pair{"SELECT value FROM kv WHERE key = ?1", &get},
                                         std::pair{"INSERT OR REPLACE INTO kv(key, value) VALUES(?1, ?2)", &put},
                                         std::pair{"DELETE FROM kv WHERE key = ?1", &del}})
                    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(next->handle, sql, -1, stmt, nullptr);
                if (rc == SQLITE_OK) {
                    // From here the store is live. Only the pointer moves; the Db keeps the
                    // address its busy handler was given.
                    db = std::move(next);
                    if (waited > 0)
                        log::info("KeyValueStore: waited %d ms for '%s' to be unlocked", waited, path.c_str());
                    return a;
                }
                // The message is taken first, before cleaning up the statements.
                a = next->fail(rc);
                finalizeStatements();
            }
            next->close(false);
            // Some busy results skip the busy handler (another process making
            // the file WAL, recovering it): wait here as well.
            if (a.kind != Failure::Busy || waited >= budgetMs) return a;
            sqlite3_sleep(kWaitStepMs);
            waited += kWaitStepMs;
        }
    }

    void open() {
        Attempt a = connect(options.openBusyMs);
        switch (a.kind) {
            case Failure::None: return;
            case Failure::Corrupt: return repair(a.why);
            // Other failures say nothing about damage, so the file is neither moved nor replaced.
            default: return detach(a);
        }
    }

    // The file cannot be written now: read what it holds without touching it.
    void detach(const Attempt& why) {
        Snapshot snap;
        Attempt read = readUntouched(path, options.vfs, snap);
        const char* p = path.c_str();
        base = std::move(snap.rows);
        // Only a full read that includes the WAL can later be compared with the file in
        // reconnect(); a partial one would look like a change by someone else.
        known = read.kind == Failure::None && snap.complete && snap.current;
        if (read.kind != Failure::None) {
            state = State::MemoryOnly;
            known = false;
            log::error("KeyValueStore: '%s' cannot be opened (%s) nor read (%s); this session starts empty and is "
                       "never written over it",
                       p, why.why.c_str(), read.why.c_str());
        } else if (why.kind == Failure::Newer || snap.schema.newer()) {
            // flush() reconnects only from MemoryOnly, so this state and ReadOnly last for the
            // session, and changes stay in memory.
            state = State::NewerVersion;
            log::error("KeyValueStore: '%s' comes from a newer version of the game (%s); %zu values read, nothing will "
                       "be written to it",
                       p, why.why.c_str(), base.size());
        } else if (why.kind == Failure::ReadOnly && exists(path)) {
            state = State::ReadOnly;
            log::error("KeyValueStore: '%s' cannot be written (%s); %zu values read, progress will not be saved", p,
                       why.why.c_str(), base.size());
        } else {
            // Reached for a lock, a full disk or a file that could not be created. With `known`
            // true, each later flush() tries to connect again.
            state = State::MemoryOnly;
            log::error("KeyValueStore: '%s' cannot be written now (%s); %zu values read, %s", p, why.why.c_str(),
                       base.size(),
                       known ? "changes are kept in memory and saved once it can be written"
                             : "it could not be read exactly, so this session is never written over it");
        }
        if (!snap.complete && read.kind == Failure::None)
            log::error("KeyValueStore: some values of '%s' could not be read", p);
    }

    // SQLite reports the file corrupt: carry what still reads into a new
    // store and keep the old files beside it.
    void repair(const std::string& why) {
        Snapshot snap;
        // The result is not needed: whatever rows were read are carried over, possibly none. It
        // must run before the files are moved.
        readUntouched(path, options.vfs, snap);
        const std::string aside = moveAside(path);
        const char* p = path.c_str();
        if (aside.empty()) {
            base = std::move(snap.rows);
            // The corrupt file is still at the path, so flush() must not connect to it again.
            known = false;
            state = State::MemoryOnly;
            log::error("KeyValueStore: '%s' is corrupt (%s) and could not be moved aside; %zu values read, this "
                       "session is not saved",
                       p, why.c_str(), base.size());
            return;
        }
        const size_t carried = snap.rows.size();
        // The carried rows become ordinary pending writes, so the normal flush() saves them, and
        // keeps them if it fails.
        for (auto& [key, cell] : snap.rows) pending[key] = std::move(cell);
        Attempt a = connect(options.openBusyMs);
        if (a.kind != Failure::None) {
            // Nothing at the path now: what is kept in memory goes to a new file
            // once one can be made.
            base.clear();
            // An empty `base` with `known` true matches the empty store that reconnect() may
            // create later, so the pending rows can go there.
            known = a.kind != Failure::Corrupt && a.kind != Failure::Newer;
            state = State::MemoryOnly;
            log::error("KeyValueStore: '%s' is corrupt (%s); moved it to '%s', but a new store cannot be made (%s); "
                       "%zu values read from it are kept in memory",
                       p, why.c_str(), aside.c_str(), a.why.c_str(), carried);
            return;
        }
        // Set before flush(), which changes the state to MemoryOnly if the carried rows cannot be
        // saved; the other order would hide that.
        state = State::Repaired;
        flush();
        log::error("KeyValueStore: '%s' is corrupt (%s); moved it to '%s' and carried %zu readable values into a new "
                   "store",
                   p, why.c_str(), aside.c_str(), carried);
    }

    // A detached store that may write back: reconnect if the file still holds
    // exactly what was read.
    bool reconnect() {
        Attempt a = connect(options.saveBusyMs);
        if (a.kind != Failure::None) {
            // Only these two rule out writing back for good. After a lock or a full disk `known`
            // stays true and the next flush() tries again.
            if (a.kind == Failure::Corrupt || a.kind == Failure::Newer) {
                known = false;
                log::error("KeyValueStore: '%s' has changed (%s); this session is not written over it", path.c_str(),
                           a.why.c_str());
            }
            return false;
        }
        Rows now;
        // Compares keys, types and values, so even a value rewritten from integer to text counts
        // as a change.
        if (!readAllRows(*db, now) || now != base) {
            // connect() has already made this connection live, so it is dropped again, without a
            // checkpoint.
            disconnect(false);
            known = false;
            log::error("KeyValueStore: '%s' was changed by someone else since it was read; this session is not written "
                       "over it",
                       path.c_str());
            return false;
        }
        // Reads now go to the connection, so the copy is no longer needed.
        base.clear();
        known = true;
        return true;
    }

    // Resets the statement and clears its bindings for the next use, whatever the result. The
    // caller gets only success or failure and asks the connection for the code.
    bool step(sqlite3_stmt* s) {
        int rc = sqlite3_step(s);
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        return rc == SQLITE_DONE || rc == SQLITE_ROW;
    }

    // Commits every pending write in one transaction; keeps them when that fails.
    bool flush() {
        if (pending.empty()) return true;
        if (!db) {
            // The order matters: reconnect() runs only for a MemoryOnly store whose file content
            // is known, and leaves `db` set when it succeeds.
            if (state != State::MemoryOnly || !known || !reconnect()) {
                if (!unsavedReported && state != State::MemoryOnly)
                    log::warning("KeyValueStore: '%s' is not written; this session's changes stay in memory",
                                 path.c_str());
                unsavedReported = true;
                return false;
            }
        }
        db->allowWait(options.saveBusyMs);
        // Takes the write lock before any row is written, so waiting for another process happens
        // here and not half way through.
        int rc = db->exec("BEGIN IMMEDIATE");
        for (auto it = pending.begin(); rc == SQLITE_OK && it != pending.end(); ++it) {
            // A pending entry without a value is a deletion and binds only the key.
            sqlite3_stmt* s = it->second ? put : del;
            sqlite3_bind_text(s, 1, it->first.data(), static_cast<int>(it->first.size()), SQLITE_TRANSIENT);
            if (it->second) it->second->bind(s, 2);
            if (!step(s)) rc = sqlite3_errcode(db->handle);
        }
        if (rc == SQLITE_OK) rc = db->exec("COMMIT");
        if (rc != SQLITE_OK) {
            // Read before the ROLLBACK, which would replace the connection's message.
            const std::string why = db->fail(rc).why;
            // SQLite rolls back by itself after some errors, such as a full disk; a second
            // ROLLBACK would then fail.
            if (!sqlite3_get_autocommit(db->handle)) db->exec("ROLLBACK");
            if (state != State::MemoryOnly)
                log::error("KeyValueStore: cannot save to '%s' (%s); %zu changes are kept in memory and saved by the "
                           "next flush",
                           path.c_str(), why.c_str(), pending.size());
            // The connection stays open, so the next flush() retries on it. Being in this state
            // already also keeps repeated failures out of the log.
            state = State::MemoryOnly;
            return false;
        }
        // Only after a successful COMMIT, so a failure at any step loses nothing.
        pending.clear();
        // Only a store that had failed returns to Ok; a Repaired one stays Repaired after a normal
        // save.
        if (state == State::MemoryOnly) {
            state = State::Ok;
            log::info("KeyValueStore: '%s' is saved again", path.c_str());
        }
        return true;
    }

    bool fetch(const std::string& key, Cell& cell) {
        auto p = pending.find(key);
        if (p != pending.end()) {
            // A pending deletion hides the row still in the file. A pending NULL, which a NaN
            // turns into, does the same.
            if (!p->second || p->second->type == SQLITE_NULL) return false;
            cell = *p->second;
            return true;
        }
        if (!db) {
            auto b = base.find(key);
            if (b == base.end()) return false;
            cell = b->second;
            return true;
        }
        sqlite3_reset(get);
        sqlite3_bind_text(get, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        int rc = sqlite3_step(get);
        if (rc == SQLITE_ROW)
            cell = Cell::column(get, 0);
        else if (rc != SQLITE_DONE)
            log::error("KeyValueStore: cannot read '%s': %s", key.c_str(), sqlite3_errmsg(db->handle));
        // Ends the read at once; a statement left open would keep holding its view of the file.
        sqlite3_reset(get);
        // A read error is logged and then looks like a missing key, so the getters return their
        // default.
        return rc == SQLITE_ROW && cell.type != SQLITE_NULL;
    }

    // Touches memory only. A later write to the same key replaces the earlier one, so just the
    // last value reaches the file.
    void store(const std::string& key, std::optional<Cell> cell) {
        std::lock_guard<std::mutex> lock(mutex);
        pending[key] = std::move(cell);
    }
};

KeyValueStore& KeyValueStore::getInstance() {
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    if (!g_instance) g_instance = std::make_unique<KeyValueStore>(FileUtils::getInstance().getWritablePath() + kFileName);
    return *g_instance;
}

void KeyValueStore::resetInstance() {
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    // Destroying the store saves its pending writes. The next getInstance() opens the file anew.
    g_instance.reset();
}

KeyValueStore::KeyValueStore(const std::string& path) : KeyValueStore(path, Options{}) {}

KeyValueStore::KeyValueStore(const std::string& path, const Options& options)
    : m_impl(std::make_unique<Impl>()), m_path(path) {
    m_impl->path = path;
    m_impl->options = options;
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    // A file that cannot be opened does not stop construction; state() and stateMessage() tell how
    // it went.
    m_impl->open();
}

// Defined here, where Impl is complete, as unique_ptr needs that to delete it. ~Impl does the
// final save.
KeyValueStore::~KeyValueStore() = default;

KeyValueStore::State KeyValueStore::state() const {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    return m_impl->state;
}

std::string KeyValueStore::stateMessage() const {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    switch (m_impl->state) {
        case State::Ok: return "";
        case State::Repaired: return "Your progress could not be read back fully; the store was repaired.";
        case State::ReadOnly:
            return "Your progress can be read but not saved on this device, so new progress will be lost.";
        case State::NewerVersion:
            return "Your progress comes from a newer version of the game; this version will not save over it.";
        case State::MemoryOnly:
            // `known` separates a store that retries on each flush from one that must never write
            // over its file.
            return m_impl->known
                       ? "Your progress cannot be saved right now (is the storage full?); the game keeps trying."
                       : "Your saved progress could not be opened; this session will not be saved.";
    }
    return "";
}

bool KeyValueStore::contentsKnown() const {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    return m_impl->known;
}

bool KeyValueStore::getBoolForKey(const std::string& key, bool def) {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    Cell c;
    if (!m_impl->fetch(key, c)) return def;
    if (c.type == SQLITE_INTEGER) return c.i != 0;
    if (c.type == SQLITE_FLOAT) return c.d != 0;
    std::string t = trimmed(c.text);
    // Words are tried before numbers: "Yes" gives true, "0.0" false, "2" true, and "maybe" gives
    // the default.
    if (iequals(t, "true") || iequals(t, "yes")) return true;
    if (iequals(t, "false") || iequals(t, "no")) return false;
    double d;
    return parseDouble(t, d) ? d != 0 : def;
}

KeyValueStore::IntegerRead KeyValueStore::readInteger(const std::string& key, int64_t lo, int64_t hi) {
    IntegerRead r;
    Cell c;
    {
        // The lock covers only the lookup; the Cell is a copy, so parsing needs none.
        std::lock_guard<std::mutex> lock(m_impl->mutex);
        if (!m_impl->fetch(key, c)) return r;
    }
    r.text = c.text;
    bool clamped = false;
    int64_t v = 0;
    if (c.type == SQLITE_INTEGER) {
        v = c.i;
    } else if (c.type == SQLITE_FLOAT) {
        // Dropping a fraction does not count as clamping: a stored 3.7 reads as 3 and Exact.
        v = saturated(c.d);
        clamped = c.d >= 9223372036854775808.0 || c.d < -9223372036854775808.0;
    } else if (!parseInt64(c.text, v, clamped)) {
        r.kind = IntegerRead::Kind::NotANumber;
        return r;
    }
    // The caller's range comes after the int64 one. For an int, 3000000000 becomes 2147483647 and
    // is marked Clamped.
    if (v < lo || v > hi) {
        v = v < lo ? lo : hi;
        clamped = true;
    }
    r.value = v;
    r.kind = clamped ? IntegerRead::Kind::Clamped : IntegerRead::Kind::Exact;
    return r;
}

namespace {
// Takes the range from T, so the value returned by readInteger() always fits the final cast. Text
// that is no number gives the default without a log line.
template <class T>
T integerOr(KeyValueStore& store, const std::string& key, T def) {
    KeyValueStore::IntegerRead r = store.readInteger(key, std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
    using Kind = KeyValueStore::IntegerRead::Kind;
    if (r.kind == Kind::Missing || r.kind == Kind::NotANumber) return def;
    if (r.kind == Kind::Clamped)
        log::warning("KeyValueStore: '%s' holds %.40s, beyond the range of the type; read as %" PRId64, key.c_str(),
                     r.text.c_str(), r.value);
    return static_cast<T>(r.value);
}
}  // namespace

int64_t KeyValueStore::getInt64ForKey(const std::string& key, int64_t def) {
    return integerOr<int64_t>(*this, key, def);
}

int KeyValueStore::getIntegerForKey(const std::string& key, int def) { return integerOr<int>(*this, key, def); }

double KeyValueStore::getDoubleForKey(const std::string& key, double def) {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    Cell c;
    if (!m_impl->fetch(key, c)) return def;
    // Whole numbers beyond 2^53 may be rounded, as a double cannot hold them all.
    if (c.type == SQLITE_INTEGER) return static_cast<double>(c.i);
    if (c.type == SQLITE_FLOAT) return c.d;
    double d;
    return parseDouble(c.text, d) ? d : def;
}

std::string KeyValueStore::getStringForKey(const std::string& key, const std::string& def) {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    Cell c;
    if (!m_impl->fetch(key, c)) return def;
    // Numbers come back in their text form: integer 42 as "42", real 3 as "3.0", a stored true as
    // "1".
    return c.text;
}

bool KeyValueStore::hasKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    Cell c;
    // A key counts as missing when its value is NULL or its deletion is still pending.
    return m_impl->fetch(key, c);
}

void KeyValueStore::setBoolForKey(const std::string& key, bool v) {
    m_impl->store(key, Cell::integer(v ? 1 : 0));
    // The observer gets "true" or "false" although 1 or 0 is stored. The store's lock is free by
    // now, so an observer may read the store.
    notify(key, v ? "true" : "false");
}

void KeyValueStore::setIntegerForKey(const std::string& key, int v) {
    m_impl->store(key, Cell::integer(v));
    notify(key, std::to_string(v));
}

void KeyValueStore::setInt64ForKey(const std::string& key, int64_t v) {
    m_impl->store(key, Cell::integer(v));
    notify(key, std::to_string(v));
}

void KeyValueStore::setDoubleForKey(const std::string& key, double v) {
    // A NaN becomes a pending NULL, so the key then reads as missing.
    m_impl->store(key, Cell::real(v));
    char buf[32];
    // 17 digits bring back the exact double: for 0.1 the observer gets "0.10000000000000001",
    // while getStringForKey() gives "0.1".
    std::snprintf(buf, sizeof buf, "%.17g", v);
    notify(key, buf);
}

void KeyValueStore::setStringForKey(const std::string& key, const std::string& v) {
    m_impl->store(key, Cell::string(v));
    notify(key, v);
}

void KeyValueStore::deleteValueForKey(const std::string& key) {
    m_impl->store(key, std::nullopt);
    // An observer cannot tell a deletion from an empty string being set.
    notify(key, "");
}

void KeyValueStore::flush() {
    bool saved = false;
    {
        std::lock_guard<std::mutex> lock(m_impl->mutex);
        // With nothing pending `saved` stays false, so the save observer hears only of flushes
        // that wrote something.
        saved = !m_impl->pending.empty() && m_impl->flush();
    }
    if (!saved) return;
    SaveObserver obs;
    {
        std::lock_guard<std::mutex> lock(g_observerMutex);
        obs = g_saveObserver;
    }
    // Called with no lock held, so the observer may use this store or replace itself.
    if (obs) obs(m_path);
}

// Shared by all stores; the path passed to the observer tells which one was saved. An empty
// function turns it off.
void KeyValueStore::setSaveObserver(SaveObserver obs) {
    std::lock_guard<std::mutex> lock(g_observerMutex);
    g_saveObserver = std::move(obs);
}

void KeyValueStore::setWriteObserver(WriteObserver obs) {
    std::lock_guard<std::mutex> lock(g_observerMutex);
    g_observer = std::move(obs);
}

}  // namespace eng
