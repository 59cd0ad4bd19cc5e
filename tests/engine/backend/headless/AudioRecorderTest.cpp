/*
 * Plays more clips than AudioRecorder keeps, through one AudioSource on the headless backend, then
 * checks which are left, how many were counted and that Clear resets both.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/backend/headless/AudioRecorder.h"
#include "engine/backend/headless/HeadlessBackend.h"

namespace deepvein::engine {
namespace {

// A long headless run must not keep every voice: the oldest go, the count goes on.
TEST(AudioRecorderTest, KeepsTheLatestVoicesAndCountsThemAll) {
    Engine engine;
    HeadlessBackend backend{engine};
    Node& node = engine.GetScene().CreateRoot("Voice");
    auto& voice = node.AddComponent<AudioSource>();
    // Forty too many, so clips "0" to "39" must be gone and "40" must be the oldest one left.
    const std::size_t total = AudioRecorder::kKeptPlays + 40;
    for (std::size_t i = 0; i < total; ++i) {
        voice.SetClip(std::make_shared<AudioClip>(AudioClip{std::to_string(i), 0.01, nullptr}));
        voice.Play();
        // Advancing after each Play lets the engine run before the source is given its next clip.
        backend.Advance(0.02);
    }
    const AudioRecorder& recorder = backend.Recorder();
    EXPECT_EQ(recorder.StartCount(), total);
    ASSERT_EQ(recorder.Plays().size(), AudioRecorder::kKeptPlays);
    EXPECT_EQ(recorder.Plays().front().clip, std::to_string(total - AudioRecorder::kKeptPlays));
    EXPECT_EQ(recorder.Plays().back().clip, std::to_string(total - 1));
    EXPECT_EQ(recorder.Plays().back().source, "Voice");

    // The reference taken above must show the cleared state, so it is not fetched again.
    backend.Recorder().Clear();
    EXPECT_EQ(recorder.StartCount(), 0u);
    EXPECT_TRUE(recorder.Plays().empty());
}

}  // namespace
}  // namespace deepvein::engine
