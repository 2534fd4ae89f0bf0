// Writing files: a failure is reported with the system's reason and costs
// no earlier file; devices and pipes are written into, not replaced; a batch
// of outputs is replaced all together or not at all.
#include "core/base/file_write.h"
#include "core/plate/plate.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <thread>

#if defined(Q_OS_UNIX)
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
