#include "core/lis/hl7_log.h"

#include <QFileInfo>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QStringList>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <optional>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

constexpr int kFieldCount = 8;

QString EscapeField(const QString& AText) {
  QString LOut;
  LOut.reserve(AText.size());
  for (const QChar LChar : AText) {
    switch (LChar.unicode()) {
      case '\\': LOut += QLatin1String("\\\\"); break;
      case '\t': LOut += QLatin1String("\\t"); break;
      case '\n': LOut += QLatin1String("\\n"); break;
      case '\r': LOut += QLatin1String("\\r"); break;
      default:
        if (LChar.category() == QChar::Other_Control || LChar == QChar(0x2028) || LChar == QChar(0x2029))
          LOut += QStringLiteral("\\x%1").arg(LChar.unicode(), 4, 16, QLatin1Char('0'));
        else
          LOut += LChar;
    }
  }
  return LOut;
}

bool UnescapeField(const QString& AText, QString& AOut) {
  AOut.clear();
  for (qsizetype i = 0; i < AText.size(); ++i) {
    if (AText[i] != QLatin1Char('\\')) {
      AOut += AText[i];
      continue;
    }
    if (++i >= AText.size()) return false;
    switch (AText[i].unicode()) {
      case '\\': AOut += QLatin1Char('\\'); break;
      case 't': AOut += QLatin1Char('\t'); break;
      case 'n': AOut += QLatin1Char('\n'); break;
      case 'r': AOut += QLatin1Char('\r'); break;
      case 'x': {
        const QString LDigits = AText.mid(i + 1, 4);
        const auto LIsHex = [](QChar AChar) {
          return AChar.unicode() < 128 && std::isxdigit(AChar.unicode()) != 0;
        };
        if (LDigits.size() != 4 || !std::all_of(LDigits.begin(), LDigits.end(), LIsHex)) return false;
        AOut += QChar(LDigits.toUShort(nullptr, 16));
        i += 4;
        break;
      }
      default: return false;
    }
  }
  return true;
}

// Counts the log's entries of ARunNumber. Every line must be a whole entry:
// a line cut short or two run together may be a sending of this very run, so
// a log holding one is not read at all rather than read as "never sent".
template <typename TFail>
bool CountRunHistory(const QByteArray& AData, const QString& ARunNumber, const QString& ARunHash,
                     THl7RunHistory& AHistory, const TFail& AFail) {
  const QStringList LLines = QString::fromUtf8(AData).split(QLatin1Char('\n'));
  for (qsizetype i = 0; i < LLines.size(); ++i) {
    QString LLine = LLines[i];
    if (LLine.endsWith(QLatin1Char('\r'))) LLine.chop(1);  // a log copied through an editor that adds CR
    if (LLine.isEmpty()) continue;
    THl7LogEntry LEntry;
    if (!ParseHl7LogLine(LLine, LEntry)) {
      AHistory = {};
      return AFail(
          i + 1 == LLines.size()
              ? QStringLiteral(
                    "its last line (%1) is cut short; a sending recorded there cannot be recognised. "
                    "Mend or move the log.")
                    .arg(i + 1)
              : QStringLiteral(
                    "line %1 is not a whole entry; a sending recorded there cannot be recognised. Mend "
                    "or move the log.")
                    .arg(i + 1));
    }
    if (LEntry.RunNumber != ARunNumber) continue;
    const THl7LogState LState = Hl7LogState(LEntry);
    const bool LDelivered = LState == THl7LogState::Delivered;
    const bool LSame = LEntry.RunHash == ARunHash;
    if (LSame) {
      const auto LLast = AHistory.LastOfSubject.constFind(LEntry.SubjectID);
      if (LLast == AHistory.LastOfSubject.cend() || LLast->Time <= LEntry.Time)
        AHistory.LastOfSubject.insert(LEntry.SubjectID, LEntry);
    }
    if (LSame && LDelivered)
      ++AHistory.SameDelivered;
    else if (LSame && LEntry.Outcome == QLatin1String("unanswered"))
      ++AHistory.SameUnanswered;
    else if (!LSame && LDelivered)
      ++AHistory.OtherDelivered;
    else
      continue;
    if (!AHistory.LastSent.isValid() || LEntry.Time > AHistory.LastSent) AHistory.LastSent = LEntry.Time;
  }
  return true;
}

}  // namespace

THl7LogState Hl7LogState(const THl7LogEntry& AEntry) {
  const QString& LOutcome = AEntry.Outcome;
  if (LOutcome == QLatin1String("accepted") || LOutcome == QLatin1String("received") ||
      LOutcome == QLatin1String("written"))
    return THl7LogState::Delivered;
  // A reject (AR, CR) says nothing about the content: the message may be
  // sent again. Older logs wrote it as "refused" with its code.
  const bool LReject = AEntry.AckCode == QLatin1String("AR") || AEntry.AckCode == QLatin1String("CR");
  if (LOutcome == QLatin1String("refused") && !LReject) return THl7LogState::Refused;
  return THl7LogState::Failed;
}

