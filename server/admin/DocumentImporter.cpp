/*
 * Loads player documents, one a line, into the store through a pipeline of threads. A checking
 * thread reads batches and spreads each over the cores, the calling thread drops players the file
 * has already brought, and writer threads hand the rest to the store. Two bounded queues join the
 * stages and hold a fast one back while the next is busy. An Outcome shared by the stages gathers
 * counts and refusals, and its failed flag tells them to stop. The queues have to be closed before
 * the threads are joined.
 */
#include "server/admin/DocumentImporter.h"

#include <algorithm>
#include <atomic>
#include <future>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "protocol/LeaderboardKey.h"
#include "protocol/PlayerDocumentSchema.h"
#include "protocol/PlayerDocumentSchemaScan.h"
#include "server/admin/BoundedQueue.h"
#include "server/admin/LineReader.h"
#include "server/documents/SaveClockCheck.h"
#include "server/webapi/GameSettings.h"

namespace deepvein::backend {
namespace {

constexpr std::size_t kBatchLines = 4096;
// Room in each queue, counted in batches. It bounds the memory used however long the file is: 4
// batches of 4096 make at most 16384 lines waiting in one queue.
constexpr std::size_t kBatchesAhead = 4;
constexpr std::size_t kWriters = 8;
constexpr std::size_t kMaxUidBytes = 128;

// Lines and Numbers run side by side: Numbers[i] is the place in the file of Lines[i]. The two
// differ because blank and oversized lines are left out of Lines.
struct Batch {
    std::vector<std::string> Lines;
    std::vector<std::size_t> Numbers;
    std::vector<RefusedLine> TooLong;
};

// One line's outcome: the document to store, or why not.
struct Checked {
    std::size_t Line = 0;
    std::optional<SaveRequest> Save;
    std::string Reason;
};

// Empty needs its own test, as all_of is true for an empty range. The ranges are spelled out
// because isalnum depends on the locale.
bool IsImportableUid(const std::string& uid) {
    return !uid.empty() && uid.size() <= kMaxUidBytes &&
           std::all_of(uid.begin(), uid.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '.' || c == '_' || c == '-';
           });
}

constexpr const char* kBadUid =
    "/System/AuthUID: the player's identifier is required (letters, digits, '.', '_', '-'; at "
    "most 128)";

// The line's text becomes the stored document when it passes: it is the document checked, so
// storing it as it came costs no second serialisation.
void Accept(Checked& checked, std::string uid, bool banned, LeaderboardEntry entry,
            std::string& line) {
    SaveRequest save;
    save.Uid = std::move(uid);
    // The entry goes in before its Banned and Sequence are set, since assigning it afterwards
    // would undo both.
    save.Entry = std::move(entry);
    save.Entry.Banned = banned;
    save.Entry.Sequence = 1;
    save.Sequence = 1;
    // The text is moved out, so nothing may read `line` after this; both callers accept as their
    // last step.
    save.Text = std::move(line);
    checked.Save = std::move(save);
}

// Imported players have no account yet, so only the server's clock bounds theirs.
bool CheckClock(Checked& checked, std::int64_t localTime, const SaveClock& clock) {
    if (auto refusal = CheckSaveClock(localTime, clock)) {
        checked.Reason = refusal->Describe();
        return false;
    }
    return true;
}

// The document as the game writes it, read in one pass without a tree.
bool CheckPlainLine(Checked& checked, std::string& line, const SaveClock& clock) {
    std::optional<protocol::PlayerDocument> document = protocol::ScanPlainPlayerDocument(line);
    // The result says whether the line is settled, not whether it passed. True with a Reason set
    // is a refusal; only false sends CheckLine on to the full parser, with `line` still intact.
    if (!document) {
        return false;
    }
    if (!CheckClock(checked, document->System.LocalTime, clock)) {
        return true;
    }
    std::optional<std::string>& uid = document->System.AuthUID;
    if (!uid || !IsImportableUid(*uid)) {
        checked.Reason = kBadUid;
        return true;
    }
    LeaderboardEntry entry;
    entry.Uid = *uid;
    entry.PlayerName = std::move(document->System.PlayerName);
    // The full check gets its entry from EntryFromDocument instead, so a change to how an entry is
    // filled has to reach both routes, or a player's entry would depend on how the line was
    // written.
    for (const protocol::LeaderboardStatistic statistic : protocol::kLeaderboardStatistics) {
        entry.Keys[StatisticIndex(statistic)] =
            protocol::LeaderboardKeyOf(document->Statistic, statistic);
    }
    Accept(checked, std::move(*uid), document->System.Ban, std::move(entry), line);
    return true;
}

// Tries the one-pass reader first. The full route then applies its tests in the same order, clock
// before identifier, so a line that fails both gets the same reason either way.
Checked CheckLine(std::string& line, std::size_t number, const SaveClock& clock) {
    Checked checked;
    checked.Line = number;
    if (CheckPlainLine(checked, line, clock)) {
        return checked;
    }
    // Anything else gets the full check, which also says why a line fails.
    auto parsed = protocol::ParsePlayerDocumentText(line);
    if (!parsed) {
        checked.Reason = parsed.Error().Describe();
        return checked;
    }
    const nlohmann::json& document = parsed.Value();
    // System and its members may be absent, and these defaults then stand: no identifier, not
    // banned, time 0. The missing identifier gets the line refused below.
    const nlohmann::json* uid = nullptr;
    bool banned = false;
    std::int64_t localTime = 0;
    if (auto system = document.find("System"); system != document.end()) {
        if (auto found = system->find("AuthUID"); found != system->end()) {
            uid = &*found;
        }
        if (auto ban = system->find("Ban"); ban != system->end()) {
            banned = ban->get<bool>();  // a boolean: the schema says so
        }
        if (auto time = system->find("LocalTime"); time != system->end()) {
            localTime = time->get<std::int64_t>();  // a 64-bit integer: the schema says so
        }
    }
    if (!CheckClock(checked, localTime, clock)) {
        return checked;
    }
    // The order matters: the pointer may be null, and get_ref throws on a value that is not a
    // string, such as a JSON null.
    if (uid == nullptr || !uid->is_string() ||
        !IsImportableUid(uid->get_ref<const std::string&>())) {
        checked.Reason = kBadUid;
        return checked;
    }
    const std::string& text = uid->get_ref<const std::string&>();
    Accept(checked, text, banned, EntryFromDocument(text, document), line);
    return checked;
}

// Every line of the batch checked, the work shared by all cores.
std::vector<Checked> CheckBatch(Batch& batch, const SaveClock& clock) {
    // Full size from the start, so each worker writes its own elements without a lock and the
    // results keep the order of the lines.
    std::vector<Checked> checked(batch.Lines.size());
    // hardware_concurrency may return 0 when it cannot tell; with no workers, no line would be
    // checked.
    const std::size_t workers = std::max(1u, std::thread::hardware_concurrency());
    // Declared after `checked` so that it is destroyed first: a future from std::async waits for
    // its task, which keeps the captured references valid even if get() below throws.
    std::vector<std::future<void>> parts;
    for (std::size_t w = 0; w < workers; ++w) {
        parts.push_back(std::async(std::launch::async, [&, w] {
            // Each worker strides through the batch: of 4 workers, number 1 takes the indexes 1,
            // 5, 9 and so on, so no index is taken twice.
            for (std::size_t i = w; i < batch.Lines.size(); i += workers) {
                checked[i] = CheckLine(batch.Lines[i], batch.Numbers[i], clock);
            }
        }));
    }
    for (auto& part : parts) {
        part.get();
    }
    return checked;
}

// Blank and oversized lines do not count towards kBatchLines, so a batch may hold nothing but
// TooLong entries. Only when both lists are empty has the input ended.
Batch ReadBatch(LineReader& reader) {
    Batch batch;
    std::string line;
    while (batch.Lines.size() < kBatchLines) {
        const LineReader::Line read = reader.Next(line);
        if (read == LineReader::Line::End) {
            break;
        }
        if (read == LineReader::Line::TooLong) {
            batch.TooLong.push_back(
                {reader.Number(),
                 "larger than " + std::to_string(protocol::kMaxPlayerDocumentBytes) + " bytes"});
            continue;
        }
        if (line.find_first_not_of(" \t") == std::string::npos) {
            continue;
        }
        batch.Lines.push_back(std::move(line));
        batch.Numbers.push_back(reader.Number());
    }
    return batch;
}

// Players checked and new to the file, ready for one store transaction.
struct Pending {
    std::vector<SaveRequest> Saves;
    std::vector<std::size_t> Lines;  // beside Saves
};

// What the store refused or failed at, gathered from the writing threads.
class Outcome {
public:
    void Refuse(std::vector<RefusedLine> lines) {
        std::lock_guard lock(_mutex);
        _report.Refused.insert(_report.Refused.end(), std::make_move_iterator(lines.begin()),
                               std::make_move_iterator(lines.end()));
    }
    void Stored(std::size_t count) {
        std::lock_guard lock(_mutex);
        _report.Imported += count;
    }
    // The import failed and took its earlier batches with it.
    void NothingKept() {
        std::lock_guard lock(_mutex);
        _report.Imported = 0;
    }
    void Fail(std::string failure) {
        std::lock_guard lock(_mutex);
        // Several writers can fail at about the same time; the first message is kept.
        if (!_report.Failure) {
            _report.Failure = std::move(failure);
        }
        _failed = true;
    }
    // Read without the mutex, which the atomic allows, so that the loops can ask between batches
    // without waiting for a writer.
    bool Failed() const { return _failed; }

