/*
 * Cuts a query at each '&' and at the first '=' of each piece, then decodes name and value
 * separately, so an escaped separator stays data.
 */
#include "server/http/QueryString.h"

#include "server/http/Router.h"

namespace deepvein::backend {

std::optional<std::map<std::string, std::string>> ParseQueryString(const std::string& query) {
    std::map<std::string, std::string> params;
    std::size_t start = 0;
    while (start < query.size()) {
        std::size_t end = query.find('&', start);
        if (end == std::string::npos) {
            end = query.size();
        }
        const std::string pair = query.substr(start, end - start);
        // Advanced before the empty check, so "a=1&&b=2" skips the gap and goes on.
        start = end + 1;
        if (pair.empty()) {
            continue;
        }
        const std::size_t equals = pair.find('=');
        std::string name;
        std::string value;
        // Without '=' the substr takes the entire pair: "flag" becomes a name with an empty value.
        if (!PercentDecode(pair.substr(0, equals), name, true)) {
            return std::nullopt;
        }
        if (equals != std::string::npos && !PercentDecode(pair.substr(equals + 1), value, true)) {
            return std::nullopt;
        }
        params.emplace(std::move(name), std::move(value));
    }
    return params;
}

}  // namespace deepvein::backend
