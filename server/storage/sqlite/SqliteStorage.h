#pragma once

// The embedded store: one SQLite file in WAL mode. Reads run on a small pool of connections
// side by side; writes go through the group-committing writer. Each save also writes the
// player's leaderboard keys to a narrow table in the same transaction, so the leaderboards load
// at start without reading any document.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/storage/Storage.h"
#include "server/storage/sqlite/SqliteConnection.h"
#include "server/storage/sqlite/SqliteWriter.h"
#include "server/storage/sqlite/StoreLock.h"

namespace deepvein::backend {

class SqliteStorage : public Storage {
public:
    // Creates the file and its tables when absent; makes the file and its companions 0600.
    explicit SqliteStorage(const std::string& path);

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

private:
    // A reader connection borrowed from the pool for one call.
    class Reader {
    public:
        explicit Reader(SqliteStorage& storage);
        ~Reader();
        SqliteConnection* operator->() { return _connection.get(); }
        SqliteConnection& operator*() { return *_connection; }

    private:
        SqliteStorage& _storage;
        std::unique_ptr<SqliteConnection> _connection;
    };

    std::optional<Account> FindAccountBy(const std::string& column, const std::string& value);

    std::string _path;
    StoreLock _lock;
    SqliteWriter _writer;
    std::mutex _readersMutex;
    std::vector<std::unique_ptr<SqliteConnection>> _readers;
};

}  // namespace deepvein::backend
