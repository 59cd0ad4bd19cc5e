/*
 * Copies a whole store out to a file and back in through SQLite's backup API. A backup fills a
 * `.partial` file beside the target, syncs it and only then links it to its final name, so the
 * name does not appear on a half-written copy. A restore checks the file on a read-only connection
 * before it copies the pages over the store. Both directions share one page copy with the
 * connections swapped.
 */
#include "server/storage/sqlite/SqliteBackup.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "server/storage/Storage.h"
#include "server/storage/sqlite/SqliteConnection.h"

namespace deepvein::backend {
namespace {

// A connection on a file other than the store's own: the copy being written or read.
class RawDatabase {
public:
    RawDatabase(const std::string& path, int flags) {
        if (sqlite3_open_v2(path.c_str(), &_db, flags, nullptr) != SQLITE_OK) {
            const std::string message = _db != nullptr ? sqlite3_errmsg(_db) : "out of memory";
            // A constructor that throws gets no destructor call, so the handle, which SQLite
            // usually hands out even on failure, is closed here, after its message is copied.
            sqlite3_close(_db);
            throw StorageError("sqlite: cannot open " + path + ": " + message);
        }
    }
    ~RawDatabase() { sqlite3_close(_db); }
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    sqlite3* Handle() const { return _db; }

    // The first column of the first row of `sql`, empty when there is none.
    std::string Scalar(const char* sql) const {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(_db, sql, -1, &statement, nullptr) != SQLITE_OK) {
            throw StorageError(std::string("sqlite: ") + sqlite3_errmsg(_db));
        }
        std::string value;
        const int rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) {
            // A NULL column leaves the value empty, the same as no row; the text is copied because
            // finalize frees it.
            if (const auto* text = sqlite3_column_text(statement, 0)) {
                value = reinterpret_cast<const char*>(text);
            }
        }
        sqlite3_finalize(statement);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
            throw StorageError(std::string("sqlite: ") + sqlite3_errmsg(_db));
        }
        return value;
    }

private:
    sqlite3* _db = nullptr;
};

// Every page of `from` into `to`, in one step and so in one transaction on each side.
void CopyPages(sqlite3* from, sqlite3* to) {
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    if (backup == nullptr) {
        throw StorageError(std::string("sqlite: backup: ") + sqlite3_errmsg(to));
    }
    const int stepped = sqlite3_backup_step(backup, -1);
    // Called whatever the step returned: it frees the backup object and rolls back an incomplete
    // copy in the target.
    const int finished = sqlite3_backup_finish(backup);
    if (stepped != SQLITE_DONE || finished != SQLITE_OK) {
        throw StorageError(std::string("sqlite: backup: ") + sqlite3_errstr(stepped));
    }
}

void SyncPath(const std::string& path, int flags) {
    const int fd = open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0 || fsync(fd) != 0) {
        // Saved first, since close may overwrite errno.
        const int error = errno;
        if (fd >= 0) {
            close(fd);
        }
        throw StorageError("cannot sync " + path + ": " + std::strerror(error));
    }
    close(fd);
}

std::string DirectoryOf(const std::string& file) {
    // A bare name such as `a.db` has no parent path of its own; made absolute, it yields the
    // working directory.
    const std::filesystem::path parent = std::filesystem::absolute(file).parent_path();
    return parent.empty() ? "." : parent.string();
}

}  // namespace

void BackupSqliteStore(const std::string& databasePath, const std::string& file) {
    if (std::filesystem::exists(file)) {
        throw StorageError("backup: " + file + " exists; give a new file");
    }
    const std::string partial = file + ".partial";
    // A leftover from an interrupted run would make the O_EXCL create below fail.
    std::filesystem::remove(partial);
    // Created here so the copy, with its password hashes, is private from the first byte.
    const int fd = open(partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        throw StorageError("backup: cannot create " + partial + ": " + std::strerror(errno));
    }
    close(fd);
    try {
        SqliteConnection store(databasePath);
        {
            // Opened without SQLITE_OPEN_CREATE, so this is the file made above with its 0600
            // mode. The block closes the connection before the file is synced.
            RawDatabase copy(partial, SQLITE_OPEN_READWRITE);
            CopyPages(store.Handle(), copy.Handle());
            // One self-contained file, readable without a WAL beside it.
            copy.Scalar("PRAGMA journal_mode=DELETE");
        }
        // The contents reach the disk before the final name exists; the directory sync further
        // down makes the name itself durable.
        SyncPath(partial, O_RDONLY);
        if (link(partial.c_str(), file.c_str()) != 0) {  // fails rather than replace
            throw StorageError("backup: cannot create " + file + ": " + std::strerror(errno));
        }
        std::filesystem::remove(partial);
        SyncPath(DirectoryOf(file), O_RDONLY | O_DIRECTORY);
    } catch (...) {
        // The error_code overload does not throw, so the first failure is the one the caller sees.
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
        throw;
    }
}

void RestoreSqliteStore(const std::string& file, const std::string& databasePath) {
    if (!std::filesystem::is_regular_file(file)) {
        throw StorageError("restore: no file " + file);
    }
    RawDatabase copy(file, SQLITE_OPEN_READONLY);
    std::string check;
    try {
        check = copy.Scalar("PRAGMA quick_check");
    } catch (const StorageError&) {
        check = "unreadable";
    }
    if (check != "ok") {
        throw StorageError("restore: " + file + " is not an intact SQLite store (" + check + ")");
    }
    // An empty file is a valid empty database to SQLite and passes quick_check; without this test
    // it would wipe the store.
    if (copy.Scalar("SELECT name FROM sqlite_schema WHERE type = 'table' AND name = 'players'")
            .empty()) {
        throw StorageError("restore: " + file + " holds no players; not a backup of this server");
    }
    SqliteConnection store(databasePath);
    CopyPages(copy.Handle(), store.Handle());
}

}  // namespace deepvein::backend
