#pragma once

// PostgreSQL's failures as StorageError with a fixed text and the SQLSTATE only. The server's
// own message, its DETAIL and its CONTEXT may quote the values of the statement (a document,
// an e-mail), and a StorageError ends up in the log.

#include <exception>

#include "server/storage/Storage.h"

namespace deepvein::backend {

// For an exception thrown by libpqxx; anything else is rethrown as it is.
[[noreturn]] void ThrowPostgresFailure(const std::exception_ptr& failure);

}  // namespace deepvein::backend
