#pragma once

// Everything the server keeps, behind one interface so SQLite (embedded) and PostgreSQL
// (shared) serve the same routes and pass the same tests. Calls may come from many threads at
// once. Every write returns only after it is durably committed. Failures throw StorageError,
// whose text never carries stored content, so it may be logged.

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "server/leaderboard/LeaderboardEntry.h"

namespace deepvein::backend {

class StorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Account {
    std::string Uid;
    std::string Email;           // normalised
    std::string PasswordHash;    // libsodium's encoded Argon2id string
    std::int64_t CreatedAt = 0;  // Unix seconds; 0 for accounts made before it was kept
};

// Stored by its hash only, so a copy of the database grants nothing.
struct RefreshToken {
    std::string Hash;
    std::string Family;  // every token rotated from one sign-in
    std::string Uid;
    std::int64_t ExpiresAt = 0;  // Unix seconds
    bool Used = false;
    bool Revoked = false;
};

// What a refresh answered, kept for a few seconds so a second device presenting the same token
// gets the same answer. Sealed by the identity service; the store never sees it in clear.
struct RefreshAnswer {
    std::int64_t UsedAt = 0;  // Unix seconds
    std::string Sealed;
};

struct RevokedFamily {
    std::string Family;
    std::int64_t RevokedAt = 0;  // Unix seconds
};

struct StoredDocument {
    std::string Text;
    std::int64_t Sequence = 0;
    bool Banned = false;
};

// The highest save sequence a store takes. Far below the top of 64 bits, so a forced save's
// "stored + 1" can never overflow on either store.
inline constexpr std::int64_t kMaxSaveSequence = std::numeric_limits<std::int64_t>::max() / 2;

// A stored document that a save replaced although it fails the check every save passes today
// (damaged, or stored under an older, looser check): kept beside the new one for operators.
struct KeptDocument {
    std::string Uid;
    std::int64_t Sequence = 0;  // the replaced document's
    std::int64_t KeptAt = 0;    // Unix seconds
    std::string Reason;         // why it fails the check
    std::string Text;
};

// A save whose progress since the previous one exceeds what the game can produce; stored, and
// listed for operators until cleared.
struct ProgressFlag {
    std::string Uid;
    std::int64_t Sequence = 0;   // the flagged save's
    std::int64_t FlaggedAt = 0;  // Unix seconds
    std::string Reason;
};

struct SaveRequest {
    std::string Uid;
    std::string Text;           // validated, with the server's fields set
    LeaderboardEntry Entry;     // what the leaderboards take from it
    std::int64_t Sequence = 0;  // must exceed the stored one unless Force; at most kMaxSaveSequence
    bool Force = false;         // take the stored number + 1 instead
    // Written in the same transaction, and only when the document is stored.
    std::optional<KeptDocument> Keep = std::nullopt;
    std::optional<ProgressFlag> Flag =
        std::nullopt;  // its Sequence is filled with the stored number
};

struct SaveOutcome {
    bool Stored = false;
    std::int64_t Sequence = 0;  // the new number, or the stored one when refused
    bool Banned = false;
};

// What a save is checked against, read in one call before it: the stored document, the ban,
// whether the player's progress is flagged, and when the account was made (0 when unknown or
// there is no account).
struct SaveContext {
    std::optional<StoredDocument> Stored;
    bool Banned = false;
    bool Flagged = false;
    std::int64_t AccountCreatedAt = 0;
};

// An open bulk load of new players. Batches go in with Add, from several threads at once where
// the store takes them side by side; Finish makes them durable. Each document keeps its
// request's sequence with no ordering check, and Entry.Banned bans the player; players already
// stored are left as they are and come back from Add. On SQLite the whole import is one
// transaction (a failed one stores nothing, and other writers wait until it ends); on
// PostgreSQL each batch is one (a failed import keeps the batches stored before it). A running
// server's leaderboards show the new players after its next start.
class DocumentImport {
public:
    virtual ~DocumentImport() = default;
    virtual std::vector<std::string> Add(const std::vector<SaveRequest>& documents) = 0;
    virtual void Finish() = 0;
    // Whether batches already added stay stored when the import fails later.
    virtual bool KeepsEarlierBatches() const = 0;
};

class Storage {
public:
    virtual ~Storage() = default;

