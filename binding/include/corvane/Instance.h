/// @file
/// corvane::Instance: one started engine (libvlc_instance_t), the parent of
/// every media and player made from it.
#pragma once

#include <corvane/LanguageVersion.h>

#include <corvane/EntryPointGate.h>
#include <corvane/EntryPointTable.h>
#include <corvane/Export.h>
#include <corvane/Handle.h>
#include <corvane/Result.h>
#include <corvane/Values.h>
#include <corvane/libvlc_types.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace corvane {

class Instance;

namespace detail {
/// Instance's calls compiled into the library. Instance wraps each inline,
/// so that the caller's CORVANE_THROW_ERRORS applies.
struct InstanceCompiled {
    CORVANE_EXPORT static Result<Instance> Create(const std::vector<std::string>& options);
    CORVANE_EXPORT static Result<std::vector<AudioDevice>> AudioDevices(const Instance& instance,
                                                                        std::string_view output);
};
}  // namespace detail

/// A started engine. Copies share it: a copy retains the engine's instance
/// (libvlc_retain) and each destructor releases one reference; every Media
/// and MediaPlayer made from it holds one, so the order of destruction never
/// matters. Moved from, it is empty (Handle.h). Calls are as thread-safe as the engine's: one
/// Instance may be used from several threads.
class Instance {
public:
    /// Starts the engine with these command-line options (UTF-8). Needs a
    /// loaded engine (LoadEngineFromInstallation()): EngineNotLoaded before,
    /// NeedsNewerEngine "1.1.0" on a 1.0.x engine (the typed layer needs
    /// 1.1.0; the table serves 1.0.x), EngineFailed with the engine's message
    /// when it cannot start.
    static Result<Instance> create(std::initializer_list<std::string_view> options = {}) {
        return detail::Checked(detail::InstanceCompiled::Create(
            std::vector<std::string>(options.begin(), options.end())));
    }
    /// Starts the engine with these options; see the other overload.
    static Result<Instance> create(const std::vector<std::string>& options) {
        return detail::Checked(detail::InstanceCompiled::Create(options));
    }
    /// Takes over one reference to `instance`, which must not be null.
    [[nodiscard]] static Instance adopt(libvlc_instance_t* instance) noexcept {
        return Instance(instance);
    }

    /// Empty: every call answers EmptyHandle (or its neutral value).
    Instance() noexcept = default;

    /// The engine's instance, for calls through EntryPoints; null when empty.
    libvlc_instance_t* native() const noexcept { return instance_.get(); }

    /// The engine's audio output modules; none when empty.
    CORVANE_EXPORT std::vector<AudioOutput> audioOutputs() const;
    /// The devices of the audio output module `output` (libVLC 2.1.0).
    Result<std::vector<AudioDevice>> audioDevices(std::string_view output) const {
        return detail::Checked(detail::InstanceCompiled::AudioDevices(*this, output));
    }
    /// Sets the HTTP user agent: `name` for people, `http` for the protocol
    /// (libVLC 1.1.1).
    Result<void> setUserAgent(std::string_view name, std::string_view http) const {
        return detail::Gated(native(), gates::libvlc_set_user_agent, [&]() -> Result<void> {
            EntryPoints.libvlc_set_user_agent(native(), std::string(name).c_str(),
                                              std::string(http).c_str());
            return {};
        });
    }

private:
    struct Traits {
        using Native = libvlc_instance_t;
        static void Retain(Native* instance) noexcept { EntryPoints.libvlc_retain(instance); }
        static void Release(Native* instance) noexcept { EntryPoints.libvlc_release(instance); }
    };
    explicit Instance(libvlc_instance_t* instance) noexcept : instance_(instance) {}
    friend struct detail::InstanceCompiled;

    detail::Counted<Traits> instance_;
};

}  // namespace corvane
