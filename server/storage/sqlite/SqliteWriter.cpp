#include "server/storage/sqlite/SqliteWriter.h"

#include <vector>

#include "server/storage/Storage.h"

namespace deepvein::server {

SqliteWriter::SqliteWriter(const std::string& path)
    : connection_(path), thread_([this] { Loop(); }) {}

SqliteWriter::~SqliteWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void SqliteWriter::Submit(std::function<void(SqliteConnection&)> work) {
    std::future<void> done;
    {
        std::lock_guard lock(mutex_);
        if (stopping_) {
            throw StorageError("sqlite: store is closing");
        }
        queue_.push_back(Task{std::move(work), {}});
        done = queue_.back().Done.get_future();
    }
    wake_.notify_one();
    done.get();
}

void SqliteWriter::Loop() {
    for (;;) {
        std::deque<Task> batch;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) {
                return;
            }
            batch.swap(queue_);
        }
        CommitBatch(batch);
    }
}

void SqliteWriter::CommitBatch(std::deque<Task>& batch) {
    std::vector<std::exception_ptr> errors(batch.size());
    try {
        connection_.Execute("BEGIN IMMEDIATE");
        for (std::size_t i = 0; i < batch.size(); ++i) {
            connection_.Execute("SAVEPOINT task");
            try {
                batch[i].Work(connection_);
                connection_.Execute("RELEASE task");
            } catch (...) {
                errors[i] = std::current_exception();
                connection_.Execute("ROLLBACK TO task");
                connection_.Execute("RELEASE task");
            }
        }
        connection_.Execute("COMMIT");
    } catch (...) {
        // Nothing of this batch is durable: every caller hears so.
        try {
            connection_.Execute("ROLLBACK");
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

}  // namespace deepvein::server
