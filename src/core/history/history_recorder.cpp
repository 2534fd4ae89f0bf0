/*
 * Writes audit entries and runs to the history store from a thread of its own, so that a slow or
 * absent store does not hold up the caller. The recorder turns each request into JSON and queues
 * it to the worker, which writes it to the store or, when that fails, keeps it in a local outbox
 * and sends it later, oldest first. Results, signals and changes of FReachable travel back as
 * queued calls that run on the recorder's thread. The worker's state has no lock: after
 * construction it belongs to the worker's thread until that thread has ended.
 */
#include "core/history/history_recorder.h"

#include "core/base/diagnostics.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTimer>

#include <cmath>
#include <limits>
#include <memory>

#include <unistd.h>

namespace {

// JSON has no NaN or infinity, so such a value is stored as null. NumOf gives NaN for null and for
// a missing key, which means an infinity also comes back as NaN.
QJsonValue Num(double AValue) {
  return std::isfinite(AValue) ? QJsonValue(AValue) : QJsonValue();
}
double NumOf(const QJsonValue& AValue) {
  return AValue.isDouble() ? AValue.toDouble() : NAN;
}
QString Utc(const QDateTime& AWhen) {
  return AWhen.toUTC().toString(Qt::ISODateWithMs);
}
// A text without a zone mark is parsed as local time. Setting the spec relabels it without moving
// the clock: 08:00 stays 08:00 and is taken as UTC.
QDateTime FromUtc(const QString& AText) {
  QDateTime LWhen = QDateTime::fromString(AText, Qt::ISODateWithMs);
  if (LWhen.timeSpec() != Qt::UTC) LWhen.setTimeSpec(Qt::UTC);
  return LWhen;
}

// Numbers the SQL connections. Qt keeps connection names for the whole process, and adding one
// under a name in use would replace the other, so two recorders must not share a name.
QAtomicInt GOutboxes;

// Milliseconds between attempts to reach a store that is down: 20 seconds.
constexpr int RetryMs = 20000;

}  // namespace

// The form in which a run crosses to the worker and waits in the outbox. RunFromJson reads the
// same keys, and an outbox may hold runs from an earlier session, so a renamed key would lose that
// field. Id and Trend are not carried. The order of the assignments does not matter, as
// QJsonObject sorts its keys.
QJsonObject RunToJson(const TRunRecord& r) {
  QJsonObject o;
  o[QStringLiteral("recorded")] = Utc(r.RecordedUtc);
  o[QStringLiteral("runDate")] = r.RunDate.isValid() ? r.RunDate.toString(Qt::ISODate) : QString();
  o[QStringLiteral("runNumber")] = r.RunNumber;
  o[QStringLiteral("kitBatch")] = r.KitBatch;
  o[QStringLiteral("operator")] = r.Operator;
  o[QStringLiteral("kitKind")] = r.KitKind;
  QJsonArray LMeans, LSds, LCvs;
  // All four places are written even when a value is not finite: the null holds the place, so
  // index 2 still means the third standard on reading.
  for (size_t i = 0; i < 4; ++i) {
    LMeans << Num(r.Means[i]);
    LSds << Num(r.Sds[i]);
    LCvs << Num(r.Cvs[i]);
  }
  o[QStringLiteral("means")] = LMeans;
  o[QStringLiteral("sds")] = LSds;
  o[QStringLiteral("cvs")] = LCvs;
  o[QStringLiteral("curveIntercept")] = Num(r.CurveIntercept);
  o[QStringLiteral("curveSlope")] = Num(r.CurveSlope);
  o[QStringLiteral("r")] = Num(r.R);
  o[QStringLiteral("convA")] = Num(r.ConvA);
  o[QStringLiteral("convB")] = Num(r.ConvB);
  o[QStringLiteral("convC")] = Num(r.ConvC);
  o[QStringLiteral("valid")] = r.Valid;
  o[QStringLiteral("failed")] = r.FailedCriteria;
  o[QStringLiteral("problem")] = r.Problem;
  o[QStringLiteral("file")] = r.FileName;
  o[QStringLiteral("sha256")] = r.FileSha256;
  o[QStringLiteral("fileChanged")] = r.FileChanged;
  o[QStringLiteral("osUser")] = r.OsUser;
  o[QStringLiteral("machine")] = r.Machine;
  QJsonArray LSubjects;
  for (const TSubjectRecord& s : r.Subjects) {
    // Subjects are stored by position without keys, nine values or eleven, so a new value can only
    // go at the end.
    QJsonArray LSubject{s.Position, s.SubjectId, s.Kit,        s.Nil,   s.TbAg,
                        s.Mitogen,  s.TbAgNil,   s.MitogenNil, s.Result};
    // The second antigen tube only where there is one: the record of a two-
    // or three-tube run, and so its digest, stay as they always were.
    if (s.Kit == 4) LSubject << s.Tb2 << s.Tb2Nil;
    LSubjects << LSubject;
  }
  o[QStringLiteral("subjects")] = LSubjects;
  return o;
}

