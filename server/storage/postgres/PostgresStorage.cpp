/*
 * Keeps accounts, bans, tokens, documents and settings in PostgreSQL, each call borrowing a pooled
 * connection through WithConnection, which also turns driver failures into StorageError. The
 * constructor brings the schema up to date in one transaction before anything else uses the store.
 * A plain save goes from SaveDocument into the group commit and comes back, together with others,
 * through SaveBatch; forced, keeping or flagging saves run a transaction of their own. Each way of
 * storing a document writes the same player's row in leaderboard_keys with it, and
 * ForEachLeaderboardEntry relies on that to read the narrow table alone.
 */
#include "server/storage/postgres/PostgresStorage.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <pqxx/pqxx>
#include <thread>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "server/storage/ParallelScan.h"
#include "server/storage/postgres/PostgresFailure.h"
#include "server/storage/postgres/PostgresGroupCommit.h"
#include "server/storage/postgres/PostgresImport.h"
#include "server/storage/postgres/PostgresKeys.h"
#include "server/storage/postgres/PostgresPool.h"

namespace deepvein::backend {
namespace {

using protocol::LeaderboardStatistic;

// The SQL expression of a statistic's ranking key parts, absent fields counting as 0, as
// EntryFromDocument reads them.
std::string PrimaryExpression(LeaderboardStatistic statistic) {
    // The name is spliced into the SQL text, as a JSON key cannot be given as a column name; it
    // comes from StatisticName, not from a request.
    const std::string name(protocol::StatisticName(statistic));
    if (protocol::IsBigNumberStatistic(statistic)) {
        // A big number ranks by its exponent first: Exponent 12 with Mantissa 3.5 gives the key
        // parts 12 and 3.5. When the statistic or the field is missing, the JSON operators yield
        // NULL and COALESCE makes it 0.
        return fmt::format("COALESCE((document->'Statistic'->'{}'->>'Exponent')::bigint, 0)", name);
    }
    return fmt::format("COALESCE((document->'Statistic'->>'{}')::bigint, 0)", name);
}

// The minor part of a ranking key. A plain statistic has none but still yields a float8 zero,
// because each statistic must fill its full 16 bytes in the packed keys.
std::string SecondaryExpression(LeaderboardStatistic statistic) {
    if (!protocol::IsBigNumberStatistic(statistic)) {
        return "0::float8";
    }
    return fmt::format("COALESCE((document->'Statistic'->'{}'->>'Mantissa')::float8, 0)",
                       protocol::StatisticName(statistic));
}

// The tables a new store starts with. IF NOT EXISTS leaves a table that is already there exactly
// as it is, so a changed column needs a step of its own in the constructor. bans has no foreign
// key, so a ban can stand without an account or a document. kept_documents holds its document as
// TEXT, which also takes a damaged one that a JSON column would refuse.
std::string TableSchema() {
    return R"(
CREATE TABLE IF NOT EXISTS accounts (
    uid TEXT PRIMARY KEY,
    email TEXT NOT NULL UNIQUE,
    password_hash TEXT NOT NULL,
    created_at BIGINT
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
    document JSON NOT NULL
);
CREATE TABLE IF NOT EXISTS leaderboard_keys (
    uid TEXT PRIMARY KEY,
    sequence BIGINT NOT NULL,
    player_name TEXT,
    keys BYTEA NOT NULL
);
CREATE TABLE IF NOT EXISTS installs (
    email TEXT NOT NULL,
    game TEXT NOT NULL,
    PRIMARY KEY (email, game)
);
CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS kept_documents (
    uid TEXT NOT NULL,
    sequence BIGINT NOT NULL,
    kept_at BIGINT NOT NULL,
    reason TEXT NOT NULL,
    document TEXT NOT NULL,
    PRIMARY KEY (uid, sequence)
);
CREATE TABLE IF NOT EXISTS progress_flags (
    uid TEXT PRIMARY KEY,
    sequence BIGINT NOT NULL,
    flagged_at BIGINT NOT NULL,
    reason TEXT NOT NULL
);
)";
}

// Stores of earlier versions kept no narrow table: its rows come from the documents, once,
// packed as PackKeys packs them (int8send and float8send are big-endian).
std::string FillKeysFromDocuments() {
    // Grows into "int8send(a) || float8send(b) || int8send(c) || ...", 8 + 8 bytes per statistic.
    // The loop must run in the order PackKeys uses, or the bytes would be read back as another
    // statistic's key.
    std::string keys;
    for (const LeaderboardStatistic statistic : protocol::kLeaderboardStatistics) {
        keys += fmt::format("{}int8send({}) || float8send({})", keys.empty() ? "" : " || ",
                            PrimaryExpression(statistic), SecondaryExpression(statistic));
    }
    // The operators used here work on both JSON and JSONB, so the documents can be read before
    // their column is converted. There is no ON CONFLICT: this is meant for a table that has just
    // been created and is empty.
    return "INSERT INTO leaderboard_keys (uid, sequence, player_name, keys) SELECT uid, "
           "sequence, document->'System'->>'PlayerName', " +
           keys + " FROM players";
}

// They also kept documents as JSONB, indexed per leaderboard sort. Nothing reads inside a
// document any more, and building JSONB costs PostgreSQL about three times what checking JSON
// does, on every save and import: they become JSON, kept as the server wrote them.
constexpr const char* kDocumentsAsJson =
    "ALTER TABLE players ALTER COLUMN document TYPE json USING document::text::json";

// One DROP per statistic, the index name ending in the enum's number, as in players_rank_0. IF
// EXISTS makes the statements do nothing on a store without these indexes.
std::string DropDocumentIndexes() {
    std::string sql;
    for (const LeaderboardStatistic statistic : protocol::kLeaderboardStatistics) {
        sql += fmt::format("DROP INDEX IF EXISTS players_rank_{};\n", static_cast<int>(statistic));
    }
    return sql;
}

// An array literal: every element quoted, its quotes and backslashes escaped; a missing one
// NULL.
std::string ArrayLiteral(const std::vector<const std::string*>& values) {
    // Two braces, then per value its bytes, two quotes and a comma, or NULL and a comma: "hello"
    // and a missing value count 2 + 8 + 5 = 15 for the 14 bytes of {"hello",NULL}. The eighth
    // added below leaves room for escapes, and a text that needs more just grows the string.
    std::size_t size = 2;
    for (const std::string* value : values) {
        size += value ? value->size() + 3 : 5;
    }
    std::string literal;
    literal.reserve(size + size / 8);
    literal += '{';
    for (const std::string* value : values) {
        // The opening brace is already in, so a length above 1 means that an element came before
        // and needs a comma after it.
        if (literal.size() > 1) {
            literal += ',';
        }
        // Left without quotes, since PostgreSQL reads a bare NULL as a missing element and a
        // quoted "NULL" as the four-letter text. A player actually named NULL therefore keeps the
        // name.
        if (!value) {
            literal += "NULL";
            continue;
        }
        literal += '"';
        // For example a"b\c becomes "a\"b\\c". Commas and braces need no escape inside the quotes,
        // so a JSON document passes through as one element.
        for (const char c : *value) {
            if (c == '"' || c == '\\') {
                literal += '\\';
            }
            literal += c;
        }
        literal += '"';
    }
    return literal + "}";
}

// The same literal for values that are all present. The pointers refer to the caller's strings,
// which stay alive for the length of the call.
std::string TextArrayLiteral(const std::vector<std::string>& values) {
    std::vector<const std::string*> pointers;
    pointers.reserve(values.size());
    for (const std::string& value : values) {
        pointers.push_back(&value);
    }
    return ArrayLiteral(pointers);
}

// One statement decides and writes the document, so concurrent saves of one player cannot
// interleave, and writes its keys beside it only when it was stored. A forced save stops at the
// highest sequence instead of overflowing. Parameters: uid, sequence, document, force, player
// name, packed keys, the highest sequence. No row back: refused.
constexpr const char* kSaveSql =
    "WITH saved AS ("
    "INSERT INTO players AS p (uid, sequence, document) "
    "VALUES ($1, CASE WHEN $4::boolean THEN 1 ELSE $2::bigint END, $3::json) "
    "ON CONFLICT (uid) DO UPDATE SET "
    "sequence = CASE WHEN $4::boolean THEN p.sequence + 1 ELSE EXCLUDED.sequence END, "
    "document = EXCLUDED.document "
    "WHERE CASE WHEN $4::boolean THEN p.sequence < $7::bigint "
    "ELSE p.sequence < EXCLUDED.sequence END "
    "RETURNING sequence), "
    "keys AS (INSERT INTO leaderboard_keys (uid, sequence, player_name, keys) "
    "SELECT $1, sequence, $5::text, $6::bytea FROM saved "
    "ON CONFLICT (uid) DO UPDATE SET sequence = EXCLUDED.sequence, "
    "player_name = EXCLUDED.player_name, keys = EXCLUDED.keys) "
    "SELECT sequence FROM saved";

// A batch of saves as one statement, so it commits alone: one round trip, one WAL flush. Each
// save is stored only over an older sequence, with its keys beside it; rows go in by uid, so
// batches of several servers take the players' row locks in one order. Parameters: uids,
// sequences, documents, player names, packed keys, one element per save, no uid twice.
// Answers each save's position, whether it was stored, and whether the player is banned.
constexpr const char* kSaveBatchName = "deepvein_save_batch";
// WITH ORDINALITY numbers the saves from 1 in array order, and that number is what ties an answer
// row to its save, as the rows may come back in another order. The last LEFT JOIN keeps refused
// saves in the answer with saved.uid NULL. Force is not known here and no upper bound is checked,
// so SaveDocument must settle both first. An element that is not valid JSON fails the whole
// statement and with it each save of the batch.
constexpr const char* kSaveBatchSql =
    "WITH input AS (SELECT * FROM unnest($1::text[], $2::bigint[], $3::json[], $4::text[], "
    "$5::bytea[]) WITH ORDINALITY AS i (uid, sequence, document, player_name, keys, n)), "
    "saved AS ("
    "INSERT INTO players AS p (uid, sequence, document) "
    "SELECT uid, sequence, document FROM input ORDER BY uid "
    "ON CONFLICT (uid) DO UPDATE SET sequence = EXCLUDED.sequence, document = EXCLUDED.document "
    "WHERE p.sequence < EXCLUDED.sequence "
    "RETURNING uid), "
    "keys AS (INSERT INTO leaderboard_keys (uid, sequence, player_name, keys) "
    "SELECT i.uid, i.sequence, i.player_name, i.keys FROM input i JOIN saved USING (uid) "
    "ORDER BY i.uid "
    "ON CONFLICT (uid) DO UPDATE SET sequence = EXCLUDED.sequence, "
    "player_name = EXCLUDED.player_name, keys = EXCLUDED.keys) "
    "SELECT i.n, saved.uid IS NOT NULL, EXISTS (SELECT 1 FROM bans b WHERE b.uid = i.uid) "
    "FROM input i LEFT JOIN saved USING (uid)";

constexpr const char* kIsBannedName = "deepvein_is_banned";
constexpr const char* kSaveContextName = "deepvein_save_context";

// A save whose server died while it was being committed still commits, after that server is
// gone and possibly after the next one has read the leaderboards: the boards would miss it until
// the player saved again. So a read of the boards first waits until every statement running on
// this database has ended; later ones come from servers alive to put their saves on the boards
// themselves. A statement left waiting inside a transaction cannot commit without its client,
// so only running ones count. A save's statement takes milliseconds: one still running after
// the bound is a long read (a pg_dump's COPY), not waited for.
constexpr std::chrono::seconds kInFlightWait{5};
// The pause between two looks at the running statements, short because the saves waited for are
// expected to end within milliseconds.
constexpr std::chrono::milliseconds kInFlightPoll{2};

// Notes which client statements are running now, then polls until none of those is still active or
// the time is up. Statements that start later are not added to the list, so steady traffic cannot
// prolong the wait. It must run outside a transaction block, because PostgreSQL keeps its view of
// pg_stat_activity for the length of a transaction and each poll would see the same picture.
void WaitForStatementsInFlight(pqxx::connection& connection) {
    pqxx::nontransaction work(connection);
    // Identified by backend and start, so a backend that went on to a newer statement is done.
    const pqxx::result running = work.exec(
        "SELECT COALESCE(array_agg(pid), '{}')::text, "
        "COALESCE(array_agg(query_start), '{}')::text FROM pg_stat_activity "
        "WHERE state = 'active' AND backend_type = 'client backend' "
        "AND datname = current_database() AND pid <> pg_backend_pid()");
    // Both arrays stay in PostgreSQL's text form, because they are only handed back as parameters.
    // They are built from the same rows, so a pid and its start time stand at the same position
    // and unnest pairs them again.
    const std::string pids = running[0][0].as<std::string>();
    const std::string starts = running[0][1].as<std::string>();
    if (pids == "{}") {
        return;
    }
    // A steady clock, so a change of the machine's time neither cuts the wait short nor stretches
    // it.
    const auto deadline = std::chrono::steady_clock::now() + kInFlightWait;
    for (;;) {
        const bool done = work.exec_params(
                                  "SELECT NOT EXISTS (SELECT 1 FROM pg_stat_activity a JOIN "
                                  "unnest($1::int[], $2::timestamptz[]) AS r (pid, query_start) "
                                  "USING (pid, query_start) WHERE a.state = 'active')",
                                  pids, starts)[0][0]
                              .as<bool>();
        // Reaching the deadline is not an error: the caller goes on and reads what has been
        // committed by then.
        if (done || std::chrono::steady_clock::now() >= deadline) {
            return;
        }
        std::this_thread::sleep_for(kInFlightPoll);
    }
}

// Batches in flight at once per server, and the most saves one carries.
constexpr std::size_t kBatchesInFlight = 2;
// With two batches in flight, up to 512 saves can be under way per server; the ones beyond that
// stay queued until a batch finishes.
constexpr std::size_t kMaxBatch = 256;

}  // namespace

