#include "core/history/history_store.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>

#include <cmath>

namespace {

QString Tr(const char* AText) {
  return QCoreApplication::translate("THistoryStore", AText);
}

// The connection settings a lab may pass through. A password never is: the
// store keeps none, and the server's own files provide it.
const QStringList PassThroughKeys = {QStringLiteral("sslmode"),
                                     QStringLiteral("sslrootcert"),
                                     QStringLiteral("sslcert"),
                                     QStringLiteral("sslkey"),
                                     QStringLiteral("sslcrl"),
                                     QStringLiteral("sslcrldir"),
                                     QStringLiteral("sslsni"),
                                     QStringLiteral("sslcompression"),
                                     QStringLiteral("ssl_min_protocol_version"),
                                     QStringLiteral("gssencmode"),
                                     QStringLiteral("channel_binding"),
                                     QStringLiteral("service"),
                                     QStringLiteral("passfile"),
                                     QStringLiteral("connect_timeout"),
                                     QStringLiteral("application_name"),
                                     QStringLiteral("target_session_attrs"),
                                     QStringLiteral("krbsrvname")};

QStringList OptionPairs(const QString& AOptions) {
  return AOptions.split(QRegularExpression(QStringLiteral("[\\s;]+")), Qt::SkipEmptyParts);
}

QVariant Num(double AValue) {
  return std::isfinite(AValue) ? QVariant(AValue) : QVariant(QMetaType::fromType<double>());
}
double NumOf(const QVariant& AValue) {
  return AValue.isNull() ? NAN : AValue.toDouble();
}
QString Utc(const QDateTime& AWhen) {
  return AWhen.toUTC().toString(Qt::ISODateWithMs);
}
QDateTime FromUtc(const QString& AText) {
  QDateTime LWhen = QDateTime::fromString(AText, Qt::ISODateWithMs);
  if (LWhen.timeSpec() != Qt::UTC) LWhen.setTimeSpec(Qt::UTC);
  return LWhen;
}
// The first UTC instant of a local day, as stored texts compare.
QString DayStartUtc(const QDate& ADay) {
  return Utc(ADay.startOfDay());
}

QAtomicInt GConnections;

// A null text is bound as SQL NULL; the store keeps "no text" as an empty one.
QVariant Bindable(const QVariant& AValue) {
  if (AValue.typeId() == QMetaType::QString && AValue.toString().isNull())
    return QVariant(QStringLiteral(""));
  return AValue;
}

// The schema, one list of statements per version. "{ID}" is each dialect's
// generated key.
struct TMigration {
  int Version;
  QStringList Statements;
};

const QList<TMigration>& Migrations() {
  static const QList<TMigration> LMigrations = {
      {1,
       {QStringLiteral(
            "CREATE TABLE runs (id {ID}, recorded_utc TEXT NOT NULL, run_date TEXT NOT NULL,"
            " run_day TEXT NOT NULL, run_number TEXT NOT NULL, kit_batch TEXT NOT NULL, operator TEXT NOT "
            "NULL,"
            " kit_kind TEXT NOT NULL,"
            " s1_mean DOUBLE PRECISION, s2_mean DOUBLE PRECISION, s3_mean DOUBLE PRECISION, s4_mean DOUBLE "
            "PRECISION,"
            " s1_sd DOUBLE PRECISION, s2_sd DOUBLE PRECISION, s3_sd DOUBLE PRECISION, s4_sd DOUBLE PRECISION,"
            " s1_cv DOUBLE PRECISION, s2_cv DOUBLE PRECISION, s3_cv DOUBLE PRECISION, s4_cv DOUBLE PRECISION,"
            " curve_intercept DOUBLE PRECISION, curve_slope DOUBLE PRECISION, r DOUBLE PRECISION,"
            " conv_a DOUBLE PRECISION, conv_b DOUBLE PRECISION, conv_c DOUBLE PRECISION,"
            " valid INTEGER NOT NULL, failed_criteria TEXT NOT NULL, problem TEXT NOT NULL,"
            " file_name TEXT NOT NULL, file_sha256 TEXT NOT NULL, file_changed INTEGER NOT NULL,"
            " os_user TEXT NOT NULL, machine TEXT NOT NULL, trend TEXT NOT NULL)"),
        QStringLiteral("CREATE INDEX runs_by_batch ON runs (kit_batch, run_day)"),
        QStringLiteral("CREATE INDEX runs_by_day ON runs (run_day)"),
        QStringLiteral(
            "CREATE TABLE run_subjects (run_id BIGINT NOT NULL REFERENCES runs (id) ON DELETE CASCADE,"
            " position INTEGER NOT NULL, subject_id TEXT NOT NULL, kit INTEGER NOT NULL, nil TEXT NOT NULL,"
            " tbag TEXT NOT NULL, mitogen TEXT NOT NULL, tbag_nil TEXT NOT NULL, mitogen_nil TEXT NOT NULL,"
            " result TEXT NOT NULL, PRIMARY KEY (run_id, position))"),
        QStringLiteral("CREATE TABLE qc_targets (kit_batch TEXT NOT NULL, quantity TEXT NOT NULL,"
                       " mean DOUBLE PRECISION NOT NULL, sd DOUBLE PRECISION NOT NULL, PRIMARY KEY "
                       "(kit_batch, quantity))"),
        QStringLiteral(
            "CREATE TABLE audit_events (seq BIGINT PRIMARY KEY, occurred_utc TEXT NOT NULL,"
            " occurred_local TEXT NOT NULL, os_user TEXT NOT NULL, machine TEXT NOT NULL, session TEXT NOT "
            "NULL,"
            " test_id TEXT NOT NULL, test_file TEXT NOT NULL, action TEXT NOT NULL, detail TEXT NOT NULL,"
            " prev_hash TEXT NOT NULL, hash TEXT NOT NULL)"),
        QStringLiteral("CREATE INDEX audit_by_time ON audit_events (occurred_utc)"),
        QStringLiteral("CREATE INDEX audit_by_session ON audit_events (session)"),
        // The chain's last link, one row: appending locks it, so two
        // workstations never chain to the same entry; and removing the last
        // entries shows against it.
        QStringLiteral(
            "CREATE TABLE audit_head (id INTEGER PRIMARY KEY, seq BIGINT NOT NULL, hash TEXT NOT NULL)"),
        QStringLiteral("INSERT INTO audit_head (id, seq, hash) VALUES (1, 0, '%1')")
            .arg(TAuditEvent::Genesis())}},
  };
  return LMigrations;
}

const QString RunColumns = QStringLiteral(
    "id, recorded_utc, run_date, run_number, kit_batch, operator, kit_kind, s1_mean, s2_mean, s3_mean, "
    "s4_mean,"
    " s1_sd, s2_sd, s3_sd, s4_sd, s1_cv, s2_cv, s3_cv, s4_cv, curve_intercept, curve_slope, r, conv_a, "
    "conv_b, conv_c,"
    " valid, failed_criteria, problem, file_name, file_sha256, file_changed, os_user, machine, trend");

const QString EventColumns = QStringLiteral(
    "seq, occurred_utc, occurred_local, os_user, machine, session, test_id, test_file, action, detail, "
    "prev_hash, hash");

TAuditEvent EventOf(const QSqlQuery& q) {
  TAuditEvent e;
  e.Seq = q.value(0).toLongLong();
  e.OccurredUtc = FromUtc(q.value(1).toString());
  e.OccurredLocal = q.value(2).toString();
  e.OsUser = q.value(3).toString();
  e.Machine = q.value(4).toString();
  e.Session = q.value(5).toString();
  e.TestId = q.value(6).toString();
  e.TestFile = q.value(7).toString();
  e.Action = q.value(8).toString();
  e.Detail = q.value(9).toString();
  e.PrevHash = q.value(10).toString();
  e.Hash = q.value(11).toString();
  return e;
}

}  // namespace

