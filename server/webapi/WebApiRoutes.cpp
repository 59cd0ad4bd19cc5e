/*
 * Registers four GET routes: two that answer the server information and two that record or look up
 * an install. Both install handlers first call InstallTargetOf, which yields either a checked
 * target or the finished refusal, so they touch storage only after its checks have passed. The
 * handlers hold references to the settings, identity, storage and clock, so these must outlive the
 * router's use of them.
 */
#include "server/webapi/WebApiRoutes.h"

#include <variant>

#include "protocol/InstallGameInfo.h"
#include "server/http/JsonAnswer.h"
#include "server/http/QueryString.h"
#include "server/identity/Email.h"

namespace deepvein::backend {
namespace {

constexpr std::size_t kMaxGameNameBytes = 256;

struct InstallTarget {
    std::string Email;
    std::string Game;
};

// The e-mail and game of an install request, checked against the caller's session; an error
// answer otherwise.
std::variant<InstallTarget, HttpResponse> InstallTargetOf(const HttpRequest& request,
                                                          IdentityService& identity) {
    // The session comes first, so a caller without one gets 401 whatever the query holds.
    const auto session = identity.Authenticate(request);
    if (!session) {
        return JsonError(401, "sign in first: a valid session token is required");
    }
    const auto params = ParseQueryString(request.Query);
    if (!params || !params->contains("email") || !params->contains("game")) {
        return JsonError(400, "email and game are required");
    }
    const auto email = NormaliseEmail(params->at("email"));
    const std::string& game = params->at("game");
    // A name of 256 bytes passes and one of 257 is refused; size() counts bytes, not characters.
    if (!email || game.empty() || game.size() > kMaxGameNameBytes) {
        return JsonError(400, "email or game is malformed");
    }
    // Compares the normalised address, so a different spelling that normalises to the session's
    // e-mail is accepted.
    if (*email != session->Email) {
        return JsonError(403, "the e-mail is not the signed-in account's");
    }
    return InstallTarget{*email, game};
}

}  // namespace

void AddWebApiRoutes(Router& router, GameSettings& settings, IdentityService& identity,
                     Storage& storage, const ServerClock& clock) {
    // The store's clock, so every server on one database answers the same time.
    auto serverInfo = [&settings, &clock](const HttpRequest&, const RouteParams&) {
        return JsonAnswer(200, protocol::EncodeServerInfo(settings.Info(clock.NowSeconds())));
    };
    // Both paths share one handler, so a server-time request gets the full information too.
    router.Add("GET", "/api/v2/get_deepvein_info.php", serverInfo);
    router.Add("GET", "/api/v2/get_server_time.php", serverInfo);

    router.Add("GET", "/api/v2/set_install_android_game.php",
               [&identity, &storage](const HttpRequest& request, const RouteParams&) {
                   auto target = InstallTargetOf(request, identity);
                   if (auto* refusal = std::get_if<HttpResponse>(&target)) {
                       return *refusal;
                   }
                   const auto& install = std::get<InstallTarget>(target);
                   // Recorded before the answer is built, so if the store throws, no success
                   // answer is made.
                   storage.RecordInstall(install.Email, install.Game);
                   return JsonAnswer(
                       200, protocol::EncodeInstallGameInfo(protocol::InstallGameInfo{true}));
               });
    router.Add("GET", "/api/v2/get_install_android_game.php",
               [&identity, &storage](const HttpRequest& request, const RouteParams&) {
                   auto target = InstallTargetOf(request, identity);
                   if (auto* refusal = std::get_if<HttpResponse>(&target)) {
                       return *refusal;
                   }
                   const auto& install = std::get<InstallTarget>(target);
                   // An install not on record is still a 200, with false in the body.
                   return JsonAnswer(200, protocol::EncodeInstallGameInfo(protocol::InstallGameInfo{
                                              storage.HasInstall(install.Email, install.Game)}));
               });
}

}  // namespace deepvein::backend