// Runs `work` with a leased connection and returns its result by value, so the result must not
// refer to the connection. A transaction opened inside `work` ends before the lease does, and the
// lease ends before the failure is translated. Because the return type is deduced, this definition
// has to stand above the methods that call it.
template <class Work>
auto PostgresStorage::WithConnection(Work&& work) {
    try {
        PostgresLease lease(*_pool);
        return work(lease.Connection());
    } catch (...) {
        // Never returns, so no value is needed after it. A StorageError thrown inside `work` or by
        // a nested call passes through unchanged.
        ThrowPostgresFailure(std::current_exception());
    }
}

// Opens the store and brings its schema up to date. The set-up is a single transaction, and
// PostgreSQL rolls back table changes too, so a failure at any step leaves the database as it was
// and the constructor throws. The group's function captures `this` but is called only once a save
// arrives.
PostgresStorage::PostgresStorage(std::string url)
    : _pool(std::make_unique<PostgresPool>()),
      _group(std::make_unique<PostgresGroupCommit>(
          [this](const std::vector<const SaveRequest*>& batch) { return SaveBatch(batch); },
          kBatchesInFlight, kMaxBatch)) {
    // Must be set before the first lease, which may open a connection with it.
    _pool->Url = std::move(url);
    WithConnection([](pqxx::connection& connection) {
        // The advisory lock below is held until this transaction ends. A second server starting
        // meanwhile waits there and then finds the tables and columns already in place.
        pqxx::work work(connection);
        // Serialises schema set-up between servers starting at once.
        work.exec("SELECT pg_advisory_xact_lock(7345001)");
        // Asked before TableSchema creates the table. Asked afterwards, the answer would be true
        // on each start and the keys of an older store's documents would never be filled in.
        const bool keysExisted =
            work.exec("SELECT to_regclass('leaderboard_keys') IS NOT NULL")[0][0].as<bool>();
        work.exec(TableSchema());
        // Stores of earlier versions kept no creation time. Asked first: the ALTER would lock the
        // table against other servers' sign-ins at each start.
        const bool created =
            work.exec(
                    "SELECT count(*) = 1 FROM pg_attribute WHERE attrelid = 'accounts'::regclass "
                    "AND attname = 'created_at' AND NOT attisdropped")[0][0]
                .as<bool>();
        // Added without a default, so accounts from before read NULL, which the account queries
        // turn into 0, the value for an unknown time.
        if (!created) {
            work.exec("ALTER TABLE accounts ADD COLUMN created_at BIGINT");
        }
        // Also runs on a brand-new store, where players is empty and nothing is copied.
        if (!keysExisted) {
            work.exec(FillKeysFromDocuments());
        }
        // Done ahead of the type change below, so the ALTER does not have to rebuild these indexes
        // over the converted column.
        work.exec(DropDocumentIndexes());
        const auto type = work.exec(
            "SELECT atttypid::regtype::text FROM pg_attribute "
            "WHERE attrelid = 'players'::regclass AND attname = 'document'");
        // The ALTER rewrites the whole table. It happens once: from then on the column's type
        // reads "json" and the test fails.
        if (type[0][0].as<std::string>() == "jsonb") {
            work.exec(kDocumentsAsJson);
        }
        // Documents are a few KB, so most are compressed on every save: lz4 costs a fraction of
        // the default's CPU. Only values written from then on take it; nothing is rewritten.
        // Set once: the ALTER would lock the table against other servers' saves at each start.
        const bool lz4 =
            work.exec(
                    "SELECT attcompression = 'l' FROM pg_attribute "
                    "WHERE attrelid = 'players'::regclass AND attname = 'document'")[0][0]
                .as<bool>();
        // attcompression 'l' stands for lz4. A PostgreSQL built without lz4 refuses the ALTER, and
        // the whole set-up then fails with it.
        if (!lz4) {
            work.exec("ALTER TABLE players ALTER COLUMN document SET COMPRESSION lz4");
        }
        // Makes all steps visible at once and releases the advisory lock.
        work.commit();
    });
}

