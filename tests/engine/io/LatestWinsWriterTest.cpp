/*
 * Exercises a writer bound to one file, where a newer write or removal replaces one still waiting.
 * Write and Remove hand over a change, Flush waits until it is carried out, and TakeError then
 * gives the failure, if there was one. The tests therefore flush before they look at the disk,
 * except where the destructor itself has to finish the work.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/io/LatestWinsWriter.h"
#include "tests/engine/support/TemporaryDirectory.h"

namespace deepvein::engine {
namespace {

using testing::TemporaryDirectory;

// A missing file reads as an empty string, so tests for absence ask the file system instead.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(LatestWinsWriterTest, TheLastChangeIsWhatTheDiskKeeps) {
    TemporaryDirectory directory;
    // The "user" directory does not exist yet, so the writer has to create it.
    const auto file = directory.Path() / "user" / "token";
    LatestWinsWriter writer(file);

    writer.Write("first");
    writer.Remove();
    writer.Write("second");
    writer.Flush();
    EXPECT_EQ(ReadFile(file), "second");

    writer.Write("third");
    writer.Remove();
    writer.Flush();
    EXPECT_FALSE(std::filesystem::exists(file));

    writer.Remove();  // already gone: not a failure
    writer.Flush();
    EXPECT_EQ(writer.TakeError(), std::nullopt);
}

TEST(LatestWinsWriterTest, DestroyingTheWriterCarriesOutTheWaitingChange) {
    TemporaryDirectory directory;
    const auto file = directory.Path() / "settings.json";
    {
        LatestWinsWriter writer(file);
        // No Flush here: leaving the block is what must bring the text to disk.
        writer.Write("{}");
    }
    EXPECT_EQ(ReadFile(file), "{}");
}

TEST(LatestWinsWriterTest, AFailedChangeIsReportedOnceAndTheNextOneStillRuns) {
    TemporaryDirectory directory;
    // The temporary stream closes at the end of the statement, so the file is there before a
    // writer runs into it.
    std::ofstream(directory.Path() / "plain") << "x";
    std::filesystem::create_directories(directory.Path() / "full" / "inside");
    struct Case {
        std::filesystem::path file;
        bool remove;
        std::string reason;
    };
    const Case cases[] = {
        {directory.Path() / "plain" / "token", false, "plain"},  // the parent is a file
        {directory.Path() / "full", true, "Cannot remove"},      // a directory with contents
    };
    for (const Case& c : cases) {
        LatestWinsWriter writer(c.file);
        c.remove ? writer.Remove() : writer.Write("token");
        writer.Flush();
        const auto error = writer.TakeError();
        // ASSERT, because the next line dereferences the optional.
        ASSERT_TRUE(error.has_value()) << c.file;
        EXPECT_NE(error->find(c.reason), std::string::npos) << *error;
        // Taking the error clears it, so one failure is reported once.
        EXPECT_EQ(writer.TakeError(), std::nullopt);
    }

    LatestWinsWriter writer(directory.Path() / "plain" / "token");
    writer.Write("token");
    writer.Flush();
    ASSERT_TRUE(writer.TakeError().has_value());
    // With the blocking file gone, the same writer can create a directory of that name. A past
    // failure must not stop it.
    std::filesystem::remove(directory.Path() / "plain");
    writer.Write("token");
    writer.Flush();
    EXPECT_EQ(writer.TakeError(), std::nullopt);
    EXPECT_EQ(ReadFile(directory.Path() / "plain" / "token"), "token");
}

}  // namespace
}  // namespace deepvein::engine
