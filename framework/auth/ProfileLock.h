#pragma once

// One running game per profile: an exclusive lock (flock) on a file in the user's data
// directory, held while this object lives. Two copies on one profile would both renew the one
// remembered sign-in with the same refresh token, which the backend takes for a stolen token and
// revokes. The lock goes with the process, so a crashed game leaves nothing to clean up.

#include <filesystem>

namespace deepvein {

class ProfileLock {
public:
    // "profile.lock" in the user's data directory, or empty when there is none.
    static std::filesystem::path DefaultFile();

    // Tries once, without waiting; the folder is made when missing. An empty path locks nothing
    // and counts as held.
    explicit ProfileLock(const std::filesystem::path& file);
    ~ProfileLock();
    ProfileLock(const ProfileLock&) = delete;
    ProfileLock& operator=(const ProfileLock&) = delete;

    // False when another process holds the profile (or the file could not be opened).
    bool Held() const { return _held; }

private:
    int _fd = -1;
    bool _held = false;
};

}  // namespace deepvein
