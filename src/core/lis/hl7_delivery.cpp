#include "core/lis/hl7_delivery.h"

#include "core/lis/hl7_log.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QTcpSocket>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <limits>

#if defined(Q_OS_UNIX)
#include <unistd.h>
#elif defined(Q_OS_WIN)
#include <io.h>
#endif

namespace {

constexpr char kStartBlock = 0x0B;
constexpr char kEndBlock = 0x1C;
constexpr char kCarriageReturn = 0x0D;
// An acknowledgement is a few hundred bytes; more than this without an end
// of block is not one.
constexpr qsizetype kMaxAckBytes = 1024 * 1024;
// Receivers' texts are shown and logged; a runaway one is cut.
constexpr qsizetype kMaxAckText = 500;

const QStringList kAckCodes = {QStringLiteral("AA"), QStringLiteral("AE"), QStringLiteral("AR"),
                               QStringLiteral("CA"), QStringLiteral("CE"), QStringLiteral("CR")};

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

QString Where(const THl7Settings& ASettings) {
  return QStringLiteral("%1:%2").arg(ASettings.MllpHost).arg(ASettings.MllpPort);
}

int Remaining(const QDeadlineTimer& ADeadline) {
  return static_cast<int>(std::clamp<qint64>(ADeadline.remainingTime(), 0, std::numeric_limits<int>::max()));
}

// The fields of a segment, split with the message's separators.
QString FirstComponent(const QString& AField, const THl7Separators& ASeparators) {
  return AField.section(ASeparators.Repetition, 0, 0).section(ASeparators.Component, 0, 0);
}

QString Component(const QString& AField, int AIndex, const THl7Separators& ASeparators) {
  return AField.section(ASeparators.Repetition, 0, 0).section(ASeparators.Component, AIndex, AIndex);
}

QString FieldAt(const QStringList& AFields, qsizetype AIndex) {
  return AIndex < AFields.size() ? AFields[AIndex] : QString();
}

// One MLLP connection, used without an event loop.
class TMllpLink {
 public:
  explicit TMllpLink(const THl7Settings& ASettings) : FSettings(ASettings) {}
  ~TMllpLink() {
    if (FSocket.state() == QAbstractSocket::UnconnectedState) return;
    FSocket.disconnectFromHost();
    if (FSocket.state() != QAbstractSocket::UnconnectedState)
      FSocket.waitForDisconnected(std::min(FSettings.TimeoutMs, 2000));
    FSocket.abort();
  }
  TMllpLink(const TMllpLink&) = delete;
  TMllpLink& operator=(const TMllpLink&) = delete;

  QString Connect() {
    FSocket.connectToHost(FSettings.MllpHost, FSettings.MllpPort);
    if (FSocket.waitForConnected(FSettings.TimeoutMs)) return {};
    const QString LReason = FSocket.error() == QAbstractSocket::SocketTimeoutError
                                ? QStringLiteral("no answer within %1 ms").arg(FSettings.TimeoutMs)
                                : FSocket.errorString();
    FSocket.abort();
    return QStringLiteral("Cannot connect to the receiver at %1: %2.").arg(Where(FSettings), LReason);
  }

  struct TExchange {
    bool Transmitted = false;  // the message may have reached the receiver
    THl7Ack Ack;
    QString Error;  // no usable acknowledgement
  };

  TExchange Exchange(const QByteArray& AMessage, const QString& AControlID) {
    TExchange LResult;
    const QDeadlineTimer LDeadline(FSettings.TimeoutMs);
    const QByteArray LFrame = MllpFrame(AMessage);
    if (FSocket.state() != QAbstractSocket::ConnectedState || FSocket.write(LFrame) != LFrame.size()) {
      LResult.Error = QStringLiteral("Cannot send to the receiver at %1: %2.")
                          .arg(Where(FSettings), FSocket.errorString());
      return LResult;
    }
    LResult.Transmitted = true;
    while (FSocket.bytesToWrite() > 0) {
      if (!FSocket.waitForBytesWritten(Remaining(LDeadline))) {
        LResult.Error = Failure(LDeadline);
        return LResult;
      }
    }
    for (;;) {
      QByteArray LPayload;
      if (TakeFrame(LPayload)) {
        LResult.Ack = ParseHl7Ack(LPayload);
        if (!LResult.Ack.Error.isEmpty())
          LResult.Error = QStringLiteral("The receiver at %1 answered with no valid acknowledgement: %2")
                              .arg(Where(FSettings), LResult.Ack.Error);
        else if (LResult.Ack.ControlID != AControlID)
          LResult.Error = QStringLiteral("The receiver at %1 acknowledged message \"%2\" instead of \"%3\".")
                              .arg(Where(FSettings), LResult.Ack.ControlID, AControlID);
        return LResult;
      }
      if (FPending.size() > kMaxAckBytes) {
        LResult.Error =
            QStringLiteral("The receiver at %1 sent more than %2 bytes without ending its answer.")
                .arg(Where(FSettings))
                .arg(kMaxAckBytes);
        return LResult;
      }
      if (LDeadline.hasExpired() || !FSocket.waitForReadyRead(Remaining(LDeadline))) {
        LResult.Error = Failure(LDeadline);
        return LResult;
      }
      FPending += FSocket.readAll();
    }
  }

