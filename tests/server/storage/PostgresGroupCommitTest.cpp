// The batching of PostgreSQL saves, against a store function of the test's own: saves waiting
// together go in one call, a player never twice in one, and a failed call fails exactly the
// saves it held.

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <future>
#include <thread>

#include "server/storage/postgres/PostgresGroupCommit.h"

namespace deepvein::backend {
namespace {

using namespace std::chrono_literals;

SaveRequest Request(const std::string& uid, std::int64_t sequence) {
    SaveRequest request;
    request.Uid = uid;
    request.Sequence = sequence;
    return request;
}

// A store that holds its first call until released, so the saves behind it queue up.
struct GatedStore {
    std::mutex Mutex;
    std::vector<std::vector<std::string>> Batches;  // "uid:sequence" per call
    std::promise<void> Release;
    std::shared_future<void> Released = Release.get_future().share();
    std::atomic<int> Calls{0};
    std::string FailWhenHolding;  // a call holding this uid throws

    std::vector<SaveOutcome> operator()(const std::vector<const SaveRequest*>& batch) {
        if (Calls++ == 0) {
            Released.wait();
        }
        std::vector<SaveOutcome> outcomes;
        std::vector<std::string> names;
        bool fail = false;
        for (const SaveRequest* request : batch) {
            names.push_back(request->Uid + ":" + std::to_string(request->Sequence));
            outcomes.push_back({true, request->Sequence, false});
            fail = fail || request->Uid == FailWhenHolding;
        }
        {
            std::lock_guard lock(Mutex);
            Batches.push_back(names);
        }
        if (fail) {
            throw StorageError("postgresql: no connection");
        }
        return outcomes;
    }
};

// Waits (a loaded machine may be slow) until `done` holds.
void WaitFor(const std::function<bool()>& done) {
    for (int i = 0; i < 1000 && !done(); ++i) {
        std::this_thread::sleep_for(10ms);
    }
    ASSERT_TRUE(done());
}

// The first save runs and holds the store; the others queue behind it in their order.
std::vector<std::future<SaveOutcome>> SaveInTurn(PostgresGroupCommit& group, GatedStore& store,
                                                 const std::vector<SaveRequest>& requests) {
    std::vector<std::future<SaveOutcome>> answers;
    for (std::size_t i = 0; i < requests.size(); ++i) {
        answers.push_back(std::async(
            std::launch::async, [&group, &request = requests[i]] { return group.Save(request); }));
        if (i == 0) {
            WaitFor([&] { return store.Calls.load() == 1; });
        } else {
            WaitFor([&] { return group.Queued() == i; });
        }
    }
    return answers;
}

TEST(PostgresGroupCommitTest, SavesWaitingTogetherGoInOneCallOnePlayerOnceEach) {
    auto store = std::make_shared<GatedStore>();
    PostgresGroupCommit group([store](const auto& batch) { return (*store)(batch); }, 1, 256);
    // The first save holds the store; behind it two players, one of them twice.
    const std::vector<SaveRequest> requests = {Request("a", 1), Request("b", 1), Request("c", 1),
                                               Request("b", 2)};
    auto answers = SaveInTurn(group, *store, requests);
    store->Release.set_value();
    for (std::size_t i = 0; i < answers.size(); ++i) {
        const SaveOutcome outcome = answers[i].get();
        EXPECT_TRUE(outcome.Stored);
        EXPECT_EQ(outcome.Sequence, requests[i].Sequence);
    }
    const std::vector<std::vector<std::string>> expected = {{"a:1"}, {"b:1", "c:1"}, {"b:2"}};
    EXPECT_EQ(store->Batches, expected);
}

TEST(PostgresGroupCommitTest, AFailedCallFailsTheSavesItHeldOnly) {
    auto store = std::make_shared<GatedStore>();
    store->FailWhenHolding = "b";
    PostgresGroupCommit group([store](const auto& batch) { return (*store)(batch); }, 1, 256);
    const std::vector<SaveRequest> requests = {Request("a", 1), Request("b", 1), Request("c", 1),
                                               Request("b", 2)};
    auto answers = SaveInTurn(group, *store, requests);
    store->Release.set_value();
    EXPECT_TRUE(answers[0].get().Stored);
    EXPECT_THROW(answers[1].get(), StorageError);
    EXPECT_THROW(answers[2].get(), StorageError);  // in the same call as b:1
    EXPECT_THROW(answers[3].get(), StorageError);  // its own call, still holding b
    // And the group carries on.
    store->FailWhenHolding.clear();
    EXPECT_TRUE(group.Save(Request("d", 1)).Stored);
}

}  // namespace
}  // namespace deepvein::backend
