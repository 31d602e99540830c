// The I/O floor of a batch report, as a whole process: reads the three
// database files whole (or, with --file, one GEDCOM file) and writes one
// file of a given size, and nothing else. A report timed as a process
// (orvant --report ... --output FILE) is set against this process timed
// the same way.
//
// Usage: io_floor DIRECTORY BYTES OUTPUT, or io_floor --file FILE BYTES
// OUTPUT
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  const bool oneFile = argc == 5 && std::string(argv[1]) == "--file";
  if (argc != 4 && !oneFile) {
    std::fprintf(stderr,
                 "usage: io_floor DIRECTORY BYTES OUTPUT\n"
                 "       io_floor --file FILE BYTES OUTPUT\n");
    return 2;
  }
  if (oneFile) ++argv;  // the rest as for a database
  const std::string source = argv[1];
  std::vector<std::string> paths;
  if (oneFile) {
    paths.push_back(source);
  } else {
    for (const char* name : {"INDIV2.DAT", "MARR2.DAT", "NAME2.DAT"}) {
      paths.push_back(source + "/" + name);
    }
  }
  std::vector<char> buffer(1 << 20);
  for (const std::string& name : paths) {
    const int fd = open(name.c_str(), O_RDONLY);
    if (fd < 0) {
      std::perror(name.c_str());
      return 1;
    }
    while (read(fd, buffer.data(), buffer.size()) > 0) {
    }
    close(fd);
  }
  const std::string bytes(std::strtoul(argv[2], nullptr, 10), 'x');
  // Appended, as the report appends to its output file.
  const int out = open(argv[3], O_WRONLY | O_CREAT | O_APPEND, 0666);
  if (out < 0 || write(out, bytes.data(), bytes.size()) !=
                     static_cast<ssize_t>(bytes.size())) {
    std::perror(argv[3]);
    return 1;
  }
  return close(out) == 0 ? 0 : 1;
}
