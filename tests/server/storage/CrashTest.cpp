// A store killed with SIGKILL in the middle of a stream of saves keeps every save it had
// acknowledged, and no document is torn. The saves run in a child process that reports each
// acknowledgement through a pipe before the parent kills it.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <thread>

#include "tests/server/support/Documents.h"
#include "tests/server/support/StoreTest.h"

namespace deepvein::backend {
namespace {

using testing::StoreTest;

constexpr int kWriters = 4;

struct Ack {
    std::int32_t Writer = 0;
    std::int64_t Sequence = 0;
};

SaveRequest SaveOf(int writer, std::int64_t sequence) {
    protocol::StatisticSync statistic;
    statistic.Taps = sequence;  // ties the content to the number, to spot torn or mixed rows
    const std::string uid = "w" + std::to_string(writer);
    const auto document = testing::MakeDocument(uid, uid + "@b.org", statistic);
    return {uid, document.dump(), EntryFromDocument(uid, document), sequence, false};
}

[[noreturn]] void RunWriters(const testing::TestStore& store, int out) {
    auto storage = store.Open();
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w) {
        writers.emplace_back([&, w] {
            for (std::int64_t sequence = 1;; ++sequence) {
                if (storage->SaveDocument(SaveOf(w, sequence)).Stored) {
                    const Ack ack{w, sequence};
                    if (write(out, &ack, sizeof ack) != sizeof ack) {
                        _exit(3);
                    }
                }
            }
        });
    }
    for (auto& writer : writers) {
        writer.join();
    }
    _exit(0);
}

class CrashTest : public StoreTest {};

TEST_P(CrashTest, KillNineLosesNoAcknowledgedSave) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeEnds[0]);
        RunWriters(*_store, pipeEnds[1]);
    }
    close(pipeEnds[1]);
    std::map<int, std::int64_t> acknowledged;
    Ack ack;
    for (int received = 0; received < 400 && read(pipeEnds[0], &ack, sizeof ack) == sizeof ack;
         ++received) {
        acknowledged[ack.Writer] = std::max(acknowledged[ack.Writer], ack.Sequence);
    }
    kill(child, SIGKILL);
    // Acknowledgements already in the pipe were given before the kill: they count too.
    while (read(pipeEnds[0], &ack, sizeof ack) == sizeof ack) {
        acknowledged[ack.Writer] = std::max(acknowledged[ack.Writer], ack.Sequence);
    }
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_FALSE(acknowledged.empty());

    auto storage = _store->Open();
    for (const auto& [writer, sequence] : acknowledged) {
        const auto stored = storage->LoadDocument("w" + std::to_string(writer));
        ASSERT_TRUE(stored) << writer;
        EXPECT_GE(stored->Sequence, sequence) << writer;
        const auto document = nlohmann::json::parse(stored->Text, nullptr, false);
        ASSERT_TRUE(document.is_object()) << "torn document of writer " << writer;
        EXPECT_EQ(document["Statistic"]["Taps"], stored->Sequence) << writer;
    }
}

DEEPVEIN_ON_EVERY_STORE(CrashTest);

}  // namespace
}  // namespace deepvein::backend
