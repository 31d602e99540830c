#include "platform/posix/posix_file_system.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/perf_event.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "platform/ascii_case.h"
#include "platform/cp437.h"
#include "platform/host_text.h"
#include "tests/support/memory_file_system.h"

namespace platform::posix {
namespace {

// A temporary tree:
//   Home/Me/Paf/indiv2.dat  NAME2.DAT  print.dat  .hidden  .HiddenDir/
//   plainfile   empty/
class PosixFileSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X letters, so this has to be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/orvant-fs-test.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    // Parents come before children, because mkdir makes one level at a time.
    MakeDirectory("Home");
    MakeDirectory("Home/Me");
    MakeDirectory("Home/Me/Paf");
    MakeDirectory("Home/Me/Paf/.HiddenDir");
    MakeDirectory("empty");
    MakeFile("Home/Me/Paf/indiv2.dat", "0123456789");
    MakeFile("Home/Me/Paf/NAME2.DAT", "names");
    MakeFile("Home/Me/Paf/print.dat", "old\r\n");
    MakeFile("Home/Me/Paf/.hidden", "");
    MakeFile("plainfile", "x");
    // Built last, since the drives need the name mkdtemp chose. B leads to a directory that is
    // never made and D is left out, which gives two different kinds of failing drive. The second
    // argument is where relative paths start.
    files_ = std::make_unique<PosixFileSystem>(
        DriveMap{
            {'A', root_ + "/Home"}, {'B', root_ + "/missing"}, {'C', root_}},
        root_);
  }
  void TearDown() override {
    std::string command = "rm -rf '" + root_ + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
  }

