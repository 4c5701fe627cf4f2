/// @file
/// Errors as values: corvane::Error, corvane::Result (the member names of
/// C++23's std::expected) and, for programs that define CORVANE_THROW_ERRORS,
/// corvane::EngineError.
///
/// Define CORVANE_THROW_ERRORS (the same way in every translation unit, e.g.
/// with target_compile_definitions) to have each call of the typed layer
/// throw EngineError where it would return an error; on Linux a program that
/// defines it in some translation units and not in others fails to link. A
/// Result is a value: it may be moved between threads like any other.
#pragma once

#include <corvane/LanguageVersion.h>

#include <corvane/Export.h>

#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

namespace corvane {

/// Why a call of the typed layer did not do what it was asked.
enum class ErrorCode {
    EngineNotLoaded,    ///< no usable engine: load one (LoadEngineFromInstallation()) first
    NeedsNewerEngine,   ///< the loaded engine is older than the entry point the call needs
    EngineFailed,       ///< the engine was asked and said no (its message, where it has one)
    InsideCallback,     ///< refused: it would wait for the engine callback it is called from
    EntryPointMissing,  ///< the engine is new enough, but this build of it lacks the export
    InvalidArgument,    ///< refused before reaching the engine, which cannot take the argument
    EmptyHandle         ///< the handle holds no engine object (default-constructed or moved from)
};

/// What went wrong, with what is known about it.
struct Error {
    ErrorCode code = ErrorCode::EngineFailed;  ///< the kind of failure
    std::string entryPoint;                    ///< the libvlc_ function concerned, if any
    std::string versionNeeded;  ///< NeedsNewerEngine: the first libVLC that has it ("2.2.0")
    std::string engineMessage;  ///< the engine's own words (libvlc_errmsg), or the binding's

    /// One line for people, for example "needs a newer engine:
    /// libvlc_media_parse_with_options needs libVLC 3.0.0" or "the engine
    /// failed: libvlc_new: <the engine's message>". Thread-safe.
    CORVANE_EXPORT std::string text() const;
};

/// What a Result holds in place of a value: an Error, marked as such so that
/// a Result<Error> could not be mistaken (std::unexpected's role).
struct Unexpected {
    Error error;  ///< the error carried
};

/// An Error thrown: by Result::value() on an error, and by every call of the
/// typed layer when CORVANE_THROW_ERRORS is defined. what() is Error::text().
class CORVANE_EXPORT EngineError : public std::runtime_error {
public:
    /// Carries `error`; what() gives its text().
    explicit EngineError(Error error);
    /// The error thrown.
    const Error& error() const noexcept { return error_; }

private:
    Error error_;
};

namespace detail {

/// An error on its way into a Result: one allocation, cheap to hand on, so
/// the path that succeeds stays short.
struct Failure {
    std::shared_ptr<const Error> error;  ///< never null
};

}  // namespace detail

/// A value of type T, or the Error that took its place: C++23 std::expected's
/// member names (has_value, value, error, value_or, operator*, operator->,
/// explicit bool), for a C++20 tree.
///
/// The Error is never changed once made, so copies and moves share it: they
/// never allocate, and a Result moved from still holds its error. Moves are
/// noexcept where T's are; an assignment that throws (T's own constructor or
/// assignment) leaves the Result as it was, or as T's assignment leaves it.
template <class T>
class [[nodiscard]] Result {
public:
    /// Holds `value`.
    Result(T value) { ::new (&value_) T(std::move(value)); }
    /// Holds the error.
    Result(Unexpected failure) : error_(std::make_shared<const Error>(std::move(failure.error))) {}
    /// Holds the error.
    Result(detail::Failure failure) noexcept : error_(std::move(failure.error)) {}
    /// Copies the value or shares the error (when T can be copied).
    Result(const Result& other) requires std::is_copy_constructible_v<T> : error_(other.error_) {
        if (!error_) ::new (&value_) T(other.value_);
    }
    /// Moves the value out of `other`, or shares its error.
    Result(Result&& other) noexcept(std::is_nothrow_move_constructible_v<T>)
        : error_(other.error_) {
        if (!error_) ::new (&value_) T(std::move(other.value_));
    }
    /// Holds a copy of what `other` holds.
    Result& operator=(const Result& other) requires std::is_copy_constructible_v<T> {
        return Assign(other);
    }
    /// Holds what `other` holds, its value moved.
    Result& operator=(Result&& other) noexcept(
        std::is_nothrow_move_constructible_v<T>&& std::is_nothrow_move_assignable_v<T>) {
        return Assign(std::move(other));
    }
    ~Result() {
        if (!error_) value_.~T();
    }

    /// Whether it holds a value.
    bool has_value() const noexcept { return !error_; }
    /// Whether it holds a value.
    explicit operator bool() const noexcept { return !error_; }

    /// The value; throws EngineError when it holds an error.
    T& value() & { return error_ ? Throw() : value_; }
    /// The value; throws EngineError when it holds an error.
    const T& value() const& { return error_ ? Throw() : value_; }
    /// The value, moved out; throws EngineError when it holds an error. A
    /// value rather than a reference into the Result, so that what a call
    /// gives can be used at once: `for (auto& t : media.tracks().value())`.
    T value() && { return std::move(error_ ? Throw() : value_); }
    /// The value, or `fallback` when it holds an error.
    template <class U>
    T value_or(U&& fallback) const& {
        return error_ ? static_cast<T>(std::forward<U>(fallback)) : value_;
    }
    /// The value, moved out, or `fallback` when it holds an error.
    template <class U>
    T value_or(U&& fallback) && {
        return error_ ? static_cast<T>(std::forward<U>(fallback)) : std::move(value_);
    }
    /// The error; only when has_value() is false.
    const Error& error() const& noexcept { return *error_; }
    /// The error (a value, as value()); only when has_value() is false.
    Error error() && { return *error_; }

