/*
 * Builds audit entries, digests them and hands them to one process-wide sink. Make stamps an entry
 * with time, user and machine, and RecordAudit passes it on. HashOf digests an entry together with
 * the hash given as its predecessor's, so a change in one entry carries into the digests built on
 * it. The sink and the current head anchor are shared between threads under one mutex.
 */
#include "core/history/audit.h"

#include "core/history/run_record.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMutex>
#include <QRegularExpression>
#include <QUuid>

const char* const TAuditEvent::Create = "create";
const char* const TAuditEvent::Open = "open";
const char* const TAuditEvent::Save = "save";
const char* const TAuditEvent::EditValue = "edit value";
const char* const TAuditEvent::EditValues = "edit values";
const char* const TAuditEvent::Import = "import";
const char* const TAuditEvent::Layout = "layout";
const char* const TAuditEvent::Names = "names";
const char* const TAuditEvent::Properties = "properties";
const char* const TAuditEvent::Calculate = "calculate";
const char* const TAuditEvent::Print = "print";
const char* const TAuditEvent::Pdf = "pdf";
const char* const TAuditEvent::Export = "export";
const char* const TAuditEvent::SendToLis = "send to lis";
const char* const TAuditEvent::Release = "release";
const char* const TAuditEvent::Amend = "amend";
const char* const TAuditEvent::SignRefused = "signature refused";
const char* const TAuditEvent::Review = "review";
const char* const TAuditEvent::Undo = "undo";
const char* const TAuditEvent::Redo = "redo";
const char* const TAuditEvent::QcTarget = "qc target";
const char* const TAuditEvent::Seal = "seal";

TAuditEvent TAuditEvent::Make(const QString& AAction, const QString& ADetail) {
  TAuditEvent LEvent;
  const QDateTime LNow = QDateTime::currentDateTime();
  LEvent.OccurredUtc = LNow.toUTC();
  // Both times come from one clock reading. The fixed offset makes the local text end in its
  // distance from UTC, such as +02:00, which a plain local time would omit.
  LEvent.OccurredLocal = LNow.toOffsetFromUtc(LNow.offsetFromUtc()).toString(Qt::ISODateWithMs);
  LEvent.OsUser = CurrentOsUser();
  LEvent.Machine = CurrentMachine();
  LEvent.Action = AAction;
  LEvent.Detail = ADetail;
  LEvent.Key = QUuid::createUuid().toString(QUuid::WithoutBraces);
  return LEvent;
}

// Reordering or reformatting a field changes the digest, so hashes already stored would no longer
// match. Seq goes in as text because a JSON number read as a double loses digits above 2^53.
QString TAuditEvent::HashOf(const TAuditEvent& AEvent, const QString& APrevHash) {
  // A JSON array: every field in a fixed order with its own quoting, so no
  // two different entries read the same.
  QJsonArray LFields{QString::number(AEvent.Seq),
                     AEvent.OccurredUtc.toUTC().toString(Qt::ISODateWithMs),
                     AEvent.OccurredLocal,
                     AEvent.OsUser,
                     AEvent.Machine,
                     AEvent.Session,
                     AEvent.TestId,
                     AEvent.TestFile,
                     AEvent.Action,
                     AEvent.Detail,
                     APrevHash};
  // Entries written before records were carried hash as they always did.
  if (!AEvent.Record.isEmpty()) LFields << AEvent.Record;
  return QString::fromLatin1(QCryptographicHash::hash(QJsonDocument(LFields).toJson(QJsonDocument::Compact),
                                                      QCryptographicHash::Sha256)
                                 .toHex());
}

// Reads a sequence number and a hash: " 42:ABCDEF012345 " gives Seq 42 and Hash abcdef012345, in
// lower case as HashOf writes it. At most eighteen digits keep Seq within 64 bits. The hash may be
// as short as 12 digits, so it need not equal a full digest. On failure AAnchor is left untouched.
bool TAnchor::Parse(const QString& AText, TAnchor& AAnchor) {
  static const QRegularExpression LForm(QStringLiteral("^\\s*([1-9][0-9]{0,17}):([0-9a-fA-F]{12,64})\\s*$"));
  const QRegularExpressionMatch LMatch = LForm.match(AText);
  if (!LMatch.hasMatch()) return false;
  AAnchor.Seq = LMatch.captured(1).toLongLong();
  AAnchor.Hash = LMatch.captured(2).toLower();
  return true;
}

QString TAuditEvent::Genesis() {
  return QString(64, QLatin1Char('0'));
}

namespace {
QMutex GSinkLock;
TAuditSink GSink;
TAnchor GHead;
}  // namespace

void SetCurrentAuditHead(const TAnchor& AHead) {
  QMutexLocker LLock(&GSinkLock);
  GHead = AHead;
}

TAnchor CurrentAuditHead() {
  QMutexLocker LLock(&GSinkLock);
  return GHead;
}

void SetAuditSink(TAuditSink ASink) {
  QMutexLocker LLock(&GSinkLock);
  GSink = std::move(ASink);
}

void RecordAudit(const TAuditEvent& AEvent) {
  TAuditSink LSink;
  {
    // Copying lets the sink run outside the lock, so it may itself call SetCurrentAuditHead, which
    // takes the same non-recursive mutex. A sink can therefore run on several threads at once, or
    // still be running after SetAuditSink has replaced it.
    QMutexLocker LLock(&GSinkLock);
    LSink = GSink;
  }
  // Until a sink is set, entries are dropped silently.
  if (!LSink) return;
  try {
    LSink(AEvent);
  } catch (...) {
    // Recording never breaks the command that is being recorded.
  }
}

void RecordAudit(const QString& AAction, const QString& ADetail) {
  RecordAudit(TAuditEvent::Make(AAction, ADetail));
}
