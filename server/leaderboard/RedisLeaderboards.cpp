#include "server/leaderboard/RedisLeaderboards.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <exception>
#include <future>
#include <limits>
#include <string_view>
#include <thread>

#include "protocol/LeaderboardQuery.h"
#include "server/leaderboard/RankText.h"
#include "server/observe/ServerLog.h"

namespace deepvein::backend {
namespace {

using protocol::IsBigNumberStatistic;
using protocol::kLeaderboardStatistics;

// One generation of the boards: the statistics' sorted sets, then the rows, the players and the
// banned set. The live one and the one a rebuild fills.
constexpr std::size_t kGenerationKeys = kStatisticCount + 3;
constexpr std::size_t kRowsKey = kStatisticCount;
constexpr std::size_t kPlayersKey = kStatisticCount + 1;
constexpr std::size_t kBannedKey = kStatisticCount + 2;
// While this key exists a rebuild runs, and saves and bans are noted for it as well. It is
// renewed with every batch, so a rebuilder that died frees it soon.
constexpr std::chrono::milliseconds kBuildingLease{15'000};
// Members or fields per command of the bulk load, and commands per round trip.
constexpr std::size_t kLoadBatch = 1000;
constexpr std::size_t kLoadPipeline = 16;
// Noted saves are replayed in steps of this many until fewer are left; the rest go with the swap.
constexpr std::size_t kReplayStep = 2000;

std::size_t PrefixWidth(std::size_t statistic) {
    return IsBigNumberStatistic(kLeaderboardStatistics[statistic]) ? kBigRankPrefixBytes
                                                                   : kCounterRankPrefixBytes;
}

// Where the statistic's prefix starts among a player's prefixes, which follow each other
// without a separator (they are binary); of kStatisticCount, their whole width.
std::size_t PrefixOffset(std::size_t statistic) {
    std::size_t offset = 0;
    for (std::size_t i = 0; i < statistic; ++i) {
        offset += PrefixWidth(i);
    }
    return offset;
}

// The widths and offsets as Lua tables (by statistic from 1), and the prefixes' whole width.
std::string PrefixLua() {
    std::string widths;
    std::string offsets;
    for (std::size_t i = 0; i < kStatisticCount; ++i) {
        const char* comma = i == 0 ? "" : ", ";
        widths += fmt::format("{}{}", comma, PrefixWidth(i));
        offsets += fmt::format("{}{}", comma, PrefixOffset(i));
    }
    return fmt::format("local WIDTH = {{{}}}\nlocal OFFSET = {{{}}}\nlocal PREFIXES = {}\n", widths,
                       offsets, PrefixOffset(kStatisticCount));
}

// Each statistic's version: raised whenever a change reaches the rows a page can show, so a
// server keeps its rows exactly until then. A version missing (Redis lost its data) starts again
// from the clock in microseconds, above any it had before.
constexpr const char* kVersionLua = R"lua(
local function bump(versions, statistic)
  local field = tostring(statistic)
  if redis.call('HEXISTS', versions, field) == 0 then
    local now = redis.call('TIME')
    redis.call('HSET', versions, field, now[1] .. string.format('%06d', now[2]))
  end
  redis.call('HINCRBY', versions, field, 1)
end
)lua";

// Shared by the scripts: KEYS[1..13] the live generation, KEYS[14..26] the new one,
// KEYS[27] the rebuild flag, KEYS[28] the bans noted during a rebuild (uid -> 0|1), KEYS[29] the
// statistics' versions, KEYS[30] the saves noted during a rebuild (uid -> record, then row)
// and KEYS[31] their uids in order. A player's record is "<sequence> <0|1 banned> " and then
// the ten binary prefixes (RankText.h) back to back, PREFIXES bytes in all: every reader slices
// them by width, since any byte may occur in them. SHOWN: the most rows a page shows.
const std::string& CommonLua() {
    static const std::string lua = std::string(kVersionLua) + PrefixLua() + "local SHOWN = " +
                                   std::to_string(protocol::kMaxLeaderboardLimit) + R"lua(
local raised = {}
local function shown(statistic, rank)
  if rank and rank < SHOWN and not raised[statistic] then
    raised[statistic] = true
    bump(KEYS[29], statistic)
  end
end
-- A record's or noted save's sequence, ban and prefixes, and where the prefixes end.
local function parse(text)
  local _, stop, sequence, banned = string.find(text, '^(%d+) ([01]) ')
  return sequence, banned, string.sub(text, stop + 1, stop + PREFIXES), stop + PREFIXES
end
local function record(base, uid)
  local text = redis.call('HGET', KEYS[base + 11], uid)
  if not text then return nil end
  local sequence, banned, prefixes = parse(text)
  return sequence, banned, prefixes
end
-- Statistic i's prefix (from 0).
local function prefix(prefixes, i)
  local from = OFFSET[i + 1] + 1
  return string.sub(prefixes, from, from + WIDTH[i + 1] - 1)
end
local function place(base, uid, prefixes, add)
  for i = 0, 9 do
    local key, member = KEYS[base + i], prefix(prefixes, i) .. uid
    if add then
      redis.call('ZADD', key, 0, member)
      if base == 1 then shown(i, redis.call('ZRANK', key, member)) end
    else
      if base == 1 then shown(i, redis.call('ZRANK', key, member)) end
      redis.call('ZREM', key, member)
    end
  end
end
-- From the old prefixes to the new: a member that stays is left in its set (its row text may
-- still have changed).
local function move(base, uid, oldPrefixes, prefixes)
  for i = 0, 9 do
    local key, old, now = KEYS[base + i], prefix(oldPrefixes, i), prefix(prefixes, i)
    local member = now .. uid
    if old == now then
      if base == 1 then shown(i, redis.call('ZRANK', key, member)) end
    else
      local was = old .. uid
      if base == 1 then shown(i, redis.call('ZRANK', key, was)) end
      redis.call('ZREM', key, was)
      redis.call('ZADD', key, 0, member)
      if base == 1 then shown(i, redis.call('ZRANK', key, member)) end
    end
  end
end
local function ban(base, uid, banned)
  local sequence, was, prefixes = record(base, uid)
  if not sequence or was == banned then return end
  place(base, uid, prefixes, banned == '0')
  redis.call('HSET', KEYS[base + 11], uid, sequence .. ' ' .. banned .. ' ' .. prefixes)
  if banned == '1' then
    redis.call('SADD', KEYS[base + 12], uid)
  else
    redis.call('SREM', KEYS[base + 12], uid)
  end
end
local function later(a, b)
  if #a ~= #b then return #a > #b end
  return a > b
end
-- Takes the save into one generation unless a later one of that player is in.
local function upsert(base, uid, sequence, banned, row, prefixes)
  local oldSequence, oldBanned, oldPrefixes = record(base, uid)
  if oldSequence and not later(sequence, oldSequence) then return 0 end
  local wasIn, isIn = oldSequence and oldBanned == '0', banned == '0'
  if wasIn and isIn then
    move(base, uid, oldPrefixes, prefixes)
  elseif wasIn then
    place(base, uid, oldPrefixes, false)
  elseif isIn then
    place(base, uid, prefixes, true)
  end
  redis.call('HSET', KEYS[base + 11], uid, sequence .. ' ' .. banned .. ' ' .. prefixes)
  redis.call('HSET', KEYS[base + 10], uid, row)
  if isIn then
    redis.call('SREM', KEYS[base + 12], uid)
  else
    redis.call('SADD', KEYS[base + 12], uid)
  end
  return 1
end
local function building()
  return redis.call('EXISTS', KEYS[27]) == 1
end
-- The saves noted during a rebuild, up to `most` of them, into the new generation.
local function replay(most)
  for _ = 1, most do
    local uid = redis.call('LPOP', KEYS[31])
    if not uid then break end
    local text = redis.call('HGET', KEYS[30], uid)
    if text then
      redis.call('HDEL', KEYS[30], uid)
      local sequence, banned, prefixes, stop = parse(text)
      upsert(14, uid, sequence, banned, string.sub(text, stop + 1), prefixes)
    end
  end
  return redis.call('LLEN', KEYS[31])
end
)lua";
    return lua;
}

// ARGV: uid, sequence, banned, row text, the prefixes.
const RedisScript& UpsertScript() {
    static const RedisScript script(CommonLua() + R"lua(
local uid, sequence, banned, row, prefixes = ARGV[1], ARGV[2], ARGV[3], ARGV[4], ARGV[5]
local applied = upsert(1, uid, sequence, banned, row, prefixes)
if building() then
  local noted = redis.call('HGET', KEYS[30], uid)
  if not noted or later(sequence, string.match(noted, '^%d+')) then
    redis.call('HSET', KEYS[30], uid, sequence .. ' ' .. banned .. ' ' .. prefixes .. row)
    redis.call('RPUSH', KEYS[31], uid)
  end
end
return applied
)lua");
    return script;
}

// ARGV: uid, banned.
const RedisScript& BanScript() {
    static const RedisScript script(CommonLua() + R"lua(
ban(1, ARGV[1], ARGV[2])
if building() then redis.call('HSET', KEYS[28], ARGV[1], ARGV[2]) end
return 1
)lua");
    return script;
}

// ARGV: every banned uid.
const RedisScript& SyncBansScript() {
    static const RedisScript script(CommonLua() + R"lua(
local wanted = {}
for i = 1, #ARGV do wanted[ARGV[i]] = true end
local noting = building()
for _, uid in ipairs(redis.call('SMEMBERS', KEYS[13])) do
  if not wanted[uid] then
    ban(1, uid, '0')
    if noting then redis.call('HSET', KEYS[28], uid, '0') end
  end
end
for i = 1, #ARGV do
  ban(1, ARGV[i], '1')
  if noting then redis.call('HSET', KEYS[28], ARGV[i], '1') end
end
return 1
)lua");
    return script;
}

// ARGV: how many noted saves to replay at most. Answers how many are left.
const RedisScript& ReplayScript() {
    static const RedisScript script(CommonLua() + R"lua(
return replay(tonumber(ARGV[1]))
)lua");
    return script;
}

// ARGV: the built marker's text. Replays the saves and bans noted during the rebuild into the
// new generation, moves every new key over its live one (or drops the live one when the new is
// empty; the old values are freed in the background) and raises every statistic's version,
// atomically.
const RedisScript& SwapScript() {
    static const RedisScript script(CommonLua() + R"lua(
while replay(1000000) > 0 do end
local bans = redis.call('HGETALL', KEYS[28])
for i = 1, #bans, 2 do ban(14, bans[i], bans[i + 1]) end
for i = 1, 13 do
  if redis.call('EXISTS', KEYS[13 + i]) == 1 then
    redis.call('UNLINK', KEYS[i])
    redis.call('RENAME', KEYS[13 + i], KEYS[i])
  else
    redis.call('UNLINK', KEYS[i])
  end
end
redis.call('DEL', KEYS[27], KEYS[28], KEYS[30], KEYS[31])
redis.call('SET', KEYS[32], ARGV[1])
for statistic = 0, 9 do bump(KEYS[29], statistic) end
return 1
)lua");
    return script;
}

// KEYS: the statistic's set, rows, players, versions. ARGV: caller, where the statistic's prefix
// starts among a player's prefixes (from 0) and its width, rows to read, the statistic (from 0)
// and the version of the rows the server keeps ('' for none). Answers {the caller's rank or 0,
// the statistic's version, 1 and the rows' texts when they are read}: they are unless the kept
// ones are still that version.
const RedisScript& PageScript() {
    static const RedisScript script(R"lua(
local caller, offset = ARGV[1], tonumber(ARGV[2])
local width, limit = tonumber(ARGV[3]), tonumber(ARGV[4])
local version = redis.call('HGET', KEYS[4], ARGV[5]) or ''
local rank = 0
local text = redis.call('HGET', KEYS[3], caller)
if text then
  local _, stop, banned = string.find(text, '^%d+ ([01]) ')
  if banned == '0' then
    local from = stop + offset + 1
    local place = redis.call('ZRANK', KEYS[1], string.sub(text, from, from + width - 1) .. caller)
    if place then rank = place + 1 end
  end
end
if version ~= '' and version == ARGV[6] then return {rank, version} end
local answer = {rank, version, 1}
local members = redis.call('ZRANGE', KEYS[1], 0, limit - 1)
if #members > 0 then
  local uids = {}
  for i, member in ipairs(members) do uids[i] = string.sub(member, width + 1) end
  for _, row in ipairs(redis.call('HMGET', KEYS[2], unpack(uids))) do
    if row then answer[#answer + 1] = row end
  end
end
return answer
)lua");
    return script;
}

std::string Prefixes(const LeaderboardEntry& entry) {
    std::string text;
    text.reserve(PrefixOffset(kStatisticCount));
    for (std::size_t i = 0; i < kStatisticCount; ++i) {
        AppendRankPrefix(text, entry.Keys[i], IsBigNumberStatistic(kLeaderboardStatistics[i]));
    }
    return text;
}

std::vector<std::string> UpsertArgs(const LeaderboardEntry& entry) {
    assert(entry.Sequence >= 0);
    return {entry.Uid, std::to_string(entry.Sequence), entry.Banned ? "1" : "0", RowJson(entry),
            Prefixes(entry)};
}

std::string Record(const LeaderboardEntry& entry) {
    return std::to_string(entry.Sequence) + (entry.Banned ? " 1 " : " 0 ") + Prefixes(entry);
}

std::int64_t WallMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Redis's clock in ms from a TIME reply.
std::int64_t TimeMs(const RedisReply& time) {
    if (time.Items.size() != 2) {
        throw RedisError("redis: unexpected TIME reply");
    }
    return std::stoll(time.Items[0].Text) * 1000 + std::stoll(time.Items[1].Text) / 1000;
}

// The primary's replication id: a new one after a failover or a restart, either of which may
// have lost the last writes.
std::string ReplicationId(const RedisReply& info) {
    constexpr std::string_view kField = "master_replid:";
    const std::string& text = info.Text;
    const auto at = text.find(kField);
    if (at == std::string::npos) {
        return {};
    }
    const auto from = at + kField.size();
    return text.substr(from, text.find_first_of("\r\n", from) - from);
}

// A rebuild may miss a save that failed to reach Redis this close to its start.
constexpr std::int64_t kMissMarginMs = 250;

}  // namespace

struct RedisLeaderboards::Keys {
    explicit Keys(const std::string& keyPrefix) {
        // The members' form is part of the keys' name: servers of an earlier form (hex
        // prefixes, under "lb:") keep to their own keys instead of misreading these.
        const std::string prefix = keyPrefix + "lb:v2:";
        auto generation = [&](const std::string& base) {
            for (std::size_t i = 0; i < kStatisticCount; ++i) {
                All.push_back(base + "board:" + std::to_string(i));
            }
            All.push_back(base + "rows");
            All.push_back(base + "players");
            All.push_back(base + "banned");
        };
        generation(prefix);
        generation(prefix + "new:");
        All.push_back(prefix + "building");
        All.push_back(prefix + "new:bans");
        Versions = prefix + "versions";
        All.push_back(Versions);
        All.push_back(prefix + "new:saves");
        All.push_back(prefix + "new:order");
        Built = prefix + "built";
        All.push_back(Built);
        for (std::size_t i = 0; i < kStatisticCount; ++i) {
            Pages.push_back({Live(i), Live(kRowsKey), Live(kPlayersKey), Versions});
            PageWhere.push_back({std::to_string(PrefixOffset(i)), std::to_string(PrefixWidth(i)),
                                 std::to_string(i)});
        }
    }
    const std::string& Live(std::size_t i) const { return All[i]; }
    const std::string& New(std::size_t i) const { return All[kGenerationKeys + i]; }
    const std::string& Building() const { return All[2 * kGenerationKeys]; }
    const std::string& NewBans() const { return All[2 * kGenerationKeys + 1]; }
    const std::string& NewSaves() const { return All[2 * kGenerationKeys + 3]; }
    const std::string& NewOrder() const { return All[2 * kGenerationKeys + 4]; }

