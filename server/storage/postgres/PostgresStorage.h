#pragma once

// The shared store: PostgreSQL through libpqxx. Documents are JSON; each save also writes the
// player's leaderboard keys to a narrow table in the same transaction, so the leaderboards load
// by one COPY of it. Every write is its own committed transaction (synchronous_commit is the
// server's, on by default); saves arriving together share one (PostgresGroupCommit). Reads of
// one statement run outside a transaction block, which saves BEGIN's and COMMIT's round trips.
// Connections come from a small pool; a broken one is dropped, and the next call connects
// again, so a multi-host URL with target_session_attrs=read-write follows a failover.
// One server process per database, unless the leaderboards are shared in Redis (--leaderboard).

#include <memory>
#include <string>
#include <vector>

#include "server/storage/Storage.h"

namespace deepvein::backend {

struct PostgresPool;
class PostgresGroupCommit;

class PostgresStorage : public Storage {
public:
    // Connects and creates the tables and indexes when absent.
    explicit PostgresStorage(std::string url);
    ~PostgresStorage() override;

    bool CreateAccount(const Account& account) override;
    std::optional<Account> FindAccountByEmail(const std::string& email) override;
    std::optional<Account> FindAccount(const std::string& uid) override;

    void SetBanned(const std::string& uid, bool banned) override;
    bool IsBanned(const std::string& uid) override;
    std::vector<std::string> BannedUids() override;

    void InsertRefreshToken(const RefreshToken& token) override;
    std::optional<RefreshToken> FindRefreshToken(const std::string& hash) override;
    bool RotateRefreshToken(const std::string& spentHash, const RefreshAnswer& answer,
                            const RefreshToken& next) override;
    std::optional<RefreshAnswer> FindRefreshAnswer(const std::string& spentHash) override;
    void RevokeRefreshFamily(const std::string& family, std::int64_t revokedAt) override;
    std::vector<RevokedFamily> RevokedFamiliesSince(std::int64_t since) override;
    std::int64_t ClockMicros() override;

    std::optional<StoredDocument> LoadDocument(const std::string& uid) override;
    SaveOutcome SaveDocument(const SaveRequest& request) override;
    SaveContext LoadSaveContext(const std::string& uid) override;
    std::vector<KeptDocument> KeptDocuments() override;
    std::optional<KeptDocument> FindKeptDocument(const std::string& uid,
                                                 std::int64_t sequence) override;
    std::vector<ProgressFlag> ProgressFlags() override;
    bool ClearProgressFlag(const std::string& uid) override;
    void ForEachLeaderboardEntry(const std::function<void(LeaderboardEntry&&)>& visit) override;
    std::unique_ptr<DocumentImport> BeginImport() override;

    void BackupTo(const std::string& file) override;
    void RestoreFrom(const std::string& file) override;

    void RecordInstall(const std::string& email, const std::string& game) override;
    bool HasInstall(const std::string& email, const std::string& game) override;

    std::optional<std::string> GetSetting(const std::string& key) override;
    void SetSetting(const std::string& key, const std::string& value) override;

    // One import batch as one transaction, on a connection of the pool.
    std::vector<std::string> ImportBatch(const std::vector<SaveRequest>& documents);

private:
    // Runs `work(connection)` on a pooled connection, turning libpqxx failures into StorageError.
    template <class Work>
    auto WithConnection(Work&& work);

    // A batch of saves of different players as one statement; see kSaveBatchSql.
    std::vector<SaveOutcome> SaveBatch(const std::vector<const SaveRequest*>& batch);

    std::unique_ptr<PostgresPool> _pool;
    std::unique_ptr<PostgresGroupCommit> _group;
};

}  // namespace deepvein::backend
