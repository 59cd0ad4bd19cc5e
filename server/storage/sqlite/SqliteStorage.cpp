#include "server/storage/sqlite/SqliteStorage.h"

#include <fmt/format.h>

#include <chrono>

namespace deepvein::backend {
namespace {

// Leaderboard columns of the players table: "s0_major, s0_minor, ..." in statistic order.
std::string ScoreColumns() {
    std::string columns;
    for (std::size_t i = 0; i < kStatisticCount; ++i) {
        columns += fmt::format("{}s{}_major, s{}_minor", i == 0 ? "" : ", ", i, i);
    }
    return columns;
}

std::string Schema() {
    std::string scores;
    for (std::size_t i = 0; i < kStatisticCount; ++i) {
        scores += fmt::format(", s{}_major INTEGER NOT NULL, s{}_minor REAL NOT NULL", i, i);
    }
    return R"(
CREATE TABLE IF NOT EXISTS accounts (
    uid TEXT PRIMARY KEY,
    email TEXT NOT NULL UNIQUE,
    password_hash TEXT NOT NULL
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
    document TEXT NOT NULL,
    player_name TEXT)" +
           scores + R"(
);
CREATE TABLE IF NOT EXISTS installs (
    email TEXT NOT NULL,
    game TEXT NOT NULL,
    PRIMARY KEY (email, game)
);
CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, value TEXT NOT NULL);
)";
}

// Parameters: uid, sequence, document, player name, then each statistic's two key parts.
std::string InsertSql() {
    std::string placeholders;
    for (std::size_t i = 0; i < kStatisticCount; ++i) {
        placeholders += fmt::format(", ?{}, ?{}", 5 + 2 * i, 6 + 2 * i);
    }
    return "INSERT INTO players (uid, sequence, document, player_name, " + ScoreColumns() +
           ") VALUES (?1, ?2, ?3, ?4" + placeholders + ")";
}

std::string SaveSql() {
    std::string updates;
    for (std::size_t i = 0; i < kStatisticCount; ++i) {
        updates +=
            fmt::format(", s{0}_major = excluded.s{0}_major, s{0}_minor = excluded.s{0}_minor", i);
    }
    return InsertSql() +
           " ON CONFLICT (uid) DO UPDATE SET sequence = excluded.sequence, document = "
           "excluded.document, player_name = excluded.player_name" +
           updates;
}

void BindDocument(SqliteStatement& statement, const SaveRequest& request, std::int64_t sequence) {
    statement.Bind(1, request.Uid)
        .Bind(2, sequence)
        .Bind(3, request.Text)
        .Bind(4, request.Entry.PlayerName);
    for (std::size_t i = 0; i < kStatisticCount; ++i) {
        const int index = 5 + 2 * static_cast<int>(i);
        statement.Bind(index, request.Entry.Keys[i].Primary)
            .Bind(index + 1, request.Entry.Keys[i].Secondary);
    }
}

bool IsConstraintError(const StorageError& error) {
    return std::string_view(error.what()).starts_with("sqlite constraint");
}

}  // namespace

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

SqliteStorage::Reader::~Reader() {
    std::lock_guard lock(_storage._readersMutex);
    _storage._readers.push_back(std::move(_connection));
}

SqliteStorage::SqliteStorage(const std::string& path) : _path(path), _writer(path) {
    _writer.WriteVoid([](SqliteConnection& db) { db.Execute(Schema()); });
}

