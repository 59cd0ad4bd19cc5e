#pragma once

#include <cassert>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace deepvein {

// A number's text held inline. Counters and floating texts redraw often; formatting into
// one of these allocates nothing, where a std::string past its small buffer would.
class NumberText {
public:
    // The longest text any number formatter writes: a negative double's 309 digits in
    // groups of three, with its sign.
    static constexpr std::size_t kCapacity = 416;

    std::string_view View() const { return {_chars, _size}; }
    operator std::string_view() const { return View(); }  // NOLINT(google-explicit-constructor)
    std::string ToString() const { return std::string(View()); }
    const char* data() const { return _chars; }
    std::size_t size() const { return _size; }
    bool empty() const { return _size == 0; }

    // For writers: fill Buffer(), then say how much of it holds the text.
    std::span<char, kCapacity> Buffer() { return std::span<char, kCapacity>(_chars); }
    void SetSize(std::size_t size) {
        assert(size <= kCapacity);
        _size = size;
    }

    friend bool operator==(const NumberText& a, std::string_view b) { return a.View() == b; }

private:
    std::size_t _size = 0;
    char _chars[kCapacity] = {};
};

}  // namespace deepvein
