#include "core/lis/hl7_delivery.h"

#include "core/lis/hl7_log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryFile>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <memory>

#if defined(Q_OS_UNIX)
#include <unistd.h>
#elif defined(Q_OS_WIN)
#include <io.h>
#endif

namespace {

std::atomic<THl7LinkFactory> GLinkFactory{nullptr};

THl7DeliveryReport RefusedRun(const THl7Run& ARun, const QString& AReason) {
  THl7DeliveryReport LReport;
  LReport.RunRefusal = AReason;
  for (const THl7Subject& LSubject : ARun.Subjects) {
    THl7SubjectOutcome LOutcome;
    LOutcome.SubjectID = LSubject.ID;
    LOutcome.Reason = AReason;
    LReport.Subjects << LOutcome;
  }
  return LReport;
}

// The log is opened before anything is sent: a run whose sending cannot be
// recorded is not sent at all.
QString LogRefusal(const QString& ALogPath) {
  if (ALogPath.isEmpty()) return {};
  QFile LFile(ALogPath);
  if (LFile.open(QIODevice::WriteOnly | QIODevice::Append)) return {};
  return QStringLiteral("The message log \"%1\" cannot be written (%2); nothing was sent.")
      .arg(ALogPath, LFile.errorString());
}

// Logs a message that left the program. Returns the reason to stop when the
// log fails.
QString LogSent(const QString& ALogPath, const THl7Run& ARun, const QString& ARunHash,
                const THl7SubjectOutcome& AOutcome, const QString& ALogOutcome) {
  if (ALogPath.isEmpty()) return {};
  THl7LogEntry LEntry;
  LEntry.Time = QDateTime::currentDateTimeUtc();
  LEntry.RunNumber = ARun.RunNumber;
  LEntry.RunHash = ARunHash;
  LEntry.SubjectID = AOutcome.SubjectID;
  LEntry.ControlID = AOutcome.ControlID;
  LEntry.Outcome = ALogOutcome;
  LEntry.AckCode = AOutcome.AckCode;
  LEntry.AckText = AOutcome.AckText;
  QString LError;
  if (AppendHl7Log(ALogPath, LEntry, &LError)) return {};
  return LError;
}

QString StoppedByLog(const QString& ALogError) {
  return QStringLiteral("Not sent: %1; the remaining results were held back.").arg(ALogError);
}

bool SyncToDisk(QFile& AFile) {
#if defined(Q_OS_UNIX)
  return ::fsync(AFile.handle()) == 0;
#elif defined(Q_OS_WIN)
  return ::_commit(AFile.handle()) == 0;
#else
  Q_UNUSED(AFile);
  return true;
#endif
}

}  // namespace

QString Hl7OutcomeText(THl7Outcome AOutcome) {
  switch (AOutcome) {
    case THl7Outcome::Sent: return QStringLiteral("sent");
    case THl7Outcome::Refused: return QStringLiteral("refused");
    case THl7Outcome::NotSent: return QStringLiteral("not sent");
  }
  return {};
}

void SetHl7LinkFactory(THl7LinkFactory AFactory) {
  GLinkFactory = AFactory;
}

qsizetype THl7DeliveryReport::Count(THl7Outcome AOutcome) const {
  return std::count_if(Subjects.begin(), Subjects.end(),
                       [AOutcome](const THl7SubjectOutcome& AItem) { return AItem.Outcome == AOutcome; });
}

QString Hl7DeliverySummary(const QString& ARunNumber, const QString& ATarget, const THl7DeliveryReport& AReport) {
  if (!AReport.RunRefusal.isEmpty())
    return QStringLiteral("run %1 to %2: nothing sent (%3)").arg(ARunNumber, ATarget, AReport.RunRefusal);
  return QStringLiteral("run %1 to %2: %3 sent, %4 refused, %5 not sent")
      .arg(ARunNumber, ATarget)
      .arg(AReport.Count(THl7Outcome::Sent))
      .arg(AReport.Count(THl7Outcome::Refused))
      .arg(AReport.Count(THl7Outcome::NotSent));
}

