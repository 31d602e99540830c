/*
 * Keeps one handler for the whole program; until another is set, a failure is printed and the
 * program aborts.
 */
#include "tests/support/failure.h"

#include <cstdio>
#include <cstdlib>

namespace testing_support {
namespace {

void FailAndAbort(std::string_view what) {
  // The length is passed because a string_view need not end in a null.
  std::fprintf(stderr, "test support: %.*s\n", static_cast<int>(what.size()),
               what.data());
  std::abort();
}

FailureHandler handler = FailAndAbort;

}  // namespace

FailureHandler SetFailureHandler(FailureHandler next) {
  FailureHandler previous = handler;
  handler = next;
  return previous;
}

void Fail(std::string_view what) { handler(what); }

}  // namespace testing_support
