// Lists the presets of the engine's equalizer and the frequencies of its
// bands. The equalizer needs libVLC 2.2.0: an older engine gets that answer
// and the program ends with 1.
//
//   equalizer
#include <corvane/Engine.h>

#include <cstdio>

int main() try {
    using namespace corvane;
    LoadEngineFromInstallation();
    const auto presets = Equalizer::presets().value();
    const auto bands = Equalizer::bandFrequencies().value();
    std::printf("%zu presets\n", presets.size());
    for (const EqualizerPreset& preset : presets)
        std::printf("preset %u: %s\n", preset.index, preset.name.c_str());
    std::printf("%zu bands\n", bands.size());
    for (std::size_t band = 0; band < bands.size(); ++band)
        std::printf("band %zu: %g Hz\n", band, static_cast<double>(bands[band]));
    return 0;
} catch (const corvane::EngineError& error) {
    std::fprintf(stderr, "equalizer: %s\n", error.what());
    return 1;
}
