// Saves through HTTP on the SQLite store: 8 clients, each replacing its own ~3 KB document in
// turn, acknowledged only after the commit.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdexcept>
#include <thread>

#include "server/host/DeepveinServer.h"
#include "tests/server/support/Documents.h"
#include "tests/server/support/HttpClient.h"

namespace deepvein::backend {
namespace {

struct Player {
    std::string Uid;
    std::string Token;
};

// Two steps: the password sign-in gives an idToken, which the session route trades for the uid and
// the token that the saves carry.
Player SignIn(const testing::HttpClient& client, const std::string& email) {
    const auto id = client.Post("/identity/v1/accounts:signIn",
                                {{"email", email}, {"password", "bench password"}});
    const auto session = client.Post("/identity/v1/session", {{"idToken", id.Json()["idToken"]}});
    return {session.Json()["uid"], session.Json()["sessionToken"]};
}

void SaveEightClients(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "deepvein-save-bench";
    // Clears what an earlier run left, also one that ended early, so the store starts empty and
    // the sequence can start again at 1.
    std::filesystem::remove_all(dir);
    ServerConfig config;
    // Port 0 lets the system choose a free port; the client reads it back from server.Port().
    config.Port = 0;
    config.DataDir = dir.string();
    config.AccessLog = false;
    config.Identity.Cost = PasswordCost::Minimum();
    DeepveinServer server(config);
    try {
        server.Start();
    } catch (const std::runtime_error& failure) {
        state.SkipWithError(failure.what());
        return;
    }
    const testing::HttpClient client(server.Port());
    constexpr int kClients = 8;
    std::vector<Player> sessions;
    for (int i = 0; i < kClients; ++i) {
        sessions.push_back(SignIn(client, "bench" + std::to_string(i) + "@b.org"));
    }
    auto document = testing::MakeDocument("Bench", "bench@b.org");
    for (int i = 0; i < 200; ++i) {
        document["Miners"].push_back({{"Level", i}});  // about 3 KB in all
    }
    const std::string body = document.dump();
    std::int64_t sequence = 0;
    for (auto _ : state) {
        // All eight saves of one iteration share this number. Each player has its own document, so
        // each sees 1, 2, 3 and so on.
        ++sequence;
        std::vector<std::thread> clients;
        for (int i = 0; i < kClients; ++i) {
            // The index is captured by value because the loop moves on while the thread runs. The
            // rest is captured by reference, which holds because the threads are joined within the
            // iteration.
            clients.emplace_back([&, i] {
                const auto answer = client.Send("PUT", "/db/v1/players/" + sessions[i].Uid, body,
                                                {{"Authorization", "Bearer " + sessions[i].Token},
                                                 {"Save-Sequence", std::to_string(sequence)}});
                if (answer.Status != 200) {
                    std::abort();
                }
            });
        }
        // An iteration ends with the slowest of the eight saves.
        for (auto& client : clients) {
            client.join();
        }
    }
    state.SetItemsProcessed(state.iterations() * kClients);
    server.Stop();
    std::filesystem::remove_all(dir);
    state.counters["bytes"] = static_cast<double>(body.size());
}
// The benchmark's own thread mostly waits in join, so its CPU time would overstate the rate; wall
// time is used.
BENCHMARK(SaveEightClients)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace deepvein::backend
