#pragma once

// The identity service's routes as requests and their answers as values: the one place that
// knows the wire shapes, so the sign-in classes deal only in tokens and users.

#include <optional>
#include <string>

#include "engine/web/WebRequest.h"
#include "engine/web/WebResponse.h"
#include "framework/auth/SessionGrant.h"
#include "framework/auth/SignInFailure.h"

namespace deepvein {

class BackendAddress;

namespace identity {

// E-mail and password for a short-lived id token (the account is created on first use).
engine::WebRequest SignInWithPassword(const BackendAddress& address, const std::string& email,
                                      const std::string& password);
// An id token for a session.
engine::WebRequest StartSession(const BackendAddress& address, const std::string& idToken);
// A refresh token for a new session (and a new refresh token).
engine::WebRequest RefreshSession(const BackendAddress& address, const std::string& refreshToken);
// Revokes the refresh token and every token of its sign-in.
engine::WebRequest EndSession(const BackendAddress& address, const std::string& refreshToken);

// The id token of a successful SignInWithPassword answer.
std::optional<std::string> ReadIdToken(const engine::WebResponse& response);
// The grant of a successful StartSession or RefreshSession answer.
std::optional<SessionGrant> ReadGrant(const engine::WebResponse& response);

// Why a request failed, for a log line: the server's own "error" text when it sent one, else the
// transport's. Never contains what was sent.
std::string FailureText(const engine::WebResponse& response);

// What a refused or unanswered sign-in means for the player: 401 wrong credentials, 400 the
// e-mail's or the password's form (by the service's text), 429 a wait (its Retry-After
// header, else a "retryAfter" number in the body), no answer or a 5xx unreachable.
SignInFailure ReadFailure(const engine::WebResponse& response);

// The failure's kind, named the way the sign-in's error line shows it.
std::string StatusName(const engine::WebResponse& response);

}  // namespace identity
}  // namespace deepvein
