#pragma once

// The web API's answer to an install lookup: whether a game is installed for an e-mail.

#include <nlohmann/json.hpp>

#include "protocol/ProtocolError.h"

namespace deepvein::protocol {

struct InstallGameInfo {
    bool GameInstalled = false;

    friend bool operator==(const InstallGameInfo&, const InstallGameInfo&) = default;
};

nlohmann::json EncodeInstallGameInfo(const InstallGameInfo& info);
// Absent member reads as false; unknown members are skipped; a wrong type fails.
Result<InstallGameInfo> DecodeInstallGameInfo(const nlohmann::json& value);

}  // namespace deepvein::protocol
