// Result and Error as values: what they hold through copies and moves, and
// the texts of the errors.
#include <corvane/Engine.h>

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace corvane {
namespace {

Error Newer() { return {ErrorCode::NeedsNewerEngine, "libvlc_media_get_type", "3.0.0", ""}; }

TEST(TypedResult, HoldsAValueOrAnErrorThroughCopiesAndMoves) {
    Result<std::string> value(std::string("clip.mp4"));
    Result<std::string> error(Unexpected{Newer()});
    ASSERT_TRUE(value.has_value());
    ASSERT_FALSE(error);

    Result<std::string> copied = error;
    Result<std::string> moved = std::move(error);
    EXPECT_EQ(copied.error().entryPoint, "libvlc_media_get_type");
    EXPECT_EQ(moved.error().versionNeeded, "3.0.0");
    EXPECT_FALSE(error);  // moved from, it still holds an error

    moved = value;  // an error replaced by a value, and back
    EXPECT_EQ(*moved, "clip.mp4");
    EXPECT_EQ(moved->size(), 8u);
    moved = copied;
    EXPECT_EQ(moved.error().code, ErrorCode::NeedsNewerEngine);

    EXPECT_EQ(value.value_or("other"), "clip.mp4");
    EXPECT_EQ(copied.value_or("other"), "other");
    EXPECT_EQ(std::move(value).value(), "clip.mp4");
}

// What a call returns is used at once, as a range or a value: the Result is
// a temporary that ends with the full expression, so an rvalue's value,
// error and operator* hand over values, never references into it (under
// ASan a reference here is a use after scope).
Result<std::vector<std::string>> Names() { return std::vector<std::string>{"a.mp4", "b.mp4"}; }
Result<std::string> Failed() { return Unexpected{Newer()}; }

TEST(TypedResult, ATemporaryHandsOverItsValueNotAReference) {
    static_assert(std::is_same_v<decltype(Names().value()), std::vector<std::string>>);
    static_assert(std::is_same_v<decltype(*Names()), std::vector<std::string>>);
    static_assert(std::is_same_v<decltype(Failed().error()), Error>);
    std::string joined;
    for (const std::string& name : Names().value()) joined += name;
    for (const std::string& name : *Names()) joined += name;
    EXPECT_EQ(joined, "a.mp4b.mp4a.mp4b.mp4");
    EXPECT_EQ(Failed().error().entryPoint, "libvlc_media_get_type");
}

// A value that counts its live copies, and whose copy and move throw on demand.
struct Fragile {
    static inline int alive = 0;
    static inline bool failing = false;
    Fragile() { ++alive; }
    Fragile(const Fragile&) : Fragile() { Check(); }
    Fragile(Fragile&&) : Fragile() { Check(); }
    Fragile& operator=(const Fragile&) = default;
    Fragile& operator=(Fragile&&) = default;
    ~Fragile() { --alive; }
    static void Check() {
        if (failing) throw std::bad_alloc();
    }
};

static_assert(std::is_nothrow_move_constructible_v<Result<std::string>>);
static_assert(std::is_nothrow_move_assignable_v<Result<std::string>>);
static_assert(std::is_nothrow_move_constructible_v<Result<void>>);
static_assert(!std::is_nothrow_move_constructible_v<Result<Fragile>>);

// A value's copy or move that throws while it replaces an error leaves the
// error in place, and every value made is destroyed once.
TEST(TypedResult, AssignmentThatThrowsKeepsWhatWasHeld) {
    {
        Result<Fragile> held(Unexpected{Newer()});
        Result<Fragile> copied(Unexpected{Newer()});
        Result<Fragile> value{Fragile()};
        Fragile::failing = true;
        EXPECT_THROW(held = std::move(value), std::bad_alloc);
        EXPECT_THROW(copied = value, std::bad_alloc);
        Fragile::failing = false;
        ASSERT_FALSE(held);
        EXPECT_EQ(held.error().entryPoint, "libvlc_media_get_type");
        ASSERT_FALSE(copied);
        held = value;
        EXPECT_TRUE(held);
        EXPECT_EQ(Fragile::alive, 2);
    }
    EXPECT_EQ(Fragile::alive, 0);
}

TEST(TypedResult, ValueOfAnErrorThrowsItsText) {
    const Result<int> failed(Unexpected{Newer()});
    const Result<void> failedVoid(Unexpected{Newer()});
    try {
        (void)failed.value();
        FAIL() << "no exception";
    } catch (const EngineError& error) {
        EXPECT_STREQ(error.what(),
                     "needs a newer engine: libvlc_media_get_type needs libVLC 3.0.0");
        EXPECT_EQ(error.error().code, ErrorCode::NeedsNewerEngine);
    }
    EXPECT_THROW(failedVoid.value(), EngineError);
    EXPECT_NO_THROW(Result<void>().value());
}

TEST(TypedError, TextsOfEachCode) {
    const struct {
        Error error;
        const char* text;
    } cases[] = {
        {{ErrorCode::EngineNotLoaded, "libvlc_new", "", "Library not found libvlc.so"},
         "the engine is not loaded: libvlc_new: Library not found libvlc.so"},
        {Newer(), "needs a newer engine: libvlc_media_get_type needs libVLC 3.0.0"},
        {{ErrorCode::EngineFailed, "libvlc_audio_set_track", "", "Track identifier not found"},
         "the engine failed: libvlc_audio_set_track: Track identifier not found"},
        {{ErrorCode::EngineFailed, "libvlc_media_player_play", "", ""},
         "the engine failed: libvlc_media_player_play"},
        {{ErrorCode::InsideCallback, "libvlc_media_player_stop", "", ""},
         "called from an engine callback: libvlc_media_player_stop would wait for the "
         "callback it is called from"},
        {{ErrorCode::EntryPointMissing, "libvlc_audio_equalizer_new", "",
          "libVLC 3.0.21 here lacks libvlc_audio_equalizer_new"},
         "the engine lacks an entry point: libVLC 3.0.21 here lacks libvlc_audio_equalizer_new"},
        {{ErrorCode::InvalidArgument, "libvlc_media_new_path", "", "an empty path names no media"},
         "refused: libvlc_media_new_path: an empty path names no media"},
    };
    for (const auto& row : cases) EXPECT_EQ(row.error.text(), row.text);
}

// The gates of the second table name the versions its introspection gives.
TEST(TypedGates, NewerVersionsAgreeWithTheSecondTable) {
    const EntryPointGate gates[] = {
#define CORVANE_ENTRY(since, name, result, parameters, arguments, missing) gates::name,
#include <corvane/NewerEntryPoints.def>
#undef CORVANE_ENTRY
    };
    ASSERT_EQ(std::size(gates), NewerEntryPointCount());
    for (std::size_t row = 0; row < NewerEntryPointCount(); ++row) {
        const std::int32_t since = gates[row].since;
        const std::string version = std::to_string(since >> 16) + "." +
                                    std::to_string(since >> 8 & 0xFF) + "." +
                                    std::to_string(since & 0xFF);
        EXPECT_EQ(version, NewerEntryPointVersion(row)) << gates[row].name;
        EXPECT_STREQ(gates[row].name, NewerEntryPointName(row));
    }
}

}  // namespace
}  // namespace corvane
