/// @file
/// corvane::DialogHandler: the engine's questions to the user (logins,
/// questions such as "fix this file's index?", progress, errors) as typed
/// requests, answered through corvane::Dialog (libvlc_dialog_set_callbacks,
/// libVLC 3.0.0).
///
/// An unanswered dialog is dismissed: a login or question Dialog destroyed
/// without an answer, and such a request whose callable is empty, answer as
/// the user's "Cancel" would, so that the engine thread that asked never
/// waits for ever. A progress dialog goes on until the engine ends it (it
/// is cancelled only by Dialog::dismiss()).
#pragma once

#include <corvane/LanguageVersion.h>

#include <corvane/Export.h>
#include <corvane/Handle.h>
#include <corvane/Instance.h>
#include <corvane/Result.h>
#include <corvane/libvlc_types.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace corvane {

/// How grave a question is (libvlc_dialog_question_type).
enum class QuestionSeverity {
    Normal = 0,   ///< an ordinary question
    Warning = 1,  ///< a warning
    Critical = 2  ///< a critical question
};

/// @cond
static_assert(static_cast<int>(QuestionSeverity::Critical) == LIBVLC_DIALOG_QUESTION_CRITICAL);
/// @endcond

/// The engine asks for a user name and password.
struct LoginRequest {
    std::string title;        ///< the dialog's title
    std::string text;         ///< what it asks
    std::string defaultUser;  ///< the user name to propose
    bool askStore = false;    ///< whether to offer storing the credentials
};

/// The engine asks a question with up to two actions besides cancelling.
struct QuestionRequest {
    std::string title;                                     ///< the dialog's title
    std::string text;                                      ///< the question
    QuestionSeverity severity = QuestionSeverity::Normal;  ///< how grave it is
    std::string cancel;                                    ///< the cancel button's text
    std::string action1;                                   ///< the first action's text; empty: none
    std::string action2;  ///< the second action's text; empty: none
};

/// The engine shows the progress of something slow.
struct ProgressRequest {
    std::string title;           ///< the dialog's title
    std::string text;            ///< what is in progress
    bool indeterminate = false;  ///< no position is known
    float position = 0;          ///< 0.0 to 1.0
    std::string cancel;          ///< the cancel button's text; empty: it cannot be cancelled
};

class Dialog;
class DialogHandler;
struct DialogCallbacks;

namespace detail {
/// Dialog's and DialogHandler's calls compiled into the library. They wrap
/// each inline, so that the caller's CORVANE_THROW_ERRORS applies.
struct DialogCompiled {
    CORVANE_EXPORT static Result<void> Login(Dialog& dialog, std::string_view user,
                                             std::string_view password, bool store);
    CORVANE_EXPORT static Result<void> Choose(Dialog& dialog, int action);
    CORVANE_EXPORT static Result<void> Dismiss(Dialog& dialog);
    CORVANE_EXPORT static Result<DialogHandler> Install(const Instance& instance,
                                                        DialogCallbacks callbacks);
};
}  // namespace detail

/// One dialog the engine has shown and waits on: answer it once, from any
/// thread, while it is open. Move-only. Once answered, dismissed or withdrawn
/// by the engine (DialogCallbacks::withdrawn), further answers give
/// EngineFailed. Destroyed unanswered, a login or question is dismissed.
class Dialog {
public:
    /// Not copied: one answer per dialog.
    Dialog(const Dialog&) = delete;
    /// Not copied.
    Dialog& operator=(const Dialog&) = delete;
    /// Takes over `other`'s dialog.
    Dialog(Dialog&& other) noexcept = default;
    /// Dismisses its own dialog if unanswered, then takes over `other`'s.
    Dialog& operator=(Dialog&& other) noexcept = default;
    /// Dismisses it if unanswered.
    ~Dialog() = default;

    /// What identifies it in DialogCallbacks::progressed and
    /// DialogCallbacks::withdrawn.
    const void* key() const noexcept { return state_.get(); }
    /// Whether it still waits for an answer.
    CORVANE_EXPORT bool open() const noexcept;

