#include "gedcom/name_pieces.h"

#include <gtest/gtest.h>

#include <string>

namespace gedcom {
namespace {

struct NameCase {
  const char* value;
  NamePieces pieces;
  // The five texts joined as "given1|given2|given3|surname|title".
  const char* texts;
};

std::string Texts(const MappedPerson& person) {
  return std::string(person.given1) + "|" + std::string(person.given2) + "|" +
         std::string(person.given3) + "|" + std::string(person.surname) + "|" +
         std::string(person.title);
}

TEST(NameReaderTest, GivesTheFiveTextsOfValueAndPieces) {
  const NameCase cases[] = {
      // The value alone, as SplitName splits it.
      {"John Henry /Smith/ Jr.", {}, "John|Henry||Smith|Jr."},
      {"Anna Maria  Louisa\tSophia /Roe/", {}, "Anna|Maria|Louisa Sophia|Roe|"},
      // Title words before the given names.
      {"Lt. Cmndr. Joseph \"John\" /de Allen/ jr.",
       {},
       "Joseph|\"John\"||de Allen|jr., Lt. Cmndr."},
      {"DR john /Smith/", {}, "john|||Smith|DR"},
      {"Sir /Drake/", {}, "|||Drake|Sir"},
      {"Graf Otto /Bismarck/", {.prefix = "Graf"}, "Otto|||Bismarck|Graf"},
      // Not titles: a title word after the first given name, a given name
      // that starts like one.
      {"John Dr. /Smith/", {}, "John|Dr.||Smith|"},
      {"Drew /Smith/", {}, "Drew|||Smith|"},
      // An empty value: the pieces in their order.
      {"",
       {.prefix = "Dr.",
        .given = "Vincent Willem",
        .surnamePrefix = "van",
        .surname = "Gogh",
        .suffix = "Sr."},
       "Vincent|Willem||van Gogh|Sr., Dr."},
      {"", {.given = "Ann, Mary", .surname = "Roe"}, "Ann|Mary||Roe|"},
      {"", {.surnamePrefix = "van"}, "|||van|"},
      // Pieces that say more than the value; the missing ones from it.
      {"Jan /Gogh/",
       {.surnamePrefix = "van", .surname = "Gogh"},
       "Jan|||van Gogh|"},
      {"Jan /van Gogh/", {.surnamePrefix = "van"}, "Jan|||van Gogh|"},
      {"Jan /Gogh/", {.given = "Jan Pieter"}, "Jan|Pieter||Gogh|"},
      {"John /Smith/", {.suffix = "Jr"}, "John|||Smith|Jr"},
      {"Joseph Tag /Torture/",
       {.prefix = "Prof.",
        .given = "Joseph",
        .surnamePrefix = "Le",
        .surname = "Torture",
        .suffix = "Jr."},
       "Joseph|Tag||Le Torture|Jr., Prof."},
      // Pieces the value holds already (in any case) change nothing.
      {"John Henry /SMITH/",
       {.given = "John", .surname = "Smith"},
       "John|Henry||SMITH|"},
      // Surname first.
      {"/Nagy/ János", {.given = "János", .surname = "Nagy"}, "János|||Nagy|"},
      {"/Nagy/ Jr.", {.given = "János"}, "János|||Nagy|Jr."},
      // "@@" is one "@".
      {"Jo@@n /Sm@@ith/", {}, "Jo@n|||Sm@ith|"},
      {"", {.given = "A@@B", .surname = "C"}, "A@B|||C|"},
  };
  NameReader reader;
  for (const NameCase& c : cases) {
    MappedPerson person;
    reader.Read(c.value, c.pieces, &person);
    EXPECT_EQ(Texts(person), c.texts) << c.value;
  }
}

TEST(NameReaderTest, TitleWordsInAnyCaseWithOrWithoutTheDot) {
  for (const char* word : {"Dr.", "dr", "REV.", "Rev", "Sir", "Lt.", "Capt."}) {
    EXPECT_TRUE(IsTitleWord(word)) << word;
  }
  for (const char* word : {"Drew", "D.", "", ".", "Major", "Revere"}) {
    EXPECT_FALSE(IsTitleWord(word)) << word;
  }
}

}  // namespace
}  // namespace gedcom