    ImportReport Take() {
        std::lock_guard lock(_mutex);
        // Refusals arrive in whatever order the threads finish, so they are put back into file
        // order here. The report is moved out, which makes this the last call on the object.
        std::sort(_report.Refused.begin(), _report.Refused.end(),
                  [](const RefusedLine& a, const RefusedLine& b) { return a.Line < b.Line; });
        return std::move(_report);
    }

private:
    std::mutex _mutex;
    ImportReport _report;
    std::atomic<bool> _failed{false};
};

void StoreBatches(DocumentImport& import, BoundedQueue<Pending>& pending, Outcome& outcome) {
    while (std::optional<Pending> batch = pending.Pop()) {
        if (outcome.Failed()) {
            // Popping goes on after a failure because the calling thread may be waiting in Push on
            // a full queue. If nobody made room, it would never get to closing the queue.
            continue;  // drained, not stored
        }
        try {
            const std::vector<std::string> stored = import.Add(batch->Saves);
            // Add returns the identifiers the store already had, and the rest of the batch counts
            // as imported: 100 saves with 3 returned add 97.
            outcome.Stored(batch->Saves.size() - stored.size());
            if (stored.empty()) {
                continue;
            }
            const std::unordered_set<std::string> taken(stored.begin(), stored.end());
            std::vector<RefusedLine> refused;
            for (std::size_t i = 0; i < batch->Saves.size(); ++i) {
                if (taken.contains(batch->Saves[i].Uid)) {
                    refused.push_back(
                        {batch->Lines[i], "player " + batch->Saves[i].Uid + " is already stored"});
                }
            }
            outcome.Refuse(std::move(refused));
        } catch (const StorageError& failure) {
            // front() and back() exist because a batch without saves is never queued. Lines
            // between the two numbers may have been refused earlier and not belong to the batch.
            outcome.Fail("the batch of lines " + std::to_string(batch->Lines.front()) + " to " +
                         std::to_string(batch->Lines.back()) + " failed: " + failure.what());
        }
    }
}

}  // namespace

