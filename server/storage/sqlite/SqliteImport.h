#pragma once

// A bulk load on a SQLite store: a connection of its own holding one write transaction from
// the first batch to Finish, so the import lands whole or not at all, each B-tree page written
// once. Its page cache holds the keys' B-trees, which take inserts at random places. Writers on
// other connections wait meanwhile (up to their busy timeout). Its writes reach the disk while it
// inserts, not all at the commit.

#include <mutex>
#include <string>

#include "server/storage/Storage.h"
#include "server/storage/sqlite/SqliteConnection.h"
#include "server/storage/sqlite/SqliteWriteback.h"

namespace deepvein::backend {

class SqliteImport : public DocumentImport {
public:
    explicit SqliteImport(const std::string& path);
    ~SqliteImport() override;

    std::vector<std::string> Add(const std::vector<SaveRequest>& documents) override;
    void Finish() override;
    bool KeepsEarlierBatches() const override { return false; }

private:
    std::mutex _mutex;  // batches from several threads go in one after the other
    SqliteConnection _connection;
    SqliteWriteback _writeback;
    bool _open = false;
};

}  // namespace deepvein::backend
