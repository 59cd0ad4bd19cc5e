/*
 * Copies a hiredis reply tree into the client's own values, so the result does not depend on the
 * raw reply's memory; arrays recurse, and error text is lifted out to the outermost outcome.
 */
#include "server/backend/redis/RedisReplies.h"

#include <hiredis/hiredis.h>

namespace deepvein::backend {

RedisOutcome ConvertReply(const redisReply& raw) {
    RedisOutcome outcome;
    RedisReply& reply = outcome.Reply;
    switch (raw.type) {
        case REDIS_REPLY_INTEGER:
            reply.Type = RedisReply::Kind::Integer;
            reply.Integer = raw.integer;
            break;
        case REDIS_REPLY_STRING:
            reply.Type = RedisReply::Kind::Text;
            reply.Text.assign(raw.str, raw.len);
            break;
        case REDIS_REPLY_STATUS:
            reply.Type = RedisReply::Kind::Status;
            reply.Text.assign(raw.str, raw.len);
            break;
        case REDIS_REPLY_ERROR:
            // Type stays Nil here, so a caller has to look at Error first to tell a failure from a
            // real nil.
            outcome.Error.assign(raw.str, raw.len);
            break;
        case REDIS_REPLY_ARRAY:
            reply.Type = RedisReply::Kind::Array;
            reply.Items.reserve(raw.elements);
            for (std::size_t i = 0; i < raw.elements; ++i) {
                RedisOutcome item = ConvertReply(*raw.element[i]);
                // The first error wins, yet each item keeps its place: [error A, 5, error B] gives
                // Error A and Items [Nil, 5, Nil].
                if (!item.Error.empty() && outcome.Error.empty()) {
                    outcome.Error = item.Error;
                }
                reply.Items.push_back(std::move(item.Reply));
            }
            break;
        default:
            reply.Type = RedisReply::Kind::Nil;
    }
    return outcome;
}

}  // namespace deepvein::backend
