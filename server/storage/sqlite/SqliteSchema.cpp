/*
 * Creates the store's tables, moves older layouts to the current one, and writes each document
 * together with its ranking keys. Opening a store first runs the read-only check and calls the
 * creating function only when that fails. Creation probes before each change, so running it on a
 * current store alters nothing. The writer puts the same sequence into `players` and
 * `leaderboard_keys` with two statements, which stay in step only inside one transaction of the
 * caller.
 */
#include "server/storage/sqlite/SqliteSchema.h"

#include <fmt/format.h>

#include "server/storage/PackedKeys.h"

namespace deepvein::backend {
namespace {

// Raises a constraint error when the uid already has keys.
constexpr const char* kKeysInsert =
    "INSERT INTO leaderboard_keys (uid, sequence, player_name, keys) VALUES (?1, ?2, ?3, ?4)";
// Updating in place keeps the row's rowid, which the ranged scan in ForEachLeaderboardEntry
// depends on; a delete and insert would move the player to another range.
constexpr const char* kKeysUpsert =
    "INSERT INTO leaderboard_keys (uid, sequence, player_name, keys) VALUES (?1, ?2, ?3, ?4) "
    "ON CONFLICT (uid) DO UPDATE SET sequence = excluded.sequence, player_name = "
    "excluded.player_name, keys = excluded.keys";

// `created_at` may be NULL, since accounts from before that column have no value for it. Sequences
// and times are required everywhere else.
constexpr const char* kTables = R"(
CREATE TABLE IF NOT EXISTS accounts (
    uid TEXT PRIMARY KEY,
    email TEXT NOT NULL UNIQUE,
    password_hash TEXT NOT NULL,
    created_at INTEGER
);
CREATE TABLE IF NOT EXISTS bans (uid TEXT PRIMARY KEY);
CREATE TABLE IF NOT EXISTS refresh_tokens (
    hash TEXT PRIMARY KEY,
    family TEXT NOT NULL,
    uid TEXT NOT NULL,
    expires_at INTEGER NOT NULL,
    used INTEGER NOT NULL DEFAULT 0,
    revoked INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS refresh_tokens_family ON refresh_tokens (family);
CREATE TABLE IF NOT EXISTS refresh_answers (
    hash TEXT PRIMARY KEY,
    used_at INTEGER NOT NULL,
    sealed TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS revoked_families (
    family TEXT PRIMARY KEY,
    revoked_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS players (
    uid TEXT PRIMARY KEY,
    sequence INTEGER NOT NULL,
    document TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS installs (
    email TEXT NOT NULL,
    game TEXT NOT NULL,
    PRIMARY KEY (email, game)
);
CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS kept_documents (
    uid TEXT NOT NULL,
    sequence INTEGER NOT NULL,
    kept_at INTEGER NOT NULL,
    reason TEXT NOT NULL,
    document TEXT NOT NULL,
    PRIMARY KEY (uid, sequence)
);
CREATE TABLE IF NOT EXISTS progress_flags (
    uid TEXT PRIMARY KEY,
    sequence INTEGER NOT NULL,
    flagged_at INTEGER NOT NULL,
    reason TEXT NOT NULL
);
)";

// Rows in the order they came, found by the uid index: a bulk load of random identifiers then
// appends rows and inserts at random places only into the small index, whose pages stay in
// the cache, and a start reads the rows in rowid ranges side by side.
constexpr const char* kKeysTable = R"(
CREATE TABLE IF NOT EXISTS leaderboard_keys (
    uid TEXT NOT NULL UNIQUE,
    sequence INTEGER NOT NULL,
    player_name TEXT,
    keys BLOB NOT NULL
);
)";

// "s0_major, s0_minor, ..., s9_minor": where stores of earlier versions kept the keys.
std::string OldKeyColumns() {
    std::string columns;
    for (std::size_t i = 0; i < kStatisticCount; ++i) {
        columns += fmt::format("{}s{}_major, s{}_minor", i == 0 ? "" : ", ", i, i);
    }
    return columns;
}

// Those stores kept the keys as columns of `players`: they move to their own table and
// `players` is rebuilt without them, in the caller's transaction.
void MoveKeysOutOfPlayers(SqliteConnection& db) {
    // The first key column stands for the whole old layout; once `players` is rebuilt it is gone,
    // and this function returns early.
    auto& probe = db.Prepare("SELECT 1 FROM pragma_table_info('players') WHERE name = 's0_major'");
    const bool old = probe.Step();
    probe.Reset();
    if (!old) {
        return;
    }
    auto& rows =
        db.Prepare("SELECT uid, sequence, player_name, " + OldKeyColumns() + " FROM players");
    auto& insert = db.Prepare(kKeysInsert);
    while (rows.Step()) {
        RankingKeys keys{};
        for (std::size_t i = 0; i < kStatisticCount; ++i) {
            // Columns 0 to 2 are uid, sequence and name, then come pairs: statistic 2 has its
            // major key in column 7 and its minor key in column 8.
            const int column = 3 + 2 * static_cast<int>(i);
            keys[i] = {rows.Int(column), rows.Real(column + 1)};
        }
        // A missing name stays NULL rather than turning into an empty string.
        insert.Reset()
            .Bind(1, rows.Text(0))
            .Bind(2, rows.Int(1))
            .Bind(3, rows.IsNull(2) ? std::nullopt : std::optional(rows.Text(2)))
            .BindBlob(4, PackKeys(keys))
            .Run();
    }
    // Runs after the loop has read its last row, because DROP TABLE fails while a SELECT is still
    // open on the connection.
    db.Execute(
        "CREATE TABLE players_moved (uid TEXT PRIMARY KEY, sequence INTEGER NOT NULL, "
        "document TEXT NOT NULL);"
        "INSERT INTO players_moved (uid, sequence, document) "
        "SELECT uid, sequence, document FROM players;"
        "DROP TABLE players;"
        "ALTER TABLE players_moved RENAME TO players;");
}

bool AccountsKeepCreation(SqliteConnection& db) {
    auto& probe =
        db.Prepare("SELECT 1 FROM pragma_table_info('accounts') WHERE name = 'created_at'");
    const bool found = probe.Step();
    probe.Reset();
    return found;
}

}  // namespace

bool SqliteSchemaIsCurrent(SqliteConnection& db) {
    // The 12 names are eleven tables and one index. A table added to the schema must be added here
    // and to the count, or existing stores pass the check and never get it.
    auto& tables = db.Prepare(
        "SELECT count(*) FROM sqlite_schema WHERE name IN ('accounts', 'bans', 'refresh_tokens', "
        "'refresh_tokens_family', 'refresh_answers', 'revoked_families', 'players', 'installs', "
        "'settings', 'leaderboard_keys', 'kept_documents', 'progress_flags')");
    // An aggregate without GROUP BY returns one row even when nothing matches, so the result needs
    // no check.
    tables.Step();
    const bool all = tables.Int(0) == 12;
    tables.Reset();
    auto& old = db.Prepare("SELECT 1 FROM pragma_table_info('players') WHERE name = 's0_major'");
    const bool moved = !old.Step();
    old.Reset();
    return all && moved && AccountsKeepCreation(db);
}

// The keys table has to exist before the move fills it, and `players` before it is probed.
void CreateOrMigrateSqliteSchema(SqliteConnection& db) {
    db.Execute(kTables);
    db.Execute(kKeysTable);
    MoveKeysOutOfPlayers(db);
    // SQLite has no IF NOT EXISTS for a column, hence the probe. Existing accounts get NULL, which
    // the queries read as 0.
    if (!AccountsKeepCreation(db)) {
        db.Execute("ALTER TABLE accounts ADD COLUMN created_at INTEGER");
    }
}

// Both statements belong to the connection's cache, so the writer must not outlive the connection,
// and writers of one mode on it share them. IfAbsent can use the plain keys insert, because Write
// reaches it only after a new player row went in.
SqliteDocumentWriter::SqliteDocumentWriter(SqliteConnection& db, SqliteWrite mode)
    : _db(db),
      _document(
          db.Prepare(mode == SqliteWrite::Replace
                         ? "INSERT INTO players (uid, sequence, document) VALUES (?1, ?2, ?3) "
                           "ON CONFLICT (uid) DO UPDATE SET sequence = excluded.sequence, "
                           "document = excluded.document"
                         : "INSERT INTO players (uid, sequence, document) VALUES (?1, ?2, ?3) "
                           "ON CONFLICT (uid) DO NOTHING")),
      _keys(db.Prepare(mode == SqliteWrite::Replace ? kKeysUpsert : kKeysInsert)) {}

bool SqliteDocumentWriter::Write(const SaveRequest& request, std::int64_t sequence) {
    // The request outlives each statement's run, so its text is bound without a copy.
    _document.Reset().BindView(1, request.Uid).Bind(2, sequence).BindView(3, request.Text).Run();
    // Zero rows means DO NOTHING skipped a stored player; an upsert counts one row whether it
    // inserts or updates. Returning here leaves that player's keys untouched as well.
    if (_db.Changes() == 0) {
        return false;
    }
    _keys.Reset().BindView(1, request.Uid).Bind(2, sequence);
    // Without a name, parameter 3 stays unbound after the reset and is stored as NULL.
    if (request.Entry.PlayerName) {
        _keys.BindView(3, *request.Entry.PlayerName);
    }
    _keys.BindBlob(4, PackKeys(request.Entry.Keys)).Run();
    return true;
}

}  // namespace deepvein::backend
