// The backend's gate for a saved document, on arbitrary request bodies. A body the check lets
// through is stored, and every later reader must cope with it: the game decodes it, the
// leaderboards cut their row from it, and the game's next save of it must pass the same check.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "protocol/LeaderboardResult.h"
#include "protocol/PlayerDocumentJson.h"
#include "protocol/PlayerDocumentSchema.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using deepvein::fuzz::Fail;
    namespace protocol = deepvein::protocol;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = protocol::ParsePlayerDocumentText(text);
    if (!parsed) {
        return 0;
    }
    const auto decoded =
        protocol::DecodePlayerDocument(parsed.Value(), protocol::UnknownFields::Reject);
    if (!decoded) {
        Fail("a stored document does not decode", decoded.Error().Describe());
    }
    if (const auto row = protocol::LeaderboardRowFromDocument(parsed.Value()); !row) {
        Fail("a stored document gives no leaderboard row", row.Error().Describe());
    }
    const auto resent = protocol::EncodePlayerDocument(decoded.Value());
    if (const auto check = protocol::ValidatePlayerDocument(resent); !check) {
        Fail("the game's save of a stored document is refused", check.Error().Describe());
    }
    const auto again = protocol::DecodePlayerDocument(resent, protocol::UnknownFields::Reject);
    if (!again || !(again.Value() == decoded.Value())) {
        Fail("a stored document changes on its way through the game", resent.dump());
    }
    return 0;
}
