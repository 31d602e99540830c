// Writes the benchmark's GEDCOM file, or one of the hostile shapes.
//
// Usage: gedcom_generator [--persons N] OUTPUT.ged (N = 1,000,000 unless
// given), or gedcom_generator --shape conc|fams|deep|lines [--bytes N]
// OUTPUT.ged for a file of that shape of about N bytes (1,000,000 unless
// given). Prints the persons, families, generations (or the RIN the shape is
// made for) and bytes written and the time taken; exits with 1 when the file
// cannot be written and 2 on a usage error.
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "bench/generate_gedcom.h"
#include "bench/hostile_gedcom.h"

namespace {

int Usage() {
  std::fprintf(
      stderr,
      "usage: gedcom_generator [--persons N] OUTPUT.ged\n"
      "       gedcom_generator --shape conc|fams|deep|lines [--bytes N] "
      "OUTPUT.ged\n");
  return 2;
}

template <typename Number>
bool ReadNumber(std::string_view text, Number* number) {
  auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), *number);
  return error == std::errc() && end == text.data() + text.size() &&
         *number >= 1;
}

}  // namespace

int main(int argc, char** argv) {
  bench::GedcomShape shape;
  std::optional<bench::HostileShape> hostile;
  std::uint64_t bytes = 1'000'000;
  bool bytesGiven = false;
  bool personsGiven = false;
  const char* output = nullptr;
  for (int i = 1; i < argc; ++i) {
    std::string_view argument = argv[i];
    if (argument == "--persons" && i + 1 < argc) {
      if (!ReadNumber(argv[++i], &shape.persons)) return Usage();
      personsGiven = true;
    } else if (argument == "--bytes" && i + 1 < argc) {
      if (!ReadNumber(argv[++i], &bytes)) return Usage();
      bytesGiven = true;
    } else if (argument == "--shape" && i + 1 < argc) {
      hostile = bench::HostileShapeNamed(argv[++i]);
      if (!hostile) return Usage();
    } else if (output == nullptr && !argument.empty() && argument[0] != '-') {
      output = argv[i];
    } else {
      return Usage();
    }
  }
  // --persons is the usual tree's size, --bytes a shape's.
  if (output == nullptr || (hostile && personsGiven) ||
      (!hostile && bytesGiven)) {
    return Usage();
  }

  std::FILE* file = std::fopen(output, "wb");
  if (file == nullptr) {
    std::fprintf(stderr, "gedcom_generator: cannot create %s: %s\n", output,
                 std::strerror(errno));
    return 1;
  }
  auto start = std::chrono::steady_clock::now();
  const auto write = [file](std::string_view piece) {
    return std::fwrite(piece.data(), 1, piece.size(), file) == piece.size();
  };
  bench::GedcomCounts counts;
  bench::HostileCounts hostileCounts;
  if (hostile) {
    hostileCounts = bench::WriteHostileGedcom(*hostile, bytes, write);
  } else {
    counts = bench::WriteGedcom(shape, write);
  }
  bool written = std::fflush(file) == 0 && !std::ferror(file);
  written = std::fclose(file) == 0 && written;
  double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
          .count();
  if (!written) {
    std::fprintf(stderr, "gedcom_generator: cannot write %s: %s\n", output,
                 std::strerror(errno));
    return 1;
  }
  if (hostile) {
    std::printf(
        "%s: %d persons, %d families, made for RIN %d, %llu bytes in %.2f s\n",
        output, hostileCounts.persons, hostileCounts.families,
        hostileCounts.reportRin,
        static_cast<unsigned long long>(hostileCounts.bytes), seconds);
  } else {
    std::printf(
        "%s: %d persons, %d families, %d generations, %llu bytes in %.2f s\n",
        output, counts.persons, counts.families, counts.generations,
        static_cast<unsigned long long>(counts.bytes), seconds);
  }
  return 0;
}
