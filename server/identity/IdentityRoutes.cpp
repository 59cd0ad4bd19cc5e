#include "server/identity/IdentityRoutes.h"

#include "server/http/JsonAnswer.h"
#include "server/http/JsonBody.h"

namespace deepvein::backend {
namespace {

constexpr std::size_t kMaxIdentityBodyBytes = 8 * 1024;

// Runs `answer` with the named string members of the body, or answers 400.
template <class Answer>
HttpResponse WithMembers(const HttpRequest& request, std::initializer_list<const char*> names,
                         Answer&& answer) {
    const auto body = ParseJsonObject(request.Body, kMaxIdentityBodyBytes);
    if (!body) {
        return JsonError(400, "the body must be a JSON object");
    }
    std::vector<std::string> values;
    for (const char* name : names) {
        auto value = StringMember(*body, name);
        if (!value) {
            return JsonError(400, std::string("\"") + name + "\" must be a string");
        }
        values.push_back(std::move(*value));
    }
    return answer(values);
}

}  // namespace

void AddIdentityRoutes(Router& router, IdentityService& identity) {
    router.Add("POST", "/identity/v1/accounts:signIn",
               [&identity](const HttpRequest& request, const RouteParams&) {
                   return WithMembers(request, {"email", "password"}, [&](const auto& values) {
                       return identity.SignIn(values[0], values[1], request.RemoteAddress);
                   });
               });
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
