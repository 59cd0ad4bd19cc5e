/*
 * Runs the cloud save path against a test backend: a fake game document goes through the sync
 * component and the save queue to the server's storage, where the tests read it back. A Device
 * stands for one installation, and two on the same account produce conflicts. The rig runs the
 * frames that let requests be answered, while each Device has its own clock for retries. Later
 * fixtures add a journal folder, which keeps unanswered saves across restarts, and token sources
 * whose sessions the backend refuses.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "engine/scene/Node.h"
#include "framework/cloud/CloudSaves.h"
#include "framework/cloud/FirebaseFirestoreDB.h"
#include "framework/cloud/FirebaseSync.h"
#include "framework/cloud/IFirestoreDB.h"
#include "framework/cloud/ISync.h"
#include "framework/cloud/SaveJournal.h"
#include "protocol/PlayerDocumentJson.h"
#include "server/storage/Storage.h"
#include "tests/engine/support/CapturedLog.h"
#include "tests/engine/support/TemporaryDirectory.h"
#include "tests/framework/support/AuthStack.h"
#include "tests/framework/support/BackendRig.h"

namespace deepvein {
namespace {

using testing::AuthStack;
using testing::BackendRig;

// The game's document, marked by its tap count so tests can tell saves apart.
class FakeSync final : public ISync {
public:
    // Returns the document as it is at the moment of the call, so a test changes it first and
    // triggers the save afterwards.
    protocol::PlayerDocument GetSync() override { return document; }
    void Mark(std::int64_t taps) { document.Statistic.Taps = taps; }
    protocol::PlayerDocument document;
};

// One device: its own process-long services, signed in to one account.
struct Device {
    // `journals`: where unacknowledged saves are kept (none by default).
    Device(BackendRig& rig, const std::string& email, const std::string& name,
           CloudSaves::Journals journals = {})
        : stack(rig, rig.Directory() / name / "signin"),
          saves(
              rig.Web(), rig.Address(), stack.Service(), rig.Frames(), [this] { return now; },
              std::move(journals)),
          auth(stack.SignIn(email)),
          db(rig.Holder().AddComponent<FirebaseFirestoreDB>(rig.Web(), rig.Address(), saves)),
          sync(rig.Holder().AddComponent<FirebaseSync>()) {
        // The handlers are attached before db.Initialize starts the read, so its result cannot be
        // missed. The sync component is initialized only after the load has arrived.
        loads = db.LoadEvent().Subscribe([this](const FirestoreLoad& load) { loaded = load; });
        // The parameter hides the member of the same name, hence the explicit this.
        conflicts = db.SaveConflictEvent().Subscribe(
            [this](const SaveConflict& conflict) { this->conflict = conflict; });
        failings = db.SaveFailingEvent().Subscribe(
            [this](bool failing) { failingChanges.push_back(failing); });
        db.Initialize(auth);
        // An ASSERT returns from its function and does not compile in a constructor, so a missing
        // load is recorded here and the test goes on.
        EXPECT_TRUE(rig.PumpUntil([this] { return loaded.has_value(); }));
        sync.Initialize(db, auth, data);
    }

    // The clock that saves reads through its lambda. It stands still until a test moves it, which
    // makes retries due without real waiting. It is declared first so that it has a value before
    // saves is constructed.
    std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now();
    AuthStack stack;
    CloudSaves saves;
    FirebaseAuthificator& auth;
    // A reference to a component on the rig's holder node. The node owns it, so it is not
    // destroyed along with the Device; the same holds for sync.
    FirebaseFirestoreDB& db;
    FirebaseSync& sync;
    FakeSync data;
    std::optional<FirestoreLoad> loaded;
    std::optional<SaveConflict> conflict;
    // Declared after the field its handler writes, as are the other two subscriptions, so each is
    // destroyed before its target.
    engine::Subscription loads;
    engine::Subscription conflicts;
    std::vector<bool> failingChanges;
    engine::Subscription failings;
};

class FirebaseSyncTest : public ::testing::Test {
protected:
    // The stored document's taps and save number; nothing when none is stored.
    std::optional<std::pair<std::int64_t, std::int64_t>> Stored(const std::string& uid) {
        // Reads the server's storage directly, so the result shows what was really stored and not
        // what the client believes.
        const auto stored = _rig.Backend().GetStorage().LoadDocument(uid);
        if (!stored) {
            return std::nullopt;
        }
        const auto json = nlohmann::json::parse(stored->Text);
        // Taps come first and the save number second; the expected pairs in the tests follow this
        // order.
        return std::pair{json["Statistic"]["Taps"].get<std::int64_t>(), stored->Sequence};
    }

    // Settled does not mean stored: a save that the backend refuses for good settles too, so tests
    // check the stored document or the failing state afterwards.
    bool Settled(Device& device) {
        return _rig.PumpUntil([&device] { return device.saves.IsSettled(); });
    }

    // Declared before the rig, so it is already collecting when the rig starts and still
    // collecting when the rig is torn down.
    engine::testing::CapturedLog _log;
    BackendRig _rig;
};

TEST_F(FirebaseSyncTest, ANewPlayersReadFindsNoDocument) {
    Device device(_rig, "new@example.com", "a");
    ASSERT_TRUE(device.loaded.has_value());
    EXPECT_FALSE(device.loaded->IsFaulted());
    EXPECT_TRUE(device.loaded->HasResult());
    EXPECT_FALSE(device.loaded->Exists());
    EXPECT_TRUE(_log.Contains("[Info]: Loaded game from firestore"));
}

TEST_F(FirebaseSyncTest, PauseSavesOnlyOnceSavingIsAllowedAndResumeSavesNothing) {
    Device device(_rig, "pause@example.com", "a");
    const std::string uid = device.auth.AuthUID();
    device.data.Mark(7);

    _rig.GetEngine().Pause();
    _rig.GetEngine().Resume();
    _rig.Pump(0.3);
    EXPECT_FALSE(Stored(uid).has_value());

    device.sync.SaveAvailable();
    _rig.GetEngine().Pause();
    _rig.GetEngine().Resume();
    ASSERT_TRUE(Settled(device));
    // Save number 1 shows that Pause sent a single save. Had Resume sent one as well, the number
    // would be 2.
    EXPECT_EQ(Stored(uid), (std::pair<std::int64_t, std::int64_t>{7, 1}));
    EXPECT_TRUE(_log.Contains("[Info]: Save game to firestore"));

    // The document read back is the one written.
    Device again(_rig, "pause@example.com", "b");
    ASSERT_TRUE(again.loaded->Exists());
    auto document = again.loaded->ConvertTo();
    ASSERT_TRUE(document.Ok());
    EXPECT_EQ(document.Value().Statistic.Taps, 7);
    EXPECT_EQ(again.loaded->saveSequence, 1);
}

TEST_F(FirebaseSyncTest, SavesContinueFromTheSequenceReadAtLoad) {
    {
        Device first(_rig, "seq@example.com", "a");
        for (int taps = 1; taps <= 3; ++taps) {
            first.data.Mark(taps);
            first.sync.ManualSave();
            // Waiting inside the loop gives each save its own number. Without it the later saves
            // would replace one another in the queue and the total would be less than 3.
            ASSERT_TRUE(Settled(first));
        }
    }
    _rig.ResetScene();
    Device second(_rig, "seq@example.com", "b");
    // The new device starts from the number it read, 3, so its save goes out as 4. Counting from 1
    // again would make it stale and raise a conflict.
    EXPECT_EQ(second.loaded->saveSequence, 3);
    second.data.Mark(4);
    second.sync.ManualSave();
    ASSERT_TRUE(Settled(second));
    EXPECT_EQ(Stored(second.auth.AuthUID()), (std::pair<std::int64_t, std::int64_t>{4, 4}));
    EXPECT_FALSE(second.conflict.has_value());
}

TEST_F(FirebaseSyncTest, ANewestWaitingSaveReplacesOlderOnes) {
    Device device(_rig, "newest@example.com", "a");
    // No frame runs between these calls, so the first save cannot be answered before the others
    // are queued. 2 is replaced by 3 and 3 by 4, which leaves 4 taps under save number 2.
    for (int taps = 1; taps <= 4; ++taps) {
        device.data.Mark(taps);
        device.sync.ManualSave();  // the first goes out; each later one replaces the waiting one
    }
    ASSERT_TRUE(Settled(device));
    // Two sends: the first and the newest.
    EXPECT_EQ(Stored(device.auth.AuthUID()), (std::pair<std::int64_t, std::int64_t>{4, 2}));
}

TEST_F(FirebaseSyncTest, AFailedSaveIsRetriedUntilTheBackendIsBack) {
    Device device(_rig, "retry@example.com", "a");
    const std::string uid = device.auth.AuthUID();
    _rig.StopBackend();
    device.data.Mark(5);
    device.sync.ManualSave();
    ASSERT_TRUE(_rig.PumpUntil([this] { return _log.Contains("Save failed, trying again"); }));
    // Retries go by the device's clock, so without this step the second attempt would never come
    // due.
    device.now += std::chrono::seconds(2);
    // Counts the lines because the first failure is still in the log, and a plain search would
    // succeed at once.
    ASSERT_TRUE(_rig.PumpUntil([this] {
        int failures = 0;
        for (const auto& line : _log.Lines()) {
            failures += line.find("Save failed") != std::string::npos ? 1 : 0;
        }
        return failures >= 2;
    }));
    EXPECT_FALSE(device.saves.IsSettled());

    _rig.StartBackend();
    // Moves the clock past the wait that followed the second failure, so the next attempt goes to
    // the restarted backend.
    device.now += std::chrono::minutes(1);
    ASSERT_TRUE(Settled(device));
    EXPECT_EQ(Stored(uid)->first, 5);
}

TEST_F(FirebaseSyncTest, AStaleSaveRaisesAConflictAndKeepingThisDeviceForcesIt) {
    Device phone(_rig, "two@example.com", "phone");
    Device tablet(_rig, "two@example.com", "tablet");  // both read before either saved
    const std::string uid = phone.auth.AuthUID();

    phone.data.Mark(100);
    phone.data.document.Statistic.PlayTime = 3600;
    phone.sync.ManualSave();
    ASSERT_TRUE(Settled(phone));

    tablet.data.Mark(5);
    tablet.data.document.Statistic.PlayTime = 60;
    // The tablet read an empty cloud, so its first save carries number 1, which the phone's save
    // has already used.
    tablet.sync.ManualSave();
    ASSERT_TRUE(_rig.PumpUntil([&tablet] { return tablet.conflict.has_value(); }));

    EXPECT_EQ(tablet.conflict->cloud.PlayTime, 3600);
    EXPECT_EQ(tablet.conflict->device.PlayTime, 60);
    EXPECT_EQ(Stored(uid)->first, 100);  // nothing overwritten silently

    // Keeping this device is the player's explicit choice, so 5 taps may now replace 100.
    tablet.db.KeepThisDeviceProgress();
    ASSERT_TRUE(Settled(tablet));
    EXPECT_EQ(Stored(uid)->first, 5);
    // The forced save set a number above the phone's, and later saves go on from it.
    tablet.data.Mark(6);
    tablet.sync.ManualSave();
    ASSERT_TRUE(Settled(tablet));
    EXPECT_EQ(Stored(uid)->first, 6);
}

TEST_F(FirebaseSyncTest, LoadingTheCloudSideHandsBackTheStoredDocument) {
    Device phone(_rig, "cloud@example.com", "phone");
    Device tablet(_rig, "cloud@example.com", "tablet");
    phone.data.Mark(100);
    phone.sync.ManualSave();
    ASSERT_TRUE(Settled(phone));
    tablet.data.Mark(5);
    tablet.sync.ManualSave();
    ASSERT_TRUE(_rig.PumpUntil([&tablet] { return tablet.conflict.has_value(); }));

    const auto cloud = tablet.db.TakeCloudProgress();
    ASSERT_TRUE(cloud.has_value());
    EXPECT_EQ(cloud->Statistic.Taps, 100);
    // The cloud's document is handed out once; a second call finds nothing left to take.
    EXPECT_FALSE(tablet.db.TakeCloudProgress().has_value());

    // Saves after taking the cloud side are newer than it.
    tablet.data.Mark(101);
    // This save has to be numbered above the phone's. Under the tablet's old number it would raise
    // the same conflict again.
    tablet.sync.ManualSave();
    ASSERT_TRUE(Settled(tablet));
    EXPECT_EQ(Stored(phone.auth.AuthUID())->first, 101);
}

TEST_F(FirebaseSyncTest, QuitWaitsForTheSaveToBeAnswered) {
    Device device(_rig, "quit@example.com", "a");
    // Without this, Quit would have nothing to send: saving at quit needs permission, and no
    // manual save is made here.
    device.sync.SaveAvailable();
    device.data.Mark(9);

    // Quit has to send the save and wait for the answer itself, as no later frame could deliver
    // it.
    _rig.GetEngine().Quit();  // no frame runs after this

    EXPECT_EQ(Stored(device.auth.AuthUID())->first, 9);
    EXPECT_TRUE(device.saves.IsSettled());
}

TEST_F(FirebaseSyncTest, QuitGivesUpAtItsDeadlineWhenTheBackendIsGone) {
    Device device(_rig, "gone@example.com", "a");
    device.sync.SaveAvailable();
    _rig.StopBackend();
    // Measures real time, since the device's own clock stands still. The lower bound shows that
    // Quit keeps trying to get an answer; the upper one that it does not block for long.
    const auto start = std::chrono::steady_clock::now();
    _rig.GetEngine().Quit();
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, std::chrono::milliseconds(2900));
    EXPECT_LE(waited, std::chrono::milliseconds(4000));
    EXPECT_TRUE(_log.Contains("[Warning]: Quit before the cloud answered the last save"));
}

TEST_F(FirebaseSyncTest, SignOutSavesFirstEvenBeforeSavingIsAllowed) {
    Device device(_rig, "leave@example.com", "a");
    const std::string uid = device.auth.AuthUID();
    device.data.Mark(11);

    device.sync.SignOutWithSave();
    // No frame has run since the call, so the save is still unanswered and the sign-out must be
    // pending.
    EXPECT_FALSE(_log.Contains("[Info]: Authorization sign out"));
    // Signing out ends the session the save goes with, so it waits for the save's answer.
    ASSERT_TRUE(_rig.PumpUntil([&] { return _rig.GetPlatform().TakeSceneReloadRequest(); }));
    EXPECT_TRUE(_log.Contains("[Info]: Authorization sign out"));
    ASSERT_TRUE(Stored(uid).has_value());
    EXPECT_EQ(Stored(uid)->first, 11);
    EXPECT_FALSE(_log.Contains("[Warning]: Signing out before the cloud answered the last save"));
}

// A leaderboard popup: keeps what its query delivered.
class Board final : public engine::Component, public IFirestoreDB {
public:
    // The counter belongs to the test and not to the component, so it can still be read after the
    // board's node is destroyed.
    explicit Board(int* answers) : _answers(answers) {}
    void QuerySnapshot(const protocol::LeaderboardResult& result) override {
        rows = result.Rows;
        ++*_answers;
    }
    std::vector<protocol::LeaderboardRow> rows;

private:
    int* _answers;
};

TEST_F(FirebaseSyncTest, LeaderboardListsPlayersBestFirst) {
    for (int i = 0; i < 3; ++i) {
        Device player(_rig, "p" + std::to_string(i) + "@example.com", "p" + std::to_string(i));
        // Players are stored with 10, 20 and 30 taps, worst first, so rows returned in the order
        // of saving would fail the checks below.
        player.data.Mark(10 * (i + 1));
        player.sync.ManualSave();
        ASSERT_TRUE(Settled(player));
    }
    Device viewer(_rig, "viewer@example.com", "viewer");
    int answers = 0;
    Board& board = _rig.Holder().CreateChild("Board").AddComponent<Board>(&answers);
    // The query runs as a routine of the board, which ties its life to the component that receives
    // the rows.
    board.StartRoutine(viewer.db.LoadOrderByDescendingLimit(board, "Statistic.Taps", 100));
    ASSERT_TRUE(_rig.PumpUntil([&answers] { return answers > 0; }));

    ASSERT_EQ(board.rows.size(), 3u);  // the viewer has no document yet
    EXPECT_EQ(board.rows[0].Statistic.Taps, 30);
    EXPECT_EQ(board.rows[2].Statistic.Taps, 10);
    EXPECT_TRUE(_log.Contains("[Info]: Loaded from firestore 3 rows"));
}

TEST_F(FirebaseSyncTest, ALeaderboardQueryEndsSilentlyWhenItsOwnerIsGone) {
    Device viewer(_rig, "closer@example.com", "viewer");
    int answers = 0;
    engine::Node& node = _rig.Holder().CreateChild("Board");
    Board& board = node.AddComponent<Board>(&answers);
    board.StartRoutine(viewer.db.LoadOrderByDescendingLimit(
        board, "Statistic.TotalMinedGold.Exponent", "Statistic.TotalMinedGold.Mantissa", 10));
    // Destroying the node ends the board and its routine. No frame has run yet, so the answer
    // cannot have been delivered.
    node.Destroy();  // the popup closes before the answer

    // Leaves time for a late answer to arrive. The checks then show that nothing was delivered and
    // that no request was left pending.
    _rig.Pump(0.5);
    EXPECT_EQ(answers, 0);
    EXPECT_EQ(_rig.Web().PendingCount(), 0u);
    EXPECT_FALSE(_log.Contains("Loaded from firestore"));
}

}  // namespace
}  // namespace deepvein

namespace deepvein {
namespace {

using testing::BackendRig;

// Adds journal folders that outlive a Device, so a second Device can find what the first left
// behind. Devices given the same journal name act as restarts on one machine, even when their
// sign-in folders differ.
class SaveJournalQueueTest : public FirebaseSyncTest {
protected:
    CloudSaves::Journals Journals(const std::string& device) const {
        return {_journals.Path() / device, "test backend"};
    }
    // Must use the same folder and backend name as Journals, or the tests would look for a file
    // that the queue never writes.
    std::filesystem::path JournalOf(const std::string& device, const std::string& uid) const {
        return SaveJournal::FileFor(_journals.Path() / device, "test backend", uid);
    }

    engine::testing::TemporaryDirectory _journals;
};

TEST_F(SaveJournalQueueTest, ASaveTheCloudNeverAnsweredIsSentByTheNextStart) {
    std::string uid;
    {
        Device device(_rig, "outage@example.com", "a", Journals("laptop"));
        uid = device.auth.AuthUID();
        _rig.StopBackend();
        device.data.Mark(21);
        device.sync.ManualSave();
        ASSERT_TRUE(_rig.PumpUntil([this] { return _log.Contains("Save failed, trying again"); }));
        // The program ends here without an answer, as a crash or a quit during the outage.
    }
    // The Device is gone, but its unanswered save is still on disk.
    EXPECT_TRUE(std::filesystem::exists(JournalOf("laptop", uid)));
    _rig.StartBackend();
    _rig.ResetScene();

    // The same journal name as before, so this start finds the kept save. It is sent before the
    // document is read: the load already shows 21 taps and save number 1.
    Device next(_rig, "outage@example.com", "b", Journals("laptop"));
    ASSERT_TRUE(next.loaded->Exists());
    EXPECT_EQ(next.loaded->ConvertTo().Value().Statistic.Taps, 21);
    EXPECT_EQ(next.loaded->saveSequence, 1);
    EXPECT_FALSE(std::filesystem::exists(JournalOf("laptop", uid)));
    EXPECT_FALSE(next.conflict.has_value());
}

TEST_F(SaveJournalQueueTest, AKeptSaveNoNewerThanTheCloudsGivesWayWithoutAConflict) {
    Device phone(_rig, "kept@example.com", "phone");
    const std::string uid = phone.auth.AuthUID();
    // Two settled saves bring the cloud to number 2, above the 1 recorded for the tablet below.
    for (int taps : {100, 101}) {
        phone.data.Mark(taps);
        phone.sync.ManualSave();
        ASSERT_TRUE(Settled(phone));
    }
    {
        // The tablet crashed long ago with its first save unanswered.
        protocol::PlayerDocument old;
        old.Statistic.Taps = 5;
        SaveJournal journal(JournalOf("tablet", uid), uid);
        // Writes the file as an interrupted queue would leave it: the save's number with the
        // encoded document. The block then closes the journal before the tablet opens it.
        journal.Record(1, protocol::EncodePlayerDocument(old).dump());
    }

    Device tablet(_rig, "kept@example.com", "tablet", Journals("tablet"));
    EXPECT_EQ(tablet.loaded->ConvertTo().Value().Statistic.Taps, 101);
    // The old save has changed nothing: 101 taps and number 2 are still the phone's. A stale save
    // made during play raises a conflict, but one left over from an earlier run is dropped.
    EXPECT_EQ(Stored(uid), (std::pair<std::int64_t, std::int64_t>{101, 2}));
    EXPECT_FALSE(tablet.conflict.has_value());
    EXPECT_FALSE(std::filesystem::exists(JournalOf("tablet", uid)));
}

TEST_F(SaveJournalQueueTest, AnAcknowledgedSaveLeavesNoJournalAndSigningOutUnsavedDropsIt) {
    Device device(_rig, "clean@example.com", "a", Journals("a"));
    const std::string uid = device.auth.AuthUID();
    device.data.Mark(1);
    device.sync.ManualSave();
    ASSERT_TRUE(Settled(device));
    device.saves.For(uid);  // the queue, with its journal, lives on in the process
    _rig.Pump(0.1);
    EXPECT_FALSE(std::filesystem::exists(JournalOf("a", uid)));

    _rig.StopBackend();
    device.data.Mark(2);
    device.sync.ManualSave();
    ASSERT_TRUE(_rig.PumpUntil([this] { return _log.Contains("Save failed, trying again"); }));
    // Leaving without saving gives the change up on purpose. A journal left behind would be sent
    // at the next start and bring the change back.
    device.sync.SignOutWithoutSave();
    _rig.Pump(0.1);
    ASSERT_TRUE(_rig.PumpUntil([&] { return !std::filesystem::exists(JournalOf("a", uid)); }));
}

TEST_F(FirebaseSyncTest, ASaveTheStoreRefusesCountsAsFailingUntilOneIsAcknowledged) {
    Device device(_rig, "refused@example.com", "a");
    device.data.document.System.PlayerName = std::string(300 * 1024, 'a');  // over the limit
    device.sync.ManualSave();
    // A refused document is not tried again, as sending the same one would be refused again. The
    // queue therefore settles, and the failing state is what tells the player's side about it.
    ASSERT_TRUE(Settled(device));
    EXPECT_TRUE(device.db.IsSaveFailing());
    EXPECT_TRUE(_log.Contains("[Error]: Save refused: "));
    EXPECT_EQ(device.failingChanges, std::vector<bool>{true});

    device.data.document.System.PlayerName = "Miner";
    device.sync.ManualSave();
    ASSERT_TRUE(Settled(device));
    EXPECT_FALSE(device.db.IsSaveFailing());
    // The event reports changes of state: one true for the refusal, one false for the save that
    // was accepted.
    EXPECT_EQ(device.failingChanges, (std::vector<bool>{true, false}));
}

TEST_F(FirebaseSyncTest, SavesFailingInARowCountAsFailingUntilTheBackendIsBack) {
    Device device(_rig, "down@example.com", "a");
    _rig.StopBackend();
    device.data.Mark(3);
    device.sync.ManualSave();
    // Before each failure up to the limit the state must still be good, and after the last one it
    // must be failing. With a limit of 3, the check passes after 0, 1 and 2 failures and the state
    // turns with the third.
    for (int failures = 1; failures <= SaveQueue::kFailuresBeforeFailing; ++failures) {
        EXPECT_FALSE(device.db.IsSaveFailing()) << failures;
        ASSERT_TRUE(_rig.PumpUntil([&] {
            std::size_t seen = 0;
            for (const auto& line : _log.Lines()) {
                seen += line.find("Save failed") != std::string::npos ? 1 : 0;
            }
            return seen >= static_cast<std::size_t>(failures);
        }));
        // Makes the next attempt due. The step after the last failure also serves the restarted
        // backend below, where the clock is not moved again.
        device.now += std::chrono::minutes(1);
    }
    EXPECT_TRUE(device.db.IsSaveFailing());

    _rig.StartBackend();
    ASSERT_TRUE(Settled(device));
    EXPECT_FALSE(device.db.IsSaveFailing());
    EXPECT_EQ(Stored(device.auth.AuthUID())->first, 3);
}

TEST_F(FirebaseSyncTest, AChangedGameIsSavedEveryHalfMinuteOfPlay) {
    Device device(_rig, "every@example.com", "a");
    const std::string uid = device.auth.AuthUID();
    // A real clock: the backend refuses one from before the account.
    device.data.document.System.LocalTime = static_cast<std::int64_t>(std::time(nullptr));
    device.data.Mark(1);
    _rig.Pump(40.0);
    EXPECT_FALSE(Stored(uid).has_value());  // not before the game is loaded

    device.sync.SaveAvailable();
    // The 40 seconds played before saving was allowed do not count: after 29 more nothing is
    // stored, and at 30.5 the save is made.
    _rig.Pump(29.0);
    EXPECT_FALSE(Stored(uid).has_value());
    _rig.Pump(1.5);
    ASSERT_TRUE(Settled(device));
    EXPECT_EQ(Stored(uid), (std::pair<std::int64_t, std::int64_t>{1, 1}));

    // Only the clock moved: nothing worth sending.
    device.data.document.System.LocalTime += 30;
    _rig.Pump(31.0);
    // A full interval has passed and the number is still 1, so the clock field is left out when
    // deciding whether the game has changed.
    EXPECT_EQ(Stored(uid)->second, 1);

    device.data.Mark(2);
    _rig.Pump(31.0);
    ASSERT_TRUE(Settled(device));
    EXPECT_EQ(Stored(uid), (std::pair<std::int64_t, std::int64_t>{2, 2}));
}

TEST_F(FirebaseSyncTest, LosingTheFocusSavesAChangedGame) {
    Device device(_rig, "focus@example.com", "a");
    const std::string uid = device.auth.AuthUID();
    device.sync.SaveAvailable();
    device.data.Mark(4);
    _rig.GetEngine().SetFocused(false);
    ASSERT_TRUE(Settled(device));
    EXPECT_EQ(Stored(uid), (std::pair<std::int64_t, std::int64_t>{4, 1}));

    _rig.GetEngine().SetFocused(true);
    // The second loss of focus finds the document that was already saved, so the number stays at
    // 1.
    _rig.GetEngine().SetFocused(false);  // nothing changed meanwhile
    ASSERT_TRUE(Settled(device));
    EXPECT_EQ(Stored(uid)->second, 1);
}

}  // namespace
}  // namespace deepvein

namespace deepvein {
namespace {

// The live session, but the first token handed out has run out; a refusal renews it.
class RenewedOnRefusal final : public ISessionTokenSource {
public:
    explicit RenewedOnRefusal(ISessionTokenSource& live) : _live(live) {}
    std::string SessionToken() const override {
        // The prefix turns the real token into one the backend does not know. After the first
        // refusal the real token is passed on unchanged.
        return _renewed ? _live.SessionToken() : "expired" + _live.SessionToken();
    }
    std::string SessionUid() const override { return _live.SessionUid(); }
    // Keeps each refused token, so the test can tell how many refusals there were and which token
    // caused them.
    void SessionRefused(const std::string& sessionToken) override {
        refused.push_back(sessionToken);
        _renewed = true;
    }
    std::vector<std::string> refused;

private:
    ISessionTokenSource& _live;
    bool _renewed = false;
};

TEST_F(FirebaseSyncTest, ASaveRefusedForItsSessionRenewsItAndIsSentAgain) {
    Device device(_rig, "renew@example.com", "a");
    const std::string uid = device.auth.AuthUID();
    RenewedOnRefusal tokens(device.stack.Service());
    // A second set of queues beside the device's own, sending with the tokens above. The device is
    // there for its signed-in account.
    CloudSaves saves(_rig.Web(), _rig.Address(), tokens, _rig.Frames());
    protocol::PlayerDocument document;
    document.Statistic.Taps = 12;
    saves.For(uid).Submit(document, "");

    // Waits for the stored document as well as for the queue, so being settled too early cannot
    // end the wait.
    ASSERT_TRUE(_rig.PumpUntil([&] { return Stored(uid).has_value() && saves.IsSettled(); }));
    EXPECT_EQ(Stored(uid)->first, 12);
    // One refusal means that the second attempt already carried the renewed token. The last check
    // shows that a renewed session does not count as a failing save.
    ASSERT_EQ(tokens.refused.size(), 1u);
    EXPECT_TRUE(tokens.refused[0].starts_with("expired"));
    EXPECT_FALSE(saves.For(uid).IsFailing());
}

}  // namespace
}  // namespace deepvein

namespace deepvein {
namespace {

// A session the store refuses for saves and never renews; reads go with the player's own.
class RefusedForSaves final : public ISessionTokenSource {
public:
    explicit RefusedForSaves(ISessionTokenSource& live) : _live(live) {}
    // Spoils the token on every call. SessionRefused is not overridden, so a refusal changes
    // nothing here and no save gets through.
    std::string SessionToken() const override { return "refused" + _live.SessionToken(); }
    std::string SessionUid() const override { return _live.SessionUid(); }

private:
    ISessionTokenSource& _live;
};

TEST_F(SaveJournalQueueTest, AKeptSaveThatCannotBeSentYetIsPlayedOverAnOlderCloudSave) {
    testing::AuthStack stack(_rig, _rig.Directory() / "signin");
    FirebaseAuthificator& auth = stack.SignIn("unsent@example.com");
    const std::string uid = auth.AuthUID();
    {
        protocol::PlayerDocument kept;
        kept.Statistic.Taps = 77;
        SaveJournal journal(JournalOf("a", uid), uid);
        // The account has no document in the cloud, so the kept save, with number 3, is the newer
        // side.
        journal.Record(3, protocol::EncodePlayerDocument(kept).dump());
    }
    RefusedForSaves tokens(stack.Service());
    // The real clock is passed explicitly because the journals come after it in the argument list.
    CloudSaves saves(_rig.Web(), _rig.Address(), tokens, _rig.Frames(),
                     std::chrono::steady_clock::now, Journals("a"));
    // The component gets its saves from the queues with the refused session but is initialized
    // with the player's own sign-in, so the read can succeed while the kept save cannot be sent.
    auto& db = _rig.Holder().AddComponent<FirebaseFirestoreDB>(_rig.Web(), _rig.Address(), saves);
    std::optional<FirestoreLoad> loaded;
    const auto loads = db.LoadEvent().Subscribe([&](const FirestoreLoad& load) { loaded = load; });
    db.Initialize(auth);

    ASSERT_TRUE(_rig.PumpUntil([&] { return loaded.has_value(); }));
    // The cloud has nothing stored, so a document here can only have come from the journal.
    ASSERT_TRUE(loaded->Exists());
    EXPECT_EQ(loaded->ConvertTo().Value().Statistic.Taps, 77);
    EXPECT_TRUE(_log.Contains("[Warning]: Playing from the save kept on this device"));
    EXPECT_TRUE(std::filesystem::exists(JournalOf("a", uid)));  // until the cloud has it
}

}  // namespace
}  // namespace deepvein
