#include "server/leaderboard/RedisLeaderboards.h"

#include <cassert>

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
// Saves and bans during a rebuild go to both generations while this key exists.
constexpr std::chrono::milliseconds kBuildingLease{120'000};
constexpr std::size_t kLoadBatch = 2000;

// Shared by the scripts: KEYS[1..13] the live generation, KEYS[14..26] the new one,
// KEYS[27] the rebuild flag, KEYS[28] the bans set during a rebuild for players it has not
// loaded yet (the store's read may predate them). A player's record is
// "<sequence> <0|1 banned> <prefix>...".
constexpr const char* kCommonLua = R"lua(
local function record(base, uid)
  local text = redis.call('HGET', KEYS[base + 11], uid)
  if not text then return nil end
  local sequence, banned, prefixes = string.match(text, '^(%d+) ([01]) (.*)$')
  return sequence, banned, prefixes
end
local function place(base, uid, prefixes, add)
  local i = 0
  for prefix in string.gmatch(prefixes, '%S+') do
    if add then
      redis.call('ZADD', KEYS[base + i], 0, prefix .. uid)
    else
      redis.call('ZREM', KEYS[base + i], prefix .. uid)
    end
    i = i + 1
  end
end
local function ban(base, uid, banned)
  local sequence, was, prefixes = record(base, uid)
  if not sequence and base == 14 then redis.call('HSET', KEYS[28], uid, banned) end
  if not sequence or was == banned then return end
  place(base, uid, prefixes, banned == '0')
  redis.call('HSET', KEYS[base + 11], uid, sequence .. ' ' .. banned .. ' ' .. prefixes)
  if banned == '1' then
    redis.call('SADD', KEYS[base + 12], uid)
  else
    redis.call('SREM', KEYS[base + 12], uid)
  end
end
local function targets(mode)
  if mode == 'load' then return {14} end
  if redis.call('EXISTS', KEYS[27]) == 1 then return {1, 14} end
  return {1}
end
)lua";

// ARGV: uid, sequence, banned, row text, prefixes joined by spaces, mode ("save" or "load").
const RedisScript& UpsertScript() {
    static const RedisScript script(std::string(kCommonLua) + R"lua(
local uid, sequence, banned, row, prefixes = ARGV[1], ARGV[2], ARGV[3], ARGV[4], ARGV[5]
if ARGV[6] == 'load' then banned = redis.call('HGET', KEYS[28], uid) or banned end
local function later(a, b)
  if #a ~= #b then return #a > #b end
  return a > b
end
local applied = 0
for _, base in ipairs(targets(ARGV[6])) do
  local oldSequence, oldBanned, oldPrefixes = record(base, uid)
  if not oldSequence or later(sequence, oldSequence) then
    if oldSequence and oldBanned == '0' then place(base, uid, oldPrefixes, false) end
    redis.call('HSET', KEYS[base + 11], uid, sequence .. ' ' .. banned .. ' ' .. prefixes)
    redis.call('HSET', KEYS[base + 10], uid, row)
    if banned == '0' then
      place(base, uid, prefixes, true)
      redis.call('SREM', KEYS[base + 12], uid)
    else
      redis.call('SADD', KEYS[base + 12], uid)
    end
    applied = 1
  end
end
return applied
)lua");
    return script;
}

// ARGV: uid, banned.
const RedisScript& BanScript() {
    static const RedisScript script(std::string(kCommonLua) + R"lua(
for _, base in ipairs(targets('save')) do ban(base, ARGV[1], ARGV[2]) end
return 1
)lua");
    return script;
}

// ARGV: every banned uid.
const RedisScript& SyncBansScript() {
    static const RedisScript script(std::string(kCommonLua) + R"lua(
local wanted = {}
for i = 1, #ARGV do wanted[ARGV[i]] = true end
for _, base in ipairs(targets('save')) do
  for _, uid in ipairs(redis.call('SMEMBERS', KEYS[base + 12])) do
    if not wanted[uid] then ban(base, uid, '0') end
  end
  for i = 1, #ARGV do ban(base, ARGV[i], '1') end
end
return 1
)lua");
    return script;
}

