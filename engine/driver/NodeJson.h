#pragma once

#include <nlohmann/json.hpp>

namespace deepvein::engine {

class Node;

// How the driver shows a node: where it is, whether it shows, and what its widgets hold.
nlohmann::json DescribeNode(const Node& node);
// The node and everything under it, names and activity only (plus texts), for `tree`.
nlohmann::json DescribeTree(const Node& node);

}  // namespace deepvein::engine
