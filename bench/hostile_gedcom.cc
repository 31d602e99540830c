#include "bench/hostile_gedcom.h"

#include <algorithm>
#include <initializer_list>

namespace bench {
namespace {

constexpr std::size_t kPiece = 64 * 1024;
constexpr std::string_view kTrailer = "0 TRLR\n";

// The text gathered into pieces for the sink, and what it accepted.
class Output {
 public:
  explicit Output(const GedcomSink& sink) : sink_(sink) {
    buffer_.reserve(kPiece + 256);
  }

  void Add(std::string_view text) {
    buffer_ += text;
    if (buffer_.size() >= kPiece) Flush();
  }
  void Add(int number) { Add(std::string_view(std::to_string(number))); }
  void Repeat(char c, std::uint64_t count) {
    while (count > 0 && !stopped_) {
      const auto now = static_cast<std::size_t>(
          std::min<std::uint64_t>(count, kPiece - buffer_.size()));
      buffer_.append(now, c);
      count -= now;
      if (buffer_.size() >= kPiece) Flush();
    }
  }
  bool Finish() {
    Flush();
    return !stopped_;
  }
  bool stopped() const { return stopped_; }
  /// What the sink took, and what waits to be handed on.
  std::uint64_t written() const { return written_ + buffer_.size(); }
  std::uint64_t accepted() const { return written_; }

 private:
  void Flush() {
    if (!stopped_ && !buffer_.empty()) {
      if (sink_(buffer_)) {
        written_ += buffer_.size();
      } else {
        stopped_ = true;
      }
    }
    buffer_.clear();
  }

