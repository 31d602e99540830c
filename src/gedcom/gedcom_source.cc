#include "gedcom/gedcom_source.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <thread>
#include <utility>
#include <vector>

#include "family/family_links.h"
#include "gedcom/family_tree.h"
#include "gedcom/importer.h"
#include "gedcom/text_table.h"
#include "platform/memory.h"

namespace gedcom {
namespace {

// Each distinct text once, numbered from 1 in the order first met (0 is the
// empty text), held in the name table of a model.
class TextNumbers {
 public:
  explicit TextNumbers(family::FamilyModel* store) : store_(store) {
    store_->AddNameText("");  // number 0, the empty text
  }

  std::int32_t Number(std::string_view text) {
    if (text.empty()) return 0;
    return table_.Number(text, [&] { return store_->AddNameText(text); });
  }

 private:
  family::FamilyModel* store_;
  TextTable table_;
};

// A memo of the numbers of each distinct place's four levels, by the
// place's text: a tree names a few thousand places, each of them again and
// again, so a place is mostly looked up once rather than level by level. The
// levels of a place met for the first time are numbered then, in their order,
// as they would be one by one.
class PlaceNumbers {
 public:
  void Number(const MappedPlace& place, TextNumbers& texts,
              family::Place* levels) {
    if (place.text.empty()) {
      *levels = {};
      return;
    }
    const std::int32_t n = table_.Number(place.text, [&] {
      family::Place& made = places_.emplace_back();
      for (std::size_t i = 0; i < made.size(); ++i) {
        made[i] = texts.Number(place.levels[i]);
      }
      return static_cast<std::int32_t>(places_.size());
    });
    *levels = places_[static_cast<std::size_t>(n) - 1];
  }

 private:
  TextTable table_;
  std::vector<family::Place> places_;  // number n at n - 1
};

// About the fewest bytes a pointer line takes ("1 CHIL @I@" and its line
// end): so a piece's bytes bound how many spouse families and children it
// names, and its lists get their room once. A file of odder lines only
// makes a list grow.
constexpr std::size_t kPointerBytes = 11;

// The persons of the file, or of one piece of it, with texts numbered by
// the piece alone, and their links. A piece's persons are made in the
// model's own room at the RINs the numbering of the records gave them; a
// file read at once has them added one after another.
class PieceSink : public MappingSink {
 public:
  // The whole file.
  PieceSink(std::vector<family::Person>* persons, family::FamilyLinks* links)
      : persons_(persons), links_(links) {}
  // One of its pieces.
  PieceSink(std::span<family::Person> room, family::FamilyLinks::Piece links)
      : room_(room), piece_(std::move(links)) {}

  // A piece is told its size when made.
  void Expect(int /*persons*/, int /*families*/) override {}

  // The model has the cross-references already, from the numbering.
  void AddPerson(const MappedPerson& person, std::string_view) override {
    family::Person* p = nullptr;
    if (persons_ != nullptr) {
      p = &persons_->emplace_back();
      links_->AddPerson(person.parentsFamily, person.spouseFamilies,
                        {person.moreParents});
    } else if (piece_->AddPerson(person.parentsFamily, person.spouseFamilies,
                                 {person.moreParents})) {
      p = &room_[added_++];
    } else {
      // More than the numbering counted: the pieces do not hold.
      fits_ = false;
      return;
    }
    // Most of a person's names after the first two are empty: told at
    // once, without a call.
    TextNumbers& numbers = texts_->numbers;
    PlaceNumbers& places = texts_->places;
    NumberTexts(
        person, p,
        [&numbers](std::string_view text) {
          return text.empty() ? 0 : numbers.Number(text);
        },
        [&](const MappedPlace& place, family::Place* levels) {
          places.Number(place, numbers, levels);
        });
    p->parentKinds = person.parentKinds;
    p->flags = person.flags;
    p->yearHigh = person.yearHigh;
  }

  void AddFamily(const Family& family) override {
    const family::FamilyLinks::MoreFamilyLinks more{family.morePartners,
                                                    family.childKinds};
    if (persons_ != nullptr) {
      links_->AddFamily(family.husband, family.wife, family.children, more);
    } else if (!piece_->AddFamily(family.husband, family.wife, family.children,
                                  more)) {
      fits_ = false;
    }
  }

  /// False when the piece got more or fewer persons or families than the
  /// numbering of the records counted.
  bool fits() const { return fits_ && (!piece_ || piece_->filled()); }
  family::FamilyLinks::Piece* links() { return piece_ ? &*piece_ : nullptr; }
  const family::FamilyModel& texts() const { return texts_->model; }
  /// Its texts are numbered in the model now: their room goes back.
  void ReleaseTexts() { texts_.reset(); }

