#pragma once

// hiredis replies as the client's plain values, for the blocking pool and the loops'
// connections alike.

#include <string>

#include "server/backend/redis/RedisClient.h"

struct redisReply;

namespace deepvein::backend {

// Reply or error text; errors are kept as values so a pipeline can read every reply first.
struct RedisOutcome {
    RedisReply Reply;
    std::string Error;  // set for an error reply
};

// An error reply's text goes to Error (also one inside an array).
RedisOutcome ConvertReply(const redisReply& raw);

}  // namespace deepvein::backend
