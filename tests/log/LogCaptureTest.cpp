/*
 * Tests how log lines reach a capture or a redirect, both under load from several threads and in
 * plain sequence. The threaded tests share the Writers helper, which starts its threads together
 * and counts those that have finished, so the main thread can read or swap sinks while lines
 * arrive. Both then check that no line was lost or doubled. The remaining tests cover taking
 * lines, the per-line hook and echoing to standard error.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "log/LogCapture.h"
#include "log/LogOutput.h"

namespace deepvein::logging {
namespace {

constexpr int kWriters = 4;
constexpr int kLinesPerWriter = 2000;

std::string LineOf(int writer, int index) {
    return "[Info]: writer " + std::to_string(writer) + " line " + std::to_string(index);
}

// Writers that start together and each write kLinesPerWriter lines in order.
class Writers {
public:
    Writers() {
        for (int writer = 0; writer < kWriters; ++writer) {
            _threads.emplace_back([this, writer] {
                // The threads wait for _go, so that the first ones do not finish before the last
                // ones exist.
                while (!_go.load()) {
                    std::this_thread::yield();
                }
                for (int index = 0; index < kLinesPerWriter; ++index) {
                    LogOutput::Write(LineOf(writer, index));
                }
                // Counted after the thread's last Write has returned, so Done() means that the
                // writing is over.
                _finished.fetch_add(1);
            });
        }
    }
    // Destroying a std::thread that is still joinable ends the program, so the destructor joins
    // even when a test leaves early.
    ~Writers() { Join(); }

    void Go() { _go.store(true); }
    bool Done() const { return _finished.load() == kWriters; }
    void Join() {
        // Releases threads that were never started with Go(); otherwise join would wait forever.
        // The joinable test lets Join run twice, as it does when a test calls it before the
        // destructor.
        _go.store(true);
        for (std::thread& thread : _threads) {
            if (thread.joinable()) {
                thread.join();
            }
        }
    }

private:
    std::atomic<bool> _go{false};
    std::atomic<int> _finished{0};
    std::vector<std::thread> _threads;
};

TEST(LogCaptureTest, LinesFromManyThreadsArriveWholeAndInOrderWhileTheMainThreadReads) {
    // Declared before the writers, so it is destroyed after their threads have been joined.
    LogCapture log;
    std::vector<std::string> taken;
    Writers writers;
    writers.Go();
    while (!writers.Done()) {
        // Every kind of read, racing the writers.
        log.Contains("writer 0");
        log.Count(LineOf(1, 0));
        const std::vector<std::string> snapshot = log.Lines();
        for (std::string& line : log.Take()) {
            taken.push_back(std::move(line));
        }
        (void)snapshot;
    }
    writers.Join();
    // Picks up lines that arrived between the last Take in the loop and the end of the writing.
    for (std::string& line : log.Take()) {
        taken.push_back(std::move(line));
    }

    ASSERT_EQ(taken.size(), static_cast<std::size_t>(kWriters * kLinesPerWriter));
    // Holds the index expected next from each writer. Lines of different writers may mix freely,
    // but each writer's own must keep their order.
    std::vector<int> next(kWriters, 0);
    for (const std::string& line : taken) {
        int writer = -1;
        int index = -1;
        ASSERT_EQ(std::sscanf(line.c_str(), "[Info]: writer %d line %d", &writer, &index), 2)
            << line;
        // The range is asserted before `writer` is used as an index into next.
        ASSERT_GE(writer, 0);
        ASSERT_LT(writer, kWriters);
        // sscanf ignores anything after the second number, so the full comparison is what finds a
        // line with extra text.
        EXPECT_EQ(line, LineOf(writer, index));
        EXPECT_EQ(index, next[writer]) << "writer " << writer << " out of order";
        // Set from the index read rather than counted up, so one lost line gives one failure
        // instead of one for each line after it.
        next[writer] = index + 1;
    }
}

TEST(LogCaptureTest, RedirectsComeAndGoWhileThreadsWriteAndEveryLineLandsInExactlyOneSink) {
    const LogCapture outer;  // takes the lines no inner redirect holds, instead of standard error
    std::size_t innerLines = 0;
    {
        Writers writers;
        writers.Go();
        while (!writers.Done()) {
            // A sink run after its redirect ended would touch this dead local (ASan) or lose it.
            std::size_t kept = 0;
            {
                const LogOutput::Redirect inner([&kept](std::string_view line) {
                    EXPECT_EQ(line.rfind("[Info]: writer ", 0), 0u) << line;
                    ++kept;
                });
                std::this_thread::yield();
            }
            // kept is a plain integer that the writer threads change. Reading it here relies on
            // the redirect's destructor not returning while its sink still runs.
            innerLines += kept;
        }
    }
    // Leaving the block above joined the writers, so both counts are final and must add up to 4 *
    // 2000 = 8000.
    EXPECT_EQ(outer.Lines().size() + innerLines,
              static_cast<std::size_t>(kWriters * kLinesPerWriter));
}

TEST(LogCaptureTest, TakeHandsOverTheLinesSoFarAndForgetsThem) {
    LogCapture log;
    LogOutput::Write(LogLevel::Error, "a");
    LogOutput::Write(LogLevel::Error, "a");
    EXPECT_EQ(log.Count("[Error]: a"), 2u);
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"[Error]: a", "[Error]: a"}));
    EXPECT_TRUE(log.Take().empty());
    LogOutput::Write("b");
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"b"});
    EXPECT_FALSE(log.Contains("a"));
}

TEST(LogCaptureTest, TheHookSeesEachLineAfterItIsKeptAndMayReadTheCapture) {
    LogCapture log;
    std::vector<std::size_t> countsSeen;
    log.OnLine([&](std::string_view line) { countsSeen.push_back(log.Count(line)); });
    LogOutput::Write("x");
    LogOutput::Write("x");
    // The first call already counts 1, so the line was stored before the hook ran.
    EXPECT_EQ(countsSeen, (std::vector<std::size_t>{1, 2}));
}

TEST(LogCaptureTest, AnEchoingCaptureAlsoWritesToStandardError) {
    ::testing::internal::CaptureStderr();
    {
        const LogCapture log(LogCapture::Echo::StandardError);
        LogOutput::Write("seen twice");
        EXPECT_EQ(log.Lines(), std::vector<std::string>{"seen twice"});
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "seen twice\n");
}

}  // namespace
}  // namespace deepvein::logging
