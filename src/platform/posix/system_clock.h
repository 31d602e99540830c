// Today's date: from the system, or fixed by --date for reproducible
// reports.
#ifndef ORVANT_PLATFORM_POSIX_SYSTEM_CLOCK_H_
#define ORVANT_PLATFORM_POSIX_SYSTEM_CLOCK_H_

#include "platform/clock.h"

namespace platform::posix {

/// The local date of the system clock.
class SystemClock : public Clock {
 public:
  CalendarDate Today() override;
};

/// Always the same date.
class FixedDateClock : public Clock {
 public:
  explicit FixedDateClock(CalendarDate date) : date_(date) {}
  CalendarDate Today() override { return date_; }

 private:
  CalendarDate date_;
};

}  // namespace platform::posix

#endif  // ORVANT_PLATFORM_POSIX_SYSTEM_CLOCK_H_
