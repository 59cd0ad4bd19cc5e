#pragma once

// The store a database setting names: empty for the SQLite file in the data directory,
// "sqlite:<path>" for another file, "postgresql://..." (or "postgres://...") for PostgreSQL.

#include <memory>
#include <string>

#include "server/storage/Storage.h"

namespace deepvein::backend {

std::unique_ptr<Storage> OpenStorage(const std::string& databaseUrl, const std::string& dataDir);

// True for a URL OpenStorage hands to PostgreSQL.
bool IsPostgresUrl(const std::string& databaseUrl);

}  // namespace deepvein::backend
