// A SQLite VFS over the default one that fails chosen operations, so tests
// can make a store read-only, full or unable to map its -shm file. Changing
// permission bits would not do: the tests also run as root.
//
//   test_support::SqliteFaultVfs vfs;           // registered as vfs.name()
//   vfs.set(SqliteFaultVfs::kDiskFull);          // from now on writes fail
//   eng::KeyValueStore store(path, {vfs.name()});
#pragma once
#include <sqlite3.h>

#include <atomic>

namespace test_support {

// Registers a copy of SQLite's default VFS under its own name, with only the opening of files
// replaced. Each file opened through it is a wrapper whose methods forward to the default VFS's
// file, unless an active fault makes the call fail first. The fault flags and the failure count
// are static, so all instances share them and two alive at once would change each other's faults.
// A test creates the object, opens a store by name() and switches faults with set().
class SqliteFaultVfs {
public:
    // The values are single bits and can be combined: kNoShm | kDiskFull is 2 | 4 = 6, and on()
    // then answers true for either.
    enum Fault : unsigned {
        kNone = 0,
        // Existing database and WAL files open read-only, as a file without
        // write permission does (SQLite then reports the database read-only);
        // a missing one cannot be created.
        kReadOnlyFiles = 1u << 0,
        // The -shm file cannot be sized, as on a full disk (SQLITE_IOERR_SHMSIZE).
        kNoShm = 1u << 1,
        // Every write to a file fails with SQLITE_FULL.
        kDiskFull = 1u << 2,
    };

    SqliteFaultVfs() {
        // A static initializer runs once per process, so later instances reuse the registration.
        // The 0 passed to sqlite3_vfs_register keeps the default VFS the default: only databases
        // that name this one are affected.
        static bool registered = [] {
            base() = sqlite3_vfs_find(nullptr);
            sqlite3_vfs& v = vfs();
            // The copy brings along the default's other callbacks and its pAppData, so deleting
            // files, checking access and resolving paths work as usual.
            v = *base();
            v.zName = kName;
            v.pNext = nullptr;
            // SQLite allocates this many bytes per open file. They must hold the wrapper and,
            // right behind it, the default VFS's own file structure; less would let xOpen write
            // past the block.
            v.szOsFile = static_cast<int>(sizeof(File)) + base()->szOsFile;
            v.xOpen = &xOpen;
            return sqlite3_vfs_register(&v, 0) == SQLITE_OK;
        }();
        (void)registered;
        faults() = kNone;
    }
    // The flags outlive the object, so they are cleared for the next test. The VFS stays
    // registered, and files still open through it go on forwarding.
    ~SqliteFaultVfs() { faults() = kNone; }
    SqliteFaultVfs(const SqliteFaultVfs&) = delete;
    SqliteFaultVfs& operator=(const SqliteFaultVfs&) = delete;

    const char* name() const { return kName; }
    // Replaces the whole set of faults. Write and -shm faults also reach files that are already
    // open, but kReadOnlyFiles is looked at only in xOpen, so set it before opening the store.
    void set(unsigned f) { faults() = f; }
    // How many operations a fault has failed, to show that it was reached.
    int failures() const { return failed(); }

private:
    static constexpr const char* kName = "tamboro-fault";

    // base must stay the first member: SQLite hands back a pointer to it, which is cast to File.
    struct File {
        sqlite3_file base;
        sqlite3_file* real;  // the default VFS's file, stored right after this struct
    };

    static sqlite3_vfs*& base() {
        static sqlite3_vfs* v = nullptr;
        return v;
    }
    // SQLite keeps the address it was given at registration, so this object has to live as long as
    // the process.
    static sqlite3_vfs& vfs() {
        static sqlite3_vfs v{};
        return v;
    }
    static std::atomic<unsigned>& faults() {
        static std::atomic<unsigned> f{kNone};
        return f;
    }
    // The count runs on across instances, and set() does not reset it; compare readings from
    // before and after a step.
    static std::atomic<int>& failed() {
        static std::atomic<int> n{0};
        return n;
    }
    static bool on(unsigned f) { return (faults().load() & f) != 0; }
    static int fail(int rc) {
        ++failed();
        return rc;
    }
    static sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static int xOpen(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        File* f = reinterpret_cast<File*>(file);
        // SQLite calls xClose after a failed open if pMethods is set, so it stays null until the
        // real open has succeeded.
        f->base.pMethods = nullptr;
        f->real = reinterpret_cast<sqlite3_file*>(f + 1);
        // Temporary files can come with a null name; they and other kinds of file are left out of
        // the read-only fault.
        const bool dbFile = name && (flags & (SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_WAL | SQLITE_OPEN_MAIN_JOURNAL));
        if (dbFile && on(kReadOnlyFiles) && (flags & SQLITE_OPEN_READWRITE)) {
            int found = 0;
            base()->xAccess(base(), name, SQLITE_ACCESS_EXISTS, &found);
            if (!found) return fail(SQLITE_CANTOPEN);
            // Dropping the create flag along with read-write matters, since creating a file needs
            // write access. The open then goes on and may succeed, but it still counts as a
            // failure so that a test can see the fault was reached.
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
            ++failed();
        }
        int rc = base()->xOpen(base(), name, f->real, flags, outFlags);
        // The wrapper reports the real file's interface version, so SQLite does not call
        // shared-memory or mapping methods that the file lacks.
        if (rc == SQLITE_OK && f->real->pMethods) f->base.pMethods = methods(f->real->pMethods->iVersion);
        return rc;
    }

