#pragma once

// The tables of a SQLite store, and the statements that keep a document and its leaderboard
// keys in step. Documents live in `players`; each one's name, sequence and ranking keys also in
// the narrow `leaderboard_keys`, so a start reads about 150 bytes per player instead of the
// whole document.

#include <string>

#include "server/storage/Storage.h"
#include "server/storage/sqlite/SqliteConnection.h"

namespace deepvein::backend {

// Creates what is missing and brings stores of earlier versions (keys kept beside the document
// in `players`) to this layout. Run inside a write transaction.
void CreateOrMigrateSqliteSchema(SqliteConnection& db);

// True when every table is there in this layout. Only reads, so a second process opening a
// busy store (an admin command beside a running server) need not wait for the write lock.
bool SqliteSchemaIsCurrent(SqliteConnection& db);

enum class SqliteWrite {
    Replace,   // overwrites a stored player
    IfAbsent,  // leaves a stored player as it is
};

// The two statements that write a document and its keys, prepared once for many writes.
class SqliteDocumentWriter {
public:
    SqliteDocumentWriter(SqliteConnection& db, SqliteWrite mode);

    // Writes the document with `sequence` and its keys; false when IfAbsent found the player.
    bool Write(const SaveRequest& request, std::int64_t sequence);

private:
    SqliteConnection& _db;
    SqliteStatement& _document;
    SqliteStatement& _keys;
};

}  // namespace deepvein::backend
