// Status and Result: expected failures as values.
//
// A Status is ok or carries a code and a message naming the file, record or
// field concerned. A Result<T> is a value or a failed Status. Neither throws;
// the caller must look at them ([[nodiscard]]).
#ifndef ORVANT_PLATFORM_STATUS_H_
#define ORVANT_PLATFORM_STATUS_H_

#include <cassert>
#include <optional>
#include <string>
#include <utility>

namespace platform {

enum class StatusCode {
  kOk = 0,
  kNotFound,  // a file or directory that is not there
  kIoError,   // a device or file that cannot be read or written
  kInvalidArgument,
  kNotReady,  // a printer or drive that is not ready
  kNoSpace,   // disk full or file-size limit
};

class [[nodiscard]] Status {
 public:
  Status() = default;
  static Status Ok() { return Status(); }
  static Status NotFound(std::string message) {
    return Status(StatusCode::kNotFound, std::move(message));
  }
  static Status IoError(std::string message) {
    return Status(StatusCode::kIoError, std::move(message));
  }
  static Status InvalidArgument(std::string message) {
    return Status(StatusCode::kInvalidArgument, std::move(message));
  }
  static Status NotReady(std::string message) {
    return Status(StatusCode::kNotReady, std::move(message));
  }
  static Status NoSpace(std::string message) {
    return Status(StatusCode::kNoSpace, std::move(message));
  }

  bool ok() const { return code_ == StatusCode::kOk; }
  StatusCode code() const { return code_; }
  const std::string& message() const { return message_; }

 private:
  Status(StatusCode code, std::string message)
      : code_(code), message_(std::move(message)) {}
  StatusCode code_ = StatusCode::kOk;
  std::string message_;
};

template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : value_(std::move(value)) {}  // NOLINT: implicit by design
  Result(Status status) : status_(std::move(status)) {  // NOLINT
    assert(!status_.ok());
  }

  bool ok() const { return value_.has_value(); }
  const Status& status() const { return status_; }
  T& value() {
    assert(ok());
    return *value_;
  }
  const T& value() const {
    assert(ok());
    return *value_;
  }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  T& operator*() { return value(); }
  const T& operator*() const { return value(); }

 private:
  std::optional<T> value_;
  Status status_;
};

}  // namespace platform

#endif  // ORVANT_PLATFORM_STATUS_H_
