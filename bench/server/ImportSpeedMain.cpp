// deepvein_import_speed: times the operator's import of the speed run's players on a fresh
// SQLite store and, given a cluster, on a fresh PostgreSQL schema; a quicker loop than run.sh
// when only the import is being worked on.
//
//   deepvein_import_speed --work-dir DIR [--players N] [--pg-url URL] [--runs N]
//                         [--stores sqlite,postgres]
//
// The lines are written once to DIR/players.jsonl (kept between invocations for the same N).

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <pqxx/pqxx>
#include <string>
#include <thread>
#include <vector>

#include "bench/server/speed/BenchPlayers.h"
#include "server/admin/AdminCommand.h"
#include "server/storage/OpenStorage.h"
#include "tests/server/support/Documents.h"

namespace deepvein::backend::bench {
namespace {

// An empty PgUrl leaves PostgreSQL out even when Stores names it. Stores is searched for each
// store's name, so order and separator do not matter.
struct Options {
    std::string WorkDir;
    std::string PgUrl;
    std::size_t Players = 1'000'000;
    int Runs = 1;
    std::string Stores = "sqlite,postgres";
};

// Takes arguments as flag and value pairs; a repeated flag keeps its last value. An unknown flag,
// a missing work directory or a number that does not parse throws, and main turns that into exit
// code 1.
Options Parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        const std::string value = argv[i + 1];
        if (flag == "--work-dir") {
            options.WorkDir = value;
        } else if (flag == "--pg-url") {
            options.PgUrl = value;
        } else if (flag == "--players") {
            options.Players = std::stoul(value);
        } else if (flag == "--stores") {
            options.Stores = value;
        } else if (flag == "--runs") {
            options.Runs = std::stoi(value);
        } else {
            throw std::runtime_error("unknown flag " + flag);
        }
    }
    if (options.WorkDir.empty()) {
        throw std::runtime_error("--work-dir is required");
    }
    return options;
}

// Each worker builds the text of one contiguous slice, and the slices are written in worker order,
// so the file runs from player 0 upwards whatever the thread timing. With 10 players and 4 workers
// the slices start at 0, 2, 5 and 7, and the last ends at 10. The whole text is held in memory
// before it is written.
void WriteLines(const std::string& file, std::size_t players) {
    // hardware_concurrency may return 0 when the count is unknown; the minimum also keeps the
    // division below from dividing by zero.
    const unsigned workers = std::max(2u, std::thread::hardware_concurrency());
    // Sized before any thread starts and never resized, so each worker can append to its own
    // string without a lock.
    std::vector<std::string> texts(workers);
    std::vector<std::thread> threads;
    for (unsigned w = 0; w < workers; ++w) {
        // `w` is captured by value because the loop goes on changing it; the rest is shared by
        // reference and outlives the threads through the joins below.
        threads.emplace_back([&, w] {
            for (std::size_t i = players * w / workers; i < players * (w + 1) / workers; ++i) {
                texts[w] += PlayerLine(i);
                texts[w] += '\n';
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    std::ofstream out(file, std::ios::binary);
    for (const std::string& text : texts) {
        out << text;
    }
    // Flushing before the check brings out errors still hidden in the buffer, such as a full disk.
    if (!out.flush()) {
        throw std::runtime_error("cannot write " + file);
    }
}

// The store is opened before the clock starts and closed after it stops, so the seconds cover the
// import command alone.
double TimeImport(const std::string& databaseUrl, const std::string& dataDir,
                  const std::string& lines) {
    auto storage = OpenStorage(databaseUrl, dataDir);
    std::string output;
    const auto start = std::chrono::steady_clock::now();
    // A non-zero result is a failure; the message keeps the first 400 characters of what the
    // command wrote.
    if (RunAdminCommand(*storage, {"admin", "import", lines}, output) != 0) {
        throw std::runtime_error("import: " + output.substr(0, 400));
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The command's first line goes to stderr, leaving stdout to the timings. Without a newline,
    // find gives npos and the whole text is printed.
    std::cerr << output.substr(0, output.find('\n')) << "\n";
    return seconds;
}

// Drops what an earlier run left, so each import meets an empty schema, and returns the URL with
// the search path set to it. Unqualified table names then resolve there.
std::string FreshSchema(const std::string& pgUrl) {
    const std::string schema = "bench_import";  // our own literal name
    pqxx::connection connection(pgUrl);
    // Outside a transaction each statement takes effect at once, so no commit is needed before the
    // import connects.
    pqxx::nontransaction work(connection);
    work.exec("DROP SCHEMA IF EXISTS " + schema + " CASCADE");
    work.exec("CREATE SCHEMA " + schema);
    // A URL ending in /db gains ?options=..., one ending in /db?user=x gains &options=...; %3D is
    // the encoded equals sign inside the option's value.
    const char separator = pgUrl.find('?') == std::string::npos ? '?' : '&';
    return pgUrl + separator + "options=-csearch_path%3D" + schema;
}

int Run(const Options& options) {
    namespace fs = std::filesystem;
    fs::create_directories(options.WorkDir);
    // The count is part of the name, so a run with another N does not pick up the wrong lines.
    const std::string lines =
        (fs::path(options.WorkDir) / fmt::format("players-{}.jsonl", options.Players)).string();
    if (!fs::exists(lines)) {
        std::cerr << "writing " << options.Players << " players...\n";
        WriteLines(lines, options.Players);
    }
    for (int run = 0; run < options.Runs; ++run) {
        if (options.Stores.find("sqlite") != std::string::npos) {
            const std::string dir = (fs::path(options.WorkDir) / "sqlite").string();
            // Clearing first gives an empty store even when an earlier run stopped halfway; the
            // second removal frees the disk space.
            fs::remove_all(dir);
            fs::create_directories(dir);
            std::cout << fmt::format("SQLite     {} players: {:6.2f} s\n", options.Players,
                                     TimeImport("", dir, lines));
            fs::remove_all(dir);
        }
        if (!options.PgUrl.empty() && options.Stores.find("postgres") != std::string::npos) {
            const std::string pgDir = (fs::path(options.WorkDir) / "pg").string();
            fs::create_directories(pgDir);
            // FreshSchema is an argument, so it finishes before TimeImport begins and is not
            // timed.
            std::cout << fmt::format("PostgreSQL {} players: {:6.2f} s\n", options.Players,
                                     TimeImport(FreshSchema(options.PgUrl), pgDir, lines));
        }
        // Shows each run's figures as they come, even when stdout is a pipe or a file.
        std::cout.flush();
    }
    return 0;
}

}  // namespace
}  // namespace deepvein::backend::bench

int main(int argc, char** argv) {
    try {
        return deepvein::backend::bench::Run(deepvein::backend::bench::Parse(argc, argv));
    } catch (const std::exception& failure) {
        std::cerr << "deepvein_import_speed: " << failure.what() << "\n";
        return 1;
    }
}
