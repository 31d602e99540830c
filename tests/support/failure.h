// How a fake says that the code under test broke its script: through
// GoogleTest in the tests (gtest_glue.cc installs that), and otherwise, in
// the fuzz targets, on standard error followed by abort().
#ifndef ORVANT_TESTS_SUPPORT_FAILURE_H_
#define ORVANT_TESTS_SUPPORT_FAILURE_H_

#include <string_view>

namespace testing_support {

using FailureHandler = void (*)(std::string_view what);

/// Makes `handler` take every failure from now on; gives the one before.
FailureHandler SetFailureHandler(FailureHandler handler);

/// Tells the handler in force that `what` went wrong.
void Fail(std::string_view what);

}  // namespace testing_support

#endif  // ORVANT_TESTS_SUPPORT_FAILURE_H_
