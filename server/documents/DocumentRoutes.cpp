/*
 * Binds three HTTP routes to DocumentService and puts a session check in front of each, so the
 * service learns the caller from the session and not from the path or body. Read and write compare
 * that caller with the path's uid inside the service. The query is registered in one of two forms,
 * depending on whether it may block.
 */
#include "server/documents/DocumentRoutes.h"

#include "server/http/JsonAnswer.h"

namespace deepvein::backend {
namespace {

// `answer` has to return what JsonError returns, since the lambda's return type is deduced from
// both. It is copied in, while `identity` is held by reference and must outlive the handler.
template <class Answer>
RouteHandler Authenticated(IdentityService& identity, Answer answer) {
    return [&identity, answer](const HttpRequest& request, const RouteParams& params) {
        const auto session = identity.Authenticate(request);
        if (!session) {
            return JsonError(401, "a valid session token is required");
        }
        return answer(session->Subject, request, params);
    };
}

}  // namespace

void AddDocumentRoutes(Router& router, DocumentService& documents, IdentityService& identity) {
    router.Add("GET", "/db/v1/players/{uid}",
               Authenticated(identity, [&documents](const std::string& caller, const HttpRequest&,
                                                    const RouteParams& params) {
                   return documents.Read(caller, params.at("uid"));
               }));
    router.Add(
        "PUT", "/db/v1/players/{uid}",
        Authenticated(identity, [&documents](const std::string& caller, const HttpRequest& request,
                                             const RouteParams& params) {
            return documents.Write(caller, params.at("uid"), request);
        }));
    // Checks the token's signature and reads the leaderboards on the I/O thread: from memory, or
    // in Redis through the loop's own connection without waiting on it.
    if (documents.QueryNeverBlocks()) {
        router.Add("POST", "/db/v1/players:query",
                   Authenticated(identity,
                                 [&documents](const std::string& caller, const HttpRequest& request,
                                              const RouteParams&) {
                                     return documents.Query(caller, request);
                                 }),
                   RouteWork::NeverBlocks);
        // Ends here so that the query is not registered a second time below.
        return;
    }
    // Authenticated cannot wrap this one: the answer may come through `respond` after the handler
    // has returned, so the session check is written out again.
    router.AddDeferred("POST", "/db/v1/players:query",
                       [&documents, &identity](const HttpRequest& request, const RouteParams&,
                                               const Respond& respond) {
                           const auto session = identity.Authenticate(request);
                           if (!session) {
                               return respond(JsonError(401, "a valid session token is required"));
                           }
                           documents.QueryOnLoop(session->Subject, request, respond);
                       });
}

}  // namespace deepvein::backend