    // Builds one table per interface version, once, and leaves index 0 unused. Version 2 adds the
    // shared-memory methods and version 3 the fetch pair; in lower versions these stay null.
    static const sqlite3_io_methods* methods(int version) {
        static sqlite3_io_methods m[4];
        static bool built = [] {
            for (int v = 1; v <= 3; ++v) {
                sqlite3_io_methods& x = m[v];
                x.iVersion = v;
                x.xClose = [](sqlite3_file* f) {
                    int rc = real(f)->pMethods->xClose(real(f));
                    f->pMethods = nullptr;
                    return rc;
                };
                x.xRead = [](sqlite3_file* f, void* p, int n, sqlite3_int64 o) {
                    return real(f)->pMethods->xRead(real(f), p, n, o);
                };
                x.xWrite = [](sqlite3_file* f, const void* p, int n, sqlite3_int64 o) {
                    // Only writes fail. Truncating, syncing and reading still go through, so what
                    // is already stored stays readable.
                    if (on(kDiskFull)) return fail(SQLITE_FULL);
                    return real(f)->pMethods->xWrite(real(f), p, n, o);
                };
                x.xTruncate = [](sqlite3_file* f, sqlite3_int64 n) { return real(f)->pMethods->xTruncate(real(f), n); };
                x.xSync = [](sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); };
                x.xFileSize = [](sqlite3_file* f, sqlite3_int64* n) {
                    return real(f)->pMethods->xFileSize(real(f), n);
                };
                x.xLock = [](sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); };
                x.xUnlock = [](sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); };
                x.xCheckReservedLock = [](sqlite3_file* f, int* r) {
                    return real(f)->pMethods->xCheckReservedLock(real(f), r);
                };
                x.xFileControl = [](sqlite3_file* f, int op, void* arg) {
                    return real(f)->pMethods->xFileControl(real(f), op, arg);
                };
                x.xSectorSize = [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); };
                x.xDeviceCharacteristics = [](sqlite3_file* f) {
                    return real(f)->pMethods->xDeviceCharacteristics(real(f));
                };
                if (v >= 2) {
                    x.xShmMap = [](sqlite3_file* f, int pg, int size, int extend, void volatile** pp) {
                        // The default VFS is not asked at all, so no region is mapped and the
                        // caller gets a null pointer with the error.
                        if (on(kNoShm)) {
                            *pp = nullptr;
                            return fail(SQLITE_IOERR_SHMSIZE);
                        }
                        return real(f)->pMethods->xShmMap(real(f), pg, size, extend, pp);
                    };
                    x.xShmLock = [](sqlite3_file* f, int o, int n, int fl) {
                        return real(f)->pMethods->xShmLock(real(f), o, n, fl);
                    };
                    x.xShmBarrier = [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); };
                    x.xShmUnmap = [](sqlite3_file* f, int del) { return real(f)->pMethods->xShmUnmap(real(f), del); };
                }
                if (v >= 3) {
                    x.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** pp) {
                        return real(f)->pMethods->xFetch(real(f), o, n, pp);
                    };
                    x.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) {
                        return real(f)->pMethods->xUnfetch(real(f), o, p);
                    };
                }
            }
            return true;
        }();
        (void)built;
        // Clamps to the tables that exist: 0 gives version 1, and a file of version 4 is presented
        // as version 3, the highest one forwarded here.
        return &m[version < 1 ? 1 : (version > 3 ? 3 : version)];
    }
};

}  // namespace test_support
