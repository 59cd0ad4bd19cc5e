/*
 * Connects the identity paths to IdentityService: each handler pulls the string members it needs
 * from the JSON body and passes them on, or answers 400. Sign-in is deferred: its handler only
 * checks the body and queues a job, and the job answers from a hashing thread. The other routes
 * answer directly from their handlers. The handlers keep references to `identity` and `passwords`,
 * so both must outlive the router's use and the queued jobs.
 */
#include "server/identity/IdentityRoutes.h"

#include "server/http/JsonAnswer.h"
#include "server/http/JsonBody.h"
#include "server/observe/ServerLog.h"

namespace deepvein::backend {
namespace {

constexpr std::size_t kMaxIdentityBodyBytes = 8 * 1024;

// The named string members of the body, or nothing with `refusal` set to the 400 answer.
std::optional<std::vector<std::string>> Members(const HttpRequest& request,
                                                std::initializer_list<const char*> names,
                                                HttpResponse& refusal) {
    const auto body = ParseJsonObject(request.Body, kMaxIdentityBodyBytes);
    if (!body) {
        refusal = JsonError(400, "the body must be a JSON object");
        return std::nullopt;
    }
    // Values come back in the order of `names`, and callers index them by position, so the list
    // and the indexes have to change together.
    std::vector<std::string> values;
    for (const char* name : names) {
        auto value = StringMember(*body, name);
        if (!value) {
            refusal = JsonError(400, std::string("\"") + name + "\" must be a string");
            return std::nullopt;
        }
        values.push_back(std::move(*value));
    }
    return values;
}

// Runs `answer` with the named string members of the body, or answers 400.
template <class Answer>
HttpResponse WithMembers(const HttpRequest& request, std::initializer_list<const char*> names,
                         Answer&& answer) {
    HttpResponse refusal;
    const auto values = Members(request, names, refusal);
    // `answer` runs only when all the named members are there, so its values[0] exists.
    return values ? answer(*values) : refusal;
}

// A sign-in on a hashing thread, its failures answered as the dispatcher answers them elsewhere.
HttpResponse SignIn(IdentityService& identity, const std::string& email,
                    const std::string& password, const std::string& address) {
    // An exception leaving here would skip the respond call around it and leave the request
    // unanswered. Storage trouble gets a 503, which invites a retry; other standard exceptions get
    // a 500.
    try {
        return identity.SignIn(email, password, address);
    } catch (const StorageError& error) {
        ServerLog::Error(std::string("storage failure on sign-in: ") + error.what());
        return JsonError(503, "storage unavailable; try again");
    } catch (const std::exception& error) {
        ServerLog::Error(std::string("failure on sign-in: ") + error.what());
        return JsonError(500, "internal error");
    }
}

}  // namespace

void AddIdentityRoutes(Router& router, IdentityService& identity, PasswordHashPool& passwords) {
    router.AddDeferred(
        "POST", "/identity/v1/accounts:signIn",
        [&identity, &passwords](const HttpRequest& request, const RouteParams&,
                                const Respond& respond) {
            HttpResponse refusal;
            auto values = Members(request, {"email", "password"}, refusal);
            if (!values) {
                return respond(std::move(refusal));
            }
            // The job may run after this call has returned and `request` is gone, so it owns the
            // e-mail, password, address and a copy of `respond`.
            auto job = [&identity, respond, email = std::move((*values)[0]),
                        password = std::move((*values)[1]), address = request.RemoteAddress] {
                respond(SignIn(identity, email, password, address));
            };
            // False means the job was not taken; the one answer is then given here instead of by
            // the job.
            if (!passwords.TrySubmit(std::move(job))) {
                HttpResponse busy = JsonError(503, "too many sign-ins at once; try again shortly");
                busy.Headers.emplace_back("Retry-After",
                                          std::to_string(passwords.RetryAfter().count()));
                respond(std::move(busy));
            }
        });
    // No RouteWork is given, so this and the routes below count as MayBlock: their storage calls
    // may wait.
    router.Add("POST", "/identity/v1/session",
               [&identity](const HttpRequest& request, const RouteParams&) {
                   return WithMembers(request, {"idToken"}, [&](const auto& values) {
                       return identity.StartSession(values[0]);
                   });
               });
    router.Add("POST", "/identity/v1/session:refresh",
               [&identity](const HttpRequest& request, const RouteParams&) {
                   return WithMembers(request, {"refreshToken"}, [&](const auto& values) {
                       return identity.Refresh(values[0]);
                   });
               });
    router.Add("POST", "/identity/v1/session:signOut",
               [&identity](const HttpRequest& request, const RouteParams&) {
                   return WithMembers(request, {"refreshToken"}, [&](const auto& values) {
                       return identity.SignOut(values[0]);
                   });
               });
}

}  // namespace deepvein::backend
