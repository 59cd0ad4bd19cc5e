/*
 * Converts the server information record to and from JSON; both directions spell the same four
 * member names, so renaming one here means renaming it in both.
 */
#include "protocol/ServerInfo.h"

#include "protocol/JsonReader.h"

namespace deepvein::protocol {

nlohmann::json EncodeServerInfo(const ServerInfo& info) {
    return {
        {"GameVersion", info.GameVersion},
        {"ForceUpdate", info.ForceUpdate},
        {"ServerTime", info.ServerTime},
        {"EngineeringWorks", info.EngineeringWorks},
    };
}

Result<ServerInfo> DecodeServerInfo(const nlohmann::json& value) {
    return CatchDecodeFailure<ServerInfo>([&]() -> Result<ServerInfo> {
        ServerInfo info;
        JsonObjectReader reader(value, "", UnknownFields::Ignore);
        const nlohmann::json* versions = reader.Find("GameVersion");
        if (versions != nullptr && !versions->is_null()) {
            if (!versions->is_array()) {
                // Control must not come back from here, since the loop below indexes the value as
                // an array.
                FailDecode("/GameVersion",
                           std::string("expected an array, got ") + versions->type_name());
            }
            for (std::size_t i = 0; i < versions->size(); ++i) {
                // The index goes into the path, so a wrong entry is reported by its own place in
                // the list, such as the third at index 2.
                info.GameVersion.push_back(ReadString((*versions)[i], JoinPath("/GameVersion", i)));
            }
        }
        reader.Read("ForceUpdate", info.ForceUpdate);
        reader.Read("ServerTime", info.ServerTime);
        reader.Read("EngineeringWorks", info.EngineeringWorks);
        return info;
    });
}

}  // namespace deepvein::protocol