bool THl7RunHistory::Settled(const QString& ASubjectID) const {
  const auto LLast = LastOfSubject.constFind(ASubjectID);
  return LLast != LastOfSubject.cend() && Hl7LogState(*LLast) != THl7LogState::Failed;
}

QString Hl7PendingFolder(const QString& ALogPath) {
  return ALogPath.isEmpty() ? QString() : QFileInfo(ALogPath).absoluteFilePath() + QStringLiteral(".pending");
}

QString Hl7LogLine(const THl7LogEntry& AEntry) {
  const QStringList LFields = {AEntry.Time.toUTC().toString(Qt::ISODateWithMs),
                               AEntry.RunNumber,
                               AEntry.RunHash,
                               AEntry.SubjectID,
                               AEntry.ControlID,
                               AEntry.Outcome,
                               AEntry.AckCode,
                               AEntry.AckText};
  QStringList LEscaped;
  for (const QString& LField : LFields) LEscaped << EscapeField(LField);
  return LEscaped.join(QLatin1Char('\t'));
}

bool ParseHl7LogLine(const QString& ALine, THl7LogEntry& AEntry) {
  const QStringList LRaw = ALine.split(QLatin1Char('\t'));
  if (LRaw.size() != kFieldCount) return false;
  QStringList LFields;
  for (const QString& LField : LRaw) {
    QString LText;
    if (!UnescapeField(LField, LText)) return false;
    LFields << LText;
  }
  THl7LogEntry LEntry;
  LEntry.Time = QDateTime::fromString(LFields[0], Qt::ISODateWithMs);
  if (!LEntry.Time.isValid()) return false;
  LEntry.RunNumber = LFields[1];
  LEntry.RunHash = LFields[2];
  LEntry.SubjectID = LFields[3];
  LEntry.ControlID = LFields[4];
  LEntry.Outcome = LFields[5];
  LEntry.AckCode = LFields[6];
  LEntry.AckText = LFields[7];
  AEntry = LEntry;
  return true;
}

#if defined(Q_OS_UNIX)

namespace {

QString SystemReason(int AErrno) {
  return QString::fromLocal8Bit(std::strerror(AErrno));
}

// The log open and locked: appends are taken one at a time and a reader
// never sees an entry half written or one that is being taken back. Every
// program that keeps the log locks it this way.
class TLockedLog {
 public:
  TLockedLog(const QString& APath, int AFlags, int ALock) {
    FFd = ::open(QFile::encodeName(APath).constData(), AFlags | O_CLOEXEC, 0666);
    if (FFd < 0) {
      FError = errno;
      return;
    }
    while (::flock(FFd, ALock) != 0) {
      if (errno == EINTR) continue;
      // A file system without locks (some network shares) is used as it is.
      if (errno == ENOLCK || errno == EOPNOTSUPP || errno == EINVAL) return;
      FError = errno;
      ::close(FFd);
      FFd = -1;
      return;
    }
  }
  ~TLockedLog() {
    if (FFd >= 0) ::close(FFd);  // also releases the lock
  }
  TLockedLog(const TLockedLog&) = delete;
  TLockedLog& operator=(const TLockedLog&) = delete;
  int Fd() const { return FFd; }
  int Error() const { return FError; }