// ---------------------------------------------------------------------------
// Settings

QString TStoreConfig::DefaultSqlitePath() {
  const QString LData = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  return QDir(LData.isEmpty() ? QDir::homePath() : LData)
      .filePath(QStringLiteral("Corvane/Tavrin/history.sqlite"));
}

QString TStoreConfig::Problem() const {
  if (Kind == skSqlite) return {};
  if (Database.trimmed().isEmpty()) return Tr("Name the PostgreSQL database.");
  if (Port < 1 || Port > 65535) return Tr("The port must be a number from 1 to 65535.");
  static const QRegularExpression LPair(QStringLiteral("^([a-z_]+)=([^\\s'\"\\\\;=]+)$"));
  for (const QString& LItem : OptionPairs(Options)) {
    const QRegularExpressionMatch LMatch = LPair.match(LItem);
    if (!LMatch.hasMatch()) return Tr("\"%1\" is not a setting of the form key=value.").arg(LItem);
    const QString LKey = LMatch.captured(1);
    if (LKey.contains(QLatin1String("password")))
      return Tr("Tavrin stores no password: give it in a .pgpass file or a service file instead.");
    if (!PassThroughKeys.contains(LKey))
      return Tr("\"%1\" is not a connection setting Tavrin passes on.").arg(LKey);
  }
  return {};
}