 private:
  std::vector<family::Person>* persons_ = nullptr;
  family::FamilyLinks* links_ = nullptr;
  std::span<family::Person> room_;
  std::optional<family::FamilyLinks::Piece> piece_;
  std::size_t added_ = 0;
  bool fits_ = true;
  // Its name table alone, and the numbers of its texts.
  struct Texts {
    family::FamilyModel model;
    TextNumbers numbers{&model};
    PlaceNumbers places;
  };
  std::unique_ptr<Texts> texts_ = std::make_unique<Texts>();
};

// The pieces of a load, put end to end into the model once all are read.
class ModelSinks : public PieceSinks {
 public:
  // For a file of `bytes` bytes.
  ModelSinks(family::FamilyModel* model, std::size_t bytes) : model_(model) {
    model_->set_kind(family::SourceKind::kGedcom);
    model_->mutablePersons().emplace_back();
    // The cross-references come before the records are counted; room for
    // them at once, for a short one each ("@I123456@").
    const std::size_t records = RecordsAtMost(bytes);
    model_->ReserveCrossReferences(records, records * 10);
  }

  void Expect(std::span<const MappedPiece> pieces) override {
    std::size_t persons = 0;
    std::size_t families = 0;
    for (const MappedPiece& piece : pieces) {
      persons += static_cast<std::size_t>(piece.persons);
      families += static_cast<std::size_t>(piece.families);
    }
    // Element 0 is RIN 0. The persons are most of the model, and every one
    // of them is written: their room is made ready at once.
    std::vector<family::Person>& room = model_->mutablePersons();
    platform::ReserveToFill(&room, persons + 1);
    if (pieces.size() == 1) {
      links_.Reserve(persons, families);
      pieces_.emplace_back(&room, &links_);
      return;
    }
    // Every piece fills its own stretch after RIN 0.
    room.resize(persons + 1);
    links_.Resize(persons, families);
    for (const MappedPiece& piece : pieces) {
      pieces_.emplace_back(
          std::span(room).subspan(static_cast<std::size_t>(piece.firstPerson),
                                  static_cast<std::size_t>(piece.persons)),
          family::FamilyLinks::Piece(&links_, piece.firstPerson, piece.persons,
                                     piece.firstFamily, piece.families,
                                     piece.bytes / kPointerBytes));
    }
  }

  void PersonNumbered(std::string_view xref) override {
    model_->AddCrossReference(xref);
  }

  MappingSink& Piece(std::size_t piece) override { return pieces_[piece]; }

  /// False when the file's pieces did not hold what the numbering of its
  /// records counted; it is then to be read again at once.
  bool Finish() {
    std::vector<family::FamilyLinks::Piece*> links;
    for (PieceSink& piece : pieces_) {
      if (!piece.fits()) return false;
      if (piece.links() != nullptr) links.push_back(piece.links());
    }
    NumberThePiecesTexts();
    if (!links.empty()) links_.Join(links);
    model_->set_individualCount(links_.personCount());
    model_->set_marriageCount(links_.familyCount());
    std::move(links_).Derive(&model_->mutablePersons(),
                             &model_->mutableMarriages(),
                             &model_->mutableLists());
    return true;
  }

 private:
  // Each piece's texts are numbered after those met before it, in its
  // order, as reading the file at once numbers them; the first piece's keep
  // the numbers they have.
  void NumberThePiecesTexts() {
    std::vector<family::Person>& persons = model_->mutablePersons();
    TextNumbers numbers(model_);
    std::vector<std::int32_t> renumbered;
    auto next = persons.begin() + 1;
    for (PieceSink& piece : pieces_) {
      const family::FamilyModel& texts = piece.texts();
      renumbered.assign(1, 0);
      bool same = true;
      for (std::int32_t n = 1; n < texts.nameCount(); ++n) {
        renumbered.push_back(numbers.Number(texts.NameText(n)));
        same = same && renumbered.back() == n;
      }
      piece.ReleaseTexts();
      const auto end =
          pieces_.size() == 1 ? persons.end() : next + piece.links()->persons();
      if (!same) {
        for (auto person = next; person != end; ++person) {
          Renumber(renumbered, &*person);
        }
      }
      next = end;
    }
  }

  static void Renumber(const std::vector<std::int32_t>& numbers,
                       family::Person* person) {
    const auto renumber = [&numbers](std::int32_t* n) {
      *n = numbers[static_cast<std::size_t>(*n)];
    };
    for (std::int32_t* n :
         {&person->surnameName, &person->given1Name, &person->given2Name,
          &person->given3Name, &person->titleName}) {
      renumber(n);
    }
    for (family::Place* place : {&person->birthPlace, &person->christeningPlace,
                                 &person->deathPlace, &person->burialPlace}) {
      for (std::int32_t& n : *place) renumber(&n);
    }
  }