    /// Answers a login request; EngineFailed for an empty `user`.
    Result<void> login(std::string_view user, std::string_view password, bool store = false) {
        return detail::Checked(detail::DialogCompiled::Login(*this, user, password, store));
    }
    /// Answers a question with action 1 or 2 (QuestionRequest::action1, action2).
    Result<void> choose(int action) {
        return detail::Checked(detail::DialogCompiled::Choose(*this, action));
    }
    /// Cancels the dialog, as its cancel button would (a progress dialog
    /// only when it can be cancelled).
    Result<void> dismiss() { return detail::Checked(detail::DialogCompiled::Dismiss(*this)); }

    /// @cond
    struct State;
    explicit Dialog(std::shared_ptr<State> state) noexcept : state_(std::move(state)) {}
    /// @endcond

private:
    friend struct detail::DialogCompiled;
    /// Dismisses it unless answered, or a progress dialog (which the engine ends).
    struct Ending {
        using State = Dialog::State;
        CORVANE_EXPORT static void End(std::shared_ptr<State>& state) noexcept;
    };

    detail::Owned<Ending> state_;
};

/// What a DialogHandler calls, each on the engine thread that asks. Each
/// request callable gets the Dialog to answer now or keep and answer later
/// from another thread. Empty callables: requests are dismissed, the rest
/// ignored. The engine waits for the callables, on any of its threads:
/// there the calls that wait for a player's threads (stop(), setMedia())
/// answer ErrorCode::InsideCallback, and a handler destroyed there is
/// removed by the instance's dispatcher. Do not read a player there (its
/// time(), its tracks …) that another thread may be stopping: the engine
/// stops with the player locked while it waits for its threads, and unlike
/// the log's and the sinks', these callables are not held back meanwhile.
/// An exception that leaves a callable goes to the hook of
/// CallbackExceptions.h; a login or question it was given and did not keep
/// is dismissed.
struct DialogCallbacks {
    /// An error to show; nothing to answer.
    std::function<void(const std::string& title, const std::string& text)> error;
    /// A login request.
    std::function<void(Dialog dialog, const LoginRequest& request)> login;
    /// A question.
    std::function<void(Dialog dialog, const QuestionRequest& request)> question;
    /// A progress dialog; dismiss() cancels what is in progress, when it can
    /// be cancelled.
    std::function<void(Dialog dialog, const ProgressRequest& request)> progress;
    /// A progress dialog (Dialog::key()) moved on.
    std::function<void(const void* key, float position, const std::string& text)> progressed;
    /// The engine withdrew a dialog (Dialog::key()): hide it; it takes no
    /// answer any more.
    std::function<void(const void* key)> withdrawn;
};

/// Sends the engine's dialogs of one Instance to DialogCallbacks while it
/// lives: one per Instance (a newer handler takes over). Move-only. Its end
/// stops new dialogs; open ones stay answerable through their Dialog.
class DialogHandler {
public:
    /// Handles `instance`'s dialogs with `callbacks` (libVLC 3.0.0).
    static Result<DialogHandler> install(const Instance& instance, DialogCallbacks callbacks) {
        return detail::Checked(detail::DialogCompiled::Install(instance, std::move(callbacks)));
    }

    /// No handler.
    DialogHandler() noexcept = default;
    /// Takes over `other`'s handling.
    DialogHandler(DialogHandler&& other) noexcept = default;
    /// Ends its own handling, then takes over `other`'s.
    DialogHandler& operator=(DialogHandler&& other) noexcept = default;
    /// Ends the handling.
    ~DialogHandler() = default;

    /// @cond
    struct State;
    /// @endcond

private:
    explicit DialogHandler(std::shared_ptr<State> state) noexcept : state_(std::move(state)) {}
    friend struct detail::DialogCompiled;
    struct Ending {
        using State = DialogHandler::State;
        CORVANE_EXPORT static void End(std::shared_ptr<State>& state) noexcept;
    };

    detail::Owned<Ending> state_;
};

}  // namespace corvane
