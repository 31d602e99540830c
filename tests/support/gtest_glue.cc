// Linked into every test binary: the fakes' failures become GoogleTest
// failures of the test that is running.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/failure.h"

namespace {

void AddGoogleTestFailure(std::string_view what) {
  ADD_FAILURE() << std::string(what);
}

[[maybe_unused]] const bool installed =
    (testing_support::SetFailureHandler(AddGoogleTestFailure), true);

}  // namespace
