/*
 * Collects bytes from a descriptor in a buffer and cuts lines from it. Next tries the buffer first
 * and calls Fill only when it holds no full line.
 */
#include "engine/driver/LineReader.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace deepvein::engine {

void LineReader::Fill() {
    while (!_ended) {
        pollfd ready{_fd, POLLIN, 0};
        // A timeout of 0 makes poll return at once, so the read below runs only when it will not
        // block.
        const int polled = ::poll(&ready, 1, 0);
        if (polled < 0 && errno == EINTR) {
            continue;
        }
        if (polled <= 0) {
            return;
        }
        char chunk[4096];
        const ssize_t got = ::read(_fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            _ended = true;  // end of input, or an error that will not go away
            return;
        }
        _buffer.append(chunk, static_cast<std::size_t>(got));
        if (static_cast<std::size_t>(got) < sizeof chunk) {
            return;
        }
    }
}

std::optional<std::string> LineReader::Next() {
    std::size_t end = _buffer.find('\n');
    if (end == std::string::npos) {
        Fill();
        end = _buffer.find('\n');
    }
    if (end == std::string::npos) {
        if (!_ended || _buffer.empty()) {
            return std::nullopt;
        }
        end = _buffer.size();
    }
    std::string line = _buffer.substr(0, end);
    // Drops the newline too, if there is one: "a\nb" leaves "b", and an unterminated "b" leaves
    // nothing.
    _buffer.erase(0, end < _buffer.size() ? end + 1 : end);
    return line;
}

}  // namespace deepvein::engine