    std::vector<std::string> All;  // the scripts' KEYS, in their order
    std::string Built;
    std::string Versions;
    std::vector<std::vector<std::string>> Pages;  // by statistic: the page script's KEYS
    // By statistic: its prefix's offset and width, and its number, as the page script's ARGV.
    std::vector<std::array<std::string, 3>> PageWhere;
};

RedisLeaderboards::RedisLeaderboards(RedisClient& redis, std::chrono::milliseconds rowsFor)
    : _redis(redis), _keys(std::make_unique<Keys>(redis.KeyPrefix())), _rowsFor(rowsFor) {
    static_assert(kStatisticCount == 10, "the scripts' key numbers assume ten statistics");
}

RedisLeaderboards::~RedisLeaderboards() = default;

void RedisLeaderboards::Upsert(const LeaderboardEntry& entry) {
    try {
        _redis.Eval(UpsertScript(), _keys->All, UpsertArgs(entry));
    } catch (const RedisError& failure) {
        // The save is committed; failing its answer now would only make the game retry it.
        ServerLog::Warning(std::string("leaderboards miss a save until rebuilt: ") +
                           failure.what());
        const std::int64_t at = WallMs() + _clockOffsetMs.load() + kMissMarginMs;
        std::int64_t was = _missedAtMs.load();
        while (was < at && !_missedAtMs.compare_exchange_weak(was, at)) {
        }
    }
}

void RedisLeaderboards::SetBanned(const std::string& uid, bool banned) {
    _redis.Eval(BanScript(), _keys->All, {uid, banned ? "1" : "0"});
}

void RedisLeaderboards::SyncBans(const std::vector<std::string>& banned) {
    _redis.Eval(SyncBansScript(), _keys->All, banned);
}

RedisLeaderboards::PageCall RedisLeaderboards::StartPage(std::size_t statistic, std::size_t limit,
                                                         const std::string& caller) const {
    assert(statistic < kStatisticCount);
    PageCall call;
    call.At = std::chrono::steady_clock::now();
    const bool keeping = _rowsFor.count() > 0;
    if (keeping) {
        std::lock_guard lock(_cacheMutex);
        call.Kept = _kept[statistic];
        if (call.Kept && (call.At - call.Kept->At >= _rowsFor || call.Kept->Read < limit)) {
            call.Kept.reset();
        }
    }
    // Rows are read for every limit up to kKeptRows at once, so the pages of one statistic share
    // them; the caller's rank is read every time.
    call.Read = keeping ? std::max(limit, kKeptRows) : limit;
    const auto& where = _keys->PageWhere[statistic];
    call.Args = {caller,   where[0],
                 where[1], std::to_string(call.Read),
                 where[2], call.Kept ? call.Kept->Version : std::string()};
    return call;
}

LeaderboardPage RedisLeaderboards::FinishPage(std::size_t statistic, std::size_t limit,
                                              PageCall call, const RedisReply& reply) const {
    if (reply.Type != RedisReply::Kind::Array || reply.Items.size() < 2 ||
        reply.Items[0].Type != RedisReply::Kind::Integer) {
        throw RedisError("redis: unexpected leaderboard reply");
    }
    std::shared_ptr<const KeptRows> kept = std::move(call.Kept);
    if (reply.Items.size() > 2) {  // read again: none kept, or a save or ban changed them
        auto made = std::make_shared<KeptRows>();
        made->At = call.At;
        made->Read = call.Read;
        made->Version = reply.Items[1].Text;
        made->Ends.reserve(reply.Items.size() - 3);
        std::size_t bytes = 0;
        for (std::size_t i = 3; i < reply.Items.size(); ++i) {
            bytes += reply.Items[i].Text.size() + 1;
        }
        made->Text.reserve(bytes);
        for (std::size_t i = 3; i < reply.Items.size(); ++i) {
            if (i != 3) {
                made->Text += ',';
            }
            made->Text += reply.Items[i].Text;
            made->Ends.push_back(made->Text.size());
        }
        if (_rowsFor.count() > 0 && !made->Version.empty()) {
            std::lock_guard lock(_cacheMutex);
            _kept[statistic] = made;
        }
        kept = std::move(made);
    } else if (!kept) {
        throw RedisError("redis: unexpected leaderboard reply");
    }
    LeaderboardPage page;
    if (reply.Items[0].Integer > 0) {
        page.OwnRank = static_cast<std::size_t>(reply.Items[0].Integer);
    }
    page.Count = std::min(limit, kept->Ends.size());
    page.SharedBytes = page.Count == 0 ? 0 : kept->Ends[page.Count - 1];
    page.SharedRows = std::shared_ptr<const std::string>(kept, &kept->Text);
    return page;
}

LeaderboardPage RedisLeaderboards::Page(std::size_t statistic, std::size_t limit,
                                        const std::string& caller) const {
    PageCall call = StartPage(statistic, limit, caller);
    const RedisReply reply = _redis.Eval(PageScript(), _keys->Pages[statistic], call.Args);
    return FinishPage(statistic, limit, std::move(call), reply);
}

bool RedisLeaderboards::PageOnLoop(IoLoop& loop, std::size_t statistic, std::size_t limit,
                                   const std::string& caller,
                                   std::function<void(std::optional<LeaderboardPage>)> done) const {
    auto call = std::make_shared<PageCall>(StartPage(statistic, limit, caller));
    return _loopRedis.Eval(
        loop, PageScript(), _keys->Pages[statistic], call->Args,
        [this, statistic, limit, call, done = std::move(done)](std::optional<RedisReply> reply) {
            if (!reply) {
                return done(std::nullopt);
            }
            std::optional<LeaderboardPage> page;
            try {
                page = FinishPage(statistic, limit, std::move(*call), *reply);
            } catch (const RedisError&) {
                // An odd reply: the blocking path tells the caller what went wrong.
            }
            done(std::move(page));
        });
}

std::size_t RedisLeaderboards::Size() const {
    return static_cast<std::size_t>(_redis.Run({"HLEN", _keys->Live(kPlayersKey)}).Integer);
}

RedisLeaderboards::BuiltState RedisLeaderboards::Look() const {
    const std::int64_t before = WallMs();
    const auto replies = _redis.Pipeline(
        {{"GET", _keys->Built}, {"INFO", "replication"}, {"TIME"}, {"EXISTS", _keys->Building()}});
    const std::int64_t after = WallMs();
    _clockOffsetMs = TimeMs(replies[2]) - (before + after) / 2;
    BuiltState state;
    state.Present = !replies[0].IsNil();
    state.Building = replies[3].Integer == 1;
    if (state.Present) {
        const std::string& marker = replies[0].Text;
        const auto space = marker.find(' ');
        const std::string replid = marker.substr(0, space);
        const std::int64_t startMs =
            space == std::string::npos ? 0 : std::stoll(marker.substr(space + 1));
        const std::int64_t missed = _missedAtMs.load();
        state.Current = replid == ReplicationId(replies[1]) && (missed == 0 || startMs >= missed);
        if (state.Current && missed != 0) {
            std::int64_t expected = missed;  // a newer miss stays
            _missedAtMs.compare_exchange_strong(expected, 0);
        }
    }
    _present = state.Present;
    return state;
}

bool RedisLeaderboards::Built() const {
    return Look().Current;
}

bool RedisLeaderboards::NeedsRebuild() {
    const BuiltState state = Look();
    return !state.Current && !state.Building;
}

namespace {

// Runs `tasks` on a few threads of their own (Redis does one at a time, but making and sending
// the next commands overlaps with its work); the first failure is thrown once all have stopped.
void RunTasks(std::vector<std::function<void()>>& tasks) {
    constexpr std::size_t kThreads = 4;
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    std::exception_ptr failure;
    std::mutex failureMutex;
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < std::min(kThreads, tasks.size()); ++t) {
        threads.emplace_back([&] {
            for (std::size_t i = next++; i < tasks.size() && !failed; i = next++) {
                try {
                    tasks[i]();
                } catch (...) {
                    std::lock_guard lock(failureMutex);
                    if (!failure) {
                        failure = std::current_exception();
                    }
                    failed = true;
                }
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

}  // namespace

bool RedisLeaderboards::Rebuild(const EntrySource& source, std::size_t* loaded) {
    const std::string lease = std::to_string(kBuildingLease.count());
    if (_redis.Run({"SET", _keys->Building(), "1", "NX", "PX", lease}).IsNil()) {
        return false;
    }
    try {
        // From here on saves and bans are noted for the new generation too; whatever was left of
        // an earlier, broken rebuild goes first. A save landing before this is in the store's
        // read below.
        RedisCommand drop = {"UNLINK", _keys->NewBans(), _keys->NewSaves(), _keys->NewOrder()};
        for (std::size_t i = 0; i < kGenerationKeys; ++i) {
            drop.push_back(_keys->New(i));
        }
        const auto started = _redis.Pipeline({drop, {"TIME"}, {"INFO", "replication"}});
        const std::string marker =
            ReplicationId(started[2]) + " " + std::to_string(TimeMs(started[1]));
        const RedisCommand renew = {"PEXPIRE", _keys->Building(), lease};

        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        std::vector<LeaderboardEntry> entries;
        source([&](const LeaderboardEntry& entry) {
            entries.push_back(entry);
            if (entries.size() % 200'000 == 0) {
                _redis.Run(renew);
            }
        });
        const auto read = Clock::now();
        BulkLoad(entries, renew);
        const auto bulk = Clock::now();
        // The saves noted meanwhile, most of them outside the swap so Redis is not held long.
        while (_redis.Eval(ReplayScript(), _keys->All, {std::to_string(kReplayStep)}).Integer >
               static_cast<std::int64_t>(kReplayStep)) {
            _redis.Run(renew);
        }
        _redis.Eval(SwapScript(), _keys->All, {marker});
        _present = true;
        auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
        ServerLog::Info(fmt::format(
            "shared leaderboards rebuilt: {} players; {:.1f} s reading the store, {:.1f} s loading "
            "Redis, {:.1f} s replaying the saves meanwhile and swapping",
            entries.size(), seconds(read - start), seconds(bulk - read),
            seconds(Clock::now() - bulk)));
        if (loaded != nullptr) {
            *loaded = entries.size();
        }
    } catch (...) {
        try {
            _redis.Run({"DEL", _keys->Building()});
        } catch (const RedisError&) {
            // The lease runs out by itself.
        }
        throw;
    }
    return true;
}

void RedisLeaderboards::BulkLoad(const std::vector<LeaderboardEntry>& entries,
                                 const RedisCommand& renew) {
    // Commands of `batch` members each, `kLoadPipeline` to a round trip, the lease renewed in each.
    auto send = [&](const std::string& command, const std::string& key, std::size_t count,
                    std::size_t perItem,
                    const std::function<void(std::size_t, RedisCommand&)>& add) {
        std::vector<RedisCommand> round;
        for (std::size_t first = 0; first < count; first += kLoadBatch) {
            RedisCommand call = {command, key};
            call.reserve(2 + kLoadBatch * perItem);
            for (std::size_t i = first; i < std::min(count, first + kLoadBatch); ++i) {
                add(i, call);
            }
            round.push_back(std::move(call));
            if (round.size() == kLoadPipeline) {
                round.push_back(renew);
                _redis.Pipeline(round);
                round.clear();
            }
        }
        if (!round.empty()) {
            _redis.Pipeline(round);
        }
    };
    assert(entries.size() <= std::numeric_limits<std::uint32_t>::max());
    std::vector<std::uint32_t> shown;  // the players not banned
    std::vector<std::uint32_t> banned;
    for (std::uint32_t i = 0; i < entries.size(); ++i) {
        (entries[i].Banned ? banned : shown).push_back(i);
    }
    // Redis does one command at a time and must never wait for us: every statistic's order is
    // made from the start on a thread of its own (players sorted by their members' bytes, so no
    // member is made twice), while the senders begin with the hashes, which need no order.
    std::vector<std::future<std::vector<std::uint32_t>>> orders;
    for (std::size_t statistic = 0; statistic < kStatisticCount; ++statistic) {
        orders.push_back(std::async(std::launch::async, [&entries, &shown, statistic] {
            const bool big = IsBigNumberStatistic(kLeaderboardStatistics[statistic]);
            std::vector<std::uint32_t> order = shown;
            std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
                return RankMemberBefore(entries[a].Keys[statistic], entries[a].Uid,
                                        entries[b].Keys[statistic], entries[b].Uid, big);
            });
            return order;
        }));
    }
    std::vector<std::function<void()>> tasks;
    tasks.emplace_back([&] {
        send("HSET", _keys->New(kRowsKey), entries.size(), 2,
             [&](std::size_t i, RedisCommand& call) {
                 call.push_back(entries[i].Uid);
                 call.push_back(RowJson(entries[i]));
             });
    });
    tasks.emplace_back([&] {
        send("HSET", _keys->New(kPlayersKey), entries.size(), 2,
             [&](std::size_t i, RedisCommand& call) {
                 call.push_back(entries[i].Uid);
                 call.push_back(Record(entries[i]));
             });
        send("SADD", _keys->New(kBannedKey), banned.size(), 1,
             [&](std::size_t i, RedisCommand& call) { call.push_back(entries[banned[i]].Uid); });
    });
    for (std::size_t statistic = 0; statistic < kStatisticCount; ++statistic) {
        tasks.emplace_back([&, statistic] {
            const bool big = IsBigNumberStatistic(kLeaderboardStatistics[statistic]);
            const std::vector<std::uint32_t> order = orders[statistic].get();
            // In order, a sorted set grows at one end: about twice as fast for Redis.
            send("ZADD", _keys->New(statistic), order.size(), 2,
                 [&](std::size_t i, RedisCommand& call) {
                     const LeaderboardEntry& entry = entries[order[i]];
                     call.emplace_back("0");
                     call.push_back(RankMember(entry.Keys[statistic], big, entry.Uid));
                 });
        });
    }
    RunTasks(tasks);
}

}  // namespace deepvein::backend
