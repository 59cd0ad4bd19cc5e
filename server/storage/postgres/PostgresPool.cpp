/*
 * Borrows the connection returned last, or opens a new one outside the lock, so that a slow
 * connect does not hold up other callers.
 */
#include "server/storage/postgres/PostgresPool.h"

#include <pqxx/pqxx>

namespace deepvein::backend {

PostgresLease::PostgresLease(PostgresPool& pool) : _pool(pool) {
    {
        std::lock_guard lock(_pool.Mutex);
        if (!_pool.Idle.empty()) {
            _connection = std::move(_pool.Idle.back());
            _pool.Idle.pop_back();
        }
    }
    if (!_connection) {
        _connection = std::make_unique<pqxx::connection>(_pool.Url);
    }
}

PostgresLease::~PostgresLease() {
    // A closed connection is not put back; the unique_ptr destroys it.
    if (_connection && _connection->is_open()) {
        std::lock_guard lock(_pool.Mutex);
        _pool.Idle.push_back(std::move(_connection));
    }
}

}  // namespace deepvein::backend
