/*
 * Makes the store file and the data directory private by opening each one and doing the remaining
 * checks on that descriptor. MakePrivateFile and MakePrivateDirectory differ in how they open and
 * in the mode they ask for, then hand the descriptor to Restrict, which checks the owner, sets the
 * mode and closes it on each path. A failure ends in a StorageError that names the path.
 */
#include "server/storage/PrivateFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "server/storage/Storage.h"

namespace deepvein::backend {
namespace {

[[noreturn]] void Refuse(const std::string& what, const std::string& path, mode_t mode,
                         const std::string& why) {
    char octal[8];
    std::snprintf(octal, sizeof octal, "%04o", static_cast<unsigned>(mode));
    throw StorageError(what + " " + path + " must be private to this user (mode " + octal +
                       ") and cannot be made so: " + why +
                       "; fix its owner or mode, or choose "
                       "another location");
}

// Sets the mode through the open descriptor, so a rename or link swapped in meanwhile cannot
// redirect it, then checks what the kernel reports.
void Restrict(int fd, const std::string& what, const std::string& path, mode_t mode) {
    struct stat status {};
    if (fstat(fd, &status) != 0) {
        // Read before close(), which may overwrite errno.
        const int error = errno;
        close(fd);
        Refuse(what, path, mode, std::strerror(error));
    }
    if (status.st_uid != geteuid()) {
        close(fd);
        Refuse(what, path, mode, "it belongs to another user");
    }
    // 07777 drops the file type bits: 0100644 becomes 0644, which differs from 0600, so fchmod
    // runs.
    if ((status.st_mode & 07777) != mode && fchmod(fd, mode) != 0) {
        const int error = errno;
        close(fd);
        Refuse(what, path, mode, std::strerror(error));
    }
    close(fd);
}

}  // namespace

void MakePrivateFile(const std::string& path, PrivateFile absent) {
    constexpr mode_t kMode = 0600;
    // O_NONBLOCK keeps the open from hanging when the path is a named pipe.
    int flags = O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;
    if (absent == PrivateFile::CreateWhenAbsent) {
        // Without O_EXCL or O_TRUNC, an existing file is opened with its content intact.
        flags = O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC;
    }
    const int fd = open(path.c_str(), flags, kMode);
    if (fd < 0) {
        if (errno == ENOENT && absent == PrivateFile::OnlyWhenPresent) {
            return;
        }
        Refuse("the store file", path, kMode,
               errno == ELOOP ? std::string("it is a symbolic link") : std::strerror(errno));
    }
    Restrict(fd, "the store file", path, kMode);
}

void MakePrivateDirectory(const std::string& path) {
    constexpr mode_t kMode = 0700;
    // A folder that already exists is no error here, so a later start goes on to the checks.
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec) {
        throw StorageError("cannot create data directory " + path + ": " + ec.message());
    }
    // A link to the folder is the operator's choice and followed; its target is checked.
    const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        Refuse("the data directory", path, kMode, std::strerror(errno));
    }
    Restrict(fd, "the data directory", path, kMode);
}

}  // namespace deepvein::backend
