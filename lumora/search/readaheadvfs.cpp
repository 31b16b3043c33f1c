/*
 * Puts a layer over SQLite's default file layer that answers small reads of a main database from
 * 64 KB windows held in memory. registerVfs fills the method tables once; xOpen then sets the
 * default layer's file behind each File and picks the table that fits its version, and xRead looks
 * in that file's windows before it goes to disk. Calls that lock, write, truncate or sync empty
 * the windows first. The rest is handed on to the layer in g_real, which has to be set before a
 * file can be opened.
 */
#include "search/readaheadvfs.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>

namespace lumora::search {

namespace {

// A chain of overflow pages runs mostly forward but not strictly (it steps
// back into the window before, and the table's leaf pages lie elsewhere):
// a few windows are held, the one used longest ago refilled.
constexpr int kWindows = 4;

// One stretch of the file. With size 0 the buffer may still be allocated, waiting for the next
// fill.
struct Window {
    char* data = nullptr;  // kReadAheadWindow bytes, allocated when first filled
    sqlite3_int64 start = 0;
    int size = 0;  // valid bytes at `start`; 0: nothing held
    // The file's clock at the last hit or fill. It starts at 0, so windows not yet filled are
    // taken before a filled one is given up.
    unsigned used = 0;
};

// Our file: the default layer's file follows it in the same allocation.
struct File {
    // Has to stay the first member: SQLite holds a pointer to it, and self() casts that pointer
    // back to the whole File.
    sqlite3_file base;
    sqlite3_file* real;
    // False for journals, WAL and temporary files, whose reads bypass the windows.
    bool mainDb;
    unsigned clock;
    Window windows[kWindows];
};

sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_vfs;
// Per version of the default layer's file methods (1 to 3): SQLite asks
// for shared memory or memory maps only from files whose methods have them.
sqlite3_io_methods g_methods[3];

File* self(sqlite3_file* f) {
    return reinterpret_cast<File*>(f);
}
sqlite3_file* real(sqlite3_file* f) {
    return self(f)->real;
}
// Forgets the bytes but keeps the buffers, so a refill needs no new allocation. Callers drop
// before they forward, so a call that fails halfway leaves no outdated bytes behind either.
void drop(sqlite3_file* f) {
    for (Window& w : self(f)->windows) w.size = 0;
}

int xClose(sqlite3_file* f) {
    File* p = self(f);
    const int rc = p->real->pMethods ? p->real->pMethods->xClose(p->real) : SQLITE_OK;
    // The buffers are freed only here. sqlite3_free accepts null, so windows that were never
    // filled need no test.
    for (Window& w : p->windows) {
        sqlite3_free(w.data);
        w = {};
    }
    return rc;
}

int xRead(sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) {
    File* p = self(f);
    sqlite3_file* r = p->real;
    // Reads of half a window (32 KB) or more gain little from a copy and would push out windows
    // that small reads still use.
    if (!p->mainDb || amount <= 0 || amount >= kReadAheadWindow / 2)
        return r->pMethods->xRead(r, out, amount, offset);
    Window* oldest = &p->windows[0];
    for (Window& w : p->windows) {
        // The request has to lie wholly in one window; it is not pieced together from two.
        if (w.size > 0 && offset >= w.start && offset + amount <= w.start + w.size) {
            std::memcpy(out, w.data + (offset - w.start), size_t(amount));
            w.used = ++p->clock;
            return SQLITE_OK;
        }
        if (w.used < oldest->used) oldest = &w;
    }
    Window& w = *oldest;
    // Emptied before the refill, because a read that fails midway may already have overwritten the
    // buffer.
    w.size = 0;
    sqlite3_int64 fileSize = 0;
    if (r->pMethods->xFileSize(r, &fileSize) != SQLITE_OK)
        return r->pMethods->xRead(r, out, amount, offset);
    // A window aligned to its size, ending at the end of the file.
    const sqlite3_int64 start = offset - offset % kReadAheadWindow;
    // For 4096 bytes at 69632 in a file of 102400 bytes, start is 65536 and size is 36864, the
    // rest of the file.
    const sqlite3_int64 size = std::min<sqlite3_int64>(kReadAheadWindow, fileSize - start);
    // A request that crosses the window's end or the file's end is left to the default layer,
    // which reports short reads the way SQLite expects. Past this test size is at least `amount`,
    // so it is positive.
    if (offset + amount > start + size) return r->pMethods->xRead(r, out, amount, offset);
    if (!w.data) w.data = static_cast<char*>(sqlite3_malloc(kReadAheadWindow));
    // When the buffer or the larger read fails, the exact request is tried alone, and SQLite sees
    // the result of that.
    if (!w.data || r->pMethods->xRead(r, w.data, int(size), start) != SQLITE_OK)
        return r->pMethods->xRead(r, out, amount, offset);
    w.start = start;
    w.size = int(size);
    w.used = ++p->clock;
    std::memcpy(out, w.data + (offset - start), size_t(amount));
    return SQLITE_OK;
}

int xWrite(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    drop(f);
    return real(f)->pMethods->xWrite(real(f), data, amount, offset);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
    drop(f);
    return real(f)->pMethods->xTruncate(real(f), size);
}
int xSync(sqlite3_file* f, int flags) {
    drop(f);
    return real(f)->pMethods->xSync(real(f), flags);
}
int xFileSize(sqlite3_file* f, sqlite3_int64* size) {
    return real(f)->pMethods->xFileSize(real(f), size);
}
int xLock(sqlite3_file* f, int level) {
    drop(f);
    return real(f)->pMethods->xLock(real(f), level);
}
int xUnlock(sqlite3_file* f, int level) {
    drop(f);
    return real(f)->pMethods->xUnlock(real(f), level);
}
int xCheckReservedLock(sqlite3_file* f, int* out) {
    return real(f)->pMethods->xCheckReservedLock(real(f), out);
}
// The operation is not looked at, and some can change the file, so each one drops the windows.
int xFileControl(sqlite3_file* f, int op, void* arg) {
    drop(f);
    return real(f)->pMethods->xFileControl(real(f), op, arg);
}
int xSectorSize(sqlite3_file* f) {
    return real(f)->pMethods->xSectorSize(real(f));
}
int xDeviceCharacteristics(sqlite3_file* f) {
    return real(f)->pMethods->xDeviceCharacteristics(real(f));
}
int xShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    drop(f);
    return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
}
int xShmLock(sqlite3_file* f, int offset, int n, int flags) {
    drop(f);
    return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
void xShmBarrier(sqlite3_file* f) {
    real(f)->pMethods->xShmBarrier(real(f));
}
int xShmUnmap(sqlite3_file* f, int deleteFlag) {
    drop(f);
    return real(f)->pMethods->xShmUnmap(real(f), deleteFlag);
}
// Mapped pages come straight from the default layer and bypass the windows. When it sets *out to
// null, SQLite falls back to xRead.
int xFetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return real(f)->pMethods->xFetch(real(f), offset, amount, out);
}
int xUnfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
    return real(f)->pMethods->xUnfetch(real(f), offset, page);
}

