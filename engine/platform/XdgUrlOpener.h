#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "engine/platform/UrlOpener.h"

namespace deepvein::engine {

// Opens addresses with xdg-open, started directly with the address as its one argument (no
// shell, so nothing in the address is ever run as a command). Does not wait for it.
class XdgUrlOpener final : public UrlOpener {
public:
    // `program` is looked up on PATH unless it holds a '/'.
    explicit XdgUrlOpener(std::string program = "xdg-open") : _program(std::move(program)) {}
    ~XdgUrlOpener() override;

    bool Open(const std::string& url, std::string& error) override;

private:
    // Collects the exit of launchers that finished, so they leave no zombies.
    void ReapFinished();

    std::string _program;
    std::vector<pid_t> _children;
};

}  // namespace deepvein::engine
