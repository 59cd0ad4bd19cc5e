/*
 * Keeps one unacknowledged save per player and backend in a file. The constructor reads an earlier
 * run's entry on a worker thread, and IsRead collects it on the caller's side without waiting.
 * Record, Acknowledged and Forget then pass writes and removals to the writer, with _recorded
 * deciding when an acknowledgement covers the file. Without a path there is no writer, and nothing
 * reaches the disk.
 */
#include "framework/cloud/SaveJournal.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "framework/log/Log.h"
#include "protocol/PlayerDocumentJson.h"
#include "protocol/PlayerDocumentSchema.h"

namespace deepvein {
namespace {

// A document and its few framing fields; anything larger is not a journal of ours.
constexpr std::uintmax_t kMaxFileBytes = protocol::kMaxPlayerDocumentBytes + 4096;

// Goes from the top four bits down and keeps leading zeros, so the text is always 16 digits: 0x1f
// gives 000000000000001f.
std::string Hex(std::uint64_t value) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (int shift = 60; shift >= 0; shift -= 4) {
        text.push_back(kDigits[(value >> shift) & 0xf]);
    }
    return text;
}

// FNV-1a: the same name on every run and build, and no account name in the file system.
std::uint64_t StableHash(std::string_view text) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const char c : text) {
        // Without the cast, a byte such as 0xC3 would be sign-extended where char is signed, and
        // the same name would hash differently between platforms.
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ull;
    }
    return hash;
}

// Runs on a worker thread: no logging, the answer says all.
std::optional<SaveJournal::Entry> ReadEntry(const std::filesystem::path& file,
                                            const std::string& uid) {
    std::error_code error;
    // The error_code overloads do not throw. When the size cannot be read, file_size returns the
    // largest value, which also fails the limit.
    if (file.empty() || !std::filesystem::is_regular_file(file, error) ||
        std::filesystem::file_size(file, error) > kMaxFileBytes) {
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // With exceptions off, broken or empty text gives a discarded value, which is_object below
    // turns away.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object() || !json.contains("uid") || json["uid"] != uid ||
        !json.contains("sequence") || !json["sequence"].is_number_integer() ||
        !json.contains("document")) {
        return std::nullopt;
    }
    const auto sequence = json["sequence"].get<std::int64_t>();
    auto document = protocol::DecodePlayerDocument(json["document"]);
    // Numbers start at 1, because SaveQueue reads 0 as "not from the journal".
    if (sequence < 1 || !document) {
        return std::nullopt;
    }
    return SaveJournal::Entry{sequence, std::move(document).Value()};
}

}  // namespace

std::filesystem::path SaveJournal::FileFor(const std::filesystem::path& directory,
                                           std::string_view backendKey, std::string_view uid) {
    if (directory.empty()) {
        return {};
    }
    std::string key(backendKey);
    // The separator keeps pairs apart: "ab" with "c" and "a" with "bc" would otherwise share one
    // file.
    key.push_back('\n');
    key.append(uid);
    return directory / ("save-" + Hex(StableHash(key)) + ".json");
}

// The worker gets its own copies of the path and uid, so it never touches the members while the
// object is in use.
SaveJournal::SaveJournal(std::filesystem::path file, std::string uid)
    : _file(std::move(file)),
      _uid(std::move(uid)),
      _reading(std::async(std::launch::async,
                          [file = _file, uid = _uid] { return ReadEntry(file, uid); })),
      _writer(_file.empty() ? nullptr : std::make_unique<engine::LatestWinsWriter>(_file)) {}

// A future from std::async waits for its task, so destruction can block until a read still running
// has ended.
SaveJournal::~SaveJournal() = default;

bool SaveJournal::IsRead() {
    // get() empties the future, so _read makes sure it is called once.
    if (!_read && _reading.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        _leftOver = _reading.get();
        _read = true;
        if (_leftOver) {
            _recorded = _leftOver->sequence;
            Log::Info("Found a save not yet acknowledged by the cloud, number " +
                      std::to_string(_leftOver->sequence));
        }
    }
    return _read;
}

std::optional<SaveJournal::Entry> SaveJournal::TakeLeftOver() {
    if (!IsRead()) {
        return std::nullopt;
    }
    return std::exchange(_leftOver, std::nullopt);
}

void SaveJournal::Record(std::int64_t sequence, const std::string& encodedDocument) {
    _recorded = std::max(_recorded, sequence);
    if (!_writer) {
        return;
    }
    // The uid is dumped as JSON to escape it, while the document is inserted as it stands and must
    // already be valid JSON.
    _writer->Write(R"({"uid":)" + nlohmann::json(_uid).dump() + R"(,"sequence":)" +
                   std::to_string(sequence) + R"(,"document":)" + encodedDocument + "}\n");
}

void SaveJournal::Acknowledged(std::int64_t sequence) {
    // With 7 recorded, an answer for 6 leaves the file, since it holds something newer; 7 or 9
    // removes it.
    if (_writer && _recorded != 0 && sequence >= _recorded) {
        _writer->Remove();
        _recorded = 0;
    }
}

void SaveJournal::Forget() {
    _leftOver.reset();
    _recorded = 0;
    if (_writer) {
        _writer->Remove();
    }
}

void SaveJournal::Flush() {
    if (_writer) {
        _writer->Flush();
    }
}

std::optional<std::string> SaveJournal::TakeError() {
    return _writer ? _writer->TakeError() : std::nullopt;
}

}  // namespace deepvein