int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    File* p = self(f);
    // The space behind File is there because registerVfs adds the default layer's szOsFile to the
    // size asked for.
    p->real = reinterpret_cast<sqlite3_file*>(p + 1);
    p->mainDb = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    p->clock = 0;
    for (Window& w : p->windows) w = {};
    // The default layer is given g_real, not our own object, since its methods may rely on the
    // data of their own layer. The forwarders below do the same.
    const int rc = g_real->xOpen(g_real, name, p->real, flags, outFlags);
    // SQLite calls xClose even when the open failed, if pMethods is set.
    const sqlite3_io_methods* m = p->real->pMethods;
    // Version 2 gives g_methods[1]; a version above 3 is cut to 3. Null methods tell SQLite there
    // is nothing to close.
    p->base.pMethods = m ? &g_methods[std::clamp(m->iVersion, 1, 3) - 1] : nullptr;
    return rc;
}

// The rest of the layer is the default one's.
int xDelete(sqlite3_vfs*, const char* name, int syncDir) {
    return g_real->xDelete(g_real, name, syncDir);
}
int xAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
    return g_real->xAccess(g_real, name, flags, out);
}
int xFullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
    return g_real->xFullPathname(g_real, name, n, out);
}
void* xDlOpen(sqlite3_vfs*, const char* name) {
    return g_real->xDlOpen(g_real, name);
}
void xDlError(sqlite3_vfs*, int n, char* out) {
    g_real->xDlError(g_real, n, out);
}
void (*xDlSym(sqlite3_vfs*, void* h, const char* sym))(void) {
    return g_real->xDlSym(g_real, h, sym);
}
void xDlClose(sqlite3_vfs*, void* h) {
    g_real->xDlClose(g_real, h);
}
int xRandomness(sqlite3_vfs*, int n, char* out) {
    return g_real->xRandomness(g_real, n, out);
}
int xSleep(sqlite3_vfs*, int us) {
    return g_real->xSleep(g_real, us);
}
int xCurrentTime(sqlite3_vfs*, double* out) {
    return g_real->xCurrentTime(g_real, out);
}
int xGetLastError(sqlite3_vfs*, int n, char* out) {
    return g_real->xGetLastError ? g_real->xGetLastError(g_real, n, out) : 0;
}
int xCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
    return g_real->xCurrentTimeInt64(g_real, out);
}

