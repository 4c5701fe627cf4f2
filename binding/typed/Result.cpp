// Errors of the typed layer: their texts, and what the engine says.
#include <corvane/EngineLoader.h>
#include <corvane/EntryPointGate.h>
#include <corvane/EntryPointTable.h>
#include <corvane/Result.h>

#include <utility>

namespace corvane {

// Codes that return at once make their whole sentence themselves. Those that break get the entry
// point and the engine's message appended, as in "the engine failed:
// libvlc_media_player_set_renderer: " and then the message; an empty part is left out along with
// its colon.
std::string Error::text() const {
    std::string line;
    switch (code) {
        case ErrorCode::EngineNotLoaded: line = "the engine is not loaded"; break;
        case ErrorCode::NeedsNewerEngine:
            return "needs a newer engine: " + entryPoint + " needs libVLC " + versionNeeded;
        case ErrorCode::EngineFailed: line = "the engine failed"; break;
        case ErrorCode::InsideCallback:
            return "called from an engine callback: " + entryPoint +
                   " would wait for the callback it is called from";
        // The text after the colon comes from engineMessage, not from entryPoint as in the other
        // cases that return.
        case ErrorCode::EntryPointMissing:
            return "the engine lacks an entry point: " + engineMessage;
        case ErrorCode::InvalidArgument: line = "refused"; break;
        case ErrorCode::EmptyHandle: return "the handle holds no engine object: " + entryPoint;
    }
    if (!entryPoint.empty()) line += ": " + entryPoint;
    if (!engineMessage.empty()) line += ": " + engineMessage;
    return line;
}

// The base class is initialized first, so text() reads the error before it is moved into error_.
EngineError::EngineError(Error error)
    : std::runtime_error(error.text()), error_(std::move(error)) {}

// libvlc_errmsg and libvlc_clearerr are stand-ins below 1.1.0, whose box
// must not show.
Error EngineFailure(const char* entryPoint) {
    Error error{ErrorCode::EngineFailed, entryPoint, "", ""};
    if (detail::Serves(gates::libvlc_errmsg)) {
        // The engine returns null when it has no message for this thread, and engineMessage then
        // stays empty.
        if (const char* message = EntryPoints.libvlc_errmsg()) error.engineMessage = message;
    }
    return error;
}

void ClearEngineMessage() noexcept {
    if (detail::Serves(gates::libvlc_clearerr)) EntryPoints.libvlc_clearerr();
}

}  // namespace corvane
