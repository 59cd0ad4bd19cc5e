/*
 * Converts a loaded player document from JSON to its typed form; callers check Exists() first.
 */
#include "framework/cloud/FirestoreLoad.h"

#include <cassert>

#include "protocol/PlayerDocumentJson.h"

namespace deepvein {

protocol::Result<protocol::PlayerDocument> FirestoreLoad::ConvertTo() const {
    assert(Exists());
    return protocol::DecodePlayerDocument(*result);
}

}  // namespace deepvein
