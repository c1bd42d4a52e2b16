// Errors as values: every reader of outside data returns a Result.
//
// The interface follows the parts of std::expected that the code uses, so the type can be
// replaced by the standard one once the toolchain has it.
#pragma once

#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include <fmt/format.h>

namespace qz {

// The kinds of the platform's I/O errors that the readers tell apart; every other failure of
// the file system is Io.
enum class ErrorKind {
    InvalidData,
    NotFound,
    UnexpectedEof,
    Io,
};

struct Error {
    ErrorKind kind = ErrorKind::InvalidData;
    std::string message;

    friend bool operator==(const Error&, const Error&) = default;
};

// A format failure: kind invalid data with a short text that names no file.
inline Error invalid_data(std::string message) {
    return Error{ErrorKind::InvalidData, std::move(message)};
}

inline Error not_found(std::string message) {
    return Error{ErrorKind::NotFound, std::move(message)};
}

// Data that ends before a read is complete.
inline Error unexpected_eof(std::string message = "unexpected end of file") {
    return Error{ErrorKind::UnexpectedEof, std::move(message)};
}

inline Error io_error(std::string message) {
    return Error{ErrorKind::Io, std::move(message)};
}

// The same error with "path: " before its message, as a reader given a path reports a parse
// failure. The kind is kept.
Error with_path(const Error& error, const std::string& path);

template <typename T>
class [[nodiscard]] Result {
public:
    using value_type = T;

    Result(const T& value) : state_(std::in_place_index<0>, value) {}
    Result(T&& value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(Error error) : state_(std::in_place_index<1>, std::move(error)) {}

    template <typename U>
        requires(std::is_constructible_v<T, U&&> && !std::is_same_v<std::remove_cvref_t<U>, T> &&
                 !std::is_same_v<std::remove_cvref_t<U>, Error> &&
                 !std::is_same_v<std::remove_cvref_t<U>, Result>)
    Result(U&& value) : state_(std::in_place_index<0>, T(std::forward<U>(value))) {}

    bool has_value() const noexcept { return state_.index() == 0; }
    explicit operator bool() const noexcept { return has_value(); }

    T& value() & { check(); return std::get<0>(state_); }
    const T& value() const& { check(); return std::get<0>(state_); }
    T&& value() && { check(); return std::get<0>(std::move(state_)); }

    const Error& error() const& { return std::get<1>(state_); }
    Error&& error() && { return std::get<1>(std::move(state_)); }

    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T&& operator*() && { return std::move(*this).value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

private:
    void check() const;

    std::variant<T, Error> state_;
};

template <>
class [[nodiscard]] Result<void> {
public:
    using value_type = void;

    Result() = default;
    Result(Error error) : error_(std::move(error)), failed_(true) {}

    bool has_value() const noexcept { return !failed_; }
    explicit operator bool() const noexcept { return has_value(); }
    void value() const;

    const Error& error() const& { return error_; }
    Error&& error() && { return std::move(error_); }

private:
    Error error_;
    bool failed_ = false;
};

[[noreturn]] void fatal_unchecked_result(const Error& error);

template <typename T>
void Result<T>::check() const {
    if (!has_value()) fatal_unchecked_result(std::get<1>(state_));
}

inline void Result<void>::value() const {
    if (failed_) fatal_unchecked_result(error_);
}

}  // namespace qz

// Propagates the error of an expression that yields a Result; evaluates to nothing.
#define QZ_TRY_VOID(expr)                                   \
    do {                                                    \
        auto qz_try_result_ = (expr);                       \
        if (!qz_try_result_) return std::move(qz_try_result_).error(); \
    } while (false)