  // An ASSERT in a helper leaves only the helper, so after a failed mkdir the failure is recorded
  // but the calling test goes on.
  void MakeDirectory(const std::string& name) {
    ASSERT_EQ(mkdir((root_ + "/" + name).c_str(), 0755), 0) << name;
  }
  void MakeFile(const std::string& name, const std::string& contents) {
    // The unnamed stream is closed at the end of the statement, so the contents are on disk before
    // the next call looks at them.
    std::ofstream(root_ + "/" + name, std::ios::binary) << contents;
  }
  // A missing file reads as an empty string, so this cannot tell missing from empty; HostExists
  // can.
  std::string HostContents(const std::string& name) {
    std::ifstream in(root_ + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Takes the name exactly as spelled, so on a case-sensitive disk it tells print.dat from
  // PRINT.DAT.
  bool HostExists(const std::string& name) {
    return access((root_ + "/" + name).c_str(), F_OK) == 0;
  }

  std::string root_;
  std::unique_ptr<PosixFileSystem> files_;
};

// The last part may be a pattern, which holds when some directory matches it: M* and ?E both match
// Me. A closing backslash makes no difference to a directory.
TEST_F(PosixFileSystemTest, DirectoryExistsRules) {
  const std::pair<const char*, bool> cases[] = {
      {"", false},
      {"A:\\", true},
      {"a:", true},
      {"B:\\", false},  // mapped to a directory that is not there
      {"D:\\", false},  // not mapped: a drive that is not ready
      {"D:\\PAF\\", false},
      {"\\", true},
      {"C:\\HOME\\ME\\PAF\\", true},
      {"c:/home/me/paf", true},
      {"A:\\ME\\PAF\\", true},
      {"HOME\\ME\\PAF\\", true},                   // from the current directory
      {"C:\\HOME\\ME\\PAF\\INDIV2.DAT\\", false},  // a file is no directory
      {"C:\\PLAINFILE", false},
      {"C:\\HOME\\ME\\PAF\\.HIDDENDIR\\", true},
      {"C:\\HOME\\M*\\", true},
      {"C:\\HOME\\?E", true},
      {"C:\\HOME\\X*", false},
      {"C:\\HOME\\ME\\PAF\\*.DAT", false},  // only files match
      {"C:\\NOWHERE\\", false},
      {"C:\\NOWHERE\\PAF\\", false},
  };
  // EXPECT does not leave the loop, so each row is tried, and the streamed path tells which one
  // failed.
  for (const auto& [path, expected] : cases) {
    EXPECT_EQ(files_->DirectoryExists(path), expected) << path;
  }
}

TEST_F(PosixFileSystemTest, FileExistsRules) {
  const std::pair<const char*, bool> cases[] = {
      {"", false},
      {"C:\\HOME\\ME\\PAF\\INDIV2.DAT", true},
      {"C:\\HOME\\ME\\PAF\\name2.dat", true},
      {"A:ME\\PAF\\NAME2.DAT", true},
      {"C:\\HOME\\ME\\PAF\\.HIDDEN", true},
      {"C:\\HOME\\ME\\PAF", false},  // a directory is no file
      {"C:\\HOME\\ME\\PAF\\*.DAT", true},
      {"C:\\HOME\\ME\\PAF\\*.CFG", false},
      {"C:\\HOME\\ME\\PAF\\ORVANT.CFG", false},
      {"C:\\PLAINFILE\\", false},
      {"B:\\NAME2.DAT", false},
      {"D:\\NAME2.DAT", false},
  };
  for (const auto& [path, expected] : cases) {
    EXPECT_EQ(files_->FileExists(path), expected) << path;
  }
}

// A name is a directory or a regular file by the rules of DirectoryExists
// and FileExists; a device or a FIFO is there as neither.
TEST_F(PosixFileSystemTest, KindOfEntryTellsWhatANameIs) {
  ASSERT_EQ(mkfifo((root_ + "/Home/pipe").c_str(), 0600), 0);
  const std::pair<const char*, EntryKind> cases[] = {
      {"", EntryKind::kMissing},
      {"A:\\", EntryKind::kDirectory},
      {"C:\\HOME\\ME\\PAF\\", EntryKind::kDirectory},
      {"c:/home/me/paf", EntryKind::kDirectory},
      {"C:\\HOME\\ME\\PAF\\name2.dat", EntryKind::kRegularFile},
      {"C:\\HOME\\ME\\PAF\\*.DAT", EntryKind::kRegularFile},
      {"C:\\HOME\\PIPE", EntryKind::kOther},
      {"C:\\HOME\\PIPE\\", EntryKind::kMissing},
      {"C:\\HOME\\ME\\PAF\\ORVANT.CFG", EntryKind::kMissing},
      {"D:\\NAME2.DAT", EntryKind::kMissing},
  };
  for (const auto& [path, expected] : cases) {
    EXPECT_EQ(files_->KindOfEntry(path), expected) << path;
  }
  PosixFileSystem devices(DriveMap{{'C', "/dev"}}, "/dev");
  EXPECT_EQ(devices.KindOfEntry("C:\\NULL"), EntryKind::kOther);
  EXPECT_EQ(devices.KindOfEntry("null"), EntryKind::kOther);
}

TEST_F(PosixFileSystemTest, UpperCasedHostPathFindsTheDirectory) {
  // What the session makes of a directory typed on the command line.
  auto dos = HostToDosPath(root_ + "/Home/Me/Paf/");
  ASSERT_TRUE(dos.ok());
  std::string upper = *dos;
  // This also changes the parts above the tree, so /tmp and the mkdtemp name must be found by case
  // as well.
  for (char& c : upper) c = platform::UpperAscii(c);
  EXPECT_TRUE(files_->DirectoryExists(upper)) << upper;
  EXPECT_TRUE(files_->FileExists(upper + "INDIV2.DAT"));
  auto host = files_->ResolveExisting(upper + "INDIV2.DAT");
  ASSERT_TRUE(host.ok());
  EXPECT_EQ(*host, root_ + "/Home/Me/Paf/indiv2.dat");
}

// A host path from the command line opens as typed whatever its letters,
// and the PAF file names below it are still matched without regard to case.
TEST_F(PosixFileSystemTest, HostPathsOutsideCodePage437OpenAsTyped) {
  // The first literal is cut before the d because a hex escape takes in every hex digit that
  // follows it, and d is one.
  for (const std::string name : {"\xC5\x81\xC3\xB3"
                                 "d\xC5\xBA",     // Łódź
                                 "caf\xE9",       // Latin-1, not UTF-8
                                 "o\xCC\x81"}) {  // o and a combining accent
    SCOPED_TRACE(name);
    MakeDirectory(name);
    MakeDirectory(name + "/Paf");
    MakeFile(name + "/tree.ged", "0 HEAD\n");
    MakeFile(name + "/Paf/indiv2.dat", "0123456789");
    const std::string directory = HostToProgramText(root_ + "/" + name);

    EXPECT_TRUE(files_->DirectoryExists(directory));
    auto gedcom = files_->ReadWholeFile(directory + "/tree.ged");
    ASSERT_TRUE(gedcom.ok()) << gedcom.status().message();
    EXPECT_EQ(*gedcom, "0 HEAD\n");
    EXPECT_TRUE(files_->FileExists(directory + "/PAF/INDIV2.DAT"));
    // Both separators may stand in one path. PAF is found as Paf, while the parts before it keep
    // their host bytes.
    auto host = files_->ResolveExisting(directory + "/PAF\\INDIV2.DAT");
    ASSERT_TRUE(host.ok()) << host.status().message();
    EXPECT_EQ(*host, root_ + "/" + name + "/Paf/indiv2.dat");

    ASSERT_TRUE(WriteWholeFile(*files_, directory + "/out.txt", "report",
                               WriteMode::kAppend)
                    .ok());
    EXPECT_EQ(HostContents(name + "/out.txt"), "report");

    // A failure names the path so that it reads back as typed.
    auto missing = files_->OpenForReading(directory + "/missing.ged");
    ASSERT_FALSE(missing.ok());
    // rfind with position 0 gives 0 only when the message begins with the path, so this is a
    // prefix test.
    EXPECT_EQ(ProgramToHostText(missing.status().message())
                  .rfind(root_ + "/" + name + "/missing.ged", 0),
              0u)
        << missing.status().message();
  }
  // The same text without its marks names something else.
  EXPECT_FALSE(files_->FileExists(Utf8ToCp437(root_ + "/\xC5\x81\xC3\xB3"
                                                      "d\xC5\xBA/tree.ged")));
}

// Of two siblings that differ only in case, the one spelled exactly is the
// one meant; the other is found only when no name matches exactly.
TEST_F(PosixFileSystemTest, AnExactNameWinsOverAMatchByCase) {
  MakeDirectory("x");
  MakeDirectory("x/data");
  // The two names can stand side by side only on a case-sensitive disk; elsewhere this mkdir fails
  // and the test says so.
  MakeDirectory("x/DATA");
  MakeFile("x/data/f", "lower");
  MakeFile("x/DATA/f", "upper");
  for (const char* dir : {"data", "DATA"}) {
    auto host = files_->ResolveExisting(root_ + "/x/" + dir + "/f");
    ASSERT_TRUE(host.ok()) << dir;
    EXPECT_EQ(*host, root_ + "/x/" + dir + "/f");
  }
  // Data equals neither name, so both match by case alone. A (65) sorts before a (97), which puts
  // DATA ahead of data.
  auto host = files_->ResolveExisting(root_ + "/x/Data/f");
  ASSERT_TRUE(host.ok());
  EXPECT_EQ(*host, root_ + "/x/DATA/f");  // the first in byte order
}

TEST_F(PosixFileSystemTest, CheckWritableCreatesNothingAndSaysWhy) {
  EXPECT_TRUE(files_->CheckWritable("C:\\HOME\\ME\\PAF\\PRINT.DAT").ok());
  EXPECT_TRUE(files_->CheckWritable("C:\\empty\\new.txt").ok());
  // The check just above said yes to a name that does not exist, and it must not have made the
  // file to find out.
  EXPECT_FALSE(HostExists("empty/new.txt"));
  EXPECT_EQ(files_->CheckWritable("C:\\nowhere\\new.txt").message(),
            "no such directory");
  EXPECT_EQ(files_->CheckWritable("C:\\empty").message(), "it is a directory");
  // Root may write whatever the mode bits say, so the refusals below would not occur. The
  // expectations above have already run.
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  // Making a new file takes write permission on its directory; for an existing file, as with
  // plainfile below, the file's own mode decides.
  ASSERT_EQ(chmod((root_ + "/empty").c_str(), 0555), 0);
  EXPECT_EQ(files_->CheckWritable("C:\\empty\\new.txt").message(),
            "no permission to create it");
  ASSERT_EQ(chmod((root_ + "/plainfile").c_str(), 0444), 0);
  EXPECT_EQ(files_->CheckWritable("C:\\plainfile").message(),
            "no permission to write it");
  ASSERT_EQ(chmod((root_ + "/empty").c_str(), 0755), 0);
}

TEST_F(PosixFileSystemTest, NamesFoundByCaseFollowChangesOnDisk) {
  const char* path = "C:\\HOME\\ME\\PAF\\INDIV2.DAT";
  // This first lookup gives the file system a spelling it could remember; the steps after it show
  // that such a memory must not outlive the file.
  ASSERT_TRUE(files_->FileExists(path));
  ASSERT_EQ(unlink((root_ + "/Home/Me/Paf/indiv2.dat").c_str()), 0);
  EXPECT_FALSE(files_->FileExists(path));
  EXPECT_FALSE(files_->OpenForReading(path).ok());
  // The new spelling differs from the old one, so an answer built from the earlier name would
  // point to nothing.
  MakeFile("Home/Me/Paf/Indiv2.Dat", "new");
  auto host = files_->ResolveExisting(path);
  ASSERT_TRUE(host.ok());
  EXPECT_EQ(*host, root_ + "/Home/Me/Paf/Indiv2.Dat");
}

// Directories are remembered once found; one that is renamed away, or
// replaced by another spelled differently, is looked up again.
TEST_F(PosixFileSystemTest, RememberedDirectoriesFollowChangesOnDisk) {
  const char* path = "C:\\HOME\\ME\\PAF\\INDIV2.DAT";
  // Opening the file walks through Home/Me/Paf, so that directory has been found once before it is
  // renamed.
  ASSERT_TRUE(files_->OpenForReading(path).ok());
  ASSERT_EQ(rename((root_ + "/Home/Me/Paf").c_str(),
                   (root_ + "/Home/Me/Old").c_str()),
            0);
  EXPECT_FALSE(files_->FileExists(path));
  EXPECT_EQ(files_->OpenForReading(path).status().code(),
            StatusCode::kNotFound);
  // PAF now has to lead to pAf, a different directory under a third spelling.
  MakeDirectory("Home/Me/pAf");
  MakeFile("Home/Me/pAf/Indiv2.dat", "moved");
  auto read = files_->ReadWholeFile(path);
  ASSERT_TRUE(read.ok()) << read.status().message();
  EXPECT_EQ(*read, "moved");
  // The same directory changes its spelling once more, this time just before a write, so creating
  // a file must also look the directory up again.
  ASSERT_EQ(rename((root_ + "/Home/Me/pAf").c_str(),
                   (root_ + "/Home/Me/PaF").c_str()),
            0);
  ASSERT_TRUE(WriteWholeFile(*files_, "C:\\HOME\\ME\\PAF\\OUT.TXT", "x",
                             WriteMode::kAppend)
                  .ok());
  EXPECT_EQ(HostContents("Home/Me/PaF/OUT.TXT"), "x");
}

TEST_F(PosixFileSystemTest, ReadAtGivesShortReadsAtTheEnd) {
  auto file = files_->OpenForReading("C:\\HOME\\ME\\PAF\\INDIV2.DAT");
  ASSERT_TRUE(file.ok()) << file.status().message();
  std::string bytes;
  ASSERT_TRUE((*file)->ReadAt(2, 3, &bytes).ok());
  EXPECT_EQ(bytes, "234");
  // The file holds 10 bytes, so 5 asked for at offset 8 give the 2 that are left. The result
  // replaces the earlier contents of bytes and is not added to them.
  ASSERT_TRUE((*file)->ReadAt(8, 5, &bytes).ok());
  EXPECT_EQ(bytes, "89");
  // An offset past the end is a success with no bytes, not an error.
  ASSERT_TRUE((*file)->ReadAt(1000, 5, &bytes).ok());
  EXPECT_EQ(bytes, "");
  auto size = (*file)->Size();
  ASSERT_TRUE(size.ok());
  EXPECT_EQ(*size, 10u);
}

TEST_F(PosixFileSystemTest, ReadingNeverCreatesAndFailsAsValues) {
  auto missing = files_->OpenForReading("C:\\HOME\\ME\\PAF\\MARR2.DAT");
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.status().code(), StatusCode::kNotFound);
  EXPECT_NE(missing.status().message().find("MARR2.DAT"), std::string::npos);
  // Neither the spelling asked for nor a lower-case one may appear after a failed read.
  EXPECT_FALSE(HostExists("Home/Me/Paf/MARR2.DAT"));
  EXPECT_FALSE(HostExists("Home/Me/Paf/marr2.dat"));

  // An unmapped drive has its own code, so a caller can tell it from a missing file.
  EXPECT_EQ(files_->OpenForReading("D:\\INDIV2.DAT").status().code(),
            StatusCode::kNotReady);
  EXPECT_FALSE(files_->OpenForReading("C:\\HOME").ok());  // a directory

  auto whole = files_->ReadWholeFile("c:\\home\\me\\paf\\print.dat");
  ASSERT_TRUE(whole.ok());
  EXPECT_EQ(*whole, "old\r\n");
}

// The real file system whose open files change the file on disk before
// each of their first `changes` reads, as another program writing to it
// would while it is read.
class ChangingFileSystem : public PosixFileSystem {
 public:
  ChangingFileSystem(DriveMap drives, std::string currentDirectory,
                     std::function<void()> change, int changes)
      : PosixFileSystem(std::move(drives), std::move(currentDirectory)),
        change_(std::move(change)),
        changes_(changes) {}

