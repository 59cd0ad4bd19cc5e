// The web API's answers as the game reads them, on arbitrary bodies: the first byte picks the
// record (server information, install lookup, leaderboard page), the rest is the body. A body
// either decodes or fails with a reason; a decoded record encodes and decodes back to itself.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

#include "protocol/BoundedJson.h"
#include "protocol/InstallGameInfo.h"
#include "protocol/LeaderboardResult.h"
#include "protocol/ServerInfo.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

namespace protocol = deepvein::protocol;

// The bounds the game's web API client reads its records with.
constexpr std::size_t kMaxRecordBytes = 64 * 1024;
constexpr int kMaxRecordDepth = 4;

template <class T, class Decode, class Encode>
void RoundTrip(const nlohmann::json& body, Decode decode, Encode encode) {
    const protocol::Result<T> record = decode(body);
    if (!record) {
        if (record.Error().Reason.empty()) {
            deepvein::fuzz::Fail("a refused record without a reason", body.dump());
        }
        return;
    }
    const nlohmann::json written = encode(record.Value());
    const protocol::Result<T> again = decode(written);
    if (!again || !(again.Value() == record.Value())) {
        deepvein::fuzz::Fail("a record changes when written and read again", written.dump());
    }
}

template <class T, class Decode, class Encode>
void BoundedRecord(std::string_view text, Decode decode, Encode encode) {
    const auto body = protocol::ParseBoundedJson(text, kMaxRecordBytes, kMaxRecordDepth);
    if (body) {
        RoundTrip<T>(body.Value(), decode, encode);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 3) {
        case 0:
            BoundedRecord<protocol::ServerInfo>(text, protocol::DecodeServerInfo,
                                                protocol::EncodeServerInfo);
            break;
        case 1:
            BoundedRecord<protocol::InstallGameInfo>(text, protocol::DecodeInstallGameInfo,
                                                     protocol::EncodeInstallGameInfo);
            break;
        default: {
            // The leaderboard page is read as a whole JSON value, as the document store does.
            const auto body = nlohmann::json::parse(text, nullptr, false);
            if (!body.is_discarded()) {
                RoundTrip<protocol::LeaderboardResult>(body, protocol::DecodeLeaderboardResult,
                                                       protocol::EncodeLeaderboardResult);
            }
            break;
        }
    }
    return 0;
}
