/*
 * Checks the look-up of persons by cross-reference against a plain scan and against expected RINs.
 * The cases cover duplicates, empty texts and texts past the person count, an index that must be
 * dropped as the model changes or carried along as it moves, and first calls made from several
 * threads at once.
 */
#include "family/family_model.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace family {
namespace {

// A model of `count` persons with these cross-references, RIN 1 first.
FamilyModel ModelWith(const std::vector<std::string>& xrefs,
                      std::int32_t count) {
  FamilyModel model;
  model.set_kind(SourceKind::kGedcom);
  // The order of adding gives the RINs; `count` may be smaller than the number of texts.
  for (const std::string& xref : xrefs) model.AddCrossReference(xref);
  model.set_individualCount(count);
  return model;
}

// The look-up by its definition: every person in RIN order.
std::int32_t Scanned(const FamilyModel& model, std::string_view xref) {
  // Without this the scan would return the first person who has no cross-reference.
  if (xref.empty()) return 0;
  for (std::int32_t rin = 1; rin <= model.individualCount(); ++rin) {
    if (model.CrossReference(rin) == xref) return rin;
  }
  return 0;
}

TEST(FamilyModelTest, CrossReferencesAreFoundAsAScanOfEveryPersonFindsThem) {
  // Duplicates, persons without one, one past the persons counted.
  const std::vector<std::string> xrefs = {"@I1@",  "@I2@", "",     "@I1@",
                                          "@I10@", "@F1@", "",     "@I2@",
                                          "@@",    "@i1@", "@I3@", "@I99@"};
  // Twelve texts but eleven persons, so "@I99@" is stored at RIN 12 and must still not be found.
  const FamilyModel model = ModelWith(xrefs, 11);
  const struct {
    std::string_view xref;
    std::int32_t rin;
  } cases[] = {
      {"@I1@", 1}, {"@I2@", 2},  {"@I10@", 5}, {"@F1@", 6},
      {"@@", 9},   {"@i1@", 10}, {"@I3@", 11}, {"@I99@", 0},  // past the count
      {"", 0},     {"@I1", 0},   {"I1", 0},    {"@I4@", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.xref));
    EXPECT_EQ(model.RinOfCrossReference(c.xref), c.rin);
    EXPECT_EQ(Scanned(model, c.xref), c.rin);
  }

  // Enough to fill many probe chains: every one is found at its first RIN.
  std::vector<std::string> many;
  for (int n = 1; n <= 50000; ++n) {
    // Every thousandth person repeats an earlier text: RIN 2000 gets "@I2@", so looking that up
    // must give 2.
    many.push_back("@I" + std::to_string(n % 1000 == 0 ? n / 1000 : n) + "@");
  }
  const FamilyModel large =
      ModelWith(many, static_cast<std::int32_t>(many.size()));
  for (std::int32_t rin = 1; rin <= large.individualCount(); ++rin) {
    const std::string_view xref = large.CrossReference(rin);
    const std::int32_t expected = rin % 1000 == 0 ? rin / 1000 : rin;
    // An assertion, so that a broken index stops at the first mismatch instead of reporting
    // thousands.
    ASSERT_EQ(large.RinOfCrossReference(xref), expected) << xref;
  }
  EXPECT_EQ(large.RinOfCrossReference("@I50001@"), 0);
}

TEST(FamilyModelTest, CrossReferencesFollowTheModelFilledFurtherAndMoved) {
  FamilyModel model = ModelWith({"@A@", "@B@"}, 2);
  // This miss also builds the index, so the steps below show whether a stale one is dropped.
  EXPECT_EQ(model.RinOfCrossReference("@C@"), 0);
  model.AddCrossReference("@C@");
  EXPECT_EQ(model.RinOfCrossReference("@C@"), 0);  // RIN 3 is not counted
  model.set_individualCount(3);
  EXPECT_EQ(model.RinOfCrossReference("@C@"), 3);
  // Lowering the count must drop the index too, or "@B@" would still be found at RIN 2.
  model.set_individualCount(1);
  EXPECT_EQ(model.RinOfCrossReference("@B@"), 0);

  // The look-up just before left a built index, so the move has a table to take along.
  FamilyModel moved(std::move(model));
  EXPECT_EQ(moved.RinOfCrossReference("@A@"), 1);
  FamilyModel assigned;
  assigned = std::move(moved);
  EXPECT_EQ(assigned.RinOfCrossReference("@A@"), 1);
  EXPECT_EQ(assigned.RinOfCrossReference("@B@"), 0);
}

TEST(FamilyModelTest, FirstLookUpsOnSeveralThreadsAgree) {
  std::vector<std::string> xrefs;
  for (int n = 1; n <= 20000; ++n)
    xrefs.push_back("@P" + std::to_string(n) + "@");
  // No look-up happens before the threads start, so their calls can compete to build the index.
  const FamilyModel model = ModelWith(xrefs, 20000);
  // Sized up front, so each thread writes its own element and nothing is reallocated.
  std::vector<std::int32_t> found(8);
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < found.size(); ++t) {
    // `t` is captured by value because the loop goes on changing it while the threads run.
    threads.emplace_back([&model, &found, t] {
      found[t] = model.RinOfCrossReference("@P" + std::to_string(t + 1) + "@");
    });
  }
  // All threads must have ended before their results are read.
  for (std::thread& thread : threads) thread.join();
  for (std::size_t t = 0; t < found.size(); ++t) {
    EXPECT_EQ(found[t], static_cast<std::int32_t>(t + 1));
  }
}

}  // namespace
}  // namespace family