ImportReport ImportDocumentLines(Storage& storage, std::istream& lines) {
    LineReader reader(lines, protocol::kMaxPlayerDocumentBytes);
    Outcome outcome;
    std::unique_ptr<DocumentImport> import;
    SaveClock clock;
    try {
        // Read once, so the whole file is judged by the same moment. The division drops the part
        // of a second: 5'900'000 microseconds give 5.
        clock.ServerTime = storage.ClockMicros() / 1'000'000;
        clock.Offset = GameSettings(storage).ClockOffset();
        import = storage.BeginImport();
    } catch (const StorageError& failure) {
        // No thread has started yet, so returning here leaves nothing to join.
        outcome.Fail(std::string("the import could not begin: ") + failure.what());
        return outcome.Take();
    }
    // Each item pairs a batch's results with its oversized lines. Both queues are declared before
    // the threads, which refer to them until they are joined.
    BoundedQueue<std::pair<std::vector<Checked>, std::vector<RefusedLine>>> checked(kBatchesAhead);
    BoundedQueue<Pending> pending(kBatchesAhead);

    // Lines are read and checked a batch at a time on every core, ahead of the store.
    std::thread checking([&] {
        while (!outcome.Failed()) {
            Batch batch = ReadBatch(reader);
            if (batch.Lines.empty() && batch.TooLong.empty()) {
                break;
            }
            std::vector<Checked> done = CheckBatch(batch, clock);
            // False means the calling thread has closed the queue after leaving its loop early, so
            // further checking would be wasted.
            if (!checked.Push({std::move(done), std::move(batch.TooLong)})) {
                break;
            }
        }
        // Without this the calling thread would wait in Pop forever after the last batch.
        checked.Close();
    });
    // Each batch is one store transaction; several run side by side where the store can.
    std::vector<std::thread> writers;
    for (std::size_t w = 0; w < kWriters; ++w) {
        writers.emplace_back([&] { StoreBatches(*import, pending, outcome); });
    }

    std::unordered_map<std::string, std::size_t> firstLine;  // uid -> the line that brought it
    while (auto next = checked.Pop()) {
        auto& [lineResults, tooLong] = *next;
        std::vector<RefusedLine> refused = std::move(tooLong);
        Pending batch;
        for (Checked& line : lineResults) {
            if (!line.Save) {
                refused.push_back({line.Line, std::move(line.Reason)});
                continue;
            }
            const auto [it, added] = firstLine.try_emplace(line.Save->Uid, line.Line);
            if (!added) {
                refused.push_back({line.Line, "player " + line.Save->Uid + " is already on line " +
                                                  std::to_string(it->second)});
                continue;
            }
            batch.Lines.push_back(line.Line);
            batch.Saves.push_back(std::move(*line.Save));
        }
        outcome.Refuse(std::move(refused));
        if (!batch.Saves.empty() && !pending.Push(std::move(batch))) {
            break;
        }
        if (outcome.Failed()) {
            break;
        }
    }
    // Closing comes before joining. The first close frees a checking thread stuck in Push when the
    // loop ended early, and the second lets the writers drain the queue and return. Closing
    // `checked` again after a normal end changes nothing.
    checked.Close();
    pending.Close();
    checking.join();
    for (std::thread& writer : writers) {
        writer.join();
    }
    // The writers have been joined, so no Add is still running when Finish is called. An import
    // that has failed is not finished.
    if (!outcome.Failed()) {
        try {
            import->Finish();
        } catch (const StorageError& failure) {
            outcome.Fail(std::string("the import could not finish: ") + failure.what());
        }
    }
    // Comes after the attempt to finish, so a failure there is covered too. Where earlier batches
    // are not kept, players counted as stored are gone again and the count returns to 0.
    if (outcome.Failed() && !import->KeepsEarlierBatches()) {
        outcome.NothingKept();
    }
    return outcome.Take();
}

}  // namespace deepvein::backend
