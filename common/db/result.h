#pragma once

#include <QString>
#include <optional>
#include <utility>
#include <variant>

namespace lumora {

// An error the logic hands back to a window, which turns it into a message.
struct Error {
    QString message;
    // The database engine's result code when the engine failed, else 0: a
    // window tells a library it cannot read from a file it cannot write.
    int dbCode = 0;
};

// A value or an error; the small subset of std::expected this code needs.
template <typename T>
class Result {
  public:
    Result(T value) : data_(std::move(value)) {}
    Result(Error error) : data_(std::move(error)) {}

    bool ok() const { return std::holds_alternative<T>(data_); }
    explicit operator bool() const { return ok(); }
    T& value() { return std::get<T>(data_); }
    const T& value() const { return std::get<T>(data_); }
    T& operator*() { return value(); }
    const T& operator*() const { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    const Error& error() const { return std::get<Error>(data_); }

  private:
    std::variant<T, Error> data_;
};

// Success or an error, for operations that hand back no value: `return {};`
// on success.
template <>
class Result<void> {
  public:
    Result() = default;
    Result(Error error) : error_(std::move(error)) {}

    bool ok() const { return !error_.has_value(); }
    explicit operator bool() const { return ok(); }
    const Error& error() const { return *error_; }

  private:
    std::optional<Error> error_;
};

}  // namespace lumora
