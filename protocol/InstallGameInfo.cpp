/*
 * Converts the install answer to and from a JSON object with the single member "GameInstalled".
 */
#include "protocol/InstallGameInfo.h"

#include "protocol/JsonReader.h"

namespace deepvein::protocol {

nlohmann::json EncodeInstallGameInfo(const InstallGameInfo& info) {
    return {{"GameInstalled", info.GameInstalled}};
}

Result<InstallGameInfo> DecodeInstallGameInfo(const nlohmann::json& value) {
    // The reader reports a wrong type by throwing, so it runs inside the wrapper, which hands back
    // a Result.
    return CatchDecodeFailure<InstallGameInfo>([&]() -> Result<InstallGameInfo> {
        InstallGameInfo info;
        JsonObjectReader reader(value, "", UnknownFields::Ignore);
        reader.Read("GameInstalled", info.GameInstalled);
        return info;
    });
}

}  // namespace deepvein::protocol