QString TStoreConfig::Describe() const {
  if (Kind == skSqlite) return QDir::toNativeSeparators(EffectiveSqlitePath());
  const QString LHost = Host.isEmpty() ? QStringLiteral("localhost") : Host;
  QString LText = QStringLiteral("PostgreSQL %1 on %2:%3").arg(Database, LHost).arg(Port);
  if (!User.isEmpty()) LText += QStringLiteral(" as ") + User;
  return LText;
}

QString TStoreConfig::DriverOptions() const {
  QStringList LPairs = OptionPairs(Options);
  // A server that does not answer must not hold the program for long.
  bool LTimeout = false;
  for (const QString& LPair : LPairs)
    LTimeout = LTimeout || LPair.startsWith(QLatin1String("connect_timeout="));
  if (!LTimeout) LPairs << QStringLiteral("connect_timeout=5");
  return LPairs.join(QLatin1Char(';'));
}

// ---------------------------------------------------------------------------
// Connection and schema

THistoryStore::THistoryStore(const TStoreConfig& AConfig)
    : FConfig(AConfig), FName(QStringLiteral("tavrix-history-%1").arg(GConnections.fetchAndAddRelaxed(1))) {}

THistoryStore::~THistoryStore() {
  Close();
  if (QSqlDatabase::contains(FName)) QSqlDatabase::removeDatabase(FName);
}

bool THistoryStore::IsOpen() const {
  return FDb.isValid() && FDb.isOpen();
}

void THistoryStore::Close() {
  if (FDb.isValid()) FDb.close();
  FDb = QSqlDatabase();
}

void THistoryStore::Fail(const QString& AWhat, const QString& ADriverText) const {
  throw EHistoryError(QStringLiteral("%1 (%2): %3").arg(AWhat, FConfig.Describe(), ADriverText.trimmed()));
}

void THistoryStore::Open() {
  if (IsOpen()) return;
  if (const QString LProblem = FConfig.Problem(); !LProblem.isEmpty()) throw EHistoryError(LProblem);
  const QString LDriver = Postgres() ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE");
  if (!QSqlDatabase::isDriverAvailable(LDriver))
    throw EHistoryError(Postgres()
                            ? Tr("The PostgreSQL driver of Qt is not installed (Debian: libqt6sql6-psql).")
                            : Tr("The SQLite driver of Qt is not installed (Debian: libqt6sql6-sqlite)."));
  if (!QSqlDatabase::contains(FName)) QSqlDatabase::addDatabase(LDriver, FName);
  FDb = QSqlDatabase::database(FName, false);
  if (Postgres()) {
    if (!FConfig.Host.isEmpty()) FDb.setHostName(FConfig.Host);
    FDb.setPort(FConfig.Port);
    FDb.setDatabaseName(FConfig.Database);
    if (!FConfig.User.isEmpty()) FDb.setUserName(FConfig.User);
    FDb.setConnectOptions(FConfig.DriverOptions());
  } else {
    const QString LPath = FConfig.EffectiveSqlitePath();
    if (!QDir().mkpath(QFileInfo(LPath).absolutePath()))
      throw EHistoryError(
          Tr("The folder of the history file %1 cannot be made.").arg(QDir::toNativeSeparators(LPath)));
    FDb.setDatabaseName(LPath);
    // Another workstation's copy or the command may be writing: wait for it.
    FDb.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=20000"));
  }
  if (!FDb.open()) {
    const QString LError = FDb.lastError().text();
    Close();
    Fail(Tr("The history store cannot be opened"), LError);
  }
  try {
    if (Postgres()) {
      // The server's notices ("already exists, skipping") are not for the user.
      Plain(QStringLiteral("SET client_min_messages TO warning"));
    } else {
      // Readers never wait for a writer, and a commit needs no flush of its own.
      QSqlQuery LMode = Exec(QStringLiteral("PRAGMA journal_mode=WAL"));
      if (!LMode.next() || LMode.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0)
        Fail(Tr("The history file cannot be shared"), Tr("it does not take write-ahead logging"));
      Plain(QStringLiteral("PRAGMA synchronous=NORMAL"));
      Plain(QStringLiteral("PRAGMA foreign_keys=ON"));
    }
    Migrate();
  } catch (...) {
    Close();
    throw;
  }
}

