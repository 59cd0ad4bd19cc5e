/*
 * Picks the store from the form of the database setting, testing the accepted forms in turn and
 * throwing StorageError when none fits.
 */
#include "server/storage/OpenStorage.h"

#include "server/storage/postgres/PostgresStorage.h"
#include "server/storage/sqlite/SqliteStorage.h"

namespace deepvein::backend {

bool IsPostgresUrl(const std::string& databaseUrl) {
    return databaseUrl.starts_with("postgresql://") || databaseUrl.starts_with("postgres://");
}

std::unique_ptr<Storage> OpenStorage(const std::string& databaseUrl, const std::string& dataDir) {
    if (databaseUrl.empty()) {
        return std::make_unique<SqliteStorage>(dataDir + "/deepvein.sqlite3");
    }
    if (databaseUrl.starts_with("sqlite:")) {
        // Drops the seven characters of the prefix: "sqlite:/data/a.db" opens "/data/a.db".
        return std::make_unique<SqliteStorage>(databaseUrl.substr(7));
    }
    if (IsPostgresUrl(databaseUrl)) {
        return std::make_unique<PostgresStorage>(databaseUrl);
    }
    // The setting itself stays out of the text, since a database URL can carry a password and
    // StorageError texts may be logged.
    throw StorageError("unknown database setting (want sqlite:<path> or postgresql://...)");
}

}  // namespace deepvein::backend
