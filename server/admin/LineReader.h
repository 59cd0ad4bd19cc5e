#pragma once

// Lines of a large file read through one buffer, each cut off at a limit so a file without
// newlines cannot fill the memory: an over-long line is skipped to its end and reported so.

#include <cstddef>
#include <istream>
#include <string>
#include <vector>

namespace deepvein::backend {

class LineReader {
public:
    LineReader(std::istream& in, std::size_t maxLine) : _in(in), _maxLine(maxLine) {}

    enum class Line { Read, TooLong, End };

    // The next line without its "\n" (or "\r\n"), numbered from 1 in Number().
    Line Next(std::string& line);
    std::size_t Number() const { return _number; }

private:
    bool Fill();

    std::istream& _in;
    std::size_t _maxLine = 0;
    std::vector<char> _buffer = std::vector<char>(1 << 20);
    std::size_t _begin = 0;
    std::size_t _end = 0;
    std::size_t _number = 0;
};

}  // namespace deepvein::backend
