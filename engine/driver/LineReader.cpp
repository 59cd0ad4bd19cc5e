#include "engine/driver/LineReader.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace deepvein::engine {

void LineReader::Fill() {
    while (!ended_) {
        pollfd ready{fd_, POLLIN, 0};
        const int polled = ::poll(&ready, 1, 0);
        if (polled < 0 && errno == EINTR) {
            continue;
        }
        if (polled <= 0) {
            return;
        }
        char chunk[4096];
        const ssize_t got = ::read(fd_, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            ended_ = true;  // end of input, or an error that will not go away
            return;
        }
        buffer_.append(chunk, static_cast<std::size_t>(got));
        if (static_cast<std::size_t>(got) < sizeof chunk) {
            return;
        }
    }
}

std::optional<std::string> LineReader::Next() {
    std::size_t end = buffer_.find('\n');
    if (end == std::string::npos) {
        Fill();
        end = buffer_.find('\n');
    }
    if (end == std::string::npos) {
        if (!ended_ || buffer_.empty()) {
            return std::nullopt;
        }
        end = buffer_.size();
    }
    std::string line = buffer_.substr(0, end);
    buffer_.erase(0, end < buffer_.size() ? end + 1 : end);
    return line;
}

}  // namespace deepvein::engine
