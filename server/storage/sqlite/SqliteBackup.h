#pragma once

// Whole-store copies of a SQLite store through SQLite's online backup API: every page copied in
// one read transaction, so the copy is one consistent moment of a store that keeps serving.

#include <string>

namespace deepvein::backend {

// Writes the store at `databasePath` to the new file `file` (mode 0600, self-contained, no
// WAL beside it), complete or not at all; an existing `file` is refused, never overwritten.
void BackupSqliteStore(const std::string& databasePath, const std::string& file);

// Replaces the store at `databasePath` by the copy in `file` in one transaction, after checking
// that `file` is an intact store. The caller makes sure no one else has the store open.
void RestoreSqliteStore(const std::string& file, const std::string& databasePath);

}  // namespace deepvein::backend
