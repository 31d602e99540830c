// A clock that always gives the same date: --date's, so reports can be
// made again byte for byte, and the tests' and fuzz targets' for the same
// reason.
#ifndef ORVANT_PLATFORM_FIXED_CLOCK_H_
#define ORVANT_PLATFORM_FIXED_CLOCK_H_

#include "platform/clock.h"

namespace platform {

class FixedClock : public Clock {
 public:
  explicit FixedClock(CalendarDate date) : date_(date) {}
  CalendarDate Today() override { return date_; }

 private:
  CalendarDate date_;
};

}  // namespace platform

#endif  // ORVANT_PLATFORM_FIXED_CLOCK_H_
