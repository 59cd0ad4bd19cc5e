#pragma once

#include <string>
#include <vector>

namespace deepvein::engine {

// Hands a web address to the system's handler (the desktop's browser). Platform checks the
// address before it gets here.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // False, with the reason in `error`, when the handler could not be started.
    virtual bool Open(const std::string& url, std::string& error) = 0;
};

// For headless runs and tests: notes the addresses instead of opening them.
class RecordingUrlOpener final : public UrlOpener {
public:
    bool Open(const std::string& url, std::string&) override {
        _opened.push_back(url);
        return true;
    }
    const std::vector<std::string>& Opened() const { return _opened; }

private:
    std::vector<std::string> _opened;
};

}  // namespace deepvein::engine
