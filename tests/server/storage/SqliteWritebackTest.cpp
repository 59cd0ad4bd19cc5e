#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "server/storage/sqlite/SqliteWriteback.h"

namespace deepvein::backend {
namespace {

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// It only ever asks for writes to start: files it finds keep their bytes, absent ones are
// skipped, and it stops when dropped, wherever it was.
TEST(SqliteWriteback, LeavesTheFilesAsTheyAreAndStopsWhenDropped) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("deepvein-writeback-" +
                      std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::filesystem::create_directories(dir);
    const auto database = dir / "store.db";
    { SqliteWriteback absent((dir / "absent.db").string()); }
    std::string written;
    {
        SqliteWriteback writeback(database.string());
        std::ofstream out(database, std::ios::binary);
        for (int i = 0; i < 4; ++i) {
            const std::string block(64 * 1024, static_cast<char>('a' + i));
            out << block << std::flush;
            written += block;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));  // a few of its rounds
        }
    }
    EXPECT_EQ(Read(database), written);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace deepvein::backend
