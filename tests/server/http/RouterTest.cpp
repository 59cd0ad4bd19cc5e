/*
 * Looks up requests in a small router and checks which pattern, handler and parameters come back,
 * then parses a query string on its own. The table cases build the same three routes through
 * MakeRouter and differ only in method and path. A further test covers a known path with a method
 * that has no route, where the match lists the methods that do.
 */
#include <gtest/gtest.h>

#include "server/http/JsonAnswer.h"
#include "server/http/QueryString.h"
#include "server/http/Router.h"

namespace deepvein::backend {
namespace {

Router MakeRouter() {
    Router router;
    // The handlers are never called here; the tests only ask whether one was found.
    auto answer = [](int status) {
        return [status](const HttpRequest&, const RouteParams&) { return JsonError(status, ""); };
    };
    router.Add("GET", "/db/v1/players/{uid}", answer(201));
    router.Add("PUT", "/db/v1/players/{uid}", answer(202));
    router.Add("POST", "/db/v1/players:query", answer(203));
    return router;
}

struct RouteCase {
    const char* Method;
    const char* Path;
    const char* Pattern;
    bool Found;
    const char* Uid;  // expected parameter, or ""
};

class RouterCases : public ::testing::TestWithParam<RouteCase> {};

TEST_P(RouterCases, MatchesPatternsAndDecodesParameters) {
    const RouteCase& c = GetParam();
    const Router router = MakeRouter();
    const Router::Match match = router.Find(c.Method, c.Path);
    // Pattern is filled in without a handler too: the route's own text on a wrong method,
    // "unmatched" on an unknown path.
    EXPECT_EQ(match.Pattern, c.Pattern);
    EXPECT_EQ(match.Handler != nullptr, c.Found);
    // An empty Uid skips the lookup, since at() throws when the parameter is absent.
    if (*c.Uid != '\0') {
        EXPECT_EQ(match.Params.at("uid"), c.Uid);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, RouterCases,
    ::testing::Values(RouteCase{"GET", "/db/v1/players/abc", "/db/v1/players/{uid}", true, "abc"},
                      RouteCase{"PUT", "/db/v1/players/a%20b", "/db/v1/players/{uid}", true, "a b"},
                      RouteCase{"POST", "/db/v1/players:query", "/db/v1/players:query", true, ""},
                      // Wrong method: the pattern is known, so it is a 405, not a 404.
                      RouteCase{"DELETE", "/db/v1/players/abc", "/db/v1/players/{uid}", false, ""},
                      RouteCase{"GET", "/db/v1/players/", "unmatched", false, ""},
                      RouteCase{"GET", "/db/v1/players/a/b", "unmatched", false, ""},
                      // An encoded slash cannot smuggle a second segment into a parameter.
                      RouteCase{"GET", "/db/v1/players/a%2Fb", "unmatched", false, ""},
                      RouteCase{"GET", "/db/v1/players/%zz", "unmatched", false, ""},
                      RouteCase{"GET", "/db/v1/players/%4", "unmatched", false, ""},
                      RouteCase{"GET", "nothing", "unmatched", false, ""}));

TEST(RouterTest, WrongMethodListsTheAllowedOnes) {
    const Router router = MakeRouter();
    const auto match = router.Find("DELETE", "/db/v1/players/abc");
    // POST is missing because its route has another path. The order of the list is compared as
    // well.
    EXPECT_EQ(match.AllowedMethods, (std::vector<std::string>{"GET", "PUT"}));
}

TEST(QueryStringTest, DecodesPairsAndRefusesBadEscapes) {
    const auto params = ParseQueryString("email=a%40b.org&game=com.x+y&flag&email=second");
    // Covers an encoded @, a plus read as a space, a name without a value, and a repeated name,
    // whose first value is kept.
    ASSERT_TRUE(params);
    EXPECT_EQ(params->at("email"), "a@b.org");
    EXPECT_EQ(params->at("game"), "com.x y");
    EXPECT_EQ(params->at("flag"), "");
    // G is no hex digit, and one bad escape refuses the whole string.
    EXPECT_FALSE(ParseQueryString("email=%G1"));
}

}  // namespace
}  // namespace deepvein::backend
