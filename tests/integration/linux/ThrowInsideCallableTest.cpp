// With CORVANE_THROW_ERRORS, a call refused inside a synchronous callable
// throws there: the error takes the road of every exception from a callable,
// to the hook, and the program goes on.
#include <corvane/CorvaneUnit.h>
#include <corvane/Engine.h>

#include <gtest/gtest.h>

#include "HeadlessEngine.h"

#include <atomic>
#include <string>

extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }

namespace corvane {
namespace {

std::atomic<int> refusals{0};

void CountRefusals(CallbackKind kind, std::exception_ptr exception) noexcept {
    try {
        std::rethrow_exception(exception);
    } catch (const EngineError& error) {
        if (kind == CallbackKind::VideoSink && error.error().code == ErrorCode::InsideCallback)
            ++refusals;
    } catch (...) {
    }
}

TEST_F(HeadlessEngine, RefusedCallThrownInsideASinkReachesTheHook) {
    const CallbackExceptionHook before = SetCallbackExceptionHook(CountRefusals);
    const Media media =
        Media::fromPath(*instance, std::string(CORVANE_TYPED_CLIPS) + "/clip.mp4").value();
    const MediaPlayer player = MediaPlayer::create(media).value();
    std::atomic<int> frames{0};
    VideoSink sink = VideoSink::frames(player, "RV32", [&](const VideoFrame&) {
                         ++frames;
                         (void)player.stop();  // throws: refused here
                     }).value();
    ASSERT_TRUE(player.play());
    ASSERT_TRUE(WaitFor([&] { return frames.load() > 3; }));
    ASSERT_TRUE(player.stop());
    EXPECT_EQ(refusals.load(), frames.load());
    SetCallbackExceptionHook(before);
}

}  // namespace
}  // namespace corvane
