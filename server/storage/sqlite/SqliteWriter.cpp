/*
 * Turns writes from many threads into group transactions on one connection. Submit queues a task
 * and blocks on its future; Loop takes the whole queue at once and hands it to CommitBatch, which
 * settles each future. The mutex guards the queue and the stop flag, while the connection belongs
 * to the writer thread once setUp has returned.
 */
#include "server/storage/sqlite/SqliteWriter.h"

#include <vector>

#include "server/storage/Storage.h"

namespace deepvein::backend {

SqliteWriter::SqliteWriter(const std::string& path,
                           const std::function<void(SqliteConnection&)>& setUp)
    : _connection(path) {
    setUp(_connection);
    _thread = std::thread([this] { Loop(); });
}

SqliteWriter::~SqliteWriter() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_one();
    _thread.join();
}

void SqliteWriter::Submit(std::function<void(SqliteConnection&)> work) {
    std::future<void> done;
    {
        std::lock_guard lock(_mutex);
        // Refused because Loop may already have returned, and the future would then never be
        // settled.
        if (_stopping) {
            throw StorageError("sqlite: store is closing");
        }
        _queue.push_back(Task{std::move(work), {}});
        // Taken under the lock: once it is released, Loop may swap the queue away and back() would
        // no longer be this task.
        done = _queue.back().Done.get_future();
    }
    _wake.notify_one();
    done.get();
}

void SqliteWriter::Loop() {
    for (;;) {
        std::deque<Task> batch;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
            // Empty here means stopping; tasks still queued are committed before the thread ends.
            if (_queue.empty()) {
                return;
            }
            batch.swap(_queue);
        }
        CommitBatch(batch);
    }
}

void SqliteWriter::CommitBatch(std::deque<Task>& batch) {
    std::vector<std::exception_ptr> errors(batch.size());
    try {
        _connection.Execute("BEGIN IMMEDIATE");
        for (std::size_t i = 0; i < batch.size(); ++i) {
            // If the second of three tasks throws, its savepoint undoes its own changes alone and
            // the COMMIT keeps the first and third.
            _connection.Execute("SAVEPOINT task");
            try {
                batch[i].Work(_connection);
                _connection.Execute("RELEASE task");
            } catch (...) {
                errors[i] = std::current_exception();
                _connection.Execute("ROLLBACK TO task");
                // ROLLBACK TO leaves the savepoint open, so it still has to be released.
                _connection.Execute("RELEASE task");
            }
        }
        _connection.Execute("COMMIT");
    } catch (...) {
        // Nothing of this batch is durable: every caller hears so.
        try {
            _connection.Execute("ROLLBACK");
        } catch (const StorageError&) {
        }
        const std::exception_ptr failure = std::current_exception();
        for (Task& task : batch) {
            task.Done.set_exception(failure);
        }
        return;
    }
    for (std::size_t i = 0; i < batch.size(); ++i) {
        if (errors[i]) {
            batch[i].Done.set_exception(errors[i]);
        } else {
            batch[i].Done.set_value();
        }
    }
}

}  // namespace deepvein::backend
