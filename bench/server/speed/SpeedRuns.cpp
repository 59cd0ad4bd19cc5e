/*
 * Times saves, leaderboard queries, sign-in bursts and database failovers over HTTP against
 * servers started in this process, and the matching commands against Redis. A run turns its
 * StoreTarget into a ServerConfig, starts one or more RunningServer objects on free ports, drives
 * them through clients on kept-alive connections and condenses the samples into percentiles.
 * Savers supplies the load of the save and sign-in runs. Failures met in client threads are kept
 * and rethrown in the calling thread. RunRedis has to fill the sets and row texts before
 * RunLeaderboard is given a Redis port, because the paired timings read them.
 */
#include "bench/server/speed/SpeedRuns.h"

#include <unistd.h>

#include <atomic>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iostream>
#include <nlohmann/json.hpp>
#include <pqxx/pqxx>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <tuple>

#include "bench/server/speed/BenchPlayers.h"
#include "bench/server/speed/JsonScan.h"
#include "bench/server/speed/KeepAliveClient.h"
#include "bench/server/speed/RespClient.h"
#include "protocol/LeaderboardResult.h"
#include "server/admin/AdminCommand.h"
#include "server/host/DeepveinServer.h"
#include "server/http/JsonAnswer.h"
#include "server/identity/PasswordHasher.h"
#include "server/identity/Sodium.h"
#include "server/leaderboard/LeaderboardEntry.h"
#include "server/storage/OpenStorage.h"
#include "tests/server/support/Documents.h"
#include "tests/server/support/FailoverSavers.h"
#include "tests/server/support/ServerProcess.h"

