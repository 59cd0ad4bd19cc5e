/*
 * Checks that a recorded save outlives the journal that wrote it, reaches the next journal of the
 * same player, and is gone once acknowledged or forgotten. File work happens on a worker thread,
 * so the tests call Flush before they look at the disk and wait for IsRead before they rely on
 * what was left there.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <thread>

#include "framework/cloud/SaveJournal.h"
#include "protocol/PlayerDocumentJson.h"
#include "tests/engine/support/TemporaryDirectory.h"

namespace deepvein {
namespace {

protocol::PlayerDocument WithTaps(std::int64_t taps) {
    protocol::PlayerDocument document;
    document.Statistic.Taps = taps;
    return document;
}

std::string Encoded(const protocol::PlayerDocument& document) {
    return protocol::EncodePlayerDocument(document).dump();
}

// Reads what an earlier run left, waiting for the worker thread as the queue's frames would.
std::optional<SaveJournal::Entry> LeftOver(const std::filesystem::path& file,
                                           const std::string& uid) {
    SaveJournal journal(file, uid);
    // Until the file has been read, an empty result could not be told from a missing left-over.
    while (!journal.IsRead()) {
        std::this_thread::yield();
    }
    return journal.TakeLeftOver();
}

class SaveJournalTest : public ::testing::Test {
protected:
    engine::testing::TemporaryDirectory _directory;
    // Must stay below _directory: members are initialised in declaration order, and this path is
    // built from it.
    std::filesystem::path _file = SaveJournal::FileFor(_directory.Path(), "backend", "uid-1");
};

TEST_F(SaveJournalTest, ARecordedSaveIsReadByTheNextRunUntilItIsAcknowledged) {
    {
        SaveJournal journal(_file, "uid-1");
        ASSERT_TRUE(LeftOver(_file, "uid-1") == std::nullopt);
        journal.Record(4, Encoded(WithTaps(40)));
        journal.Flush();
    }
    struct stat info {};
    ASSERT_EQ(::stat(_file.c_str(), &info), 0);
    // The mask drops the file type bits of st_mode; 0600 is read and write for the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);  // the player's own

    const auto left = LeftOver(_file, "uid-1");
    ASSERT_TRUE(left.has_value());
    EXPECT_EQ(left->sequence, 4);
    EXPECT_EQ(left->document.Statistic.Taps, 40);

    SaveJournal journal(_file, "uid-1");
    // This journal records nothing itself, so the sequence 4 that the acknowledgements are
    // measured against has to come from the file.
    while (!journal.IsRead()) {
        std::this_thread::yield();
    }
    journal.Acknowledged(3);  // an older save's answer leaves it
    journal.Flush();
    EXPECT_TRUE(std::filesystem::exists(_file));
    journal.Acknowledged(4);
    journal.Flush();
    EXPECT_FALSE(std::filesystem::exists(_file));
}

TEST_F(SaveJournalTest, EachAccountAndBackendHasItsOwnFile) {
    const auto other = SaveJournal::FileFor(_directory.Path(), "backend", "uid-2");
    const auto elsewhere = SaveJournal::FileFor(_directory.Path(), "other backend", "uid-1");
    EXPECT_NE(_file, other);
    EXPECT_NE(_file, elsewhere);
    // The same inputs must give the same path, or the next run would not find the save.
    EXPECT_EQ(_file, SaveJournal::FileFor(_directory.Path(), "backend", "uid-1"));
    // No account name reaches the file system.
    EXPECT_EQ(_file.filename().string().find("uid"), std::string::npos);
    EXPECT_TRUE(SaveJournal::FileFor({}, "backend", "uid-1").empty());
}

TEST_F(SaveJournalTest, AFileThatIsNotAJournalOfThisPlayerIsNoLeftOver) {
    // The document itself is valid, so the cases that embed it can be refused only for the fields
    // around it.
    const std::string document = Encoded(WithTaps(1));
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"not JSON", "{\"uid\":\"uid-1\",\"seq"},
        {"another player", R"({"uid":"uid-2","sequence":3,"document":)" + document + "}"},
        {"no number", R"({"uid":"uid-1","document":)" + document + "}"},
        {"number zero", R"({"uid":"uid-1","sequence":0,"document":)" + document + "}"},
        {"a number as text", R"({"uid":"uid-1","sequence":"3","document":)" + document + "}"},
        {"a wrong field", R"({"uid":"uid-1","sequence":3,"document":{"Statistic":{"Taps":"x"}}})"},
        {"no document", R"({"uid":"uid-1","sequence":3})"},
    };
    for (const auto& c : cases) {
        // The temporary stream replaces the previous case's text and closes at the end of the
        // statement, so the content is written out before LeftOver opens the file.
        std::ofstream(_file) << c.text;
        EXPECT_FALSE(LeftOver(_file, "uid-1").has_value()) << c.name;
    }
}

TEST_F(SaveJournalTest, ForgettingRemovesWhatWasKept) {
    SaveJournal journal(_file, "uid-1");
    journal.Record(2, Encoded(WithTaps(2)));
    // There is no Flush after Record, so forgetting has to hold whether the write is done or still
    // waiting.
    journal.Forget();
    journal.Flush();
    EXPECT_FALSE(std::filesystem::exists(_file));
    // Zero stands for nothing recorded, which fits with a stored sequence of zero being refused
    // above.
    EXPECT_EQ(journal.Recorded(), 0);
}

}  // namespace
}  // namespace deepvein
