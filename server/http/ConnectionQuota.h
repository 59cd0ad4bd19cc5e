#pragma once

// Open connections counted per client address, so one address cannot take the whole connection
// cap from everyone else. A taken place is a move-only Slot that gives it back when destroyed.

#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

namespace deepvein::backend {

class ConnectionQuota {
public:
    class Slot {
    public:
        Slot(Slot&& other) noexcept;
        Slot& operator=(Slot&& other) noexcept;
        Slot(const Slot&) = delete;
        Slot& operator=(const Slot&) = delete;
        ~Slot();

    private:
        friend class ConnectionQuota;
        Slot(ConnectionQuota& quota, std::string address)
            : _quota(&quota), _address(std::move(address)) {}
        void Release();

        ConnectionQuota* _quota = nullptr;
        std::string _address;
    };

    // `perAddress` places for each address (at least one).
    explicit ConnectionQuota(std::size_t perAddress);
    // Every slot must be gone by now.
    ~ConnectionQuota();
    ConnectionQuota(const ConnectionQuota&) = delete;
    ConnectionQuota& operator=(const ConnectionQuota&) = delete;

    // A place for one more connection of `address`, or nothing when it holds all of its own.
    std::optional<Slot> Take(const std::string& address);

private:
    void Give(const std::string& address);

    const std::size_t _perAddress;
    mutable std::mutex _mutex;
    std::unordered_map<std::string, std::size_t> _held;  // only addresses holding some
};

}  // namespace deepvein::backend