namespace deepvein::backend::bench {
namespace {

using Clock = std::chrono::steady_clock;
using Headers = std::vector<std::pair<std::string, std::string>>;

// ---- Server and session -------------------------------------------------------------------

ServerConfig ConfigFor(const StoreTarget& store) {
    ServerConfig config;
    // The system picks a free port, so several servers can run side by side; callers ask
    // RunningServer for it.
    config.Port = 0;
    config.DataDir = store.DataDir;
    config.DatabaseUrl = store.DatabaseUrl;
    config.Leaderboard = store.Leaderboard;
    config.AccessLog = false;
    // Cheap hashing keeps sign-ins from weighing on runs that measure something else.
    // RunSignInBurst sets the standard cost instead.
    config.Identity.Cost = PasswordCost::Minimum();
    config.Identity.AccountsPerAddressHour = 100'000;  // every client signs up from loopback
    // One key for every server of a run, so a session from one is good on the others.
    config.TokenKey = Base64UrlEncode(std::string(32, 'b'));
    return config;
}

struct Session {
    std::string Uid;
    std::string Bearer;  // "Bearer <token>"
};

// Throws on any status but 200, so callers read the fields of the answer without checking it
// again.
nlohmann::json PostJson(KeepAliveClient& client, const std::string& target,
                        const nlohmann::json& body) {
    const Reply reply =
        client.Send("POST", target, body.dump(), {{"Content-Type", "application/json"}});
    if (reply.Status != 200) {
        throw std::runtime_error(target + " answered " + std::to_string(reply.Status) + ": " +
                                 reply.Body);
    }
    return nlohmann::json::parse(reply.Body);
}

Session SignIn(KeepAliveClient& client, const std::string& email) {
    const auto id = PostJson(client, "/identity/v1/accounts:signIn",
                             {{"email", email}, {"password", "bench password"}});
    const auto session = PostJson(client, "/identity/v1/session", {{"idToken", id["idToken"]}});
    return {session["uid"], "Bearer " + session["sessionToken"].get<std::string>()};
}

// The caller raises the sequence with each save of the same session, starting at 1. A refused save
// throws, so a timed save is an acknowledged one.
void Save(KeepAliveClient& client, const Session& session, const std::string& body,
          std::int64_t sequence) {
    const Reply reply = client.Send("PUT", "/db/v1/players/" + session.Uid, body,
                                    {{"Authorization", session.Bearer},
                                     {"Content-Type", "application/json"},
                                     {"Save-Sequence", std::to_string(sequence)}});
    if (reply.Status != 200) {
        throw std::runtime_error("save answered " + std::to_string(reply.Status) + ": " +
                                 reply.Body);
    }
}

class RunningServer {
public:
    // Builds the configuration first and hands it to the other constructor, since the server takes
    // it when it is constructed. An empty dataDir keeps the store's own directory; runs with
    // several servers pass one directory each.
    explicit RunningServer(const StoreTarget& store, const std::string& dataDir = "")
        : RunningServer(store, [&] {
              ServerConfig config = ConfigFor(store);
              if (!dataDir.empty()) {
                  config.DataDir = dataDir;
              }
              return config;
          }()) {}
    RunningServer(const StoreTarget& store, ServerConfig config) : _server(std::move(config)) {
        // A start failure is thrown on with the store's name in front, so a run over several
        // stores shows which one failed.
        try {
            _server.Start();
        } catch (const std::runtime_error& failure) {
            throw std::runtime_error(store.Name + ": " + failure.what());
        }
    }
    std::uint16_t Port() const { return _server.Port(); }

private:
    DeepveinServer _server;
};

// ---- Bulk load ----------------------------------------------------------------------------

// The operator's import command on a fresh store, as deepvein-server runs it.
void ImportPlayers(const StoreTarget& store, const std::string& file) {
    // The storage is closed when this function returns, before RunLeaderboard starts a server on
    // the same store.
    auto storage = OpenStorage(store.DatabaseUrl, store.DataDir);
    std::string output;
    if (RunAdminCommand(*storage, {"admin", "import", file}, output) != 0) {
        throw std::runtime_error(store.Name + " import: " + output.substr(0, 400));
    }
}

// ---- The database's CPU -------------------------------------------------------------------

// Fields of /proc/<pid>/stat after the command's closing parenthesis: the parent is the
// second, user and system time the 12th and 13th, the reaped children's the 14th and 15th.
std::vector<long long> StatFields(const std::filesystem::path& stat) {
    // A process that has ended gives no text and so an empty list; callers check the size before
    // they index.
    std::ifstream in(stat);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<long long> fields;
    // The command name may itself hold spaces and parentheses, so the fields are counted from the
    // last closing one.
    const auto close = text.rfind(')');
    if (close == std::string::npos) {
        return fields;
    }
    std::istringstream rest(text.substr(close + 2));
    std::string field;
    while (rest >> field) {
        long long value = 0;
        // The first field is the state letter, which does not parse and stays 0. It is kept all
        // the same, so that the parent is at index 1 and the user time at index 11.
        std::from_chars(field.data(), field.data() + field.size(), value);
        fields.push_back(value);
    }
    return fields;
}

// The postmaster of the cluster behind `url`: the parent of a backend serving us.
int PostmasterPid(const std::string& url) {
    // The connection stays open until the function returns, so the backend is still alive when its
    // /proc entry is read.
    pqxx::connection connection(url);
    pqxx::nontransaction work(connection);
    const int backend = work.exec("SELECT pg_backend_pid()")[0][0].as<int>();
    const auto fields = StatFields("/proc/" + std::to_string(backend) + "/stat");
    if (fields.size() < 2) {
        throw std::runtime_error("the database's processes are not on this machine");
    }
    return static_cast<int>(fields[1]);
}

// CPU seconds of the whole cluster so far: the postmaster's own and its reaped backends', and
// every live child's. A backend that ends between two readings moves from the second sum to
// the first, so differences stay right.
double ClusterCpuSeconds(int postmaster) {
    // The kernel counts in clock ticks: at 100 ticks a second, 250 ticks are 2.5 seconds.
    const double tick = static_cast<double>(sysconf(_SC_CLK_TCK));
    const auto own = StatFields("/proc/" + std::to_string(postmaster) + "/stat");
    if (own.size() < 15) {
        throw std::runtime_error("cannot read the postmaster's CPU time");
    }
    // User and system time of the postmaster, then the same two for the children it has reaped.
    long long ticks = own[11] + own[12] + own[13] + own[14];
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        // Process directories have names made of digits alone; the other entries of /proc are
        // passed over.
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        const auto fields = StatFields(entry.path() / "stat");
        // The size check also covers a process that ended between the listing and the read. Only
        // direct children of the postmaster count, and their own reaped children are left out.
        if (fields.size() >= 13 && fields[1] == postmaster) {
            ticks += fields[11] + fields[12];
        }
    }
    return static_cast<double>(ticks) / tick;
}

// ---- Timing -------------------------------------------------------------------------------

template <class Request>
Percentiles Time(int requests, Request&& request) {
    // With 1000 requests, 200 run untimed before the 1000 timed ones; with 50, all 50 run once
    // untimed first.
    for (int i = 0; i < std::min(200, requests); ++i) {  // warm-up: caches, connection, branch
        request();
    }
    std::vector<double> samples;
    // Reserved ahead so the vector does not reallocate between two timed requests.
    samples.reserve(static_cast<std::size_t>(requests));
    for (int i = 0; i < requests; ++i) {
        const auto start = Clock::now();
        request();
        samples.push_back(Milliseconds(Clock::now() - start));
    }
    return Summarise(samples);
}

// The order is a list of field paths: one for a counter, exponent then mantissa for a big number.
// For Taps and 100 the body asks for players with System.Ban false, orderBy ["Statistic.Taps"] and
// limit 100.
std::string QueryBody(const nlohmann::json& orderBy, int limit) {
    return nlohmann::json{
        {"where", {{"System.Ban", false}}}, {"orderBy", orderBy}, {"limit", limit}}
        .dump();
}

// Sends the query and reads the whole answer (every value, see JsonScan.h); checks the row
// count and that a rank came back.
void Query(KeepAliveClient& client, const Session& session, const std::string& body,
           std::size_t rows) {
    const Reply reply =
        client.Send("POST", "/db/v1/players:query", body,
                    {{"Authorization", session.Bearer}, {"Content-Type", "application/json"}});
    const auto answer = ScanLeaderboardAnswer(reply.Body);
    // Count is optional and an empty one compares unequal to a number, so a missing count fails
    // like a wrong one. The row count must match exactly: asking for 100 needs a board of at least
    // 100 players.
    if (reply.Status != 200 || !answer || answer->Rows != rows || answer->Count != rows ||
        !answer->OwnRank) {
        throw std::runtime_error("query answered " + std::to_string(reply.Status) + ": " +
                                 reply.Body.substr(0, 200));
    }
}

// Once before timing: the game's own decoder takes the answer, and the scan reads as many
// values as nlohmann finds in it.
void CheckAnswer(KeepAliveClient& client, const Session& session, const std::string& body) {
    const Reply reply =
        client.Send("POST", "/db/v1/players:query", body,
                    {{"Authorization", session.Bearer}, {"Content-Type", "application/json"}});
    std::size_t values = 0;
    // Counts what ScannedAnswer::Values is compared with: scalars and the start of each object and
    // array, but no keys and no ends. The text {"a":[1,2]} gives 4: the object, the array and two
    // numbers.
    nlohmann::json::parser_callback_t count = [&](int, nlohmann::json::parse_event_t event,
                                                  nlohmann::json&) {
        using Event = nlohmann::json::parse_event_t;
        values +=
            event == Event::value || event == Event::object_start || event == Event::array_start;
        // True keeps the value in the tree, which the decoder needs next.
        return true;
    };
    // With exceptions off, a broken text gives a discarded value instead of a parse error. The
    // scan finds nothing in such a text either, so the check below reports it with the start of
    // the answer.
    const auto tree = nlohmann::json::parse(reply.Body, count, false);
    const auto decoded = protocol::DecodeLeaderboardResult(tree);
    const auto scanned = ScanLeaderboardAnswer(reply.Body);
    if (!decoded || !scanned || scanned->Values != values) {
        throw std::runtime_error("the answer does not read the same with nlohmann: " +
                                 reply.Body.substr(0, 200));
    }
}

// The process's resident memory now, from /proc.
double ResidentMiB() {
    // This covers the whole process, so the servers, the client threads and their samples are all
    // in it. Without a VmRSS line the result is 0.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmRSS:")) {
            // The label is six characters long; stod skips the blanks after it and stops at the
            // unit. A line with 204800 kB gives 200.0.
            return std::stod(line.substr(6)) / 1024.0;  // kB
        }
    }
    return 0.0;
}

