// deepvein_server_speed: the server's speed table in one run (bench/server/run.sh starts the
// PostgreSQL cluster and redis-server it is pointed at). Without --pg-url or --redis-port
// those columns are left out.
//
//   deepvein_server_speed --work-dir DIR [--pg-url URL] [--redis-port N] [--players N]
//                         [--requests N] [--clients N] [--seconds S] [--shared-clients N]
//                         [--runs saves,boards,signin,failover] [--failover-dir DIR]
//                         [--failover-script PATH] [--failover-rounds N]
//
// With both PostgreSQL and Redis it also times the shared mode: leaderboards answered from the
// Redis boards through HTTP, and saves through one server against three on one database, each
// at its capacity (clients doubled from --shared-clients until the rate stops growing).
// With a failover cluster (tests/server/pg_failover.sh start DIR) it also loses the primary
// --failover-rounds times while players save through three servers.
// Exits 3 when a figure held to a target misses it (each marked MISSED beside its figure and
// listed again at the end), 1 when a run could not be done.

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <pqxx/pqxx>
#include <string>
#include <utility>
#include <vector>

#include "bench/server/speed/SpeedRuns.h"

namespace deepvein::backend::bench {
namespace {

// The command line as values, with defaults for everything but the work directory. An empty PgUrl,
// an empty FailoverDir or a RedisPort of 0 means "not given", and main leaves out the runs and
// columns that need it.
struct Options {
    std::string WorkDir;
    std::string PgUrl;
    std::uint16_t RedisPort = 0;
    std::size_t Players = 1'000'000;
    // Leaderboard requests of each kind per store; it has no part in the save runs, which are
    // bounded by Seconds.
    int Requests = 2000;
    // Serves two runs: the HTTP clients of the plain save runs, and the players who keep saving
    // during the sign-in burst.
    int Clients = 8;
    // Where the capacity search starts. With 24 the steps are 24, 48, 96, 192 and 384, so the last
    // doubling lands exactly on kMostClients.
    int SharedClients = 24;
    // Length of one save run. The capacity search spends this long on each step, for one server
    // and again for three, so raising it lengthens the shared mode several times over.
    double Seconds = 10.0;
    std::string Runs = "saves,boards,signin,failover";
    std::string FailoverDir;
    std::string FailoverScript = "tests/server/pg_failover.sh";
    int FailoverRounds = 10;