bool registerVfs() {
    g_real = sqlite3_vfs_find(nullptr);
    // The forwarding above assumes a layer of version 2 at least, as the
    // default one is.
    if (!g_real || g_real->iVersion < 2 || !g_real->xCurrentTimeInt64) return false;
    for (int v = 1; v <= 3; ++v) {
        sqlite3_io_methods& m = g_methods[v - 1];
        m = {};
        m.iVersion = v;
        m.xClose = xClose;
        m.xRead = xRead;
        m.xWrite = xWrite;
        m.xTruncate = xTruncate;
        m.xSync = xSync;
        m.xFileSize = xFileSize;
        m.xLock = xLock;
        m.xUnlock = xUnlock;
        m.xCheckReservedLock = xCheckReservedLock;
        m.xFileControl = xFileControl;
        m.xSectorSize = xSectorSize;
        m.xDeviceCharacteristics = xDeviceCharacteristics;
        // The lower tables leave these null, so SQLite does not ask for what the default layer's
        // file cannot do.
        if (v >= 2) {
            m.xShmMap = xShmMap;
            m.xShmLock = xShmLock;
            m.xShmBarrier = xShmBarrier;
            m.xShmUnmap = xShmUnmap;
        }
        if (v >= 3) {
            m.xFetch = xFetch;
            m.xUnfetch = xUnfetch;
        }
    }
    g_vfs = {};
    g_vfs.iVersion = 2;
    g_vfs.szOsFile = int(sizeof(File)) + g_real->szOsFile;
    g_vfs.mxPathname = g_real->mxPathname;
    g_vfs.zName = "lumora-readahead";
    g_vfs.xOpen = xOpen;
    g_vfs.xDelete = xDelete;
    g_vfs.xAccess = xAccess;
    g_vfs.xFullPathname = xFullPathname;
    g_vfs.xDlOpen = xDlOpen;
    g_vfs.xDlError = xDlError;
    g_vfs.xDlSym = xDlSym;
    g_vfs.xDlClose = xDlClose;
    g_vfs.xRandomness = xRandomness;
    g_vfs.xSleep = xSleep;
    g_vfs.xCurrentTime = xCurrentTime;
    g_vfs.xGetLastError = xGetLastError;
    g_vfs.xCurrentTimeInt64 = xCurrentTimeInt64;
    // The 0 leaves the default layer as the default, so only connections that name this layer use
    // it. Registering comes last, as files may be opened through it from then on.
    return sqlite3_vfs_register(&g_vfs, 0) == SQLITE_OK;
}

}  // namespace

// Threads that arrive during the first call wait for its result. A failure is remembered: later
// calls return null without another try.
const char* readAheadVfs() {
    static std::once_flag once;
    static bool ok = false;
    std::call_once(once, [] { ok = registerVfs(); });
    return ok ? g_vfs.zName : nullptr;
}

}  // namespace lumora::search
