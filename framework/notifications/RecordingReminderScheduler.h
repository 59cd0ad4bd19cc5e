#pragma once

#include <string>
#include <utility>
#include <vector>

#include "framework/notifications/ReminderScheduler.h"

namespace deepvein {

// For headless runs and tests: keeps the pending reminders in memory, as the desktop would.
class RecordingReminderScheduler final : public ReminderScheduler {
public:
    void RegisterChannel(const ReminderChannel& channel) override { _channel = channel; }
    void Send(const Reminder& reminder, const std::string& channelId) override {
        _pending.emplace_back(reminder, channelId);
    }
    void CancelAll() override {
        _pending.clear();
        ++_cancels;
    }

    const ReminderChannel& Channel() const { return _channel; }
    // Each reminder with the channel it was sent on, in the order sent.
    const std::vector<std::pair<Reminder, std::string>>& Pending() const { return _pending; }
    int Cancels() const { return _cancels; }

private:
    ReminderChannel _channel;
    std::vector<std::pair<Reminder, std::string>> _pending;
    int _cancels = 0;
};

}  // namespace deepvein