 private:
  QString Failure(const QDeadlineTimer& ADeadline) const {
    if (ADeadline.hasExpired() || FSocket.error() == QAbstractSocket::SocketTimeoutError)
      return QStringLiteral(
                 "No acknowledgement from the receiver at %1 within %2 ms; it may or may not have "
                 "stored the message.")
          .arg(Where(FSettings))
          .arg(FSettings.TimeoutMs);
    return QStringLiteral(
               "The connection to the receiver at %1 ended before it acknowledged the message: %2.")
        .arg(Where(FSettings), FSocket.errorString());
  }

  // Takes the first complete block out of what was received. Bytes before
  // a start of block belong to no message and are dropped.
  bool TakeFrame(QByteArray& APayload) {
    const qsizetype LStart = FPending.indexOf(kStartBlock);
    if (LStart < 0) {
      FPending.clear();
      return false;
    }
    FPending.remove(0, LStart);
    const char LEnd[] = {kEndBlock, kCarriageReturn};
    const qsizetype LStop = FPending.indexOf(QByteArrayView(LEnd, 2), 1);
    if (LStop < 0) return false;
    APayload = FPending.mid(1, LStop - 1);
    FPending.remove(0, LStop + 2);
    return true;
  }

  const THl7Settings& FSettings;
  QTcpSocket FSocket;
  QByteArray FPending;
};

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

qsizetype THl7DeliveryReport::Count(THl7Outcome AOutcome) const {
  return std::count_if(Subjects.begin(), Subjects.end(),
                       [AOutcome](const THl7SubjectOutcome& AItem) { return AItem.Outcome == AOutcome; });
}

QByteArray MllpFrame(const QByteArray& AMessage) {
  QByteArray LFrame;
  LFrame.reserve(AMessage.size() + 3);
  LFrame += kStartBlock;
  LFrame += AMessage;
  LFrame += kEndBlock;
  LFrame += kCarriageReturn;
  return LFrame;
}

THl7Ack ParseHl7Ack(const QByteArray& AMessage) {
  THl7Ack LAck;
  static const QRegularExpression LLineEnds(QStringLiteral("[\r\n]+"));
  const QStringList LSegments = QString::fromUtf8(AMessage).split(LLineEnds, Qt::SkipEmptyParts);
  if (LSegments.isEmpty() || !LSegments[0].startsWith(QLatin1String("MSH")) || LSegments[0].size() < 8) {
    LAck.Error = QStringLiteral("it does not begin with an MSH segment.");
    return LAck;
  }
  THl7Separators LSeparators;
  const QString& LMsh = LSegments[0];
  LSeparators.Field = LMsh[3];
  const QString LEncoding = LMsh.mid(4, LMsh.indexOf(LSeparators.Field, 4) - 4);
  QChar* const LTargets[] = {&LSeparators.Component, &LSeparators.Repetition, &LSeparators.Escape,
                             &LSeparators.Subcomponent};
  for (qsizetype i = 0; i < std::min<qsizetype>(LEncoding.size(), 4); ++i) *LTargets[i] = LEncoding[i];

  bool LHasMsa = false;
  QStringList LErrors;
  for (const QString& LSegment : LSegments) {
    const QStringList LFields = LSegment.split(LSeparators.Field);
    if (LFields[0] == QLatin1String("MSA") && !LHasMsa) {
      LHasMsa = true;
      LAck.Code = Hl7Unescape(FirstComponent(FieldAt(LFields, 1), LSeparators), LSeparators).trimmed();
      LAck.ControlID = Hl7Unescape(FirstComponent(FieldAt(LFields, 2), LSeparators), LSeparators);
      LAck.Text = Hl7Unescape(FieldAt(LFields, 3), LSeparators).trimmed();
    } else if (LFields[0] == QLatin1String("ERR")) {
      QString LText = Hl7Unescape(FieldAt(LFields, 8), LSeparators).trimmed();
      if (LText.isEmpty())
        LText = Hl7Unescape(Component(FieldAt(LFields, 3), 1, LSeparators), LSeparators).trimmed();
      if (LText.isEmpty())
        LText = Hl7Unescape(Component(FieldAt(LFields, 3), 0, LSeparators), LSeparators).trimmed();
      if (!LText.isEmpty()) LErrors << LText;
    }
  }
  if (!LHasMsa) {
    LAck.Error = QStringLiteral("it has no MSA segment.");
    return LAck;
  }
  if (!kAckCodes.contains(LAck.Code)) {
    LAck.Error = QStringLiteral("unknown acknowledgement code \"%1\".").arg(LAck.Code.left(20));
    return LAck;
  }
  if (LAck.Text.isEmpty()) LAck.Text = LErrors.join(QStringLiteral("; "));
  if (LAck.Text.size() > kMaxAckText) LAck.Text = LAck.Text.left(kMaxAckText) + QStringLiteral("...");
  return LAck;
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
  if (!LRefusal.isEmpty()) return RefusedRun(ARun, LRefusal);

  QList<THl7Message> LMessages;
  for (qsizetype i = 0; i < ARun.Subjects.size(); ++i)
    LMessages << BuildHl7Result(ARun, i, ASettings, NewHl7ControlID(), QDateTime::currentDateTime());

  THl7DeliveryReport LReport;
  const QString LHash = Hl7RunHash(ARun);
  TMllpLink LLink(ASettings);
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
      LStop = LLink.Connect();
      LConnected = LStop.isEmpty();
    }
    if (!LStop.isEmpty()) {
      LOutcome.Reason = LStop;
      LReport.Subjects << LOutcome;
      continue;
    }
    LOutcome.ControlID = LMessage.ControlID;
    const TMllpLink::TExchange LExchange = LLink.Exchange(LMessage.Bytes, LMessage.ControlID);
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
