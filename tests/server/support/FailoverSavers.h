#pragma once

// Players saving without pause through several servers while their database fails over, for
// the failover test (one loss of the primary) and the speed run (ten): what each player was
// told and when, and whether every acknowledged save is in the database afterwards.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace deepvein::backend::testing {

// One loss of the primary, from the players' side.
struct FailoverFigures {
    // From the loss to the first save acknowledged that was sent after it; negative if none.
    double FirstAcknowledgedSeconds = -1.0;
    // The longest time any player went from a refusal to its next acknowledged save.
    double LongestRefusalSeconds = 0.0;
    // Players who had a save acknowledged after the loss, of all of them.
    std::size_t PlayersBack = 0;
    std::size_t Refused = 0;                   // 503 with Retry-After
    std::size_t RefusedWithoutRetryAfter = 0;  // 503 without it
    std::size_t OtherAnswers = 0;              // anything else, no answer included
    std::string FirstOtherAnswer;              // for the message
    std::size_t Acknowledged = 0;              // saves answered 200 in the round
};

class FailoverSavers {
public:
    // `players` sign up through the servers in turn (player i through ports[i % size]) and
    // save from then on, each on its server, a fresh sequence every time; a 503 is retried
    // after its Retry-After. Throws when a sign-up fails.
    FailoverSavers(const std::vector<std::uint16_t>& ports, int players);
    ~FailoverSavers();
    FailoverSavers(const FailoverSavers&) = delete;
    FailoverSavers& operator=(const FailoverSavers&) = delete;

    // Until every player has had `saves` more saves acknowledged than when called; false
    // after `patience`.
    bool WaitUntilEverySaved(std::int64_t saves, std::chrono::seconds patience);

    // Calls `lose` (which takes the primary away), then waits until every player has had a
    // save acknowledged that it sent after the loss, or `patience` passed.
    FailoverFigures Round(const std::function<void()>& lose, std::chrono::seconds patience);

    // The players whose last acknowledged save is not in the database at `databaseUrl`
    // (stored sequence lower than acknowledged), read now; their uids.
    std::vector<std::string> MissingAcknowledged(const std::string& databaseUrl) const;

    void Stop();

private:
    struct Player {
        std::string Uid;
        std::string Bearer;
        std::uint16_t Port = 0;
        std::atomic<std::int64_t> Acknowledged{0};  // the last sequence answered 200
        std::int64_t Saves = 0;                     // answered 200, under the lock
        // Under the lock: the first refusal not followed by a 200 yet, the first 200 sent
        // after the round's loss.
        std::chrono::steady_clock::time_point RefusedSince{};
        std::chrono::steady_clock::time_point BackAt{};
    };

    void Run(Player& player);

    std::string _body;
    std::vector<std::unique_ptr<Player>> _players;
    std::vector<std::thread> _threads;
    std::atomic<bool> _stop{false};
    mutable std::mutex _mutex;
    std::chrono::steady_clock::time_point _lostAt{};  // the round's loss; epoch: none yet
    FailoverFigures _round;
};

}  // namespace deepvein::backend::testing
