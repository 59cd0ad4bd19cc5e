// The backend's reading of a request on arbitrary bytes, as a connection hands them over: the
// HTTP parser with the server's limits, then the parts a route reads from what it filled in
// (the path's segments, the query, a JSON body, a leaderboard query, a saved document). Each
// step either reads its part or refuses it; a crash, a hang or a sanitizer report is a finding.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "protocol/LeaderboardQuery.h"
#include "protocol/PlayerDocumentSchema.h"
#include "server/backend/beast/RequestParser.h"
#include "server/http/HttpLimits.h"
#include "server/http/HttpMessage.h"
#include "server/http/JsonBody.h"
#include "server/http/QueryString.h"
#include "server/http/Router.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace backend = deepvein::backend;
    const backend::HttpLimits limits;
    backend::HttpRequest request;
    backend::RequestParser parser(request);
    parser.header_limit(static_cast<std::uint32_t>(limits.MaxHeaderBytes));
    parser.body_limit(limits.MaxBodyBytes);
    parser.eager(true);

    boost::beast::error_code error;
    std::size_t used = 0;
    while (used < size && !parser.is_done()) {
        const std::size_t taken =
            parser.put(boost::asio::const_buffer(data + used, size - used), error);
        if (error == boost::beast::http::error::need_more) {
            break;
        }
        if (error || taken == 0) {
            return 0;
        }
        used += taken;
    }
    if (!parser.is_header_done()) {
        return 0;
    }
    if (request.Body.size() > limits.MaxBodyBytes) {
        deepvein::fuzz::Fail("a body above the limit was read", request.Path);
    }

    std::vector<std::string> segments;
    (void)backend::SplitPath(request.Path, segments);
    (void)backend::ParseQueryString(request.Query);
    if (const auto body = backend::ParseJsonObject(request.Body, 4096)) {
        (void)deepvein::protocol::ParseLeaderboardQuery(*body);
        (void)backend::StringMember(*body, "email");
    }
    (void)deepvein::protocol::ParsePlayerDocumentText(request.Body);
    return 0;
}