THl7FileWrite WriteHl7File(const QString& AFolder, const QString& ABaseName, const QByteArray& ABytes) {
  THl7FileWrite LResult;
  const QDir LDir(AFolder);
  QTemporaryFile LFile(LDir.filePath(QStringLiteral(".tavrin-XXXXXX.tmp")));
  const auto LFail = [&](const QString& AWhat, const QString& AReason) {
    LResult.Error = QStringLiteral("Cannot %1 in the folder \"%2\": %3").arg(AWhat, AFolder, AReason);
    return LResult;
  };
  if (!LFile.open()) return LFail(QStringLiteral("create a message file"), LFile.errorString());
  if (LFile.write(ABytes) != ABytes.size() || !LFile.flush())
    return LFail(QStringLiteral("write a message file"), LFile.errorString());
  if (!SyncToDisk(LFile)) return LFail(QStringLiteral("write a message file"), qt_error_string(errno));
  // Temporary files are private to their owner; the receiver's service
  // usually runs as another user and must be able to read the message.
  if (!LFile.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                            QFileDevice::ReadOther))
    return LFail(QStringLiteral("set the permissions of a message file"), LFile.errorString());
  // From here the file is removed by hand on failure: after a rename the
  // object names the finished message, which must stay.
  LFile.setAutoRemove(false);
  for (int n = 0; n < 100; ++n) {
    const QString LName = LDir.filePath(n == 0 ? ABaseName + QStringLiteral(".hl7")
                                               : QStringLiteral("%1-%2.hl7").arg(ABaseName).arg(n));
    if (QFileInfo::exists(LName)) continue;
    // The rename never replaces a file, so a name taken meanwhile fails here
    // and the next one is tried.
    if (LFile.rename(LName)) {
      LResult.FileName = LName;
      return LResult;
    }
    if (!QFileInfo::exists(LName)) {
      const QString LReason = LFile.errorString();
      LFile.remove();
      return LFail(QStringLiteral("name the message file \"%1\"").arg(QFileInfo(LName).fileName()), LReason);
    }
  }
  LFile.remove();
  return LFail(QStringLiteral("name the message file"),
               QStringLiteral("every name for \"%1\" is taken").arg(ABaseName));
}

THl7DeliveryReport WriteHl7ToFolder(const THl7Run& ARun, const THl7Settings& ASettings,
                                    const QString& ALogPath) {
  QString LRefusal = Hl7RunRefusal(ARun);
  if (LRefusal.isEmpty() && ASettings.Folder.trimmed().isEmpty())
    LRefusal = QStringLiteral("No folder is set for the result messages.");
  if (LRefusal.isEmpty() && !QFileInfo(ASettings.Folder).isDir())
    LRefusal =
        QStringLiteral("The folder \"%1\" for the result messages does not exist.").arg(ASettings.Folder);
  if (LRefusal.isEmpty()) LRefusal = LogRefusal(ALogPath);
  if (!LRefusal.isEmpty()) return RefusedRun(ARun, LRefusal);

  THl7DeliveryReport LReport;
  const QString LHash = Hl7RunHash(ARun);
  QString LStop;
  for (qsizetype i = 0; i < ARun.Subjects.size(); ++i) {
    THl7SubjectOutcome LOutcome;
    LOutcome.SubjectID = ARun.Subjects[i].ID;
    const THl7Message LMessage =
        BuildHl7Result(ARun, i, ASettings, NewHl7ControlID(), QDateTime::currentDateTime());
    if (!LMessage.IsValid()) {
      LOutcome.Reason = LMessage.Error;
    } else if (!LStop.isEmpty()) {
      LOutcome.Reason = LStop;
    } else {
      LOutcome.ControlID = LMessage.ControlID;
      const THl7FileWrite LWrite = WriteHl7File(ASettings.Folder, LMessage.ControlID, LMessage.Bytes);
      if (!LWrite.Error.isEmpty()) {
        LOutcome.Reason = LWrite.Error;
      } else {
        LOutcome.Outcome = THl7Outcome::Sent;
        LOutcome.FileName = LWrite.FileName;
        const QString LLogError = LogSent(ALogPath, ARun, LHash, LOutcome, QStringLiteral("written"));
        if (!LLogError.isEmpty()) {
          LOutcome.Reason = LLogError;
          LStop = StoppedByLog(LLogError);
        }
      }
    }
    LReport.Subjects << LOutcome;
  }
  return LReport;
}