    // A plain substring search of the --runs text, so the separator between names does not matter.
    // It works because none of the four run names is contained in another; a new run must keep
    // that true, since a run called "save" would also be selected by "saves".
    bool Selected(std::string_view run) const { return Runs.find(run) != std::string::npos; }
};

// Reads the arguments as flag and value pairs. A repeated flag keeps its last value. An unknown
// flag throws, and so does a number that std::stoi, std::stoul or std::stod cannot parse; main
// turns either into exit status 1 before a run has started.
Options Parse(int argc, char** argv) {
    Options options;
    // Stepping by two keeps i on a flag, and the bound on i + 1 guarantees that argv[i + 1] below
    // is a real argument.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        const std::string value = argv[i + 1];
        if (flag == "--work-dir") {
            options.WorkDir = value;
        } else if (flag == "--pg-url") {
            options.PgUrl = value;
        } else if (flag == "--redis-port") {
            options.RedisPort = static_cast<std::uint16_t>(std::stoi(value));
        } else if (flag == "--players") {
            options.Players = std::stoul(value);
        } else if (flag == "--requests") {
            options.Requests = std::stoi(value);
        } else if (flag == "--clients") {
            options.Clients = std::stoi(value);
        } else if (flag == "--shared-clients") {
            options.SharedClients = std::stoi(value);
        } else if (flag == "--seconds") {
            options.Seconds = std::stod(value);
        } else if (flag == "--runs") {
            options.Runs = value;
        } else if (flag == "--failover-dir") {
            options.FailoverDir = value;
        } else if (flag == "--failover-script") {
            options.FailoverScript = value;
        } else if (flag == "--failover-rounds") {
            options.FailoverRounds = std::stoi(value);
        } else {
            throw std::runtime_error("unknown flag " + flag);
        }
    }
    // Checked after the loop because the flags may come in any order. Every store's data directory
    // and the player file are placed under this path.
    if (options.WorkDir.empty()) {
        throw std::runtime_error("--work-dir is required");
    }
    return options;
}

// A fresh SQLite data directory, or a fresh schema of the cluster with its own data directory.
StoreTarget Target(const Options& options, bool postgres, const std::string& run) {
    StoreTarget target;
    target.Name = postgres ? "PostgreSQL" : "SQLite";
    // Store name and run name together keep the directories apart: the "saves" run uses
    // SQLite-saves and PostgreSQL-saves. A PostgreSQL target gets a directory too, beside its
    // schema.
    target.DataDir = (std::filesystem::path(options.WorkDir) / (target.Name + "-" + run)).string();
    std::filesystem::create_directories(target.DataDir);
    if (postgres) {
        // The name goes into the SQL unquoted, so a PostgreSQL run name has to be a plain
        // identifier: letters, digits and underscores. That is why the shared runs are called
        // shared_sync1_24 and the like, while "shared-board", with its hyphen, is used with
        // SQLite.
        const std::string schema = "bench_" + run;  // our own literal names
        pqxx::connection connection(options.PgUrl);
        // Without a surrounding transaction each statement commits by itself, so the new schema is
        // visible to other connections as soon as the second exec returns.
        pqxx::nontransaction work(connection);
        // CASCADE takes the tables of an earlier run along, so a repeated bench starts from an
        // empty schema; IF EXISTS covers the first run on a new cluster.
        work.exec("DROP SCHEMA IF EXISTS " + schema + " CASCADE");
        work.exec("CREATE SCHEMA " + schema);
        const char separator = options.PgUrl.find('?') == std::string::npos ? '?' : '&';
        // Every connection opened with this URL starts with its search_path on the new schema, so
        // unqualified table names resolve there. %3D is an encoded "=", needed inside a
        // parameter's value. The options value must stay last in the URL, because
        // WithoutSynchronousCommit extends it by appending.
        target.DatabaseUrl = options.PgUrl + separator + "options=-csearch_path%3D" + schema;
    }
    return target;
}

// A fresh schema on the failover cluster, through its multi-host URL.
StoreTarget FailoverTarget(const Options& options) {
    // The cluster's directory holds a file named url, of which the first line is used. A missing
    // file and an empty first line end in the same exception below.
    std::ifstream in(options.FailoverDir + "/url");
    // Target reads the URL from its options, so a copy is pointed at the failover cluster and the
    // caller's PgUrl stays as it was.
    Options onCluster = options;
    if (!std::getline(in, onCluster.PgUrl) || onCluster.PgUrl.empty()) {
        throw std::runtime_error("no failover cluster in " + options.FailoverDir);
    }
    StoreTarget target = Target(onCluster, true, "failover");
    // Renamed after Target has returned, since Target builds the data directory from the name; the
    // directory is therefore still PostgreSQL-failover.
    target.Name = "PostgreSQL with failover";
    return target;
}

// The shared boards of one run: their own key prefix on the bench's Redis.
std::string RedisBoards(const Options& options, const std::string& run) {
    return "redis://127.0.0.1:" + std::to_string(options.RedisPort) + "?prefix=bench-" + run;
}

// The same schema with every transaction committing without waiting for its WAL flush.
StoreTarget WithoutSynchronousCommit(StoreTarget target) {
    // Continues the options value that Target put at the end of the URL: %20 is a space and %3D an
    // "=", so the server reads "-csearch_path=bench_x -csynchronous_commit=off". It needs a target
    // made with postgres set; the parameter is taken by value, so the caller's target keeps its
    // setting.
    target.DatabaseUrl += "%20-csynchronous_commit%3Doff";
    return target;
}

// The verdict of every figure held to a target; the run fails when any missed.
class Verdicts {
public:
    // "ok", or "MISSED" noted under `what` for the summary at the end.
    std::string Mark(bool ok, std::string what) {
        // Callers build the text for every figure, met or not, but it is kept just for a miss. The
        // returned word goes straight into the table, so a figure is judged at the moment it is
        // printed.
        if (!ok) {
            _missed.push_back(std::move(what));
        }
        return ok ? "ok" : "MISSED";
    }
    // For a figure shown beside a target it is not held to, being timed apart from its
    // reference: on a busy machine the two runs meet different load.
    static std::string Compare(bool within) { return within ? "within" : "over"; }

    // Lists the misses; the program's exit status.
    int Report() const {
        if (!_missed.empty()) {
            std::cout << fmt::format("\n{} figure(s) missed their targets:\n", _missed.size());
        }
        for (const std::string& miss : _missed) {
            std::cout << "MISSED " << miss << "\n";
        }
        // 3 tells a bench that ran to its end but missed a target from one that could not be done,
        // for which main returns 1.
        return _missed.empty() ? 0 : 3;
    }

private:
    // In the order the figures were judged; nothing is removed, so one miss decides the exit
    // status however many later figures pass.
    std::vector<std::string> _missed;
};

// PostgreSQL's CPU per save, the cluster's processes together.
constexpr double kDatabaseMsPerSave = 0.25;

// Formats the database's CPU cost and judges it in the same step, so each call can add a miss to
// the summary. `where` names the setting there, for instance "saves through 3 servers: database
// CPU 0.310 ms/save".
std::string DatabaseCpu(Verdicts& verdicts, const std::string& where, const SaveFigures& f) {
    // A negative value means the CPU was not measured. The result is then an empty string and no
    // verdict, so a missing measurement does not pass as a good one.
    if (f.DatabaseCpuMsPerSave < 0) {
        return "";
    }
    const std::string figure = fmt::format("database CPU {:.3f} ms/save", f.DatabaseCpuMsPerSave);
    return fmt::format(
        "{} {} (target <= {:.2f})", figure,
        verdicts.Mark(f.DatabaseCpuMsPerSave <= kDatabaseMsPerSave, where + ": " + figure),
        kDatabaseMsPerSave);
}

// A setting's saves at capacity: one run per client count, doubled from the first until the rate
// grows by less than kStillGrowing over the best so far (or kMostClients is reached), but never
// fewer than kLeastSteps runs, so one slow step on a busy machine does not end the search.
constexpr double kStillGrowing = 1.05;
// Limits the client count rather than the number of steps. Starting from 24 it allows five steps,
// from 100 it allows two (100 and 200), because 400 is already beyond it.
constexpr int kMostClients = 384;
// Applies to the growth test alone; the client limit can still end a search with fewer steps.
constexpr std::size_t kLeastSteps = 3;

// The steps of one capacity search in the order they ran. The best one is looked up on demand
// instead of being stored, so the whole curve remains for printing.
struct Capacity {
    std::vector<std::pair<int, SaveFigures>> Steps;  // clients, and what they measured

