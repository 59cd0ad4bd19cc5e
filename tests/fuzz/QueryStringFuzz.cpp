// The web API's query strings between the game and the backend: the backend's decoder on
// arbitrary text either refuses a bad escape or gives the parameters; and whatever parameters
// it gave, the game's escaping of them reads back as the same parameters, so no name or value
// the game sends (an e-mail with '&', '+' or '=') can change what the backend reads.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/web/UrlEscape.h"
#include "server/http/QueryString.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto params = deepvein::backend::ParseQueryString(text);
    if (!params) {
        return 0;
    }
    std::string query;
    for (const auto& [name, value] : *params) {
        if (!query.empty()) {
            query += '&';
        }
        query += deepvein::engine::EscapeUrlComponent(name) + '=' +
                 deepvein::engine::EscapeUrlComponent(value);
    }
    const auto again = deepvein::backend::ParseQueryString(query);
    if (!again || *again != *params) {
        deepvein::fuzz::Fail("escaped parameters read back differently", query);
    }
    return 0;
}