// Defined here, where PostgresPool and PostgresGroupCommit are complete types; their unique_ptrs
// need that to delete them.
PostgresStorage::~PostgresStorage() = default;

// ON CONFLICT without a target covers both unique columns, so a taken uid and a taken e-mail alike
// insert no row and return false instead of throwing. The database decides, so of two servers
// creating the same account at once only one gets true.
bool PostgresStorage::CreateAccount(const Account& account) {
    return WithConnection([&](pqxx::connection& connection) {
        pqxx::work work(connection);
        const auto result = work.exec_params(
            "INSERT INTO accounts (uid, email, password_hash, created_at) "
            "VALUES ($1, $2, $3, $4) ON CONFLICT DO NOTHING",
            account.Uid, account.Email, account.PasswordHash, account.CreatedAt);
        work.commit();
        return result.affected_rows() == 1;
    });
}

// Compares the e-mail exactly as stored, so the caller must pass it in the same normalised form as
// Account::Email.
std::optional<Account> PostgresStorage::FindAccountByEmail(const std::string& email) {
    // The return type is spelled out because the branches return different types, nullopt and
    // Account, from which none could be deduced.
    return WithConnection([&](pqxx::connection& connection) -> std::optional<Account> {
        pqxx::nontransaction work(connection);
        const auto result = work.exec_params(
            "SELECT uid, email, password_hash, coalesce(created_at, 0) FROM accounts "
            "WHERE email = $1",
            email);
        if (result.empty()) {
            return std::nullopt;
        }
        // Filled by position: the order of the selected columns has to follow the order of
        // Account's members.
        return Account{result[0][0].as<std::string>(), result[0][1].as<std::string>(),
                       result[0][2].as<std::string>(), result[0][3].as<std::int64_t>()};
    });
}

