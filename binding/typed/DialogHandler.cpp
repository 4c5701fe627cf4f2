// The engine's dialogs: one set of C callbacks per handler, each dialog's
// answer state shared by its Dialog and a registry that the engine's later
// calls (withdrawn, progressed) find it in.
#include "CallbackThreads.h"
#include "EngineStrings.h"
#include "FirstUnserved.h"
#include "Lasting.h"

#include <corvane/DialogHandler.h>
#include <corvane/EntryPointGate.h>
#include <corvane/Events.h>
#include <corvane/NewerEntryPointTable.h>

#include <map>
#include <mutex>

namespace corvane {

namespace {

// The dialogs still open, by the engine's id.
struct Registry {
    // Guards `open`. Close() takes it only after releasing the dialog's own lock, so the two are
    // never held together there.
    std::mutex lock;
    // The raw pointer is only compared, to tell whether an entry still belongs to a given state.
    // The weak one lets a state die with its Dialog while the entry stays behind.
    std::map<libvlc_dialog_id*, std::pair<const Dialog::State*, std::weak_ptr<Dialog::State>>> open;
};

// Set by AsDialogCallback() while a dialog callback runs on this thread. Install() and the
// handler's end read it, since changing the engine's dialog callbacks waits for those running.
thread_local bool insideDialog = false;

}  // namespace

struct Dialog::State {
    State(std::shared_ptr<Registry> dialogs, libvlc_dialog_id* engine, bool progress) noexcept
        : registry(std::move(dialogs)), id(engine), isProgress(progress) {}
    // Answers once: `answer` posts to the engine; EngineFailed once closed.
    template <class Answer>
    Result<void> Close(const char* entryPoint, Answer answer) {
        {
            // Held while the answer is posted: if a program's Login() and the engine's Cancel()
            // race, the first one in posts, and the other waits, finds `done` set and never
            // touches an id that is already spent.
            const std::lock_guard<std::mutex> guard(lock);
            if (done)
                return Unexpected{{ErrorCode::EngineFailed, entryPoint, "",
                                   "the dialog was answered or withdrawn"}};
            // Set before posting and not reset on failure, so a refused answer can't be retried.
            // That path also skips the erase below; Find() drops the entry once the state is gone.
            done = true;
            ClearEngineMessage();
            if (answer(id) != 0) return Unexpected{EngineFailure(entryPoint)};
        }
        const std::lock_guard<std::mutex> guard(registry->lock);
        const auto entry = registry->open.find(id);
        // The engine may reuse an id once it is answered. If dialog A is answered and B is opened
        // under the same id before A gets here, the entry holds B's pointer, and A must leave it
        // for B's later calls.
        if (entry != registry->open.end() && entry->second.first == this)
            registry->open.erase(entry);
        return {};
    }

    const std::shared_ptr<Registry> registry;
    libvlc_dialog_id* const id;
    const bool isProgress;
    std::mutex lock;
    bool done = false;  // under `lock`
};

// Destroyed unanswered, a login or question is dismissed.
void Dialog::Ending::End(std::shared_ptr<State>& state) noexcept {
    // A progress dialog runs on without its Dialog; Cancel() then dismisses it by id. For the
    // others, an answer given earlier makes Close() return an error, which is ignored here.
    if (state == nullptr || state->isProgress) return;
    (void)state->Close("libvlc_dialog_dismiss", [](libvlc_dialog_id* id) {
        return NewerEntryPoints.libvlc_dialog_dismiss(id);
    });
}

bool Dialog::open() const noexcept {
    if (state_.get() == nullptr) return false;
    // Waits for an answer being posted. The result is a snapshot: the engine may withdraw the
    // dialog right after, so callers still have to check what their answer returns.
    const std::lock_guard<std::mutex> guard(state_.get()->lock);
    return !state_.get()->done;
}

Result<void> detail::DialogCompiled::Login(Dialog& dialog, std::string_view user,
                                           std::string_view password, bool store) {
    // Rejected before Close(), so an empty user name doesn't use up the dialog: it stays open for
    // another try.
    if (dialog.state_.get() == nullptr || user.empty())
        return Unexpected{{ErrorCode::EngineFailed, "libvlc_dialog_post_login", "",
                           dialog.state_.get() == nullptr ? "no dialog" : "an empty user name"}};
    // Copied because a string_view need not end in a null character, which the C entry point
    // relies on.
    const std::string name(user), secret(password);
    return dialog.state_.get()->Close("libvlc_dialog_post_login", [&](libvlc_dialog_id* id) {
        return NewerEntryPoints.libvlc_dialog_post_login(id, name.c_str(), secret.c_str(), store);
    });
}

Result<void> detail::DialogCompiled::Choose(Dialog& dialog, int action) {
    // 1 and 2 stand for the request's first and second action. Another number, such as 0 or 3,
    // fails here and leaves the dialog open; cancelling goes through Dismiss().
    if (dialog.state_.get() == nullptr || (action != 1 && action != 2))
        return Unexpected{{ErrorCode::EngineFailed, "libvlc_dialog_post_action", "",
                           dialog.state_.get() == nullptr ? "no dialog" : "no such action"}};
    return dialog.state_.get()->Close("libvlc_dialog_post_action", [&](libvlc_dialog_id* id) {
        return NewerEntryPoints.libvlc_dialog_post_action(id, action);
    });
}

Result<void> detail::DialogCompiled::Dismiss(Dialog& dialog) {
    if (dialog.state_.get() == nullptr)
        return Unexpected{{ErrorCode::EngineFailed, "libvlc_dialog_dismiss", "", "no dialog"}};
    return dialog.state_.get()->Close("libvlc_dialog_dismiss", [](libvlc_dialog_id* id) {
        return NewerEntryPoints.libvlc_dialog_dismiss(id);
    });
}

// --- the handler -------------------------------------------------------------------

struct DialogHandler::State {
    State(Instance owner, DialogCallbacks given)
        : instance(std::move(owner)), callbacks(std::move(given)) {}

