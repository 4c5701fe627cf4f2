#include "MainFormUnit.h"

#include <corvane/Sleep.h>

using corvane::EntryPoints;

namespace {

constexpr std::uint32_t StopPollMilliseconds = 100;

}  // namespace

void TMainForm::FormCreate(void*) {
    FEngine = nullptr;
    FPlayer = nullptr;
    InitEngine();
}

void TMainForm::FormDestroy(void*) {
    ReleaseEngine();
}

void TMainForm::MenuFileOpenClick(void*) {
    if (FEngine == nullptr) return;
    // The toolkit hands over the path as UTF-16 text, so every character of
    // the file name survives on its way to the engine.
    const std::optional<std::u16string> fileName = Host.RunOpenDialog();
    if (fileName) PlayFile(*fileName);
}

void TMainForm::MenuFileQuitClick(void*) {
    Host.Close();
}

void TMainForm::AddOption(const std::string& Option) {
    if (FArgc >= MaxOptions) return;   // dropped without a message
    const auto index = static_cast<std::size_t>(FArgc);
    FArgs[index] = Option;
    FArgv[index] = FArgs[index].c_str();   // never null, also for an empty text
    ++FArgc;
}

void TMainForm::InitEngine() {
    corvane::LoadEngineFromInstallation();
    if (!corvane::EngineLastError.empty()) {
        Host.ShowErrorDialog(corvane::EngineLastError);
        return;
    }
    FArgc = 0;
    AddOption(corvane::EngineDirectory);   // the bytes as the binding stores them
    AddOption("--no-video-title-show");
    AddOption("--no-video-on-top");
    FEngine = EntryPoints.libvlc_new(FArgc, FArgv.data());
    FPlayer = nullptr;
}

void TMainForm::PlayFile(const std::u16string& FileName) {
    StopPlayer();
    std::string path;
    corvane::WideToUtf8(FileName, path);
    corvane::libvlc_media_t* const media = EntryPoints.libvlc_media_new_path(FEngine, path.c_str());
    if (media == nullptr) return;
    FPlayer = EntryPoints.libvlc_media_player_new_from_media(media);
    if (FPlayer != nullptr) {
        EntryPoints.libvlc_video_set_key_input(FPlayer, 1);
        EntryPoints.libvlc_video_set_mouse_input(FPlayer, 1);
        corvane::SetPlayerWindow(FPlayer, Host.ClientWindow());
        EntryPoints.libvlc_media_player_play(FPlayer);
    }
    // The player keeps its own reference; ours goes either way.
    EntryPoints.libvlc_media_release(media);
}

void TMainForm::StopPlayer() {
    if (FPlayer == nullptr) return;
    EntryPoints.libvlc_media_player_stop(FPlayer);
    while (EntryPoints.libvlc_media_player_get_state(FPlayer) == corvane::libvlc_Playing)
        corvane::SleepMilliseconds(StopPollMilliseconds);
    EntryPoints.libvlc_media_player_release(FPlayer);
    FPlayer = nullptr;
}

void TMainForm::ReleaseEngine() {
    if (FEngine == nullptr) return;
    StopPlayer();
    EntryPoints.libvlc_release(FEngine);
    FEngine = nullptr;
}
