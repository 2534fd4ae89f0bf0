// Writing files: a failure is reported with the system's reason and costs
// no earlier file; devices and pipes are written into, not replaced; a batch
// of outputs is replaced all together or not at all; links are followed, a
// file with other names is not split in two, and a pipe nobody reads is
// refused rather than waited on for ever.
#include "core/base/file_write.h"
#include "core/plate/plate.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <thread>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

namespace {

QByteArray ReadAll(const QString& APath) {
  QFile LFile(APath);
  return LFile.open(QIODevice::ReadOnly) ? LFile.readAll() : QByteArray();
}

void Write(const QString& APath, const QByteArray& ABytes) {
  QFile LFile(APath);
  ASSERT_TRUE(LFile.open(QIODevice::WriteOnly));
  LFile.write(ABytes);
}

// Only the files the test made: no temporary file or backup left behind.
QStringList FilesIn(const QString& AFolder) {
  return QDir(AFolder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

std::string Message(const std::function<void()>& ACall) {
  try {
    ACall();
  } catch (const EAbstractException& e) {
    return e.Message().toStdString();
  }
  return "(no error)";
}

}  // namespace

TEST(FileWrite, AFullDiskIsReportedAndTheOldFileStays) {
  TSmallDisk LDisk(64 * 1024);
  if (!LDisk.Available()) GTEST_SKIP() << LDisk.Why().toStdString();
  const QString LTest = LDisk.Path(QStringLiteral("test.zvd"));
  const QByteArray LOld(9896, 'o');
  Write(LTest, LOld);
  LDisk.FillUpTo(2048);
  struct TCase {
    const char* Name;
    qsizetype Size;
  };
  // Below and above the sizes where a buffered writer fails late or early.
  const TCase LCases[] = {{"4 KB", 4096}, {"20 KB", 20 * 1024}, {"whole old size", LOld.size()}};
  for (const TCase& LCase : LCases) {
    const std::string LError = Message([&] { SaveFileBytes(LTest, QByteArray(LCase.Size, 'n')); });
    EXPECT_NE(LError.find("No space left on device"), std::string::npos) << LCase.Name << ": " << LError;
    EXPECT_EQ(ReadAll(LTest), LOld) << LCase.Name;
    // A new file is not left behind empty.
    const QString LNew = LDisk.Path(QStringLiteral("new.csv"));
    EXPECT_NE(Message([&] { SaveFileBytes(LNew, QByteArray(LCase.Size, 'n')); }), "(no error)");
    EXPECT_FALSE(QFileInfo::exists(LNew)) << LCase.Name;
  }
  EXPECT_EQ(FilesIn(LDisk.Path(QString())), (QStringList{QStringLiteral("filler"), QStringLiteral("test.zvd")}));
}

TEST(FileWrite, ABatchIsReplacedAllTogetherOrNotAtAll) {
  TSmallDisk LDisk(64 * 1024);
  if (!LDisk.Available()) GTEST_SKIP() << LDisk.Why().toStdString();
  const QString A = LDisk.Path(QStringLiteral("a.csv")), B = LDisk.Path(QStringLiteral("b.csv"));
  Write(A, "old a");
  Write(B, "old b");
  LDisk.FillUpTo(8 * 1024);
  {
    TFileBatch LBatch;
    LBatch.Add(A, "new a");
    LBatch.Add(B, QByteArray(16 * 1024, 'b'));  // does not fit
    EXPECT_NE(Message([&] { LBatch.Commit(); }).find("No space left on device"), std::string::npos);
  }
  EXPECT_EQ(ReadAll(A), "old a");
  EXPECT_EQ(ReadAll(B), "old b");
  // A name too long for the file system fails before anything is replaced.
  {
    TFileBatch LBatch;
    LBatch.Add(A, "new a");
    LBatch.Add(LDisk.Path(QString(300, QLatin1Char('x'))), "long");
    EXPECT_NE(Message([&] { LBatch.Commit(); }).find("File name too long"), std::string::npos);
  }
  EXPECT_EQ(ReadAll(A), "old a");
  EXPECT_EQ(FilesIn(LDisk.Path(QString())),
            (QStringList{QStringLiteral("a.csv"), QStringLiteral("b.csv"), QStringLiteral("filler")}));
  // When everything fits, everything is replaced.
  TFileBatch LBatch;
  LBatch.Add(A, "new a");
  LBatch.Add(B, "new b");
  LBatch.Commit();
  EXPECT_EQ(ReadAll(A), "new a");
  EXPECT_EQ(ReadAll(B), "new b");
}

TEST(FileWrite, TwoOutputsNamingOneFileAreRefused) {
  const QString LFolder = ScratchPath(QStringLiteral("same"));
  QDir().mkpath(LFolder);
  const QString LFile = LFolder + QStringLiteral("/r.csv");
  Write(LFile, "old");
  QFile::link(LFile, LFolder + QStringLiteral("/link.csv"));
  const QString LSpellings[] = {LFile, LFolder + QStringLiteral("/../same/r.csv"), LFolder + QStringLiteral("/link.csv")};
  for (const QString& LOther : LSpellings) {
    TFileBatch LBatch;
    LBatch.Add(LFile, "one");
    EXPECT_NE(Message([&] { LBatch.Add(LOther, "two"); }).find("name the same file"), std::string::npos)
        << LOther.toStdString();
  }
  EXPECT_EQ(ReadAll(LFile), "old");
  EXPECT_NE(Message([&] { SaveFileBytes(LFolder, "x"); }).find("it is a folder"), std::string::npos);
}

#if defined(Q_OS_UNIX)
TEST(FileWrite, DevicesAndPipesAreWrittenIntoNotReplaced) {
  const QString LFolder = ScratchPath(QStringLiteral("nodes"));
  QDir().mkpath(LFolder);
  // A named pipe: its reader gets the whole output, and it stays a pipe.
  const QString LPipe = LFolder + QStringLiteral("/pipe");
  ASSERT_EQ(::mkfifo(QFile::encodeName(LPipe).constData(), 0600), 0);
  const QByteArray LOutput(200 * 1024, 'p');  // more than a pipe holds
  QByteArray LRead;
  std::thread LReader([&] {
    QFile LIn(LPipe);
    if (LIn.open(QIODevice::ReadOnly)) LRead = LIn.readAll();
  });
  SaveFileBytes(LPipe, LOutput);
  LReader.join();
  EXPECT_EQ(LRead.size(), LOutput.size());
  struct stat LStat {};
  ASSERT_EQ(::stat(QFile::encodeName(LPipe).constData(), &LStat), 0);
  EXPECT_TRUE(S_ISFIFO(LStat.st_mode));
  // A device node of the test's own (the null device's numbers).
  if (::geteuid() != 0) GTEST_SKIP() << "making a device node needs root";
  const QString LDevice = LFolder + QStringLiteral("/null");
  ASSERT_EQ(::mknod(QFile::encodeName(LDevice).constData(), S_IFCHR | 0666, makedev(1, 3)), 0);
  SaveFileBytes(LDevice, "results");
  ASSERT_EQ(::stat(QFile::encodeName(LDevice).constData(), &LStat), 0);
  EXPECT_TRUE(S_ISCHR(LStat.st_mode));
  EXPECT_EQ(FilesIn(LFolder), (QStringList{QStringLiteral("null"), QStringLiteral("pipe")}));
}

namespace {

QByteArray Native(const QString& APath) {
  return QFile::encodeName(APath);
}

bool IsLink(const QString& APath) {
  struct stat LStat {};
  return ::lstat(Native(APath).constData(), &LStat) == 0 && S_ISLNK(LStat.st_mode);
}

}  // namespace

// A symbolic link is followed to the file it names, also one not made yet,
// and stays a link; a file with another name is refused, not split in two.
TEST(FileWrite, LinksAreFollowedAndOtherNamesKept) {
  const QString LFolder = ScratchPath(QStringLiteral("links"));
  QDir(LFolder).removeRecursively();
  ASSERT_TRUE(QDir().mkpath(LFolder + QStringLiteral("/real")));
  const auto LPath = [&](const char* AName) {
    return LFolder + QLatin1Char('/') + QString::fromLatin1(AName);
  };
  Write(LPath("real/old.csv"), "old");
  const auto LSymlink = [&](const char* ATarget, const char* AName) {
    ASSERT_EQ(::symlink(ATarget, Native(LPath(AName)).constData()), 0) << AName;
  };
  LSymlink("real/old.csv", "to-old.csv");
  LSymlink("real/new.csv", "to-new.csv");  // dangling: the file is made where it points
  LSymlink("to-new2.csv", "chain.csv");    // a link to a dangling link
  LSymlink("real/../real/new2.csv", "to-new2.csv");
  LSymlink("loop-b.csv", "loop-a.csv");
  LSymlink("loop-a.csv", "loop-b.csv");
  LSymlink("real", "folder");  // a folder reached through a link
  Write(LPath("real/linked.csv"), "linked");
  ASSERT_EQ(::link(Native(LPath("real/linked.csv")).constData(), Native(LPath("other-name.csv")).constData()),
            0);
  // The backup link a program ended while replacing a file leaves beside it
  // is no name of the user's.
  Write(LPath("kept.csv"), "kept");
  ASSERT_EQ(::link(Native(LPath("kept.csv")).constData(), Native(LPath(".tavrix-left.bak")).constData()), 0);

  struct TCase {
    const char* Name;
    const char* Path;     // the output as given
    const char* Written;  // where the content lands; null: refused
    const char* Message;  // the refusal
  };
  const TCase LCases[] = {
      {"link to a file", "to-old.csv", "real/old.csv", nullptr},
      {"link to no file yet", "to-new.csv", "real/new.csv", nullptr},
      {"link to a link to no file yet", "chain.csv", "real/new2.csv", nullptr},
      {"through a linked folder", "folder/via.csv", "real/via.csv", nullptr},
      {"a loop of links", "loop-a.csv", nullptr, "Too many levels of symbolic links"},
      {"a file with another name", "other-name.csv", nullptr, "the file has another name (a hard link)"},
      {"the other name", "real/linked.csv", nullptr, "the file has another name (a hard link)"},
      {"a left-over backup", "kept.csv", "kept.csv", nullptr},
  };
  for (const TCase& LCase : LCases) {
    SCOPED_TRACE(LCase.Name);
    const QString LGiven = LPath(LCase.Path);
    const bool LWasLink = IsLink(LGiven);
    const std::string LError = Message([&] { SaveFileBytes(LGiven, "new content"); });
    if (LCase.Written) {
      EXPECT_EQ(LError, "(no error)");
      EXPECT_EQ(ReadAll(LPath(LCase.Written)), "new content");
      EXPECT_EQ(IsLink(LGiven), LWasLink) << "a link stays a link";
    } else {
      EXPECT_NE(LError.find(LCase.Message), std::string::npos) << LError;
    }
  }
  // Both names of the linked file still hold the one earlier content.
  EXPECT_EQ(ReadAll(LPath("other-name.csv")), "linked");
  EXPECT_EQ(ReadAll(LPath("real/linked.csv")), "linked");
  EXPECT_EQ(FilesIn(LPath("real")),
            (QStringList{QStringLiteral("linked.csv"), QStringLiteral("new.csv"), QStringLiteral("new2.csv"),
                         QStringLiteral("old.csv"), QStringLiteral("via.csv")}));
}

// Opening a pipe waits for a program to read it; one that never comes is a
// refusal after the wait, with nothing written or left behind.
TEST(FileWrite, APipeNobodyReadsIsRefusedAndLeavesNothing) {
  const QString LFolder = ScratchPath(QStringLiteral("lonely-pipe"));
  QDir(LFolder).removeRecursively();
  ASSERT_TRUE(QDir().mkpath(LFolder));
  const QString LPipe = LFolder + QStringLiteral("/pipe");
  ASSERT_EQ(::mkfifo(Native(LPipe).constData(), 0600), 0);
  const QString LFile = LFolder + QStringLiteral("/r.csv");
  TFileBatch LBatch;
  LBatch.SetPipeWait(200);
  LBatch.Add(LFile, "results");
  LBatch.Add(LPipe, "standards");
  EXPECT_EQ(Message([&] { LBatch.Commit(); }),
            "Cannot save \"" + LPipe.toStdString() +
                "\": it is a named pipe that no program opened for reading within 1 s");
  EXPECT_EQ(FilesIn(LFolder), QStringList{QStringLiteral("pipe")});
}

// A reader that goes away is a failure with the system's reason, not the end
// of the program (no SIGPIPE).
TEST(FileWrite, APipeWhoseReaderLeavesIsAFailure) {
  const QString LFolder = ScratchPath(QStringLiteral("leaving-pipe"));
  QDir(LFolder).removeRecursively();
  ASSERT_TRUE(QDir().mkpath(LFolder));
  const QString LPipe = LFolder + QStringLiteral("/pipe");
  ASSERT_EQ(::mkfifo(Native(LPipe).constData(), 0600), 0);
  std::thread LReader([&] {
    const int LFd = ::open(Native(LPipe).constData(), O_RDONLY);
    char LByte = 0;
    if (LFd >= 0 && ::read(LFd, &LByte, 1) == 1) ::close(LFd);
  });
  const std::string LError = Message([&] { SaveFileBytes(LPipe, QByteArray(1024 * 1024, 'p')); });
  LReader.join();
  EXPECT_NE(LError.find("Broken pipe"), std::string::npos) << LError;
}

// While a pipe's reader takes its time, the other outputs are complete but
// have no name yet: a program ended there leaves nothing behind.
TEST(FileWrite, NothingIsLeftBehindWhileAPipeIsWritten) {
  const QString LFolder = ScratchPath(QStringLiteral("slow-pipe"));
  QDir(LFolder).removeRecursively();
  ASSERT_TRUE(QDir().mkpath(LFolder));
  const int LProbe = ::open(Native(LFolder).constData(), O_TMPFILE | O_WRONLY, 0600);
  if (LProbe < 0) GTEST_SKIP() << "the scratch folder's file system has no nameless files";
  ::close(LProbe);
  const QString LPipe = LFolder + QStringLiteral("/pipe");
  ASSERT_EQ(::mkfifo(Native(LPipe).constData(), 0600), 0);
  const int LRead = ::open(Native(LPipe).constData(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(LRead, 0);
  const int LCapacity = ::fcntl(LRead, F_GETPIPE_SZ);
  ASSERT_GT(LCapacity, 0);
  const QByteArray LOutput(3 * LCapacity, 'p');
  const QString LFile = LFolder + QStringLiteral("/r.csv");
  std::string LError = "(not run)";
  std::thread LWriter([&] {
    TFileBatch LBatch;
    LBatch.Add(LFile, "results");
    LBatch.Add(LPipe, LOutput);
    LError = Message([&] { LBatch.Commit(); });
  });
  // The pipe full: the writer is inside the pipe's write, after the regular
  // output was written.
  int LQueued = 0;
  for (int i = 0; i < 30000 && LQueued < LCapacity; ++i) {
    ::ioctl(LRead, FIONREAD, &LQueued);
    if (LQueued < LCapacity) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(LQueued, LCapacity);
  EXPECT_EQ(FilesIn(LFolder), QStringList{QStringLiteral("pipe")});
  QByteArray LReceived;
  char LBuffer[65536];
  while (LReceived.size() < LOutput.size()) {
    const ssize_t n = ::read(LRead, LBuffer, sizeof LBuffer);
    if (n > 0)
      LReceived.append(LBuffer, n);
    else if (n == 0 || (errno != EAGAIN && errno != EINTR))
      break;
    else
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  LWriter.join();
  ::close(LRead);
  EXPECT_EQ(LError, "(no error)");
  EXPECT_EQ(LReceived.size(), LOutput.size());
  EXPECT_EQ(ReadAll(LFile), "results");
  EXPECT_EQ(FilesIn(LFolder), (QStringList{QStringLiteral("pipe"), QStringLiteral("r.csv")}));
}
#endif

TEST(FileWrite, ASavedTestKeepsItsPermissions) {
  const QString LFile = ScratchPath(QStringLiteral("perm.zvd"));
  Write(LFile, "old");
  QFile::setPermissions(LFile, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
  const QFileDevice::Permissions LBefore = QFile::permissions(LFile);
  SaveFileBytes(LFile, "new");
  EXPECT_EQ(ReadAll(LFile), "new");
  EXPECT_EQ(QFile::permissions(LFile), LBefore);
  EXPECT_FALSE(QFile::permissions(LFile).testFlag(QFileDevice::ReadOther));
}
