/// @file
/// How every handle of the typed layer holds what it holds, written once:
/// corvane::detail::Counted (one reference to an engine object),
/// corvane::detail::Shared (an engine object with a life of the binding's
/// that copies share) and corvane::detail::Owned (a resource of the
/// binding's, ended once). Each leaves its source empty when moved from, and
/// an empty handle never reaches the engine: see corvane::detail::Emptied().
#pragma once

#include <corvane/LanguageVersion.h>

#include <corvane/Result.h>

#include <memory>
#include <utility>

namespace corvane {

namespace detail {

/// One reference to an engine object, null when empty. `Traits` names the
/// object (`Native`), releases one reference (`Release`) and, for objects
/// the engine counts, takes another (`Retain`): then copies retain; without
/// it the handle is move-only.
template <class Traits>
class Counted {
public:
    using Native = typename Traits::Native;

    /// Empty.
    Counted() noexcept = default;
    /// Takes over one reference to `object` (null: empty).
    explicit Counted(Native* object) noexcept : object_(object) {}
    /// Another reference to the same object.
    Counted(const Counted& other) noexcept requires requires(Native* object) {
        Traits::Retain(object);
    } : object_(other.object_) {
        if (object_ != nullptr) Traits::Retain(object_);
    }
    /// Takes `other`'s reference; `other` is left empty.
    Counted(Counted&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    /// Releases its own reference, then holds `other`'s.
    Counted& operator=(Counted other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }
    /// Releases its reference.
    ~Counted() {
        if (object_ != nullptr) Traits::Release(object_);
    }

    /// The object; null when empty.
    Native* get() const noexcept { return object_; }

private:
    Native* object_ = nullptr;
};

/// An engine object and a life of the binding's (`Life`, which holds the
/// engine's reference and what the binding keeps about the object) that
/// copies share; the object is null when empty. The object stands first, so
/// that a call reads it as it would a plain pointer.
template <class Native, class Life>
class Shared {
public:
    /// Empty.
    Shared() noexcept = default;
    /// The object `object`, whose life is `life`.
    Shared(Native* object, std::shared_ptr<Life> life) noexcept
        : object_(object), life_(std::move(life)) {}
    /// Shares `other`'s object.
    Shared(const Shared& other) noexcept = default;
    /// Takes `other`'s object; `other` is left empty.
    Shared(Shared&& other) noexcept
        : object_(std::exchange(other.object_, nullptr)), life_(std::move(other.life_)) {}
    /// Shares `other`'s object instead.
    Shared& operator=(Shared other) noexcept {
        std::swap(object_, other.object_);
        std::swap(life_, other.life_);
        return *this;
    }
    ~Shared() = default;

    /// The object; null when empty.
    Native* get() const noexcept { return object_; }
    /// The life that copies share; null when empty.
    const std::shared_ptr<Life>& life() const noexcept { return life_; }

private:
    Native* object_ = nullptr;
    std::shared_ptr<Life> life_;
};

/// A resource of the binding's, ended once: when the handle goes, or before
/// it takes over another's. `Traits` names its `State` and ends it (`End`,
/// given the handle's reference, which it leaves null). Move-only; the state
/// may be shared with what must outlive the handle (subscriptions).
template <class Traits>
class Owned {
public:
    using State = typename Traits::State;

    /// Empty.
    Owned() noexcept = default;
    /// Holds `state` (null: empty).
    explicit Owned(std::shared_ptr<State> state) noexcept : state_(std::move(state)) {}
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    /// Takes over `other`'s state; `other` is left empty.
    Owned(Owned&& other) noexcept = default;
    /// Ends its own state, then takes over `other`'s.
    Owned& operator=(Owned&& other) noexcept {
        if (this != &other) {
            end();
            state_ = std::move(other.state_);
        }
        return *this;
    }
    /// Ends its state.
    ~Owned() { end(); }

    /// Ends its state now; afterwards it is empty.
    void end() noexcept {
        if (state_ != nullptr) Traits::End(state_);
        state_ = nullptr;
    }
    /// The state; null when empty.
    State* get() const noexcept { return state_.get(); }
    /// The state as shared; null when empty.
    const std::shared_ptr<State>& shared() const noexcept { return state_; }

private:
    std::shared_ptr<State> state_;
};

}  // namespace detail

/// The error of `call` on a handle that holds nothing (default-constructed
/// or moved from).
CORVANE_EXPORT Error EmptyHandleError(const char* call);

namespace detail {

/// The error of `call` on an empty handle, returned or thrown.
[[gnu::noinline, gnu::cold]] inline Failure Emptied(const char* call) {
    return Fail(EmptyHandleError(call));
}

}  // namespace detail

}  // namespace corvane