bool SqliteStorage::CreateAccount(const Account& account) {
    try {
        _writer.WriteVoid([&](SqliteConnection& db) {
            db.Prepare("INSERT INTO accounts (uid, email, password_hash) VALUES (?1, ?2, ?3)")
                .Bind(1, account.Uid)
                .Bind(2, account.Email)
                .Bind(3, account.PasswordHash)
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
    auto& query =
        db->Prepare("SELECT uid, email, password_hash FROM accounts WHERE " + column + " = ?1");
    query.Bind(1, value);
    if (!query.Step()) {
        return std::nullopt;
    }
    Account account{query.Text(0), query.Text(1), query.Text(2)};
    query.Reset();
    return account;
}

std::optional<Account> SqliteStorage::FindAccountByEmail(const std::string& email) {
    return FindAccountBy("email", email);
}

std::optional<Account> SqliteStorage::FindAccount(const std::string& uid) {
    return FindAccountBy("uid", uid);
}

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

void SqliteStorage::InsertRefreshToken(const RefreshToken& token) {
    _writer.WriteVoid([&](SqliteConnection& db) {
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

bool SqliteStorage::RotateRefreshToken(const std::string& spentHash, const RefreshAnswer& answer,
                                       const RefreshToken& next) {
    return _writer.Write<bool>([&](SqliteConnection& db) {
        db.Prepare(
              "UPDATE refresh_tokens SET used = 1 WHERE hash = ?1 AND used = 0 AND revoked = 0")
            .Bind(1, spentHash)
            .Run();
        if (db.Changes() != 1) {
            return false;
        }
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
        db.Prepare("UPDATE refresh_tokens SET revoked = 1 WHERE family = ?1").Bind(1, family).Run();
        // Only the last session lifetime matters; an hour is plenty.
        db.Prepare("DELETE FROM revoked_families WHERE revoked_at < ?1")
            .Bind(1, revokedAt - 3600)
            .Run();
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
    auto& query =
        db->Prepare("SELECT family, revoked_at FROM revoked_families WHERE revoked_at >= ?1");
    query.Bind(1, since);
    std::vector<RevokedFamily> families;
    while (query.Step()) {
        families.push_back({query.Text(0), query.Int(1)});
    }
    return families;
}

std::int64_t SqliteStorage::ClockMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::optional<StoredDocument> SqliteStorage::LoadDocument(const std::string& uid) {
    Reader db(*this);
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

SaveOutcome SqliteStorage::SaveDocument(const SaveRequest& request) {
    static const std::string kSaveSql = SaveSql();
    return _writer.Write<SaveOutcome>([&](SqliteConnection& db) {
        SaveOutcome outcome;
        auto& current = db.Prepare(
            "SELECT (SELECT sequence FROM players WHERE uid = ?1), "
            "EXISTS (SELECT 1 FROM bans WHERE uid = ?1)");
        current.Bind(1, request.Uid).Step();
        const std::int64_t stored = current.IsNull(0) ? 0 : current.Int(0);
        outcome.Banned = current.Int(1) != 0;
        current.Reset();
        if (!request.Force && request.Sequence <= stored) {
            outcome.Sequence = stored;
            return outcome;
        }
        outcome.Sequence = request.Force ? stored + 1 : request.Sequence;
        auto& save = db.Prepare(kSaveSql);
        BindDocument(save, request, outcome.Sequence);
        save.Run();
        outcome.Stored = true;
        return outcome;
    });
}

void SqliteStorage::ImportDocuments(const std::vector<SaveRequest>& documents) {
    static const std::string kInsertSql = InsertSql();
    _writer.WriteVoid([&](SqliteConnection& db) {
        for (const SaveRequest& request : documents) {
            auto& insert = db.Prepare(kInsertSql);
            BindDocument(insert, request, request.Sequence);
            insert.Run();
        }
    });
}

void SqliteStorage::ForEachLeaderboardEntry(
    const std::function<void(const LeaderboardEntry&)>& visit) {
    Reader db(*this);
    auto& query = db->Prepare(
        "SELECT uid, player_name, sequence, EXISTS (SELECT 1 FROM bans WHERE bans.uid = "
        "players.uid), " +
        ScoreColumns() + " FROM players");
    LeaderboardEntry entry;
    while (query.Step()) {
        entry.Uid = query.Text(0);
        entry.PlayerName = query.IsNull(1) ? std::nullopt : std::optional(query.Text(1));
        entry.Sequence = query.Int(2);
        entry.Banned = query.Int(3) != 0;
        for (std::size_t i = 0; i < kStatisticCount; ++i) {
            const int column = 4 + 2 * static_cast<int>(i);
            entry.Keys[i] = {query.Int(column), query.Real(column + 1)};
        }
        visit(entry);
    }
}

void SqliteStorage::RecordInstall(const std::string& email, const std::string& game) {
    _writer.WriteVoid([&](SqliteConnection& db) {
        db.Prepare("INSERT OR IGNORE INTO installs (email, game) VALUES (?1, ?2)")
            .Bind(1, email)
            .Bind(2, game)
            .Run();
    });
}

bool SqliteStorage::HasInstall(const std::string& email, const std::string& game) {
    Reader db(*this);
    auto& query = db->Prepare("SELECT 1 FROM installs WHERE email = ?1 AND game = ?2");
    const bool found = query.Bind(1, email).Bind(2, game).Step();
    query.Reset();
    return found;
}

std::optional<std::string> SqliteStorage::GetSetting(const std::string& key) {
    Reader db(*this);
    auto& query = db->Prepare("SELECT value FROM settings WHERE key = ?1");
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
