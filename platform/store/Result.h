#pragma once
// Errors at boundaries are values: a call that can fail returns a Result<T> (a value or an error
// message) or a Status (success or an error message), and the caller decides what to do.
//
//     Result<std::string> ReadName();        return Error(fmt::format("no name in '{}'", path));
//     Status Save();                         return Ok();
//
// - Header-only, in platform/store, the lowest platform library, so every platform library can
//   return it.
// - value() on an error is a programming fault: it prints the error and aborts rather than
//   returning garbage. Check ok() (or the bool conversion) first, or use value_or().
// - Nothing here throws.
#include <concepts>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace engine {

// The error half of a Result or Status; made by Error() and converted implicitly to either.
struct ErrorMessage {
    std::string text;
};

inline ErrorMessage Error(std::string message) { return ErrorMessage{std::move(message)}; }

template <class T>
class Result {
    static_assert(!std::is_reference_v<T>, "Result holds values, not references");
    static_assert(!std::is_same_v<std::remove_cv_t<T>, ErrorMessage>, "Result<ErrorMessage> is ambiguous");

public:
    // A success. Any argument T can be built from converts implicitly, so `return "text";`
    // works for a Result<std::string>.
    template <class U = T>
    requires(std::constructible_from<T, U&&> && !std::is_same_v<std::remove_cvref_t<U>, ErrorMessage> &&
             !std::is_same_v<std::remove_cvref_t<U>, Result>) Result(U&& value)
        : value_(std::in_place, std::forward<U>(value)) {}

    Result(ErrorMessage error) : error_(std::move(error.text)) {}

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }

    T& value() & {
        CheckValue();
        return *value_;
    }
    const T& value() const& {
        CheckValue();
        return *value_;
    }
    T&& value() && {
        CheckValue();
        return std::move(*value_);
    }

    template <class U>
    T value_or(U&& fallback) const& {
        return ok() ? *value_ : static_cast<T>(std::forward<U>(fallback));
    }
    template <class U>
    T value_or(U&& fallback) && {
        return ok() ? std::move(*value_) : static_cast<T>(std::forward<U>(fallback));
    }

    // The error message; empty on success.
    const std::string& error() const { return error_; }

    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }

private:
    void CheckValue() const {
        if (!value_) {
            std::fprintf(stderr, "[Error] Result::value() called on an error: %s\n", error_.c_str());
            std::abort();
        }
    }

    std::optional<T> value_;
    std::string error_;
};

class Status {
public:
    // Default-constructed Status is a success; prefer `return Ok();` for readability.
    Status() = default;
    Status(ErrorMessage error) : failed_(true), error_(std::move(error.text)) {}

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }

    // The error message; empty on success.
    const std::string& error() const { return error_; }

private:
    bool failed_ = false;
    std::string error_;
};

inline Status Ok() { return Status(); }

template <class T>
Result<std::decay_t<T>> Ok(T&& value) {
    return Result<std::decay_t<T>>(std::forward<T>(value));
}

}  // namespace engine
