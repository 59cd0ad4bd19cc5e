#pragma once

// A thin RAII layer over one sqlite3 connection and its prepared statements. Values are only
// ever bound as parameters, never spliced into SQL text.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace deepvein::backend {

class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, const std::string& sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Clears the previous run's state and bindings.
    SqliteStatement& Reset();
    // Parameters are numbered from 1.
    SqliteStatement& Bind(int index, std::int64_t value);
    SqliteStatement& Bind(int index, double value);
    SqliteStatement& Bind(int index, const std::string& value);
    SqliteStatement& Bind(int index, const std::optional<std::string>& value);
    SqliteStatement& BindBlob(int index, const std::string& bytes);
    // Without a copy: `text` must stay unchanged until the statement is reset.
    SqliteStatement& BindView(int index, std::string_view text);

    // True while a row is available; throws StorageError on failure.
    bool Step();
    // Runs to completion, for statements without rows.
    void Run();

    std::int64_t Int(int column) const;
    double Real(int column) const;
    std::string Text(int column) const;
    // Valid until the next Step or Reset.
    std::string_view Blob(int column) const;
    bool IsNull(int column) const;

private:
    sqlite3* _db = nullptr;
    sqlite3_stmt* _statement = nullptr;
};

class SqliteConnection {
public:
    // Opens (creating when absent) and applies the durability pragmas: WAL, synchronous=FULL,
    // a busy timeout, foreign keys.
    explicit SqliteConnection(const std::string& path);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    void Execute(const std::string& sql);
    // A cached statement, reset and ready for binding.
    SqliteStatement& Prepare(const std::string& sql);
    // Rows changed by the last statement.
    int Changes() const;
    // The raw handle, for the online backup.
    sqlite3* Handle() const { return _db; }

private:
    sqlite3* _db = nullptr;
    std::map<std::string, std::unique_ptr<SqliteStatement>> _statements;
};

}  // namespace deepvein::backend
