#pragma once

// One fresh store per test, SQLite or PostgreSQL, so the same tests run against both. The
// PostgreSQL side uses the throw-away cluster started by pg_cluster.sh (a CTest fixture) and a
// new schema per test; without that cluster the PostgreSQL cases skip.

#include <memory>
#include <optional>
#include <string>

#include "server/host/ServerConfig.h"
#include "server/storage/Storage.h"

namespace deepvein::backend::testing {

enum class StoreKind { Sqlite, Postgres };

std::string StoreName(StoreKind kind);

class TestStore {
public:
    // Nothing when the kind is not available here (no PostgreSQL cluster).
    static std::unique_ptr<TestStore> Create(StoreKind kind);
    ~TestStore();

    std::unique_ptr<Storage> Open() const;
    // A server configuration on this store: a free loopback port, cheap password hashing.
    ServerConfig Config() const;

    const std::string& DataDir() const { return _dataDir; }
    const std::string& DatabaseUrl() const { return _databaseUrl; }

private:
    TestStore(std::string dataDir, std::string databaseUrl)
        : _dataDir(std::move(dataDir)), _databaseUrl(std::move(databaseUrl)) {}

    std::string _dataDir;
    std::string _databaseUrl;  // empty: SQLite in _dataDir
};

// A new empty directory under the system's temporary directory.
std::string MakeTempDir();

}  // namespace deepvein::backend::testing
