// The game's read of its cloud document on arbitrary answer bodies, as the document store hands
// them to the start-up: text that is not an object is no document; an object either converts or
// fails with a path; a converted one encodes and converts back to itself.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

#include "framework/cloud/FirestoreLoad.h"
#include "protocol/PlayerDocumentJson.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using deepvein::fuzz::Fail;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto body = nlohmann::json::parse(text, nullptr, false);
    if (!body.is_object()) {
        return 0;
    }
    deepvein::FirestoreLoad load;
    load.result = std::move(body);
    const auto document = load.ConvertTo();
    if (!document) {
        if (document.Error().Reason.empty()) {
            Fail("a refused document without a reason", text);
        }
        return 0;
    }
    deepvein::FirestoreLoad again;
    again.result = deepvein::protocol::EncodePlayerDocument(document.Value());
    const auto converted = again.ConvertTo();
    if (!converted || !(converted.Value() == document.Value())) {
        Fail("a document changes when written and read again", again.result->dump());
    }
    return 0;
}
