#include "platform/byte_scan.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
namespace {

// A copy of `text` in an allocation of exactly its size, so that reading a
// byte past its end is an error the address sanitizer reports.
std::unique_ptr<char[]> ExactCopy(std::string_view text) {
  auto copy = std::make_unique_for_overwrite<char[]>(text.size());
  std::memcpy(copy.get(), text.data(), text.size());
  return copy;
}

// Bytes that each kernel tells apart, with bytes above 127 (negative as a
// char) among them, in an order without a period a block would line up
// with: every bit of a block meets every kind of byte before and after it.
std::string MixedText(std::size_t size) {
  static constexpr std::string_view kBytes = "\n0 \t1A\n0\n\xA0\xFF";
  std::string text(size, '\0');
  std::uint32_t state = 12345;
  for (char& c : text) {
    state = state * 1103515245u + 12345u;
    c = kBytes[(state >> 16) % kBytes.size()];
  }
  return text;
}

TEST(ByteScanTest, PlainMasksMarkTheByteAfterEachByte) {
  // 65 bytes: the 65th is read for the 64th's bit, and a byte's own mark
  // goes to the bit of the byte before it.
  std::string text(65, 'x');
  text[0] = '\t';  // before the block: no bit
  text[3] = '\n';
  text[4] = '0';
  text[9] = '\n';
  text[10] = ' ';
  text[64] = '\t';
  const auto bytes = ExactCopy(text);
  LineStartMasks masks;
  LineStartMaskReaderOf(ScanKernel::kPlain)(bytes.get(), &masks);
  EXPECT_EQ(masks.feeds, (1ull << 3) | (1ull << 9));
  EXPECT_EQ(masks.zeros, 1ull << 3);
  EXPECT_EQ(masks.blanks, (1ull << 9) | (1ull << 63));
}

TEST(ByteScanTest, TheChoiceIsTheWidestKernelAndIsMadeOnce) {
  LineStartMaskReader widest = LineStartMaskReaderOf(ScanKernel::kAvx2);
  if (widest == nullptr) widest = LineStartMaskReaderOf(ScanKernel::kSse2);
  if (widest == nullptr) widest = LineStartMaskReaderOf(ScanKernel::kPlain);
  EXPECT_EQ(ChosenLineStartMaskReader(), widest);
  EXPECT_EQ(ChosenLineStartMaskReader(), ChosenLineStartMaskReader());
}

class ByteScanKernelTest : public testing::TestWithParam<ScanKernel> {};

// Each kernel reads every block as the plain one does: texts of every
// length from one block to two and a few of several blocks, each read from
// its start as the record-head scan reads, a block at a time while 65
// bytes are left, so the last block ends at every offset of a block.
TEST_P(ByteScanKernelTest, AgreesWithThePlainMasksOnEveryBlock) {
  const LineStartMaskReader kernel = LineStartMaskReaderOf(GetParam());
  if (kernel == nullptr) GTEST_SKIP() << "not on this processor";
  const LineStartMaskReader plain = LineStartMaskReaderOf(ScanKernel::kPlain);
  const std::string mixed = MixedText(1024);
  std::vector<std::size_t> sizes;
  for (std::size_t size = 65; size <= 65 + 64; ++size) sizes.push_back(size);
  for (const std::size_t size : {200, 257, 640, 1000}) sizes.push_back(size);
  for (const std::size_t size : sizes) {
    for (std::size_t from = 0; from < 3; ++from) {
      const auto bytes = ExactCopy(std::string_view(mixed).substr(from, size));
      for (std::size_t i = 0; i + 65 <= size; i += 64) {
        LineStartMasks want;
        LineStartMasks got;
        plain(bytes.get() + i, &want);
        kernel(bytes.get() + i, &got);
        EXPECT_EQ(got.feeds, want.feeds) << size << " " << from << " " << i;
        EXPECT_EQ(got.zeros, want.zeros) << size << " " << from << " " << i;
        EXPECT_EQ(got.blanks, want.blanks) << size << " " << from << " " << i;
      }
    }
  }
}

// One byte of each kind at each of the 65 places, the rest plain letters:
// a mark lost at a lane's edge (bytes 15/16, 31/32, 63/64) shows here.
TEST_P(ByteScanKernelTest, AgreesWithThePlainMasksOnEachByteAtEachPlace) {
  const LineStartMaskReader kernel = LineStartMaskReaderOf(GetParam());
  if (kernel == nullptr) GTEST_SKIP() << "not on this processor";
  const LineStartMaskReader plain = LineStartMaskReaderOf(ScanKernel::kPlain);
  for (const char c : {'\n', '0', ' ', '\t', '\xFF'}) {
    for (std::size_t at = 0; at < 65; ++at) {
      std::string text(65, 'x');
      text[at] = c;
      const auto bytes = ExactCopy(text);
      LineStartMasks want;
      LineStartMasks got;
      plain(bytes.get(), &want);
      kernel(bytes.get(), &got);
      EXPECT_EQ(got.feeds, want.feeds) << int{c} << " at " << at;
      EXPECT_EQ(got.zeros, want.zeros) << int{c} << " at " << at;
      EXPECT_EQ(got.blanks, want.blanks) << int{c} << " at " << at;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Kernels, ByteScanKernelTest,
                         testing::Values(ScanKernel::kSse2, ScanKernel::kAvx2),
                         [](const testing::TestParamInfo<ScanKernel>& info) {
                           return info.param == ScanKernel::kSse2 ? "Sse2"
                                                                  : "Avx2";
                         });

// The first line feed of ranges ending at every offset of a block and a few
// longer, each with its feed at every place or with none, is memchr's.
TEST(ByteScanTest, FindsTheFirstLineFeedAsMemchrDoes) {
  for (std::size_t size = 0; size <= 64 + 35; ++size) {
    for (std::size_t feed = 0; feed <= size; ++feed) {  // size: none
      std::string text(size, 'x');
      if (feed < size) text[feed] = '\n';
      if (feed + 7 < size) text[feed + 7] = '\n';
      const auto bytes = ExactCopy(text);
      const char* const end = bytes.get() + size;
      const auto* want =
          static_cast<const char*>(std::memchr(bytes.get(), '\n', size));
      EXPECT_EQ(FindLineFeed(bytes.get(), end), want) << size << " " << feed;
    }
  }
}

// The first unusual byte of ranges ending at every offset of a block and a
// few longer, with each kind of byte at every place (and line ends, which
// are usual, around it), is the first a byte-by-byte look finds.
TEST(ByteScanTest, FindsTheFirstUnusualByteAtEveryPlace) {
  for (const char unusual : {'\x80', '\xFF', '\0', '\t', '\x1B', '\x1F'}) {
    for (std::size_t size = 0; size <= 64 + 35; ++size) {
      for (std::size_t at = 0; at <= size; ++at) {  // size: none
        std::string text(size, 'x');
        for (std::size_t i = 0; i < size; i += 5) text[i] = i % 2 ? '\n' : '\r';
        if (at < size) text[at] = unusual;
        const auto bytes = ExactCopy(text);
        const char* const end = bytes.get() + size;
        EXPECT_EQ(FindUnusualByte(bytes.get(), end), bytes.get() + at)
            << size << " " << at << " " << int{unusual};
      }
    }
  }
  const std::string plain = "0 NAME ~John /Smith/\r\n\x7F";
  EXPECT_EQ(FindUnusualByte(plain.data(), plain.data() + plain.size()),
            plain.data() + plain.size());
}

}  // namespace
}  // namespace platform
