#include "core/base/file_write.h"

#include "core/base/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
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

// Every byte, or the reason why not. A short write is retried: only an error
// ends it, so a full disk is never mistaken for the end of the data.
int WriteAll(int AFd, const QByteArray& ABytes) {
  const char* p = ABytes.constData();
  qsizetype LLeft = ABytes.size();
  while (LLeft > 0) {
    const ssize_t n = ::write(AFd, p, static_cast<size_t>(LLeft));
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return ENOSPC;
    p += n;
    LLeft -= n;
  }
  return 0;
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

void SyncFolder(const QString& AFolder) {
  const int LFd = ::open(Native(AFolder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (LFd < 0) return;
  ::fsync(LFd);
  ::close(LFd);
}

#endif

}  // namespace

TFileBatch::~TFileBatch() { Cleanup(); }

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
#if defined(Q_OS_UNIX)
  struct stat LStat {};
  if (LItem.Existed && ::stat(Native(LItem.Target).constData(), &LStat) == 0) LItem.Direct = !S_ISREG(LStat.st_mode);
#endif
  for (const TItem& LOther : FItems)
    if (LOther.Target == LItem.Target)
      throw EFileError(QStringLiteral("\"%1\" and \"%2\" name the same file; each output needs its own")
                           .arg(LOther.Path, APath));
  FItems << LItem;
}

void TFileBatch::Cleanup() {
  for (TItem& LItem : FItems) {
    if (!LItem.Temp.isEmpty()) QFile::remove(LItem.Temp);
    if (!LItem.Backup.isEmpty()) QFile::remove(LItem.Backup);
    LItem.Temp.clear();
    LItem.Backup.clear();
  }
}

#if defined(Q_OS_UNIX)

void TFileBatch::Commit() {
  if (FCommitted) throw ELogical(QStringLiteral("A batch of files is written once"));
  FCommitted = true;
  try {
    // 1. Every regular output complete beside its target.
    for (TItem& LItem : FItems) {
      if (LItem.Direct) continue;
      const QString LFolder = QFileInfo(LItem.Target).absolutePath();
      const long LNameMax = ::pathconf(Native(LFolder).constData(), _PC_NAME_MAX);
      if (LNameMax > 0 && Native(QFileInfo(LItem.Target).fileName()).size() > LNameMax)
        Fail(LItem.Path, Reason(ENAMETOOLONG));
      int LFd = -1;
      for (int LTry = 0; LFd < 0 && LTry < 100; ++LTry) {
        LItem.Temp = SiblingName(LItem.Target, ".tmp");
        LFd = ::open(Native(LItem.Temp).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (LFd < 0 && errno != EEXIST) {
          const int LError = errno;
          LItem.Temp.clear();
          Fail(LItem.Path, Reason(LError));
        }
      }
      if (LFd < 0) {
        LItem.Temp.clear();
        Fail(LItem.Path, Reason(EEXIST));
      }
      struct stat LStat {};
      if (LItem.Existed && ::stat(Native(LItem.Target).constData(), &LStat) == 0) ::fchmod(LFd, LStat.st_mode & 07777);
      int LError = WriteAll(LFd, LItem.Bytes);
      if (LError != 0) {
        ::close(LFd);
        Fail(LItem.Path, Reason(LError));
      }
      LError = SyncAndClose(LFd, true);
      if (LError != 0) Fail(LItem.Path, Reason(LError));
    }
    // 2. Devices and pipes: written in place; a pipe's reader gets it all.
    for (TItem& LItem : FItems) {
      if (!LItem.Direct) continue;
      const int LFd = ::open(Native(LItem.Target).constData(), O_WRONLY | O_CLOEXEC);
      if (LFd < 0) Fail(LItem.Path, Reason(errno));
      int LError = WriteAll(LFd, LItem.Bytes);
      const int LClose = SyncAndClose(LFd, true);
      if (LError == 0) LError = LClose;
      if (LError != 0) Fail(LItem.Path, Reason(LError));
    }
    // 3. The targets replaced, each earlier file kept under a link until all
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
