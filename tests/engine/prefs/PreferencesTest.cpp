/*
 * Drives Preferences against a real file in a temporary directory and checks what reaches the
 * disk, what is loaded back and what is logged. A restart is played by destroying one object and
 * constructing another on the same path: the constructor loads, and the destructor writes pending
 * changes. The failure tests prepare a broken file, a blocked directory or a size limit first, and
 * start capturing the log before the object that should complain exists.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <fstream>
#include <sstream>

#include "engine/prefs/Preferences.h"
#include "tests/engine/support/CapturedLog.h"
#include "tests/engine/support/TemporaryDirectory.h"

namespace deepvein::engine {
namespace {

using testing::CapturedLog;
using testing::TemporaryDirectory;

// A file that can't be opened reads as an empty string; binary mode keeps the bytes exact for
// comparison.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::filesystem::path& path, std::string_view text) {
    std::ofstream(path, std::ios::binary) << text;
}

class PreferencesTest : public ::testing::Test {
protected:
    TemporaryDirectory _directory;
    // Declared after _directory because its initializer uses it. Tests that write this file
    // themselves create the "config" directory first, since an ofstream doesn't create parent
    // directories.
    std::filesystem::path _file = _directory.Path() / "config" / "preferences.json";
};

TEST_F(PreferencesTest, ValuesSurviveARestartWithTheirTypes) {
    {
        // There is no Save or Flush in this scope: the values reach the file when prefs is
        // destroyed at its end.
        Preferences prefs(_file);
        prefs.SetInt("Miner3", 12);
        // 0.1 has no exact binary form, and the check below compares with plain equality, so the
        // stored text must carry enough digits to give back the same float.
        prefs.SetFloat("MusicVolume", 0.1f);
        prefs.SetString("Language", "Deutsch \"ß\"");
        // The smallest 32-bit int, written as a subtraction because 2147483648 itself doesn't fit
        // an int.
        prefs.SetInt("Negative", -2147483647 - 1);
    }
    Preferences prefs(_file);
    EXPECT_EQ(prefs.GetInt("Miner3"), 12);
    EXPECT_EQ(prefs.GetFloat("MusicVolume"), 0.1f);
    EXPECT_EQ(prefs.GetString("Language"), "Deutsch \"ß\"");
    EXPECT_EQ(prefs.GetInt("Negative"), -2147483647 - 1);
    // A key read as another type answers the fallback, as an absent one does.
    EXPECT_EQ(prefs.GetInt("MusicVolume", 7), 7);
    EXPECT_EQ(prefs.GetString("Miner3", "none"), "none");
    EXPECT_EQ(prefs.GetFloat("Absent", 0.5f), 0.5f);
}

TEST_F(PreferencesTest, DeletedKeysStayDeleted) {
    {
        Preferences prefs(_file);
        prefs.SetInt("GoldOre", 1);
        prefs.SetInt("Boost0", 2);
        prefs.SetString("Language", "English");
        prefs.DeleteKey("GoldOre");
        EXPECT_FALSE(prefs.HasKey("GoldOre"));
        EXPECT_TRUE(prefs.HasKey("Boost0"));
    }
    {
        Preferences prefs(_file);
        EXPECT_FALSE(prefs.HasKey("GoldOre"));
        EXPECT_TRUE(prefs.HasKey("Boost0"));
        prefs.DeleteAll();
    }
    Preferences prefs(_file);
    EXPECT_FALSE(prefs.HasKey("Boost0"));
    EXPECT_FALSE(prefs.HasKey("Language"));
}

TEST_F(PreferencesTest, NewestSaveWins) {
    Preferences prefs(_file);
    for (int i = 0; i <= 100; ++i) {
        prefs.SetInt("Counter", i);
        prefs.Save();
    }
    // prefs is still alive when the second object reads the file, so the queued saves must be
    // finished here rather than by the destructor.
    prefs.Flush();
    EXPECT_EQ(Preferences(_file).GetInt("Counter"), 100);
}

TEST_F(PreferencesTest, CorruptFileStartsEmptyAndIsKeptAside) {
    std::filesystem::create_directories(_file.parent_path());
    WriteFile(_file, "{\"Language\": \"Eng");
    // Must exist before Preferences does, because the warning is logged while the constructor
    // loads the file.
    CapturedLog log;
    {
        Preferences prefs(_file);
        EXPECT_FALSE(prefs.HasKey("Language"));
        // ASSERT stops the test here if nothing was logged, before Lines()[0] is read.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].rfind("[Warning]: Preferences file ", 0), 0u) << log.Lines()[0];
        EXPECT_TRUE(log.Contains("is corrupt, starting empty"));
        prefs.SetString("Language", "French");
    }
    // The damaged bytes survive under another name, even though the save of "French" has since
    // written a good file at the original path.
    EXPECT_EQ(ReadFile(_file.string() + ".corrupt"), "{\"Language\": \"Eng");
    EXPECT_EQ(Preferences(_file).GetString("Language"), "French");
}

TEST_F(PreferencesTest, NonObjectDocumentIsCorrupt) {
    std::filesystem::create_directories(_file.parent_path());
    WriteFile(_file, "[1, 2, 3]");
    CapturedLog log;
    Preferences prefs(_file);
    EXPECT_TRUE(log.Contains("is corrupt, starting empty"));
}

TEST_F(PreferencesTest, UnreadableFileStartsEmpty) {
    std::filesystem::create_directories(_file);  // a directory where the file should be
    CapturedLog log;
    Preferences prefs(_file);
    EXPECT_FALSE(prefs.HasKey("Language"));
    EXPECT_TRUE(log.Contains("[Warning]: Preferences file "))
        << ::testing::PrintToString(log.Lines());
}

TEST_F(PreferencesTest, UnsupportedValuesAreDroppedAndTheRestKept) {
    std::filesystem::create_directories(_file.parent_path());
    // 4294967296 is 2 to the power 32, too large for a 32-bit int, and a boolean has no matching
    // setter type; 0.25 is exact in binary, so it can be compared directly.
    WriteFile(_file, R"({"Language": "German", "Flag": true, "Big": 4294967296, "Volume": 0.25})");
    CapturedLog log;
    Preferences prefs(_file);
    EXPECT_EQ(prefs.GetString("Language"), "German");
    EXPECT_EQ(prefs.GetFloat("Volume"), 0.25f);
    EXPECT_FALSE(prefs.HasKey("Flag"));
    EXPECT_FALSE(prefs.HasKey("Big"));
    EXPECT_TRUE(log.Contains("\"Flag\""));
    EXPECT_TRUE(log.Contains("\"Big\""));
}

TEST_F(PreferencesTest, FailedWriteLeavesTheOldFileIntact) {
    {
        Preferences prefs(_file);
        prefs.SetString("Language", "English");
    }
    const std::string before = ReadFile(_file);

    // A file size limit fails the write half-way even for root, whom permissions don't stop.
    rlimit old_limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
    // By default SIGXFSZ ends the process; ignored, it lets the write return an error that
    // Preferences can report.
    auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old_limit;
    // Only the soft limit is lowered, so it can be raised again without privileges. The
    // 65536-character value below can't fit in 4096 bytes.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);

    CapturedLog log;
    {
        Preferences prefs(_file);
        prefs.SetString("Language", std::string(64 * 1024, 'x'));
        prefs.Flush();
        EXPECT_TRUE(log.Contains("[Error]: Preferences could not be saved: Cannot write"))
            << ::testing::PrintToString(log.Lines());
    }
    // Lifted only after prefs is gone, so that a further write from its destructor would meet the
    // limit too and couldn't replace the old file.
    setrlimit(RLIMIT_FSIZE, &old_limit);
    std::signal(SIGXFSZ, old_handler);

    EXPECT_EQ(ReadFile(_file), before);
    for (const auto& entry : std::filesystem::directory_iterator(_file.parent_path())) {
        EXPECT_EQ(entry.path().filename(), "preferences.json") << "temporary file left behind";
    }
}

TEST_F(PreferencesTest, MissingDirectoryThatCannotBeCreatedIsLogged) {
    // A regular file in the middle of the path makes creating the directory fail whatever the
    // user's permissions are.
    WriteFile(_directory.Path() / "blocker", "not a directory");
    CapturedLog log;
    {
        Preferences prefs(_directory.Path() / "blocker" / "deepvein" / "preferences.json");
        prefs.SetInt("Boost0", 1);
        prefs.Flush();
        EXPECT_EQ(prefs.GetInt("Boost0"), 1);  // still usable in memory
    }
    EXPECT_TRUE(log.Contains("[Error]: Preferences could not be saved: Cannot create directory"));
}

TEST_F(PreferencesTest, NothingIsWrittenWithoutChanges) {
    {
        Preferences prefs(_file);
        prefs.GetInt("Anything");
        prefs.Save();
    }
    EXPECT_FALSE(std::filesystem::exists(_file));
}

}  // namespace
}  // namespace deepvein::engine