// Reads without failing: a missing key leaves an empty text, false, NaN or an invalid date, so a
// damaged payload gives a run with gaps and not an error.
TRunRecord RunFromJson(const QJsonObject& o) {
  TRunRecord r;
  r.RecordedUtc = FromUtc(o[QStringLiteral("recorded")].toString());
  r.RunDate = QDate::fromString(o[QStringLiteral("runDate")].toString(), Qt::ISODate);
  r.RunNumber = o[QStringLiteral("runNumber")].toString();
  r.KitBatch = o[QStringLiteral("kitBatch")].toString();
  r.Operator = o[QStringLiteral("operator")].toString();
  r.KitKind = o[QStringLiteral("kitKind")].toString();
  for (int i = 0; i < 4; ++i) {
    r.Means[static_cast<size_t>(i)] = NumOf(o[QStringLiteral("means")].toArray().at(i));
    r.Sds[static_cast<size_t>(i)] = NumOf(o[QStringLiteral("sds")].toArray().at(i));
    r.Cvs[static_cast<size_t>(i)] = NumOf(o[QStringLiteral("cvs")].toArray().at(i));
  }
  r.CurveIntercept = NumOf(o[QStringLiteral("curveIntercept")]);
  r.CurveSlope = NumOf(o[QStringLiteral("curveSlope")]);
  r.R = NumOf(o[QStringLiteral("r")]);
  r.ConvA = NumOf(o[QStringLiteral("convA")]);
  r.ConvB = NumOf(o[QStringLiteral("convB")]);
  r.ConvC = NumOf(o[QStringLiteral("convC")]);
  r.Valid = o[QStringLiteral("valid")].toBool();
  r.FailedCriteria = o[QStringLiteral("failed")].toString();
  r.Problem = o[QStringLiteral("problem")].toString();
  r.FileName = o[QStringLiteral("file")].toString();
  r.FileSha256 = o[QStringLiteral("sha256")].toString();
  r.FileChanged = o[QStringLiteral("fileChanged")].toBool();
  r.OsUser = o[QStringLiteral("osUser")].toString();
  r.Machine = o[QStringLiteral("machine")].toString();
  for (const QJsonValue& LValue : o[QStringLiteral("subjects")].toArray()) {
    const QJsonArray a = LValue.toArray();
    // The order follows both the array written by RunToJson and the member order of
    // TSubjectRecord. For a subject with nine values, places 9 and 10 lie past the end and give
    // empty texts.
    r.Subjects << TSubjectRecord{a.at(0).toInt(),    a.at(1).toString(), a.at(2).toInt(),
                                 a.at(3).toString(), a.at(4).toString(), a.at(5).toString(),
                                 a.at(6).toString(), a.at(7).toString(), a.at(8).toString(),
                                 a.at(9).toString(), a.at(10).toString()};
  }
  return r;
}

// Seq, PrevHash and Hash are left out because they depend on where the entry lands in the chain,
// which is settled only when the store takes it. Key is carried so that an entry sent twice is
// recognised.
QJsonObject EventToJson(const TAuditEvent& e) {
  return QJsonObject{{QStringLiteral("utc"), Utc(e.OccurredUtc)}, {QStringLiteral("local"), e.OccurredLocal},
                     {QStringLiteral("osUser"), e.OsUser},        {QStringLiteral("machine"), e.Machine},
                     {QStringLiteral("session"), e.Session},      {QStringLiteral("testId"), e.TestId},
                     {QStringLiteral("testFile"), e.TestFile},    {QStringLiteral("action"), e.Action},
                     {QStringLiteral("detail"), e.Detail},        {QStringLiteral("key"), e.Key}};
}

