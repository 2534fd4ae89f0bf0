#include "core/base/file_write.h"

#include "core/base/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <thread>
#else
#include <QSaveFile>
#endif

namespace {

[[noreturn]] void Fail(const QString& APath, const QString& AReason) {
  throw EFileError(QStringLiteral("Cannot save \"%1\": %2").arg(APath, AReason));
}

#if defined(Q_OS_UNIX)

QString Reason(int AErrno) { return QString::fromLocal8Bit(std::strerror(AErrno)); }

QByteArray Native(const QString& APath) { return QFile::encodeName(APath); }

QByteArray FolderOf(const QByteArray& APath) {
  const qsizetype LSlash = APath.lastIndexOf('/');
  return LSlash <= 0 ? QByteArray("/") : APath.left(LSlash);
}

QByteArray NameOf(const QByteArray& APath) {
  return APath.mid(APath.lastIndexOf('/') + 1);
}

// The file APath names: its folder as the system resolves it, and symbolic
// links followed one by one, also to a file that does not exist yet (a
// link made for an output that was never written). AErrno: why a link could
// not be followed (ELOOP for a loop of links).
QByteArray FollowLinks(const QString& APath, int& AErrno) {
  AErrno = 0;
  QByteArray LPath = Native(QFileInfo(APath).absoluteFilePath());
  for (int LHop = 0; LHop <= 40; ++LHop) {
    char LFolder[PATH_MAX];
    // A missing folder is reported when the file is written.
    if (!::realpath(FolderOf(LPath).constData(), LFolder)) return LPath;
    const QByteArray LName = NameOf(LPath);
    LPath = QByteArray(LFolder);
    if (!LPath.endsWith('/')) LPath += '/';
    LPath += LName;
    struct stat LStat {};
    if (::lstat(LPath.constData(), &LStat) != 0 || !S_ISLNK(LStat.st_mode)) return LPath;
    // A link to a device or a pipe is written through: the system's own
    // links (/dev/stdout, /proc/self/fd/1) name a pipe that has no path.
    if (::stat(LPath.constData(), &LStat) == 0 && !S_ISREG(LStat.st_mode) && !S_ISDIR(LStat.st_mode))
      return LPath;
    char LTarget[PATH_MAX];
    const ssize_t LSize = ::readlink(LPath.constData(), LTarget, sizeof LTarget);
    if (LSize < 0 || LSize >= static_cast<ssize_t>(sizeof LTarget)) {
      AErrno = LSize < 0 ? errno : ENAMETOOLONG;
      return LPath;
    }
    const QByteArray LNext(LTarget, static_cast<qsizetype>(LSize));
    LPath = LNext.startsWith('/') ? LNext : FolderOf(LPath) + '/' + LNext;
  }
  AErrno = ELOOP;
  return LPath;
}

// Every byte, or the reason why not. A short write is retried: only an error
// ends it, so a full disk is never mistaken for the end of the data. A pipe
// whose reader went away is an error (EPIPE), not the end of the program.
int WriteAll(int AFd, const QByteArray& ABytes) {
  sigset_t LPipe;
  sigset_t LBefore;
  sigemptyset(&LPipe);
  sigaddset(&LPipe, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &LPipe, &LBefore);
  const bool LWasPending = [&] {
    sigset_t LPending;
    sigpending(&LPending);
    return sigismember(&LPending, SIGPIPE) == 1;
  }();
  const char* p = ABytes.constData();
  qsizetype LLeft = ABytes.size();
  int LError = 0;
  while (LLeft > 0) {
    const ssize_t n = ::write(AFd, p, static_cast<size_t>(LLeft));
    if (n < 0) {
      if (errno == EINTR) continue;
      LError = errno;
      break;
    }
    if (n == 0) {
      LError = ENOSPC;
      break;
    }
    p += n;
    LLeft -= n;
  }
  if (LError == EPIPE && !LWasPending) {
    // The signal this write raised is taken, so it does not end the program
    // once it is unblocked.
    const timespec LNoWait{};
    while (sigtimedwait(&LPipe, nullptr, &LNoWait) < 0 && errno == EINTR) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &LBefore, nullptr);
  return LError;
}

// Closes AFd and returns the first error of flushing and closing.
int SyncAndClose(int AFd, bool AFlushToDisk) {
  int LError = 0;
  // A pipe or a terminal cannot be flushed to a disk; that is no failure.
  if (AFlushToDisk && ::fsync(AFd) != 0 && errno != EINVAL && errno != EROFS) LError = errno;
  if (::close(AFd) != 0 && LError == 0 && errno != EINTR) LError = errno;
  return LError;
}

QString SiblingName(const QString& ATarget, const char* ASuffix) {
  const QString LTag = QString::number(QRandomGenerator::global()->generate64(), 36);
  // Short and independent of the target's name, so a long name cannot make
  // the temporary file fail where the target itself would not.
  return QFileInfo(ATarget).absolutePath() + QStringLiteral("/.tavrix-") + LTag + QLatin1String(ASuffix);
}

// A new file beside ATarget under a name of its own; AName gets the name.
int CreateSibling(const QString& ATarget, QString& AName, int& AErrno) {
  for (int LTry = 0; LTry < 100; ++LTry) {
    AName = SiblingName(ATarget, ".tmp");
    const int LFd = ::open(Native(AName).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (LFd >= 0) return LFd;
    AErrno = errno;
    AName.clear();
    if (AErrno != EEXIST) return -1;
  }
  return -1;
}

// Gives the nameless file AFd the name AName.
bool NameFile(int AFd, const QString& AName) {
  const QByteArray LProc = "/proc/self/fd/" + QByteArray::number(AFd);
  if (::linkat(AT_FDCWD, LProc.constData(), AT_FDCWD, Native(AName).constData(), AT_SYMLINK_FOLLOW) == 0)
    return true;
  // Without /proc, where the program may link a file by its descriptor.
  return ::linkat(AFd, "", AT_FDCWD, Native(AName).constData(), AT_EMPTY_PATH) == 0;
}

// A device or a pipe, opened for writing. A pipe that no program reads is
// waited for up to AWaitMs, then refused: opening it would otherwise wait
// for ever.
int OpenDirect(const QString& ATarget, bool APipe, int AWaitMs, int& AErrno) {
  const auto LDeadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(AWaitMs);
  while (true) {
    const int LFd = ::open(Native(ATarget).constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (LFd >= 0) {
      // Written as any file is: the reader takes its time.
      const int LFlags = ::fcntl(LFd, F_GETFL);
      if (LFlags >= 0) ::fcntl(LFd, F_SETFL, LFlags & ~O_NONBLOCK);
      return LFd;
    }
    AErrno = errno;
    if (AErrno == EINTR) continue;
    if (!APipe || AErrno != ENXIO || std::chrono::steady_clock::now() >= LDeadline) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// The names of ATarget's file besides ATarget. A backup link that a batch
// ended while replacing the file left beside it is not counted: it is this
// program's, not a name the user gave the file.
nlink_t OtherNames(const QString& ATarget, const struct stat& AStat) {
  if (AStat.st_nlink <= 1) return 0;
  nlink_t LOthers = AStat.st_nlink - 1;
  const QDir LFolder = QFileInfo(ATarget).absoluteDir();
  for (const QString& LName :
       LFolder.entryList({QStringLiteral(".tavrix-*.bak")}, QDir::Files | QDir::Hidden)) {
    struct stat LBackup {};
    if (::lstat(Native(LFolder.filePath(LName)).constData(), &LBackup) == 0 &&
        LBackup.st_dev == AStat.st_dev && LBackup.st_ino == AStat.st_ino && LOthers > 0)
      --LOthers;
  }
  return LOthers;
}

void SyncFolder(const QString& AFolder) {
  const int LFd = ::open(Native(AFolder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (LFd < 0) return;
  ::fsync(LFd);
  ::close(LFd);
}

#endif

}  // namespace

TFileBatch::~TFileBatch() { Cleanup(); }

#if defined(Q_OS_UNIX)

void TFileBatch::Add(const QString& APath, const QByteArray& ABytes) {
  if (APath.isEmpty()) throw EFileError(QStringLiteral("Cannot save a file without a name"));
  TItem LItem;
  LItem.Path = APath;
  LItem.Bytes = ABytes;
  int LError = 0;
  LItem.Target = QFile::decodeName(FollowLinks(APath, LError));
  if (LError != 0) Fail(APath, Reason(LError));
  struct stat LStat {};
  if (::stat(Native(LItem.Target).constData(), &LStat) == 0) {
    LItem.Existed = true;
    if (S_ISDIR(LStat.st_mode)) Fail(APath, QStringLiteral("it is a folder"));
    LItem.Direct = !S_ISREG(LStat.st_mode);
    LItem.Pipe = S_ISFIFO(LStat.st_mode);
    // A new file in its place would leave the other names with the earlier
    // content: two files where the user had one.
    const nlink_t LOthers = S_ISREG(LStat.st_mode) ? OtherNames(LItem.Target, LStat) : 0;
    if (LOthers > 0)
      Fail(APath,
           LOthers == 1
               ? QStringLiteral("the file has another name (a hard link), which would keep the earlier "
                                "content; save it under a name of its own")
               : QStringLiteral("the file has %1 other names (hard links), which would keep the earlier "
                                "content; save it under a name of its own")
                     .arg(LOthers));
  }
  for (const TItem& LOther : FItems)
    if (LOther.Target == LItem.Target)
      throw EFileError(QStringLiteral("\"%1\" and \"%2\" name the same file; each output needs its own")
                           .arg(LOther.Path, APath));
  FItems << LItem;
}

void TFileBatch::Cleanup() {
  for (TItem& LItem : FItems) {
    if (LItem.Fd >= 0) ::close(LItem.Fd);
    LItem.Fd = -1;
    if (!LItem.Temp.isEmpty()) QFile::remove(LItem.Temp);
    if (!LItem.Backup.isEmpty()) QFile::remove(LItem.Backup);
    LItem.Temp.clear();
    LItem.Backup.clear();
  }
}

void TFileBatch::Commit() {
  if (FCommitted) throw ELogical(QStringLiteral("A batch of files is written once"));
  FCommitted = true;
  try {
    // 1. Devices and pipes opened first, so that a pipe no program reads is
    // refused before anything was written.
    for (TItem& LItem : FItems) {
      if (!LItem.Direct) continue;
      int LError = 0;
      LItem.Fd = OpenDirect(LItem.Target, LItem.Pipe, FPipeWaitMs, LError);
      if (LItem.Fd >= 0) continue;
      if (LItem.Pipe && LError == ENXIO)
        Fail(LItem.Path, QStringLiteral("it is a named pipe that no program opened for reading within %1 s")
                             .arg((FPipeWaitMs + 999) / 1000));
      Fail(LItem.Path, Reason(LError));
    }
    // 2. Every regular output complete beside its target, without a name
    // where the file system allows it, so that nothing is left behind when
    // the program is ended before the targets are replaced.
    for (TItem& LItem : FItems) {
      if (LItem.Direct) continue;
      const QString LFolder = QFileInfo(LItem.Target).absolutePath();
      const long LNameMax = ::pathconf(Native(LFolder).constData(), _PC_NAME_MAX);
      if (LNameMax > 0 && Native(QFileInfo(LItem.Target).fileName()).size() > LNameMax)
        Fail(LItem.Path, Reason(ENAMETOOLONG));
      int LFd = ::open(Native(LFolder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
      if (LFd < 0) {
        int LError = errno;
        if (LError != EOPNOTSUPP && LError != EISDIR && LError != EINVAL) Fail(LItem.Path, Reason(LError));
        LFd = CreateSibling(LItem.Target, LItem.Temp, LError);
        if (LFd < 0) Fail(LItem.Path, Reason(LError));
      }
      LItem.Fd = LFd;
      struct stat LStat {};
      if (LItem.Existed && ::stat(Native(LItem.Target).constData(), &LStat) == 0) ::fchmod(LFd, LStat.st_mode & 07777);
      int LError = WriteAll(LFd, LItem.Bytes);
      if (LError == 0 && ::fsync(LFd) != 0) LError = errno;
      if (LError != 0) Fail(LItem.Path, Reason(LError));
      if (!LItem.Temp.isEmpty()) {
        // Named already: closed now. A nameless one stays open until it is named.
        LItem.Fd = -1;
        LError = SyncAndClose(LFd, false);
        if (LError != 0) Fail(LItem.Path, Reason(LError));
      }
    }
    // 3. Devices and pipes: written in place; a pipe's reader gets it all.
    for (TItem& LItem : FItems) {
      if (!LItem.Direct) continue;
      int LError = WriteAll(LItem.Fd, LItem.Bytes);
      const int LClose = SyncAndClose(LItem.Fd, true);
      LItem.Fd = -1;
      if (LError == 0) LError = LClose;
      if (LError != 0) Fail(LItem.Path, Reason(LError));
    }
    // 4. The new contents named beside their targets. Where naming a file by
    // its descriptor is not allowed, the content is written again under a
    // name.
    for (TItem& LItem : FItems) {
      if (LItem.Direct || LItem.Fd < 0) continue;
      for (int LTry = 0; LTry < 100 && LItem.Temp.isEmpty(); ++LTry) {
        const QString LName = SiblingName(LItem.Target, ".tmp");
        if (NameFile(LItem.Fd, LName))
          LItem.Temp = LName;
        else if (errno != EEXIST)
          break;
      }
      ::close(LItem.Fd);
      LItem.Fd = -1;
      if (!LItem.Temp.isEmpty()) continue;
      int LError = 0;
      const int LFd = CreateSibling(LItem.Target, LItem.Temp, LError);
      if (LFd < 0) Fail(LItem.Path, Reason(LError));
      struct stat LStat {};
      if (LItem.Existed && ::stat(Native(LItem.Target).constData(), &LStat) == 0)
        ::fchmod(LFd, LStat.st_mode & 07777);
      LError = WriteAll(LFd, LItem.Bytes);
      const int LClose = SyncAndClose(LFd, true);
      if (LError == 0) LError = LClose;
      if (LError != 0) Fail(LItem.Path, Reason(LError));
    }
    // 5. The targets replaced, each earlier file kept under a link until all
    // are in place so that a failed rename can put every one back.
    for (TItem& LItem : FItems) {
      if (LItem.Direct || !LItem.Existed) continue;
      const QString LBackup = SiblingName(LItem.Target, ".bak");
      if (::link(Native(LItem.Target).constData(), Native(LBackup).constData()) == 0) LItem.Backup = LBackup;
    }
    for (TItem& LItem : FItems) {
      if (LItem.Direct) continue;
      if (::rename(Native(LItem.Temp).constData(), Native(LItem.Target).constData()) != 0) {
        const int LError = errno;
        for (TItem& LDone : FItems) {
          if (!LDone.Replaced) continue;
          if (!LDone.Backup.isEmpty()) {
            if (::rename(Native(LDone.Backup).constData(), Native(LDone.Target).constData()) == 0) LDone.Backup.clear();
          } else if (!LDone.Existed) {
            ::unlink(Native(LDone.Target).constData());
          }
        }
        Fail(LItem.Path, Reason(LError));
      }
      LItem.Temp.clear();
      LItem.Replaced = true;
    }
    for (const TItem& LItem : FItems)
      if (!LItem.Direct) SyncFolder(QFileInfo(LItem.Target).absolutePath());
  } catch (...) {
    Cleanup();
    throw;
  }
  Cleanup();
}

#else

void TFileBatch::Add(const QString& APath, const QByteArray& ABytes) {
  if (APath.isEmpty()) throw EFileError(QStringLiteral("Cannot save a file without a name"));
  TItem LItem;
  LItem.Path = APath;
  LItem.Bytes = ABytes;
  const QFileInfo LInfo(APath);
  if (LInfo.exists()) {
    LItem.Target = LInfo.canonicalFilePath();
    LItem.Existed = true;
  } else {
    const QString LFolder = LInfo.absoluteDir().canonicalPath();
    LItem.Target = LFolder.isEmpty() ? LInfo.absoluteFilePath() : QDir(LFolder).filePath(LInfo.fileName());
  }
  if (QFileInfo(LItem.Target).isDir()) Fail(APath, QStringLiteral("it is a folder"));
  for (const TItem& LOther : FItems)
    if (LOther.Target == LItem.Target)
      throw EFileError(QStringLiteral("\"%1\" and \"%2\" name the same file; each output needs its own")
                           .arg(LOther.Path, APath));
  FItems << LItem;
}

void TFileBatch::Cleanup() {}

void TFileBatch::Commit() {
  // Without POSIX renames each file is replaced atomically on its own.
  if (FCommitted) throw ELogical(QStringLiteral("A batch of files is written once"));
  FCommitted = true;
  QList<std::shared_ptr<QSaveFile>> LFiles;
  for (const TItem& LItem : FItems) {
    auto LFile = std::make_shared<QSaveFile>(LItem.Target);
    if (!LFile->open(QIODevice::WriteOnly) || LFile->write(LItem.Bytes) != LItem.Bytes.size())
      Fail(LItem.Path, LFile->errorString());
    LFiles << LFile;
  }
  for (int i = 0; i < LFiles.size(); ++i)
    if (!LFiles[i]->commit()) Fail(FItems[i].Path, LFiles[i]->errorString());
}

#endif

void SaveFileBytes(const QString& AFileName, const QByteArray& ABytes) {
  TFileBatch LBatch;
  LBatch.Add(AFileName, ABytes);
  LBatch.Commit();
}