std::optional<Account> PostgresStorage::FindAccount(const std::string& uid) {
    return WithConnection([&](pqxx::connection& connection) -> std::optional<Account> {
        pqxx::nontransaction work(connection);
        const auto result = work.exec_params(
            "SELECT uid, email, password_hash, coalesce(created_at, 0) FROM accounts "
            "WHERE uid = $1",
            uid);
        if (result.empty()) {
            return std::nullopt;
        }
        return Account{result[0][0].as<std::string>(), result[0][1].as<std::string>(),
                       result[0][2].as<std::string>(), result[0][3].as<std::int64_t>()};
    });
}

// Can be repeated freely: a second ban hits ON CONFLICT and lifting a ban that is not there
// deletes no row. Nothing checks that the uid belongs to an account.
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
        // Asked before every save: prepared once per connection, not planned each time.
        connection.prepare(kIsBannedName, "SELECT 1 FROM bans WHERE uid = $1");
        pqxx::nontransaction work(connection);
        return !work.exec_prepared(kIsBannedName, uid).empty();
    });
}

std::vector<std::string> PostgresStorage::BannedUids() {
    return WithConnection([&](pqxx::connection& connection) {
        pqxx::nontransaction work(connection);
        std::vector<std::string> uids;
        for (const auto& row : work.exec("SELECT uid FROM bans")) {
            uids.push_back(row[0].as<std::string>());
        }
        return uids;
    });
}

// The hash is the primary key and there is no ON CONFLICT, so storing the same hash again throws
// StorageError rather than replacing the token.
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

