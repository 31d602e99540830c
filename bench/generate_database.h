// A large, deterministic database for benchmarks: the same persons, names,
// dates, places and families on every machine and every run.
#ifndef ORVANT_BENCH_GENERATE_DATABASE_H_
#define ORVANT_BENCH_GENERATE_DATABASE_H_

#include <string>

#include "gedcom/family_tree.h"
#include "platform/file_system.h"
#include "platform/status.h"

namespace bench {

/// A tree of `individuals` persons (at most 32767): 200 founders, then
/// couples with one to six children each, generation after generation, some
/// persons marrying twice. Texts stay well below the limit of distinct names.
gedcom::FamilyTree GenerateFamilyTree(int individuals = 32767);

/// Writes the tree of GenerateFamilyTree as a new database into the existing
/// `directory` (which must hold no database yet) through the importer's
/// writer.
platform::Status GenerateLargeDatabase(platform::FileSystem& files,
                                       std::string directory,
                                       int individuals = 32767);

/// A deep pedigree with heavy collapse, standing for old royal and noble
/// trees: `couples` couples in each of `generations` generations (the first
/// are founders), every couple's son marrying a daughter of another couple
/// of the same generation, and couples / 2 children more in each generation
/// who do not marry. Every line runs the whole depth, and a person of the
/// last generation descends from every couple above it by a great many
/// paths. About (2 couples + couples / 2) x generations persons.
gedcom::FamilyTree GenerateDeepPedigree(int generations = 180,
                                        int couples = 10);

/// Writes the tree of GenerateDeepPedigree into `directory` as
/// GenerateLargeDatabase does.
platform::Status GenerateDeepDatabase(platform::FileSystem& files,
                                      std::string directory);

}  // namespace bench

#endif  // ORVANT_BENCH_GENERATE_DATABASE_H_