// `clients` players saving in a loop, each on its own kept-alive connection to one of `ports`
// in turn, timed while measuring.
class Savers {
public:
    // The sample and failure lists get their full size, and the body its text, before the first
    // thread starts. Thread c then writes only slot c and reads the body, so no lock is needed.
    Savers(const std::vector<std::uint16_t>& ports, int clients)
        : _samples(static_cast<std::size_t>(clients)) {
        auto document = testing::MakeDocument("Saver", "saver@bench.invalid");
        for (int i = 0; i < 110; ++i) {
            document["Miners"].push_back({{"Level", i}});  // about 3 KB in all
        }
        _body = document.dump();
        _failures.resize(static_cast<std::size_t>(clients));
        for (int c = 0; c < clients; ++c) {
            // Clients are dealt round the ports: 8 clients on 3 ports make 3, 3 and 2. The port
            // list must not be empty.
            const std::uint16_t port = ports[static_cast<std::size_t>(c) % ports.size()];
            _threads.emplace_back([this, port, c] { Run(port, c); });
        }
    }
    ~Savers() { Stop(); }

    void Measure(bool on) { _measuring = on; }

    // Stops them and gives every timed save; throws what a saver met.
    std::vector<double> Stop() {
        // A saver looks at the flag between saves, so one already sent is still answered. The
        // samples and failures are read only after the joins, when no thread writes them any more.
        _stop = true;
        for (auto& thread : _threads) {
            thread.join();
        }
        _threads.clear();
        for (const auto& failure : _failures) {
            if (failure) {
                std::rethrow_exception(failure);
            }
        }
        std::vector<double> all;
        for (const auto& mine : _samples) {
            all.insert(all.end(), mine.begin(), mine.end());
        }
        return all;
    }