// Finds the token in whatever state it is, used, revoked or expired included; the caller has to
// look at those fields.
std::optional<RefreshToken> PostgresStorage::FindRefreshToken(const std::string& hash) {
    return WithConnection([&](pqxx::connection& connection) -> std::optional<RefreshToken> {
        pqxx::nontransaction work(connection);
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

// The UPDATE is what lets a single caller win. It locks the token's row, so a second caller with
// the same token waits, then finds `used` already true, changes no row and returns false. The
// expiry time plays no part in this test.
bool PostgresStorage::RotateRefreshToken(const std::string& spentHash, const RefreshAnswer& answer,
                                         const RefreshToken& next) {
    return WithConnection([&](pqxx::connection& connection) {
        pqxx::work work(connection);
        const auto spent = work.exec_params(
            "UPDATE refresh_tokens SET used = TRUE WHERE hash = $1 AND NOT used AND NOT revoked",
            spentHash);
        // An unknown hash also ends here, as it too matches no row.
        if (spent.affected_rows() != 1) {
            return false;  // the transaction rolls back unused
        }
        // Counted from the new answer's time, not from a clock: with UsedAt 1000, answers from
        // before 940 go and one from exactly 940 stays.
        work.exec_params("DELETE FROM refresh_answers WHERE used_at < $1", answer.UsedAt - 60);
        work.exec_params("INSERT INTO refresh_answers (hash, used_at, sealed) VALUES ($1, $2, $3)",
                         spentHash, answer.UsedAt, answer.Sealed);
        // Stored before the commit that spends the old token. If this insert fails, the old token
        // is still unused and the client can present it again.
        work.exec_params(
            "INSERT INTO refresh_tokens (hash, family, uid, expires_at, used, revoked) "
            "VALUES ($1, $2, $3, $4, $5, $6)",
            next.Hash, next.Family, next.Uid, next.ExpiresAt, next.Used, next.Revoked);
        work.commit();
        return true;
    });
}

// May return an answer older than a minute, because old ones are removed only when some later
// rotation runs. The caller has UsedAt to judge its age.
std::optional<RefreshAnswer> PostgresStorage::FindRefreshAnswer(const std::string& spentHash) {
    return WithConnection([&](pqxx::connection& connection) -> std::optional<RefreshAnswer> {
        pqxx::nontransaction work(connection);
        const auto result = work.exec_params(
            "SELECT used_at, sealed FROM refresh_answers WHERE hash = $1", spentHash);
        if (result.empty()) {
            return std::nullopt;
        }
        return RefreshAnswer{result[0][0].as<std::int64_t>(), result[0][1].as<std::string>()};
    });
}

// Marks the family's tokens, used ones included, so RotateRefreshToken refuses them from then on,
// and notes the time in the same transaction.
void PostgresStorage::RevokeRefreshFamily(const std::string& family, std::int64_t revokedAt) {
    WithConnection([&](pqxx::connection& connection) {
        pqxx::work work(connection);
        work.exec_params("UPDATE refresh_tokens SET revoked = TRUE WHERE family = $1", family);
        // Only the last session lifetime matters; an hour is plenty.
        work.exec_params("DELETE FROM revoked_families WHERE revoked_at < $1", revokedAt - 3600);
        // A family revoked a second time takes the new time, and its hour of keeping starts again
        // from there.
        work.exec_params(
            "INSERT INTO revoked_families (family, revoked_at) VALUES ($1, $2) "
            "ON CONFLICT (family) DO UPDATE SET revoked_at = EXCLUDED.revoked_at",
            family, revokedAt);
        work.commit();
    });
}

// `since` itself is included. Entries more than an hour older than the latest revocation may
// already be gone, so a `since` further back does not promise a full list.
std::vector<RevokedFamily> PostgresStorage::RevokedFamiliesSince(std::int64_t since) {
    return WithConnection([&](pqxx::connection& connection) {
        pqxx::nontransaction work(connection);
        std::vector<RevokedFamily> families;
        for (const auto& row : work.exec_params(
                 "SELECT family, revoked_at FROM revoked_families WHERE revoked_at >= $1", since)) {
            families.push_back({row[0].as<std::string>(), row[1].as<std::int64_t>()});
        }
        return families;
    });
}

// clock_timestamp() gives the moment of the call, where now() would give the start of the
// transaction. The epoch is in seconds with a fraction: 12.5 becomes 12500000.
std::int64_t PostgresStorage::ClockMicros() {
    return WithConnection([&](pqxx::connection& connection) {
        pqxx::nontransaction work(connection);
        return work.exec("SELECT (extract(epoch FROM clock_timestamp()) * 1000000)::bigint")[0][0]
            .as<std::int64_t>();
    });
}

// The JSON type keeps its input text, so the document comes back byte for byte as it was saved.
// The ban is read in the same statement and thus belongs to the same moment.
std::optional<StoredDocument> PostgresStorage::LoadDocument(const std::string& uid) {
    return WithConnection([&](pqxx::connection& connection) -> std::optional<StoredDocument> {
        pqxx::nontransaction work(connection);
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

// Picks one of three ways: a number above the limit is refused at once, a plain save joins the
// group commit, and the others get a transaction of their own. A refused save is no error; it
// returns Stored false with the number found in the store.
SaveOutcome PostgresStorage::SaveDocument(const SaveRequest& request) {
    // Checked here because neither save statement bounds an unforced number. With nothing stored,
    // the answer's sequence is 0.
    if (!request.Force && request.Sequence > kMaxSaveSequence) {
        const auto stored = LoadDocument(request.Uid);
        return {false, stored ? stored->Sequence : 0, stored && stored->Banned};
    }
    // Any of the three rules out the batch: SaveBatch reads neither Force nor Keep nor Flag, so a
    // kept document or a flag would be lost without notice.
    if (!request.Force && !request.Keep && !request.Flag) {
        return _group->Save(request);
    }
    // Forced saves (a player settling a conflict) take their number from the stored one, and
    // saves that keep a replaced document or flag the player write beside it: all rare, each a
    // transaction of its own.
    const std::string keys = PostgresKeysText(request.Entry.Keys);
    // A null pointer becomes SQL NULL, which keeps a player without a name apart from one whose
    // name is empty. It points into the request, which outlives the call.
    const char* name = request.Entry.PlayerName ? request.Entry.PlayerName->c_str() : nullptr;
    return WithConnection([&](pqxx::connection& connection) {
        pqxx::work work(connection);
        SaveOutcome outcome;
        // Worked through with 9 stored: a plain request with 7 is refused, one with 12 stores 12,
        // and a forced one stores 10 whatever number it carries. With nothing stored, a forced
        // save starts at 1.
        const auto saved = work.exec_params(kSaveSql, request.Uid, request.Sequence, request.Text,
                                            request.Force, name, keys, kMaxSaveSequence);
        outcome.Banned =
            !work.exec_params("SELECT 1 FROM bans WHERE uid = $1", request.Uid).empty();
        // `outcome` still has Stored false from its default, so this path has just the number to
        // fill in.
        if (saved.empty()) {
            // Row 0 exists: kSaveSql inserts when the player has no row, so it can refuse only
            // against one that is there. Being a later statement, this one sees the number the
            // save lost against.
            outcome.Sequence =
                work.exec_params("SELECT sequence FROM players WHERE uid = $1", request.Uid)[0][0]
                    .as<std::int64_t>();
            work.commit();
            return outcome;
        }
        outcome.Stored = true;
        outcome.Sequence = saved[0][0].as<std::int64_t>();
        // Inside the same transaction and after the refusal check, so a copy is kept only when its
        // document was really replaced. ON CONFLICT leaves the first copy of a given uid and
        // sequence in place.
        if (request.Keep) {
            const KeptDocument& kept = *request.Keep;
            work.exec_params(
                "INSERT INTO kept_documents (uid, sequence, kept_at, reason, document) "
                "VALUES ($1, $2, $3, $4, $5) ON CONFLICT DO NOTHING",
                request.Uid, kept.Sequence, kept.KeptAt, kept.Reason, kept.Text);
        }
        // Uses outcome.Sequence, not the flag's own: a forced save's number is known only now.
        // There is one row per player, so a new flag replaces the one before.
        if (request.Flag) {
            const ProgressFlag& flag = *request.Flag;
            work.exec_params(
                "INSERT INTO progress_flags (uid, sequence, flagged_at, reason) "
                "VALUES ($1, $2, $3, $4) ON CONFLICT (uid) DO UPDATE SET "
                "sequence = EXCLUDED.sequence, flagged_at = EXCLUDED.flagged_at, "
                "reason = EXCLUDED.reason",
                request.Uid, outcome.Sequence, flag.FlaggedAt, flag.Reason);
        }
        work.commit();
        return outcome;
    });
}

// The query starts from a subquery of exactly one row and LEFT JOINs the player, so it answers one
// row even for a uid nobody has used. Without that, a new player's ban or account time would
// vanish along with the missing document.
SaveContext PostgresStorage::LoadSaveContext(const std::string& uid) {
    return WithConnection([&](pqxx::connection& connection) {
        // Asked before every save, in place of the ban alone: one statement, one snapshot.
        connection.prepare(
            kSaveContextName,
            "SELECT p.document::text, p.sequence, EXISTS (SELECT 1 FROM bans WHERE uid = $1), "
            "(SELECT coalesce(created_at, 0) FROM accounts WHERE uid = $1), "
            "EXISTS (SELECT 1 FROM progress_flags WHERE uid = $1) "
            "FROM (SELECT 1) AS one LEFT JOIN players p ON p.uid = $1");
        pqxx::nontransaction work(connection);
        // exec_prepared1 throws unless exactly one row comes back, which the shape of the query
        // guarantees.
        const auto row = work.exec_prepared1(kSaveContextName, uid);
        SaveContext context;
        context.Banned = row[2].as<bool>();
        // The document column is NOT NULL, so a NULL here can only mean that the player has no
        // row. `Banned` is read first because the stored document carries it too.
        if (!row[0].is_null()) {
            context.Stored =
                StoredDocument{row[0].as<std::string>(), row[1].as<std::int64_t>(), context.Banned};
        }
        // NULL means that there is no account. An account whose time was never kept already
        // arrives as 0, so both cases read the same.
        context.AccountCreatedAt = row[3].is_null() ? 0 : row[3].as<std::int64_t>();
        context.Flagged = row[4].as<bool>();
        return context;
    });
}

// The document text is not selected and stays empty here; FindKeptDocument fetches it. The uid and
// sequence settle the order of copies kept in the same second.
std::vector<KeptDocument> PostgresStorage::KeptDocuments() {
    return WithConnection([&](pqxx::connection& connection) {
        pqxx::nontransaction work(connection);
        std::vector<KeptDocument> kept;
        for (const auto& row :
             work.exec("SELECT uid, sequence, kept_at, reason FROM kept_documents "
                       "ORDER BY kept_at DESC, uid, sequence DESC")) {
            kept.push_back({row[0].as<std::string>(),
                            row[1].as<std::int64_t>(),
                            row[2].as<std::int64_t>(),
                            row[3].as<std::string>(),
                            {}});
        }
        return kept;
    });
}

std::optional<KeptDocument> PostgresStorage::FindKeptDocument(const std::string& uid,
                                                              std::int64_t sequence) {
    return WithConnection([&](pqxx::connection& connection) -> std::optional<KeptDocument> {
        pqxx::nontransaction work(connection);
        const auto result = work.exec_params(
            "SELECT kept_at, reason, document FROM kept_documents WHERE uid = $1 AND sequence = $2",
            uid, sequence);
        if (result.empty()) {
            return std::nullopt;
        }
        return KeptDocument{uid, sequence, result[0][0].as<std::int64_t>(),
                            result[0][1].as<std::string>(), result[0][2].as<std::string>()};
    });
}

// Oldest flag first. A player flagged again moves towards the end, because the new save's time
// replaces the old one.
std::vector<ProgressFlag> PostgresStorage::ProgressFlags() {
    return WithConnection([&](pqxx::connection& connection) {
        pqxx::nontransaction work(connection);
        std::vector<ProgressFlag> flags;
        for (const auto& row : work.exec("SELECT uid, sequence, flagged_at, reason FROM "
                                         "progress_flags ORDER BY flagged_at, uid")) {
            flags.push_back({row[0].as<std::string>(), row[1].as<std::int64_t>(),
                             row[2].as<std::int64_t>(), row[3].as<std::string>()});
        }
        return flags;
    });
}

bool PostgresStorage::ClearProgressFlag(const std::string& uid) {
    return WithConnection([&](pqxx::connection& connection) {
        pqxx::work work(connection);
        const auto result = work.exec_params("DELETE FROM progress_flags WHERE uid = $1", uid);
        work.commit();
        return result.affected_rows() > 0;
    });
}

// Stores the saves the group commit gathered and returns one outcome per save, in the batch's
// order. It relies on TakeBatch to bring no uid twice and on SaveDocument to send only plain
// saves. The pointers stay valid because each caller waits in Save until its batch is done.
std::vector<SaveOutcome> PostgresStorage::SaveBatch(const std::vector<const SaveRequest*>& batch) {
    // Five parallel arrays: element n of each belongs to batch[n]. They must stay equally long,
    // since unnest fills a shorter one up with NULLs.
    std::vector<const std::string*> uids;
    std::vector<std::string> sequences;
    std::vector<const std::string*> documents;
    std::vector<const std::string*> names;
    std::vector<std::string> keys;
    for (const SaveRequest* request : batch) {
        uids.push_back(&request->Uid);
        sequences.push_back(std::to_string(request->Sequence));
        documents.push_back(&request->Text);
        names.push_back(request->Entry.PlayerName ? &*request->Entry.PlayerName : nullptr);
        // The key text starts with a backslash, as in \x00ff. The array literal doubles it, the
        // array parser halves it again, and bytea then sees its hex form.
        keys.push_back(PostgresKeysText(request->Entry.Keys));
    }
    // The literals are built before a connection is borrowed, so copying the documents does not
    // keep one busy.
    const std::string uidArray = ArrayLiteral(uids);
    const std::string sequenceArray = TextArrayLiteral(sequences);
    const std::string documentArray = ArrayLiteral(documents);
    const std::string nameArray = ArrayLiteral(names);
    const std::string keyArray = TextArrayLiteral(keys);
    return WithConnection([&](pqxx::connection& connection) {
        connection.prepare(kSaveBatchName, kSaveBatchSql);
        // One statement outside a transaction block commits by itself.
        pqxx::nontransaction work(connection);
        const pqxx::result rows = work.exec_prepared(kSaveBatchName, uidArray, sequenceArray,
                                                     documentArray, nameArray, keyArray);
        std::vector<SaveOutcome> outcomes(batch.size());
        std::vector<std::string> refused;
        for (const auto& row : rows) {
            // The ordinality counts from 1 and the vector from 0. at() throws for a position
            // outside the batch instead of writing past its end.
            const auto n = row[0].as<std::size_t>() - 1;
            SaveOutcome& outcome = outcomes.at(n);
            outcome.Stored = row[1].as<bool>();
            outcome.Banned = row[2].as<bool>();
            if (outcome.Stored) {
                // The statement stores an unforced save under its own number, so there is no need
                // to have it returned.
                outcome.Sequence = batch[n]->Sequence;
            } else {
                refused.push_back(batch[n]->Uid);
            }
        }
        // The extra query runs only when something was refused, so a batch stored in full costs a
        // single round trip.
        if (!refused.empty()) {
            // What the refusing saves found stored, read after they committed.
            std::unordered_map<std::string, std::int64_t> stored;
            for (const auto& row :
                 work.exec_params("SELECT uid, sequence FROM players WHERE uid = ANY($1::text[])",
                                  TextArrayLiteral(refused))) {
                stored[row[0].as<std::string>()] = row[1].as<std::int64_t>();
            }
            // If a save with 5 met a stored 8, its outcome becomes Stored false with Sequence 8. A
            // save that landed between the two statements can make the reported number higher than
            // the one that caused the refusal.
            for (std::size_t n = 0; n < batch.size(); ++n) {
                if (!outcomes[n].Stored) {
                    outcomes[n].Sequence = stored[batch[n]->Uid];
                }
            }
        }
        return outcomes;
    });
}

// The import keeps a reference to this store and must not outlive it.
std::unique_ptr<DocumentImport> PostgresStorage::BeginImport() {
    return std::make_unique<PostgresImport>(*this);
}

// Stores the new players of one batch in a transaction of its own and returns the uids left out.
// If anything fails, the whole batch is rolled back, while batches committed before it stay.
std::vector<std::string> PostgresStorage::ImportBatch(const std::vector<SaveRequest>& documents) {
    std::vector<std::string> uids;
    for (const SaveRequest& request : documents) {
        uids.push_back(request.Uid);
    }
    return WithConnection([&](pqxx::connection& connection) {
        pqxx::work work(connection);
        // Looked up beforehand because COPY has no ON CONFLICT: one uid that is already in the
        // table would fail the whole batch.
        std::vector<std::string> stored;
        for (const auto& row : work.exec_params(
                 "SELECT uid FROM players WHERE uid = ANY($1::text[])", TextArrayLiteral(uids))) {
            stored.push_back(row[0].as<std::string>());
        }
        // Those stored, and a player's second line in one batch, stay out.
        std::unordered_set<std::string> seen(stored.begin(), stored.end());
        std::vector<const SaveRequest*> taken;
        // With A stored and the lines A, B, B, the first B is taken and the result is A, B. The
        // search through `stored` keeps a uid that was left out several times from being listed
        // more than once.
        for (const SaveRequest& request : documents) {
            if (seen.insert(request.Uid).second) {
                taken.push_back(&request);
            } else if (std::find(stored.begin(), stored.end(), request.Uid) == stored.end()) {
                stored.push_back(request.Uid);
            }
        }
        // COPY: one round trip per table for the whole batch instead of one per document.
        {
            // The stream occupies the connection until it ends, so it sits in a block of its own
            // and is finished before the next table's begins.
            pqxx::stream_to players(work, "players",
                                    std::vector<std::string>{"uid", "sequence", "document"});
            for (const SaveRequest* request : taken) {
                players << std::make_tuple(request->Uid, request->Sequence, request->Text);
            }
            // Ends the COPY and reports its failure here, where it can still stop the transaction.
            players.complete();
        }
        {
            // The tuple below has to follow the order of PostgresKeyColumnList: uid, sequence,
            // player name, keys. The sequence is the same as in players.
            pqxx::stream_to keys(work, "leaderboard_keys", PostgresKeyColumnList());
            for (const SaveRequest* request : taken) {
                const LeaderboardEntry& entry = request->Entry;
                const char* name = entry.PlayerName ? entry.PlayerName->c_str() : nullptr;
                keys << std::make_tuple(request->Uid, request->Sequence, name,
                                        PostgresKeysText(entry.Keys));
            }
            keys.complete();
        }
        // Goes through `taken` only, so an import does not change the ban of a player who was
        // already stored.
        for (const SaveRequest* request : taken) {
            if (request->Entry.Banned) {
                work.exec_params("INSERT INTO bans (uid) VALUES ($1) ON CONFLICT DO NOTHING",
                                 request->Uid);
            }
        }
        work.commit();
        return stored;
    });
}

// Reads the key table in four page ranges side by side, all under one snapshot, so each player
// appears once although saves go on meanwhile. The first range uses the connection that exported
// the snapshot and the other three borrow their own, so one call can hold four connections. A
// failure in any part is thrown from here, after entries may already have been visited.
void PostgresStorage::ForEachLeaderboardEntry(
    const std::function<void(LeaderboardEntry&&)>& visit) {
    constexpr std::size_t kParts = 4;
    WithConnection([&](pqxx::connection& connection) {
        // Has to come before the snapshot. One taken earlier would not contain the saves this wait
        // is there to let finish.
        WaitForStatementsInFlight(connection);
        // One snapshot for the bans and every part: the first transaction exports it and stays
        // open until all parts have read, each part a range of the table's pages.
        pqxx::transaction<pqxx::repeatable_read, pqxx::read_only> first(connection);
        const std::string snapshot =
            first.exec("SELECT pg_export_snapshot()")[0][0].as<std::string>();
        // Hex digits and dashes ("00000003-0000001B-1"), spliced into SET TRANSACTION below.
        if (snapshot.empty() ||
            snapshot.find_first_not_of("0123456789ABCDEFabcdef-") != std::string::npos) {
            throw StorageError("postgresql: unexpected snapshot name");
        }
        // Loaded once and only read from then on, so the scanning threads can share it without a
        // lock.
        std::unordered_set<std::string> banned;
        for (const auto& row : first.exec("SELECT uid FROM bans")) {
            banned.insert(row[0].as<std::string>());
        }
        // The size in bytes divided by the block size gives the number of pages. For an empty
        // table it is 0: the first three ranges are then empty and the open last one finds no
        // rows.
        const auto pages = first
                               .exec(
                                   "SELECT pg_relation_size('leaderboard_keys') / "
                                   "current_setting('block_size')::bigint")[0][0]
                               .as<std::int64_t>();
        auto scanPart = [&](pqxx::transaction_base& work, std::size_t part,
                            const EmitEntries& emit) {
            // Page numbers are ours, never outside input. The last range is open, for pages
            // added since the size was read (whose rows the snapshot does not see anyway).
            const std::int64_t from = pages * static_cast<std::int64_t>(part) / kParts;
            // A ctid is (page, row), so "(n,0)" lies before the first row of page n. With 10 pages
            // the ranges start at 0, 2, 5 and 7, each ending where the next begins, so no row is
            // missed or read twice.
            std::string where = fmt::format("ctid >= '({},0)'::tid", from);
            if (part + 1 < kParts) {
                where += fmt::format(" AND ctid < '({},0)'::tid",
                                     pages * static_cast<std::int64_t>(part + 1) / kParts);
            }
            // A cursor lives inside a transaction and belongs to its connection, so all parts can
            // use the same name. It lets the rows arrive in portions instead of holding a whole
            // part in memory.
            work.exec(
                "DECLARE part_keys NO SCROLL CURSOR FOR SELECT uid, sequence, player_name, keys "
                "FROM leaderboard_keys WHERE " +
                where);
            std::vector<LeaderboardEntry> batch;
            for (;;) {
                const pqxx::result rows = work.exec("FETCH 8192 FROM part_keys");
                // FETCH returns no rows only when the cursor is past its end; a last, shorter
                // portion is still handed on before that.
                if (rows.empty()) {
                    break;
                }
                for (const auto& row : rows) {
                    LeaderboardEntry& entry = batch.emplace_back();
                    entry.Uid = row[0].as<std::string>();
                    entry.Sequence = row[1].as<std::int64_t>();
                    if (!row[2].is_null()) {
                        entry.PlayerName = row[2].as<std::string>();
                    }
                    // A view of the field's text, decoded without copying it into a string first.
                    // It is valid while `rows` lives.
                    const auto keys =
                        PostgresKeysFromText(std::string_view(row[3].c_str(), row[3].size()));
                    // One damaged row ends the whole read with an error, so a player is not
                    // dropped from the boards unnoticed. The text names no player, as it may be
                    // logged.
                    if (!keys) {
                        throw StorageError("postgresql: damaged leaderboard keys of a player");
                    }
                    entry.Keys = *keys;
                    // With no bans at all the first test spares a hash lookup for each player.
                    entry.Banned = !banned.empty() && banned.contains(entry.Uid);
                }
                emit(batch);
            }
            work.exec("CLOSE part_keys");
        };
        ScanInParallel(
            kParts,
            [&](std::size_t part, const EmitEntries& emit) {
                // Part 0 alone uses `first` while the scans run; a connection must not be used by
                // two threads at once.
                if (part == 0) {
                    scanPart(first, part, emit);
                    return;
                }
                WithConnection([&](pqxx::connection& own) {
                    pqxx::transaction<pqxx::repeatable_read, pqxx::read_only> work(own);
                    // Has to be the first statement of the transaction: PostgreSQL refuses to
                    // import a snapshot after a query has run, or below repeatable read.
                    work.exec("SET TRANSACTION SNAPSHOT '" + snapshot + "'");
                    scanPart(work, part, emit);
                    work.commit();
                });
            },
            visit);
        // Reached once all parts have ended. Ending this transaction earlier would make the
        // snapshot unavailable to a part that had not imported it yet.
        first.commit();
    });
}

void PostgresStorage::BackupTo(const std::string&) {
    throw StorageError(
        "backup: copy a PostgreSQL store with pg_dump (see docs/SERVER.md); the server does not");
}

void PostgresStorage::RestoreFrom(const std::string&) {
    throw StorageError(
        "restore: bring a PostgreSQL store back with pg_restore (see docs/SERVER.md); the server "
        "does not");
}

// Recording the same pair again changes nothing, as e-mail and game together are the primary key.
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
        pqxx::nontransaction work(connection);
        return !work.exec_params("SELECT 1 FROM installs WHERE email = $1 AND game = $2", email,
                                 game)
                    .empty();
    });
}

// Nothing means that the key was never set; a setting stored as empty text comes back as an empty
// string.
std::optional<std::string> PostgresStorage::GetSetting(const std::string& key) {
    return WithConnection([&](pqxx::connection& connection) -> std::optional<std::string> {
        pqxx::nontransaction work(connection);
        const auto result = work.exec_params("SELECT value FROM settings WHERE key = $1", key);
        if (result.empty()) {
            return std::nullopt;
        }
        return result[0][0].as<std::string>();
    });
}

// Inserts or overwrites in one statement, so two servers setting the same key at once do not
// collide: the later write stays.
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
