/*
 * Serves accounts, tokens, documents and leaderboard keys from one SQLite file, with reads on
 * pooled connections and changes handed as functions to a single writer. A read holds a Reader,
 * which borrows a connection or opens one and gives it back when it goes out of scope; WAL lets
 * reads go on beside the writer. Statements are cached with their connection, so a read that stops
 * on a row copies its values and resets the statement before the Reader ends. Otherwise the
 * connection would return to the pool still holding an old snapshot. A read that reached the end
 * needs no reset.
 */
#include "server/storage/sqlite/SqliteStorage.h"

#include <chrono>
#include <unordered_set>

#include "server/storage/PackedKeys.h"
#include "server/storage/ParallelScan.h"
#include "server/storage/PrivateFiles.h"
#include "server/storage/sqlite/SqliteBackup.h"
#include "server/storage/sqlite/SqliteImport.h"
#include "server/storage/sqlite/SqliteSchema.h"

namespace deepvein::backend {
namespace {

// StorageError is told apart by its text alone: SqliteStatement::Step begins constraint failures
// with this prefix, and its other failures with "sqlite: ".
bool IsConstraintError(const StorageError& error) {
    return std::string_view(error.what()).starts_with("sqlite constraint");
}

// The store holds password hashes and e-mails. SQLite gives its -wal and -shm files the mode of
// the database file, so making that one 0600 before the first open covers all three.
const std::string& PrivateStore(const std::string& path) {
    // Returning the path lets the constructor do this while it initialises `_path`.
    MakePrivateFile(path, PrivateFile::CreateWhenAbsent);
    for (const char* suffix : {"-wal", "-shm", "-journal", ".lock"}) {
        MakePrivateFile(path + suffix, PrivateFile::OnlyWhenPresent);
    }
    return path;
}

// Writes the optional extras of a save inside the save's own transaction, so they are stored with
// the document or not at all.
void WriteKeptAndFlag(SqliteConnection& db, const SaveRequest& request, std::int64_t sequence) {
    if (request.Keep) {
        const KeptDocument& kept = *request.Keep;
        // The row carries the kept document's own sequence, not the new one. If that player and
        // sequence were kept before, the first copy and its reason stay.
        db.Prepare(
              "INSERT OR IGNORE INTO kept_documents (uid, sequence, kept_at, reason, document) "
              "VALUES (?1, ?2, ?3, ?4, ?5)")
            .Bind(1, request.Uid)
            .Bind(2, kept.Sequence)
            .Bind(3, kept.KeptAt)
            .Bind(4, kept.Reason)
            .Bind(5, kept.Text)
            .Run();
    }
    if (request.Flag) {
        const ProgressFlag& flag = *request.Flag;
        // A player has at most one flag: a later one overwrites the sequence, time and reason of
        // the earlier.
        db.Prepare(
              "INSERT INTO progress_flags (uid, sequence, flagged_at, reason) "
              "VALUES (?1, ?2, ?3, ?4) ON CONFLICT (uid) DO UPDATE SET "
              "sequence = excluded.sequence, flagged_at = excluded.flagged_at, "
              "reason = excluded.reason")
            .Bind(1, request.Uid)
            .Bind(2, sequence)
            .Bind(3, flag.FlaggedAt)
            .Bind(4, flag.Reason)
            .Run();
    }
}

}  // namespace

// Borrows the connection returned last. The lock covers only the pool, so opening a new
// connection, which touches the disk and may wait for a lock, does not hold up other readers. The
// pool thus grows to as many connections as there were reads at once.
SqliteStorage::Reader::Reader(SqliteStorage& storage) : _storage(storage) {
    {
        std::lock_guard lock(_storage._readersMutex);
        if (!_storage._readers.empty()) {
            _connection = std::move(_storage._readers.back());
            _storage._readers.pop_back();
        }
    }
    if (!_connection) {
        _connection = std::make_unique<SqliteConnection>(_storage._path);
    }
}

// The connection goes back with its cached statements as they are, so they must be finished or
// reset by now.
SqliteStorage::Reader::~Reader() {
    std::lock_guard lock(_storage._readersMutex);
    _storage._readers.push_back(std::move(_connection));
}

SqliteStorage::SqliteStorage(const std::string& path)
    : _path(PrivateStore(path)), _lock(path), _writer(path, [](SqliteConnection& db) {
          // Saves at a million players touch three large B-trees: keep their upper pages near.
          db.Execute("PRAGMA cache_size=-65536");
          // Counted in pages: at 16 KB each, the WAL grows to about 256 MB before a commit copies
          // it into the database, so a page changed by many saves is copied once.
          db.Execute("PRAGMA wal_autocheckpoint=16384");
      }) {
    // A current store is recognised by reading alone, so opening it does not wait for another
    // process's write lock.
    bool current = false;
    {
        Reader db(*this);
        current = SqliteSchemaIsCurrent(*db);
    }
    if (!current) {
        // Another process may have created the tables since the check; running the creation again
        // then changes nothing.
        _writer.WriteVoid([](SqliteConnection& db) { CreateOrMigrateSqliteSchema(db); });
    }
}

// Relies on the table's unique uid and email instead of looking first, so of two calls with the
// same email one succeeds and the other gets false. Failures other than a constraint are passed
// on.
bool SqliteStorage::CreateAccount(const Account& account) {
    try {
        _writer.WriteVoid([&](SqliteConnection& db) {
            db.Prepare(
                  "INSERT INTO accounts (uid, email, password_hash, created_at) "
                  "VALUES (?1, ?2, ?3, ?4)")
                .Bind(1, account.Uid)
                .Bind(2, account.Email)
                .Bind(3, account.PasswordHash)
                .Bind(4, account.CreatedAt)
                .Run();
        });
        return true;
    } catch (const StorageError& error) {
        if (IsConstraintError(error)) {
            return false;
        }
        throw;
    }
}

std::optional<Account> SqliteStorage::FindAccountBy(const std::string& column,
                                                    const std::string& value) {
    Reader db(*this);
    // `column` is one of our two literals, never outside input.
    auto& query = db->Prepare(
        "SELECT uid, email, password_hash, coalesce(created_at, 0) FROM accounts WHERE " + column +
        " = ?1");
    query.Bind(1, value);
    if (!query.Step()) {
        return std::nullopt;
    }
    // Text returns copies, so the account stays valid after the reset.
    Account account{query.Text(0), query.Text(1), query.Text(2), query.Int(3)};
    query.Reset();
    return account;
}

std::optional<Account> SqliteStorage::FindAccountByEmail(const std::string& email) {
    return FindAccountBy("email", email);
}

std::optional<Account> SqliteStorage::FindAccount(const std::string& uid) {
    return FindAccountBy("uid", uid);
}

// Both directions can be repeated: a second ban is ignored, and lifting a ban that isn't there
// deletes nothing.
void SqliteStorage::SetBanned(const std::string& uid, bool banned) {
    _writer.WriteVoid([&](SqliteConnection& db) {
        auto& statement = db.Prepare(banned ? "INSERT OR IGNORE INTO bans (uid) VALUES (?1)"
                                            : "DELETE FROM bans WHERE uid = ?1");
        statement.Bind(1, uid).Run();
    });
}

bool SqliteStorage::IsBanned(const std::string& uid) {
    Reader db(*this);
    auto& query = db->Prepare("SELECT 1 FROM bans WHERE uid = ?1");
    const bool found = query.Bind(1, uid).Step();
    query.Reset();
    return found;
}

std::vector<std::string> SqliteStorage::BannedUids() {
    Reader db(*this);
    auto& query = db->Prepare("SELECT uid FROM bans");
    std::vector<std::string> uids;
    while (query.Step()) {
        uids.push_back(query.Text(0));
    }
    return uids;
}

// The hash is the primary key, so inserting the same one twice throws StorageError.
void SqliteStorage::InsertRefreshToken(const RefreshToken& token) {
    _writer.WriteVoid([&](SqliteConnection& db) {
        // The flags are widened to int64 because a bool would fit the integer and the double
        // overload of Bind equally well and not compile.
        db.Prepare(
              "INSERT INTO refresh_tokens (hash, family, uid, expires_at, used, revoked) "
              "VALUES (?1, ?2, ?3, ?4, ?5, ?6)")
            .Bind(1, token.Hash)
            .Bind(2, token.Family)
            .Bind(3, token.Uid)
            .Bind(4, token.ExpiresAt)
            .Bind(5, std::int64_t{token.Used})
            .Bind(6, std::int64_t{token.Revoked})
            .Run();
    });
}

// Used, revoked and expired tokens are returned too; the caller has to look at the flags and the
// expiry.
std::optional<RefreshToken> SqliteStorage::FindRefreshToken(const std::string& hash) {
    Reader db(*this);
    auto& query = db->Prepare(
        "SELECT hash, family, uid, expires_at, used, revoked FROM refresh_tokens WHERE hash = ?1");
    if (!query.Bind(1, hash).Step()) {
        return std::nullopt;
    }
    RefreshToken token{query.Text(0), query.Text(1),     query.Text(2),
                       query.Int(3),  query.Int(4) != 0, query.Int(5) != 0};
    query.Reset();
    return token;
}

// Spends one token and stores its successor in a single write, so a failure part way does not
// leave a spent token without the next one.
bool SqliteStorage::RotateRefreshToken(const std::string& spentHash, const RefreshAnswer& answer,
                                       const RefreshToken& next) {
    return _writer.Write<bool>([&](SqliteConnection& db) {
        // The condition makes the spending a claim: when two calls bring the same hash, the first
        // changes one row and the second none. An unknown or revoked hash also changes none, and
        // nothing else is written.
        db.Prepare(
              "UPDATE refresh_tokens SET used = 1 WHERE hash = ?1 AND used = 0 AND revoked = 0")
            .Bind(1, spentHash)
            .Run();
        if (db.Changes() != 1) {
            return false;
        }
        // Drops old answers on each rotation, which keeps the table small; `used_at` has no index,
        // so this delete reads all of it. With UsedAt 1000, rows below 940 go and a row at 940
        // stays.
        db.Prepare("DELETE FROM refresh_answers WHERE used_at < ?1")
            .Bind(1, answer.UsedAt - 60)
            .Run();
        db.Prepare("INSERT INTO refresh_answers (hash, used_at, sealed) VALUES (?1, ?2, ?3)")
            .Bind(1, spentHash)
            .Bind(2, answer.UsedAt)
            .Bind(3, answer.Sealed)
            .Run();
        db.Prepare(
              "INSERT INTO refresh_tokens (hash, family, uid, expires_at, used, revoked) "
              "VALUES (?1, ?2, ?3, ?4, ?5, ?6)")
            .Bind(1, next.Hash)
            .Bind(2, next.Family)
            .Bind(3, next.Uid)
            .Bind(4, next.ExpiresAt)
            .Bind(5, std::int64_t{next.Used})
            .Bind(6, std::int64_t{next.Revoked})
            .Run();
        return true;
    });
}

// Finds nothing for a token that was not rotated, or once a later rotation has dropped its answer.
std::optional<RefreshAnswer> SqliteStorage::FindRefreshAnswer(const std::string& spentHash) {
    Reader db(*this);
    auto& query = db->Prepare("SELECT used_at, sealed FROM refresh_answers WHERE hash = ?1");
    if (!query.Bind(1, spentHash).Step()) {
        return std::nullopt;
    }
    RefreshAnswer answer{query.Int(0), query.Text(1)};
    query.Reset();
    return answer;
}

void SqliteStorage::RevokeRefreshFamily(const std::string& family, std::int64_t revokedAt) {
    _writer.WriteVoid([&](SqliteConnection& db) {
        // Marks the whole family, spent tokens included, found through the family index.
        // RotateRefreshToken refuses them from then on.
        db.Prepare("UPDATE refresh_tokens SET revoked = 1 WHERE family = ?1").Bind(1, family).Run();
        // Only the last session lifetime matters; an hour is plenty.
        db.Prepare("DELETE FROM revoked_families WHERE revoked_at < ?1")
            .Bind(1, revokedAt - 3600)
            .Run();
        // Revoking a family again replaces its time, so callers asking for families since a later
        // moment are told once more.
        db.Prepare(
              "INSERT INTO revoked_families (family, revoked_at) VALUES (?1, ?2) "
              "ON CONFLICT (family) DO UPDATE SET revoked_at = excluded.revoked_at")
            .Bind(1, family)
            .Bind(2, revokedAt)
            .Run();
    });
}

std::vector<RevokedFamily> SqliteStorage::RevokedFamiliesSince(std::int64_t since) {
    Reader db(*this);
    // The bound is inclusive: a caller passing the last time it saw gets that moment's families
    // again, but does not miss one revoked at the same time.
    auto& query =
        db->Prepare("SELECT family, revoked_at FROM revoked_families WHERE revoked_at >= ?1");
    query.Bind(1, since);
    std::vector<RevokedFamily> families;
    while (query.Step()) {
        families.push_back({query.Text(0), query.Int(1)});
    }
    return families;
}

// Microseconds since the Unix epoch by this machine's wall clock, which can be set back, so later
// calls need not return larger values.
std::int64_t SqliteStorage::ClockMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::optional<StoredDocument> SqliteStorage::LoadDocument(const std::string& uid) {
    Reader db(*this);
    // The ban comes from the same statement as the document, so both belong to one snapshot.
    auto& query = db->Prepare(
        "SELECT document, sequence, EXISTS (SELECT 1 FROM bans WHERE bans.uid = players.uid) "
        "FROM players WHERE uid = ?1");
    if (!query.Bind(1, uid).Step()) {
        return std::nullopt;
    }
    StoredDocument document{query.Text(0), query.Int(1), query.Int(2) != 0};
    query.Reset();
    return document;
}

// Reads the stored sequence and writes the new document in one write, so no other save can come
// between the comparison and the update. A ban is reported in the outcome but does not refuse the
// save here.
SaveOutcome SqliteStorage::SaveDocument(const SaveRequest& request) {
    return _writer.Write<SaveOutcome>([&](SqliteConnection& db) {
        SaveOutcome outcome;
        // Returns one row for an unknown player too, with NULL as the sequence.
        auto& current = db.Prepare(
            "SELECT (SELECT sequence FROM players WHERE uid = ?1), "
            "EXISTS (SELECT 1 FROM bans WHERE uid = ?1)");
        current.Bind(1, request.Uid).Step();
        // An unknown player counts as 0, so an unforced first save needs a sequence of at least 1.
        const std::int64_t stored = current.IsNull(0) ? 0 : current.Int(0);
        outcome.Banned = current.Int(1) != 0;
        current.Reset();
        // With 7 stored, an unforced save at 7 is refused while 8 or 12 is accepted, as gaps are
        // allowed. A forced save ignores its own sequence and takes 8; it is refused only at
        // kMaxSaveSequence, where one more would pass the limit.
        const bool refused =
            request.Force ? stored >= kMaxSaveSequence
                          : request.Sequence <= stored || request.Sequence > kMaxSaveSequence;
        if (refused) {
            // The caller learns the sequence that stands, and can tell from it how far behind the
            // request was.
            outcome.Sequence = stored;
            return outcome;
        }
        outcome.Sequence = request.Force ? stored + 1 : request.Sequence;
        // Building a writer per save is cheap, since its statements come from the connection's
        // cache.
        SqliteDocumentWriter(db, SqliteWrite::Replace).Write(request, outcome.Sequence);
        WriteKeptAndFlag(db, request, outcome.Sequence);
        outcome.Stored = true;
        return outcome;
    });
}

SaveContext SqliteStorage::LoadSaveContext(const std::string& uid) {
    Reader db(*this);
    // One read transaction, so the three agree.
    auto& query = db->Prepare(
        "SELECT p.document, p.sequence, EXISTS (SELECT 1 FROM bans WHERE uid = ?1), "
        "(SELECT coalesce(created_at, 0) FROM accounts WHERE uid = ?1), "
        "EXISTS (SELECT 1 FROM progress_flags WHERE uid = ?1) "
        "FROM (SELECT 1) LEFT JOIN players p ON p.uid = ?1");
    query.Bind(1, uid).Step();
    SaveContext context;
    // `document` is NOT NULL in the table, so NULL here means that there is no such player.
    if (!query.IsNull(0)) {
        context.Stored = StoredDocument{query.Text(0), query.Int(1), query.Int(2) != 0};
    }
    context.Banned = query.Int(2) != 0;
    // No account at all gives NULL, an account without a creation time gives 0; both end up as 0.
    context.AccountCreatedAt = query.IsNull(3) ? 0 : query.Int(3);
    context.Flagged = query.Int(4) != 0;
    query.Reset();
    return context;
}

// Lists the newest first and leaves the text empty, so a long list does not load every document;
// FindKeptDocument fetches the text of one.
std::vector<KeptDocument> SqliteStorage::KeptDocuments() {
    Reader db(*this);
    auto& query = db->Prepare(
        "SELECT uid, sequence, kept_at, reason FROM kept_documents "
        "ORDER BY kept_at DESC, uid, sequence DESC");
    std::vector<KeptDocument> kept;
    while (query.Step()) {
        kept.push_back({query.Text(0), query.Int(1), query.Int(2), query.Text(3), {}});
    }
    return kept;
}

std::optional<KeptDocument> SqliteStorage::FindKeptDocument(const std::string& uid,
                                                            std::int64_t sequence) {
    Reader db(*this);
    auto& query = db->Prepare(
        "SELECT kept_at, reason, document FROM kept_documents WHERE uid = ?1 AND sequence = ?2");
    if (!query.Bind(1, uid).Bind(2, sequence).Step()) {
        return std::nullopt;
    }
    KeptDocument kept{uid, sequence, query.Int(0), query.Text(1), query.Text(2)};
    query.Reset();
    return kept;
}

std::vector<ProgressFlag> SqliteStorage::ProgressFlags() {
    Reader db(*this);
    // Oldest first, with the uid settling equal times so that the order is the same on each call.
    auto& query = db->Prepare(
        "SELECT uid, sequence, flagged_at, reason FROM progress_flags ORDER BY flagged_at, uid");
    std::vector<ProgressFlag> flags;
    while (query.Step()) {
        flags.push_back({query.Text(0), query.Int(1), query.Int(2), query.Text(3)});
    }
    return flags;
}

bool SqliteStorage::ClearProgressFlag(const std::string& uid) {
    return _writer.Write<bool>([&](SqliteConnection& db) {
        db.Prepare("DELETE FROM progress_flags WHERE uid = ?1").Bind(1, uid).Run();
        // Read inside the function, before another write on this connection replaces the count.
        // False means there was no flag to clear.
        return db.Changes() > 0;
    });
}

// The import takes the write lock at once on a connection of its own and keeps it until Finish, so
// this store's saves wait meanwhile and fail if their busy timeout runs out.
std::unique_ptr<DocumentImport> SqliteStorage::BeginImport() {
    return std::make_unique<SqliteImport>(_path);
}

void SqliteStorage::ForEachLeaderboardEntry(const std::function<void(LeaderboardEntry&&)>& visit) {
    // Read once, before the scan, so rows need no query each. The parallel parts only look names
    // up in the set, which needs no lock.
    std::unordered_set<std::string> banned;
    for (const std::string& uid : BannedUids()) {
        banned.insert(uid);
    }
    std::int64_t last = 0;
    {
        Reader db(*this);
        // An empty table gives 0, which makes all four ranges empty.
        auto& query = db->Prepare("SELECT coalesce(max(rowid), 0) FROM leaderboard_keys");
        query.Step();
        last = query.Int(0);
        query.Reset();
    }
    // Four rowid ranges, each read in a snapshot of its own: a player's row keeps its rowid,
    // so each is read once, and a save after a range's snapshot reaches the leaderboards by
    // itself. Players added since `last` was read are such saves.
    constexpr std::size_t kParts = 4;
    ScanInParallel(
        kParts,
        [&](std::size_t part, const EmitEntries& emit) {
            Reader db(*this);
            auto& query = db->Prepare(
                "SELECT uid, player_name, sequence, keys FROM leaderboard_keys "
                "WHERE rowid > ?1 AND rowid <= ?2");
            const auto parts = static_cast<std::int64_t>(kParts);
            // Each range excludes its lower bound and includes its upper one, which is the next
            // range's lower bound, so no row is missed or read twice. With `last` at 10 the bounds
            // are 0, 2, 5, 7 and 10: rowids 1 to 2, 3 to 5, 6 to 7 and 8 to 10.
            query.Bind(1, last * static_cast<std::int64_t>(part) / parts)
                .Bind(2, last * static_cast<std::int64_t>(part + 1) / parts);
            std::vector<LeaderboardEntry> batch;
            try {
                while (query.Step()) {
                    LeaderboardEntry& entry = batch.emplace_back();
                    entry.Uid = query.Text(0);
                    if (!query.IsNull(1)) {
                        entry.PlayerName = query.Text(1);
                    }
                    entry.Sequence = query.Int(2);
                    // Unpacked at once, since the blob's view ends with the next Step. Keys that
                    // don't unpack stop the scan instead of leaving the player out unnoticed.
                    const auto keys = UnpackKeys(query.Blob(3));
                    if (!keys) {
                        throw StorageError("sqlite: damaged leaderboard keys of a player");
                    }
                    entry.Keys = *keys;
                    entry.Banned = !banned.empty() && banned.contains(entry.Uid);
                    // Hands rows on in batches, which bounds the memory of each part. The loop
                    // counts on `emit` emptying the batch, as it goes on filling the same one.
                    if (batch.size() == 4096) {
                        emit(batch);
                    }
                }
            } catch (...) {
                query.Reset();  // ends the read transaction before the connection goes back
                throw;
            }
            // Sends the rows left over after the last full batch.
            emit(batch);
        },
        visit);
}

void SqliteStorage::BackupTo(const std::string& file) {
    BackupSqliteStore(_path, file);
}

void SqliteStorage::RestoreFrom(const std::string& file) {
    // Getting the lock exclusively shows that no other process has the store open, which
    // RestoreSqliteStore asks of its caller.
    if (!_lock.TryExclusive()) {
        throw StorageError(
            "restore: the store is open in another process (a running server?); stop it first");
    }
    try {
        RestoreSqliteStore(file, _path);
        // The copy may come from an earlier version.
        _writer.WriteVoid([](SqliteConnection& db) { CreateOrMigrateSqliteSchema(db); });
    } catch (...) {
        // A failed restore must give up the exclusive lock too, or other processes would stay shut
        // out while this one runs.
        _lock.BackToShared();
        throw;
    }
    _lock.BackToShared();
}

void SqliteStorage::RecordInstall(const std::string& email, const std::string& game) {
    _writer.WriteVoid([&](SqliteConnection& db) {
        // Email and game together are the primary key, so recording the same install again is
        // ignored.
        db.Prepare("INSERT OR IGNORE INTO installs (email, game) VALUES (?1, ?2)")
            .Bind(1, email)
            .Bind(2, game)
            .Run();
    });
}

bool SqliteStorage::HasInstall(const std::string& email, const std::string& game) {
    Reader db(*this);
    // Text is compared byte for byte, so the email must be spelled as it was recorded, including
    // upper and lower case.
    auto& query = db->Prepare("SELECT 1 FROM installs WHERE email = ?1 AND game = ?2");
    const bool found = query.Bind(1, email).Bind(2, game).Step();
    query.Reset();
    return found;
}

std::optional<std::string> SqliteStorage::GetSetting(const std::string& key) {
    Reader db(*this);
    auto& query = db->Prepare("SELECT value FROM settings WHERE key = ?1");
    // A missing key gives nullopt, while a setting stored as an empty string gives an empty
    // string.
    if (!query.Bind(1, key).Step()) {
        return std::nullopt;
    }
    std::string value = query.Text(0);
    query.Reset();
    return value;
}

void SqliteStorage::SetSetting(const std::string& key, const std::string& value) {
    _writer.WriteVoid([&](SqliteConnection& db) {
        db.Prepare(
              "INSERT INTO settings (key, value) VALUES (?1, ?2) "
              "ON CONFLICT (key) DO UPDATE SET value = excluded.value")
            .Bind(1, key)
            .Bind(2, value)
            .Run();
    });
}

}  // namespace deepvein::backend
