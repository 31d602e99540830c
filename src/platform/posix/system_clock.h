// Today's date from the system (--date fixes it with platform/fixed_clock.h).
#ifndef ORVANT_PLATFORM_POSIX_SYSTEM_CLOCK_H_
#define ORVANT_PLATFORM_POSIX_SYSTEM_CLOCK_H_

#include "platform/clock.h"

namespace platform::posix {

/// The local date of the system clock.
class SystemClock : public Clock {
 public:
  CalendarDate Today() override;
};

}  // namespace platform::posix

#endif  // ORVANT_PLATFORM_POSIX_SYSTEM_CLOCK_H_
