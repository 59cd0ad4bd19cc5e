#pragma once

#include <string>
#include <string_view>

namespace deepvein::engine {

// The system clipboard: the window backend puts it on the desktop's, headless keeps it in memory.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual std::string Text() const = 0;
    virtual void SetText(std::string_view text) = 0;
};

class MemoryClipboard final : public Clipboard {
public:
    std::string Text() const override { return _text; }
    void SetText(std::string_view text) override { _text = text; }

private:
    std::string _text;
};

}  // namespace deepvein::engine