    std::size_t DocumentBytes() const { return _body.size(); }

private:
    void Run(std::uint16_t port, int c) {
        try {
            KeepAliveClient client(port);
            const Session session = SignIn(client, "saver" + std::to_string(c) + "@bench.invalid");
            auto& mine = _samples[static_cast<std::size_t>(c)];
            // Room for a long run, so that a growing vector does not slow a saver in the middle of
            // the measurement.
            mine.reserve(200'000);
            // One save at a time per client: the next is sent after the answer to the last, under
            // the next sequence number.
            for (std::int64_t sequence = 1; !_stop.load(); ++sequence) {
                const auto start = Clock::now();
                Save(client, session, _body, sequence);
                // The flag is read when a save ends. One begun before Measure(true) counts with
                // its full time if it ends after it, and one still under way at Measure(false) is
                // left out.
                if (_measuring.load()) {
                    mine.push_back(Milliseconds(Clock::now() - start));
                }
            }
        } catch (...) {
            // An exception that left the thread function would end the process, so it is kept for
            // Stop to rethrow. The flag also ends the other savers, as the run has failed.
            _failures[static_cast<std::size_t>(c)] = std::current_exception();
            _stop = true;
        }
    }

    std::string _body;
    std::atomic<bool> _measuring{false};
    std::atomic<bool> _stop{false};
    std::vector<std::vector<double>> _samples;
    std::vector<std::exception_ptr> _failures;
    std::vector<std::thread> _threads;
};

// Player `i`'s row as the server answers it (the name its line carries, every statistic).
std::string RowText(std::size_t i) {
    // The name must match the one PlayerLine writes, and the uid and statistics come from the same
    // functions, or the check in LoadRowTexts throws.
    protocol::LeaderboardRow row;
    row.AuthUID = PlayerUid(i);
    row.PlayerName = "Player " + std::to_string(i);
    row.Statistic = PlayerStatistic(i);
    return JsonText(protocol::EncodeLeaderboardRow(row));
}

// Every player's row text into the hash "rows", made on every core a block at a time. Checked
// once against the server's own making of the row from the player's document.
void LoadRowTexts(RespClient& redis, std::size_t players) {
    if (players > 0) {
        const std::string uid = PlayerUid(0);
        if (RowText(0) != RowJson(EntryFromDocument(uid, nlohmann::json::parse(PlayerLine(0))))) {
            throw std::runtime_error("the bench's row text differs from the server's");
        }
    }
    constexpr std::size_t kBlock = 20'000;
    constexpr std::size_t kPerCommand = 500;
    // hardware_concurrency may return 0 when the count is unknown; at least two workers run.
    const unsigned workers = std::max(2u, std::thread::hardware_concurrency());
    std::vector<std::string> texts(kBlock);
    for (std::size_t first = 0; first < players; first += kBlock) {
        const std::size_t count = std::min(kBlock, players - first);
        std::vector<std::thread> threads;
        for (unsigned w = 0; w < workers; ++w) {
            threads.emplace_back([&, w] {
                // The bounds cut the block into adjoining ranges without gap or overlap: 10 rows
                // on 4 workers give 0 to 2, 2 to 5, 5 to 7 and 7 to 10, each end excluded. No two
                // threads touch the same element of texts.
                for (std::size_t k = count * w / workers; k < count * (w + 1) / workers; ++k) {
                    texts[k] = RowText(first + k);
                }
            });
        }
        for (auto& thread : threads) {
            thread.join();
        }
        // A full block becomes 40 HSET commands of 500 rows; the last command of a shorter block
        // takes what is left.
        for (std::size_t k = 0; k < count; k += kPerCommand) {
            std::vector<std::string> set = {"HSET", "rows"};
            for (std::size_t j = k; j < std::min(count, k + kPerCommand); ++j) {
                set.push_back(PlayerUid(first + j));
                // Moving empties the slot, which the next block assigns anew.
                set.push_back(std::move(texts[j]));
            }
            redis.Queue(set);
        }
        // Sending after each block keeps at most 20,000 rows queued, and an error reply stops the
        // load here.
        redis.Flush();
    }
}

// Text that does not start with a number leaves the value at 0.0.
double ToDouble(const std::string& text) {
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Redis answering the leaderboard queries directly, on the sets RunRedis loaded: bare
// (identifiers and scores, the caller's rank) and with what the HTTP answer holds (the rows'
// texts and the caller's rank: the order and the rank in one round trip, the texts in a second,
// with no script: Redis's own commands at their fastest).
class RedisDirect {
public:
    // The caller must be a member of the sets asked for: Redis answers a null rank for an unknown
    // member, and Rank and Rows throw on it.
    RedisDirect(std::uint16_t port, std::string caller)
        : _redis(port), _caller(std::move(caller)) {}

    void Top(const std::string& key) {
        // Both ends of a Redis range are included, so 0 to 99 is 100 members. WITHSCORES follows
        // each with its score, which makes 200 items with the scores at the odd positions. A set
        // of fewer than 100 members fails the check.
        const RespValue reply = _redis.Command({"ZREVRANGE", key, "0", "99", "WITHSCORES"});
        if (reply.Type != RespValue::Kind::Array || reply.Items.size() != 200) {
            throw std::runtime_error("redis ZREVRANGE answered " + reply.Text);
        }
        double sum = 0.0;  // scores read as numbers, as the HTTP client reads its JSON
        for (std::size_t i = 1; i < reply.Items.size(); i += 2) {
            sum += ToDouble(reply.Items[i].Text);
        }
        // Kept in a member so that the sum is used and the conversions stay part of the measured
        // work.
        _sink += sum;
    }

    void Rank(const std::string& key) {
        const RespValue reply = _redis.Command({"ZREVRANK", key, _caller});
        if (reply.Type != RespValue::Kind::Integer) {
            throw std::runtime_error("redis ZREVRANK answered " + reply.Text);
        }
    }

    void Rows(const std::string& key, std::size_t limit) {
        // The limit must be at least 1, because the last position is limit - 1 in unsigned
        // arithmetic; a limit of 1 asks for 0 to 0. The replies come back in the order of the
        // commands: the identifiers first, then the rank.
        const std::vector<RespValue> order = _redis.Pipeline(
            {{"ZREVRANGE", key, "0", std::to_string(limit - 1)}, {"ZREVRANK", key, _caller}});
        if (order[0].Type != RespValue::Kind::Array || order[0].Items.size() != limit ||
            order[1].Type != RespValue::Kind::Integer) {
            throw std::runtime_error("redis ZREVRANGE/ZREVRANK answered " + order[0].Text);
        }
        std::vector<std::string> read = {"HMGET", "rows"};
        // HMGET answers in the order of the fields, one item for each, so the texts stand in board
        // order.
        for (const RespValue& uid : order[0].Items) {
            read.push_back(uid.Text);
        }
        const RespValue texts = _redis.Command(read);
        if (texts.Type != RespValue::Kind::Array || texts.Items.size() != limit) {
            throw std::runtime_error("redis HMGET answered " + texts.Text);
        }
        for (const RespValue& text : texts.Items) {
            // A field missing from the hash comes back as null and fails the kind check. The
            // others are read through in full, as the HTTP side reads its answer.
            if (text.Type != RespValue::Kind::Bulk || !ScanJsonValues(text.Text)) {
                throw std::runtime_error("redis holds no readable row text");
            }
        }
    }

    RespClient& Client() { return _redis; }

private:
    RespClient _redis;
    std::string _caller;
    double _sink = 0.0;
};

// Two requests timed in turn, `requests` each after a warm-up, so both meet the machine's load
// alike: one side's figure against the other's is then a fair ratio on a busy machine.
template <class First, class Second>
std::pair<Percentiles, Percentiles> TimeInTurn(int requests, First&& first, Second&& second) {
    for (int i = 0; i < std::min(200, requests); ++i) {
        first();
        second();
    }
    std::vector<double> a;
    std::vector<double> b;
    a.reserve(static_cast<std::size_t>(requests));
    b.reserve(static_cast<std::size_t>(requests));
    for (int i = 0; i < requests; ++i) {
        auto start = Clock::now();
        first();
        a.push_back(Milliseconds(Clock::now() - start));
        // The clock starts afresh, so the second sample holds nothing of the first request or of
        // storing its time.
        start = Clock::now();
        second();
        b.push_back(Milliseconds(Clock::now() - start));
    }
    return {Summarise(a), Summarise(b)};
}

}  // namespace

// ---- Runs ---------------------------------------------------------------------------------

// Built on every core a block at a time.
void WritePlayerLines(const std::string& file, std::size_t players) {
    constexpr std::size_t kBlock = 50'000;
    const unsigned workers = std::max(2u, std::thread::hardware_concurrency());
    std::ofstream out(file, std::ios::binary);
    // One string per worker. Worker ranges ascend with w, so writing the strings in that order
    // puts the players in the file in the order of their numbers, however the threads finish.
    std::vector<std::string> texts(workers);
    for (std::size_t first = 0; first < players; first += kBlock) {
        const std::size_t count = std::min(kBlock, players - first);
        std::vector<std::thread> threads;
        for (unsigned w = 0; w < workers; ++w) {
            threads.emplace_back([&, w] {
                // Drops the last block's lines; without it they would be written again.
                texts[w].clear();
                for (std::size_t k = count * w / workers; k < count * (w + 1) / workers; ++k) {
                    texts[w] += PlayerLine(first + k);
                    texts[w] += '\n';
                }
            });
        }
        for (auto& thread : threads) {
            thread.join();
        }
        for (const std::string& text : texts) {
            out << text;
        }
    }
    // A stream stays failed once an open or a write has failed, so this one check covers the whole
    // file, including what was still buffered.
    if (!out.flush()) {
        throw std::runtime_error("cannot write " + file);
    }
}

SaveFigures RunSaves(const StoreTarget& store, int clients, double seconds, int servers) {
    std::vector<std::unique_ptr<RunningServer>> running;
    std::vector<std::uint16_t> ports;
    for (int i = 0; i < servers; ++i) {
        // Each server gets a data directory of its own, while a database URL, if set, is shared by
        // them all. At least one server is needed, since Savers spreads its clients over the
        // ports.
        const std::string dir = store.DataDir + "/server" + std::to_string(i);
        std::filesystem::create_directories(dir);
        running.push_back(std::make_unique<RunningServer>(store, dir));
        ports.push_back(running.back()->Port());
    }
    // With no database URL there is no cluster to measure; 0 stands for that below and the CPU
    // figure keeps its default.
    const int postmaster = store.DatabaseUrl.empty() ? 0 : PostmasterPid(store.DatabaseUrl);
    // Declared after the servers and so destroyed before them: its threads are joined while the
    // servers still answer.
    Savers savers(ports, clients);
    std::this_thread::sleep_for(std::chrono::seconds(1));  // sign-ins and warm-up
    // The CPU readings lie just outside the timed window on both sides, so scanning /proc takes no
    // time from it.
    const double cpuBefore = postmaster ? ClusterCpuSeconds(postmaster) : 0.0;
    savers.Measure(true);
    const auto start = Clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    savers.Measure(false);
    // The rate uses the measured time, because a sleep may last longer than asked.
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    const double cpu = postmaster ? ClusterCpuSeconds(postmaster) - cpuBefore : 0.0;
    std::vector<double> all = savers.Stop();
    SaveFigures figures;
    if (postmaster && !all.empty()) {
        // For example 12 CPU seconds over 24,000 saves are 0.5 ms a save. The check above keeps a
        // run without timed saves from dividing by zero.
        figures.DatabaseCpuMsPerSave = cpu * 1000.0 / static_cast<double>(all.size());
    }
    figures.Saves = all.size();
    figures.SavesPerSecond = static_cast<double>(all.size()) / elapsed;
    figures.Latency = Summarise(all);
    figures.DocumentBytes = savers.DocumentBytes();
    return figures;
}

BoardFigures RunLeaderboard(const StoreTarget& store, const std::string& playerLines,
                            std::size_t players, int requests, std::uint16_t redisPort) {
    BoardFigures figures;
    auto start = Clock::now();
    // The store must be fresh and the file must hold at least 100 players, as the queries below
    // insist on 100 full rows.
    ImportPlayers(store, playerLines);
    figures.LoadSeconds = std::chrono::duration<double>(Clock::now() - start).count();

    // A restart: from the constructor to the first full leaderboard answer, with the sign-in
    // it needs in between (the server signs in while its leaderboards load).
    const std::string taps = QueryBody({"Statistic.Taps"}, 100);
    start = Clock::now();
    RunningServer server(store);
    // StartSeconds runs from the same moment, so it includes this time.
    figures.ListenSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    KeepAliveClient client(server.Port());
    const Session session = SignIn(client, "caller@bench.invalid");
    // Asks until the leaderboards are loaded: 503 means not yet, and any other status but 200 ends
    // the run. The 5 ms pause limits how finely StartSeconds can tell the moment.
    for (;;) {
        const Reply reply =
            client.Send("POST", "/db/v1/players:query", taps,
                        {{"Authorization", session.Bearer}, {"Content-Type", "application/json"}});
        if (reply.Status == 200) {
            break;
        }
        if (reply.Status != 503) {
            throw std::runtime_error("query while starting answered " +
                                     std::to_string(reply.Status) + ": " + reply.Body);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    figures.StartSeconds = std::chrono::duration<double>(Clock::now() - start).count();

    // The caller ranks about in the middle: the same scores as the middle bench player.
    Save(client, session,
         testing::MakeDocument("Caller", "caller@bench.invalid", PlayerStatistic(players / 2))
             .dump(),
         1);
    const std::string gold =
        QueryBody({"Statistic.TotalMinedGold.Exponent", "Statistic.TotalMinedGold.Mantissa"}, 100);
    // One row instead of a hundred, so the caller's rank is the larger part of the answer.
    const std::string rank = QueryBody({"Statistic.Taps"}, 1);
    // Done before any timing, so the figures below come from answers already compared with
    // nlohmann's reading.
    for (const std::string* body : {&taps, &gold, &rank}) {
        CheckAnswer(client, session, *body);
    }
    figures.TopCounter = Time(requests, [&] { Query(client, session, taps, 100); });
    figures.TopBig = Time(requests, [&] { Query(client, session, gold, 100); });
    figures.OwnRank = Time(requests, [&] { Query(client, session, rank, 1); });
    if (redisPort != 0) {
        // The middle player stands in for the caller on this side. The HTTP caller saved the same
        // statistics, so both look up a rank at about the same depth. The sets must come from
        // RunRedis with the same number of players.
        RedisDirect redis(redisPort, PlayerUid(players / 2));
        // Runs one comparison and writes both results straight into the figures through the
        // references.
        auto pair = [&](Percentiles& http, Percentiles& direct, const std::string& body,
                        std::size_t rows, const std::function<void()>& redisSide) {
            std::tie(http, direct) = TimeInTurn(
                requests, [&] { Query(client, session, body, rows); }, redisSide);
        };
        pair(figures.Paired.TopCounter, figures.Paired.TopCounterDirect, taps, 100,
             [&] { redis.Top("taps"); });
        pair(figures.Paired.OwnRank, figures.Paired.OwnRankDirect, rank, 1,
             [&] { redis.Rank("taps"); });
        // The same HTTP query as before, now against a Redis side that also fetches the row's
        // text, which is closer to what the HTTP answer holds.
        pair(figures.Paired.OwnRankForRows, figures.Paired.OwnRankRowsDirect, rank, 1,
             [&] { redis.Rows("taps", 1); });
        figures.HasPaired = true;
    }
    return figures;
}

BoardFigures RunRedis(std::uint16_t port, std::size_t players, int requests) {
    BoardFigures figures;
    RespClient redis(port);
    const auto start = Clock::now();
    constexpr std::size_t kPerCommand = 1000;
    for (std::size_t first = 0; first < players; first += kPerCommand) {
        // ZADD takes the score before the member.
        std::vector<std::string> taps = {"ZADD", "taps"};
        std::vector<std::string> gold = {"ZADD", "gold"};
        for (std::size_t i = first; i < std::min(players, first + kPerCommand); ++i) {
            const protocol::StatisticSync statistic = PlayerStatistic(i);
            taps.push_back(std::to_string(statistic.Taps));
            taps.push_back(PlayerUid(i));
            char score[32];
            // The shortest text that reads back as the same double, so Redis ranks by the exact
            // score. Mantissa 2.5 with exponent 7 scores about 7.398.
            const auto end =
                std::to_chars(score, score + sizeof score, RedisScore(statistic.TotalMinedGold));
            gold.emplace_back(score, end.ptr);
            gold.push_back(PlayerUid(i));
        }
        redis.Queue(taps);
        redis.Queue(gold);
        // Sends after every 50 rounds, which is 100 commands for 50,000 players, to bound the
        // queue. The flush after the loop sends the remainder.
        if ((first / kPerCommand) % 50 == 49) {
            redis.Flush();
        }
    }
    redis.Flush();
    // Taken before the row texts are loaded, so it covers the two sorted sets alone.
    figures.LoadSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    LoadRowTexts(redis, players);

    RedisDirect direct(port, PlayerUid(players / 2));
    figures.TopCounter = Time(requests, [&] { direct.Top("taps"); });
    figures.TopBig = Time(requests, [&] { direct.Top("gold"); });
    figures.OwnRank = Time(requests, [&] { direct.Rank("taps"); });
    auto rows = [&](const std::string& key, std::size_t limit) { direct.Rows(key, limit); };
    figures.TopCounterRows = Time(requests, [&] { rows("taps", 100); });
    figures.TopBigRows = Time(requests, [&] { rows("gold", 100); });
    figures.OwnRankRows = Time(requests, [&] { rows("taps", 1); });
    return figures;
}

SignInFigures RunSignInBurst(const StoreTarget& store, int existing, int created, double seconds,
                             int savers) {
    ServerConfig config = ConfigFor(store);
    config.Identity.Cost = PasswordCost::Standard();  // what players meet, not the tests' cost
    const std::string password = "burst password";
    {
        // One hash serves every stored account: each sign-in still verifies it in full.
        auto storage = OpenStorage(store.DatabaseUrl, store.DataDir);
        const std::string hash = PasswordHasher(config.Identity.Cost).Hash(password);
        for (int i = 0; i < existing; ++i) {
            const std::string n = std::to_string(i);
            // The accounts are player0 up to player(existing - 1), the addresses the plan below
            // signs in with. The storage closes at the end of this block, before the server opens
            // the same store.
            storage->CreateAccount({"burst-" + n, "player" + n + "@burst.invalid", hash});
        }
    }
    RunningServer server(store, config);
    Savers saving({server.Port()}, savers);
    std::this_thread::sleep_for(std::chrono::seconds(1));  // their sign-ins and warm-up

    // The plan: sign-in k at k * seconds / total, every (total / created)-th a new account.
    const int total = existing + created;
    // With 90 existing and 10 created, every 10th sign-in is a new account. With none created, the
    // interval is larger than any k reaches.
    const int newEvery = created > 0 ? std::max(1, total / created) : total + 1;
    // 100 sign-ins over 20 seconds come 200 ms apart; the lower bound of 1 avoids a division by
    // zero when there are none.
    const auto step = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(seconds / std::max(1, total)));
    // Sized before the threads start; thread k writes only element k of each list, so they need no
    // lock.
    std::vector<double> signedIn(static_cast<std::size_t>(total), 0.0);
    std::vector<int> statuses(static_cast<std::size_t>(total), 0);
    std::vector<std::vector<double>> answers(static_cast<std::size_t>(total));
    std::vector<std::size_t> busy(static_cast<std::size_t>(total), 0);
    std::atomic<bool> sampling{true};
    // Read once the server and the savers are up, so the result is the growth during the burst.
    // The burst's own client threads live in this process and are part of it.
    const double baseline = ResidentMiB();
    double peak = baseline;
    std::thread sampler([&] {
        while (sampling.load()) {
            // Only this thread touches peak while it runs; the main thread reads it after the
            // join.
            peak = std::max(peak, ResidentMiB());
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    saving.Measure(true);
    // Slightly ahead, so that threads can be created before their first sign-in is due.
    const auto start = Clock::now() + std::chrono::milliseconds(100);
    // A thread and a connection of its own for each player, from an address of its own
    // (127.1.x.y), opened when the player comes: nobody waits for another player's answer.
    std::vector<std::exception_ptr> failures(static_cast<std::size_t>(total));
    std::vector<std::thread> clients;
    for (int k = 0; k < total; ++k) {
        clients.emplace_back([&, k] {
            const auto index = static_cast<std::size_t>(k);
            try {
                const auto planned = start + step * k;
                // With 5 existing and 3 created, total is 8 and newEvery is 2: k = 1, 3 and 5 are
                // new, while 7 is not, as three are already made. The existing ones subtract the
                // new ones before them, so k = 0, 2, 4, 6 and 7 take player0 to player4.
                const bool isNew = k % newEvery == newEvery - 1 && k / newEvery < created;
                const std::string email =
                    isNew ? "new" + std::to_string(k) + "@burst.invalid"
                          : "player" + std::to_string(k - k / newEvery) + "@burst.invalid";
                const std::string body =
                    nlohmann::json{{"email", email}, {"password", password}}.dump();
                std::this_thread::sleep_until(planned);
                // The last part of the address stays within 1 to 250 and the third grows by one
                // every 250 players: k = 612 gives 2 and 113.
                KeepAliveClient client(server.Port(), "127.1." + std::to_string(k / 250) + "." +
                                                          std::to_string(k % 250 + 1));
                for (auto due = planned;;) {
                    std::this_thread::sleep_until(due);
                    const Reply reply = client.Send("POST", "/identity/v1/accounts:signIn", body,
                                                    {{"Content-Type", "application/json"}});
                    const auto now = Clock::now();
                    // Counted from when the request was due, not from when it went out, so a late
                    // wake-up or a slow connect shows in the figure.
                    answers[index].push_back(Milliseconds(now - due));
                    statuses[index] = reply.Status;
                    if (reply.Status != 503) {
                        // Counted from the planned arrival, waits after refusals included. Refused
                        // after 10 ms with Retry-After 2, then answered 100 ms after the second
                        // try was due, a player gives answers of 10 and 100 ms and a sign-in time
                        // of 2110 ms.
                        signedIn[index] = Milliseconds(now - planned);
                        break;
                    }
                    ++busy[index];
                    // Waits at least a second, also when the answer named no time and
                    // RetryAfterSeconds is 0.
                    due = now + std::chrono::seconds(std::max(1, reply.RetryAfterSeconds));
                }
            } catch (...) {
                failures[index] = std::current_exception();
            }
        });
    }
    for (auto& thread : clients) {
        thread.join();
    }
    SignInFigures figures;
    figures.Seconds = std::chrono::duration<double>(Clock::now() - start).count();
    saving.Measure(false);
    sampling = false;
    // Joined before a failure is rethrown, because destroying a thread that is still joinable ends
    // the process.
    sampler.join();
    for (const auto& failure : failures) {
        if (failure) {
            std::rethrow_exception(failure);
        }
    }
    for (int status : statuses) {
        (status == 200 ? figures.SignedInCount : figures.Failed) += 1;
    }
    std::vector<double> all;
    for (std::size_t k = 0; k < answers.size(); ++k) {
        all.insert(all.end(), answers[k].begin(), answers[k].end());
        figures.Busy += busy[k];
    }
    // One sample per answer, refusals among them, while SignedIn has one per player.
    figures.Answer = Summarise(all);
    figures.SignedIn = Summarise(signedIn);
    std::vector<double> saves = saving.Stop();
    figures.SavesDone = saves.size();
    figures.Saves = Summarise(saves);
    figures.MemoryMiB = peak - baseline;
    return figures;
}

FailoverRounds RunFailover(const StoreTarget& store, const std::string& script,
                           const std::string& clusterDir, int rounds, int players) {
    // Runs the script with an action and the cluster's directory; any exit code but 0 ends the run
    // with the script's output.
    auto cluster = [&](const std::string& action) {
        std::string output;
        if (testing::RunProgram(script, {action, clusterDir}, {}, output) != 0) {
            throw std::runtime_error("pg_failover.sh " + action + ": " + output);
        }
    };
    std::vector<std::unique_ptr<RunningServer>> running;
    std::vector<std::uint16_t> ports;
    for (int i = 0; i < 3; ++i) {
        // The servers share the database but not their data directories.
        const std::string dir = store.DataDir + "/server" + std::to_string(i);
        std::filesystem::create_directories(dir);
        running.push_back(std::make_unique<RunningServer>(store, dir));
        ports.push_back(running.back()->Port());
    }
    FailoverRounds figures;
    testing::FailoverSavers savers(ports, players);
    for (int round = 0; round < rounds; ++round) {
        std::cerr << "  round " << round + 1 << " of " << rounds << "\n";
        // A round starts only from players who are saving, so what it measures comes from the
        // failover and not from a slow start or the round before.
        if (!savers.WaitUntilEverySaved(3, std::chrono::seconds(120))) {
            throw std::runtime_error("the players did not save before a round");
        }
        const testing::FailoverFigures f =
            savers.Round([&] { cluster("kill-primary"); }, std::chrono::seconds(120));
        figures.FirstAcknowledgedSeconds.push_back(f.FirstAcknowledgedSeconds);
        figures.LongestRefusalSeconds.push_back(f.LongestRefusalSeconds);
        // Adds the players who did not come back in this round.
        figures.PlayersNotBack += static_cast<std::size_t>(players) - f.PlayersBack;
        figures.Refused += f.Refused;
        figures.RefusedWithoutRetryAfter += f.RefusedWithoutRetryAfter;
        // Tested before this round's count is added, so the text stays that of the first round
        // that had such an answer.
        if (figures.OtherAnswers == 0) {
            figures.FirstOtherAnswer = f.FirstOtherAnswer;
        }
        figures.OtherAnswers += f.OtherAnswers;
        figures.Acknowledged += f.Acknowledged;
        // Looked up before the lost machine is revived, so the answer comes from the database as
        // the failover left it.
        figures.LostSaves += savers.MissingAcknowledged(store.DatabaseUrl).size();
        // The lost machine comes back as the new primary's standby for the next round.
        cluster("revive");
    }
    savers.Stop();
    // Once more after the savers have stopped, to cover saves acknowledged since the last round's
    // check.
    figures.LostSaves += savers.MissingAcknowledged(store.DatabaseUrl).size();
    return figures;
}

}  // namespace deepvein::backend::bench
