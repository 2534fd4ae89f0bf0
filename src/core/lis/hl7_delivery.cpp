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

// The messages of a sending, in the run's order. FailedOnly takes the
// subjects whose last message with these results did not reach the
// receiver: one that left goes again as it was (from the pending folder),
// one that never left is built anew.
QList<THl7Message> MessagesToSend(const THl7Run& ARun, const THl7Settings& ASettings, const QString& ALogPath,
                                  THl7SendMode AMode, QString* ARefusal) {
  QList<THl7Message> LMessages;
  THl7RunHistory LHistory;
  if (AMode == THl7SendMode::FailedOnly) {
    QString LError;
    if (!ReadHl7RunHistory(ALogPath, ARun.RunNumber, Hl7RunHash(ARun), LHistory, &LError)) {
      *ARefusal = QStringLiteral("The message log cannot be read: %1").arg(LError);
      return {};
    }
  }
  for (qsizetype i = 0; i < ARun.Subjects.size(); ++i) {
    if (AMode == THl7SendMode::FailedOnly) {
      if (LHistory.Settled(ARun.Subjects[i].ID)) continue;
      const auto LLast = LHistory.LastOfSubject.constFind(ARun.Subjects[i].ID);
      if (LLast != LHistory.LastOfSubject.cend()) {
        THl7Message LMessage;
        LMessage.SubjectID = ARun.Subjects[i].ID;
        LMessage.ControlID = LLast->ControlID;
        QFile LKept(QDir(Hl7PendingFolder(ALogPath)).filePath(LLast->ControlID + QStringLiteral(".hl7")));
        if (LLast->ControlID.isEmpty() || LLast->ControlID.contains(QLatin1Char('/')) ||
            !LKept.open(QIODevice::ReadOnly))
          LMessage.Error = QStringLiteral(
                               "The message %1 that may have reached the receiver is no longer kept, so it "
                               "cannot be sent again as it was; send the whole run again if the receiver "
                               "does not have it.")
                               .arg(LLast->ControlID);
        else
          LMessage.Bytes = LKept.readAll();
        LMessages << LMessage;
        continue;
      }
    }
    LMessages << BuildHl7Result(ARun, i, ASettings, NewHl7ControlID(), QDateTime::currentDateTime());
  }
  return LMessages;
}

// Keeps a message until the receiver has it; false with the reason when it
// cannot be kept (it is then not sent: a retry could not send it again).
QString KeepPending(const QString& ALogPath, const THl7Message& AMessage) {
  if (ALogPath.isEmpty()) return {};
  const QString LFolder = Hl7PendingFolder(ALogPath);
  if (!QDir().mkpath(LFolder))
    return QStringLiteral("The folder \"%1\" for messages awaiting an answer cannot be made.").arg(LFolder);
  const QString LName = QDir(LFolder).filePath(AMessage.ControlID + QStringLiteral(".hl7"));
  if (QFile::exists(LName)) return {};  // a retry: the message is kept already
  QFile LFile(LName);
  if (!LFile.open(QIODevice::WriteOnly) || LFile.write(AMessage.Bytes) != AMessage.Bytes.size() ||
      !LFile.flush() || !SyncToDisk(LFile)) {
    const QString LWhy = LFile.errorString();
    LFile.close();
    QFile::remove(LName);
    return QStringLiteral("The message cannot be kept for a retry in \"%1\": %2").arg(LFolder, LWhy);
  }
  return {};
}

void ForgetPending(const QString& ALogPath, const QString& AControlID) {
  if (!ALogPath.isEmpty())
    QFile::remove(QDir(Hl7PendingFolder(ALogPath)).filePath(AControlID + QStringLiteral(".hl7")));
}

}  // namespace

QString Hl7OutcomeText(THl7Outcome AOutcome) {
  switch (AOutcome) {
    case THl7Outcome::Sent: return QStringLiteral("sent");
    case THl7Outcome::Received: return QStringLiteral("received");
    case THl7Outcome::Refused: return QStringLiteral("refused");
    case THl7Outcome::NotSent: return QStringLiteral("not sent");
    case THl7Outcome::Unknown: return QStringLiteral("delivery unknown");
  }
  return {};
}

