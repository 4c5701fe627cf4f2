// Media::tracks() and Media::stats() over engine routines of the test's own:
// each field lands where it belongs, and a 2.1 engine's shorter video record
// is read only as far as it goes (AddressSanitizer checks that).
#include <corvane/CorvaneUnit.h>
#include <corvane/Engine.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace corvane {
namespace {

constexpr std::uint32_t FourCC(const char (&text)[5]) {
    // The first character goes into the lowest byte: "h264" becomes 0x34363268. The parameter
    // takes exactly four characters and a zero, so a shorter code has to bring its blanks, as "a52
    // " does.
    return static_cast<std::uint32_t>(text[0]) | static_cast<std::uint32_t>(text[1]) << 8 |
           static_cast<std::uint32_t>(text[2]) << 16 | static_cast<std::uint32_t>(text[3]) << 24;
}

// What a 2.1 engine hands out for a video track: the 3.0 record's first six
// members, and nothing after them.
struct VideoTrackOf2_1 {
    // Height stands before width, as in the engine's record: {120, 160, ...} is a picture 160 wide
    // and 120 high. The order must stay, since a pointer to this is cast to the engine's type.
    unsigned height, width, sarNum, sarDen, frameRateNum, frameRateDen;
};

// The tracks the fake engine lists, and what it was given back.
struct FakeTracks {
    libvlc_audio_track_t audio{2, 48000};
    // An allocation of its own, so that a read past the sixth member leaves it and
    // AddressSanitizer reports it. As a plain member, the same read would land in the neighbouring
    // members unnoticed.
    std::unique_ptr<VideoTrackOf2_1> video{new VideoTrackOf2_1{120, 160, 1, 1, 25, 1}};
    // The full record, used by the 3.0 test alone. Its frame rate, 30000/1001, differs from the
    // 25/1 above, so the result shows which record was read.
    libvlc_video_track_t video3{120,
                                160,
                                1,
                                1,
                                30000,
                                1001,
                                libvlc_video_orient_left_bottom,
                                libvlc_video_projection_equirectangular,
                                {10, 20, 30, 90}};
    // Writable arrays, because the engine's records point to non-const characters. The sizes count
    // the terminating zero: five characters and one for "UTF-8".
    char encoding[6] = "UTF-8";
    char language[4] = "fra";
    char description[11] = "Commentary";
    libvlc_subtitle_track_t subtitle{encoding};
    libvlc_media_track_t tracks[3] = {};
    // These point into the object itself, so a copy of a FakeTracks would still list the tracks of
    // the original.
    libvlc_media_track_t* list[3] = {&tracks[0], &tracks[1], &tracks[2]};
    libvlc_media_track_t** released = nullptr;
    unsigned releasedCount = 0;

    FakeTracks() {
        // The {} in the middle is the union of audio, video and subtitle pointers. It starts out
        // null, and the assignment after each record sets the member that fits the track's type.
        tracks[0] = {FourCC("a52 "), FourCC("ac-3"), 7,          libvlc_track_audio, 1, 2, {},
                     448000,         language,       description};
        tracks[0].audio = &audio;
        tracks[1] = {FourCC("h264"), FourCC("avc1"), 8, libvlc_track_video, 100, 41, {}, 0,
                     nullptr,        nullptr};
        // The pointer claims the longer 3.0 type, but only the first six members exist behind it.
        tracks[1].video = reinterpret_cast<libvlc_video_track_t*>(video.get());
        tracks[2] = {FourCC("subt"), 0, 9, libvlc_track_text, 0, 0, {}, 0, nullptr, nullptr};
        tracks[2].subtitle = &subtitle;
    }
};
FakeTracks* Fake = nullptr;

class TypedTracks : public testing::Test {
protected:
    void SetUp() override {
        Fake = &fake;
        // The handles are not engine objects, so there is nothing to free when the wrappers let go
        // of them.
        EntryPoints.libvlc_release = [](libvlc_instance_t*) {};
        EntryPoints.libvlc_media_release = [](libvlc_media_t*) {};
        EntryPoints.libvlc_media_tracks_get = [](libvlc_media_t*, libvlc_media_track_t*** list) {
            *list = Fake->list;
            return 3u;
        };
        // Notes what came back instead of freeing it: the list is a member of the fixture.
        EntryPoints.libvlc_media_tracks_release = [](libvlc_media_track_t** list, unsigned count) {
            Fake->released = list;
            Fake->releasedCount = count;
        };
        EntryPoints.libvlc_errmsg = []() -> const char* { return nullptr; };
        EntryPoints.libvlc_clearerr = [] {};
        // One byte each for major and minor, then the last part: 0x020100 is 2.1.0.
        EngineVersion = 0x020100;
        // Nothing here may reach a stand-in routine, whose box would show.
        SetMessagePresenter([this](const std::string&, const std::string&) { ++boxes; });
    }
    void TearDown() override {
        EXPECT_EQ(boxes, 0);
        // The presenter's lambda holds this fixture's address, so it has to go before the fixture
        // does.
        SetMessagePresenter({});
        ResetEntryPoints(true);
        EngineVersion = 0;
        Fake = nullptr;
    }

