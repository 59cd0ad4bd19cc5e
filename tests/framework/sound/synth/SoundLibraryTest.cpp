/*
 * Checks that a library turns named recipes into clips, either when a clip is first asked for or
 * ahead of time on a worker, and hands out the same clip afterwards. Rendering is observed through
 * a counter, pointer equality and the WAV bytes.
 */
#include <gtest/gtest.h>

#include "framework/sound/synth/SoundLibrary.h"
#include "framework/sound/synth/SynthBuffer.h"

namespace deepvein {
namespace {

TEST(SoundLibraryTest, RendersOnFirstUseOnceAndSharesTheClip) {
    SoundLibrary library;
    int renders = 0;
    library.Add("Beep", [&renders] {
        ++renders;
        SynthBuffer buffer(0.5);
        buffer.Add(Tone{.duration = 0.4});
        return buffer.Wav(0.8);
    });
    EXPECT_EQ(renders, 0);
    EXPECT_TRUE(library.Has("Beep"));
    EXPECT_FALSE(library.Has("Boop"));

    const auto clip = library.Get("Beep");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->id, "Beep");
    EXPECT_DOUBLE_EQ(clip->lengthSeconds, 0.5);
    ASSERT_NE(clip->wav, nullptr);
    // A 44-byte header and two bytes per sample: 0.5 s at 44100 Hz is 22050 samples. The length
    // follows the buffer, not the 0.4 s tone in it.
    EXPECT_EQ(clip->wav->size(), 44u + 2u * 22050u);

    EXPECT_EQ(library.Get("Beep"), clip);
    EXPECT_EQ(renders, 1);
    EXPECT_EQ(library.Names(), std::vector<std::string>{"Beep"});
}

TEST(SoundLibraryTest, RenderAheadGivesTheSameClipsOffTheMainThread) {
    const auto recipe = [](double frequency) {
        // Captures the frequency by value, because the recipe runs after this call has returned.
        return [frequency] {
            SynthBuffer buffer(0.3);
            buffer.Add(Tone{.duration = 0.25, .frequency = frequency});
            return buffer.Wav(0.8);
        };
    };
    SoundLibrary ahead;
    SoundLibrary onDemand;
    for (auto* library : {&ahead, &onDemand}) {
        library->Add("Low", recipe(220.0));
        library->Add("High", recipe(880.0));
    }
    const auto low = ahead.Get("Low");  // made before the worker starts: not rendered twice
    ahead.RenderAhead();
    ahead.RenderAhead();  // a second call changes nothing
    // Two libraries render two separate clips, so the bytes are compared here; the pointer
    // comparison below stays within one library.
    EXPECT_EQ(*ahead.Get("High")->wav, *onDemand.Get("High")->wav);
    EXPECT_EQ(ahead.Get("Low"), low);
    EXPECT_EQ(*low->wav, *onDemand.Get("Low")->wav);
}

TEST(SoundLibraryTest, ALibraryGoneBeforeItsWorkerFinishesIsSafe) {
    SoundLibrary library;
    library.Add("Long", [] {
        SynthBuffer buffer(2.0);
        buffer.Add(Tone{.duration = 2.0});
        return buffer.Wav(0.8);
    });
    // The test ends here, so the library is destroyed while the worker may still be busy with the
    // two-second buffer. There is nothing to assert: a crash or a hang would be the failure.
    library.RenderAhead();
}

}  // namespace
}  // namespace deepvein
