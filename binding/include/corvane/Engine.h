/// @file
/// The typed C++ layer over the engine, all of it: include this one. It
/// includes every header listed below (and with them EntryPointGate.h, the
/// version each entry point needs), and EngineLoader.h, to load the engine;
/// not the table's other headers (CorvaneUnit.h).
///
/// - Result.h: corvane::Result and corvane::Error, errors as values
/// - Instance.h: corvane::Instance, a started engine
/// - Media.h: corvane::Media, a file or a location
/// - MediaPlayer.h: corvane::MediaPlayer
/// - Events.h: events, subscriptions, corvane::EventQueue, the threading rules
/// - CallbackExceptions.h: what becomes of an exception a program's callable throws
/// - MediaList.h: corvane::MediaList, its items only through its lock guard
/// - MediaListPlayer.h: corvane::MediaListPlayer, a list played item by item
/// - LogSink.h: corvane::LogSink, the engine's log to a callable
/// - VideoCallbacks.h: corvane::VideoSink, video into the program's memory
/// - AudioCallbacks.h: corvane::AudioSink, audio to the program's callables
/// - MediaDiscoverer.h: corvane::MediaDiscoverer, services that find media
/// - Renderer.h: corvane::RendererDiscoverer and corvane::Renderer, for casting
/// - DialogHandler.h: corvane::DialogHandler, the engine's questions, typed
/// - Equalizer.h: corvane::Equalizer, presets and bands (libVLC 2.2.0)
/// - Values.h: the enumerations and records the handles hand out
///
/// The layer stands beside the table (EntryPointTable.h): load the engine as
/// ever (LoadEngineFromInstallation()), then make an Instance. A call that
/// the loaded engine cannot serve answers ErrorCode::NeedsNewerEngine with
/// the version it needs (EntryPointMissing where the engine is new enough
/// but lacks the export) and never reaches the table's stand-in routine.
#pragma once

#include <corvane/LanguageVersion.h>

#include <corvane/AudioCallbacks.h>
#include <corvane/CallbackExceptions.h>
#include <corvane/DialogHandler.h>
#include <corvane/EngineLoader.h>
#include <corvane/Equalizer.h>
#include <corvane/Events.h>
#include <corvane/Instance.h>
#include <corvane/LogSink.h>
#include <corvane/Media.h>
#include <corvane/MediaDiscoverer.h>
#include <corvane/MediaList.h>
#include <corvane/MediaListPlayer.h>
#include <corvane/MediaPlayer.h>
#include <corvane/Renderer.h>
#include <corvane/Result.h>
#include <corvane/Values.h>
#include <corvane/VideoCallbacks.h>
