// The equalizer: made only where the engine has every entry point its
// members use, so that they can call their slots without a check; each
// static call checks only what it calls itself.
#include "EngineStrings.h"
#include "FirstUnserved.h"

#include <corvane/EntryPointGate.h>
#include <corvane/Equalizer.h>
#include <corvane/MediaPlayer.h>

#include <optional>
#include <utility>

namespace corvane {
namespace {

// The error of making an Equalizer with `call` when the engine lacks it or
// an entry point that the Equalizer's members call without a check.
std::optional<Error> UnservedMaker(const EntryPointGate& call) {
    return detail::FirstUnserved(call, {
                                           gates::libvlc_audio_equalizer_release,
                                           gates::libvlc_audio_equalizer_set_preamp,
                                           gates::libvlc_audio_equalizer_get_preamp,
                                           gates::libvlc_audio_equalizer_set_amp_at_index,
                                           gates::libvlc_audio_equalizer_get_amp_at_index,
                                           gates::libvlc_media_player_set_equalizer,
                                       });
}

}  // namespace

Result<Equalizer> detail::EqualizerCompiled::Create(const unsigned* preset) {
    const EntryPointGate& call = preset != nullptr ? gates::libvlc_audio_equalizer_new_from_preset
                                                   : gates::libvlc_audio_equalizer_new;
    if (std::optional<Error> error = UnservedMaker(call)) return Unexpected{std::move(*error)};
    libvlc_equalizer_t* made =
        preset != nullptr ? NewerEntryPoints.libvlc_audio_equalizer_new_from_preset(*preset)
                          : NewerEntryPoints.libvlc_audio_equalizer_new();
    // The settings' calls say nothing, and need no instance alive, without
    // which the engine's message must not be read (ClearEngineMessage()).
    if (made == nullptr) return Unexpected{{ErrorCode::EngineFailed, call.name, "", ""}};
    return Equalizer(made);
}

Result<std::vector<EqualizerPreset>> detail::EqualizerCompiled::Presets() {
    if (std::optional<Error> error =
            detail::FirstUnserved({gates::libvlc_audio_equalizer_get_preset_count,
                                   gates::libvlc_audio_equalizer_get_preset_name}))
        return Unexpected{std::move(*error)};
    std::vector<EqualizerPreset> presets;
    const unsigned count = NewerEntryPoints.libvlc_audio_equalizer_get_preset_count();
    for (unsigned index = 0; index < count; ++index) {
        presets.push_back(
            {index, detail::Text(NewerEntryPoints.libvlc_audio_equalizer_get_preset_name(index))});
    }
    return presets;
}

Result<std::vector<float>> detail::EqualizerCompiled::BandFrequencies() {
    if (std::optional<Error> error =
            detail::FirstUnserved({gates::libvlc_audio_equalizer_get_band_count,
                                   gates::libvlc_audio_equalizer_get_band_frequency}))
        return Unexpected{std::move(*error)};
    std::vector<float> frequencies;
    const unsigned count = NewerEntryPoints.libvlc_audio_equalizer_get_band_count();
    for (unsigned band = 0; band < count; ++band)
        frequencies.push_back(NewerEntryPoints.libvlc_audio_equalizer_get_band_frequency(band));
    return frequencies;
}

// With the equalizer's other calls, which it needs.
Result<void> detail::MediaPlayerCompiled::SetEqualizer(const MediaPlayer& player,
                                                       libvlc_equalizer_t* equalizer) {
    if (std::optional<Error> error =
            detail::Unusable(player.native(), gates::libvlc_media_player_set_equalizer))
        return Unexpected{std::move(*error)};
    ClearEngineMessage();
    if (NewerEntryPoints.libvlc_media_player_set_equalizer(player.native(), equalizer) != 0)
        return Unexpected{EngineFailure("libvlc_media_player_set_equalizer")};
    return {};
}

}  // namespace corvane
