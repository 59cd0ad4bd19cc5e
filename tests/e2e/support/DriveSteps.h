#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/e2e/support/DriverProcess.h"

namespace deepvein::e2e {

// The driver steps most drive tests take. `Ok` and the steps built on it expect the command to
// succeed and say which one did not; `Visible` only asks.

inline nlohmann::json Ok(DriverProcess& game, const nlohmann::json& command) {
    const nlohmann::json answer = game.Send(command);
    EXPECT_EQ(answer["ok"], true) << command << " -> " << answer;
    return answer;
}

inline nlohmann::json Click(DriverProcess& game, const std::string& path) {
    return Ok(game, {{"cmd", "click"}, {"path", path}});
}

inline void Advance(DriverProcess& game, double seconds) {
    Ok(game, {{"cmd", "advance"}, {"seconds", seconds}});
}

inline nlohmann::json Type(DriverProcess& game, const std::string& path, const std::string& text) {
    return Ok(game, {{"cmd", "type"}, {"path", path}, {"text", text}});
}

// Ends the run: the game answers the quit and exits cleanly.
inline void Quit(DriverProcess& game) {
    Ok(game, {{"cmd", "quit"}});
    EXPECT_EQ(game.Wait(), 0);
}

inline bool Visible(DriverProcess& game, const std::string& path) {
    const nlohmann::json answer = game.Send({{"cmd", "node"}, {"path", path}});
    return answer["ok"] == true && answer["node"]["visible"] == true;
}

inline std::string Text(DriverProcess& game, const std::string& path) {
    return Ok(game, {{"cmd", "node"}, {"path", path}})["node"].value("text", "");
}

// The saved gold as a double: near enough for the amounts a drive reaches.
inline double Gold(DriverProcess& game) {
    const nlohmann::json gold = Ok(game, {{"cmd", "state"}})["state"]["Resources"]["Gold"];
    return gold["Mantissa"].get<double>() * std::pow(10.0, gold["Exponent"].get<double>());
}

}  // namespace deepvein::e2e