TAuditEvent EventFromJson(const QJsonObject& o) {
  TAuditEvent e;
  e.OccurredUtc = FromUtc(o[QStringLiteral("utc")].toString());
  e.OccurredLocal = o[QStringLiteral("local")].toString();
  e.OsUser = o[QStringLiteral("osUser")].toString();
  e.Machine = o[QStringLiteral("machine")].toString();
  e.Session = o[QStringLiteral("session")].toString();
  e.TestId = o[QStringLiteral("testId")].toString();
  e.TestFile = o[QStringLiteral("testFile")].toString();
  e.Action = o[QStringLiteral("action")].toString();
  e.Detail = o[QStringLiteral("detail")].toString();
  e.Key = o[QStringLiteral("key")].toString();
  return e;
}

// Gives one line per broken rule, with no line end after the last, and an empty text when nothing
// was broken.
QString TrendRecordText(const TTrendCheck& ACheck) {
  QStringList LLines;
  for (const TTrendViolation& v : ACheck.Violations) {
    // Within one run, the standards involved: "R-4s S1+S2: R-12 (...)".
    QStringList LKeys;
    for (const TQcQuantity LMaterial : v.Materials) LKeys << QcQuantityKey(LMaterial);
    // A violation that lists no materials is named by its single quantity instead.
    LLines << QStringLiteral("%1 %2: %3")
                  .arg(WestgardRuleName(v.Rule),
                       LKeys.isEmpty() ? QcQuantityKey(v.Quantity) : LKeys.join(QLatin1Char('+')),
                       v.Runs.join(QStringLiteral(", ")));
  }
  return LLines.join(QLatin1Char('\n'));
}

// ---------------------------------------------------------------------------
// The worker: lives on the recorder's thread with its own connections.

class THistoryWorker : public QObject {
 public:
  // Runs on the thread that creates the recorder, so it only stores settings. The timer and the
  // SQL connections must be made on the thread that uses them, which Start and the first use of
  // each see to.
  THistoryWorker(const TStoreConfig& AStore, const QString& AOutbox, int ABaseline,
                 const QString& AAnchorFolder, THistoryRecorder* ARecorder)
      : FConfig(AStore),
        FOutboxPath(AOutbox),
        FBaseline(ABaseline),
        FAnchorFolder(AAnchorFolder),
        FRecorder(ARecorder) {}

  void Start() {
    // Made here and not in the constructor so that it ticks on the worker's thread. It is set up
    // but not started; GoDown starts it when the store fails.
    FRetry = new QTimer(this);
    FRetry->setInterval(RetryMs);
    connect(FRetry, &QTimer::timeout, this, [this] { Flush(); });
    // Whatever an earlier session kept goes out first.
    Flush();
  }

  // Must run on the worker's thread, which owns the timer and the connections. Entries in the
  // outbox file stay for the next session; those held only in FMemory go with the worker.
  void Stop() {
    if (FRetry) FRetry->stop();
    FStore.reset();
    CloseOutbox();
  }

  void Handle(const QString& AKind, const QJsonObject& APayload,
              const std::function<void(const TTrendCheck&)>& ADone) {
    // While the store is down only the retry asks it again: a server that
    // does not answer costs its time-out once, not once per entry.
    if (!FDown && HasKept()) Flush();
    if (!FDown && !HasKept()) {
      try {
        const TTrendCheck LCheck = Write(AKind, APayload);
        Reply(ADone, LCheck);
        return;
      } catch (const EAbstractException& e) {
        // Control then falls through to Keep, so the entry that met the failure is kept too.
        // Should the store have taken it before failing, its Key stops it from being added twice.
        GoDown(e.Message());
      }
    }
    Keep(AKind, APayload);
    TTrendCheck LCheck;
    // The macro only marks the text for translation; the note holds the source text and, in the
    // second braces, its arguments.
    LCheck.Note = {
        QT_TRANSLATE_NOOP(
            "TQcTrend",
            "QC trend not checked: the history store cannot be reached. The run is kept and will be sent."),
        {}};
    Reply(ADone, LCheck);
  }

