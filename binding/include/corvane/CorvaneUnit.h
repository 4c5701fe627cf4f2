/// @file
/// Corvane: finds, loads and version-checks the libVLC engine at run time and
/// fills a table of its entry points. Nothing here links against libVLC.
/// The whole binding's table-level API: includes every header listed below
/// (with EntryPointTable.h also ReportMissingVersion.h, SetPlayerWindow.h
/// and EntryPoints.def), not the typed layer (Engine.h) nor EntryPointGate.h;
/// each part also has a header of its own.
///
/// @mainpage Corvane
///
/// Corvane finds an installed libVLC, loads it at run time instead of
/// linking it, checks its version and fills corvane::EntryPoints, a table of
/// its entry points (EntryPointCount()). Include `<corvane/CorvaneUnit.h>`, call
/// corvane::LoadEngineFromInstallation() once at start-up and test
/// corvane::EngineLastError: empty means every slot of the table can be
/// called.
///
/// - EngineLoader.h: the binding's state, loading and the version check
/// - EntryPointTable.h: the table, its rows and what each slot holds
/// - NewerEntryPointTable.h: the engine's newer entry points (2.2 and 3.0),
///   null where the engine lacks them
/// - TextConversion.h: UTF-16 and UTF-8
/// - libvlc_types.h: the engine's C types, declared by Corvane
/// - Version.h: the version of these headers
/// - System.h: waiting and the ANSI code page, for code above the binding
/// - MessagePresenter.h: how the "require libvlc" box is shown
///
/// Threads: loading is not thread-safe and is meant for start-up, on one
/// thread, before other threads use the table. Calls through the table are
/// then as thread-safe as the engine's own functions.
#pragma once

#include <corvane/LanguageVersion.h>

#include <corvane/EngineLoader.h>
#include <corvane/EntryPointTable.h>
#include <corvane/MessagePresenter.h>
#include <corvane/NewerEntryPointTable.h>
#include <corvane/System.h>
#include <corvane/TextConversion.h>
#include <corvane/Version.h>
#include <corvane/libvlc_types.h>

/// Everything of the binding: its state, loading, the entry-point table and
/// the engine's types.
namespace corvane {}