    /// The value; only when has_value() is true.
    T& operator*() & noexcept { return value_; }
    /// The value; only when has_value() is true.
    const T& operator*() const& noexcept { return value_; }
    /// The value, moved out (a value, as value()); only when has_value() is true.
    T operator*() && noexcept(std::is_nothrow_move_constructible_v<T>) { return std::move(value_); }
    /// The value's members; only when has_value() is true.
    T* operator->() noexcept { return std::addressof(value_); }
    /// The value's members; only when has_value() is true.
    const T* operator->() const noexcept { return std::addressof(value_); }

private:
    [[noreturn]] T& Throw() const { throw EngineError(*error_); }

    // Whatever throws (T's constructor or assignment) runs before this
    // Result gives up what it holds.
    template <class Other>
    Result& Assign(Other&& other) {
        if (other.error_) {
            if (!error_) value_.~T();
            error_ = other.error_;
        } else if (error_) {
            ::new (&value_) T(std::forward<Other>(other).value_);
            error_.reset();
        } else {
            value_ = std::forward<Other>(other).value_;
        }
        return *this;
    }

    union {
        T value_;
    };
    std::shared_ptr<const Error> error_;  // null: it holds a value
};

/// Success without a value, or the Error that took its place.
template <>
class [[nodiscard]] Result<void> {
public:
    /// Success.
    Result() = default;
    /// Holds the error.
    Result(Unexpected failure) : error_(std::make_shared<const Error>(std::move(failure.error))) {}
    /// Holds the error.
    Result(detail::Failure failure) noexcept : error_(std::move(failure.error)) {}
    /// The same outcome; an error is shared, as Result<T>'s.
    Result(const Result& other) noexcept = default;
    /// The same outcome; `other` keeps its error, as Result<T>'s.
    Result(Result&& other) noexcept : error_(other.error_) {}
    /// Holds what `other` holds.
    Result& operator=(const Result& other) noexcept = default;
    /// Holds what `other` holds; `other` keeps its error.
    Result& operator=(Result&& other) noexcept {
        error_ = other.error_;
        return *this;
    }
    ~Result() = default;

    /// Whether it succeeded.
    bool has_value() const noexcept { return error_ == nullptr; }
    /// Whether it succeeded.
    explicit operator bool() const noexcept { return error_ == nullptr; }
    /// Nothing; throws EngineError when it holds an error.
    void value() const {
        if (error_) throw EngineError(*error_);
    }
    /// Nothing; only when has_value() is true.
    void operator*() const noexcept {}
    /// The error; only when has_value() is false.
    const Error& error() const& noexcept { return *error_; }

private:
    std::shared_ptr<const Error> error_;  // null: success
};

namespace detail {

/// @cond
// Inline functions of the typed layer differ with CORVANE_THROW_ERRORS; in
// one program they must not differ between its translation units, or the
// linker would keep one body of each and the others' callers get its way of
// failing. So every translation unit that includes this header outside the
// library marks its way: the same name, thread-local in one way and not in
// the other, which ELF linkers refuse to join ("TLS definition ... mismatches
// non-TLS definition"). mingw-w64 emulates thread-local storage under other
// names, so there the two ways are not caught.
#ifndef CORVANE_BUILDING_BINDING
#ifdef CORVANE_THROW_ERRORS
[[gnu::used]] inline thread_local char ErrorsWay = 0;
#else
[[gnu::used]] inline char ErrorsWay = 0;
#endif
#endif
/// @endcond

/// The error a failed call answers with: returned as a Result, or thrown when
/// the program defines CORVANE_THROW_ERRORS. Out of line and cold, as every
/// path that builds an error: the path that succeeds stays short.
[[gnu::noinline, gnu::cold]] inline Failure Fail(Error error) {
#ifdef CORVANE_THROW_ERRORS
    throw EngineError(std::move(error));
#else
    return Failure{std::make_shared<const Error>(std::move(error))};
#endif
}

/// `result` as it is, or (with CORVANE_THROW_ERRORS) its error thrown: how an
/// outcome made inside the compiled library reaches the caller.
template <class T>
Result<T> Checked(Result<T> result) {
#ifdef CORVANE_THROW_ERRORS
    if (!result) throw EngineError(result.error());
#endif
    return result;
}

}  // namespace detail

/// The error of a call that the engine refused in `entryPoint`, with the
/// engine's own message (libvlc_errmsg, which it keeps per thread: call it on
/// the thread that made the failed call) where the engine has one. Only the
/// failed call's own words: every typed call that may end here clears the
/// message first (ClearEngineMessage()).
CORVANE_EXPORT Error EngineFailure(const char* entryPoint);

/// Forgets the engine's message of this thread (libvlc_clearerr), so that
/// what EngineFailure() reads after the next call of the engine is that
/// call's own and not an earlier one's, which the engine keeps until then.
/// Both only while an engine instance lives: the engine keeps its messages
/// in storage that the first libvlc_new makes and the last release frees,
/// so calls that need no instance (the equalizer's settings) read none.
CORVANE_EXPORT void ClearEngineMessage() noexcept;

namespace detail {

/// The error of `entryPoint`'s refusal (EngineFailure()), returned or thrown.
[[gnu::noinline, gnu::cold]] inline Failure Failed(const char* entryPoint) {
    return Fail(EngineFailure(entryPoint));
}

}  // namespace detail

}  // namespace corvane
