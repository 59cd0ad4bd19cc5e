/*
 * Keeps one thread per player sending saves and turns the answers into figures about a database
 * failover. The constructor signs the players up and starts the threads, which record each answer
 * in their Player and in the shared _round under _mutex. Round clears those figures, triggers the
 * loss, sets _lostAt and polls until the players are back. Because _round and _lostAt are shared,
 * only one Round may run at a time. MissingAcknowledged goes past the servers and compares the
 * acknowledged numbers with the database itself.
 */
#include "tests/server/support/FailoverSavers.h"

#include <algorithm>
#include <pqxx/pqxx>
#include <stdexcept>
#include <unordered_map>

#include "tests/server/support/Documents.h"
#include "tests/server/support/HttpClient.h"

namespace deepvein::backend::testing {
namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

// For sign-up only, where anything but 200 is fatal. Saves use the client directly, since there a
// refusal is a result to count.
nlohmann::json Post(const HttpClient& client, const std::string& target,
                    const nlohmann::json& body) {
    const ClientResponse answer = client.Post(target, body);
    if (answer.Status != 200) {
        throw std::runtime_error(target + " answered " + std::to_string(answer.Status) + ": " +
                                 answer.Body);
    }
    return answer.Json();
}

}  // namespace

FailoverSavers::FailoverSavers(const std::vector<std::uint16_t>& ports, int players) {
    _body = MakeDocument("Failover", "failover@test.invalid").dump();
    for (int i = 0; i < players; ++i) {
        // Held by pointer so that the reference each thread keeps stays valid while the vector
        // grows; the atomic member also makes Player immovable.
        auto player = std::make_unique<Player>();
        // With three ports, players 0 to 4 get ports 0, 1, 2, 0, 1. `ports` must not be empty, or
        // this divides by zero.
        player->Port = ports[static_cast<std::size_t>(i) % ports.size()];
        const HttpClient client(player->Port);
        const auto id = Post(client, "/identity/v1/accounts:signIn",
                             {{"email", "failover" + std::to_string(i) + "@test.invalid"},
                              {"password", "failover password"}});
        const auto session = Post(client, "/identity/v1/session", {{"idToken", id["idToken"]}});
        player->Uid = session["uid"];
        player->Bearer = "Bearer " + session["sessionToken"].get<std::string>();
        _players.push_back(std::move(player));
    }
    // Threads start only after all sign-ups. If one throws, no thread is running yet, and
    // destroying a running std::thread would end the process. From here on _players itself no
    // longer changes.
    for (auto& player : _players) {
        _threads.emplace_back([this, &player = *player] { Run(player); });
    }
}

FailoverSavers::~FailoverSavers() {
    Stop();
}

void FailoverSavers::Stop() {
    _stop = true;
    for (auto& thread : _threads) {
        thread.join();
    }
    // Leaves nothing to join a second time, so the destructor may follow an explicit Stop.
    _threads.clear();
}

