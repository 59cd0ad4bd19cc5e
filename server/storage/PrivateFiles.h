#pragma once

// The server's files hold password hashes, e-mails and the token key: they are this user's
// alone (files 0600, folders 0700) whatever mode they had before, or the server does not start.

#include <string>

namespace deepvein::backend {

enum class PrivateFile {
    CreateWhenAbsent,  // an empty file with mode 0600
    OnlyWhenPresent,   // nothing to do when absent
};

// Throws StorageError naming the path and what to fix when the file is not this user's or its
// mode cannot be set. Symbolic links are refused, not followed.
void MakePrivateFile(const std::string& path, PrivateFile absent);

// Creates the folder (and its parents) when absent, then the same for the folder with mode 0700
// (a symbolic link to it is followed).
void MakePrivateDirectory(const std::string& path);

}  // namespace deepvein::backend