  // What ARun would break were it recorded now, without recording it: an
  // opened test's run, calculated again as its file holds it.
  void CheckOnly(const QJsonObject& APayload, const std::function<void(const TTrendCheck&)>& ADone) {
    const TRunRecord LRun = RunFromJson(APayload);
    TTrendCheck LCheck;
    // Answered at once, as in Handle, so that a check does not wait out the time-out of a store
    // known to be down.
    if (FDown) {
      LCheck.Note = {
          QT_TRANSLATE_NOOP("TQcTrend", "QC trend not checked: the history store cannot be reached."), {}};
      Reply(ADone, LCheck);
      return;
    }
    try {
      OpenStore();
      LCheck = FStore->CheckTrend(LRun, FBaseline);
    } catch (const EAbstractException& e) {
      // A failed check is only reported in its note. It does not call GoDown, as no entry has to
      // wait, so the next write finds out for itself whether the store answers.
      LCheck = TTrendCheck();
      LCheck.Note = {QT_TRANSLATE_NOOP("TQcTrend", "QC trend not checked: %1"), {e.Message()}};
    }
    Reply(ADone, LCheck);
  }

  // Sends what is kept, oldest first; stops at the first failure.
  void Flush() {
    if (!HasKept()) {
      if (FDown) {
        // Nothing waits, but the store was down: see whether it is back.
        try {
          // GoDown dropped the old connection, so this really asks the store again. Up(0) then
          // reports it back with nothing sent.
          OpenStore();
          Up(0);
        } catch (const EAbstractException& e) {
          GoDown(e.Message());
        }
      }
      return;
    }
    int LSent = 0;
    try {
      OpenStore();
      while (true) {
        qint64 LId = 0;
        QString LKind;
        QJsonObject LPayload;
        if (!NextKept(LId, LKind, LPayload)) break;
        // Written first and dropped second: a stop between the two sends the entry again, where
        // the other order would lose it. If the third of five fails, two are gone from the outbox
        // and three wait for the next round.
        Write(LKind, LPayload);
        DropKept(LId);
        ++LSent;
      }
      Up(LSent);
    } catch (const EAbstractException& e) {
      GoDown(e.Message());
    }
  }

 private:
  // A connection that failed to open, or was closed since, is replaced by a new one. Throws when
  // the store cannot be opened, which the callers treat as the store being down.
  void OpenStore() {
    if (FStore && FStore->IsOpen()) return;
    FStore = std::make_unique<THistoryStore>(FConfig);
    FStore->Open();
  }

  // Writes one payload and announces it. Both the direct path in Handle and the resending in Flush
  // come through here, so a kept entry is treated like a new one. A failure of the store leaves as
  // an exception, before Wrote is reached.
  TTrendCheck Write(const QString& AKind, const QJsonObject& APayload) {
    OpenStore();
    TTrendCheck LCheck;
    if (AKind == QLatin1String("event")) {
      // Not const, because the store fills in Seq and Hash and Wrote reads them afterwards.
      TAuditEvent LEvent = EventFromJson(APayload);
      FStore->Append(LEvent);
      Wrote(LEvent);
      return LCheck;
    }
    // A run with the entry that records it; an older outbox kept the run
    // alone (its entry went on its own before it).
    const bool LWithEvent = APayload.contains(QStringLiteral("event"));
    TRunRecord LRun = RunFromJson(LWithEvent ? APayload[QStringLiteral("run")].toObject() : APayload);
    TAuditEvent LEvent = LWithEvent ? EventFromJson(APayload[QStringLiteral("event")].toObject())
                                    : TAuditEvent::Make(QString::fromLatin1(TAuditEvent::Calculate),
                                                        QStringLiteral("run kept by an earlier version"));
    FStore->AddRun(LRun, LEvent, FBaseline, &LCheck);
    Wrote(LEvent);
    return LCheck;
  }

