#include "server/storage/sqlite/SqliteConnection.h"

#include <sqlite3.h>

#include "server/storage/Storage.h"

namespace deepvein::backend {
namespace {

[[noreturn]] void Fail(sqlite3* db, const std::string& what) {
    throw StorageError("sqlite: " + what + ": " + (db != nullptr ? sqlite3_errmsg(db) : "?"));
}

}  // namespace

// When preparing fails, SQLite leaves `_statement` null, so the throw, which skips the destructor,
// leaks nothing.
SqliteStatement::SqliteStatement(sqlite3* db, const std::string& sql) : _db(db) {
    if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &_statement, nullptr) !=
        SQLITE_OK) {
        Fail(db, "prepare");
    }
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(_statement);
}

SqliteStatement& SqliteStatement::Reset() {
    sqlite3_reset(_statement);
    // sqlite3_reset keeps the bindings. Clearing them makes a parameter that the next run leaves
    // unbound read as NULL, not as the previous run's value.
    sqlite3_clear_bindings(_statement);
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::int64_t value) {
    sqlite3_bind_int64(_statement, index, value);
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, double value) {
    sqlite3_bind_double(_statement, index, value);
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, const std::string& value) {
    sqlite3_bind_text64(_statement, index, value.data(), value.size(), SQLITE_TRANSIENT,
                        SQLITE_UTF8);
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, const std::optional<std::string>& value) {
    if (!value) {
        sqlite3_bind_null(_statement, index);
        return *this;
    }
    return Bind(index, *value);
}

SqliteStatement& SqliteStatement::BindView(int index, std::string_view text) {
    sqlite3_bind_text64(_statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    return *this;
}

SqliteStatement& SqliteStatement::BindBlob(int index, const std::string& bytes) {
    // SQLITE_TRANSIENT has SQLite copy the bytes during the call, so a temporary may be passed.
    sqlite3_bind_blob64(_statement, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
    return *this;
}

bool SqliteStatement::Step() {
    const int rc = sqlite3_step(_statement);
    if (rc == SQLITE_ROW) {
        return true;
    }
    if (rc == SQLITE_DONE) {
        return false;
    }
    // Read before the reset, while the failed step is still the connection's latest call.
    const std::string message = sqlite3_errmsg(_db);
    const int extended = sqlite3_extended_errcode(_db);
    sqlite3_reset(_statement);
    // The low byte of an extended code is its primary code: SQLITE_CONSTRAINT_UNIQUE is 2067, and
    // 2067 & 0xff is 19, SQLITE_CONSTRAINT.
    if ((extended & 0xff) == SQLITE_CONSTRAINT) {
        // IsConstraintError in SqliteStorage.cpp recognises this prefix, so the two texts must
        // change together.
        throw StorageError("sqlite constraint: " + message);
    }
    throw StorageError("sqlite: step: " + message);
}

void SqliteStatement::Run() {
    while (Step()) {
    }
}

std::int64_t SqliteStatement::Int(int column) const {
    return sqlite3_column_int64(_statement, column);
}

double SqliteStatement::Real(int column) const {
    return sqlite3_column_double(_statement, column);
}

std::string SqliteStatement::Text(int column) const {
    // The text is fetched before its size, because the fetch may convert the value and change its
    // length. NULL comes back as an empty string; IsNull tells them apart.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_statement, column));
    const int size = sqlite3_column_bytes(_statement, column);
    return text == nullptr ? std::string() : std::string(text, static_cast<std::size_t>(size));
}

std::string_view SqliteStatement::Blob(int column) const {
    const void* bytes = sqlite3_column_blob(_statement, column);
    const int size = sqlite3_column_bytes(_statement, column);
    return bytes == nullptr
               ? std::string_view()
               : std::string_view(static_cast<const char*>(bytes), static_cast<std::size_t>(size));
}

bool SqliteStatement::IsNull(int column) const {
    return sqlite3_column_type(_statement, column) == SQLITE_NULL;
}

SqliteConnection::SqliteConnection(const std::string& path) {
    // NOMUTEX turns off SQLite's own locking of the connection, so only one thread at a time may
    // use it.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &_db, flags, nullptr) != SQLITE_OK) {
        // A failed open usually still yields a handle, which holds the message and must be closed.
        const std::string message = _db != nullptr ? sqlite3_errmsg(_db) : "out of memory";
        sqlite3_close(_db);
        _db = nullptr;
        throw StorageError("sqlite: cannot open " + path + ": " + message);
    }
    sqlite3_busy_timeout(_db, 5000);
    // A new store takes 16 KB pages: a few-KB document then fits its page, and a large import
    // commits and checkpoints a quarter of the pages. Only an empty file takes it, and only
    // before WAL is on; an existing store keeps its size.
    Execute("PRAGMA page_size=16384");
    Execute("PRAGMA journal_mode=WAL");
    // An acknowledged commit must survive power loss, not only a crash of this process.
    Execute("PRAGMA synchronous=FULL");
    Execute("PRAGMA foreign_keys=ON");
}

SqliteConnection::~SqliteConnection() {
    // sqlite3_close refuses while statements are unfinalized, and the map would otherwise be
    // destroyed only after this body.
    _statements.clear();
    sqlite3_close(_db);
}

void SqliteConnection::Execute(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(_db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error != nullptr ? error : "?";
        sqlite3_free(error);
        throw StorageError("sqlite: " + message);
    }
}

SqliteStatement& SqliteConnection::Prepare(const std::string& sql) {
    // A failed prepare leaves the slot null, so the next call tries again. The same text gives the
    // same statement, so it can't serve two loops at once.
    auto& slot = _statements[sql];
    if (!slot) {
        slot = std::make_unique<SqliteStatement>(_db, sql);
    }
    return slot->Reset();
}

int SqliteConnection::Changes() const {
    return sqlite3_changes(_db);
}

}  // namespace deepvein::backend
