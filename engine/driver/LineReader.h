#pragma once

#include <optional>
#include <string>

namespace deepvein::engine {

// Reads lines from a file descriptor without ever waiting, so a loop that must keep drawing
// (the window driver) can take commands as they come.
class LineReader {
public:
    explicit LineReader(int fd) : _fd(fd) {}

    // The next complete line (without its newline), or nothing if none has arrived yet. At the
    // end of the input a last unterminated line is still answered.
    std::optional<std::string> Next();
    // The input has ended and every line has been taken.
    bool Ended() const { return _ended && _buffer.empty(); }

private:
    void Fill();

    int _fd;
    std::string _buffer;
    bool _ended = false;
};

}  // namespace deepvein::engine
