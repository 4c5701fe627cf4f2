// The typed layer with CORVANE_THROW_ERRORS (defined for this whole program,
// as the headers ask): the calls throw EngineError where they would return
// an error. One process per case (ctest), as the stub engines need.
#include <corvane/CorvaneUnit.h>
#include <corvane/Engine.h>

#include <gtest/gtest.h>

#include <string>

namespace corvane {
namespace {

const std::string Root = CORVANE_STUB_ENGINE_ROOT;

template <class Call>
Error Thrown(Call call) {
    try {
        call();
    } catch (const EngineError& error) {
        return error.error();
    }
    ADD_FAILURE() << "no EngineError";
    return {};
}

TEST(TypedThrow, WithoutAnEngine) {
    const Error error = Thrown([] { (void)Instance::create(); });
    EXPECT_EQ(error.code, ErrorCode::EngineNotLoaded);
}

TEST(TypedThrow, TooOldAnEngine) {
    LoadEngineLibrary(Root + "/v1.1.0");
    const Instance instance = Instance::create().value();
    const Error inlineCall = Thrown([&] { (void)instance.setUserAgent("Corvane", "Corvane/0.1"); });
    EXPECT_EQ(inlineCall.text(), "needs a newer engine: libvlc_set_user_agent needs libVLC 1.1.1");
    const Error compiledCall = Thrown([&] { (void)instance.audioDevices("alsa"); });
    EXPECT_EQ(compiledCall.text(),
              "needs a newer engine: libvlc_audio_output_device_list_get needs libVLC 2.1.0");
}

TEST(TypedThrow, TooOldForTheTypedLayer) {
    LoadEngineLibrary(Root + "/v1.0.0");
    const Error error = Thrown([] { (void)Instance::create(); });
    EXPECT_EQ(error.text(), "needs a newer engine: libvlc_new needs libVLC 1.1.0");
}

}  // namespace
}  // namespace corvane
