/*
 * Drives the document read against scripted web answers and checks how many requests go out before
 * the load is reported, and with what result. Every case builds its own engine, web client and
 * database component, so no retry state carries over. The engine's services event polls the
 * client, and the test pumps the engine in small steps until LoadEvent delivers a result or the
 * time limit is reached.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/scene/Node.h"
#include "engine/web/ScriptedWebTransport.h"
#include "engine/web/WebClient.h"
#include "framework/auth/IAuthificator.h"
#include "framework/auth/ISessionTokenSource.h"
#include "framework/cloud/CloudSaves.h"
#include "framework/cloud/FirebaseFirestoreDB.h"
#include "tests/engine/support/CapturedLog.h"
#include "tests/engine/support/EnginePump.h"

namespace deepvein {
namespace {

// Signed in for good, with a fixed session.
class SignedIn final : public IAuthificator, public ISessionTokenSource {
public:
    void Initialize() override {}
    void SignOut() override {}
    engine::EventView<> AuthEvent() override { return engine::EventView(_never); }
    engine::EventView<> SignInStoppedEvent() override { return engine::EventView(_never); }
    engine::EventView<> SessionLostEvent() override { return engine::EventView(_never); }
    bool IsSessionLost() const override { return false; }
    void SignInAgain() override {}
    bool IsSignedIn() const override { return true; }
    const std::string& Email() const override { return _email; }
    const std::string& AuthUID() const override { return _uid; }
    std::string SessionToken() const override { return "session"; }
    std::string SessionUid() const override { return _uid; }

private:
    // All three events are views of this one, which nothing here raises, so a subscriber never
    // sees the sign-in state change.
    engine::Event<> _never;
    std::string _email = "miner@example.com";
    std::string _uid = "uid-1";
};

engine::WebResponse Status(long status, std::string body = {}) {
    return engine::ScriptedWebTransport::Answer(status, std::move(body));
}

// Sets only the error text and leaves the status as constructed, to stand for a request that got
// no HTTP reply at all.
engine::WebResponse NoAnswer() {
    engine::WebResponse response;
    response.error = "Timeout was reached";
    return response;
}

struct ReadCase {
    const char* name;
    std::vector<engine::WebResponse> answers;  // in turn; the last repeats
    std::size_t requests;                      // sent before LoadEvent
    bool faulted;
    bool exists;
};

// The document read as the start-up sees it: passing failures are tried again three times over
// about ten seconds, and only then reported; a refusal or a definite answer is reported at once.
TEST(FirestoreReadTest, TransientFailuresAreRetriedThreeTimesBeforeTheLoadIsReported) {
    const std::string document = R"({"Pickaxe":{"Level":4}})";
    // A 404 is a definite answer: the load is not faulted, there is just no document. A 200 whose
    // body breaks off counts as a passing failure and costs a second request.
    const std::vector<ReadCase> cases = {
        {"stored at once", {Status(200, document)}, 1, false, true},
        {"a new player", {Status(404)}, 1, false, false},
        {"503 then stored", {Status(503), Status(503), Status(200, document)}, 3, false, true},
        {"a reply cut short, then stored",
         {Status(200, "{\"Pick"), Status(200, document)},
         2,
         false,
         true},
        {"500 every time", {Status(500, R"({"error":"store failed"})")}, 4, true, false},
        {"no answer every time", {NoAnswer()}, 4, true, false},
        {"429 every time", {Status(429)}, 4, true, false},
        {"refused session", {Status(401, R"({"error":"session expired"})")}, 1, true, false},
    };
    engine::testing::CapturedLog log;
    for (const ReadCase& c : cases) {
        // The transport's callback holds this counter by reference, so it is declared before the
        // client and outlives it.
        std::size_t sent = 0;
        auto transport = std::make_unique<engine::ScriptedWebTransport>(
            [&](const engine::WebRequest&) -> std::optional<engine::WebResponse> {
                // With three answers, requests one to three take indices 0, 1 and 2, and a fourth
                // would get 2 again. Every case needs at least one answer, because size() - 1
                // would wrap around on an empty list.
                const std::size_t at = std::min(sent++, c.answers.size() - 1);
                return c.answers[at];
            });
        engine::Engine engine;
        engine::WebClient web(std::move(transport));
        const engine::Subscription poll = engine.ServicesEvent().Subscribe([&web] { web.Poll(); });
        SignedIn auth;
        CloudSaves saves(web, BackendAddress("http://127.0.0.1:1"), auth, engine.ServicesEvent());
        auto& db = engine.GetScene().CreateRoot("Game").AddComponent<FirebaseFirestoreDB>(
            web, BackendAddress("http://127.0.0.1:1"), saves);
        std::optional<FirestoreLoad> loaded;
        // Subscribed before Initialize, so that a load reported early is not missed.
        const engine::Subscription loads =
            db.LoadEvent().Subscribe([&](const FirestoreLoad& load) { loaded = load; });
        db.Initialize(auth);
        // Sums the time handed to Pump, not clock time. A load that is never reported ends the
        // loop at about 30 and fails the assertion below.
        double waited = 0.0;
        while (!loaded && waited < 30.0) {
            engine::testing::Pump(engine, 0.1);
            waited += 0.1;
        }
        ASSERT_TRUE(loaded.has_value()) << c.name;
        EXPECT_EQ(sent, c.requests) << c.name;
        EXPECT_EQ(loaded->IsFaulted(), c.faulted) << c.name;
        EXPECT_EQ(loaded->Exists(), c.exists) << c.name;
        // Four requests are the first one plus three retries. The bound is one 0.1 step under ten,
        // which leaves room for rounding in the sum.
        if (c.requests == 4) {
            EXPECT_GE(waited, 9.9) << c.name << ": the retries are spread over about 10 s";
        }
        // The engine is declared before web, auth and saves, so it is destroyed after them.
        // Clearing the scene here drops the component while the objects it was given still exist.
        engine.GetScene().Clear();
    }
}

}  // namespace
}  // namespace deepvein
