// Shared helpers for the platform tests: a scratch directory, log capture,
// and direct SQLite access to a store file.
#pragma once
#include <sqlite3.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/LogCapture.h"
#include "support/SqliteFaultVfs.h"
#include "support/TempDir.h"

namespace platform_test {

using test_support::LogCapture;
using test_support::SqliteFaultVfs;
using test_support::TempDir;

inline void writeFile(const std::string& path, const std::string& data) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << data;
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Zeroes the 4096-byte page of a store file that holds `marker` (the first
// occurrence); returns that page's number, 0 when the marker is not there.
inline size_t zeroPageHolding(const std::string& path, const std::string& marker) {
    std::string bytes = readFile(path);
    const size_t at = bytes.find(marker);
    if (at == std::string::npos) return 0;
    const size_t page = at / 4096;
    const size_t end = std::min(bytes.size(), (page + 1) * 4096);
    std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(page * 4096),
              bytes.begin() + static_cast<std::ptrdiff_t>(end), '\0');
    writeFile(path, bytes);
    return page;
}

// Runs SQL on a file through its own connection; the error text, "" when it worked.
inline std::string rawExec(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string err;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) err = sqlite3_errmsg(db);
    char* msg = nullptr;
    if (err.empty() && sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &msg) != SQLITE_OK) err = msg ? msg : "failed";
    sqlite3_free(msg);
    sqlite3_close(db);
    return err;
}

// The first column of the first row of a query, "" when there is none.
inline std::string rawQuery(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string out;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(s, 0);
        out = t ? reinterpret_cast<const char*>(t) : "";
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    return out;
}

// Another connection holding an exclusive lock on a store: nobody else can
// read or write it until release().
class StoreLock {
public:
    explicit StoreLock(const std::string& path) {
        sqlite3_open(path.c_str(), &m_db);
        m_ok = sqlite3_exec(m_db, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr) ==
               SQLITE_OK;
    }
    ~StoreLock() { release(); }
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;
    bool held() const { return m_ok && m_db; }
    void release() {
        if (!m_db) return;
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(m_db);
        m_db = nullptr;
    }

private:
    sqlite3* m_db = nullptr;
    bool m_ok = false;
};

}  // namespace platform_test