QSqlQuery THistoryStore::Exec(const QString& ASql, const QVariantList& ABinds) {
  if (!IsOpen()) throw EHistoryError(Tr("The history store is not open."));
  QSqlQuery LQuery(FDb);
  LQuery.setForwardOnly(true);
  if (!LQuery.prepare(ASql)) Fail(Tr("The history store refused a statement"), LQuery.lastError().text());
  for (int i = 0; i < ABinds.size(); ++i) LQuery.bindValue(i, Bindable(ABinds[i]));
  if (!LQuery.exec()) Fail(Tr("The history store could not be read or written"), LQuery.lastError().text());
  return LQuery;
}

void THistoryStore::Plain(const QString& ASql) {
  if (!IsOpen()) throw EHistoryError(Tr("The history store is not open."));
  QSqlQuery LQuery(FDb);
  if (!LQuery.exec(ASql))
    Fail(Tr("The history store could not be read or written"), LQuery.lastError().text());
}

void THistoryStore::Begin() {
  // SQLite: take the write lock now, so that what is read in the transaction
  // is still the last word when it is written.
  Plain(Postgres() ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"));
}

void THistoryStore::Commit() {
  Plain(QStringLiteral("COMMIT"));
}

void THistoryStore::Rollback() {
  if (!IsOpen()) return;
  QSqlQuery LQuery(FDb);
  LQuery.exec(QStringLiteral("ROLLBACK"));
}

void THistoryStore::Migrate() {
  Begin();
  try {
    // One workstation brings the schema up at a time.
    if (Postgres()) Exec(QStringLiteral("SELECT pg_advisory_xact_lock(7420315)"));
    Plain(QStringLiteral("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)"));
    QSqlQuery LFound = Exec(QStringLiteral("SELECT version FROM schema_version"));
    const bool LHasRow = LFound.next();
    FVersion = LHasRow ? LFound.value(0).toInt() : 0;
    LFound.finish();
    if (!LHasRow) Exec(QStringLiteral("INSERT INTO schema_version (version) VALUES (0)"));
    if (FVersion > SchemaVersion)
      throw EHistoryError(
          Tr("The history store %1 was made by a newer Tavrin (schema %2; this one knows %3). "
             "Nothing was written to it.")
              .arg(FConfig.Describe())
              .arg(FVersion)
              .arg(SchemaVersion));
    const QString LId = Postgres() ? QStringLiteral("BIGSERIAL PRIMARY KEY")
                                   : QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    for (const TMigration& LMigration : Migrations()) {
      if (LMigration.Version <= FVersion) continue;
      for (QString LStatement : LMigration.Statements) Plain(LStatement.replace(QStringLiteral("{ID}"), LId));
      Exec(QStringLiteral("UPDATE schema_version SET version = ?"), {LMigration.Version});
      FVersion = LMigration.Version;
    }
    Commit();
  } catch (...) {
    Rollback();
    throw;
  }
}

// ---------------------------------------------------------------------------
// Runs

qint64 THistoryStore::AddRun(TRunRecord& ARun) {
  Begin();
  try {
    const QDate LDay = ARun.Day();
    QSqlQuery LInsert = Exec(
        QStringLiteral(
            "INSERT INTO runs (recorded_utc, run_date, run_day, run_number, kit_batch, operator, kit_kind,"
            " s1_mean, s2_mean, s3_mean, s4_mean, s1_sd, s2_sd, s3_sd, s4_sd, s1_cv, s2_cv, s3_cv, s4_cv,"
            " curve_intercept, curve_slope, r, conv_a, conv_b, conv_c, valid, failed_criteria, problem,"
            " file_name, file_sha256, file_changed, os_user, machine, trend)"
            " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "?,"
            " ?, ?, ?, ?) RETURNING id"),
        {Utc(ARun.RecordedUtc),
         ARun.RunDate.isValid() ? ARun.RunDate.toString(Qt::ISODate) : QString(),
         LDay.toString(Qt::ISODate),
         ARun.RunNumber,
         ARun.KitBatch,
         ARun.Operator,
         ARun.KitKind,
         Num(ARun.Means[0]),
         Num(ARun.Means[1]),
         Num(ARun.Means[2]),
         Num(ARun.Means[3]),
         Num(ARun.Sds[0]),
         Num(ARun.Sds[1]),
         Num(ARun.Sds[2]),
         Num(ARun.Sds[3]),
         Num(ARun.Cvs[0]),
         Num(ARun.Cvs[1]),
         Num(ARun.Cvs[2]),
         Num(ARun.Cvs[3]),
         Num(ARun.CurveIntercept),
         Num(ARun.CurveSlope),
         Num(ARun.R),
         Num(ARun.ConvA),
         Num(ARun.ConvB),
         Num(ARun.ConvC),
         ARun.Valid ? 1 : 0,
         ARun.FailedCriteria,
         ARun.Problem,
         ARun.FileName,
         ARun.FileSha256,
         ARun.FileChanged ? 1 : 0,
         ARun.OsUser,
         ARun.Machine,
         ARun.Trend});
    if (!LInsert.next()) Fail(Tr("The history store did not number the run"), QString());
    ARun.Id = LInsert.value(0).toLongLong();
    LInsert.finish();
    if (!ARun.Subjects.isEmpty()) {
      QSqlQuery LSubject(FDb);
      if (!LSubject.prepare(QStringLiteral(
              "INSERT INTO run_subjects (run_id, position, subject_id, kit, nil, tbag, mitogen,"
              " tbag_nil, mitogen_nil, result) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")))
        Fail(Tr("The history store refused a statement"), LSubject.lastError().text());
      for (const TSubjectRecord& s : ARun.Subjects) {
        const QVariantList LValues = {ARun.Id, s.Position, s.SubjectId, s.Kit,        s.Nil,
                                      s.TbAg,  s.Mitogen,  s.TbAgNil,   s.MitogenNil, s.Result};
        for (int i = 0; i < LValues.size(); ++i) LSubject.bindValue(i, Bindable(LValues[i]));
        if (!LSubject.exec())
          Fail(Tr("The history store could not be read or written"), LSubject.lastError().text());
      }
    }
    Commit();
  } catch (...) {
    Rollback();
    ARun.Id = 0;
    throw;
  }
  return ARun.Id;
}

void THistoryStore::SetRunTrend(qint64 AId, const QString& ATrend) {
  Exec(QStringLiteral("UPDATE runs SET trend = ? WHERE id = ?"), {ATrend, AId});
}

QList<TRunRecord> THistoryStore::Runs(const TRunFilter& AFilter, bool AWithSubjects) {
  // Fixed conditions, each with its bound value.
  QString LWhere = QStringLiteral(" WHERE 1 = 1");
  QVariantList LBinds;
  if (AFilter.Id > 0) {
    LWhere += QStringLiteral(" AND id = ?");
    LBinds << AFilter.Id;
  }
  if (AFilter.From.isValid()) {
    LWhere += QStringLiteral(" AND run_day >= ?");
    LBinds << AFilter.From.toString(Qt::ISODate);
  }
  if (AFilter.To.isValid()) {
    LWhere += QStringLiteral(" AND run_day <= ?");
    LBinds << AFilter.To.toString(Qt::ISODate);
  }
  if (!AFilter.KitBatch.isEmpty()) {
    LWhere += QStringLiteral(" AND kit_batch = ?");
    LBinds << AFilter.KitBatch;
  }
  if (!AFilter.Operator.isEmpty()) {
    LWhere += QStringLiteral(" AND operator = ?");
    LBinds << AFilter.Operator;
  }
  const QString LWithResult =
      QStringLiteral(" AND EXISTS (SELECT 1 FROM run_subjects s WHERE s.run_id = runs.id AND s.result = ?)");
  switch (AFilter.Result) {
    case TRunFilter::rfAny: break;
    case TRunFilter::rfValid: LWhere += QStringLiteral(" AND valid = 1"); break;
    case TRunFilter::rfInvalid: LWhere += QStringLiteral(" AND valid = 0"); break;
    case TRunFilter::rfPositive:
      LWhere += LWithResult;
      LBinds << QStringLiteral("POSITIVE");
      break;
    case TRunFilter::rfIndeterminate:
      LWhere += LWithResult;
      LBinds << QStringLiteral("INDETERMINATE");
      break;
    case TRunFilter::rfTrend: LWhere += QStringLiteral(" AND trend <> ''"); break;
  }
  QSqlQuery q = Exec(QStringLiteral("SELECT ") + RunColumns + QStringLiteral(" FROM runs") + LWhere +
                         QStringLiteral(" ORDER BY run_day, id"),
                     LBinds);
  QList<TRunRecord> LRuns;
  while (q.next()) {
    TRunRecord r;
    int c = 0;
    r.Id = q.value(c++).toLongLong();
    r.RecordedUtc = FromUtc(q.value(c++).toString());
    r.RunDate = QDate::fromString(q.value(c++).toString(), Qt::ISODate);
    r.RunNumber = q.value(c++).toString();
    r.KitBatch = q.value(c++).toString();
    r.Operator = q.value(c++).toString();
    r.KitKind = q.value(c++).toString();
    for (double& v : r.Means) v = NumOf(q.value(c++));
    for (double& v : r.Sds) v = NumOf(q.value(c++));
    for (double& v : r.Cvs) v = NumOf(q.value(c++));
    for (double* v : {&r.CurveIntercept, &r.CurveSlope, &r.R, &r.ConvA, &r.ConvB, &r.ConvC})
      *v = NumOf(q.value(c++));
    r.Valid = q.value(c++).toInt() != 0;
    r.FailedCriteria = q.value(c++).toString();
    r.Problem = q.value(c++).toString();
    r.FileName = q.value(c++).toString();
    r.FileSha256 = q.value(c++).toString();
    r.FileChanged = q.value(c++).toInt() != 0;
    r.OsUser = q.value(c++).toString();
    r.Machine = q.value(c++).toString();
    r.Trend = q.value(c++).toString();
    LRuns << r;
  }
  q.finish();
  if (!AWithSubjects || LRuns.isEmpty()) return LRuns;
  // The subjects of all those runs in one read.
  QHash<qint64, qsizetype> LIndex;
  for (qsizetype i = 0; i < LRuns.size(); ++i) LIndex.insert(LRuns[i].Id, i);
  QSqlQuery s = Exec(
      QStringLiteral("SELECT run_id, position, subject_id, kit, nil, tbag, mitogen, tbag_nil, mitogen_nil,"
                     " result FROM run_subjects WHERE run_id IN (SELECT id FROM runs") +
          LWhere + QStringLiteral(") ORDER BY run_id, position"),
      LBinds);
  while (s.next()) {
    const auto LRun = LIndex.constFind(s.value(0).toLongLong());
    if (LRun == LIndex.cend()) continue;
    TSubjectRecord r;
    r.Position = s.value(1).toInt();
    r.SubjectId = s.value(2).toString();
    r.Kit = s.value(3).toInt();
    r.Nil = s.value(4).toString();
    r.TbAg = s.value(5).toString();
    r.Mitogen = s.value(6).toString();
    r.TbAgNil = s.value(7).toString();
    r.MitogenNil = s.value(8).toString();
    r.Result = s.value(9).toString();
    LRuns[*LRun].Subjects << r;
  }
  return LRuns;
}

TRunRecord THistoryStore::Run(qint64 AId) {
  TRunFilter LFilter;
  LFilter.Id = AId;
  const QList<TRunRecord> LOne = Runs(LFilter, true);
  if (!LOne.isEmpty()) return LOne.first();
  throw EHistoryError(Tr("The history holds no run %1.").arg(AId));
}

QStringList THistoryStore::KitBatches() {
  QSqlQuery q =
      Exec(QStringLiteral("SELECT DISTINCT kit_batch FROM runs WHERE kit_batch <> '' ORDER BY kit_batch"));
  QStringList LList;
  while (q.next()) LList << q.value(0).toString();
  return LList;
}

QStringList THistoryStore::Operators() {
  QSqlQuery q =
      Exec(QStringLiteral("SELECT DISTINCT operator FROM runs WHERE operator <> '' ORDER BY operator"));
  QStringList LList;
  while (q.next()) LList << q.value(0).toString();
  return LList;
}

// ---------------------------------------------------------------------------
// QC targets

QList<TQcTarget> THistoryStore::Targets(const QString& AKitBatch) {
  QSqlQuery q =
      Exec(QStringLiteral("SELECT quantity, mean, sd FROM qc_targets WHERE kit_batch = ? ORDER BY quantity"),
           {AKitBatch});
  QList<TQcTarget> LTargets;
  while (q.next()) {
    TQcTarget t;
    if (!QcQuantityFromKey(q.value(0).toString(), t.Quantity)) continue;
    t.KitBatch = AKitBatch;
    t.Mean = q.value(1).toDouble();
    t.Sd = q.value(2).toDouble();
    t.Manual = true;
    LTargets << t;
  }
  return LTargets;
}

void THistoryStore::SetTarget(const TQcTarget& ATarget) {
  if (!ATarget.Usable()) throw EHistoryError(Tr("A target needs a mean and an SD above zero."));
  Begin();
  try {
    Exec(QStringLiteral("DELETE FROM qc_targets WHERE kit_batch = ? AND quantity = ?"),
         {ATarget.KitBatch, QcQuantityKey(ATarget.Quantity)});
    Exec(QStringLiteral("INSERT INTO qc_targets (kit_batch, quantity, mean, sd) VALUES (?, ?, ?, ?)"),
         {ATarget.KitBatch, QcQuantityKey(ATarget.Quantity), ATarget.Mean, ATarget.Sd});
    Commit();
  } catch (...) {
    Rollback();
    throw;
  }
}

void THistoryStore::RemoveTarget(const QString& AKitBatch, TQcQuantity AQuantity) {
  Exec(QStringLiteral("DELETE FROM qc_targets WHERE kit_batch = ? AND quantity = ?"),
       {AKitBatch, QcQuantityKey(AQuantity)});
}

TQcSeries THistoryStore::Series(const QString& AKitBatch, int ABaseline) {
  TRunFilter LFilter;
  LFilter.KitBatch = AKitBatch;
  return TQcSeries::Build(Runs(LFilter), Targets(AKitBatch), ABaseline);
}

// ---------------------------------------------------------------------------
// Audit trail

qint64 THistoryStore::Append(TAuditEvent& AEvent) {
  Begin();
  try {
    // The head row is locked until the commit: the next writer chains to
    // this entry, never beside it.
    QSqlQuery LHead =
        Exec(Postgres() ? QStringLiteral("SELECT seq, hash FROM audit_head WHERE id = 1 FOR UPDATE")
                        : QStringLiteral("SELECT seq, hash FROM audit_head WHERE id = 1"));
    if (!LHead.next()) Fail(Tr("The audit trail has lost its head entry"), QString());
    AEvent.Seq = LHead.value(0).toLongLong() + 1;
    AEvent.PrevHash = LHead.value(1).toString();
    LHead.finish();
    AEvent.Hash = TAuditEvent::HashOf(AEvent, AEvent.PrevHash);
    Exec(QStringLiteral("INSERT INTO audit_events (") + EventColumns +
             QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
         {AEvent.Seq, Utc(AEvent.OccurredUtc), AEvent.OccurredLocal, AEvent.OsUser, AEvent.Machine,
          AEvent.Session, AEvent.TestId, AEvent.TestFile, AEvent.Action, AEvent.Detail, AEvent.PrevHash,
          AEvent.Hash});
    Exec(QStringLiteral("UPDATE audit_head SET seq = ?, hash = ? WHERE id = 1"), {AEvent.Seq, AEvent.Hash});
    Commit();
  } catch (...) {
    Rollback();
    throw;
  }
  return AEvent.Seq;
}

QList<TAuditEvent> THistoryStore::Events(const TEventFilter& AFilter) {
  QString LSql = QStringLiteral("SELECT ") + EventColumns + QStringLiteral(" FROM audit_events WHERE 1 = 1");
  QVariantList LBinds;
  if (AFilter.From.isValid()) {
    LSql += QStringLiteral(" AND occurred_utc >= ?");
    LBinds << DayStartUtc(AFilter.From);
  }
  if (AFilter.To.isValid()) {
    LSql += QStringLiteral(" AND occurred_utc < ?");
    LBinds << DayStartUtc(AFilter.To.addDays(1));
  }
  if (!AFilter.Session.isEmpty() || !AFilter.TestFile.isEmpty()) {
    LSql += QStringLiteral(" AND (session = ? OR (test_file <> '' AND test_file = ?))");
    LBinds << AFilter.Session << AFilter.TestFile;
  }
  LSql += QStringLiteral(" ORDER BY seq");
  QSqlQuery q = Exec(LSql, LBinds);
  QList<TAuditEvent> LEvents;
  while (q.next()) LEvents << EventOf(q);
  return LEvents;
}

TChainCheck THistoryStore::VerifyChain() {
  TChainCheck LCheck;
  QSqlQuery q =
      Exec(QStringLiteral("SELECT ") + EventColumns + QStringLiteral(" FROM audit_events ORDER BY seq"));
  QString LPrev = TAuditEvent::Genesis();
  qint64 LExpected = 1;
  auto LBroken = [&](qint64 AAt, const QString& AWhy) {
    LCheck.Intact = false;
    LCheck.BrokenAt = AAt;
    LCheck.Problem = AWhy;
  };
  while (q.next()) {
    const TAuditEvent e = EventOf(q);
    ++LCheck.Events;
    if (e.Seq != LExpected) {
      LBroken(LExpected,
              e.Seq > LExpected
                  ? Tr("entry %1 is missing: the chain goes on at entry %2").arg(LExpected).arg(e.Seq)
                  : Tr("entry %1 appears out of order").arg(e.Seq));
      return LCheck;
    }
    if (e.PrevHash != LPrev) {
      LBroken(
          e.Seq,
          Tr("entry %1 does not follow the entry before it: that entry was changed or removed").arg(e.Seq));
      return LCheck;
    }
    if (TAuditEvent::HashOf(e, e.PrevHash) != e.Hash) {
      LBroken(e.Seq, Tr("entry %1 was changed after it was recorded").arg(e.Seq));
      return LCheck;
    }
    LPrev = e.Hash;
    ++LExpected;
  }
  q.finish();
  QSqlQuery LHead = Exec(QStringLiteral("SELECT seq, hash FROM audit_head WHERE id = 1"));
  if (!LHead.next()) {
    LBroken(LExpected, Tr("the chain's head entry is missing"));
    return LCheck;
  }
  const qint64 LHeadSeq = LHead.value(0).toLongLong();
  if (LHeadSeq != LExpected - 1 || LHead.value(1).toString() != LPrev)
    LBroken(LExpected,
            LHeadSeq >= LExpected
                ? Tr("the chain ends at entry %1, but %2 entries were written: the last ones were removed")
                      .arg(LExpected - 1)
                      .arg(LHeadSeq)
                : Tr("the chain's head does not match its last entry %1").arg(LExpected - 1));
  return LCheck;
}
