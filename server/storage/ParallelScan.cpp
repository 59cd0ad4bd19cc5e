/*
 * Runs part 0 on the calling thread and the others on new threads, all feeding one visitor through
 * an emit that takes a mutex for each batch. The first exception is kept and rethrown after every
 * thread has been joined.
 */
#include "server/storage/ParallelScan.h"

#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

namespace deepvein::backend {
namespace {

// Thrown out of emit to unwind a scan once another has failed; run swallows it, so it never hides
// the real failure.
struct Abandoned {};

}  // namespace

void ScanInParallel(std::size_t parts,
                    const std::function<void(std::size_t, const EmitEntries&)>& scan,
                    const std::function<void(LeaderboardEntry&&)>& visit) {
    std::mutex visiting;
    std::atomic<bool> failed{false};
    std::exception_ptr failure;
    const EmitEntries emit = [&](std::vector<LeaderboardEntry>& batch) {
        std::lock_guard lock(visiting);
        if (failed) {
            throw Abandoned{};
        }
        for (LeaderboardEntry& entry : batch) {
            visit(std::move(entry));
        }
        batch.clear();
    };
    auto run = [&](std::size_t part) {
        try {
            scan(part, emit);
        } catch (const Abandoned&) {
        } catch (...) {
            // When visit threw, unwinding has already released emit's lock, so taking the mutex
            // again here cannot deadlock.
            std::lock_guard lock(visiting);
            if (!failed.exchange(true)) {
                failure = std::current_exception();
            }
        }
    };
    std::vector<std::thread> threads;
    for (std::size_t part = 1; part < parts; ++part) {
        threads.emplace_back(run, part);
    }
    run(0);
    for (std::thread& thread : threads) {
        thread.join();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

}  // namespace deepvein::backend