    // The comparison is strict, so between equal rates the earlier step wins, which in a doubled
    // series is the one with fewer clients.
    std::size_t BestIndex() const {
        std::size_t best = 0;
        for (std::size_t i = 1; i < Steps.size(); ++i) {
            if (Steps[i].second.SavesPerSecond > Steps[best].second.SavesPerSecond) {
                best = i;
            }
        }
        return best;
    }
    // at() throws when there are no steps, as happens if the first client count is above
    // kMostClients; main then reports the exception and returns 1.
    const SaveFigures& Best() const { return Steps.at(BestIndex()).second; }
    int BestClients() const { return Steps.at(BestIndex()).first; }
};

// Runs the measurement at doubling client counts and keeps every step, including the one that ends
// the search. `run` does the complete work of a step, with its own store, and an exception from it
// abandons the search.
Capacity FindCapacity(const std::function<SaveFigures(int clients)>& run, int firstClients) {
    Capacity capacity;
    double best = 0.0;
    // Starting from at least 1 is what makes the loop end: 0 doubled stays 0 and would repeat for
    // ever. The limit also keeps the doubling far from the range of int.
    for (int clients = std::max(1, firstClients); clients <= kMostClients; clients *= 2) {
        const SaveFigures figures = run(clients);
        capacity.Steps.push_back({clients, figures});
        // The step is stored before this test, so it can still be the best. With rates of 3000,
        // 4000 and 4100 the third is below 4000 * 1.05 = 4200 and ends the search, yet BestIndex
        // picks its 4100.
        if (capacity.Steps.size() >= kLeastSteps && figures.SavesPerSecond < best * kStillGrowing) {
            break;
        }
        // The largest rate so far, not the previous one: after 4000 and a slow 3500, the next step
        // must reach 4200 to go on, not 3675.
        best = std::max(best, figures.SavesPerSecond);
    }
    return capacity;
}

void PrintSaves(Verdicts& verdicts, const std::string& name, const SaveFigures& f,
                bool withTarget) {
    // Each store has one judged figure here. With a target it is rate and p99 together, and
    // missing either one is a miss; otherwise it is the database CPU, and the rate is shown
    // without a verdict.
    std::string verdict;
    if (withTarget) {
        verdict = verdicts.Mark(f.SavesPerSecond >= 5000 && f.Latency.P99Ms <= 20,
                                fmt::format("saves on {}: {:.0f}/s, p99 {:.2f} ms", name,
                                            f.SavesPerSecond, f.Latency.P99Ms)) +
                  " (target >= 5000/s, p99 <= 20 ms)";
    } else {
        verdict = DatabaseCpu(verdicts, "saves on " + name, f);
    }
    std::cout << fmt::format("  {:<12} {:>9.0f} {:>9.2f} {:>9.2f}   {}\n", name, f.SavesPerSecond,
                             f.Latency.MedianMs, f.Latency.P99Ms, verdict);
}

// In-memory leaderboards through HTTP against Redis answering directly, medians.
constexpr double kNearRedis = 1.2;
// A server starting on shared Redis boards that Redis does not hold yet, to its first full board.
constexpr double kSharedStartSeconds = 10.0;

// Prints the burst and judges two of its figures: the p99 of the sign-in answers, and the p99 of
// the saves made at the same time, which shows whether password hashing holds up the players
// already in the game. Busy answers, completed sign-ins and memory are shown without a verdict.
void PrintSignIns(Verdicts& verdicts, const SignInFigures& f, int existing, int created,
                  double seconds, int savers) {
    std::cout << fmt::format(
        "\nSign-in burst: {} password sign-ins and {} new accounts over {:.0f} s (Argon2id "
        "19 MiB, 2 passes), {} players saving meanwhile\n",
        existing, created, seconds, savers);
    std::cout << fmt::format(
        "  answers      p50 {:.0f} ms, p99 {:.0f} ms; {} busy (503)   {}\n", f.Answer.MedianMs,
        f.Answer.P99Ms, f.Busy,
        verdicts.Mark(f.Answer.P99Ms <= 2000,
                      fmt::format("sign-in answers: p99 {:.0f} ms", f.Answer.P99Ms)) +
            " (target p99 <= 2 s)");
    // The denominator is every sign-in planned, existing and new accounts together, so with main's
    // 1000 and 100 a complete burst reads "1100 of 1100".
    std::cout << fmt::format(
        "  signed in    p50 {:.0f} ms, p99 {:.0f} ms from the planned start, retries included; "
        "{} of {}, {} other answers; the last after {:.1f} s\n",
        f.SignedIn.MedianMs, f.SignedIn.P99Ms, f.SignedInCount, existing + created, f.Failed,
        f.Seconds);
    std::cout << fmt::format(
        "  saves        p50 {:.2f} ms, p99 {:.2f} ms over {} saves   {}\n", f.Saves.MedianMs,
        f.Saves.P99Ms, f.SavesDone,
        verdicts.Mark(f.Saves.P99Ms <= 20, fmt::format("saves during the sign-in burst: p99 "
                                                       "{:.2f} ms",
                                                       f.Saves.P99Ms)) +
            " (target p99 <= 20 ms)");
    std::cout << fmt::format("  memory       +{:.0f} MiB resident at the highest\n", f.MemoryMiB);
}

}  // namespace
}  // namespace deepvein::backend::bench