    // Accounts. CreateAccount is false when the e-mail or identifier is taken.
    virtual bool CreateAccount(const Account& account) = 0;
    virtual std::optional<Account> FindAccountByEmail(const std::string& email) = 0;
    virtual std::optional<Account> FindAccount(const std::string& uid) = 0;

    // Bans live beside accounts and documents and survive every save.
    virtual void SetBanned(const std::string& uid, bool banned) = 0;
    virtual bool IsBanned(const std::string& uid) = 0;
    virtual std::vector<std::string> BannedUids() = 0;

    // Refresh tokens. Rotate marks an unused, unrevoked token used, keeps its answer beside it
    // and stores the next token, all in one transaction; only one caller wins, the others get
    // false and nothing is written. Answers older than a minute are dropped on the way.
    virtual void InsertRefreshToken(const RefreshToken& token) = 0;
    virtual std::optional<RefreshToken> FindRefreshToken(const std::string& hash) = 0;
    virtual bool RotateRefreshToken(const std::string& spentHash, const RefreshAnswer& answer,
                                    const RefreshToken& next) = 0;
    virtual std::optional<RefreshAnswer> FindRefreshAnswer(const std::string& spentHash) = 0;
    // Revokes every token of the family and records when, so servers starting later still
    // refuse the family's session tokens while they live.
    virtual void RevokeRefreshFamily(const std::string& family, std::int64_t revokedAt) = 0;
    virtual std::vector<RevokedFamily> RevokedFamiliesSince(std::int64_t since) = 0;

    // The store's clock in Unix microseconds: the database server's, so every server on one
    // database tells the same time; the embedded store's is this machine's.
    virtual std::int64_t ClockMicros() = 0;

    // Player documents, ordered by their save sequence.
    virtual std::optional<StoredDocument> LoadDocument(const std::string& uid) = 0;
    virtual SaveOutcome SaveDocument(const SaveRequest& request) = 0;
    virtual SaveContext LoadSaveContext(const std::string& uid) = 0;

    // Documents kept by saves (SaveRequest::Keep), newest first, without their text; and one
    // with its text.
    virtual std::vector<KeptDocument> KeptDocuments() = 0;
    virtual std::optional<KeptDocument> FindKeptDocument(const std::string& uid,
                                                         std::int64_t sequence) = 0;

    // Saves flagged for implausible progress (SaveRequest::Flag), one per player (the latest).
    virtual std::vector<ProgressFlag> ProgressFlags() = 0;
    // False when the player had no flag.
    virtual bool ClearProgressFlag(const std::string& uid) = 0;
    // Every player's leaderboard entry with its ban, each once and handed over to keep, one call
    // of `visit` at a time. Read in parts side by side: a save committing meanwhile may or may
    // not be in (the caller takes saves as they come). The keys live in a narrow table written
    // in the same transaction as each document, so this reads no document.
    virtual void ForEachLeaderboardEntry(const std::function<void(LeaderboardEntry&&)>& visit) = 0;
    // A bulk load of new players (admin import, the speed run).
    virtual std::unique_ptr<DocumentImport> BeginImport() = 0;
    // One batch as a whole import.
    std::vector<std::string> ImportDocuments(const std::vector<SaveRequest>& documents);

    // A consistent copy of the whole store in `file`, taken while it serves; and the way back,
    // refused while another process has the store open. Stores without a file of their own
    // (PostgreSQL) refuse both and say what to use instead.
    virtual void BackupTo(const std::string& file) = 0;
    virtual void RestoreFrom(const std::string& file) = 0;

    // Install records of the web API.
    virtual void RecordInstall(const std::string& email, const std::string& game) = 0;
    virtual bool HasInstall(const std::string& email, const std::string& game) = 0;

    // Server settings (versions, maintenance, ...), as text.
    virtual std::optional<std::string> GetSetting(const std::string& key) = 0;
    virtual void SetSetting(const std::string& key, const std::string& value) = 0;
};

}  // namespace deepvein::backend
