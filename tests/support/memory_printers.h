// Printers of the tests: one that keeps what it is sent, one never ready.
#ifndef ORVANT_TESTS_SUPPORT_MEMORY_PRINTERS_H_
#define ORVANT_TESTS_SUPPORT_MEMORY_PRINTERS_H_

#include <string>
#include <string_view>

#include "platform/printer.h"

namespace testing_support {

class MemoryPrinter : public platform::Printer {
 public:
  platform::Status Write(std::string_view bytes) override {
    output.append(bytes);
    return platform::Status::Ok();
  }
  platform::Status Flush() override {
    ++flushes;
    return platform::Status::Ok();
  }
  std::string output;
  int flushes = 0;
};

/// A printer that is never ready.
class FailingPrinter : public platform::Printer {
 public:
  platform::Status Write(std::string_view) override {
    ++writes;
    return platform::Status::NotReady("Printer not ready");
  }
  platform::Status Flush() override {
    return platform::Status::NotReady("Printer not ready");
  }
  platform::Status CheckReady() override {
    return platform::Status::NotReady("Printer not ready");
  }
  int writes = 0;
};

}  // namespace testing_support

#endif  // ORVANT_TESTS_SUPPORT_MEMORY_PRINTERS_H_