// KEYS: the statistic's set, rows, players. ARGV: limit (0: the rank alone), caller, statistic
// (from 0), prefix width. Answers {caller's rank or 0, rows joined by commas, row count}.
const RedisScript& PageScript() {
    static const RedisScript script(R"lua(
local limit, caller, statistic, width = tonumber(ARGV[1]), ARGV[2], tonumber(ARGV[3]), tonumber(ARGV[4])
local members = {}
if limit > 0 then members = redis.call('ZRANGE', KEYS[1], 0, limit - 1) end
local uids = {}
for i, member in ipairs(members) do uids[i] = string.sub(member, width + 1) end
local rows = {}
if #uids > 0 then
  for _, row in ipairs(redis.call('HMGET', KEYS[2], unpack(uids))) do
    if row then rows[#rows + 1] = row end
  end
end
local rank = 0
local text = redis.call('HGET', KEYS[3], caller)
if text then
  local banned, prefixes = string.match(text, '^%d+ ([01]) (.*)$')
  if banned == '0' then
    local i = 0
    for prefix in string.gmatch(prefixes, '%S+') do
      if i == statistic then
        local place = redis.call('ZRANK', KEYS[1], prefix .. caller)
        if place then rank = place + 1 end
      end
      i = i + 1
    end
  end
end
return {rank, table.concat(rows, ','), #rows}
)lua");
    return script;
}

// KEYS: live generation, new generation, rebuild bans, rebuild flag, built marker. Moves every
// new key over its live one (or drops the live one when the new is empty), atomically.
const RedisScript& SwapScript() {
    static const RedisScript script(R"lua(
local count = (#KEYS - 3) / 2
for i = 1, count do
  if redis.call('EXISTS', KEYS[count + i]) == 1 then
    redis.call('RENAME', KEYS[count + i], KEYS[i])
  else
    redis.call('DEL', KEYS[i])
  end
end
redis.call('DEL', KEYS[#KEYS - 2], KEYS[#KEYS - 1])
redis.call('SET', KEYS[#KEYS], '1')
return 1
)lua");
    return script;
}

std::string Prefixes(const LeaderboardEntry& entry) {
    std::string text;
    text.reserve(kStatisticCount * (kBigRankPrefixBytes + 1));
    for (std::size_t i = 0; i < kStatisticCount; ++i) {
        if (i != 0) {
            text += ' ';
        }
        text += RankPrefix(entry.Keys[i], IsBigNumberStatistic(kLeaderboardStatistics[i]));
    }
    return text;
}

std::vector<std::string> UpsertArgs(const LeaderboardEntry& entry, const char* mode) {
    assert(entry.Sequence >= 0);
    return {entry.Uid,
            std::to_string(entry.Sequence),
            entry.Banned ? "1" : "0",
            RowJson(entry),
            Prefixes(entry),
            mode};
}

}  // namespace

struct RedisLeaderboards::Keys {
    explicit Keys(const std::string& prefix) {
        auto generation = [&](const std::string& base) {
            for (std::size_t i = 0; i < kStatisticCount; ++i) {
                All.push_back(base + "board:" + std::to_string(i));
            }
            All.push_back(base + "rows");
            All.push_back(base + "players");
            All.push_back(base + "banned");
        };
        generation(prefix + "lb:");
        generation(prefix + "lb:new:");
        All.push_back(prefix + "lb:building");
        All.push_back(prefix + "lb:new:bans");
        Built = prefix + "lb:built";
    }
    const std::string& Live(std::size_t i) const { return All[i]; }
    const std::string& New(std::size_t i) const { return All[kGenerationKeys + i]; }
    const std::string& Building() const { return All[2 * kGenerationKeys]; }
    const std::string& NewBans() const { return All[2 * kGenerationKeys + 1]; }

    std::vector<std::string> All;  // the scripts' KEYS, in their order
    std::string Built;
};

RedisLeaderboards::RedisLeaderboards(RedisClient& redis, std::chrono::milliseconds rowsFor)
    : _redis(redis), _keys(std::make_unique<Keys>(redis.KeyPrefix())), _rowsFor(rowsFor) {}

RedisLeaderboards::~RedisLeaderboards() = default;

void RedisLeaderboards::Upsert(const LeaderboardEntry& entry) {
    try {
        _redis.Eval(UpsertScript(), _keys->All, UpsertArgs(entry, "save"));
    } catch (const RedisError& failure) {
        // The save is committed; failing its answer now would only make the game retry it.
        ServerLog::Warning(std::string("leaderboards miss a save until rebuilt: ") +
                           failure.what());
        _missedWrites = true;
    }
}

void RedisLeaderboards::SetBanned(const std::string& uid, bool banned) {
    _redis.Eval(BanScript(), _keys->All, {uid, banned ? "1" : "0"});
}

void RedisLeaderboards::SyncBans(const std::vector<std::string>& banned) {
    _redis.Eval(SyncBansScript(), _keys->All, banned);
}

LeaderboardPage RedisLeaderboards::Page(std::size_t statistic, std::size_t limit,
                                        const std::string& caller) const {
    assert(statistic < kStatisticCount);
    const auto now = std::chrono::steady_clock::now();
    const std::pair key{statistic, limit};
    LeaderboardPage page;
    bool cached = false;
    if (_rowsFor.count() > 0) {
        std::lock_guard lock(_cacheMutex);
        if (auto it = _cache.find(key); it != _cache.end() && now - it->second.At < _rowsFor) {
            page.RowsJson = it->second.Rows;
            page.Count = it->second.Count;
            cached = true;
        }
    }
    const std::size_t width = IsBigNumberStatistic(kLeaderboardStatistics[statistic])
                                  ? kBigRankPrefixBytes
                                  : kCounterRankPrefixBytes;
    const RedisReply reply = _redis.Eval(
        PageScript(), {_keys->Live(statistic), _keys->Live(kRowsKey), _keys->Live(kPlayersKey)},
        {std::to_string(cached ? 0 : limit), caller, std::to_string(statistic),
         std::to_string(width)});
    if (reply.Type != RedisReply::Kind::Array || reply.Items.size() != 3) {
        throw RedisError("redis: unexpected leaderboard reply");
    }
    if (reply.Items[0].Integer > 0) {
        page.OwnRank = static_cast<std::size_t>(reply.Items[0].Integer);
    }
    if (!cached) {
        page.RowsJson = reply.Items[1].Text;
        page.Count = static_cast<std::size_t>(reply.Items[2].Integer);
        if (_rowsFor.count() > 0) {
            std::lock_guard lock(_cacheMutex);
            _cache[key] = {now, page.RowsJson, page.Count};
        }
    }
    return page;
}

std::size_t RedisLeaderboards::Size() const {
    return static_cast<std::size_t>(_redis.Run({"HLEN", _keys->Live(kPlayersKey)}).Integer);
}

bool RedisLeaderboards::Built() const {
    return _redis.Run({"EXISTS", _keys->Built}).Integer == 1;
}

bool RedisLeaderboards::Rebuild(const EntrySource& source, std::size_t* loaded) {
    const std::string lease = std::to_string(kBuildingLease.count());
    if (_redis.Run({"SET", _keys->Building(), "1", "NX", "PX", lease}).IsNil()) {
        return false;
    }
    // Saves from here on go to the new keys too; whatever was left of an earlier, broken rebuild
    // goes first. A save landing before this delete is in the store's snapshot read below.
    RedisCommand drop = {"DEL", _keys->NewBans()};
    for (std::size_t i = 0; i < kGenerationKeys; ++i) {
        drop.push_back(_keys->New(i));
    }
    _redis.Run(drop);

    std::size_t count = 0;
    std::vector<std::vector<std::string>> keys;
    std::vector<std::vector<std::string>> args;
    auto flush = [&] {
        if (args.empty()) {
            return;
        }
        _redis.EvalPipeline(UpsertScript(), keys, args);
        _redis.Run({"PEXPIRE", _keys->Building(), lease});
        keys.clear();
        args.clear();
    };
    try {
        source([&](const LeaderboardEntry& entry) {
            keys.push_back(_keys->All);
            args.push_back(UpsertArgs(entry, "load"));
            ++count;
            if (args.size() == kLoadBatch) {
                flush();
            }
        });
        flush();
    } catch (...) {
        _redis.Run({"DEL", _keys->Building(), _keys->NewBans()});
        throw;
    }
    std::vector<std::string> swapKeys;
    for (std::size_t i = 0; i < kGenerationKeys; ++i) {
        swapKeys.push_back(_keys->Live(i));
    }
    for (std::size_t i = 0; i < kGenerationKeys; ++i) {
        swapKeys.push_back(_keys->New(i));
    }
    swapKeys.push_back(_keys->NewBans());
    swapKeys.push_back(_keys->Building());
    swapKeys.push_back(_keys->Built);
    _redis.Eval(SwapScript(), swapKeys, {});
    if (loaded != nullptr) {
        *loaded = count;
    }
    return true;
}

}  // namespace deepvein::backend