  // Tells the window where the trail now ends; a release is anchored in the
  // anchor folder as well, once it is in the store.
  void Wrote(const TAuditEvent& AEvent) {
    const TAnchor LHead{AEvent.Seq, AEvent.Hash};
    // Queued with the recorder as context, so the signal is emitted on its thread; if the recorder
    // is destroyed first, the call is dropped.
    QMetaObject::invokeMethod(
        FRecorder, [Recorder = FRecorder, LHead] { Q_EMIT Recorder->Written(LHead); }, Qt::QueuedConnection);
    if (FAnchorFolder.isEmpty() || AEvent.Action != QLatin1String(TAuditEvent::Release)) return;
    QFile LFile(THistoryRecorder::AnchorFile(FAnchorFolder));
    // The texts are filled in by one call to arg, so a percent sign inside a test's name is not
    // taken for a place to fill.
    const QByteArray LLine =
        QStringLiteral("%1\t%2\trelease\t%3\t%4\t%5\n")
            .arg(LHead.Text(), Utc(AEvent.OccurredUtc), AEvent.TestId, AEvent.OsUser, FConfig.Describe())
            .toUtf8();
    // Counts as written only when the whole line is out, Qt's buffer is flushed and the system has
    // synced the file, in that order. A failure is reported and not thrown: the entry is already
    // in the store, and an exception would make the caller keep it as unsent.
    if (LFile.open(QIODevice::WriteOnly | QIODevice::Append) && LFile.write(LLine) == LLine.size() &&
        LFile.flush() && ::fsync(LFile.handle()) == 0)
      return;
    const QString LReason =
        QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(LFile.fileName()), LFile.errorString());
    CodeSite().Send(QStringLiteral("Anchor not written: ") + LReason);
    QMetaObject::invokeMethod(
        FRecorder, [Recorder = FRecorder, LReason] { Q_EMIT Recorder->NotAnchored(LReason); },
        Qt::QueuedConnection);
  }

  // Drops the connection so that the next attempt starts afresh, and sees that the retry timer
  // runs. The signal goes out once per outage: after the first failure, three failed retries add
  // no further StoreDown.
  void GoDown(const QString& AReason) {
    FStore.reset();
    if (FRetry && !FRetry->isActive()) FRetry->start();
    if (FDown) return;
    FDown = true;
    CodeSite().Send(QStringLiteral("History store unreachable: ") + AReason);
    QMetaObject::invokeMethod(
        FRecorder,
        [Recorder = FRecorder, AReason] {
          // Changed inside the queued call, on the recorder's thread, just before the signal, so a
          // receiver of StoreDown already sees the new state.
          Recorder->FReachable = false;
          Q_EMIT Recorder->StoreDown(AReason);
        },
        Qt::QueuedConnection);
  }

  // ASent is the number of kept entries sent in the round that succeeded. It is reported only
  // after an outage; a flush while the store was up stays silent.
  void Up(int ASent) {
    if (FRetry) FRetry->stop();
    if (!FDown) return;
    FDown = false;
    QMetaObject::invokeMethod(
        FRecorder,
        [Recorder = FRecorder, ASent] {
          Recorder->FReachable = true;
          Q_EMIT Recorder->StoreBack(ASent);
        },
        Qt::QueuedConnection);
  }

  // Copies the callback and the check into a call that runs on the recorder's thread. An empty
  // ADone, as Record passes, needs no answer.
  void Reply(const std::function<void(const TTrendCheck&)>& ADone, const TTrendCheck& ACheck) {
    if (!ADone) return;
    QMetaObject::invokeMethod(
        FRecorder, [ADone, ACheck] { ADone(ACheck); }, Qt::QueuedConnection);
  }

  // The outbox: a local SQLite file, or memory when even that fails.
  bool OpenOutbox() {
    if (FOutbox.isValid() && FOutbox.isOpen()) return true;
    // The name is chosen once and kept, so later attempts use the same connection again.
    if (FOutboxName.isEmpty())
      FOutboxName = QStringLiteral("tavrix-outbox-%1").arg(GOutboxes.fetchAndAddRelaxed(1));
    if (!QSqlDatabase::contains(FOutboxName))
      QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), FOutboxName);
    // The false stops Qt from opening the connection here, before its path and options are set.
    FOutbox = QSqlDatabase::database(FOutboxName, false);
    // SQLite creates a missing file but not a missing folder.
    QDir().mkpath(QFileInfo(FOutboxPath).absolutePath());
    FOutbox.setDatabaseName(FOutboxPath);
    FOutbox.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=20000"));
    if (!FOutbox.open()) {
      FOutboxProblem = FOutbox.lastError().text();
      return false;
    }
    QSqlQuery q(FOutbox);
    // The outbox names its store: what it keeps goes there and nowhere else.
    const QString LStore = FConfig.Identity();
    QString LFound;
    // With synchronous FULL each committed insert is synced to disk, so an entry that was kept
    // survives a power cut.
    if (q.exec(QStringLiteral("PRAGMA journal_mode=WAL")) &&
        q.exec(QStringLiteral("PRAGMA synchronous=FULL")) &&
        q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS outbox (id INTEGER PRIMARY KEY AUTOINCREMENT,"
                              " kind TEXT NOT NULL, payload TEXT NOT NULL)")) &&
        q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS outbox_store (store TEXT NOT NULL)")) &&
        q.exec(QStringLiteral("SELECT store FROM outbox_store"))) {
      if (q.next()) {
        LFound = q.value(0).toString();
      } else {
        // Ends the SELECT before the same query object is prepared for the insert. No row means a
        // new outbox, which is now bound to this store.
        q.finish();
        q.prepare(QStringLiteral("INSERT INTO outbox_store (store) VALUES (?)"));
        q.bindValue(0, LStore);
        if (q.exec()) LFound = LStore;
      }
      // A file bound to another store is refused, and Keep then falls back to memory. Its entries
      // are left untouched for the store they belong to.
      if (LFound == LStore) return true;
      FOutboxProblem = LFound.isEmpty() ? q.lastError().text()
                                        : QStringLiteral("%1 keeps entries for another store (%2)")
                                              .arg(QDir::toNativeSeparators(FOutboxPath), LFound);
    } else {
      FOutboxProblem = q.lastError().text();
    }
    q.finish();
    FOutbox.close();
    return false;
  }

  void CloseOutbox() {
    if (FOutbox.isValid()) FOutbox.close();
    // Qt wants no handle left on a connection when it is removed, so the member is emptied first.
    FOutbox = QSqlDatabase();
    if (!FOutboxName.isEmpty() && QSqlDatabase::contains(FOutboxName))
      QSqlDatabase::removeDatabase(FOutboxName);
  }

  void Keep(const QString& AKind, const QJsonObject& APayload) {
    // What memory holds came first: it goes to the file before the new one.
    if (OpenOutbox()) {
      bool LOk = true;
      while (LOk && !FMemory.isEmpty()) {
        // An entry leaves memory only after the file has it, and the first failure ends the loop,
        // which keeps the order in both places.
        LOk = InsertKept(FMemory.first().first, FMemory.first().second);
        if (LOk) FMemory.removeFirst();
      }
      if (LOk && InsertKept(AKind, APayload)) return;
      if (!LOk || FOutboxProblem.isEmpty()) FOutboxProblem = FOutbox.lastError().text();
    }
    FMemory.append({AKind, APayload});
    // NotKept is signalled once in the worker's life, however many entries follow into memory.
    if (FNotKeptSaid) return;
    FNotKeptSaid = true;
    const QString LReason =
        QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(FOutboxPath), FOutboxProblem);
    CodeSite().Send(QStringLiteral("History outbox cannot be written: ") + LReason);
    QMetaObject::invokeMethod(
        FRecorder, [Recorder = FRecorder, LReason] { Q_EMIT Recorder->NotKept(LReason); },
        Qt::QueuedConnection);
  }

  bool InsertKept(const QString& AKind, const QJsonObject& APayload) {
    QSqlQuery q(FOutbox);
    // The id counts upwards and is not reused, so ordering by it gives the order of arrival.
    q.prepare(QStringLiteral("INSERT INTO outbox (kind, payload) VALUES (?, ?)"));
    q.bindValue(0, AKind);
    q.bindValue(1, QString::fromUtf8(QJsonDocument(APayload).toJson(QJsonDocument::Compact)));
    if (q.exec()) return true;
    FOutboxProblem = q.lastError().text();
    return false;
  }

  bool HasKept() {
    if (!FMemory.isEmpty()) return true;
    // The file is looked for first because opening it would create it; these checks alone must not
    // leave an empty outbox behind.
    if (!QFileInfo::exists(FOutboxPath) || !OpenOutbox()) return false;
    QSqlQuery q(FOutbox);
    return q.exec(QStringLiteral("SELECT 1 FROM outbox LIMIT 1")) && q.next();
  }

  // The oldest kept entry: the file's (it holds the older ones), then memory.
  bool NextKept(qint64& AId, QString& AKind, QJsonObject& APayload) {
    if (QFileInfo::exists(FOutboxPath) && OpenOutbox()) {
      QSqlQuery q(FOutbox);
      if (q.exec(QStringLiteral("SELECT id, kind, payload FROM outbox ORDER BY id LIMIT 1")) && q.next()) {
        AId = q.value(0).toLongLong();
        AKind = q.value(1).toString();
        APayload = QJsonDocument::fromJson(q.value(2).toString().toUtf8()).object();
        return true;
      }
    }
    if (FMemory.isEmpty()) return false;
    // Marks an entry held in memory for DropKept. Ids in the file start at 1, so the two cannot be
    // confused.
    AId = -1;
    AKind = FMemory.first().first;
    APayload = FMemory.first().second;
    return true;
  }

  void DropKept(qint64 AId) {
    if (AId < 0) {
      FMemory.removeFirst();
      return;
    }
    QSqlQuery q(FOutbox);
    q.prepare(QStringLiteral("DELETE FROM outbox WHERE id = ?"));
    q.bindValue(0, AId);
    // Must not pass silently: Flush would fetch the same entry again and never leave its loop.
    if (!q.exec())
      throw EHistoryError(
          QStringLiteral("The outbox %1 cannot be updated: %2").arg(FOutboxPath, q.lastError().text()));
  }

  TStoreConfig FConfig;
  QString FOutboxPath;
  int FBaseline;
  QString FAnchorFolder;
  // Not owned. It outlives the worker, because its destructor stops the thread and deletes the
  // worker.
  THistoryRecorder* FRecorder;
  // Empty before the first use and after each failure.
  std::unique_ptr<THistoryStore> FStore;
  QString FOutboxName;
  QSqlDatabase FOutbox;
  // Kind and payload of entries the file could not take, oldest first.
  QList<QPair<QString, QJsonObject>> FMemory;
  QString FOutboxProblem;  // why the outbox could not be opened or written
  bool FNotKeptSaid = false;
  QTimer* FRetry = nullptr;
  // True from the first failure until Up; while it is set, Handle sends nothing to the store
  // itself.
  bool FDown = false;

  friend class THistoryRecorder;
};