THl7DeliveryReport SendHl7OverMllp(const THl7Run& ARun, const THl7Settings& ASettings,
                                   const QString& ALogPath) {
  QString LRefusal = Hl7RunRefusal(ARun);
  if (LRefusal.isEmpty() && ASettings.MllpHost.trimmed().isEmpty())
    LRefusal = QStringLiteral("No receiver host is set for the result messages.");
  if (LRefusal.isEmpty() && ASettings.MllpPort == 0)
    LRefusal = QStringLiteral("No receiver port is set for the result messages.");
  if (LRefusal.isEmpty() && ASettings.TimeoutMs <= 0)
    LRefusal = QStringLiteral("The time-out for the receiver must be at least 1 ms.");
  if (LRefusal.isEmpty()) LRefusal = LogRefusal(ALogPath);
  std::unique_ptr<THl7Link> LLink;
  if (LRefusal.isEmpty()) {
    const THl7LinkFactory LFactory = GLinkFactory;
    QString LWhy;
    if (LFactory) LLink.reset(LFactory(ASettings, &LWhy));
    if (!LLink)
      LRefusal = QStringLiteral("Results cannot be sent over the network: %1")
                     .arg(LWhy.isEmpty() ? QStringLiteral("this program has no MLLP connection.") : LWhy);
  }
  if (!LRefusal.isEmpty()) return RefusedRun(ARun, LRefusal);

  QList<THl7Message> LMessages;
  for (qsizetype i = 0; i < ARun.Subjects.size(); ++i)
    LMessages << BuildHl7Result(ARun, i, ASettings, NewHl7ControlID(), QDateTime::currentDateTime());

  THl7DeliveryReport LReport;
  const QString LHash = Hl7RunHash(ARun);
  QString LStop;
  bool LConnected = false;
  for (const THl7Message& LMessage : LMessages) {
    THl7SubjectOutcome LOutcome;
    LOutcome.SubjectID = LMessage.SubjectID;
    if (!LMessage.IsValid()) {
      LOutcome.Reason = LMessage.Error;
      LReport.Subjects << LOutcome;
      continue;
    }
    // Connect on the first message there is to send, so a run with nothing
    // to send never bothers the receiver.
    if (!LConnected && LStop.isEmpty()) {
      LStop = LLink->Connect();
      LConnected = LStop.isEmpty();
    }
    if (!LStop.isEmpty()) {
      LOutcome.Reason = LStop;
      LReport.Subjects << LOutcome;
      continue;
    }
    LOutcome.ControlID = LMessage.ControlID;
    const THl7Link::TExchange LExchange = LLink->Exchange(LMessage.Bytes, LMessage.ControlID);
    QString LLogOutcome;
    if (!LExchange.Error.isEmpty()) {
      LOutcome.Reason = LExchange.Error;
      LStop = QStringLiteral("Not sent, because an earlier message failed: %1").arg(LExchange.Error);
      LLogOutcome = QStringLiteral("unanswered");
    } else {
      LOutcome.AckCode = LExchange.Ack.Code;
      LOutcome.AckText = LExchange.Ack.Text;
      if (LExchange.Ack.IsAccepted()) {
        LOutcome.Outcome = THl7Outcome::Sent;
        LLogOutcome = QStringLiteral("accepted");
      } else {
        LOutcome.Outcome = THl7Outcome::Refused;
        LOutcome.Reason =
            LExchange.Ack.Text.isEmpty()
                ? QStringLiteral("The receiver refused the message (%1) without giving a reason.")
                      .arg(LExchange.Ack.Code)
                : QStringLiteral("The receiver refused the message (%1): %2")
                      .arg(LExchange.Ack.Code, LExchange.Ack.Text);
        LLogOutcome = QStringLiteral("refused");
      }
    }
    if (LExchange.Transmitted) {
      const QString LLogError = LogSent(ALogPath, ARun, LHash, LOutcome, LLogOutcome);
      if (!LLogError.isEmpty()) {
        LOutcome.Reason =
            LOutcome.Reason.isEmpty() ? LLogError : LOutcome.Reason + QLatin1Char(' ') + LLogError;
        LStop = StoppedByLog(LLogError);
      }
    }
    LReport.Subjects << LOutcome;
  }
  return LReport;
}
