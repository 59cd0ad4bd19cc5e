/*
 * Supplies the 32-byte token key from the setting if there is one, else from the key file, which
 * is created with random bytes when absent. Problems are thrown as runtime errors instead of being
 * answered with a substitute key.
 */
#include "server/identity/TokenKey.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "server/identity/Sodium.h"
#include "server/identity/TokenSigner.h"

namespace deepvein::backend {
namespace {

[[noreturn]] void Fail(const std::string& message) {
    throw std::runtime_error(message);
}

std::string ReadKeyFile(const std::string& path, int fd) {
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        Fail("cannot stat key file " + path);
    }
    // The mask covers the group and other bits: 0640 leaves 040 and is refused, 0600 leaves 0.
    if ((info.st_mode & 077) != 0) {
        Fail("key file " + path + " is readable by others; chmod 600 it");
    }
    // One byte more than needed, so that a 33-byte file reads as 33 and is refused instead of
    // being silently cut to 32.
    std::string key(TokenSigner::kKeyBytes + 1, '\0');
    const ssize_t got = read(fd, key.data(), key.size());
    if (got != static_cast<ssize_t>(TokenSigner::kKeyBytes)) {
        Fail("key file " + path + " must hold exactly 32 bytes");
    }
    key.resize(TokenSigner::kKeyBytes);
    return key;
}

std::string CreateKeyFile(const std::string& path) {
    // O_EXCL makes this fail if the file has appeared since the caller looked, so a key another
    // process just wrote is not overwritten.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        Fail("cannot create key file " + path + ": " + std::strerror(errno));
    }
    const std::string key = RandomBytes(TokenSigner::kKeyBytes);
    const bool written =
        write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size()) && fsync(fd) == 0;
    close(fd);
    if (!written) {
        // A partial file left behind would be refused for its size at the next start.
        unlink(path.c_str());
        Fail("cannot write key file " + path);
    }
    return key;
}

}  // namespace

std::string LoadTokenKey(const std::optional<std::string>& setting, const std::string& path) {
    // A setting that is present but empty decodes to 0 bytes and throws; it does not fall back to
    // the file.
    if (setting) {
        auto key = Base64UrlDecode(*setting);
        if (!key || key->size() != TokenSigner::kKeyBytes) {
            Fail("the token key setting must be URL-safe base64 of 32 bytes");
        }
        return *key;
    }
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) {
            Fail("cannot open key file " + path + ": " + std::strerror(errno));
        }
        return CreateKeyFile(path);
    }
    try {
        std::string key = ReadKeyFile(path, fd);
        close(fd);
        return key;
    } catch (...) {
        close(fd);
        throw;
    }
}

}  // namespace deepvein::backend
