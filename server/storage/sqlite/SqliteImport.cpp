#include "server/storage/sqlite/SqliteImport.h"

#include "server/storage/sqlite/SqliteSchema.h"

namespace deepvein::backend {

SqliteImport::SqliteImport(const std::string& path) : _connection(path), _writeback(path) {
    // Room for the indexes, which take the inserts at random places, so their pages are written
    // once, at the commit.
    _connection.Execute("PRAGMA cache_size=-524288");
    // The WAL is copied into the database once, at Finish, not after each commit.
    _connection.Execute("PRAGMA wal_autocheckpoint=0");
    _connection.Execute("BEGIN IMMEDIATE");
    _open = true;
}

SqliteImport::~SqliteImport() {
    if (_open) {
        try {
            _connection.Execute("ROLLBACK");
        } catch (const StorageError&) {
        }
    }
}

std::vector<std::string> SqliteImport::Add(const std::vector<SaveRequest>& documents) {
    std::lock_guard lock(_mutex);
    std::vector<std::string> stored;
    SqliteDocumentWriter writer(_connection, SqliteWrite::IfAbsent);
    for (const SaveRequest& request : documents) {
        if (!writer.Write(request, request.Sequence)) {
            stored.push_back(request.Uid);
            continue;
        }
        if (request.Entry.Banned) {
            _connection.Prepare("INSERT OR IGNORE INTO bans (uid) VALUES (?1)")
                .Bind(1, request.Uid)
                .Run();
        }
    }
    return stored;
}

void SqliteImport::Finish() {
    std::lock_guard lock(_mutex);
    _connection.Execute("COMMIT");
    _open = false;
    // Copies the import into the database and empties the WAL, so a running server's next save
    // does not pay for that copy and the WAL file does not stay the size of the import.
    _connection.Execute("PRAGMA wal_checkpoint(TRUNCATE)");
}

}  // namespace deepvein::backend