  family::FamilyModel* model_;
  family::FamilyLinks links_;
  std::deque<PieceSink> pieces_;  // made in place: a piece never moves
};

// The sinks of a load that tell a Progress how far the mapping has come, in
// bytes of the file: each piece's share of its bytes by the records (persons
// and families) it has handed on. The pieces count on their own threads;
// every so many records the one counting tells the sum, unless another is
// telling it at that moment, so the Progress is never called from two
// threads at once.
class CountedSinks : public PieceSinks {
 public:
  CountedSinks(PieceSinks& inner, platform::Progress& progress,
               std::size_t bytes)
      : inner_(inner), progress_(progress), bytes_(bytes) {}

  void Expect(std::span<const MappedPiece> pieces) override {
    inner_.Expect(pieces);
    for (const MappedPiece& piece : pieces) pieces_.emplace_back(*this, piece);
  }
  void PersonNumbered(std::string_view xref) override {
    inner_.PersonNumbered(xref);
  }
  MappingSink& Piece(std::size_t piece) override {
    pieces_[piece].inner = &inner_.Piece(piece);
    return pieces_[piece];
  }

 private:
  // Often enough for a line drawn a few times a second, seldom enough
  // to cost nothing beside the mapping of that many records.
  static constexpr std::uint64_t kTellEvery = 4096;

  struct CountedPiece : public MappingSink {
    CountedPiece(CountedSinks& sinks, const MappedPiece& piece)
        : owner(sinks),
          bytes(piece.bytes),
          records(static_cast<std::uint64_t>(piece.persons) +
                  static_cast<std::uint64_t>(piece.families)) {}
    void Expect(int persons, int families) override {
      inner->Expect(persons, families);
    }
    void AddPerson(const MappedPerson& person, std::string_view xref) override {
      inner->AddPerson(person, xref);
      Count();
    }
    void AddFamily(const Family& family) override {
      inner->AddFamily(family);
      Count();
    }
    void Count() {
      if (++counted % kTellEvery != 0 || records == 0) return;
      done.store(bytes * std::min(counted, records) / records,
                 std::memory_order_relaxed);
      owner.Tell();
    }

    CountedSinks& owner;
    MappingSink* inner = nullptr;
    std::uint64_t bytes;
    std::uint64_t records;
    std::uint64_t counted = 0;
    std::atomic<std::uint64_t> done{0};
  };

  void Tell() {
    std::unique_lock<std::mutex> telling(telling_, std::try_to_lock);
    if (!telling.owns_lock()) return;
    std::uint64_t done = 0;
    for (const CountedPiece& piece : pieces_) {
      done += piece.done.load(std::memory_order_relaxed);
    }
    progress_.Advance(done, bytes_);
  }

  PieceSinks& inner_;
  platform::Progress& progress_;
  std::uint64_t bytes_;
  std::deque<CountedPiece> pieces_;  // made in place: a piece never moves
  std::mutex telling_;
};

// A piece for every this many bytes of the file, on up to eight threads
// (no more than the machine has cores): a smaller piece would cost its
// thread more than it saves, and a file below twice this size is read at
// once.
constexpr std::size_t kPieceBytes = 8 << 20;

std::size_t PiecesFor(std::size_t bytes, std::size_t asked) {
  if (asked > 0) return asked;
  const std::size_t threads = std::max(1u, std::thread::hardware_concurrency());
  return std::clamp<std::size_t>(bytes / kPieceBytes, 1,
                                 std::min<std::size_t>(threads, 8));
}

}  // namespace

platform::Result<GedcomModel> LoadGedcomModel(std::string_view bytes,
                                              std::size_t pieces,
                                              std::size_t keptWarnings,
                                              platform::Progress* progress) {
  pieces = PiecesFor(bytes.size(), pieces);
  while (true) {
    GedcomModel loaded;
    ModelSinks sinks(&loaded.model, bytes.size());
    std::optional<CountedSinks> counted;
    if (progress != nullptr) counted.emplace(sinks, *progress, bytes.size());
    auto warnings = MapGedcomInPieces(
        bytes, TextForm::kUtf8, pieces,
        counted ? static_cast<PieceSinks&>(*counted) : sinks, keptWarnings);
    if (!warnings.ok()) return warnings.status();
    if (sinks.Finish() || pieces == 1) {
      const family::FamilyModel& model = loaded.model;
      for (const auto& [rin, count] :
           family::SeveralBirthFamilies(model.persons(), model.lists())) {
        const std::string_view xref = model.CrossReference(rin);
        warnings->push_back(
            {0, SeveralBirthFamiliesText(xref.empty()
                                             ? "person " + std::to_string(rin)
                                             : std::string(xref),
                                         count)});
      }
      loaded.warningCount = warnings->count();
      loaded.warnings = warnings->Take();
      return loaded;
    }
    // Read at once, a file's records always hold.
    pieces = 1;
  }
}

}  // namespace gedcom
