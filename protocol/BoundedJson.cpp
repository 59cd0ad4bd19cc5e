/*
 * Parses JSON text in two passes: a streaming one that checks syntax and nesting, then one that
 * builds the tree from text that passed. The size is checked before either, and a failure comes
 * back as a ProtocolError with an empty path. JsonDepthWithin applies the same depth rule to a
 * built value, keeping its own stack of containers.
 */
#include "protocol/BoundedJson.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace deepvein::protocol {

namespace {

// Stops the streaming pass at the first container beyond the limit; builds nothing.
class DepthLimitSax {
public:
    explicit DepthLimitSax(int maxDepth) : _maxDepth(maxDepth) {}

    // Returning true tells the parser to go on; plain values and keys add no depth.
    bool null() { return true; }
    bool boolean(bool) { return true; }
    bool number_integer(nlohmann::json::number_integer_t) { return true; }
    bool number_unsigned(nlohmann::json::number_unsigned_t) { return true; }
    bool number_float(nlohmann::json::number_float_t, const nlohmann::json::string_t&) {
        return true;
    }
    bool string(nlohmann::json::string_t&) { return true; }
    bool binary(nlohmann::json::binary_t&) { return true; }
    bool key(nlohmann::json::string_t&) { return true; }
    bool start_object(std::size_t) { return Enter(); }
    bool end_object() { return Leave(); }
    bool start_array(std::size_t) { return Enter(); }
    bool end_array() { return Leave(); }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& error) {
        _error = ProtocolError{
            "", "not valid JSON at byte " + std::to_string(position) + ": " + Plain(error.what())};
        return false;
    }

    const std::optional<ProtocolError>& Error() const { return _error; }

private:
    bool Enter() {
        // With a limit of 2, "[[1]]" passes, while a third opening bracket raises the depth to 3
        // and ends the pass. Objects and arrays share the counter.
        if (++_depth > _maxDepth) {
            _error =
                ProtocolError{"", "nested deeper than " + std::to_string(_maxDepth) + " levels"};
            return false;
        }
        return true;
    }
    bool Leave() {
        --_depth;
        return true;
    }
    // The library's message without its "[json.exception.parse_error.101] " tag.
    static std::string Plain(std::string_view message) {
        // A message without the tag is kept whole.
        const auto tagEnd = message.find("] ");
        if (tagEnd != std::string_view::npos) {
            message.remove_prefix(tagEnd + 2);
        }
        return std::string(message);
    }

    int _maxDepth = 0;
    int _depth = 0;
    std::optional<ProtocolError> _error;
};

}  // namespace

Result<nlohmann::json> ParseBoundedJson(std::string_view text, std::size_t maxBytes, int maxDepth) {
    if (text.size() > maxBytes) {
        return ProtocolError{"", "larger than " + std::to_string(maxBytes) + " bytes"};
    }
    DepthLimitSax sax(maxDepth);
    if (!nlohmann::json::sax_parse(text.begin(), text.end(), &sax) || sax.Error()) {
        // The recorded error says whether syntax or depth ended the pass; the general text stands
        // in if none was recorded.
        return sax.Error().value_or(ProtocolError{"", "not valid JSON"});
    }
    // The same text has just passed the syntax check, so this parse meets no syntax error.
    return nlohmann::json::parse(text.begin(), text.end());
}

bool JsonDepthWithin(const nlohmann::json& value, int maxDepth) {
    std::vector<std::pair<const nlohmann::json*, int>> pending{{&value, 1}};
    while (!pending.empty()) {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        // Only the root can be a plain value here, and it passes at any limit because it has no
        // nesting.
        if (!node->is_structured()) {
            continue;
        }
        if (depth > maxDepth) {
            return false;
        }
        for (const nlohmann::json& child : *node) {
            // Queuing containers alone keeps a long array of numbers from filling the stack.
            if (child.is_structured()) {
                pending.emplace_back(&child, depth + 1);
            }
        }
    }
    return true;
}

}  // namespace deepvein::protocol
