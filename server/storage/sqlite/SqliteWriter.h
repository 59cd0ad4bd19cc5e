#pragma once

// The one writing connection of a SQLite store, on its own thread, committing in groups: every
// write waiting when a transaction starts goes into it, and each caller gets its answer only
// after that transaction has committed (synchronous=FULL), so many concurrent saves share one
// fsync and none is acknowledged before it is durable.

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "server/storage/sqlite/SqliteConnection.h"

namespace deepvein::backend {

class SqliteWriter {
public:
    // `setUp` runs once on the writing connection, outside any transaction: for its pragmas.
    SqliteWriter(const std::string& path, const std::function<void(SqliteConnection&)>& setUp);
    ~SqliteWriter();
    SqliteWriter(const SqliteWriter&) = delete;
    SqliteWriter& operator=(const SqliteWriter&) = delete;

    // Runs `work` inside the next group transaction and returns its result once committed.
    // A throwing `work` is rolled back alone and its exception rethrown here.
    template <class T>
    T Write(std::function<T(SqliteConnection&)> work) {
        std::optional<T> result;
        Submit([&](SqliteConnection& connection) { result.emplace(work(connection)); });
        return std::move(*result);
    }

    void WriteVoid(const std::function<void(SqliteConnection&)>& work) { Submit(work); }

private:
    struct Task {
        std::function<void(SqliteConnection&)> Work;
        std::promise<void> Done;
    };

    void Submit(std::function<void(SqliteConnection&)> work);
    void Loop();
    void CommitBatch(std::deque<Task>& batch);

    SqliteConnection _connection;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<Task> _queue;
    bool _stopping = false;
    std::thread _thread;  // last: it starts once everything above is ready
};

}  // namespace deepvein::backend
