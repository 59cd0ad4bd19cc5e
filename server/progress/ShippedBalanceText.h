#pragma once

// The game's catalogue files (assets/data), built into the server, so the plausibility bound
// plays by exactly the balance the shipped game does.

#include <string_view>

namespace deepvein::backend {

// The text of assets/data/<name>.json, or empty for a file that is not built in.
std::string_view ShippedBalanceText(std::string_view name);

}  // namespace deepvein::backend