THl7Outcome THl7Ack::Outcome() const {
  if (Code == QLatin1String("AA")) return THl7Outcome::Sent;
  if (Code == QLatin1String("CA")) return THl7Outcome::Received;
  if (Code == QLatin1String("AR") || Code == QLatin1String("CR")) return THl7Outcome::NotSent;
  return THl7Outcome::Refused;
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
  QString LText = QStringLiteral("run %1 to %2: %3 sent, %4 refused, %5 not sent")
                      .arg(ARunNumber, ATarget)
                      .arg(AReport.Count(THl7Outcome::Sent))
                      .arg(AReport.Count(THl7Outcome::Refused))
                      .arg(AReport.Count(THl7Outcome::NotSent));
  if (const qsizetype LReceived = AReport.Count(THl7Outcome::Received); LReceived > 0)
    LText += QStringLiteral(", %1 received").arg(LReceived);
  if (const qsizetype LUnknown = AReport.Count(THl7Outcome::Unknown); LUnknown > 0)
    LText += QStringLiteral(", %1 delivery unknown").arg(LUnknown);
  return LText;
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
                                    const QString& ALogPath, THl7SendMode AMode) {
  QString LRefusal = Hl7RunRefusal(ARun);
  if (LRefusal.isEmpty() && ASettings.Folder.trimmed().isEmpty())
    LRefusal = QStringLiteral("No folder is set for the result messages.");
  if (LRefusal.isEmpty() && !QFileInfo(ASettings.Folder).isDir())
    LRefusal =
        QStringLiteral("The folder \"%1\" for the result messages does not exist.").arg(ASettings.Folder);
  if (LRefusal.isEmpty()) LRefusal = LogRefusal(ALogPath);
  if (!LRefusal.isEmpty()) return RefusedRun(ARun, LRefusal);

  const QList<THl7Message> LMessages = MessagesToSend(ARun, ASettings, ALogPath, AMode, &LRefusal);
  if (!LRefusal.isEmpty()) return RefusedRun(ARun, LRefusal);
  THl7DeliveryReport LReport;
  const QString LHash = Hl7RunHash(ARun);
  QString LStop;
  for (const THl7Message& LMessage : LMessages) {
    THl7SubjectOutcome LOutcome;
    LOutcome.SubjectID = LMessage.SubjectID;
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
                                   const QString& ALogPath, THl7SendMode AMode) {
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
  const QList<THl7Message> LMessages = MessagesToSend(ARun, ASettings, ALogPath, AMode, &LRefusal);
  if (!LRefusal.isEmpty()) return RefusedRun(ARun, LRefusal);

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
    if (const QString LKeep = KeepPending(ALogPath, LMessage); !LKeep.isEmpty()) {
      LOutcome.Reason = LKeep;
      LStop = StoppedByLog(LKeep);
      LReport.Subjects << LOutcome;
      continue;
    }
    const THl7Link::TExchange LExchange = LLink->Exchange(LMessage.Bytes, LMessage.ControlID);
    QString LLogOutcome;
    if (!LExchange.Error.isEmpty()) {
      // Sent but unanswered: the receiver may have it. Never "not sent".
      LOutcome.Outcome = LExchange.Transmitted ? THl7Outcome::Unknown : THl7Outcome::NotSent;
      if (!LExchange.Transmitted) ForgetPending(ALogPath, LMessage.ControlID);
      LOutcome.Reason = LExchange.Error;
      LStop = QStringLiteral("Not sent, because an earlier message failed: %1").arg(LExchange.Error);
      LLogOutcome = QStringLiteral("unanswered");
    } else {
      LOutcome.AckCode = LExchange.Ack.Code;
      LOutcome.AckText = LExchange.Ack.Text;
      LOutcome.Outcome = LExchange.Ack.Outcome();
      const QString LText = LExchange.Ack.Text;
      switch (LOutcome.Outcome) {
        case THl7Outcome::Sent: LLogOutcome = QStringLiteral("accepted"); break;
        case THl7Outcome::Received: LLogOutcome = QStringLiteral("received"); break;
        case THl7Outcome::NotSent:
          LLogOutcome = QStringLiteral("rejected");
          LOutcome.Reason = LText.isEmpty() ? QStringLiteral(
                                                  "The receiver could not take the message now (%1); "
                                                  "send it again later.")
                                                  .arg(LExchange.Ack.Code)
                                            : QStringLiteral(
                                                  "The receiver could not take the message now (%1): "
                                                  "%2. Send it again later.")
                                                  .arg(LExchange.Ack.Code, LText);
          break;
        default:
          LLogOutcome = QStringLiteral("refused");
          LOutcome.Reason =
              LText.isEmpty()
                  ? QStringLiteral("The receiver refused the message (%1) without giving a reason.")
                        .arg(LExchange.Ack.Code)
                  : QStringLiteral("The receiver refused the message (%1): %2")
                        .arg(LExchange.Ack.Code, LText);
      }
      // Delivered or refused for its content: no retry will send it again.
      if (LOutcome.Outcome != THl7Outcome::NotSent) ForgetPending(ALogPath, LMessage.ControlID);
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