  Result<std::unique_ptr<ReadableFile>> OpenForReading(
      std::string_view path) override {
    auto file = PosixFileSystem::OpenForReading(path);
    if (!file.ok()) return file;
    return std::unique_ptr<ReadableFile>(
        new ChangingFile(std::move(*file), this));
  }

 private:
  class ChangingFile : public ReadableFile {
   public:
    ChangingFile(std::unique_ptr<ReadableFile> file, ChangingFileSystem* owner)
        : file_(std::move(file)), owner_(owner) {}
    Status ReadAt(std::uint64_t offset, std::size_t length,
                  std::string* bytes) override {
      if (owner_->changes_ > 0) {
        --owner_->changes_;
        owner_->change_();
      }
      return file_->ReadAt(offset, length, bytes);
    }
    Result<std::uint64_t> Size() override { return file_->Size(); }

   private:
    std::unique_ptr<ReadableFile> file_;
    ChangingFileSystem* owner_;
  };

  std::function<void()> change_;
  int changes_;
};

TEST_F(PosixFileSystemTest, AWholeFileThatChangesWhileReadIsAFailure) {
  const std::string host = root_ + "/Home/Me/Paf/indiv2.dat";
  const auto shorten = [&] { ASSERT_EQ(truncate(host.c_str(), 4), 0); };
  const auto append = [&] {
    std::ofstream(host, std::ios::binary | std::ios::app)
        << std::string(100000, 'x');
  };
  const struct {
    std::function<void()> change;
    int changes;
    const char* failure;  // nullptr: read whole
  } cases[] = {
      {append, 0, nullptr},
      {shorten, 1,
       "C:\\HOME\\ME\\PAF\\INDIV2.DAT: changed while it was read: it is "
       "shorter than when it was opened"},
      {append, 1, "C:\\HOME\\ME\\PAF\\INDIV2.DAT: grew while it was read"},
      // Appended to at every read, as a log another program writes: one
      // read of the size it had, and the byte past it tells.
      {append, 100, "C:\\HOME\\ME\\PAF\\INDIV2.DAT: grew while it was read"},
  };
  for (const auto& c : cases) {
    MakeFile("Home/Me/Paf/indiv2.dat", "0123456789");
    ChangingFileSystem files(DriveMap{{'C', root_}}, root_, c.change,
                             c.changes);
    auto whole = files.ReadWholeFile("C:\\HOME\\ME\\PAF\\INDIV2.DAT");
    if (c.failure == nullptr) {
      ASSERT_TRUE(whole.ok()) << whole.status().message();
      EXPECT_EQ(*whole, "0123456789");
      continue;
    }
    ASSERT_FALSE(whole.ok()) << c.failure;
    EXPECT_EQ(whole.status().code(), StatusCode::kIoError);
    EXPECT_EQ(whole.status().message(), c.failure);

    // The fake of the tests fails as the real one does.
    testing_support::MemoryFileSystem fake;
    fake.AddFile("C:\\HOME\\ME\\PAF\\INDIV2.DAT", "0123456789");
    fake.ChangeWhileRead("C:\\HOME\\ME\\PAF\\INDIV2.DAT",
                         HostContents("Home/Me/Paf/indiv2.dat"));
    auto faked = fake.ReadWholeFile("C:\\HOME\\ME\\PAF\\INDIV2.DAT");
    ASSERT_FALSE(faked.ok());
    EXPECT_EQ(faked.status().code(), StatusCode::kIoError);
    EXPECT_EQ(faked.status().message(), c.failure);
    EXPECT_TRUE(fake.ReadWholeFile("C:\\HOME\\ME\\PAF\\INDIV2.DAT").ok());
  }
}

// A FIFO has no size to read up to, and a writer may never come: it is
// refused at once, by its name.
TEST_F(PosixFileSystemTest, AWholeFileIsNeverReadFromAFifo) {
  ASSERT_EQ(mkfifo((root_ + "/pipe").c_str(), 0600), 0);
  auto whole = files_->ReadWholeFile("C:\\PIPE");
  ASSERT_FALSE(whole.ok());
  EXPECT_EQ(whole.status().message().rfind("C:\\PIPE: ", 0), 0u)
      << whole.status().message();
}

// Counts the page faults this thread takes by trapping, as the processor
// raises them; pages a system call makes at once are none of them.
class TrappedFaults {
 public:
  TrappedFaults() {
    perf_event_attr attributes{};
    attributes.type = PERF_TYPE_SOFTWARE;
    attributes.size = sizeof attributes;
    attributes.config = PERF_COUNT_SW_PAGE_FAULTS;
    fd_ = static_cast<int>(
        syscall(SYS_perf_event_open, &attributes, 0, -1, -1, 0));
  }
  ~TrappedFaults() {
    if (fd_ >= 0) close(fd_);
  }
  TrappedFaults(const TrappedFaults&) = delete;
  TrappedFaults& operator=(const TrappedFaults&) = delete;
  bool ok() const { return fd_ >= 0; }
  long long count() const {
    long long n = -1;
    return read(fd_, &n, sizeof n) == sizeof n ? n : -1;
  }

