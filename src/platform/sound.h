#ifndef ORVANT_PLATFORM_SOUND_H_
#define ORVANT_PLATFORM_SOUND_H_

namespace platform {

class Sound {
 public:
  virtual ~Sound() = default;
  /// The console bell.
  virtual void Bell() = 0;
  /// A tone of the given frequency (Hz) for a number of clock ticks (18.2 a
  /// second). A terminal may only ring its bell.
  virtual void Tone(int frequency, int ticks) = 0;
};

}  // namespace platform

#endif  // ORVANT_PLATFORM_SOUND_H_
