#pragma once

// A bulk load on a PostgreSQL store: each batch is its own transaction on a pooled connection,
// so batches from several threads go in side by side; documents and keys go in by COPY.

#include "server/storage/Storage.h"

namespace deepvein::backend {

class PostgresStorage;

class PostgresImport : public DocumentImport {
public:
    explicit PostgresImport(PostgresStorage& storage) : _storage(storage) {}

    std::vector<std::string> Add(const std::vector<SaveRequest>& documents) override;
    // Each batch was durable when Add returned.
    void Finish() override {}
    bool KeepsEarlierBatches() const override { return true; }

private:
    PostgresStorage& _storage;
};

}  // namespace deepvein::backend
