#include "server/storage/postgres/PostgresGroupCommit.h"

#include <cassert>
#include <unordered_set>

namespace deepvein::backend {

PostgresGroupCommit::PostgresGroupCommit(StoreBatch store, std::size_t maxInFlight,
                                         std::size_t maxBatch)
    : _store(std::move(store)), _maxInFlight(maxInFlight), _maxBatch(maxBatch) {
    assert(_maxInFlight > 0 && _maxBatch > 0);
}

std::vector<PostgresGroupCommit::Waiting*> PostgresGroupCommit::TakeBatch() {
    // One statement cannot update a row twice: a player's second save waits for the next batch,
    // which keeps the order in which each player's saves arrived.
    std::vector<Waiting*> batch;
    std::unordered_set<std::string_view> players;
    for (auto it = _queue.begin(); it != _queue.end() && batch.size() < _maxBatch;) {
        if (players.insert((*it)->Request->Uid).second) {
            batch.push_back(*it);
            it = _queue.erase(it);
        } else {
            ++it;
        }
    }
    return batch;
}

std::size_t PostgresGroupCommit::Queued() {
    std::lock_guard lock(_mutex);
    return _queue.size();
}

SaveOutcome PostgresGroupCommit::Save(const SaveRequest& request) {
    Waiting mine;
    mine.Request = &request;
    std::unique_lock lock(_mutex);
    _queue.push_back(&mine);
    while (!mine.Done) {
        if (_queue.empty() || _inFlight >= _maxInFlight) {
            _finished.wait(lock);
            continue;
        }
        // Lead a batch: possibly without our own save, when an earlier one of the same player
        // is queued; then we go round again.
        std::vector<Waiting*> batch = TakeBatch();
        ++_inFlight;
        lock.unlock();
        std::vector<const SaveRequest*> requests;
        requests.reserve(batch.size());
        for (const Waiting* waiting : batch) {
            requests.push_back(waiting->Request);
        }
        std::vector<SaveOutcome> outcomes;
        std::exception_ptr failure;
        try {
            outcomes = _store(requests);
            assert(outcomes.size() == batch.size());
        } catch (...) {
            failure = std::current_exception();
        }
        lock.lock();
        --_inFlight;
        for (std::size_t i = 0; i < batch.size(); ++i) {
            if (failure) {
                batch[i]->Failure = failure;
            } else {
                batch[i]->Outcome = outcomes[i];
            }
            batch[i]->Done = true;
        }
        _finished.notify_all();
    }
    if (mine.Failure) {
        std::rethrow_exception(mine.Failure);
    }
    return mine.Outcome;
}

}  // namespace deepvein::backend
