#include "server/storage/postgres/PostgresStorage.h"

#include <fmt/format.h>

#include <mutex>
#include <pqxx/pqxx>

namespace deepvein::backend {
namespace {

using protocol::LeaderboardStatistic;

// The SQL expression of a statistic's ranking key parts, absent fields counting as 0.
std::string PrimaryExpression(LeaderboardStatistic statistic) {
    const std::string name(protocol::StatisticName(statistic));
    if (protocol::IsBigNumberStatistic(statistic)) {
        return fmt::format("COALESCE((document->'Statistic'->'{}'->>'Exponent')::bigint, 0)", name);
    }
    return fmt::format("COALESCE((document->'Statistic'->>'{}')::bigint, 0)", name);
}

std::string SecondaryExpression(LeaderboardStatistic statistic) {
    if (!protocol::IsBigNumberStatistic(statistic)) {
        return "0::float8";
    }
    return fmt::format("COALESCE((document->'Statistic'->'{}'->>'Mantissa')::float8, 0)",
                       protocol::StatisticName(statistic));
}

std::string TableSchema() {
    std::string sql = R"(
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
    expires_at BIGINT NOT NULL,
    used BOOLEAN NOT NULL DEFAULT FALSE,
    revoked BOOLEAN NOT NULL DEFAULT FALSE
);
CREATE INDEX IF NOT EXISTS refresh_tokens_family ON refresh_tokens (family);
CREATE TABLE IF NOT EXISTS refresh_answers (
    hash TEXT PRIMARY KEY,
    used_at BIGINT NOT NULL,
    sealed TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS revoked_families (
    family TEXT PRIMARY KEY,
    revoked_at BIGINT NOT NULL
);
CREATE TABLE IF NOT EXISTS players (
    uid TEXT PRIMARY KEY,
    sequence BIGINT NOT NULL,
    document JSONB NOT NULL
);
CREATE TABLE IF NOT EXISTS installs (
    email TEXT NOT NULL,
    game TEXT NOT NULL,
    PRIMARY KEY (email, game)
);
CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, value TEXT NOT NULL);
)";
    return sql;
}

// One index per leaderboard sort, in the leaderboard's order.
std::string IndexSchema() {
    std::string sql;
    for (const LeaderboardStatistic statistic : protocol::kLeaderboardStatistics) {
        std::string keys = "(" + PrimaryExpression(statistic) + ") DESC";
        if (protocol::IsBigNumberStatistic(statistic)) {
            keys += ", (" + SecondaryExpression(statistic) + ") DESC";
        }
        sql += fmt::format("CREATE INDEX IF NOT EXISTS players_rank_{} ON players ({}, uid);\n",
                           static_cast<int>(statistic), keys);
    }
    return sql;
}

}  // namespace

struct PostgresStorage::Pool {
    std::string url;
    std::mutex mutex;
    std::vector<std::unique_ptr<pqxx::connection>> idle;
};

