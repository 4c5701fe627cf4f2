/// @file
/// The typed layer's value types: scoped enumerations with the engine's
/// numbers (each checked against libvlc_types.h), and the plain records that
/// the handles hand out. All of them are values: copy them freely, between
/// threads too.
#pragma once

#include <corvane/LanguageVersion.h>

#include <corvane/libvlc_types.h>

#include <chrono>
#include <concepts>
#include <optional>
#include <string>
#include <string_view>

namespace corvane {

/// Times and durations as the engine counts them.
using Milliseconds = std::chrono::milliseconds;

/// A player's or a media's state (libvlc_state_t).
enum class PlayerState {
    NothingSpecial = 0,  ///< nothing loaded, or idle
    Opening = 1,         ///< opening the media
    Buffering = 2,       ///< filling its buffers
    Playing = 3,         ///< playing
    Paused = 4,          ///< paused
    Stopped = 5,         ///< stopped
    Ended = 6,           ///< played to its end
    Error = 7            ///< the engine could not play it
};

/// What a player's media is, as Qt Multimedia's QMediaPlayer::MediaStatus
/// tells it: in particular EndOfMedia (played to its end), InvalidMedia (it
/// ended without the engine finding any stream in it: a text file named
/// .mp4; told apart on engines from 3.0.0 on, which report their streams)
/// and EngineError (the engine reported an error for it).
enum class MediaStatus {
    NoMedia,       ///< no media set
    Loaded,        ///< set, not playing (not yet, or stopped)
    Loading,       ///< opening
    Buffering,     ///< filling its buffers
    Playing,       ///< playing or paused
    EndOfMedia,    ///< played to its end
    InvalidMedia,  ///< ended without any stream: not a media file the engine can read
    EngineError    ///< the engine reported an error for it
};

/// A kind of metadata (libvlc_meta_t); an engine older than 2.1 does not know
/// the kinds from TrackID on.
enum class Meta {
    Title = libvlc_meta_Title,              ///< title
    Artist = libvlc_meta_Artist,            ///< artist
    Genre = libvlc_meta_Genre,              ///< genre
    Copyright = libvlc_meta_Copyright,      ///< copyright
    Album = libvlc_meta_Album,              ///< album
    TrackNumber = libvlc_meta_TrackNumber,  ///< track number
    Description = libvlc_meta_Description,  ///< description
    Rating = libvlc_meta_Rating,            ///< rating
    Date = libvlc_meta_Date,                ///< date
    Setting = libvlc_meta_Setting,          ///< setting
    URL = libvlc_meta_URL,                  ///< URL
    Language = libvlc_meta_Language,        ///< language
    NowPlaying = libvlc_meta_NowPlaying,    ///< what plays now (streams)
    Publisher = libvlc_meta_Publisher,      ///< publisher
    EncodedBy = libvlc_meta_EncodedBy,      ///< encoder
    ArtworkURL = libvlc_meta_ArtworkURL,    ///< artwork's URL
    TrackID = libvlc_meta_TrackID,          ///< track id
    TrackTotal = libvlc_meta_TrackTotal,    ///< number of tracks
    Director = libvlc_meta_Director,        ///< director
    Season = libvlc_meta_Season,            ///< season
    Episode = libvlc_meta_Episode,          ///< episode
    ShowName = libvlc_meta_ShowName,        ///< show's name
    Actors = libvlc_meta_Actors,            ///< actors
    AlbumArtist = libvlc_meta_AlbumArtist,  ///< album's artist
    DiscNumber = libvlc_meta_DiscNumber,    ///< disc number
    DiscTotal = libvlc_meta_DiscTotal       ///< number of discs
};

/// A kind of elementary stream (libvlc_track_type_t).
enum class TrackType {
    Unknown = -1,  ///< of no known kind
    Audio = 0,     ///< sound
    Video = 1,     ///< pictures
    Text = 2       ///< subtitles
};

/// How a video's pictures are turned (libvlc_video_orient_t).
enum class VideoOrientation {
    TopLeft = 0,      ///< normal
    TopRight = 1,     ///< flipped horizontally
    BottomLeft = 2,   ///< flipped vertically
    BottomRight = 3,  ///< rotated 180 degrees
    LeftTop = 4,      ///< transposed
    LeftBottom = 5,   ///< rotated 90 degrees clockwise
    RightTop = 6,     ///< rotated 90 degrees anti-clockwise
    RightBottom = 7   ///< anti-transposed
};

/// How a video's pictures map onto the view (libvlc_video_projection_t).
enum class VideoProjection {
    Rectangular = 0,         ///< flat
    Equirectangular = 1,     ///< 360 degrees, spherical
    CubemapStandard = 0x100  ///< 360 degrees, a cube map
};

/// A viewpoint in a 360 degree video, in degrees (libvlc_video_viewpoint_t).
struct Viewpoint {
    float yaw = 0;           ///< ]-180;180]
    float pitch = 0;         ///< ]-90;90]
    float roll = 0;          ///< ]-180;180]
    float fieldOfView = 80;  ///< ]0;180[
};

/// What only an audio track has.
struct AudioTrack {
    unsigned channels = 0;  ///< channels
    unsigned rate = 0;      ///< samples per second
};

/// What only a video track has. Engines older than 3.0.0 do not report how
/// the pictures are turned and projected: those members stay empty there.
struct VideoTrack {
    unsigned width = 0;                           ///< in pixels
    unsigned height = 0;                          ///< in pixels
    unsigned sampleAspectNumerator = 0;           ///< the sample (pixel) aspect ratio, numerator
    unsigned sampleAspectDenominator = 0;         ///< its denominator; 0 when unknown
    unsigned frameRateNumerator = 0;              ///< frames per second, numerator
    unsigned frameRateDenominator = 0;            ///< its denominator; 0 when unknown
    std::optional<VideoOrientation> orientation;  ///< how its pictures are turned
    std::optional<VideoProjection> projection;    ///< how they map onto the view
    std::optional<Viewpoint> pose;                ///< the initial viewpoint
};

/// What only a subtitle track has.
struct SubtitleTrack {
    std::string encoding;  ///< the text's character encoding; empty when not given
};

/// One elementary stream of a media, as parsing or playback found it
/// (libvlc_media_track_t).
struct Track {
    TrackType kind = TrackType::Unknown;  ///< audio, video or text
    /// The codec's FourCC as text, as the engine names it ("h264", "mp4a"),
    /// trailing blanks dropped.
    std::string codec;
    /// The FourCC the file itself gave, as text; may differ from `codec`.
    std::string originalCodec;
    /// The engine's name of the codec for people ("MPEG AAC Audio");
    /// empty on engines older than 3.0.0, which do not tell it.
    std::string codecDescription;
    int id = 0;                             ///< its id, as the player's track calls take it
    int profile = 0;                        ///< the codec's profile
    int level = 0;                          ///< the codec's level
    unsigned bitrate = 0;                   ///< bits per second; 0 when unknown
    std::string language;                   ///< its language; empty when not given
    std::string description;                ///< its description; empty when not given
    std::optional<AudioTrack> audio;        ///< set for TrackType::Audio
    std::optional<VideoTrack> video;        ///< set for TrackType::Video
    std::optional<SubtitleTrack> subtitle;  ///< set for TrackType::Text
};

/// What the engine counted while it read, decoded and showed a media
/// (libvlc_media_stats_t). Bitrates are the engine's figures, in bytes per
/// microsecond (times 8000 for kbit/s).
struct MediaStats {
    int readBytes = 0;           ///< bytes read from the input
    float inputBitrate = 0;      ///< the input's bitrate
    int demuxReadBytes = 0;      ///< bytes the demuxer read
    float demuxBitrate = 0;      ///< the demuxer's bitrate
    int demuxCorrupted = 0;      ///< corrupted blocks the demuxer met
    int demuxDiscontinuity = 0;  ///< discontinuities the demuxer met
    int decodedVideo = 0;        ///< video blocks decoded
    int decodedAudio = 0;        ///< audio blocks decoded
    int displayedPictures = 0;   ///< pictures shown
    int lostPictures = 0;        ///< pictures lost
    int playedAudioBuffers = 0;  ///< audio buffers played
    int lostAudioBuffers = 0;    ///< audio buffers lost
    int sentPackets = 0;         ///< packets a stream output sent
    int sentBytes = 0;           ///< bytes a stream output sent
    float sendBitrate = 0;       ///< a stream output's bitrate
};

/// One entry of a player's list of audio, video or subtitle tracks, of
/// titles or of chapters (libvlc_track_description_t).
struct TrackDescription {
    int id = 0;        ///< what to pass to the matching select call; -1 is "none"
    std::string name;  ///< its name for people, UTF-8
};

/// One audio output module of the engine.
struct AudioOutput {
    std::string name;         ///< what MediaPlayer::setAudioOutput() takes
    std::string description;  ///< for people
};

/// One device of an audio output module.
struct AudioDevice {
    std::string id;           ///< what MediaPlayer::setAudioDevice() takes
    std::string description;  ///< for people
};

/// What parsing may do (libvlc_media_parse_flag_t), combined with |.
enum class ParseFlags {
    Local = 0x00,         ///< parse local files only
    Network = 0x01,       ///< parse network media too
    FetchLocal = 0x02,    ///< fetch metadata and art from local sources
    FetchNetwork = 0x04,  ///< fetch metadata and art from the network
    Interact = 0x08       ///< may ask the user (dialogs), also for a local file
};
/// Both sets of flags.
constexpr ParseFlags operator|(ParseFlags left, ParseFlags right) noexcept {
    return static_cast<ParseFlags>(static_cast<int>(left) | static_cast<int>(right));
}

/// How a media's parsing ended (libvlc_media_parsed_status_t).
enum class ParsedStatus {
    NotParsed = 0,  ///< not (yet) parsed
    Skipped = 1,    ///< skipped (a network media without ParseFlags::Network)
    Failed = 2,     ///< failed
    Timeout = 3,    ///< took longer than the time given
    Done = 4        ///< parsed
};

/// The kind of a media (libvlc_media_type_t).
enum class MediaType {
    Unknown = 0,    ///< not known (yet)
    File = 1,       ///< a file
    Directory = 2,  ///< a directory
    Disc = 3,       ///< a disc
    Stream = 4,     ///< a stream
    Playlist = 5    ///< a playlist
};

/// A player's role, for the system's audio policy (libvlc_media_player_role).
enum class Role {
    None = 0,           ///< no role
    Music = 1,          ///< music or radio
    Video = 2,          ///< video
    Communication = 3,  ///< speech, real-time communication
    Game = 4,           ///< video game
    Notification = 5,   ///< user interaction feedback
    Animation = 6,      ///< embedded animation (web pages)
    Production = 7,     ///< audio editing or production
    Accessibility = 8,  ///< accessibility
    Test = 9            ///< testing
};

/// The kind of a media's slave (libvlc_media_slave_type_t).
enum class SlaveType {
    Subtitle = 0,  ///< a subtitle file
    Audio = 1      ///< an audio file
};

/// A file that plays beside a media (libvlc_media_slave_t).
struct MediaSlave {
    std::string location;                  ///< its URI
    SlaveType type = SlaveType::Subtitle;  ///< subtitle or audio
    unsigned priority = 0;                 ///< 0 (lowest) to 4 (highest)
};

/// A title of the player's media, fully described (libvlc_title_description_t).
struct TitleDescription {
    Milliseconds duration{0};  ///< its duration
    std::string name;          ///< its name; empty when it has none
    bool menu = false;         ///< a menu, not a feature
    bool interactive = false;  ///< interactive
};

/// A chapter of a title (libvlc_chapter_description_t).
struct ChapterDescription {
    Milliseconds start{0};     ///< where it starts
    Milliseconds duration{0};  ///< its duration
    std::string name;          ///< its name; empty when it has none
};

namespace detail {

/// A path as the handles take it: a std::filesystem::path (without making
/// every includer pay for <filesystem>), or UTF-8 text.
template <class Path>
concept PathLike = std::convertible_to<const Path&, std::string_view> ||
    requires(const Path& path) {
    path.u8string();
};

/// `path` in UTF-8, as the engine takes paths on every platform.
template <PathLike Path>
std::string Utf8Path(const Path& path) {
    if constexpr (std::convertible_to<const Path&, std::string_view>) {
        return std::string(std::string_view(path));
    } else {
        const auto utf8 = path.u8string();
        return std::string(utf8.begin(), utf8.end());
    }
}

}  // namespace detail

/// @cond
// The scoped enumerations carry the engine's numbers.
static_assert(static_cast<int>(ParseFlags::Network) == libvlc_media_parse_network);
static_assert(static_cast<int>(ParseFlags::FetchLocal) == libvlc_media_fetch_local);
static_assert(static_cast<int>(ParseFlags::FetchNetwork) == libvlc_media_fetch_network);
static_assert(static_cast<int>(ParseFlags::Interact) == libvlc_media_do_interact);
static_assert(static_cast<int>(ParsedStatus::Skipped) == libvlc_media_parsed_status_skipped);
static_assert(static_cast<int>(ParsedStatus::Done) == libvlc_media_parsed_status_done);
static_assert(static_cast<int>(MediaType::File) == libvlc_media_type_file);
static_assert(static_cast<int>(MediaType::Playlist) == libvlc_media_type_playlist);
static_assert(static_cast<int>(Role::Music) == libvlc_role_Music);
static_assert(static_cast<int>(Role::Test) == libvlc_role_Test);
static_assert(static_cast<int>(SlaveType::Audio) == libvlc_media_slave_type_audio);
static_assert(static_cast<int>(PlayerState::NothingSpecial) == libvlc_NothingSpecial);
static_assert(static_cast<int>(PlayerState::Opening) == libvlc_Opening);
static_assert(static_cast<int>(PlayerState::Buffering) == libvlc_Buffering);
static_assert(static_cast<int>(PlayerState::Playing) == libvlc_Playing);
static_assert(static_cast<int>(PlayerState::Paused) == libvlc_Paused);
static_assert(static_cast<int>(PlayerState::Stopped) == libvlc_Stopped);
static_assert(static_cast<int>(PlayerState::Ended) == libvlc_Ended);
static_assert(static_cast<int>(PlayerState::Error) == libvlc_Error);
static_assert(static_cast<int>(Meta::DiscTotal) == libvlc_meta_DiscTotal);
static_assert(static_cast<int>(Meta::TrackID) == libvlc_meta_TrackID);
static_assert(static_cast<int>(TrackType::Unknown) == libvlc_track_unknown);
static_assert(static_cast<int>(TrackType::Audio) == libvlc_track_audio);
static_assert(static_cast<int>(TrackType::Video) == libvlc_track_video);
static_assert(static_cast<int>(TrackType::Text) == libvlc_track_text);
static_assert(static_cast<int>(VideoOrientation::RightBottom) == libvlc_video_orient_right_bottom);
static_assert(static_cast<int>(VideoProjection::Equirectangular) ==
              libvlc_video_projection_equirectangular);
static_assert(static_cast<int>(VideoProjection::CubemapStandard) ==
              libvlc_video_projection_cubemap_layout_standard);
/// @endcond

}  // namespace corvane
