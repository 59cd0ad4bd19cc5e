/*
 * Turns command lines into rules and answers which fault applies to a path. ParseCommand only
 * builds a Command and touches no shared state; the caller hands the result to Apply or Clear. The
 * rule list is ordered newest first and guarded by one mutex, and its readers return copies, so
 * connections can look rules up while the control thread changes them.
 */
#include "app/deepvein-faultproxy/FaultRules.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace deepvein::faultproxy {
namespace {

// Splits on whitespace of any length, so indentation and a trailing carriage return do no harm,
// but a path prefix cannot contain a space.
std::vector<std::string> Words(std::string_view line) {
    std::istringstream in{std::string(line)};
    std::vector<std::string> words;
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

std::optional<double> Number(const std::string& text) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole word must be a number, so "5s" fails. from_chars also accepts "inf" and "nan",
    // which the finite test turns away.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<Command> ParseCommand(std::string_view line, std::string& error) {
    std::vector<std::string> words = Words(line);
    if (words.empty()) {
        error = "empty command";
        return std::nullopt;
    }
    Command command;
    // A default Command already has the kind Clear.
    if (words.size() == 1 && words[0] == "clear") {
        return command;
    }
    if (words.size() == 1 && words[0] == "stats") {
        command.kind = Command::Kind::Stats;
        return command;
    }
    command.kind = Command::Kind::SetFault;
    if (words.size() >= 2 && words[words.size() - 2] == "on") {
        command.rule.pathPrefix = words.back();
        if (!command.rule.pathPrefix.starts_with('/')) {
            error = "a path prefix starts with '/'";
            return std::nullopt;
        }
        words.resize(words.size() - 2);
    }
    Fault& fault = command.rule.fault;
    const std::string& name = words[0];
    // Any "on" part is gone by now, so "status 503 on /save" has the words status and 503 left,
    // matching 1 + 1.
    const std::size_t arguments = name == "status" || name == "delay" ? 1 : 0;
    if (words.size() != 1 + arguments) {
        error = "\"" + name + "\" takes " + std::to_string(arguments) + " argument(s)";
        return std::nullopt;
    }
    if (name == "pass") {
        fault.kind = FaultKind::Pass;
    } else if (name == "refuse") {
        fault.kind = FaultKind::Refuse;
        // A connection is refused before any request is read, so no path is known to compare with
        // a prefix.
        if (!command.rule.pathPrefix.empty()) {
            error = "refuse applies to every connection, not to a path";
            return std::nullopt;
        }
    } else if (name == "stall") {
        fault.kind = FaultKind::Stall;
    } else if (name == "cut") {
        fault.kind = FaultKind::Cut;
    } else if (name == "status") {
        const auto code = Number(words[1]);
        // Compared as a double, so 503.0 passes and 503.5 does not; the cast below then loses
        // nothing.
        if (!code || *code < 100 || *code > 599 || *code != std::floor(*code)) {
            error = "status takes an HTTP status from 100 to 599";
            return std::nullopt;
        }
        fault.kind = FaultKind::Status;
        fault.status = static_cast<int>(*code);
    } else if (name == "delay") {
        const auto seconds = Number(words[1]);
        if (!seconds || *seconds < 0 || *seconds > 3600) {
            error = "delay takes seconds from 0 to 3600";
            return std::nullopt;
        }
        fault.kind = FaultKind::Delay;
        fault.seconds = *seconds;
    } else {
        error = "unknown command \"" + name + "\"";
        return std::nullopt;
    }
    return command;
}

void FaultRules::Apply(const FaultRule& rule) {
    const std::lock_guard lock(_mutex);
    // An empty prefix matches every path, so older rules are dropped. A plain pass is not stored,
    // because For gives pass when nothing matches.
    if (rule.pathPrefix.empty()) {
        _rules.clear();
        if (rule.fault.kind != FaultKind::Pass) {
            _rules.push_back(rule);
        }
        return;
    }
    // Keeps one rule per prefix. The newest goes first and wins even over a longer prefix: after
    // "stall on /a/b", "pass on /a" lets /a/b through. A pass with a prefix is stored because it
    // can exempt paths from a broader rule behind it.
    std::erase_if(_rules, [&](const FaultRule& old) { return old.pathPrefix == rule.pathPrefix; });
    _rules.insert(_rules.begin(), rule);
}

void FaultRules::Clear() {
    const std::lock_guard lock(_mutex);
    _rules.clear();
}

Fault FaultRules::For(std::string_view path) const {
    const std::lock_guard lock(_mutex);
    for (const FaultRule& rule : _rules) {
        // Plain text comparison, not by path segment: "/save" also matches "/saves".
        if (path.starts_with(rule.pathPrefix)) {
            return rule.fault;
        }
    }
    return {};
}

bool FaultRules::Refusing() const {
    const std::lock_guard lock(_mutex);
    // Every rule is searched, not just the first, because rules with a prefix may stand before the
    // refuse rule.
    for (const FaultRule& rule : _rules) {
        if (rule.fault.kind == FaultKind::Refuse) {
            return true;
        }
    }
    return false;
}

std::vector<FaultRule> FaultRules::Rules() const {
    const std::lock_guard lock(_mutex);
    return _rules;
}

std::string Describe(const Fault& fault) {
    switch (fault.kind) {
        case FaultKind::Pass:
            return "pass";
        case FaultKind::Refuse:
            return "refuse";
        case FaultKind::Stall:
            return "stall";
        case FaultKind::Status:
            return "status " + std::to_string(fault.status);
        case FaultKind::Cut:
            return "cut";
        case FaultKind::Delay: {
            std::ostringstream text;
            // The stream writes 0.5 as "0.5", where std::to_string would give "0.500000".
            text << "delay " << fault.seconds;
            return text.str();
        }
    }
    return "pass";
}

}  // namespace deepvein::faultproxy
