/*
 * Writes a file by way of a temporary sibling, returning failures as text rather than leaving a
 * half-written target. The order is fixed: create the directories, write, sync, close, rename,
 * then sync the directory. TemporaryFile ties clean-up to scope, so each early return before the
 * rename also closes and deletes the temporary file.
 */
#include "engine/io/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace deepvein::engine {
namespace {

AtomicFile::Result Failure(std::string_view what, const std::filesystem::path& path, int error) {
    return {false, std::string(what) + " " + path.string() + ": " + std::strerror(error)};
}

// The temporary file: closed and removed on every failure path, kept once renamed.
class TemporaryFile {
public:
    // mkstemp replaces the X's inside _path itself, so _path must be initialised before _fd; the
    // declaration order of the members ensures that.
    explicit TemporaryFile(std::string pattern)
        : _path(std::move(pattern)), _fd(::mkstemp(_path.data())), _created(_fd >= 0) {}
    ~TemporaryFile() {
        Close();
        if (_created && !_renamed) {
            ::unlink(_path.c_str());
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    bool Created() const { return _created; }
    int Descriptor() const { return _fd; }
    const std::string& Path() const { return _path; }
    void MarkRenamed() { _renamed = true; }
    // Safe to repeat: the descriptor is forgotten even when close fails, so the destructor does
    // not close a number that may have been reused.
    bool Close() {
        if (_fd < 0) {
            return true;
        }
        int result = ::close(_fd);
        _fd = -1;
        return result == 0;
    }

private:
    std::string _path;
    int _fd = -1;
    bool _created = false;
    bool _renamed = false;
};

// Like create_directories, but new directories are private to the user; existing ones are left
// as they are.
std::error_code CreatePrivateDirectories(const std::filesystem::path& directory) {
    std::filesystem::path partial;
    for (const auto& part : directory) {
        partial /= part;
        // EEXIST is accepted because the leading parts usually exist: for "/a/b" this tries "/",
        // "/a" and "/a/b" in turn.
        if (::mkdir(partial.c_str(), S_IRWXU) != 0 && errno != EEXIST) {
            return {errno, std::system_category()};
        }
    }
    // EEXIST is also what mkdir reports for a plain file of that name, so the final path is
    // checked to be a directory.
    if (!std::filesystem::is_directory(directory)) {
        return std::make_error_code(std::errc::not_a_directory);
    }
    return {};
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        // write may take only part of the data: if 4 of 10 bytes go out, the next round sends the
        // remaining 6.
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool SyncDirectory(const std::filesystem::path& directory) {
    int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

}  // namespace

AtomicFile::Result AtomicFile::Write(const std::filesystem::path& path, std::string_view contents) {
    std::filesystem::path directory = path.parent_path();
    if (directory.empty()) {
        directory = ".";
    }
    if (std::error_code created = CreatePrivateDirectories(directory)) {
        return Failure("Cannot create directory", directory, created.value());
    }

    // Placed beside the target because rename cannot replace a file across file systems.
    TemporaryFile temporary(path.string() + ".tmp-XXXXXX");
    if (!temporary.Created()) {
        return Failure("Cannot create a temporary file in", directory, errno);
    }
    if (!WriteAll(temporary.Descriptor(), contents)) {
        return Failure("Cannot write", temporary.Path(), errno);
    }
    // Must come before the rename, or a crash could leave the new name pointing at data that never
    // reached the disk.
    if (::fsync(temporary.Descriptor()) != 0) {
        return Failure("Cannot sync", temporary.Path(), errno);
    }
    if (!temporary.Close()) {
        return Failure("Cannot close", temporary.Path(), errno);
    }
    if (::rename(temporary.Path().c_str(), path.c_str()) != 0) {
        return Failure("Cannot replace", path, errno);
    }
    // The temporary name is gone from here on. If the directory sync below fails, the caller gets
    // an error although the new contents are already in place.
    temporary.MarkRenamed();
    if (!SyncDirectory(directory)) {
        return Failure("Cannot sync directory", directory, errno);
    }
    return {true, {}};
}

}  // namespace deepvein::engine
