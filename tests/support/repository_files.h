// The files of the source tree the tests read (tests/data/..., data/sample),
// named from the tree's root: the directory ORVANT_SOURCE_DIR names, which
// CTest sets, else the current directory.
#ifndef ORVANT_TESTS_SUPPORT_REPOSITORY_FILES_H_
#define ORVANT_TESTS_SUPPORT_REPOSITORY_FILES_H_

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace testing_support {

/// The host path of `path` ("tests/data/gedzip/tree.gdz").
inline std::string RepositoryPath(std::string_view path) {
  const char* root = std::getenv("ORVANT_SOURCE_DIR");
  return std::string(root != nullptr ? root : ".") + "/" + std::string(path);
}

/// The bytes of `path`; empty when it cannot be read.
inline std::string RepositoryFile(std::string_view path) {
  std::ifstream in(RepositoryPath(path), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace testing_support

#endif  // ORVANT_TESTS_SUPPORT_REPOSITORY_FILES_H_
