#pragma once

// The web API's server information record: which game versions may play, whether others must
// update, the server's clock and the maintenance flag.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "protocol/ProtocolError.h"

namespace deepvein::protocol {

struct ServerInfo {
    std::vector<std::string> GameVersion;  // accepted application versions
    bool ForceUpdate = false;
    std::int64_t ServerTime = 0;  // whole seconds
    bool EngineeringWorks = false;

    friend bool operator==(const ServerInfo&, const ServerInfo&) = default;
};

nlohmann::json EncodeServerInfo(const ServerInfo& info);
// Absent members keep their defaults (a null version list reads as empty); unknown members
// are skipped; a wrong type fails with its path.
Result<ServerInfo> DecodeServerInfo(const nlohmann::json& value);

}  // namespace deepvein::protocol