// ---------------------------------------------------------------------------

THistoryRecorder::THistoryRecorder(const TStoreConfig& AStore, const QString& AOutboxPath, int ABaseline,
                                   const QString& AAnchorFolder, QObject* AParent)
    : QObject(AParent),
      FStore(AStore),
      FWorker(new THistoryWorker(AStore, AOutboxPath, ABaseline, AAnchorFolder, this)) {
  FThread.setObjectName(QStringLiteral("history"));
  FWorker->moveToThread(&FThread);
  FThread.start();
  QMetaObject::invokeMethod(
      FWorker, [Worker = FWorker] { Worker->Start(); }, Qt::QueuedConnection);
}

THistoryRecorder::~THistoryRecorder() {
  // Stop waits its turn behind the requests already queued, so each of them is written or kept
  // first. The worker is deleted only after its thread has ended.
  QMetaObject::invokeMethod(
      FWorker, [Worker = FWorker] { Worker->Stop(); }, Qt::BlockingQueuedConnection);
  FThread.quit();
  FThread.wait();
  delete FWorker;
}

QString THistoryRecorder::AnchorFile(const QString& AFolder) {
  return QDir(AFolder).filePath(QStringLiteral("tavrin-anchors.txt"));
}

// Lists the runs the store has not received yet, in order of arrival. It works on the caller's
// thread with a connection of its own, as the worker's may not be shared between threads. A
// missing file gives an empty list; a file that cannot be read throws.
QList<TRunRecord> THistoryRecorder::WaitingRuns(const QString& AOutboxPath) {
  QList<TRunRecord> LRuns;
  if (!QFileInfo::exists(AOutboxPath)) return LRuns;
  const QString LName = QStringLiteral("tavrix-outbox-read-%1").arg(GOutboxes.fetchAndAddRelaxed(1));
  // Holds the error until the connection has been removed. The inner block destroys the query and
  // the handle first, and throwing inside it would leave the connection registered.
  QString LProblem;
  {
    QSqlDatabase LDb = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), LName);
    LDb.setDatabaseName(AOutboxPath);
    // Read-only, so that looking neither creates nor changes the outbox.
    LDb.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"));
    if (LDb.open()) {
      QSqlQuery q(LDb);
      // An outbox made before it kept anything has no table yet.
      if (q.exec(QStringLiteral("SELECT payload FROM outbox WHERE kind = 'run' ORDER BY id"))) {
        while (q.next()) {
          const QJsonObject LPayload = QJsonDocument::fromJson(q.value(0).toString().toUtf8()).object();
          const bool LWithEvent = LPayload.contains(QStringLiteral("event"));
          LRuns << RunFromJson(LWithEvent ? LPayload[QStringLiteral("run")].toObject() : LPayload);
          LRuns.last().Id = 0;
        }
      } else if (!q.lastError().text().contains(QLatin1String("no such table"))) {
        LProblem = q.lastError().text();
      }
    } else {
      LProblem = LDb.lastError().text();
    }
    LDb.close();
  }
  QSqlDatabase::removeDatabase(LName);
  if (!LProblem.isEmpty())
    throw EHistoryError(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(AOutboxPath), LProblem));
  return LRuns;
}

