// A report's bytes kept in a string, for tests and fuzz targets.
#ifndef ORVANT_TESTS_SUPPORT_STRING_WRITER_H_
#define ORVANT_TESTS_SUPPORT_STRING_WRITER_H_

#include <string>
#include <string_view>

#include "platform/status.h"
#include "report/text/byte_writer.h"

namespace testing_support {

class StringWriter : public report::ByteWriter {
 public:
  platform::Status Append(std::string_view bytes) override {
    text.append(bytes);
    return platform::Status::Ok();
  }
  std::string text;
};

}  // namespace testing_support

#endif  // ORVANT_TESTS_SUPPORT_STRING_WRITER_H_
