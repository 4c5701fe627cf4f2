/// @file
/// The typed layer's value types: scoped enumerations with the engine's
/// numbers (each checked against libvlc_types.h), and the plain records that
/// the handles hand out. All of them are values: copy them freely, between
/// threads too.
#pragma once

#include <corvane/LanguageVersion.h>

#include <corvane/libvlc_types.h>

#include <chrono>
#include <string>

namespace corvane {

/// Times and durations as the engine counts them.
using Milliseconds = std::chrono::milliseconds;

/// A player's or a media's state (libvlc_state_t).
enum class PlayerState {
    NothingSpecial = libvlc_NothingSpecial,  ///< nothing loaded, or idle
    Opening = libvlc_Opening,                ///< opening the media
    Buffering = libvlc_Buffering,            ///< filling its buffers
    Playing = libvlc_Playing,                ///< playing
    Paused = libvlc_Paused,                  ///< paused
    Stopped = libvlc_Stopped,                ///< stopped
    Ended = libvlc_Ended,                    ///< played to its end
    Error = libvlc_Error                     ///< the engine could not play it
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
    Unknown = libvlc_track_unknown,  ///< of no known kind
    Audio = libvlc_track_audio,      ///< sound
    Video = libvlc_track_video,      ///< pictures
    Text = libvlc_track_text         ///< subtitles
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

/// @cond
// The scoped enumerations carry the engine's numbers.
static_assert(static_cast<int>(PlayerState::Error) == libvlc_Error);
static_assert(static_cast<int>(PlayerState::Ended) == libvlc_Ended);
static_assert(static_cast<int>(Meta::DiscTotal) == libvlc_meta_DiscTotal);
static_assert(static_cast<int>(Meta::TrackID) == libvlc_meta_TrackID);
static_assert(static_cast<int>(TrackType::Text) == libvlc_track_text);
static_assert(static_cast<int>(TrackType::Unknown) == libvlc_track_unknown);
/// @endcond

}  // namespace corvane
