#include "protocol/PlayerDocumentSchema.h"

#include <string>

#include "protocol/BoundedJson.h"
#include "protocol/PlayerDocumentJson.h"

namespace deepvein::protocol {

Validation ValidatePlayerDocument(const nlohmann::json& document) {
    if (!document.is_object()) {
        return ProtocolError{"", std::string("expected an object, got ") + document.type_name()};
    }
    if (!JsonDepthWithin(document, kMaxPlayerDocumentDepth)) {
        return ProtocolError{
            "", "nested deeper than " + std::to_string(kMaxPlayerDocumentDepth) + " levels"};
    }
    // One set of rules for reading and for checking: a document that passes here decodes.
    auto decoded = DecodePlayerDocument(document, UnknownFields::Reject);
    if (!decoded) {
        return decoded.Error();
    }
    return Valid{};
}

Result<nlohmann::json> ParsePlayerDocumentText(std::string_view text) {
    auto parsed = ParseBoundedJson(text, kMaxPlayerDocumentBytes, kMaxPlayerDocumentDepth);
    if (!parsed) {
        return parsed;
    }
    auto valid = ValidatePlayerDocument(parsed.Value());
    if (!valid) {
        return valid.Error();
    }
    return parsed;
}

}  // namespace deepvein::protocol
