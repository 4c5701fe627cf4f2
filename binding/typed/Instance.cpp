/*
 * Creates engine instances and lists the audio outputs and devices they offer. Creation checks
 * that the engine is loaded, then its version, and only then calls it. Engine lists are copied
 * into vectors and released before returning.
 */
#include "EngineStrings.h"
#include "FirstUnserved.h"

#include <corvane/EngineLoader.h>
#include <corvane/EntryPointGate.h>
#include <corvane/Instance.h>

#include <cstdint>

namespace corvane {
namespace {

// The typed layer calls the signatures of 1.1.0 on: a 1.0.x engine takes a
// trailing libvlc_exception_t* in most entry points, libvlc_new too.
constexpr std::int32_t TypedLayerSince = 0x010100;
// Same entry point name as the general gate, but with a later minimum: version 1.0.5, packed as
// 0x010005, is below 0x010100, so the error asks for "1.1.0".
constexpr EntryPointGate TypedNew{"libvlc_new", TypedLayerSince,
                                  &detail::VersionReached<TypedLayerSince>};

}  // namespace

Result<Instance> detail::InstanceCompiled::Create(const std::vector<std::string>& options) {
    // The same condition makes UnservedError() answer EngineNotLoaded, so a failed load is not
    // reported as a version problem.
    if (EngineHandle == nullptr || !EngineLastError.empty())
        return Unexpected{UnservedError(gates::libvlc_new)};
    if (!detail::Serves(TypedNew)) return Unexpected{UnservedError(TypedNew)};
    // These pointers borrow from `options`, which must stay unchanged until libvlc_new returns.
    std::vector<const char*> arguments;
    arguments.reserve(options.size());
    for (const std::string& option : options) arguments.push_back(option.c_str());
    libvlc_instance_t* instance =
        EntryPoints.libvlc_new(static_cast<int>(arguments.size()), arguments.data());
    // The engine says nothing here, and keeps its messages only while an
    // instance lives (ClearEngineMessage()).
    if (instance == nullptr) return Unexpected{{ErrorCode::EngineFailed, "libvlc_new", "", ""}};
    return Instance(instance);
}

// An empty handle gives an empty vector, just as a null list from the engine does.
std::vector<AudioOutput> Instance::audioOutputs() const {
    std::vector<AudioOutput> outputs;
    if (native() == nullptr) return outputs;
    libvlc_audio_output_t* list = EntryPoints.libvlc_audio_output_list_get(native());
    for (const libvlc_audio_output_t* entry = list; entry != nullptr; entry = entry->p_next)
        outputs.push_back({detail::Text(entry->psz_name), detail::Text(entry->psz_description)});
    if (list != nullptr) EntryPoints.libvlc_audio_output_list_release(list);
    return outputs;
}

Result<std::vector<AudioDevice>> detail::InstanceCompiled::AudioDevices(const Instance& instance,
                                                                        std::string_view output) {
    if (std::optional<Error> error =
            detail::Unusable(instance.native(), gates::libvlc_audio_output_device_list_get))
        return Unexpected{std::move(*error)};
    // A string_view need not end in a null character, so a temporary string supplies it; that
    // string lives until the whole expression is done.
    return detail::TakeDeviceList(EntryPoints.libvlc_audio_output_device_list_get(
        instance.native(), std::string(output).c_str()));
}

}  // namespace corvane
