// What the player is told about a sign-in: the rules checked before sending, and the service's
// refusals read from its answers.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/web/WebResponse.h"
#include "framework/auth/CredentialRules.h"
#include "framework/auth/IdentityRequests.h"

namespace deepvein {
namespace {

// Each row runs through CredentialRules::Check and only the kind of problem is compared, so the
// table does not pin anything else a failure may carry. An empty optional means the pair passes
// and may be sent.
TEST(CredentialRulesTest, WhatTheServiceWouldRefuseIsFoundBeforeSending) {
    struct Case {
        std::string email;
        std::string password;
        std::optional<SignInProblem> problem;
    };
    // One character above the upper limit of 1024 that the service names in its refusal below. At
    // the lower limit, "eight ch" has 8 characters and passes while "seven c" has 7 and fails. The
    // seven umlauts take 14 bytes in UTF-8 and are still too short, so characters are counted, not
    // bytes.
    const std::string longPassword(1025, 'x');
    const Case cases[] = {
        {"miner@example.com", "eight ch", std::nullopt},
        {"  Miner@Example.com ", "a long password", std::nullopt},  // trimmed as the service does
        {"", "a long password", SignInProblem::EmailForm},
        {"miner", "a long password", SignInProblem::EmailForm},
        {"@example.com", "a long password", SignInProblem::EmailForm},
        {"miner@", "a long password", SignInProblem::EmailForm},
        {"mi ner@example.com", "a long password", SignInProblem::EmailForm},
        {"a@b@c", "a long password", SignInProblem::EmailForm},
        {"miner@example.com", "seven c", SignInProblem::PasswordLength},
        {"miner@example.com", "\u00e4\u00f6\u00fc\u00e4\u00f6\u00fc\u00e4",
         SignInProblem::PasswordLength},
        {"miner@example.com", longPassword, SignInProblem::PasswordLength},
    };
    for (const Case& c : cases) {
        const auto failure = CredentialRules::Check(c.email, c.password);
        // Both sides become optionals, so a passing row compares empty with empty. The message
        // gives the password's size in bytes, which is 14 for the umlaut row.
        EXPECT_EQ(failure ? std::optional(failure->problem) : std::nullopt, c.problem)
            << "\"" << c.email << "\" / " << c.password.size() << " bytes";
    }
}

// Builds an answer whose result agrees with its status: 0 is a transport error, 400 and above an
// HTTP error, and anything else a success.
engine::WebResponse Answer(long status, std::string body,
                           std::vector<engine::WebHeader> headers = {}) {
    engine::WebResponse response;
    response.result =
        status == 0 ? engine::WebResult::TransportError
                    : (status >= 400 ? engine::WebResult::HttpError : engine::WebResult::Success);
    response.status = status;
    response.body = std::move(body);
    response.headers = std::move(headers);
    return response;
}

// The three answers with status 400 differ only in their error text, so that text picks the
// problem, and an unfamiliar one falls back to Refused. The wait comes from the Retry-After header
// or from the body, where 2.5 seconds round up to 3. A header holding a date instead of a number
// gives a wait of 0.
TEST(SignInFailureTest, TheServicesAnswersSayWhatWentWrongAndHowLongToWait) {
    struct Case {
        engine::WebResponse response;
        // Compared as a whole, so a row that names no wait also expects the default one.
        SignInFailure failure;
    };
    const Case cases[] = {
        {Answer(401, R"({"error":"wrong e-mail or password"})"), {SignInProblem::WrongCredentials}},
        {Answer(400, R"({"error":"the password must have 8 to 1024 characters"})"),
         {SignInProblem::PasswordLength}},
        {Answer(400, R"({"error":"not an e-mail address"})"), {SignInProblem::EmailForm}},
        {Answer(400, R"({"error":"the body must be a JSON object"})"), {SignInProblem::Refused}},
        {Answer(429, R"({"error":"too many failed sign-ins; try again later"})",
                {{"Retry-After", "120"}}),
         {SignInProblem::TooManyAttempts, 120}},
        {Answer(429, R"({"error":"slow down","retryAfter":2.5})"),
         {SignInProblem::TooManyAttempts, 3}},
        {Answer(429, R"({"error":"slow down"})",
                {{"Retry-After", "Wed, 21 Oct 2026 07:28:00 GMT"}}),
         {SignInProblem::TooManyAttempts, 0}},
        {Answer(503, "down for a moment"), {SignInProblem::Unreachable}},
        {Answer(0, ""), {SignInProblem::Unreachable}},
        {Answer(403, R"({"error":"no"})"), {SignInProblem::Refused}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(identity::ReadFailure(c.response), c.failure)
            << c.response.status << " " << c.response.body;
    }
}

}  // namespace
}  // namespace deepvein