// Does the selected runs in a fixed order, printing each table as soon as its run is finished, and
// collects the verdicts for the summary. Progress goes to std::cerr and results to std::cout, so
// the table can be redirected by itself.
int main(int argc, char** argv) {
    using namespace deepvein::backend::bench;
    try {
        const Options options = Parse(argc, argv);
        const bool postgres = !options.PgUrl.empty();
        const bool redis = options.RedisPort != 0;
        // One collector for all runs, declared outside their blocks because Report needs the
        // misses of every table.
        Verdicts verdicts;
        auto Mark = [&verdicts](bool ok, std::string what) {
            return verdicts.Mark(ok, std::move(what));
        };

        if (options.Selected("saves")) {
            std::cerr << "saves on SQLite...\n";
            const SaveFigures sqliteSaves =
                RunSaves(Target(options, false, "saves"), options.Clients, options.Seconds);
            std::optional<SaveFigures> pgSaves;
            if (postgres) {
                std::cerr << "saves on PostgreSQL...\n";
                pgSaves =
                    RunSaves(Target(options, true, "saves"), options.Clients, options.Seconds);
            }
            // Each setting at its capacity: the clients of each server count doubled until the
            // rate stops growing, so the ratio compares what the servers can do rather than how
            // many saves a fixed number of waiting clients can have in flight.
            struct SharedSaves {
                std::string Setting;
                Capacity One;
                Capacity Three;
            };
            std::vector<SharedSaves> sharedSaves;
            if (postgres && redis) {
                // The order matters: the second pass takes its client counts from the first entry
                // of sharedSaves, which must hold the finished synchronous row by then.
                for (const bool synchronous : {true, false}) {
                    SharedSaves row;
                    row.Setting = synchronous ? "synchronous_commit=on" : "synchronous_commit=off";
                    for (const int servers : {1, 3}) {
                        // Builds a new store for every step, so a step does not start with the
                        // rows of the one before. Three servers at 96 clients give run "sync3_96",
                        // schema bench_shared_sync3_96 and Redis prefix bench-sync3_96. Setting,
                        // server count and client count are all in the name, so no two steps share
                        // a schema or a prefix.
                        auto target = [&](int clients) {
                            const std::string run = std::string(synchronous ? "sync" : "async") +
                                                    std::to_string(servers) + "_" +
                                                    std::to_string(clients);
                            StoreTarget made = Target(options, true, "shared_" + run);
                            made.Leaderboard = RedisBoards(options, run);
                            return synchronous ? made : WithoutSynchronousCommit(made);
                        };
                        // One step as FindCapacity wants it: the client count goes in, the figures
                        // come out. It captures by reference, so it may be used only within this
                        // turn of the loop.
                        auto run = [&](int clients) {
                            std::cerr << "saves on " << servers << " server(s), one PostgreSQL, "
                                      << row.Setting << ", " << clients << " clients...\n";
                            return RunSaves(target(clients), clients, options.Seconds, servers);
                        };
                        // A reference, so the assignment or push_back below fills the row itself.
                        // The row is moved into sharedSaves once both server counts are done.
                        Capacity& capacity = servers == 1 ? row.One : row.Three;
                        if (synchronous) {
                            capacity = FindCapacity(run, options.SharedClients);
                        } else {
                            // For comparison only: at the counts the judged setting peaked at.
                            const Capacity& judged =
                                servers == 1 ? sharedSaves[0].One : sharedSaves[0].Three;
                            // A single step instead of a search. If the synchronous run with three
                            // servers peaked at 192 clients, the asynchronous one is measured at
                            // 192 as well, so the two differ in the commit setting and not in the
                            // load.
                            capacity.Steps.push_back(
                                {judged.BestClients(), run(judged.BestClients())});
                        }
                    }
                    sharedSaves.push_back(std::move(row));
                }
            }

            std::cout << fmt::format(
                "\nSaves through HTTP: {} clients, keep-alive, {} B documents, {:.0f} s\n",
                options.Clients, sqliteSaves.DocumentBytes, options.Seconds);
            std::cout << fmt::format("  {:<12} {:>9} {:>9} {:>9}\n", "store", "saves/s", "p50 ms",
                                     "p99 ms");
            PrintSaves(verdicts, "SQLite", sqliteSaves, true);
            // The optional is filled only when a PostgreSQL URL was given; without one the line is
            // left out rather than shown as zeros.
            if (pgSaves) {
                PrintSaves(verdicts, "PostgreSQL", *pgSaves, false);
            }
            std::cout << "  target: saves >= 5000/s with p99 <= 20 ms on SQLite\n";
            if (!sharedSaves.empty()) {
                std::cout << fmt::format(
                    "\nMany servers: saves through HTTP on one PostgreSQL with the Redis boards, "
                    "{:.0f} s a step; clients doubled from {} ({} steps at least) until the rate "
                    "grows by less than {:.0f}%, the best step counting (capacity)\n",
                    options.Seconds, options.SharedClients, kLeastSteps,
                    (kStillGrowing - 1.0) * 100.0);
                // The rows and capacities are told apart by address further down, so both loops
                // must go over the stored objects. Taking a row by value would make the comparison
                // with the first entry false for all rows, and no target would be judged.
                for (const SharedSaves& row : sharedSaves) {
                    for (const Capacity* capacity : {&row.One, &row.Three}) {
                        std::string steps;
                        for (const auto& [clients, figures] : capacity->Steps) {
                            steps += fmt::format(
                                "{}{} clients {:.0f}/s (p50 {:.2f}, p99 {:.2f} ms)",
                                steps.empty() ? "" : "; ", clients, figures.SavesPerSecond,
                                figures.Latency.MedianMs, figures.Latency.P99Ms);
                        }
                        std::cout << fmt::format("  {:<22} {:<9} {}\n", row.Setting,
                                                 capacity == &row.One ? "1 server" : "3 servers",
                                                 steps);
                    }
                    // The target is the default setting's; without the commit's flush the row
                    // shows what the flush costs.
                    const bool judged = &row == &sharedSaves.front();
                    const SaveFigures& one = row.One.Best();
                    const SaveFigures& three = row.Three.Best();
                    // Best step against best step, which may be at different client counts: 9000/s
                    // at 192 clients over 4000/s at 96 gives 2.25x and meets the target of 2.
                    const double times = three.SavesPerSecond / one.SavesPerSecond;
                    // Mark sits in the branch for the judged row, so a low ratio with
                    // synchronous_commit=off cannot reach the summary or the exit status.
                    std::cout << fmt::format(
                        "  {:<22} 3 servers {:.0f}/s at {} clients over 1 server {:.0f}/s at {}: "
                        "{:.2f}x {}\n",
                        row.Setting, three.SavesPerSecond, row.Three.BestClients(),
                        one.SavesPerSecond, row.One.BestClients(), times,
                        judged ? Mark(times >= 2.0,
                                      fmt::format("3 servers on one PostgreSQL: {:.2f}x one "
                                                  "server's saves/s at capacity",
                                                  times)) +
                                     " (target: 3 servers >= 2x one)"
                               : "(for comparison)");
                    // The CPU limit is held against the best step of each server count, not
                    // against every step, and again just for the synchronous row.
                    if (judged) {
                        std::cout << fmt::format(
                            "  {:<22} 1 server: {}\n  {:<22} 3 servers: {}\n", "",
                            DatabaseCpu(verdicts, "saves through 1 server", one), "",
                            DatabaseCpu(verdicts, "saves through 3 servers", three));
                    }
                }
            }
        }

        if (options.Selected("boards")) {
            std::cerr << "writing " << options.Players << " players as JSON lines...\n";
            const std::string lines =
                (std::filesystem::path(options.WorkDir) / "players.jsonl").string();
            // One file serves all the stores, so each of them imports the same players. It has to
            // stay until the last leaderboard run is over and is removed right after that.
            WritePlayerLines(lines, options.Players);
            // Redis first: the runs through HTTP then time each query in turn with it.
            std::optional<BoardFigures> redisBoard;
            if (redis) {
                std::cerr << "leaderboards on Redis...\n";
                redisBoard = RunRedis(options.RedisPort, options.Players, options.Requests);
            }
            std::cerr << "leaderboards on SQLite...\n";
            // The Redis port is passed along so that the server's answers can be timed in turn
            // with Redis; HasPaired tells later whether that was done. The PostgreSQL run below
            // gets no port and is compared by the separately timed medians.
            const BoardFigures sqliteBoard =
                RunLeaderboard(Target(options, false, "board"), lines, options.Players,
                               options.Requests, options.RedisPort);
            std::optional<BoardFigures> pgBoard;
            if (postgres) {
                std::cerr << "leaderboards on PostgreSQL...\n";
                pgBoard = RunLeaderboard(Target(options, true, "board"), lines, options.Players,
                                         options.Requests);
            }
            std::optional<BoardFigures> sharedBoard;
            if (redis) {
                std::cerr << "leaderboards on the shared Redis boards...\n";
                // SQLite holds the players here and Redis the boards. The run name differs from
                // the plain SQLite run's, which gives this server its own data directory,
                // SQLite-shared-board, and with it a store that must import the players again.
                StoreTarget target = Target(options, false, "shared-board");
                target.Leaderboard = RedisBoards(options, "board");
                sharedBoard = RunLeaderboard(target, lines, options.Players, options.Requests,
                                             options.RedisPort);
            }
            std::filesystem::remove(lines);
            std::cout << fmt::format(
                "\nLeaderboards at {} players: one client, sequential, {} requests each, reply "
                "parsed; median / p99 in ms\n",
                options.Players, options.Requests);
            std::cout << fmt::format("  {:<24} {:>17} {:>17} {:>17} {:>20}   {}\n", "",
                                     "SQLite (HTTP)", "PostgreSQL (HTTP)", "Redis",
                                     "Redis boards (HTTP)", "targets");
            // A table row names its figure by pointer to member, so one loop can read the same
            // field from every store's BoardFigures. Top marks the rows held to the 5 ms median;
            // the own rank has no such limit.
            struct Row {
                const char* Name;
                Percentiles BoardFigures::*Field;
                bool Top;
            };
            const Row rows[] = {{"top-100 Taps", &BoardFigures::TopCounter, true},
                                {"top-100 TotalMinedGold", &BoardFigures::TopBig, true},
                                {"own rank", &BoardFigures::OwnRank, false}};
            // A store that was not run shows as "-", which keeps the columns in place.
            auto cell = [](const std::optional<BoardFigures>& figures,
                           Percentiles BoardFigures::*f) {
                if (!figures) {
                    return std::string("-");
                }
                const Percentiles& p = (*figures).*f;
                return fmt::format("{:.3f} / {:.3f}", p.MedianMs, p.P99Ms);
            };
            // SQLite is always measured, but wrapping its figures in an optional lets the cell
            // formatter and the loops below treat it like the stores that may be absent.
            const std::optional<BoardFigures> sqliteOpt = sqliteBoard;
            for (const Row& row : rows) {
                std::string verdict;
                const std::optional<BoardFigures>* sides[] = {&sqliteOpt, &pgBoard};
                for (const auto* side : sides) {
                    if (!*side) {
                        continue;
                    }
                    const char* name = side == &sqliteOpt ? "SQLite" : "PostgreSQL";
                    const double median = ((**side).*row.Field).MedianMs;
                    verdict += fmt::format("{}{}", verdict.empty() ? "" : "; ", name);
                    if (redisBoard) {
                        // Held to its target in turn with Redis below.
                        const double times = median / ((*redisBoard).*row.Field).MedianMs;
                        // Uses Compare and not Mark, so this ratio does not touch the exit status.
                        // Medians of 0.45 ms here and 0.30 ms in Redis print as "1.5x redis over".
                        verdict += fmt::format(" {:.1f}x redis {}", times,
                                               Verdicts::Compare(times <= kNearRedis));
                    }
                    if (row.Top) {
                        // This one does count: each store that ran is held to 5 ms by itself. The
                        // shared Redis boards are not among `sides`, so their top-100 median is
                        // shown but not judged.
                        verdict += ", median " +
                                   Mark(median <= 5.0, fmt::format("{} on {}: median {:.3f} ms",
                                                                   row.Name, name, median));
                    }
                }
                if (sharedBoard && redisBoard) {
                    const double times =
                        ((*sharedBoard).*row.Field).MedianMs / ((*redisBoard).*row.Field).MedianMs;
                    verdict += fmt::format("; Redis boards {:.1f}x redis {}", times,
                                           Verdicts::Compare(times <= 2.0));
                }
                std::cout << fmt::format("  {:<24} {:>17} {:>17} {:>17} {:>20}   {}\n", row.Name,
                                         cell(sqliteOpt, row.Field), cell(pgBoard, row.Field),
                                         cell(redisBoard, row.Field), cell(sharedBoard, row.Field),
                                         verdict);
            }
            if (redisBoard) {
                // The direct side above reads identifiers and scores only; the HTTP answer holds
                // each row's name and ten statistics (about 40 KB for 100) and the caller's rank.
                std::cout << "\n  against Redis reading what the answer holds (rows' texts from a "
                             "hash, the caller's rank): median / p99 in ms\n";
                // Field is what the HTTP run measured; Direct is the Redis read that fetches the
                // same content, and it is taken from the Redis run for every store.
                struct RowsRow {
                    const char* Name;
                    Percentiles BoardFigures::*Field;
                    Percentiles BoardFigures::*Direct;
                };
                const RowsRow same[] = {
                    {"top-100 Taps", &BoardFigures::TopCounter, &BoardFigures::TopCounterRows},
                    {"top-100 TotalMinedGold", &BoardFigures::TopBig, &BoardFigures::TopBigRows},
                    {"own rank", &BoardFigures::OwnRank, &BoardFigures::OwnRankRows}};
                for (const RowsRow& row : same) {
                    const double direct = ((*redisBoard).*row.Direct).MedianMs;
                    std::string verdict;
                    // Adds one store to the line, or nothing if it was not run. It is defined
                    // inside the loop because it reads the current row and its direct median by
                    // reference.
                    auto side = [&](const char* name, const std::optional<BoardFigures>& figures,
                                    double limit) {
                        if (!figures) {
                            return;
                        }
                        const double times = ((*figures).*row.Field).MedianMs / direct;
                        verdict += fmt::format("{}{} {:.1f}x {}", verdict.empty() ? "" : "; ", name,
                                               times, Verdicts::Compare(times <= limit));
                    };
                    side("SQLite", sqliteOpt, kNearRedis);
                    side("PostgreSQL", pgBoard, kNearRedis);
                    // The shared boards get the wider limit of 2.0 because their server itself has
                    // to ask Redis, whereas the other two are compared with kNearRedis.
                    side("Redis boards", sharedBoard, 2.0);
                    std::cout << fmt::format("  {:<24} {:>17}   {}\n", row.Name,
                                             cell(redisBoard, row.Direct), verdict);
                }
            }
            if (sqliteBoard.HasPaired) {
                // The targets, each side timed request by request in turn with Redis.
                std::cout << "\n  in turn with Redis, request by request (the targets): median / "
                             "p99 in ms\n";
                using Paired = BoardFigures::PairedFigures;
                // Takes both sides from the same BoardFigures, so numerator and denominator met
                // the same load, and therefore marks a miss for real. Medians of 0.33 ms and 0.30
                // ms give 1.10x, within 1.2; 0.39 ms would give 1.30x and be listed at the end.
                auto inTurn = [&](const char* name, const BoardFigures& side,
                                  Percentiles Paired::*http, Percentiles Paired::*direct,
                                  const char* against, double limit) {
                    const Percentiles& a = side.Paired.*http;
                    const Percentiles& b = side.Paired.*direct;
                    const double times = a.MedianMs / b.MedianMs;
                    std::cout << fmt::format(
                        "  {:<40} {:.3f} / {:.3f} against {} {:.3f} / {:.3f}: {:.2f}x {} (target "
                        "<= {:.1f}x)\n",
                        name, a.MedianMs, a.P99Ms, against, b.MedianMs, b.P99Ms, times,
                        Mark(times <= limit, fmt::format("{}: {:.2f}x {}", name, times, against)),
                        limit);
                };
                inTurn("top-100 Taps, in-memory boards (SQLite)", sqliteBoard, &Paired::TopCounter,
                       &Paired::TopCounterDirect, "ZREVRANGE WITHSCORES", kNearRedis);
                inTurn("own rank, in-memory boards (SQLite)", sqliteBoard, &Paired::OwnRank,
                       &Paired::OwnRankDirect, "ZREVRANK", kNearRedis);
                // The second condition matters on its own: the run can exist without paired
                // figures, and those would then be meaningless to divide.
                if (sharedBoard && sharedBoard->HasPaired) {
                    inTurn("own rank, Redis boards", *sharedBoard, &Paired::OwnRankForRows,
                           &Paired::OwnRankRowsDirect, "the rank and its row", 2.0);
                }
            }
            // Prints one timing for SQLite and, if it ran, PostgreSQL, each judged separately
            // against the same limit. It begins with a newline and ends without one, so the lines
            // that follow must start with their own; the closing line about the targets finishes
            // the block.
            auto timed = [&](const char* what, double BoardFigures::*field, double target) {
                auto mark = [&](const char* store, double seconds) {
                    return Mark(seconds <= target,
                                fmt::format("{} on {}: {:.1f} s", what, store, seconds));
                };
                std::cout << fmt::format("\n  {:<44} SQLite {:5.1f} s {}", what, sqliteBoard.*field,
                                         mark("SQLite", sqliteBoard.*field));
                if (pgBoard) {
                    std::cout << fmt::format(";  PostgreSQL {:5.1f} s {}", (*pgBoard).*field,
                                             mark("PostgreSQL", (*pgBoard).*field));
                }
                std::cout << fmt::format("   (target <= {:.0f} s)", target);
            };
            std::cout << fmt::format("\n  {} players:", options.Players);
            timed("admin import of the JSON lines", &BoardFigures::LoadSeconds, 20.0);
            timed("server start to its first leaderboard answer", &BoardFigures::StartSeconds, 3.0);
            // Shown without a target: the start is judged by the first leaderboard answer above,
            // and this tells how much of it had passed when the server began to listen.
            std::cout << fmt::format("\n  {:<44} SQLite {:5.2f} s", "server start until it listens",
                                     sqliteBoard.ListenSeconds);
            if (pgBoard) {
                std::cout << fmt::format(";  PostgreSQL {:5.2f} s", pgBoard->ListenSeconds);
            }
            if (redisBoard) {
                std::cout << fmt::format("\n  {:<44} Redis {:5.1f} s", "bulk load into Redis",
                                         redisBoard->LoadSeconds);
            }
            // Judged against its own, longer limit, because this start includes building the
            // boards in Redis from the stored players, which the 3 s limit above does not allow
            // for.
            if (sharedBoard) {
                std::cout << fmt::format("\n  {:<44} {:5.1f} s {}   (target <= {:.0f} s)",
                                         "start on the shared Redis boards (built from the store)",
                                         sharedBoard->StartSeconds,
                                         Mark(sharedBoard->StartSeconds <= kSharedStartSeconds,
                                              fmt::format("start on shared Redis boards Redis "
                                                          "does not hold yet: {:.1f} s",
                                                          sharedBoard->StartSeconds)),
                                         kSharedStartSeconds);
            }
            std::cout << fmt::format(
                "\n  targets: top-100 median <= 5 ms; timed in turn with Redis, the in-memory "
                "boards within {:.1f}x and the Redis boards' own rank within 2x (the ratios timed "
                "apart are for comparison)\n",
                kNearRedis);
        }

        if (options.Selected("signin")) {
            constexpr int kExisting = 1000;
            constexpr int kCreated = 100;
            constexpr double kBurstSeconds = 10.0;
            std::cerr << "sign-in burst on SQLite...\n";
            // The burst comes to 1100 sign-ins over 10 s, about 110 a second, while --clients
            // players go on saving. It runs on SQLite alone, so it needs neither --pg-url nor
            // --redis-port.
            const SignInFigures signIns =
                RunSignInBurst(Target(options, false, "signin"), kExisting, kCreated, kBurstSeconds,
                               options.Clients);
            PrintSignIns(verdicts, signIns, kExisting, kCreated, kBurstSeconds, options.Clients);
        }
        // Needs the cluster's directory and Redis, as three servers have to share their boards.
        // Since "failover" is in the default --runs, it is the missing directory that keeps an
        // ordinary run from trying it.
        if (options.Selected("failover") && !options.FailoverDir.empty() && redis) {
            constexpr int kPlayers = 50;
            constexpr double kBound = 30.0;
            std::cerr << "failover: " << options.FailoverRounds << " losses of the primary...\n";
            StoreTarget target = FailoverTarget(options);
            target.Leaderboard = RedisBoards(options, "failover");
            const FailoverRounds f =
                RunFailover(target, options.FailoverScript, options.FailoverDir,
                            options.FailoverRounds, kPlayers);
            // Sorted as a copy, because the rounds are printed further down in the order they
            // happened.
            std::vector<double> first = f.FirstAcknowledgedSeconds;
            std::sort(first.begin(), first.end());
            // The upper middle for an even count: with 10 rounds it is index 5, the sixth
            // smallest. With no rounds it is -1, as is the slowest, which keeps front() and back()
            // off an empty vector.
            const double median = first.empty() ? -1.0 : first[first.size() / 2];
            const double slowest = first.empty() ? -1.0 : first.back();
            // A negative time marks a round without an acknowledged save. After sorting, such a
            // value stands in front, so one look covers all rounds. This flag must be part of the
            // verdict below: -1 is less than 30, so the time limit alone would accept a round that
            // did not recover.
            const bool allBack = !first.empty() && first.front() >= 0 && f.PlayersNotBack == 0;
            // max_element returns end() for an empty list, which must not be dereferenced; without
            // any refusals the longest one counts as 0 s and meets the limit.
            const double refusal = f.LongestRefusalSeconds.empty()
                                       ? 0.0
                                       : *std::max_element(f.LongestRefusalSeconds.begin(),
                                                           f.LongestRefusalSeconds.end());
            std::cout << fmt::format(
                "\nFailover: {} losses of the PostgreSQL primary (pg_auto_failover, a synchronous "
                "standby), {} players saving through 3 servers\n",
                first.size(), kPlayers);
            // Unsorted, so a slow round can be matched to the loss that caused it.
            std::string rounds;
            for (const double seconds : f.FirstAcknowledgedSeconds) {
                rounds += fmt::format("{}{:.1f}", rounds.empty() ? "" : " ", seconds);
            }
            // The miss text says when players stayed away, since the slowest time by itself may
            // look well within the limit.
            std::cout << fmt::format(
                "  first save acknowledged after the loss   median {:.1f} s, slowest {:.1f} s "
                "(rounds: {})   {} (target <= {:.0f} s)\n",
                median, slowest, rounds,
                Mark(allBack && slowest <= kBound,
                     fmt::format("first save after a loss of the primary: slowest {:.1f} s{}",
                                 slowest, allBack ? "" : ", not every player back")),
                kBound);
            std::cout << fmt::format(
                "  longest a player went refused            {:.1f} s   {} (target <= {:.0f} s)\n",
                refusal,
                Mark(refusal <= kBound,
                     fmt::format("longest a player went refused: {:.1f} s", refusal)),
                kBound);
            // Being refused is expected while there is no primary, so the number of refusals is
            // not judged; what counts is that each one carries Retry-After, and a single one
            // without it is a miss.
            std::cout << fmt::format(
                "  refusals                                 {} with Retry-After, {} without   "
                "{}\n",
                f.Refused, f.RefusedWithoutRetryAfter,
                Mark(f.RefusedWithoutRetryAfter == 0,
                     fmt::format("refusals without Retry-After: {}", f.RefusedWithoutRetryAfter)));
            std::cout << fmt::format(
                "  other answers                            {}{}   {}\n", f.OtherAnswers,
                f.OtherAnswers ? " (first: " + f.FirstOtherAnswer + ")" : "",
                Mark(f.OtherAnswers == 0,
                     fmt::format("other answers during the failover: {}", f.OtherAnswers)));
            // The promise being tested is that a save the server acknowledged outlives the loss of
            // the primary, so the limit is zero and not a share of the acknowledged saves.
            std::cout << fmt::format(
                "  acknowledged saves missing afterwards    {} of {}   {} (target 0)\n",
                f.LostSaves, f.Acknowledged,
                Mark(f.LostSaves == 0,
                     fmt::format("acknowledged saves missing after the failovers: {} of {}",
                                 f.LostSaves, f.Acknowledged)));
        }
        // Reached when every selected run was completed; the misses of all tables are listed
        // together here and decide between 0 and 3.
        return verdicts.Report();
    } catch (const std::exception& failure) {
        // An exception from any run skips the runs after it and the summary. Tables already
        // printed stay, but their misses no longer affect the status, which is 1.
        std::cerr << "deepvein_server_speed: " << failure.what() << "\n";
        return 1;
    }
}