    // The address of the fake serves as both handles. The entry points set here ignore their
    // handle argument, so it is never read as an engine object.
    Media FakeMedia() {
        return Media::adopt(reinterpret_cast<libvlc_media_t*>(&fake),
                            Instance::adopt(reinterpret_cast<libvlc_instance_t*>(&fake)));
    }

    FakeTracks fake;
    int boxes = 0;
};

TEST_F(TypedTracks, EngineOf2_1GivesTracksWithoutDescriptionsOrOrientation) {
    const std::vector<Track> tracks = FakeMedia().tracks().value();
    ASSERT_EQ(tracks.size(), 3u);
    // The engine must get back the very list it handed out, with the same count.
    EXPECT_EQ(fake.released, fake.list);
    EXPECT_EQ(fake.releasedCount, 3u);

    const Track& audio = tracks[0];
    EXPECT_EQ(audio.kind, TrackType::Audio);
    EXPECT_EQ(audio.codec, "a52");  // the engine pads its short FourCCs with blanks
    EXPECT_EQ(audio.originalCodec, "ac-3");
    EXPECT_EQ(audio.codecDescription, "");
    EXPECT_EQ(audio.id, 7);
    EXPECT_EQ(audio.profile, 1);
    EXPECT_EQ(audio.level, 2);
    EXPECT_EQ(audio.bitrate, 448000u);
    EXPECT_EQ(audio.language, "fra");
    EXPECT_EQ(audio.description, "Commentary");
    ASSERT_TRUE(audio.audio);
    EXPECT_EQ(audio.audio->channels, 2u);
    EXPECT_EQ(audio.audio->rate, 48000u);
    // Only the detail that fits the track's kind is filled in.
    EXPECT_FALSE(audio.video || audio.subtitle);

    const Track& video = tracks[1];
    EXPECT_EQ(video.kind, TrackType::Video);
    EXPECT_EQ(video.codec, "h264");
    // The record's null language arrives as an empty string.
    EXPECT_EQ(video.language, "");
    ASSERT_TRUE(video.video);
    EXPECT_EQ(video.video->width, 160u);
    EXPECT_EQ(video.video->height, 120u);
    EXPECT_EQ(video.video->frameRateNumerator, 25u);
    EXPECT_EQ(video.video->frameRateDenominator, 1u);
    EXPECT_EQ(video.video->sampleAspectNumerator, 1u);
    EXPECT_EQ(video.video->sampleAspectDenominator, 1u);
    // What a 2.1 engine cannot tell stays unset, rather than taking a default that looks like an
    // answer.
    EXPECT_FALSE(video.video->orientation || video.video->projection || video.video->pose);

    const Track& text = tracks[2];
    EXPECT_EQ(text.kind, TrackType::Text);
    EXPECT_EQ(text.originalCodec, "");
    ASSERT_TRUE(text.subtitle);
    EXPECT_EQ(text.subtitle->encoding, "UTF-8");
    EXPECT_FALSE(text.audio || text.video);
}

TEST_F(TypedTracks, EngineOf3_0GivesDescriptionsAndOrientation) {
    EngineVersion = 0x030000;
    // Needed together with the version: at 3.0 the whole record is read, and the short one would
    // be overrun.
    fake.tracks[1].video = &fake.video3;
    // Answers for one pair of type and codec only. Passing the track's original code, "avc1", or
    // another type would give an empty description and fail the test.
    NewerEntryPoints.libvlc_media_get_codec_description = [](libvlc_track_type_t type,
                                                             std::uint32_t codec) {
        return type == libvlc_track_video && codec == FourCC("h264") ? "H264 - MPEG-4 AVC" : "";
    };
    const std::vector<Track> tracks = FakeMedia().tracks().value();
    ASSERT_EQ(tracks.size(), 3u);
    EXPECT_EQ(tracks[1].codecDescription, "H264 - MPEG-4 AVC");
    ASSERT_TRUE(tracks[1].video);
    const VideoTrack& video = *tracks[1].video;
    EXPECT_EQ(video.frameRateNumerator, 30000u);
    EXPECT_EQ(video.frameRateDenominator, 1001u);
    EXPECT_EQ(video.orientation, VideoOrientation::LeftBottom);
    EXPECT_EQ(video.projection, VideoProjection::Equirectangular);
    ASSERT_TRUE(video.pose);
    EXPECT_EQ(video.pose->yaw, 10.0f);
    EXPECT_EQ(video.pose->pitch, 20.0f);
    EXPECT_EQ(video.pose->roll, 30.0f);
    EXPECT_EQ(video.pose->fieldOfView, 90.0f);
}

TEST_F(TypedTracks, StatsCarryEachFigure) {
    // No two figures are equal, so a field copied from the wrong member shows up. The halves also
    // reveal a float that went through an integer.
    EntryPoints.libvlc_media_get_stats = [](libvlc_media_t*, libvlc_media_stats_t* stats) {
        *stats = {1, 1.5f, 2, 2.5f, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 12.5f};
        return 1;
    };
    const MediaStats stats = FakeMedia().stats().value();
    EXPECT_EQ(stats.readBytes, 1);
    EXPECT_EQ(stats.inputBitrate, 1.5f);
    EXPECT_EQ(stats.demuxReadBytes, 2);
    EXPECT_EQ(stats.demuxBitrate, 2.5f);
    EXPECT_EQ(stats.demuxCorrupted, 3);
    EXPECT_EQ(stats.demuxDiscontinuity, 4);
    EXPECT_EQ(stats.decodedVideo, 5);
    EXPECT_EQ(stats.decodedAudio, 6);
    EXPECT_EQ(stats.displayedPictures, 7);
    EXPECT_EQ(stats.lostPictures, 8);
    EXPECT_EQ(stats.playedAudioBuffers, 9);
    EXPECT_EQ(stats.lostAudioBuffers, 10);
    EXPECT_EQ(stats.sentPackets, 11);
    EXPECT_EQ(stats.sentBytes, 12);
    EXPECT_EQ(stats.sendBitrate, 12.5f);
}

TEST_F(TypedTracks, NoStatsIsAnEngineFailure) {
    // Zero means failure here, and the record is left unwritten; the error must name the routine
    // that failed.
    EntryPoints.libvlc_media_get_stats = [](libvlc_media_t*, libvlc_media_stats_t*) { return 0; };
    const Result<MediaStats> stats = FakeMedia().stats();
    ASSERT_FALSE(stats);
    EXPECT_EQ(stats.error().code, ErrorCode::EngineFailed);
    EXPECT_EQ(stats.error().entryPoint, "libvlc_media_get_stats");
}

}  // namespace
}  // namespace corvane
