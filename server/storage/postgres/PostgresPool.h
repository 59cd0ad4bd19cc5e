#pragma once

// The idle connections of one PostgreSQL store, and the lease that borrows one for a call.

#include <memory>
#include <mutex>
#include <pqxx/connection>
#include <string>
#include <vector>

namespace deepvein::backend {

struct PostgresPool {
    std::string Url;
    std::mutex Mutex;
    std::vector<std::unique_ptr<pqxx::connection>> Idle;
};

// A pooled connection for one call (opened when none is idle); dropped instead of returned
// when it broke.
class PostgresLease {
public:
    explicit PostgresLease(PostgresPool& pool);
    ~PostgresLease();
    PostgresLease(const PostgresLease&) = delete;
    PostgresLease& operator=(const PostgresLease&) = delete;

    pqxx::connection& Connection() { return *_connection; }

private:
    PostgresPool& _pool;
    std::unique_ptr<pqxx::connection> _connection;
};

}  // namespace deepvein::backend
