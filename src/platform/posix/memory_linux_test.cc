#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <vector>

#include "platform/memory.h"

namespace platform {
namespace {

// Which of the `pages` pages at `at` are in memory.
std::vector<bool> Resident(void* at, std::size_t pages, std::size_t page) {
  std::vector<unsigned char> in(pages);
  EXPECT_EQ(mincore(at, pages * page, in.data()), 0);
  std::vector<bool> resident;
  for (const unsigned char c : in) resident.push_back((c & 1) != 0);
  return resident;
}

// The hint is asked of the kernel: fresh pages wholly inside the range are
// in memory before anything is written to them, and the pages the range
// only reaches into are left alone.
TEST(MemoryHintTest, MakesReadyThePagesWhollyInsideTheRange) {
#if !defined(MADV_POPULATE_WRITE)
  GTEST_SKIP() << "the system's headers have no MADV_POPULATE_WRITE";
#else
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  constexpr std::size_t kPages = 5;
  void* const map = mmap(nullptr, kPages * page, PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(map, MAP_FAILED);
  // A kernel that does not know the advice takes the pages a fault at a
  // time, as the hint allows. Asking it makes the first page ready.
  if (madvise(map, page, MADV_POPULATE_WRITE) != 0) {
    munmap(map, kPages * page);
    GTEST_SKIP() << "the kernel has no MADV_POPULATE_WRITE";
  }
  auto* const bytes = static_cast<char*>(map);
  PrepareForWriting(bytes + page + 100, 3 * page - 50);
  EXPECT_EQ(Resident(map, kPages, page),
            (std::vector<bool>{true, false, true, true, false}));
  munmap(map, kPages * page);
#endif
}

}  // namespace
}  // namespace platform