// The name is the first 16 hex digits of the SHA-256 of the store's identity, so different stores
// get separate outboxes. If the text Identity returns changed, entries waiting under the old name
// would no longer be found.
QString THistoryRecorder::DefaultOutboxPath(const TStoreConfig& AStore) {
  const QString LFingerprint = QString::fromLatin1(
      QCryptographicHash::hash(AStore.Identity().toUtf8(), QCryptographicHash::Sha256).toHex().left(16));
  return QFileInfo(TStoreConfig::DefaultSqlitePath()).absolutePath() + QStringLiteral("/outbox/") +
         LFingerprint + QStringLiteral(".sqlite");
}

// Returns before anything is written. The JSON is made on the caller's thread, so the worker does
// not touch the caller's objects.
void THistoryRecorder::Record(const TAuditEvent& AEvent) {
  const QJsonObject LPayload = EventToJson(AEvent);
  QMetaObject::invokeMethod(
      FWorker, [Worker = FWorker, LPayload] { Worker->Handle(QStringLiteral("event"), LPayload, {}); },
      Qt::QueuedConnection);
}

void THistoryRecorder::RecordRun(const TRunRecord& ARun, std::function<void(const TTrendCheck&)> ADone) {
  RecordRun(ARun,
            TAuditEvent::Make(QString::fromLatin1(TAuditEvent::Calculate),
                              ARun.Valid ? QStringLiteral("valid run") : QStringLiteral("invalid run")),
            std::move(ADone));
}