    // A Dialog for the engine's `id`, registered so that the engine's later
    // calls find it.
    Dialog Opened(libvlc_dialog_id* id, bool progress) {
        auto dialog = std::make_shared<Dialog::State>(registry, id, progress);
        const std::lock_guard<std::mutex> guard(registry->lock);
        // Replaces an entry left under a reused id; a plain insert would keep the old one, and the
        // engine's later calls would miss this dialog.
        registry->open.insert_or_assign(id, std::pair{dialog.get(), std::weak_ptr(dialog)});
        return Dialog(std::move(dialog));
    }
    std::shared_ptr<Dialog::State> Find(libvlc_dialog_id* id) {
        const std::lock_guard<std::mutex> guard(registry->lock);
        const auto entry = registry->open.find(id);
        if (entry == registry->open.end()) return nullptr;
        // The strong reference keeps the state alive for the caller, even if the program destroys
        // its Dialog meanwhile.
        std::shared_ptr<Dialog::State> dialog = entry->second.second.lock();
        if (dialog == nullptr) registry->open.erase(entry);  // its Dialog is gone
        return dialog;
    }

    const Instance instance;
    const DialogCallbacks callbacks;
    // Shared with each Dialog::State, so a Dialog that outlives its handler can still take itself
    // out in Close().
    const std::shared_ptr<Registry> registry = std::make_shared<Registry>();
    libvlc_dialog_cbs engineCallbacks{};
};

namespace {

DialogHandler::State& Of(void* data) { return *static_cast<DialogHandler::State*>(data); }

// Runs `call` as a dialog callback, which any player's thread may run.
template <class Call>
void AsDialogCallback(Call call) noexcept {
    const detail::KindMark insideThisKind(insideDialog);
    const detail::EngineCallback inside(&AnyPlayerSender);
    detail::Guarded(CallbackKind::Dialog, call);
}

// The handler each instance's dialogs go to now. Made on first use and never
// destroyed, so that a handler released by a late exit handler still finds it.
struct Installed {
    // Held across the engine call as well as the map change, so that both name the same handler.
    std::mutex lock;
    std::map<libvlc_instance_t*, const DialogHandler::State*> handlers;
};

void DisplayError(void* data, const char* title, const char* text) {
    AsDialogCallback([&] {
        if (const auto& error = Of(data).callbacks.error)
            error(detail::Text(title), detail::Text(text));
    });
}

void DisplayLogin(void* data, libvlc_dialog_id* id, const char* title, const char* text,
                  const char* user, bool askStore) {
    AsDialogCallback([&] {
        // Made before looking for a callable: when there is none, or it throws, the Dialog's
        // destruction dismisses the login, and the engine isn't left waiting for an answer.
        Dialog dialog = Of(data).Opened(id, false);
        if (const auto& login = Of(data).callbacks.login)
            login(std::move(dialog), LoginRequest{detail::Text(title), detail::Text(text),
                                                  detail::Text(user), askStore});
    });
}

void DisplayQuestion(void* data, libvlc_dialog_id* id, const char* title, const char* text,
                     libvlc_dialog_question_type type, const char* cancel, const char* action1,
                     const char* action2) {
    AsDialogCallback([&] {
        Dialog dialog = Of(data).Opened(id, false);
        if (const auto& question = Of(data).callbacks.question)
            question(std::move(dialog),
                     QuestionRequest{detail::Text(title), detail::Text(text),
                                     static_cast<QuestionSeverity>(type), detail::Text(cancel),
                                     detail::Text(action1), detail::Text(action2)});
    });
}

void DisplayProgress(void* data, libvlc_dialog_id* id, const char* title, const char* text,
                     bool indeterminate, float position, const char* cancel) {
    AsDialogCallback([&] {
        // Without a callable a progress dialog just runs until the engine ends it.
        Dialog dialog = Of(data).Opened(id, true);
        if (const auto& progress = Of(data).callbacks.progress)
            progress(std::move(dialog),
                     ProgressRequest{detail::Text(title), detail::Text(text), indeterminate,
                                     position, detail::Text(cancel)});
    });
}

void Cancel(void* data, libvlc_dialog_id* id) {
    AsDialogCallback([&] {
        const std::shared_ptr<Dialog::State> dialog = Of(data).Find(id);
        if (dialog == nullptr) {
            // Its Dialog is gone (a progress dialog's): the engine still wants
            // it dismissed.
            NewerEntryPoints.libvlc_dialog_dismiss(id);
            return;
        }
        (void)dialog->Close("libvlc_dialog_dismiss", [](libvlc_dialog_id* engine) {
            return NewerEntryPoints.libvlc_dialog_dismiss(engine);
        });
        // Called after Close(), so the program already sees the dialog as closed. It's also called
        // when the program had answered first but the entry was still there.
        if (const auto& withdrawn = Of(data).callbacks.withdrawn) withdrawn(dialog.get());
    });
}

void UpdateProgress(void* data, libvlc_dialog_id* id, float position, const char* text) {
    AsDialogCallback([&] {
        const std::shared_ptr<Dialog::State> dialog = Of(data).Find(id);
        // Nobody holds the Dialog any more, or a successful Close() erased its entry: the update
        // is dropped.
        if (dialog == nullptr) return;
        if (const auto& progressed = Of(data).callbacks.progressed)
            progressed(dialog.get(), position, detail::Text(text));
    });
}

// The instance's dialogs stop going to `state`, if they still do. The
// engine waits for the dialog callbacks running meanwhile.
void Uninstall(const std::shared_ptr<DialogHandler::State>& state) {
    Installed& current = detail::LastingInstance<Installed>();
    const std::lock_guard<std::mutex> guard(current.lock);
    const auto entry = current.handlers.find(state->instance.native());
    // With handler A replaced by B on one instance, A's end finds B here and returns; clearing the
    // callbacks would cut B off.
    if (entry == current.handlers.end() || entry->second != state.get()) return;
    // Waits with `lock` held. That can't deadlock with a dialog callback, because inside one
    // Install() refuses before locking and the handler's end moves to the dispatcher.
    NewerEntryPoints.libvlc_dialog_set_callbacks(state->instance.native(), nullptr, nullptr);
    current.handlers.erase(entry);
}

}  // namespace

Result<DialogHandler> detail::DialogCompiled::Install(const Instance& instance,
                                                      DialogCallbacks callbacks) {
    if (instance.native() == nullptr)
        return Unexpected{EmptyHandleError("libvlc_dialog_set_callbacks")};
    if (std::optional<Error> error = detail::FirstUnserved(
            {gates::libvlc_dialog_set_callbacks, gates::libvlc_dialog_post_login,
             gates::libvlc_dialog_post_action, gates::libvlc_dialog_dismiss}))
        return Unexpected{std::move(*error)};
    if (insideDialog) return Unexpected{InsideCallbackError("libvlc_dialog_set_callbacks")};
    auto state = std::make_shared<DialogHandler::State>(instance, std::move(callbacks));
    state->engineCallbacks = {DisplayError,    DisplayLogin, DisplayQuestion,
                              DisplayProgress, Cancel,       UpdateProgress};
    Installed& current = detail::LastingInstance<Installed>();
    const std::lock_guard<std::mutex> guard(current.lock);
    // Dialogs may arrive as soon as this is called, so the state is complete by now. A handler
    // installed earlier is simply replaced; its own end then changes nothing.
    NewerEntryPoints.libvlc_dialog_set_callbacks(instance.native(), &state->engineCallbacks,
                                                 state.get());
    current.handlers[instance.native()] = state.get();
    return DialogHandler(std::move(state));
}

void DialogHandler::Ending::End(std::shared_ptr<State>& state) noexcept {
    // Inside a dialog callback the engine would wait for that very callback.
    if (state == nullptr) return;
    // Only dialog callbacks matter here, so other engine callbacks may end a handler directly. The
    // state is kept until Uninstall() has returned, as the engine holds a plain pointer to it.
    detail::EndOutsideCallbacks(state, insideDialog, state->instance.native(), Uninstall);
}

}  // namespace corvane
