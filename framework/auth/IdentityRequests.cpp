/*
 * Turns sign-in data into POST requests with JSON bodies, and turns the answers back into values.
 * The builders do not send; that is left to the caller. The success readers give nullopt both for
 * a failed request and for a body that lacks a needed field, so a caller handles the two alike.
 * The same response can then go to the failure functions, which give a log text, a problem for the
 * player or a name. Nothing is kept between calls.
 */
#include "framework/auth/IdentityRequests.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "framework/server/BackendAddress.h"

namespace deepvein::identity {
namespace {

engine::WebRequest Post(std::string url, const nlohmann::json& body) {
    engine::WebRequest request;
    request.method = engine::WebMethod::Post;
    request.url = std::move(url);
    request.headers.push_back({"Content-Type", "application/json"});
    request.body = body.dump();
    return request;
}

nlohmann::json Body(const engine::WebResponse& response) {
    // With exceptions turned off, a malformed body parses to a discarded value. That is not an
    // object, so the callers read it as a missing field.
    return nlohmann::json::parse(response.body, nullptr, false);
}

std::optional<std::string> StringMember(const nlohmann::json& body, const char* name) {
    if (!body.is_object()) {
        return std::nullopt;
    }
    const auto found = body.find(name);
    // An empty string counts as missing, so a token that is returned is never empty.
    // IdentityService relies on this: an empty refreshToken_ there means it has none to send.
    if (found == body.end() || !found->is_string() || found->get<std::string>().empty()) {
        return std::nullopt;
    }
    return found->get<std::string>();
}

}  // namespace

engine::WebRequest SignInWithPassword(const BackendAddress& address, const std::string& email,
                                      const std::string& password) {
    return Post(address.Identity() + "/accounts:signIn",
                {{"email", email}, {"password", password}});
}

engine::WebRequest StartSession(const BackendAddress& address, const std::string& idToken) {
    return Post(address.Identity() + "/session", {{"idToken", idToken}});
}

engine::WebRequest RefreshSession(const BackendAddress& address, const std::string& refreshToken) {
    return Post(address.Identity() + "/session:refresh", {{"refreshToken", refreshToken}});
}

engine::WebRequest EndSession(const BackendAddress& address, const std::string& refreshToken) {
    return Post(address.Identity() + "/session:signOut", {{"refreshToken", refreshToken}});
}

std::optional<std::string> ReadIdToken(const engine::WebResponse& response) {
    if (!response.IsSuccess()) {
        return std::nullopt;
    }
    return StringMember(Body(response), "idToken");
}

std::optional<SessionGrant> ReadGrant(const engine::WebResponse& response) {
    if (!response.IsSuccess()) {
        return std::nullopt;
    }
    const nlohmann::json body = Body(response);
    auto uid = StringMember(body, "uid");
    auto email = StringMember(body, "email");
    auto session = StringMember(body, "sessionToken");
    auto refresh = StringMember(body, "refreshToken");
    const auto expires = body.find("expiresIn");
    // expiresIn must be a whole JSON number above zero: 3600 passes, while 3600.0 or 0 rejects the
    // whole grant. On a body that is not an object find() gives end(), so that case is covered
    // too.
    if (!uid || !email || !session || !refresh || expires == body.end() ||
        !expires->is_number_integer() || expires->get<std::int64_t>() <= 0) {
        return std::nullopt;
    }
    return SessionGrant{{std::move(*uid), std::move(*email)},
                        std::move(*session),
                        std::move(*refresh),
                        expires->get<std::int64_t>()};
}

std::string FailureText(const engine::WebResponse& response) {
    if (response.result == engine::WebResult::HttpError) {
        if (auto error = StringMember(Body(response), "error")) {
            return *error;
        }
    }
    return response.error.empty() ? "no readable answer" : response.error;
}

namespace {

std::int64_t RetryAfterSeconds(const engine::WebResponse& response) {
    if (auto header = response.Header("Retry-After")) {
        std::int64_t seconds = 0;
        const auto [end, error] =
            std::from_chars(header->data(), header->data() + header->size(), seconds);
        // The whole header has to be a positive number: 30 is taken, while a date or 30s falls
        // through to the body.
        if (error == std::errc() && end == header->data() + header->size() && seconds > 0) {
            return seconds;
        }
    }
    const nlohmann::json body = Body(response);
    if (body.is_object() && body.contains("retryAfter") && body["retryAfter"].is_number()) {
        const double seconds = body["retryAfter"].get<double>();
        // The upper bound keeps the cast in range. Rounding up avoids naming too short a wait: 2.3
        // becomes 3.
        if (seconds > 0 && seconds < 1e9) {
            return static_cast<std::int64_t>(std::ceil(seconds));
        }
    }
    // Zero stands for no usable wait in either place.
    return 0;
}

}  // namespace

SignInFailure ReadFailure(const engine::WebResponse& response) {
    if (response.result == engine::WebResult::TransportError || response.status >= 500) {
        return {SignInProblem::Unreachable};
    }
    switch (response.status) {
        case 401:
            return {SignInProblem::WrongCredentials};
        case 429:
            return {SignInProblem::TooManyAttempts, RetryAfterSeconds(response)};
        case 400: {
            const std::string text = FailureText(response);
            // The order decides when the text names both: the password is looked for first. The
            // search is case-sensitive, and a text with neither word ends as Refused.
            if (text.find("password") != std::string::npos) {
                return {SignInProblem::PasswordLength};
            }
            if (text.find("e-mail") != std::string::npos) {
                return {SignInProblem::EmailForm};
            }
            return {SignInProblem::Refused};
        }
        default:
            return {SignInProblem::Refused};
    }
}

std::string StatusName(const engine::WebResponse& response) {
    if (response.result == engine::WebResult::TransportError) {
        return "NetworkError";
    }
    // A 400 has one name here, although ReadFailure splits it by its text. Of the statuses not
    // listed, 503 gives ServiceUnavailable and 404 gives SignInFailed.
    switch (response.status) {
        case 400:
            return "InvalidAccount";
        case 401:
            return "WrongPassword";
        case 429:
            return "TooManyAttempts";
        default:
            return response.status >= 500 ? "ServiceUnavailable" : "SignInFailed";
    }
}

}  // namespace deepvein::identity