 private:
  int fd_ = -1;
};

// A large file is read into memory whose pages are made at once, not by a
// page fault each (6,144 for these 24 MiB on 4 KiB pages); what is read is
// the file, whole.
TEST_F(PosixFileSystemTest, ALargeFileIsReadWithoutAFaultPerPage) {
  void* probe = mmap(nullptr, 4096, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(probe, MAP_FAILED);
  const bool populates = madvise(probe, 4096, MADV_POPULATE_WRITE) == 0;
  munmap(probe, 4096);
  TrappedFaults faults;
  if (!populates || !faults.ok()) {
    GTEST_SKIP() << "the kernel cannot make pages at once or count faults";
  }
  std::string contents(24 << 20, 'x');
  for (std::size_t i = 0; i < contents.size(); i += 4093) {
    contents[i] = static_cast<char>('a' + i % 26);
  }
  MakeFile("large.ged", contents);
  const long long before = faults.count();
  auto whole = files_->ReadWholeFile("C:\\LARGE.GED");
  const long long taken = faults.count() - before;
  ASSERT_TRUE(whole.ok()) << whole.status().message();
  EXPECT_LT(taken, 3000);
  EXPECT_TRUE(*whole == contents);

  // A small read as ever.
  std::string small;
  ASSERT_TRUE(
      (*files_->OpenForReading("C:\\LARGE.GED"))->ReadAt(0, 100, &small).ok());
  EXPECT_EQ(small, contents.substr(0, 100));
}

TEST_F(PosixFileSystemTest, WritingCreatesAsSpelledAndFindsExistingNames) {
  // An existing file is written under its own name, whatever the case.
  ASSERT_TRUE(WriteWholeFile(*files_, "C:\\HOME\\ME\\PAF\\PRINT.DAT", "new\r\n",
                             WriteMode::kAppend)
                  .ok());
  EXPECT_EQ(HostContents("Home/Me/Paf/print.dat"), "old\r\nnew\r\n");
  EXPECT_FALSE(HostExists("Home/Me/Paf/PRINT.DAT"));

  // kCreate drops what was there: the 10 bytes left by the append become the single x, still under
  // the lower-case name.
  ASSERT_TRUE(WriteWholeFile(*files_, "C:\\HOME\\ME\\PAF\\print.dat", "x",
                             WriteMode::kCreate)
                  .ok());
  EXPECT_EQ(HostContents("Home/Me/Paf/print.dat"), "x");

  // A new file gets its name as spelled, in the directory found.
  ASSERT_TRUE(WriteWholeFile(*files_, "C:\\HOME\\ME\\PAF\\OV.IDX", "a",
                             WriteMode::kAppend)
                  .ok());
  EXPECT_EQ(HostContents("Home/Me/Paf/OV.IDX"), "a");

  // Only the file itself can be created; a missing directory on the way is an error.
  EXPECT_EQ(files_->OpenForWriting("C:\\NOWHERE\\X.DAT", WriteMode::kCreate)
                .status()
                .code(),
            StatusCode::kNotFound);
  EXPECT_EQ(
      files_->OpenForWriting("D:\\X.DAT", WriteMode::kCreate).status().code(),
      StatusCode::kNotReady);
}

TEST_F(PosixFileSystemTest, RenameReplacesAndRemoveReportsMissing) {
  MakeFile("Home/Me/Paf/children.dat", "1\r\n");
  MakeFile("Home/Me/Paf/parents.dat", "2\r\n");
  // The target already exists. It is replaced, and the source's contents, 1, are what remain under
  // the target's name.
  ASSERT_TRUE(files_
                  ->Rename("C:\\HOME\\ME\\PAF\\CHILDREN.DAT",
                           "C:\\HOME\\ME\\PAF\\PARENTS.DAT")
                  .ok());
  EXPECT_FALSE(HostExists("Home/Me/Paf/children.dat"));
  EXPECT_EQ(HostContents("Home/Me/Paf/parents.dat"), "1\r\n");

  ASSERT_TRUE(files_->Remove("C:\\HOME\\ME\\PAF\\PARENTS.DAT").ok());
  EXPECT_FALSE(HostExists("Home/Me/Paf/parents.dat"));
  EXPECT_EQ(files_->Remove("C:\\HOME\\ME\\PAF\\PARENTS.DAT").code(),
            StatusCode::kNotFound);
  EXPECT_EQ(files_->Rename("C:\\NONE.DAT", "C:\\OTHER.DAT").code(),
            StatusCode::kNotFound);
}

TEST_F(PosixFileSystemTest, TemporaryDirectoryRoundTrips) {
  auto directory = files_->MakeTemporaryDirectory();
  ASSERT_TRUE(directory.ok()) << directory.status().message();
  // The closing backslash is part of the result, so a file name can be joined straight on, as is
  // done below.
  ASSERT_EQ(directory->back(), '\\');
  EXPECT_TRUE(files_->DirectoryExists(*directory));
  ASSERT_TRUE(
      WriteWholeFile(*files_, *directory + "WORK.DAT", "w", WriteMode::kCreate)
          .ok());
  // Removal does not reach into the directory, so its files have to go first.
  EXPECT_FALSE(files_->RemoveDirectory(*directory).ok());  // not empty
  ASSERT_TRUE(files_->Remove(*directory + "WORK.DAT").ok());
  ASSERT_TRUE(files_->RemoveDirectory(*directory).ok());
  EXPECT_FALSE(files_->DirectoryExists(*directory));
}

TEST_F(PosixFileSystemTest, FullDiskIsNoSpace) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  // A path without a drive letter starts at the host's root, so this is /dev/full. That device
  // opens normally and then refuses each write as if the disk were full.
  auto file = files_->OpenForWriting("\\dev\\full", WriteMode::kAppend);
  ASSERT_TRUE(file.ok()) << file.status().message();
  Status written = (*file)->Write("bytes");
  EXPECT_EQ(written.code(), StatusCode::kNoSpace);
  // The message gives the path in the program's spelling, with backslashes.
  EXPECT_NE(written.message().find("\\dev\\full"), std::string::npos);
}

// Identity is the file's, not its spelling's: another case, a hard link and
// a symbolic link name the same file; a copy of it does not.
TEST_F(PosixFileSystemTest, SameFileIsTheSameDeviceAndInode) {
  ASSERT_EQ(link((root_ + "/Home/Me/Paf/indiv2.dat").c_str(),
                 (root_ + "/hard.dat").c_str()),
            0);
  ASSERT_EQ(symlink("Home/Me/Paf/indiv2.dat", (root_ + "/soft.dat").c_str()),
            0);
  MakeFile("copy.dat", "0123456789");
  const std::string indiv = "C:\\HOME\\ME\\PAF\\INDIV2.DAT";
  const std::pair<const char*, bool> cases[] = {
      {"C:\\Home\\Me\\Paf\\indiv2.dat", true},
      {"A:\\ME\\PAF\\..\\PAF\\INDIV2.DAT", true},
      {"C:\\HARD.DAT", true},
      {"SOFT.DAT", true},
      {"C:\\COPY.DAT", false},
      {"C:\\HOME\\ME\\PAF\\NAME2.DAT", false},
      {"C:\\MISSING.DAT", false},
      {"D:\\INDIV2.DAT", false},
  };
  for (const auto& [path, same] : cases) {
    EXPECT_EQ(files_->SameFile(path, indiv), same) << path;
    EXPECT_EQ(files_->SameFile(indiv, path), same) << path;
  }
  EXPECT_FALSE(files_->SameFile("C:\\MISSING.DAT", "C:\\MISSING.DAT"));
}

// A pending file replaces its file only at Commit, keeping the old one's
// permission bits; dropped, it leaves the old file and no work file.
TEST_F(PosixFileSystemTest, APendingFileReplacesItsFileWholeAtCommit) {
  MakeFile("out.html", "old page");
  ASSERT_EQ(chmod((root_ + "/out.html").c_str(), 0640), 0);
  {
    auto pending = files_->CreatePending("C:\\OUT.HTML", "out.html.new",
                                         Placing::kReplace);
    ASSERT_TRUE(pending.ok()) << pending.status().message();
    ASSERT_TRUE((*pending)->Write("new ").ok());
    ASSERT_TRUE((*pending)->Write("page").ok());
    EXPECT_EQ(HostContents("out.html"), "old page");
    EXPECT_EQ(HostContents("out.html.new"), "new page");
    ASSERT_TRUE((*pending)->Commit().ok());
  }
  EXPECT_EQ(HostContents("out.html"), "new page");
  EXPECT_FALSE(HostExists("out.html.new"));
  struct stat info;
  ASSERT_EQ(stat((root_ + "/out.html").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);

  {
    auto dropped = files_->CreatePending("C:\\OUT.HTML", "out.html.new",
                                         Placing::kReplace);
    ASSERT_TRUE(dropped.ok());
    ASSERT_TRUE((*dropped)->Write("half a pa").ok());
  }
  EXPECT_EQ(HostContents("out.html"), "new page");
  EXPECT_FALSE(HostExists("out.html.new"));

  // A new file is made whole too.
  auto fresh =
      files_->CreatePending("C:\\EMPTY\\new.csv", "new.csv.new", Placing::kNew);
  ASSERT_TRUE(fresh.ok());
  ASSERT_TRUE((*fresh)->Write("a,b\n").ok());
  ASSERT_TRUE((*fresh)->Commit().ok());
  EXPECT_EQ(HostContents("empty/new.csv"), "a,b\n");
  EXPECT_EQ(files_->CreatePending("C:\\NOWHERE\\x", "x.new", Placing::kReplace)
                .status()
                .code(),
            StatusCode::kNotFound);
}

// An output named through a link replaces the link's target, in the
// target's directory; the link stays a link.
TEST_F(PosixFileSystemTest, APendingFileReplacesALinksTarget) {
  MakeFile("empty/page.html", "old");
  ASSERT_EQ(symlink("empty/page.html", (root_ + "/link.html").c_str()), 0);
  auto pending = files_->CreatePending("C:\\LINK.HTML", "link.html.new",
                                       Placing::kReplace);
  ASSERT_TRUE(pending.ok()) << pending.status().message();
  EXPECT_TRUE(HostExists("empty/link.html.new"));
  ASSERT_TRUE((*pending)->Write("new").ok());
  ASSERT_TRUE((*pending)->Commit().ok());
  EXPECT_EQ(HostContents("empty/page.html"), "new");
  struct stat info;
  ASSERT_EQ(lstat((root_ + "/link.html").c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  EXPECT_FALSE(HostExists("empty/link.html.new"));

  // A link to a file yet to be made leads to where it is made.
  ASSERT_EQ(symlink("empty/made.html", (root_ + "/ahead.html").c_str()), 0);
  auto ahead = files_->CreatePending("C:\\AHEAD.HTML", "ahead.html.new",
                                     Placing::kReplace);
  ASSERT_TRUE(ahead.ok()) << ahead.status().message();
  ASSERT_TRUE((*ahead)->Write("made").ok());
  ASSERT_TRUE((*ahead)->Commit().ok());
  EXPECT_EQ(HostContents("empty/made.html"), "made");
  ASSERT_EQ(lstat((root_ + "/ahead.html").c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
}

// No work file or new file is ever made through a link that is there: a
// work name taken by a link gives another name, and kNew refuses a name a
// link holds, dangling or not, then or at Commit.
TEST_F(PosixFileSystemTest, APendingFileIsNeverCreatedThroughALink) {
  MakeFile("Home/secret", "keep");
  ASSERT_EQ(symlink("Home/secret", (root_ + "/ORVANT.NEW").c_str()), 0);
  ASSERT_EQ(symlink("Home/made", (root_ + "/INDIV2.DAT").c_str()), 0);
  {
    auto pending = files_->CreatePending("C:\\ORVANT.CFG", "ORVANT.NEW",
                                         Placing::kReplace);
    ASSERT_TRUE(pending.ok()) << pending.status().message();
    EXPECT_TRUE(HostExists("ORVANT.NEW.1"));
    ASSERT_TRUE((*pending)->Write("settings").ok());
    ASSERT_TRUE((*pending)->Commit().ok());
  }
  EXPECT_EQ(HostContents("ORVANT.CFG"), "settings");
  EXPECT_EQ(HostContents("Home/secret"), "keep");
  EXPECT_FALSE(HostExists("ORVANT.NEW.1"));

  auto refused =
      files_->CreatePending("C:\\INDIV2.DAT", "INDIV2.NEW", Placing::kNew);
  EXPECT_FALSE(refused.ok());
  EXPECT_FALSE(HostExists("Home/made"));
  EXPECT_FALSE(HostExists("INDIV2.NEW"));

  auto late =
      files_->CreatePending("C:\\MARR2.DAT", "MARR2.NEW", Placing::kNew);
  ASSERT_TRUE(late.ok());
  ASSERT_TRUE((*late)->Write("records").ok());
  ASSERT_EQ(symlink("Home/made", (root_ + "/MARR2.DAT").c_str()), 0);
  EXPECT_FALSE((*late)->Commit().ok());
  EXPECT_FALSE(HostExists("Home/made"));
  EXPECT_FALSE(HostExists("MARR2.NEW"));
}

// A FIFO or a device is no file to replace: it gets the bytes directly.
TEST_F(PosixFileSystemTest, APendingFifoIsWrittenDirectly) {
  const std::string fifo = root_ + "/pipe";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  auto pending =
      files_->CreatePending("C:\\PIPE", "pipe.new", Placing::kReplace);
  ASSERT_TRUE(pending.ok()) << pending.status().message();
  ASSERT_TRUE((*pending)->Write("through").ok());
  ASSERT_TRUE((*pending)->Commit().ok());
  char bytes[16] = {};
  EXPECT_EQ(read(reader, bytes, sizeof bytes), 7);
  EXPECT_EQ(std::string(bytes), "through");
  close(reader);
  EXPECT_FALSE(HostExists("pipe.new"));
  struct stat info;
  ASSERT_EQ(lstat(fifo.c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

}  // namespace
}  // namespace platform::posix

namespace platform::posix {
namespace {

// A relative path goes on from the working directory's own names, so it may
// lead above it, as in a shell.
TEST_F(PosixFileSystemTest, ARelativePathMayLeadAboveTheWorkingDirectory) {
  MakeFile("Home/tree.ged", "0 HEAD\n");
  // With a null buffer getcwd allocates the result, which is why it is freed at the end.
  char* before = getcwd(nullptr, 0);
  // The working directory belongs to the whole process, so it is put back before the tree is
  // removed and other tests run.
  ASSERT_EQ(chdir((root_ + "/Home/Me").c_str()), 0);
  // Made after the chdir and given no starting directory, so relative paths go from Home/Me.
  PosixFileSystem files{DriveMap{}};
  EXPECT_TRUE(files.FileExists("../tree.ged"));
  // Two steps up from Home/Me reach the top of the tree, and the rest leads down again.
  EXPECT_TRUE(files.DirectoryExists("..\\..\\Home\\Me\\Paf"));
  EXPECT_FALSE(files.FileExists("tree.ged"));
  ASSERT_EQ(chdir(before), 0);
  std::free(before);
}

}  // namespace
}  // namespace platform::posix
