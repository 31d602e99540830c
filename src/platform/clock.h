/*
 * Supplies the day's date through an interface, so code that needs it can run against a fixed
 * date.
 */
#ifndef ORVANT_PLATFORM_CLOCK_H_
#define ORVANT_PLATFORM_CLOCK_H_

namespace platform {

struct CalendarDate {
  int year = 0;
  int month = 0;  // 1-12
  int day = 0;    // 1-31
  friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual CalendarDate Today() = 0;
};

}  // namespace platform

#endif  // ORVANT_PLATFORM_CLOCK_H_