void FailoverSavers::Run(Player& player) {
    const HttpClient client(player.Port);
    for (std::int64_t sequence = 1; !_stop.load(); ++sequence) {
        // Every attempt takes a fresh number: a refused save may still have been stored.
        const auto sent = Clock::now();
        // Sent without the lock, so a slow answer does not hold up the other players or Round.
        const ClientResponse answer = client.Send("PUT", "/db/v1/players/" + player.Uid, _body,
                                                  {{"Authorization", player.Bearer},
                                                   {"Content-Type", "application/json"},
                                                   {"Save-Sequence", std::to_string(sequence)}});
        const auto now = Clock::now();
        int retryAfter = 0;
        {
            std::lock_guard lock(_mutex);
            if (answer.Status == 200) {
                player.Acknowledged = sequence;
                ++player.Saves;
                ++_round.Acknowledged;
                // RefusedSince keeps the first refusal through all retries: refused at 2.0 s and
                // 3.1 s, then acknowledged at 4.5 s, counts as 2.5 s.
                if (player.RefusedSince != Clock::time_point{}) {
                    _round.LongestRefusalSeconds =
                        std::max(_round.LongestRefusalSeconds, Seconds(now - player.RefusedSince));
                    player.RefusedSince = {};
                }
                // Judged by when the save was sent, not answered, and set only once per round.
                // While _lostAt is at the epoch no loss is being timed.
                if (_lostAt != Clock::time_point{} && sent > _lostAt &&
                    player.BackAt == Clock::time_point{}) {
                    player.BackAt = now;
                }
                continue;
            }
            if (player.RefusedSince == Clock::time_point{}) {
                player.RefusedSince = now;
            }
            const auto header = answer.Headers.find("retry-after");
            if (answer.Status == 503 && header != answer.Headers.end()) {
                ++_round.Refused;
                // atoi gives 0 for text that is not a number, so the wait is at least one second.
                retryAfter = std::max(1, std::atoi(header->second.c_str()));
            } else if (answer.Status == 503) {
                ++_round.RefusedWithoutRetryAfter;
                retryAfter = 1;
            } else {
                // Only the first such answer is kept as text, cut to 200 characters; later ones
                // are just counted.
                if (_round.OtherAnswers++ == 0) {
                    _round.FirstOtherAnswer =
                        std::to_string(answer.Status) + " " + answer.Body.substr(0, 200);
                }
                retryAfter = 1;
            }
        }
        const auto until = now + std::chrono::seconds(retryAfter);
        // Waits in short steps so that Stop does not have to sit out a long Retry-After.
        while (!_stop.load() && Clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
}

bool FailoverSavers::WaitUntilEverySaved(std::int64_t saves, std::chrono::seconds patience) {
    const auto deadline = Clock::now() + patience;
    std::vector<std::int64_t> from;
    {
        std::lock_guard lock(_mutex);
        for (const auto& player : _players) {
            // Each player is measured from its own count: one at 40 with `saves` of 5 has to reach
            // 45, however far the others are.
            from.push_back(player->Saves);
        }
    }
    for (;;) {
        {
            std::lock_guard lock(_mutex);
            bool all = true;
            for (std::size_t i = 0; i < _players.size(); ++i) {
                all = all && _players[i]->Saves >= from[i] + saves;
            }
            if (all) {
                return true;
            }
        }
        // Tested after the counts, so they are looked at once even with no patience at all.
        if (Clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

FailoverFigures FailoverSavers::Round(const std::function<void()>& lose,
                                      std::chrono::seconds patience) {
    {
        std::lock_guard lock(_mutex);
        // _lostAt is still at the epoch here, so no thread can set BackAt again between this reset
        // and the loss.
        _round = {};
        for (auto& player : _players) {
            player->BackAt = {};
        }
    }
    // Called without the lock: the players go on saving, and refusals during the loss already
    // count in this round.
    lose();
    {
        std::lock_guard lock(_mutex);
        // From when the loss is complete: a save sent while it ran may have been stored before.
        _lostAt = Clock::now();
    }
    const auto deadline = Clock::now() + patience;
    FailoverFigures figures;
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::lock_guard lock(_mutex);
        // Copied under the lock, so the counters and the BackAt times read below belong to the
        // same moment.
        figures = _round;
        figures.PlayersBack = 0;
        Clock::time_point first{};
        for (const auto& player : _players) {
            if (player->BackAt == Clock::time_point{}) {
                continue;
            }
            ++figures.PlayersBack;
            if (first == Clock::time_point{} || player->BackAt < first) {
                first = player->BackAt;
            }
        }
        if (first != Clock::time_point{}) {
            // Skipped while nobody is back, which leaves the negative default. A loss at 10.0 s
            // with players back at 12.5 s and 14.0 s gives 2.5.
            figures.FirstAcknowledgedSeconds = Seconds(first - _lostAt);
        }
        if (figures.PlayersBack == _players.size() || Clock::now() > deadline) {
            // Ends the timing before the lock is released. After a timeout PlayersBack is below
            // the number of players, which is how the caller can tell.
            _lostAt = {};
            return figures;
        }
    }
}

std::vector<std::string> FailoverSavers::MissingAcknowledged(const std::string& databaseUrl) const {
    // What was acknowledged before reading: later saves only raise what is stored.
    std::unordered_map<std::string, std::int64_t> acknowledged;
    for (const auto& player : _players) {
        // Atomic, so it can be read here without the lock while the threads are still saving.
        acknowledged[player->Uid] = player->Acknowledged.load();
    }
    pqxx::connection connection(databaseUrl);
    pqxx::nontransaction work(connection);
    std::unordered_map<std::string, std::int64_t> stored;
    for (const auto& row : work.exec("SELECT uid, sequence FROM players")) {
        stored[row[0].as<std::string>()] = row[1].as<std::int64_t>();
    }
    std::vector<std::string> missing;
    for (const auto& [uid, sequence] : acknowledged) {
        const auto found = stored.find(uid);
        // Players with nothing acknowledged are passed over. A higher stored number is fine, as a
        // save may be stored without its answer having counted: acknowledged 11 with 12 stored
        // passes, with 10 stored it is missing.
        if (sequence > 0 && (found == stored.end() || found->second < sequence)) {
            missing.push_back(uid);
        }
    }
    return missing;
}

}  // namespace deepvein::backend::testing