  const GedcomSink& sink_;
  std::string buffer_;
  std::uint64_t written_ = 0;
  bool stopped_ = false;
};

constexpr std::string_view kHead = "0 HEAD\n1 CHAR UTF-8\n";

void WriteInterruptedConc(std::uint64_t bytes, Output& out,
                          HostileCounts& counts) {
  constexpr std::string_view kOpening = "0 @I1@ INDI\n1 NAME A /B/\n1 NOTE ";
  constexpr std::string_view kInterruption = "2 _X y\n3 CONC z\n2 CONC q\n";
  // About a sixteenth of the file is interruptions; the rest is the note.
  const std::uint64_t repeats =
      std::max<std::uint64_t>(1, bytes / 16 / kInterruption.size());
  const std::uint64_t fixed = kHead.size() + kOpening.size() + 1 +
                              repeats * kInterruption.size() + kTrailer.size();
  const std::uint64_t note = bytes > fixed ? bytes - fixed : 1;
  out.Add(kHead);
  out.Add(kOpening);
  out.Repeat('n', note);
  out.Add("\n");
  for (std::uint64_t i = 0; i < repeats && !out.stopped(); ++i) {
    out.Add(kInterruption);
  }
  counts.persons = 1;
  counts.reportRin = 1;
}

void WriteManyFamilies(std::uint64_t bytes, Output& out,
                       HostileCounts& counts) {
  out.Add(kHead);
  out.Add("0 @I1@ INDI\n1 NAME A /B/\n1 SEX M\n");
  // A FAMS line and a family record take 33 bytes and their number twice.
  const std::uint64_t fixed = out.written() + kTrailer.size();
  int families = 0;
  for (std::uint64_t size = fixed; families < 100'000'000;) {
    size += 33 + 2 * std::to_string(families + 1).size();
    if (size > bytes && families > 0) break;
    ++families;
  }
  for (int number = 1; number <= families && !out.stopped(); ++number) {
    out.Add("1 FAMS @F");
    out.Add(number);
    out.Add("@\n");
  }
  for (int number = 1; number <= families && !out.stopped(); ++number) {
    out.Add("0 @F");
    out.Add(number);
    out.Add("@ FAM\n1 HUSB @I1@\n");
  }
  counts.persons = 1;
  counts.families = families;
  counts.reportRin = 1;
}

void WriteDeepLine(std::uint64_t bytes, Output& out, HostileCounts& counts) {
  // Generation g: its man I(2g - 1), the child of family g - 1; his wife
  // I(2g), of no family; their family F(g), whose one child I(2g + 1) is
  // the next generation's man, or the last-born.
  out.Add(kHead);
  const std::uint64_t end = bytes > 400 ? bytes - 200 : 200;
  int generation = 0;
  while (out.written() < end && !out.stopped() && generation < 100'000'000) {
    ++generation;
    const int man = 2 * generation - 1;
    const int wife = 2 * generation;
    out.Add("0 @I");
    out.Add(man);
    out.Add("@ INDI\n1 NAME Given");
    out.Add(man);
    out.Add(" /Line/\n1 SEX M\n");
    if (generation > 1) {
      out.Add("1 FAMC @F");
      out.Add(generation - 1);
      out.Add("@\n");
    }
    out.Add("1 FAMS @F");
    out.Add(generation);
    out.Add("@\n0 @I");
    out.Add(wife);
    out.Add("@ INDI\n1 NAME Wife");
    out.Add(wife);
    out.Add(" /Other/\n1 SEX F\n1 FAMS @F");
    out.Add(generation);
    out.Add("@\n0 @F");
    out.Add(generation);
    out.Add("@ FAM\n1 HUSB @I");
    out.Add(man);
    out.Add("@\n1 WIFE @I");
    out.Add(wife);
    out.Add("@\n1 CHIL @I");
    out.Add(wife + 1);
    out.Add("@\n");
  }
  const int last = 2 * generation + 1;
  out.Add("0 @I");
  out.Add(last);
  out.Add("@ INDI\n1 NAME Given");
  out.Add(last);
  out.Add(" /Line/\n1 SEX M\n1 FAMC @F");
  out.Add(generation);
  out.Add("@\n");
  counts.persons = last;
  counts.families = generation;
  counts.reportRin = last;
}

// A man of a line, the child of `parents`, who is a husband in `family`
// unless he is the last-born (0).
void AddMan(int number, int parents, int family, Output& out) {
  out.Add("0 @I");
  out.Add(number);
  out.Add("@ INDI\n1 NAME Given");
  out.Add(number);
  out.Add(" /Line/\n1 SEX M\n1 FAMC @F");
  out.Add(parents);
  out.Add("@\n");
  if (family != 0) {
    out.Add("1 FAMS @F");
    out.Add(family);
    out.Add("@\n");
  }
}

// A wife from outside the lines and her family, of husband `man` and the
// children `children`.
void AddCouple(int man, int wife, int family,
               std::initializer_list<int> children, Output& out) {
  out.Add("0 @I");
  out.Add(wife);
  out.Add("@ INDI\n1 NAME Wife");
  out.Add(wife);
  out.Add(" /Other/\n1 SEX F\n1 FAMS @F");
  out.Add(family);
  out.Add("@\n0 @F");
  out.Add(family);
  out.Add("@ FAM\n1 HUSB @I");
  out.Add(man);
  out.Add("@\n1 WIFE @I");
  out.Add(wife);
  out.Add("@\n");
  for (int child : children) {
    out.Add("1 CHIL @I");
    out.Add(child);
    out.Add("@\n");
  }
}

void WriteTwoLines(std::uint64_t bytes, Output& out, HostileCounts& counts) {
  // The couple I1 and I2 of F1, the parents of both lines. Generation g
  // (from 1) of line l (0 or 1): its man I(4g - 1 + l), his wife I(4g + 1 +
  // l), their family F(2g + l), whose one child is the line's man of
  // generation g + 1. Persons come in the order of their numbers.
  const auto man = [](int generation, int line) {
    return 4 * generation - 1 + line;
  };
  out.Add(kHead);
  out.Add("0 @I1@ INDI\n1 NAME Founder /Line/\n1 SEX M\n1 FAMS @F1@\n");
  AddCouple(1, 2, 1, {man(1, 0), man(1, 1)}, out);
  const std::uint64_t end = bytes > 600 ? bytes - 300 : 300;
  int generations = 0;
  while (out.written() < end && !out.stopped() && generations < 10'000'000) {
    const int g = ++generations;
    for (int line = 0; line < 2; ++line) {
      AddMan(man(g, line), g == 1 ? 1 : 2 * (g - 1) + line, 2 * g + line, out);
    }
    for (int line = 0; line < 2; ++line) {
      AddCouple(man(g, line), man(g, line) + 2, 2 * g + line,
                {man(g + 1, line)}, out);
    }
  }
  for (int line = 0; line < 2; ++line) {
    AddMan(man(generations + 1, line), 2 * generations + line, 0, out);
  }
  counts.persons = man(generations + 1, 1);
  counts.families = 2 * generations + 1;
  counts.reportRin = man(generations + 1, 0);
}

}  // namespace

std::optional<HostileShape> HostileShapeNamed(std::string_view name) {
  if (name == "conc") return HostileShape::kInterruptedConc;
  if (name == "fams") return HostileShape::kManyFamilies;
  if (name == "deep") return HostileShape::kDeepLine;
  if (name == "lines") return HostileShape::kTwoLines;
  return std::nullopt;
}

HostileCounts WriteHostileGedcom(HostileShape shape, std::uint64_t bytes,
                                 const GedcomSink& sink) {
  HostileCounts counts;
  Output out(sink);
  switch (shape) {
    case HostileShape::kInterruptedConc:
      WriteInterruptedConc(bytes, out, counts);
      break;
    case HostileShape::kManyFamilies:
      WriteManyFamilies(bytes, out, counts);
      break;
    case HostileShape::kDeepLine:
      WriteDeepLine(bytes, out, counts);
      break;
    case HostileShape::kTwoLines:
      WriteTwoLines(bytes, out, counts);
      break;
  }
  out.Add(kTrailer);
  out.Finish();
  counts.bytes = out.accepted();
  return counts;
}

std::string GenerateHostileGedcom(HostileShape shape, std::uint64_t bytes,
                                  HostileCounts* counts) {
  std::string text;
  HostileCounts made =
      WriteHostileGedcom(shape, bytes, [&text](std::string_view piece) {
        text += piece;
        return true;
      });
  if (counts != nullptr) *counts = made;
  return text;
}

}  // namespace bench
