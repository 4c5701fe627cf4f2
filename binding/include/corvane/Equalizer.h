/// @file
/// corvane::Equalizer: the engine's audio equalizer (libvlc_equalizer_t,
/// libVLC 2.2.0): its presets, its bands and their frequencies, a preamp,
/// set on a MediaPlayer (MediaPlayer::setEqualizer()).
#pragma once

#include <corvane/LanguageVersion.h>

#include <corvane/Export.h>
#include <corvane/Handle.h>
#include <corvane/NewerEntryPointTable.h>
#include <corvane/Result.h>
#include <corvane/libvlc_types.h>

#include <limits>
#include <string>
#include <vector>

namespace corvane {

/// One preset of the engine's equalizer.
struct EqualizerPreset {
    unsigned index = 0;  ///< what Equalizer::fromPreset() takes
    std::string name;    ///< its name for people ("Flat", "Rock" …), UTF-8
};

class Equalizer;

namespace detail {
/// Equalizer's calls compiled into the library. Equalizer wraps each inline,
/// so that the caller's CORVANE_THROW_ERRORS applies.
struct EqualizerCompiled {
    CORVANE_EXPORT static Result<Equalizer> Create(const unsigned* preset);
    CORVANE_EXPORT static Result<std::vector<EqualizerPreset>> Presets();
    CORVANE_EXPORT static Result<std::vector<float>> BandFrequencies();
};
}  // namespace detail

/// Equalizer settings: a preamp and one amplification per band, in dB
/// (-20 to 20). Move-only: the engine does not count references to them.
///
/// The player does not keep the settings object: MediaPlayer::setEqualizer()
/// copies the values into the player, which applies them at once and to
/// every later media, so an Equalizer may be changed or destroyed right after
/// without touching the player. Change it, then call setEqualizer() again to
/// apply. One Equalizer is not for several threads at once; separate ones are.
///
/// Everything here needs libVLC 2.2.0: on older engines each call answers
/// NeedsNewerEngine, on one lacking an export it needs EntryPointMissing, and
/// none reaches the table's stand-in box. An Equalizer that exists has the
/// entry points of its members.
class Equalizer {
public:
    /// Flat settings: every band and the preamp at 0 dB.
    static Result<Equalizer> create() {
        return detail::Checked(detail::EqualizerCompiled::Create(nullptr));
    }
    /// The settings of preset `index` (presets()); EngineFailed for an index
    /// the engine lacks.
    static Result<Equalizer> fromPreset(unsigned index) {
        return detail::Checked(detail::EqualizerCompiled::Create(&index));
    }
    /// The engine's presets, in its order.
    static Result<std::vector<EqualizerPreset>> presets() {
        return detail::Checked(detail::EqualizerCompiled::Presets());
    }
    /// The centre frequency of each band, in Hz, lowest first.
    static Result<std::vector<float>> bandFrequencies() {
        return detail::Checked(detail::EqualizerCompiled::BandFrequencies());
    }

    /// Empty: every call answers EmptyHandle (or its neutral value).
    Equalizer() noexcept = default;

    /// The engine's settings object, for calls through NewerEntryPoints; null when empty.
    libvlc_equalizer_t* native() const noexcept { return equalizer_.get(); }

    /// The preamp, in dB.
    float preamp() const {
        if (native() == nullptr) return std::numeric_limits<float>::quiet_NaN();

        return NewerEntryPoints.libvlc_audio_equalizer_get_preamp(native());
    }
    /// Sets the preamp, in dB (the engine keeps it within -20 to 20).
    Result<void> setPreamp(float decibels) const {
        if (native() == nullptr) return detail::Emptied("libvlc_audio_equalizer_set_preamp");

        if (NewerEntryPoints.libvlc_audio_equalizer_set_preamp(native(), decibels) != 0)
            return detail::Fail(
                {ErrorCode::EngineFailed, "libvlc_audio_equalizer_set_preamp", "", ""});
        return {};
    }
    /// The amplification of band `band` (bandFrequencies()), in dB; NaN for
    /// a band the engine lacks.
    float amplification(unsigned band) const {
        if (native() == nullptr) return std::numeric_limits<float>::quiet_NaN();

        return NewerEntryPoints.libvlc_audio_equalizer_get_amp_at_index(native(), band);
    }
    /// Sets the amplification of band `band`, in dB (kept within -20 to 20);
    /// EngineFailed for a band the engine lacks.
    Result<void> setAmplification(unsigned band, float decibels) const {
        if (native() == nullptr) return detail::Emptied("libvlc_audio_equalizer_set_amp_at_index");

        if (NewerEntryPoints.libvlc_audio_equalizer_set_amp_at_index(native(), decibels, band) != 0)
            return detail::Fail(
                {ErrorCode::EngineFailed, "libvlc_audio_equalizer_set_amp_at_index", "", ""});
        return {};
    }

private:
    struct Traits {
        using Native = libvlc_equalizer_t;
        static void Release(Native* equalizer) noexcept {
            NewerEntryPoints.libvlc_audio_equalizer_release(equalizer);
        }
    };
    explicit Equalizer(libvlc_equalizer_t* equalizer) noexcept : equalizer_(equalizer) {}
    friend struct detail::EqualizerCompiled;

    detail::Counted<Traits> equalizer_;
};

}  // namespace corvane
