#pragma once

#include <string>
#include <string_view>

namespace deepvein::engine {

// Percent-encodes text for use as one query value or path segment: everything but the unreserved
// characters (letters, digits, "-._~"), so '&', '=', '+' and '#' cannot change the address.
std::string EscapeUrlComponent(std::string_view text);

}  // namespace deepvein::engine
