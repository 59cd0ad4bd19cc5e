// The store's files hold password hashes and e-mails: the server makes them this user's alone,
// whatever modes an existing data folder had, and refuses to start when it cannot.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/server/support/Documents.h"
#include "tests/server/support/TestServer.h"

namespace deepvein::backend {
namespace {

// Uses lstat, so a link is reported itself and not its target. The mask drops the file type and
// keeps the permission and special bits: 0100600 becomes 0600. On failure the zeroed struct gives
// mode 0.
unsigned Mode(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(lstat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

class PrivateStoreFilesTest : public ::testing::Test {
protected:
    void TearDown() override { std::filesystem::remove_all(_dir); }

    // Keeps the test store's settings but points the server at this fixture's own folder.
    ServerConfig Config() const {
        ServerConfig config = _store->Config();
        config.DataDir = _dir;
        return config;
    }

    std::unique_ptr<testing::TestStore> _store =
        testing::TestStore::Create(testing::StoreKind::Sqlite);
    // Only the parent exists at first, so a test can let the server create the folder or prepare
    // it beforehand.
    std::string _dir = testing::MakeTempDir() + "/data";
};

TEST_F(PrivateStoreFilesTest, AnExistingOpenFolderAndItsFilesAreMadePrivate) {
    const std::string db = _dir + "/deepvein.sqlite3";
    {
        // The block ends this server before the modes are loosened, so the next one goes through a
        // full start on existing files.
        testing::TestServer server(Config());
        const auto ann = server.SignIn("ann@b.org");
        ASSERT_EQ(server.Save(ann, testing::MakeDocument("Ann", "ann@b.org"), 1).Status, 200);
    }
    // As an older server, or an operator's copy, left them.
    chmod(_dir.c_str(), 0755);
    for (const char* suffix : {"", "-wal", "-shm", ".lock"}) {
        // Append mode creates a file that is absent and leaves the content of an existing one
        // alone, so all four names exist with open modes.
        std::ofstream(db + suffix, std::ios::app).flush();
        chmod((db + suffix).c_str(), 0644);
    }
    testing::TestServer server(Config());
    const auto bob = server.SignIn("bob@b.org");
    // A real save makes the store write before the modes are checked.
    ASSERT_EQ(server.Save(bob, testing::MakeDocument("Bob", "bob@b.org"), 1).Status, 200);
    EXPECT_EQ(Mode(_dir), 0700u);
    for (const char* suffix : {"", "-wal", "-shm", ".lock"}) {
        EXPECT_EQ(Mode(db + suffix), 0600u) << suffix;
    }
}

TEST_F(PrivateStoreFilesTest, ANewStoresWriteAheadFilesAreBornPrivate) {
    // Under this umask a file requested with 0666 comes out as 0644, so a 0600 result cannot be
    // due to the environment. The mask belongs to the whole process and is put back right after
    // the server is built.
    const mode_t previous = umask(0022);
    testing::TestServer server(Config());
    umask(previous);
    const auto ann = server.SignIn("ann@b.org");
    ASSERT_EQ(server.Save(ann, testing::MakeDocument("Ann", "ann@b.org"), 1).Status, 200);
    for (const char* suffix : {"", "-wal", "-shm"}) {
        EXPECT_EQ(Mode(_dir + "/deepvein.sqlite3" + suffix), 0600u) << suffix;
    }
}

TEST_F(PrivateStoreFilesTest, AStoreItCannotMakePrivateStopsTheStartWithTheReason) {
    std::filesystem::create_directories(_dir);
    const std::string elsewhere = _dir + "/elsewhere.sqlite3";
    // The link's target really exists, so the refusal is not merely about a dangling link.
    std::ofstream(elsewhere).flush();
    // A link could point the mode change at any file: refused, not followed.
    ASSERT_EQ(symlink(elsewhere.c_str(), (_dir + "/deepvein.sqlite3").c_str()), 0);
    // Constructed outside the try block, so only an error from Start counts as the expected
    // refusal.
    DeepveinServer server(Config());
    try {
        server.Start();
        FAIL() << "started on a store it cannot make private";
    } catch (const std::runtime_error& error) {
        // The message must name both the file and the required mode, so that an operator can tell
        // what to correct.
        EXPECT_NE(std::string(error.what())
                      .find("deepvein.sqlite3 must be private to this user (mode 0600)"),
                  std::string::npos)
            << error.what();
    }
}

}  // namespace
}  // namespace deepvein::backend
