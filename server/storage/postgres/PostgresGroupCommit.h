#pragma once

// Saves that arrive together commit together. A caller that finds room for another batch in
// flight takes every save queued so far (one per player, the rest wait for the next) and
// stores them with one call of the store function: one round trip and one WAL flush for all.
// Each caller returns only once the batch holding its save has committed, with its own outcome,
// or throws what the batch threw. No thread of its own: the waiting callers run the batches.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <vector>

#include "server/storage/Storage.h"

namespace deepvein::backend {

class PostgresGroupCommit {
public:
    // Stores a batch of saves, no player twice; one outcome per save, in the batch's order.
    using StoreBatch =
        std::function<std::vector<SaveOutcome>(const std::vector<const SaveRequest*>&)>;

    PostgresGroupCommit(StoreBatch store, std::size_t maxInFlight, std::size_t maxBatch);

    // Blocks until the save's batch has committed.
    SaveOutcome Save(const SaveRequest& request);

    // Saves queued for a coming batch now.
    std::size_t Queued();

private:
    struct Waiting {
        const SaveRequest* Request = nullptr;
        SaveOutcome Outcome;
        std::exception_ptr Failure;
        bool Done = false;
    };

    // Takes the next batch off the queue, under the lock.
    std::vector<Waiting*> TakeBatch();

    StoreBatch _store;
    std::size_t _maxInFlight = 1;
    std::size_t _maxBatch = 1;
    std::mutex _mutex;
    std::condition_variable _finished;
    std::deque<Waiting*> _queue;
    std::size_t _inFlight = 0;
};

}  // namespace deepvein::backend
