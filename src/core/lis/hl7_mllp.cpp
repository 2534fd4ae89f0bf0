/*
 * Sends messages over one TCP connection with blocking socket calls and waits for the receiver's
 * acknowledgement. Connect must succeed before Exchange, which writes the framed message, gathers
 * incoming bytes in a buffer the link keeps, cuts out the first whole block and parses it.
 * Failures come back as texts in the result. The framing and parsing functions do not touch the
 * socket, and the factory at the end supplies new links to the delivery code.
 */
#include "core/lis/hl7_mllp.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QStringList>
#include <QTcpSocket>

#include <algorithm>
#include <limits>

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

QString Where(const THl7Settings& ASettings) {
  return QStringLiteral("%1:%2").arg(ASettings.MllpHost).arg(ASettings.MllpPort);
}

// The socket's waits take an int and read -1 as no limit, hence the clamp to 0 and up. With 30000
// ms allowed and 12000 used, the next wait gets 18000.
int Remaining(const QDeadlineTimer& ADeadline) {
  return static_cast<int>(std::clamp<qint64>(ADeadline.remainingTime(), 0, std::numeric_limits<int>::max()));
}

// The fields of a segment, split with the message's separators.
QString FirstComponent(const QString& AField, const THl7Separators& ASeparators) {
  // Cuts repetitions before components, so "AA^x~AE" gives "AA".
  return AField.section(ASeparators.Repetition, 0, 0).section(ASeparators.Component, 0, 0);
}

QString Component(const QString& AField, int AIndex, const THl7Separators& ASeparators) {
  return AField.section(ASeparators.Repetition, 0, 0).section(ASeparators.Component, AIndex, AIndex);
}

// A sender may leave off trailing fields, so an index past the end reads as an empty field.
QString FieldAt(const QStringList& AFields, qsizetype AIndex) {
  return AIndex < AFields.size() ? AFields[AIndex] : QString();
}

// One MLLP connection, used without an event loop.
class TMllpLink : public THl7Link {
 public:
  explicit TMllpLink(const THl7Settings& ASettings) : FSettings(ASettings) {}
  ~TMllpLink() override {
    if (FSocket.state() == QAbstractSocket::UnconnectedState) return;
    FSocket.disconnectFromHost();
    // Disconnecting can finish at once when nothing is left to write. Otherwise the wait is capped
    // at 2 seconds, however long the configured timeout is, and abort ends what remains.
    if (FSocket.state() != QAbstractSocket::UnconnectedState)
      FSocket.waitForDisconnected(std::min(FSettings.TimeoutMs, 2000));
    FSocket.abort();
  }
  TMllpLink(const TMllpLink&) = delete;
  TMllpLink& operator=(const TMllpLink&) = delete;

  QString Connect() override {
    FSocket.connectToHost(FSettings.MllpHost, FSettings.MllpPort);
    if (FSocket.waitForConnected(FSettings.TimeoutMs)) return {};
    const QString LReason = FSocket.error() == QAbstractSocket::SocketTimeoutError
                                ? QStringLiteral("no answer within %1 ms").arg(FSettings.TimeoutMs)
                                : FSocket.errorString();
    // Returns the socket to the unconnected state, so the destructor has nothing to wait for.
    FSocket.abort();
    return QStringLiteral("Cannot connect to the receiver at %1: %2.").arg(Where(FSettings), LReason);
  }

  TExchange Exchange(const QByteArray& AMessage, const QString& AControlID) override {
    TExchange LResult;
    // One deadline covers writing and waiting for the answer together, so a slow write shortens
    // the time left for the acknowledgement.
    const QDeadlineTimer LDeadline(FSettings.TimeoutMs);
    const QByteArray LFrame = MllpFrame(AMessage);
    if (FSocket.state() != QAbstractSocket::ConnectedState || FSocket.write(LFrame) != LFrame.size()) {
      LResult.Error = QStringLiteral("Cannot send to the receiver at %1: %2.")
                          .arg(Where(FSettings), FSocket.errorString());
      return LResult;
    }
    // Set as soon as the socket has accepted the frame. From here on an error no longer proves
    // that the receiver did not get the message.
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
        // An error is set for an unreadable answer or a foreign control ID. A refusal such as AE
        // or AR leaves Error empty, so the caller must also look at Ack.Code.
        LResult.Ack = ParseHl7Ack(LPayload);
        if (!LResult.Ack.Error.isEmpty())
          LResult.Error = QStringLiteral("The receiver at %1 answered with no valid acknowledgement: %2")
                              .arg(Where(FSettings), LResult.Ack.Error);
        else if (LResult.Ack.ControlID != AControlID)
          LResult.Error = QStringLiteral("The receiver at %1 acknowledged message \"%2\" instead of \"%3\".")
                              .arg(Where(FSettings), LResult.Ack.ControlID, AControlID);
        return LResult;
      }
      // Tested after TakeFrame has failed, so a block that is already complete is not refused for
      // its size.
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
      // Without a start byte nothing in the buffer can become part of a block.
      FPending.clear();
      return false;
    }
    FPending.remove(0, LStart);
    const char LEnd[] = {kEndBlock, kCarriageReturn};
    // The end is the pair 0x1C 0x0D; the first byte alone does not close a block. For 0B 'A' 'B'
    // 1C 0D the stop is 3, the payload is "AB" and five bytes are removed.
    const qsizetype LStop = FPending.indexOf(QByteArrayView(LEnd, 2), 1);
    if (LStop < 0) return false;
    APayload = FPending.mid(1, LStop - 1);
    FPending.remove(0, LStop + 2);
    return true;
  }

  const THl7Settings FSettings;
  QTcpSocket FSocket;
  // Received bytes not yet taken as a block. They outlive a single Exchange call.
  QByteArray FPending;
};

}  // namespace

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
  // Eight characters are the least that can declare the separators: "MSH", the field separator and
  // four encoding characters.
  if (LSegments.isEmpty() || !LSegments[0].startsWith(QLatin1String("MSH")) || LSegments[0].size() < 8) {
    LAck.Error = QStringLiteral("it does not begin with an MSH segment.");
    return LAck;
  }
  THl7Separators LSeparators;
  const QString& LMsh = LSegments[0];
  LSeparators.Field = LMsh[3];
  // In "MSH|^~\&|LAB" the next field separator is at 8, so four characters from index 4 are taken.
  // A shorter list leaves the remaining separators at their defaults.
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
      // Takes the first text that is not empty: ERR-8, then the second component of ERR-3, then
      // its first.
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
  // The ERR texts stand in only when MSA-3 is empty. Several are joined with "; " before the
  // length is cut.
  if (LAck.Text.isEmpty()) LAck.Text = LErrors.join(QStringLiteral("; "));
  if (LAck.Text.size() > kMaxAckText) LAck.Text = LAck.Text.left(kMaxAckText) + QStringLiteral("...");
  return LAck;
}

// Creating a link opens no connection; that happens in Connect, which also reports the failure.
THl7Link* NewMllpLink(const THl7Settings& ASettings, QString* /*AError*/) {
  return new TMllpLink(ASettings);
}

void UseMllpLinks() {
  SetHl7LinkFactory(&NewMllpLink);
}
