/*
 * Cuts a stream into lines through a fixed buffer. Next takes the bytes between _begin and _end up
 * to a newline and calls Fill whenever they are used up, so a line may be pieced together from
 * several fills.
 */
#include "server/admin/LineReader.h"

#include <cstring>

namespace deepvein::backend {

bool LineReader::Fill() {
    _begin = 0;
    _end = 0;
    if (!_in) {
        return false;
    }
    _in.read(_buffer.data(), static_cast<std::streamsize>(_buffer.size()));
    _end = static_cast<std::size_t>(_in.gcount());
    return _end > 0;
}

LineReader::Line LineReader::Next(std::string& line) {
    line.clear();
    bool tooLong = false;
    bool any = false;
    for (;;) {
        if (_begin == _end && !Fill()) {
            if (!any) {
                return Line::End;
            }
            break;  // a last line without its newline
        }
        any = true;
        const char* start = _buffer.data() + _begin;
        const std::size_t available = _end - _begin;
        const auto* newline = static_cast<const char*>(std::memchr(start, '\n', available));
        const std::size_t length = newline != nullptr ? newline - start : available;
        if (!tooLong) {
            // Checked before appending, so `line` never grows past _maxLine; the rest of the line
            // is still consumed to find where the next one starts.
            if (line.size() + length > _maxLine) {
                tooLong = true;
                line.clear();
            } else {
                line.append(start, length);
            }
        }
        _begin += length;
        if (newline != nullptr) {
            ++_begin;
            break;
        }
    }
    // Over-long lines count too, which keeps the numbers equal to those in the file.
    ++_number;
    if (tooLong) {
        return Line::TooLong;
    }
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return Line::Read;
}

}  // namespace deepvein::backend