namespace {

// A pooled connection for one call; dropped instead of returned when it broke.
class Lease {
public:
    explicit Lease(PostgresStorage::Pool& pool) : _pool(pool) {
        {
            std::lock_guard lock(_pool.mutex);
            if (!_pool.idle.empty()) {
                _connection = std::move(_pool.idle.back());
                _pool.idle.pop_back();
            }
        }
        if (!_connection) {
            _connection = std::make_unique<pqxx::connection>(_pool.url);
        }
    }
    ~Lease() {
        if (_connection && _connection->is_open()) {
            std::lock_guard lock(_pool.mutex);
            _pool.idle.push_back(std::move(_connection));
        }
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    pqxx::connection& Connection() { return *_connection; }

private:
    PostgresStorage::Pool& _pool;
    std::unique_ptr<pqxx::connection> _connection;
};

}  // namespace

template <class Work>
auto PostgresStorage::WithConnection(Work&& work) {
    try {
        Lease lease(*_pool);
        return work(lease.Connection());
    } catch (const pqxx::failure& failure) {
        throw StorageError(std::string("postgresql: ") + failure.what());
    } catch (const pqxx::usage_error& failure) {
        throw StorageError(std::string("postgresql: ") + failure.what());
    }
}

PostgresStorage::PostgresStorage(std::string url) : _pool(std::make_unique<Pool>()) {
    _pool->url = std::move(url);
    WithConnection([](pqxx::connection& connection) {
        pqxx::work work(connection);
        // Serialises schema set-up between servers starting at once.
        work.exec("SELECT pg_advisory_xact_lock(7345001)");
        work.exec(TableSchema());
        work.exec(IndexSchema());
        work.commit();
    });
}

PostgresStorage::~PostgresStorage() = default;

bool PostgresStorage::CreateAccount(const Account& account) {
    return WithConnection([&](pqxx::connection& connection) {
        pqxx::work work(connection);
        const auto result = work.exec_params(
            "INSERT INTO accounts (uid, email, password_hash) VALUES ($1, $2, $3) "
            "ON CONFLICT DO NOTHING",
            account.Uid, account.Email, account.PasswordHash);
        work.commit();
        return result.affected_rows() == 1;
    });
}

std::optional<Account> PostgresStorage::FindAccountByEmail(const std::string& email) {
    return WithConnection([&](pqxx::connection& connection) -> std::optional<Account> {
        pqxx::read_transaction work(connection);
        const auto result = work.exec_params(
            "SELECT uid, email, password_hash FROM accounts WHERE email = $1", email);
        if (result.empty()) {
            return std::nullopt;
        }
        return Account{result[0][0].as<std::string>(), result[0][1].as<std::string>(),
                       result[0][2].as<std::string>()};
    });
}

std::optional<Account> PostgresStorage::FindAccount(const std::string& uid) {
    return WithConnection([&](pqxx::connection& connection) -> std::optional<Account> {
        pqxx::read_transaction work(connection);
        const auto result =
            work.exec_params("SELECT uid, email, password_hash FROM accounts WHERE uid = $1", uid);
        if (result.empty()) {
            return std::nullopt;
        }
        return Account{result[0][0].as<std::string>(), result[0][1].as<std::string>(),
                       result[0][2].as<std::string>()};
    });
}

void PostgresStorage::SetBanned(const std::string& uid, bool banned) {
    WithConnection([&](pqxx::connection& connection) {
        pqxx::work work(connection);
        work.exec_params(banned ? "INSERT INTO bans (uid) VALUES ($1) ON CONFLICT DO NOTHING"
                                : "DELETE FROM bans WHERE uid = $1",
                         uid);
        work.commit();
    });
}

bool PostgresStorage::IsBanned(const std::string& uid) {
    return WithConnection([&](pqxx::connection& connection) {
        pqxx::read_transaction work(connection);
        return !work.exec_params("SELECT 1 FROM bans WHERE uid = $1", uid).empty();
    });
}

std::vector<std::string> PostgresStorage::BannedUids() {
    return WithConnection([&](pqxx::connection& connection) {
        pqxx::read_transaction work(connection);
        std::vector<std::string> uids;
        for (const auto& row : work.exec("SELECT uid FROM bans")) {
            uids.push_back(row[0].as<std::string>());
        }
        return uids;
    });
}

void PostgresStorage::InsertRefreshToken(const RefreshToken& token) {
    WithConnection([&](pqxx::connection& connection) {
        pqxx::work work(connection);
        work.exec_params(
            "INSERT INTO refresh_tokens (hash, family, uid, expires_at, used, revoked) "
            "VALUES ($1, $2, $3, $4, $5, $6)",
            token.Hash, token.Family, token.Uid, token.ExpiresAt, token.Used, token.Revoked);
        work.commit();
    });
}

std::optional<RefreshToken> PostgresStorage::FindRefreshToken(const std::string& hash) {
    return WithConnection([&](pqxx::connection& connection) -> std::optional<RefreshToken> {
        pqxx::read_transaction work(connection);
        const auto result = work.exec_params(
            "SELECT hash, family, uid, expires_at, used, revoked FROM refresh_tokens "
            "WHERE hash = $1",
            hash);
        if (result.empty()) {
            return std::nullopt;
        }
        const auto& row = result[0];
        return RefreshToken{row[0].as<std::string>(), row[1].as<std::string>(),
                            row[2].as<std::string>(), row[3].as<std::int64_t>(),
                            row[4].as<bool>(),        row[5].as<bool>()};
    });
}

bool PostgresStorage::RotateRefreshToken(const std::string& spentHash, const RefreshAnswer& answer,
                                         const RefreshToken& next) {
    return WithConnection([&](pqxx::connection& connection) {
        pqxx::work work(connection);
        const auto spent = work.exec_params(
            "UPDATE refresh_tokens SET used = TRUE WHERE hash = $1 AND NOT used AND NOT revoked",
            spentHash);
        if (spent.affected_rows() != 1) {
            return false;  // the transaction rolls back unused
        }
        work.exec_params("DELETE FROM refresh_answers WHERE used_at < $1", answer.UsedAt - 60);
        work.exec_params("INSERT INTO refresh_answers (hash, used_at, sealed) VALUES ($1, $2, $3)",
                         spentHash, answer.UsedAt, answer.Sealed);
        work.exec_params(
            "INSERT INTO refresh_tokens (hash, family, uid, expires_at, used, revoked) "
            "VALUES ($1, $2, $3, $4, $5, $6)",
            next.Hash, next.Family, next.Uid, next.ExpiresAt, next.Used, next.Revoked);
        work.commit();
        return true;
    });
}

std::optional<RefreshAnswer> PostgresStorage::FindRefreshAnswer(const std::string& spentHash) {
    return WithConnection([&](pqxx::connection& connection) -> std::optional<RefreshAnswer> {
        pqxx::read_transaction work(connection);
        const auto result = work.exec_params(
            "SELECT used_at, sealed FROM refresh_answers WHERE hash = $1", spentHash);
        if (result.empty()) {
            return std::nullopt;
        }
        return RefreshAnswer{result[0][0].as<std::int64_t>(), result[0][1].as<std::string>()};
    });
}

void PostgresStorage::RevokeRefreshFamily(const std::string& family, std::int64_t revokedAt) {
    WithConnection([&](pqxx::connection& connection) {
        pqxx::work work(connection);
        work.exec_params("UPDATE refresh_tokens SET revoked = TRUE WHERE family = $1", family);
        // Only the last session lifetime matters; an hour is plenty.
        work.exec_params("DELETE FROM revoked_families WHERE revoked_at < $1", revokedAt - 3600);
        work.exec_params(
            "INSERT INTO revoked_families (family, revoked_at) VALUES ($1, $2) "
            "ON CONFLICT (family) DO UPDATE SET revoked_at = EXCLUDED.revoked_at",
            family, revokedAt);
        work.commit();
    });
}

std::vector<RevokedFamily> PostgresStorage::RevokedFamiliesSince(std::int64_t since) {
    return WithConnection([&](pqxx::connection& connection) {
        pqxx::read_transaction work(connection);
        std::vector<RevokedFamily> families;
        for (const auto& row : work.exec_params(
                 "SELECT family, revoked_at FROM revoked_families WHERE revoked_at >= $1", since)) {
            families.push_back({row[0].as<std::string>(), row[1].as<std::int64_t>()});
        }
        return families;
    });
}

std::int64_t PostgresStorage::ClockMicros() {
    return WithConnection([&](pqxx::connection& connection) {
        pqxx::nontransaction work(connection);
        return work.exec("SELECT (extract(epoch FROM clock_timestamp()) * 1000000)::bigint")[0][0]
            .as<std::int64_t>();
    });
}

std::optional<StoredDocument> PostgresStorage::LoadDocument(const std::string& uid) {
    return WithConnection([&](pqxx::connection& connection) -> std::optional<StoredDocument> {
        pqxx::read_transaction work(connection);
        const auto result = work.exec_params(
            "SELECT document::text, sequence, EXISTS (SELECT 1 FROM bans WHERE bans.uid = $1) "
            "FROM players WHERE uid = $1",
            uid);
        if (result.empty()) {
            return std::nullopt;
        }
        return StoredDocument{result[0][0].as<std::string>(), result[0][1].as<std::int64_t>(),
                              result[0][2].as<bool>()};
    });
}

SaveOutcome PostgresStorage::SaveDocument(const SaveRequest& request) {
    return WithConnection([&](pqxx::connection& connection) {
        pqxx::work work(connection);
        SaveOutcome outcome;
        // One statement decides and writes, so concurrent saves of one player cannot interleave.
        const auto saved = work.exec_params(
            "INSERT INTO players AS p (uid, sequence, document) "
            "VALUES ($1, CASE WHEN $4::boolean THEN 1 ELSE $2::bigint END, $3::jsonb) "
            "ON CONFLICT (uid) DO UPDATE SET "
            "sequence = CASE WHEN $4::boolean THEN p.sequence + 1 ELSE EXCLUDED.sequence END, "
            "document = EXCLUDED.document "
            "WHERE $4::boolean OR p.sequence < EXCLUDED.sequence "
            "RETURNING sequence",
            request.Uid, request.Sequence, request.Text, request.Force);
        if (saved.empty()) {
            outcome.Sequence =
                work.exec_params("SELECT sequence FROM players WHERE uid = $1", request.Uid)[0][0]
                    .as<std::int64_t>();
        } else {
            outcome.Stored = true;
            outcome.Sequence = saved[0][0].as<std::int64_t>();
        }
        outcome.Banned =
            !work.exec_params("SELECT 1 FROM bans WHERE uid = $1", request.Uid).empty();
        work.commit();
        return outcome;
    });
}

void PostgresStorage::ImportDocuments(const std::vector<SaveRequest>& documents) {
    WithConnection([&](pqxx::connection& connection) {
        pqxx::work work(connection);
        // COPY: one round trip for the whole batch instead of one per document.
        pqxx::stream_to stream(work, "players",
                               std::vector<std::string>{"uid", "sequence", "document"});
        for (const SaveRequest& request : documents) {
            stream << std::make_tuple(request.Uid, request.Sequence, request.Text);
        }
        stream.complete();
        work.commit();
    });
}

void PostgresStorage::ForEachLeaderboardEntry(
    const std::function<void(const LeaderboardEntry&)>& visit) {
    std::string columns =
        "p.uid, p.document->'System'->>'PlayerName', p.sequence, "
        "b.uid IS NOT NULL";
    for (const LeaderboardStatistic statistic : protocol::kLeaderboardStatistics) {
        columns += ", " + PrimaryExpression(statistic) + ", " + SecondaryExpression(statistic);
    }
    WithConnection([&](pqxx::connection& connection) {
        pqxx::read_transaction work(connection);
        work.exec("DECLARE entries NO SCROLL CURSOR FOR SELECT " + columns +
                  " FROM players p LEFT JOIN bans b ON b.uid = p.uid");
        LeaderboardEntry entry;
        for (;;) {
            const auto rows = work.exec("FETCH 10000 FROM entries");
            if (rows.empty()) {
                break;
            }
            for (const auto& row : rows) {
                entry.Uid = row[0].as<std::string>();
                entry.PlayerName =
                    row[1].is_null() ? std::nullopt : std::optional(row[1].as<std::string>());
                entry.Sequence = row[2].as<std::int64_t>();
                entry.Banned = row[3].as<bool>();
                for (std::size_t i = 0; i < kStatisticCount; ++i) {
                    const int column = 4 + 2 * static_cast<int>(i);
                    entry.Keys[i] = {row[column].as<std::int64_t>(), row[column + 1].as<double>()};
                }
                visit(entry);
            }
        }
    });
}

void PostgresStorage::RecordInstall(const std::string& email, const std::string& game) {
    WithConnection([&](pqxx::connection& connection) {
        pqxx::work work(connection);
        work.exec_params(
            "INSERT INTO installs (email, game) VALUES ($1, $2) ON CONFLICT DO NOTHING", email,
            game);
        work.commit();
    });
}

bool PostgresStorage::HasInstall(const std::string& email, const std::string& game) {
    return WithConnection([&](pqxx::connection& connection) {
        pqxx::read_transaction work(connection);
        return !work.exec_params("SELECT 1 FROM installs WHERE email = $1 AND game = $2", email,
                                 game)
                    .empty();
    });
}

std::optional<std::string> PostgresStorage::GetSetting(const std::string& key) {
    return WithConnection([&](pqxx::connection& connection) -> std::optional<std::string> {
        pqxx::read_transaction work(connection);
        const auto result = work.exec_params("SELECT value FROM settings WHERE key = $1", key);
        if (result.empty()) {
            return std::nullopt;
        }
        return result[0][0].as<std::string>();
    });
}

void PostgresStorage::SetSetting(const std::string& key, const std::string& value) {
    WithConnection([&](pqxx::connection& connection) {
        pqxx::work work(connection);
        work.exec_params(
            "INSERT INTO settings (key, value) VALUES ($1, $2) "
            "ON CONFLICT (key) DO UPDATE SET value = EXCLUDED.value",
            key, value);
        work.commit();
    });
}

}  // namespace deepvein::backend
