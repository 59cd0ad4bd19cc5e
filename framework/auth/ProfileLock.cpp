/*
 * Takes an exclusive flock in the constructor and keeps the descriptor open until the destructor,
 * so _fd is valid only while a real lock is held.
 */
#include "framework/auth/ProfileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <system_error>

#include "framework/auth/UserDataDirectory.h"

namespace deepvein {

std::filesystem::path ProfileLock::DefaultFile() {
    const std::filesystem::path directory = UserDataDirectory::Resolve();
    return directory.empty() ? directory : directory / "profile.lock";
}

ProfileLock::ProfileLock(const std::filesystem::path& file) {
    if (file.empty()) {
        _held = true;
        return;
    }
    // A folder that cannot be made is not reported here; the open below then fails and leaves
    // _held false.
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    _fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (_fd < 0) {
        return;
    }
    _held = ::flock(_fd, LOCK_EX | LOCK_NB) == 0;
    if (!_held) {
        ::close(_fd);
        _fd = -1;
    }
}

ProfileLock::~ProfileLock() {
    if (_fd >= 0) {
        ::close(_fd);  // releases the lock
    }
}

}  // namespace deepvein
