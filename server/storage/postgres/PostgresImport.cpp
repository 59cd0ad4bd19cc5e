/*
 * Passes each batch straight to the store, which loads it as one committed transaction.
 */
#include "server/storage/postgres/PostgresImport.h"

#include "server/storage/postgres/PostgresStorage.h"

namespace deepvein::backend {

std::vector<std::string> PostgresImport::Add(const std::vector<SaveRequest>& documents) {
    return _storage.ImportBatch(documents);
}

}  // namespace deepvein::backend