void THistoryRecorder::RecordRun(const TRunRecord& ARun, const TAuditEvent& AEvent,
                                 std::function<void(const TTrendCheck&)> ADone) {
  // Run and entry share one payload, so they are sent or kept together and neither can wait
  // without the other.
  const QJsonObject LPayload{{QStringLiteral("run"), RunToJson(ARun)},
                             {QStringLiteral("event"), EventToJson(AEvent)}};
  QMetaObject::invokeMethod(
      FWorker,
      [Worker = FWorker, LPayload, ADone] { Worker->Handle(QStringLiteral("run"), LPayload, ADone); },
      Qt::QueuedConnection);
}

void THistoryRecorder::CheckRun(const TRunRecord& ARun, std::function<void(const TTrendCheck&)> ADone) {
  // The bare run, without an entry, in the same JSON form as for recording, so that a check sees
  // the values recording would.
  const QJsonObject LPayload = RunToJson(ARun);
  QMetaObject::invokeMethod(
      FWorker, [Worker = FWorker, LPayload, ADone] { Worker->CheckOnly(LPayload, ADone); },
      Qt::QueuedConnection);
}

// Tries at once instead of waiting for the timer.
void THistoryRecorder::Retry() {
  QMetaObject::invokeMethod(
      FWorker, [Worker = FWorker] { Worker->Flush(); }, Qt::QueuedConnection);
}

void THistoryRecorder::Wait() {
  // The queue runs in order, so this empty call returns only when everything asked for earlier has
  // been handled, in the store or in the outbox. It would deadlock if made from the worker's own
  // thread.
  QMetaObject::invokeMethod(
      FWorker, [] {}, Qt::BlockingQueuedConnection);
  // What the worker handed back (checks, state) arrives here.
  QCoreApplication::sendPostedEvents(this);
}
