#include "server/leaderboard/RedisLeaderboards.h"

#include <algorithm>
#include <array>
#include <cassert>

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
// Saves and bans during a rebuild go to both generations while this key exists.
constexpr std::chrono::milliseconds kBuildingLease{120'000};
constexpr std::size_t kLoadBatch = 2000;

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
// KEYS[27] the rebuild flag, KEYS[28] the bans set during a rebuild for players it has not
// loaded yet (the store's read may predate them), KEYS[29] the statistics' versions. A player's
// record is "<sequence> <0|1 banned> <prefix>...". SHOWN: the most rows a page shows.
const std::string& CommonLua() {
    static const std::string lua = std::string(kVersionLua) + "local SHOWN = " +
                                   std::to_string(protocol::kMaxLeaderboardLimit) + R"lua(
local raised = {}
local function shown(statistic, rank)
  if rank and rank < SHOWN and not raised[statistic] then
    raised[statistic] = true
    bump(KEYS[29], statistic)
  end
end
local function record(base, uid)
  local text = redis.call('HGET', KEYS[base + 11], uid)
  if not text then return nil end
  local sequence, banned, prefixes = string.match(text, '^(%d+) ([01]) (.*)$')
  return sequence, banned, prefixes
end
local function place(base, uid, prefixes, add)
  local i = 0
  for prefix in string.gmatch(prefixes, '%S+') do
    local key, member = KEYS[base + i], prefix .. uid
    if add then
      redis.call('ZADD', key, 0, member)
      if base == 1 then shown(i, redis.call('ZRANK', key, member)) end
    else
      if base == 1 then shown(i, redis.call('ZRANK', key, member)) end
      redis.call('ZREM', key, member)
    end
    i = i + 1
  end
end
-- From the old prefixes to the new: a member that stays is left in its set (its row text may
-- still have changed).
local function move(base, uid, oldPrefixes, prefixes)
  local old = {}
  for prefix in string.gmatch(oldPrefixes, '%S+') do old[#old + 1] = prefix end
  local i = 0
  for prefix in string.gmatch(prefixes, '%S+') do
    local key, member = KEYS[base + i], prefix .. uid
    if old[i + 1] == prefix then
      if base == 1 then shown(i, redis.call('ZRANK', key, member)) end
    else
      local was = old[i + 1] .. uid
      if base == 1 then shown(i, redis.call('ZRANK', key, was)) end
      redis.call('ZREM', key, was)
      redis.call('ZADD', key, 0, member)
      if base == 1 then shown(i, redis.call('ZRANK', key, member)) end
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
    return lua;
}

// ARGV: uid, sequence, banned, row text, prefixes joined by spaces, mode ("save" or "load").
const RedisScript& UpsertScript() {
    static const RedisScript script(CommonLua() + R"lua(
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
    applied = 1
  end
end
return applied
)lua");
    return script;
}

// ARGV: uid, banned.
const RedisScript& BanScript() {
    static const RedisScript script(CommonLua() + R"lua(
for _, base in ipairs(targets('save')) do ban(base, ARGV[1], ARGV[2]) end
return 1
)lua");
    return script;
}

// ARGV: every banned uid.
const RedisScript& SyncBansScript() {
    static const RedisScript script(CommonLua() + R"lua(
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

// KEYS: live generation, new generation, rebuild bans, rebuild flag, built marker, versions.
// ARGV: the number of statistics. Moves every new key over its live one (or drops the live one
// when the new is empty) and raises every statistic's version, atomically.
const RedisScript& SwapScript() {
    static const RedisScript script(std::string(kVersionLua) + R"lua(
local count = (#KEYS - 4) / 2
for i = 1, count do
  if redis.call('EXISTS', KEYS[count + i]) == 1 then
    redis.call('RENAME', KEYS[count + i], KEYS[i])
  else
    redis.call('DEL', KEYS[i])
  end
end
redis.call('DEL', KEYS[#KEYS - 3], KEYS[#KEYS - 2])
redis.call('SET', KEYS[#KEYS - 1], '1')
for statistic = 0, tonumber(ARGV[1]) - 1 do bump(KEYS[#KEYS], statistic) end
return 1
)lua");
    return script;
}

std::size_t PrefixWidth(std::size_t statistic) {
    return IsBigNumberStatistic(kLeaderboardStatistics[statistic]) ? kBigRankPrefixBytes
                                                                   : kCounterRankPrefixBytes;
}

// Where the statistic's prefix starts among the prefixes Prefixes joins.
std::size_t PrefixOffset(std::size_t statistic) {
    std::size_t offset = 0;
    for (std::size_t i = 0; i < statistic; ++i) {
        offset += PrefixWidth(i) + 1;
    }
    return offset;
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
        Versions = prefix + "lb:versions";
        All.push_back(Versions);
        Built = prefix + "lb:built";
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

    std::vector<std::string> All;  // the scripts' KEYS, in their order
    std::string Built;
    std::string Versions;
    std::vector<std::vector<std::string>> Pages;  // by statistic: the page script's KEYS
    // By statistic: its prefix's offset and width, and its number, as the page script's ARGV.
    std::vector<std::array<std::string, 3>> PageWhere;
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
    const bool keeping = _rowsFor.count() > 0;
    std::shared_ptr<const KeptRows> kept;
    if (keeping) {
        std::lock_guard lock(_cacheMutex);
        kept = _kept[statistic];
        if (kept && (now - kept->At >= _rowsFor || kept->Read < limit)) {
            kept.reset();
        }
    }
    // Rows are read for every limit up to kKeptRows at once, so the pages of one statistic share
    // them; the caller's rank is read every time.
    const std::size_t read = keeping ? std::max(limit, kKeptRows) : limit;
    const auto& where = _keys->PageWhere[statistic];
    const RedisReply reply = _redis.Eval(PageScript(), _keys->Pages[statistic],
                                         {caller, where[0], where[1], std::to_string(read),
                                          where[2], kept ? kept->Version : std::string()});
    if (reply.Type != RedisReply::Kind::Array || reply.Items.size() < 2 ||
        reply.Items[0].Type != RedisReply::Kind::Integer) {
        throw RedisError("redis: unexpected leaderboard reply");
    }
    if (reply.Items.size() > 2) {  // read again: none kept, or a save or ban changed them
        auto made = std::make_shared<KeptRows>();
        made->At = now;
        made->Read = read;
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
        if (keeping && !made->Version.empty()) {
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
    swapKeys.push_back(_keys->Versions);
    _redis.Eval(SwapScript(), swapKeys, {std::to_string(kStatisticCount)});
    if (loaded != nullptr) {
        *loaded = count;
    }
    return true;
}

}  // namespace deepvein::backend
