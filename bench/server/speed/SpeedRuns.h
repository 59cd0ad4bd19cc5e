#pragma once

// The runs of the server's speed table: save throughput through HTTP, leaderboard latency
// through HTTP at a million players, Redis answering the same leaderboards, and a burst of
// password sign-ins while other players save.

#include <cstdint>
#include <string>
#include <vector>

#include "bench/server/speed/Latencies.h"

namespace deepvein::backend::bench {

struct SaveFigures {
    double SavesPerSecond = 0.0;
    Percentiles Latency;
    std::size_t Saves = 0;
    std::size_t DocumentBytes = 0;
    // PostgreSQL only: the cluster's CPU time (every process of it) over the saves timed;
    // negative for SQLite.
    double DatabaseCpuMsPerSave = -1.0;
};

struct BoardFigures {
    Percentiles TopCounter;  // top-100 of Taps
    Percentiles TopBig;      // top-100 of TotalMinedGold
    Percentiles OwnRank;     // the caller's rank
    // Redis only: the same three fetching what the HTTP answer holds, the rows' texts (name and
    // every statistic) and the caller's rank, instead of identifiers and scores alone.
    Percentiles TopCounterRows;
    Percentiles TopBigRows;
    Percentiles OwnRankRows;
    // With a Redis beside the server (RunLeaderboard's redisPort): each query timed in turn with
    // Redis answering it directly, request by request, so both meet the same load.
    struct PairedFigures {
        Percentiles TopCounter;         // top-100 of Taps through HTTP
        Percentiles TopCounterDirect;   // ZREVRANGE ... WITHSCORES
        Percentiles OwnRank;            // own rank through HTTP, in turn with ZREVRANK
        Percentiles OwnRankDirect;      // ZREVRANK
        Percentiles OwnRankForRows;     // own rank through HTTP, in turn with the next
        Percentiles OwnRankRowsDirect;  // the same data: the rank and the row's text
    };
    PairedFigures Paired;
    bool HasPaired = false;
    double LoadSeconds = 0.0;    // admin import of the players' JSON lines
    double ListenSeconds = 0.0;  // server start until it listens
    double StartSeconds = 0.0;   // server start until its first leaderboard answer
};

struct SignInFigures {
    Percentiles Answer;    // every answer, from when its request was due, so a backlog shows
    Percentiles SignedIn;  // from each player's planned start to the token, retries included
    std::size_t SignedInCount = 0;
    std::size_t Busy = 0;    // 503 answers (the hashing queue full), each retried after Retry-After
    std::size_t Failed = 0;  // any other status
    Percentiles Saves;       // the other players' saves during the burst
    std::size_t SavesDone = 0;
    double MemoryMiB = 0.0;  // resident memory above the burst's start, at its highest
    double Seconds = 0.0;    // from the first planned sign-in to the last token
};

// Rounds of losing the PostgreSQL primary under players saving through three servers.
struct FailoverRounds {
    std::vector<double> FirstAcknowledgedSeconds;  // per round, from the loss
    std::vector<double> LongestRefusalSeconds;     // per round
    std::size_t PlayersNotBack = 0;                // over all rounds
    std::size_t Refused = 0;
    std::size_t RefusedWithoutRetryAfter = 0;
    std::size_t OtherAnswers = 0;
    std::string FirstOtherAnswer;
    std::size_t LostSaves = 0;  // acknowledged, then not in the new primary
    std::size_t Acknowledged = 0;
};

struct StoreTarget {
    std::string Name;         // for messages
    std::string DatabaseUrl;  // empty: SQLite in DataDir
    std::string DataDir;      // fresh, removed by the caller
    std::string Leaderboard;  // empty: in memory; else the shared Redis boards' URL
};

// `clients` threads, each on its own kept-alive connection, replace their own ~3 KB document
// as fast as the servers acknowledge, for `seconds` after a one-second warm-up. With several
// `servers` (one store, one key, shared boards) the clients take them in turn, as a load
// balancer would spread them.
SaveFigures RunSaves(const StoreTarget& store, int clients, double seconds, int servers = 1);

// Writes `players` documents as JSON lines (the same players for every store), one per line.
void WritePlayerLines(const std::string& file, std::size_t players);

// Imports the lines of `playerLines` with the admin import command, starts a server on the
// store (with shared boards, the start builds them in Redis from the store) and times its first
// leaderboard answer, saves the caller's own document through HTTP
// and times `requests` sequential queries of each kind on one kept-alive connection, every
// answer parsed in full.
// With `redisPort` (Redis loaded by RunRedis) the queries are also timed in turn with Redis
// answering them directly (BoardFigures::Paired).
BoardFigures RunLeaderboard(const StoreTarget& store, const std::string& playerLines,
                            std::size_t players, int requests, std::uint16_t redisPort = 0);

// The same scores in two sorted sets of a running redis-server; ZREVRANGE 0 99 WITHSCORES and
// ZREVRANK, sequential on one connection, every reply parsed. Then the same queries as the
// HTTP answer needs them: beside the sets a hash of every player's row text (the server's
// own), read with the caller's rank (ZREVRANGE and ZREVRANK, then HMGET of those rows), every
// row read as JSON.
BoardFigures RunRedis(std::uint16_t port, std::size_t players, int requests);

// `existing` accounts (written straight to the store) sign in and `created` new ones sign up,
// spread evenly over `seconds`, each from a client of its own loopback address, with the
// production password cost; meanwhile `savers` other players save as fast as answered. A
// player told 503 comes back after its Retry-After.
SignInFigures RunSignInBurst(const StoreTarget& store, int existing, int created, double seconds,
                             int savers);

// `players` save through three servers on `store` (a schema on the failover cluster, shared
// boards) while `script` (tests/server/pg_failover.sh) loses the primary of the cluster in
// `clusterDir` `rounds` times, bringing the lost node back as standby between rounds.
FailoverRounds RunFailover(const StoreTarget& store, const std::string& script,
                           const std::string& clusterDir, int rounds, int players);

}  // namespace deepvein::backend::bench
