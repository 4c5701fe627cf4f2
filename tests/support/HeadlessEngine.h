// What the typed layer's tests on Debian's engine share: the engine loaded
// by the default road, one instance with dummy video and audio outputs, and
// a bounded wait for what the engine's threads do, and a play to the end.
#pragma once

#include <corvane/CorvaneUnit.h>
#include <corvane/Engine.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>
#include <utility>

namespace corvane {

class HeadlessEngine : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(setenv("CORVANE_REGISTRY", CORVANE_NO_REGISTRY, 1), 0);
        LoadEngineFromInstallation();
        ASSERT_EQ(EngineLastError, "");
        Result<Instance> started = Instance::create({"--vout=vdummy", "--aout=adummy"});
        ASSERT_TRUE(started) << started.error().text();
        instance = std::make_unique<Instance>(std::move(*started));
    }

    std::unique_ptr<Instance> instance;
};

// Waits up to 20 s for `done`; whether it came.
template <class Done>
bool WaitFor(Done done) {
    using namespace std::chrono_literals;
    const auto end = std::chrono::steady_clock::now() + 20s;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

// Plays `player` and waits for the end of its media; whether it got there.
inline testing::AssertionResult PlayToEnd(const MediaPlayer& player) {
    std::atomic<bool> ended{false};
    const Result<Subscription> end = player.on(PlayerEvent::EndReached, [&] { ended = true; });
    if (!end) return testing::AssertionFailure() << "no EndReached: " << end.error().text();
    const Result<void> played = player.play();
    if (!played) return testing::AssertionFailure() << "play: " << played.error().text();
    if (!WaitFor([&] { return ended.load(); }))
        return testing::AssertionFailure() << "no end within 20 s";
    return testing::AssertionSuccess();
}

}  // namespace corvane
