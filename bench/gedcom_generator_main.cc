// Writes the benchmark's GEDCOM file.
//
// Usage: gedcom_generator [--persons N] OUTPUT.ged (N = 1,000,000 unless
// given). Prints the persons, families, generations and bytes written and
// the time taken; exits with 1 when the file cannot be written and 2 on a
// usage error.
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <system_error>

#include "bench/generate_gedcom.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: gedcom_generator [--persons N] OUTPUT.ged\n");
  return 2;
}

}  // namespace

// Bad arguments end the run before the output is opened, so they cannot truncate an existing file.
// The tree then goes to the file piece by piece through a callback that reports a short write as
// false.
int main(int argc, char** argv) {
  bench::GedcomShape shape;
  const char* output = nullptr;
  for (int i = 1; i < argc; ++i) {
    std::string_view argument = argv[i];
    // Given last, --persons fails this test and, as it starts with a dash, ends in the usage
    // error.
    if (argument == "--persons" && i + 1 < argc) {
      std::string_view number = argv[++i];
      auto [end, error] = std::from_chars(
          number.data(), number.data() + number.size(), shape.persons);
      // The number must fill the whole argument: for 12x, end stops at the x and the run is
      // refused, as it is for an empty, overflowing, zero or negative value.
      if (error != std::errc() || end != number.data() + number.size() ||
          shape.persons < 1) {
        return Usage();
      }
    } else if (output == nullptr && !argument.empty() && argument[0] != '-') {
      output = argv[i];
    } else {
      return Usage();
    }
  }
  if (output == nullptr) return Usage();

  std::FILE* file = std::fopen(output, "wb");
  if (file == nullptr) {
    std::fprintf(stderr, "gedcom_generator: cannot create %s: %s\n", output,
                 std::strerror(errno));
    return 1;
  }
  auto start = std::chrono::steady_clock::now();
  bench::GedcomCounts counts =
      bench::WriteGedcom(shape, [file](std::string_view piece) {
        return std::fwrite(piece.data(), 1, piece.size(), file) == piece.size();
      });
  // Buffered bytes can still fail to be written, so the flush comes before the result is judged;
  // ferror also catches a failure of an earlier write.
  bool written = std::fflush(file) == 0 && !std::ferror(file);
  // fclose stands first so that the file is closed even when written is already false.
  written = std::fclose(file) == 0 && written;
  double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
          .count();
  if (!written) {
    std::fprintf(stderr, "gedcom_generator: cannot write %s: %s\n", output,
                 std::strerror(errno));
    return 1;
  }
  std::printf(
      "%s: %d persons, %d families, %d generations, %llu bytes in %.2f s\n",
      output, counts.persons, counts.families, counts.generations,
      static_cast<unsigned long long>(counts.bytes), seconds);
  return 0;
}