 private:
  int FFd = -1;
  int FError = 0;
};

// Every byte at the end of the file, or the reason why not.
int AppendAll(int AFd, const QByteArray& ABytes) {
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

}  // namespace

bool AppendHl7Log(const QString& ALogPath, const THl7LogEntry& AEntry, QString* AError) {
  const auto LFail = [&](int AErrno, const QString& AAfter = QString()) {
    if (AError)
      *AError = QStringLiteral("Cannot write the message log \"%1\": %2%3")
                    .arg(ALogPath, SystemReason(AErrno), AAfter);
    return false;
  };
  // Opened for reading as well, to see how the last line ends; a log the
  // user may only write to is appended to all the same.
  TLockedLog LReadable(ALogPath, O_RDWR | O_APPEND | O_CREAT, LOCK_EX);
  std::optional<TLockedLog> LWriteOnly;
  if (LReadable.Fd() < 0 && LReadable.Error() == EACCES)
    LWriteOnly.emplace(ALogPath, O_WRONLY | O_APPEND, LOCK_EX);
  const TLockedLog& LLog = LWriteOnly ? *LWriteOnly : LReadable;
  if (LLog.Fd() < 0) return LFail(LLog.Error());
  struct stat LStat {};
  if (::fstat(LLog.Fd(), &LStat) != 0) return LFail(errno);
  const off_t LOldSize = LStat.st_size;
  // A device (a terminal, /dev/full) is written as it is: it has no end to
  // look at and nothing to take back.
  const bool LRegular = S_ISREG(LStat.st_mode);
  QByteArray LLine = (Hl7LogLine(AEntry) + QLatin1Char('\n')).toUtf8();
  // A last line left without its end (by a program that was stopped) must
  // not swallow this entry: it starts on a line of its own.
  if (LRegular && LOldSize > 0) {
    char LLast = '\n';
    if (::pread(LLog.Fd(), &LLast, 1, LOldSize - 1) == 1 && LLast != '\n') LLine.prepend('\n');
  }
  // All or nothing: an entry that cannot be written whole, or not kept on
  // the disk, is taken back, so the log stays as it was and every entry in
  // it can be read.
  int LError = AppendAll(LLog.Fd(), LLine);
  if (LError == 0 && ::fsync(LLog.Fd()) != 0 && errno != EINVAL) LError = errno;
  if (LError == 0) return true;
  if (!LRegular) return LFail(LError);
  if (::ftruncate(LLog.Fd(), LOldSize) != 0)
    return LFail(LError,
                 QStringLiteral("; the part written could not be taken back (%1), so the log's last line is "
                                "cut short")
                     .arg(SystemReason(errno)));
  return LFail(LError, QStringLiteral("; the log is as it was"));
}

bool ReadHl7RunHistory(const QString& ALogPath, const QString& ARunNumber, const QString& ARunHash,
                       THl7RunHistory& AHistory, QString* AError) {
  AHistory = {};
  const auto LFail = [&](const QString& AReason) {
    if (AError) *AError = QStringLiteral("Cannot read the message log \"%1\": %2").arg(ALogPath, AReason);
    return false;
  };
  const TLockedLog LLog(ALogPath, O_RDONLY, LOCK_SH);
  if (LLog.Fd() < 0) return LLog.Error() == ENOENT ? true : LFail(SystemReason(LLog.Error()));
  struct stat LStat {};
  if (::fstat(LLog.Fd(), &LStat) != 0) return LFail(SystemReason(errno));
  if (S_ISDIR(LStat.st_mode)) return LFail(SystemReason(EISDIR));
  QFile LFile;
  if (!LFile.open(LLog.Fd(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
    return LFail(LFile.errorString());
  const QByteArray LData = LFile.readAll();
  if (LFile.error() != QFileDevice::NoError) return LFail(LFile.errorString());
  return CountRunHistory(LData, ARunNumber, ARunHash, AHistory, LFail);
}

#else

bool AppendHl7Log(const QString& ALogPath, const THl7LogEntry& AEntry, QString* AError) {
  QFile LFile(ALogPath);
  // The whole line goes in one write on a file opened for appending, so two
  // programs logging at once never interleave within a line; a line that
  // fails is taken back.
  const QByteArray LLine = (Hl7LogLine(AEntry) + QLatin1Char('\n')).toUtf8();
  if (!LFile.open(QIODevice::WriteOnly | QIODevice::Append)) {
    if (AError)
      *AError = QStringLiteral("Cannot write the message log \"%1\": %2").arg(ALogPath, LFile.errorString());
    return false;
  }
  const qint64 LOldSize = LFile.size();
  if (LFile.write(LLine) == LLine.size() && LFile.flush()) return true;
  const QString LReason = LFile.errorString();
  LFile.resize(LOldSize);
  if (AError) *AError = QStringLiteral("Cannot write the message log \"%1\": %2").arg(ALogPath, LReason);
  return false;
}

bool ReadHl7RunHistory(const QString& ALogPath, const QString& ARunNumber, const QString& ARunHash,
                       THl7RunHistory& AHistory, QString* AError) {
  AHistory = {};
  const auto LFail = [&](const QString& AReason) {
    if (AError) *AError = QStringLiteral("Cannot read the message log \"%1\": %2").arg(ALogPath, AReason);
    return false;
  };
  QFile LFile(ALogPath);
  if (!LFile.exists()) return true;
  if (!LFile.open(QIODevice::ReadOnly)) return LFail(LFile.errorString());
  const QByteArray LData = LFile.readAll();
  if (LFile.error() != QFileDevice::NoError) return LFail(LFile.errorString());
  return CountRunHistory(LData, ARunNumber, ARunHash, AHistory, LFail);
}

#endif

QString DefaultHl7LogPath() {
  // The data folder is named after the program; the command has a name of
  // its own, so the window program's names are put in for the look-up.
  const QString LOrganization = QCoreApplication::organizationName();
  const QString LApplication = QCoreApplication::applicationName();
  QCoreApplication::setOrganizationName(QStringLiteral("Corvane"));
  QCoreApplication::setApplicationName(QStringLiteral("tavrix"));
  const QString LFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  QCoreApplication::setOrganizationName(LOrganization);
  QCoreApplication::setApplicationName(LApplication);
  return QDir(LFolder).filePath(QStringLiteral("hl7-messages.log"));
}
