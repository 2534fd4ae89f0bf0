/*
 * Keeps the history of runs, their subjects, the QC targets and the audit trail in SQLite or
 * PostgreSQL through one set of statements. Connect opens the database, and Migrate brings its
 * schema up to date. A write opens a transaction, locks the single audit_head row, changes its
 * rows and has Write append a hash-chained audit entry before the commit, so a change and the
 * entry vouching for it are stored together or not at all. VerifyChain later recomputes those
 * hashes and compares them with the stored runs, the targets and anchors held outside. The column
 * lists, the hash functions and the migrations are shared by the writing and the checking side, so
 * a change to one of them touches both.
 */
#include "core/history/history_store.h"

#include "core/history/history_recorder.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>

namespace {

// Free functions and TStoreConfig use this too, so their texts are all looked up under the one
// translation context THistoryStore.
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

// Splits at any run of blanks or semicolons and drops empty pieces: "sslmode=require;
// connect_timeout=3" gives "sslmode=require" and "connect_timeout=3". Problem and DriverOptions
// both split here, so what was checked is what is passed on.
QStringList OptionPairs(const QString& AOptions) {
  return AOptions.split(QRegularExpression(QStringLiteral("[\\s;]+")), Qt::SkipEmptyParts);
}

// A NaN or an infinity is stored as a typed SQL NULL, and NumOf turns NULL back into NaN. An
// infinity therefore comes back as NaN.
QVariant Num(double AValue) {
  return std::isfinite(AValue) ? QVariant(AValue) : QVariant(QMetaType::fromType<double>());
}
double NumOf(const QVariant& AValue) {
  return AValue.isNull() ? NAN : AValue.toDouble();
}
// Gives texts such as "2026-12-01T08:30:00.000Z". The width is fixed and the zone is the same
// throughout, so comparing two of them as text compares the times; the date conditions in Events
// depend on that.
QString Utc(const QDateTime& AWhen) {
  return AWhen.toUTC().toString(Qt::ISODateWithMs);
}
// A text ending in Z parses as UTC already. One without a zone parses as local time, and
// setTimeSpec then keeps its clock reading and only relabels it as UTC, without shifting the hour.
QDateTime FromUtc(const QString& AText) {
  QDateTime LWhen = QDateTime::fromString(AText, Qt::ISODateWithMs);
  if (LWhen.timeSpec() != Qt::UTC) LWhen.setTimeSpec(Qt::UTC);
  return LWhen;
}
// The first UTC instant of a local day, as stored texts compare.
QString DayStartUtc(const QDate& ADay) {
  // The day is taken in this computer's time zone. One hour ahead of UTC, 1 December 2026 begins
  // at "2026-11-30T23:00:00.000Z".
  return Utc(ADay.startOfDay());
}

// Numbers the connections of this process. Qt finds a connection by its name, so two stores alive
// at once, perhaps on different threads, need different names; the atomic counter hands out 0, 1,
// 2 and so on.
QAtomicInt GConnections;

// A null text is bound as SQL NULL; the store keeps "no text" as an empty one.
QVariant Bindable(const QVariant& AValue) {
  // The text columns are NOT NULL, so a default-constructed QString bound as it is would make the
  // insert fail. Null values of other types, such as the numbers from Num, pass through as NULL.
  if (AValue.typeId() == QMetaType::QString && AValue.toString().isNull())
    return QVariant(QStringLiteral(""));
  return AValue;
}

// The schema, one list of statements per version. "{ID}" is each dialect's
// generated key.
struct TMigration {
  // The schema version the store has once Statements have run.
  int Version;
  QStringList Statements;
};

// Migrate runs the versions above the store's own, in the order of this list, so they must stay
// ascending. A store that has passed a version does not run its statements again: a later change
// to the schema needs a new version at the end, not an edit of an old one. Columns added to filled
// tables carry a default or allow NULL, since the rows already there have no value for them.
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
      // Every run and every change of the QC targets is vouched for by an
      // entry of the chain, and every entry has a key of its own.
      {2,
       {QStringLiteral("ALTER TABLE audit_events ADD COLUMN record_hash TEXT NOT NULL DEFAULT ''"),
        QStringLiteral("ALTER TABLE audit_events ADD COLUMN entry_key TEXT"),
        QStringLiteral("CREATE UNIQUE INDEX audit_by_key ON audit_events (entry_key)"),
        QStringLiteral("ALTER TABLE runs ADD COLUMN audit_seq BIGINT"),
        QStringLiteral("CREATE INDEX runs_by_entry ON runs (audit_seq)")}},
      // The kits with a second antigen tube (empty for the others).
      {3,
       {QStringLiteral("ALTER TABLE run_subjects ADD COLUMN tb2 TEXT NOT NULL DEFAULT ''"),
        QStringLiteral("ALTER TABLE run_subjects ADD COLUMN tb2_nil TEXT NOT NULL DEFAULT ''")}},
  };
  return LMigrations;
}

// Runs reads these by position with a running counter, so a column added or moved here must be
// added or moved there at the same place. The run_day column is left out because it is only
// filtered and sorted on.
const QString RunColumns = QStringLiteral(
    "id, recorded_utc, run_date, run_number, kit_batch, operator, kit_kind, s1_mean, s2_mean, s3_mean, "
    "s4_mean,"
    " s1_sd, s2_sd, s3_sd, s4_sd, s1_cv, s2_cv, s3_cv, s4_cv, curve_intercept, curve_slope, r, conv_a, "
    "conv_b, conv_c,"
    " valid, failed_criteria, problem, file_name, file_sha256, file_changed, os_user, machine, trend,"
    " audit_seq");

// The order is relied on in two more places: EventOf reads by index, and Write binds its values in
// this order with one question mark per column.
const QString EventColumns = QStringLiteral(
    "seq, occurred_utc, occurred_local, os_user, machine, session, test_id, test_file, action, detail, "
    "prev_hash, hash, record_hash, entry_key");

QString Sha256(const QByteArray& AData) {
  return QString::fromLatin1(QCryptographicHash::hash(AData, QCryptographicHash::Sha256).toHex());
}

// A null key is stored as SQL NULL: entries written before keys had none.
QVariant KeyValue(const QString& AKey) {
  return AKey.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(AKey);
}

// Expects a row selected with EventColumns. The indexes 0 to 13 follow that list.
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
  e.Record = q.value(12).toString();
  e.Key = q.value(13).toString();
  return e;
}

}  // namespace

// The fingerprint an audit entry keeps of a run. It is taken from compact JSON, whose keys
// QJsonObject keeps sorted, so equal content gives equal text. AddRun computes it when the run is
// recorded and VerifyChain again from what is read back. Any change to the form RunToJson gives a
// run changes the hash of runs already recorded, and they would then be reported as altered.
QString RunRecordHash(const TRunRecord& ARun) {
  QJsonObject LRecord = RunToJson(ARun);
  // Written as text, so that a large id does not depend on how JSON numbers are printed. With the
  // id in the hash, a record copied to another row no longer matches.
  LRecord[QStringLiteral("id")] = QString::number(ARun.Id);
  LRecord[QStringLiteral("trend")] = ARun.Trend;
  return Sha256(QJsonDocument(LRecord).toJson(QJsonDocument::Compact));
}

// ---------------------------------------------------------------------------
// Settings

QString TStoreConfig::DefaultSqlitePath() {
  // Without a data folder from the system the file goes below the home folder instead of below an
  // empty path.
  const QString LData = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  return QDir(LData.isEmpty() ? QDir::homePath() : LData)
      .filePath(QStringLiteral("Corvane/Tavrin/history.sqlite"));
}

// Returns an empty text when the settings can be used, otherwise the sentence to show. Connect
// calls it before anything is opened. SQLite settings pass without a check, since a file path is
// all they need.
QString TStoreConfig::Problem() const {
  if (Kind == skSqlite) return {};
  if (Database.trimmed().isEmpty()) return Tr("Name the PostgreSQL database.");
  if (Port < 1 || Port > 65535) return Tr("The port must be a number from 1 to 65535.");
  // A value may hold no blank, quote, backslash, semicolon or second equals sign. Each accepted
  // pair therefore stays a single setting when DriverOptions joins the pairs with semicolons.
  static const QRegularExpression LPair(QStringLiteral("^([a-z_]+)=([^\\s'\"\\\\;=]+)$"));
  for (const QString& LItem : OptionPairs(Options)) {
    const QRegularExpressionMatch LMatch = LPair.match(LItem);
    if (!LMatch.hasMatch()) return Tr("\"%1\" is not a setting of the form key=value.").arg(LItem);
    const QString LKey = LMatch.captured(1);
    // Asked before the list of allowed keys, so that somebody who enters a password is told where
    // it belongs instead of only that the key is unknown. Because it looks for the word anywhere
    // in the key, "sslpassword" is caught too.
    if (LKey.contains(QLatin1String("password")))
      return Tr("Tavrin stores no password: give it in a .pgpass file or a service file instead.");
    if (!PassThroughKeys.contains(LKey))
      return Tr("\"%1\" is not a connection setting Tavrin passes on.").arg(LKey);
  }
  return {};
}

// The text shown to people in messages; Fail puts it into the errors it raises. Identity is the
// form for telling stores apart.
QString TStoreConfig::Describe() const {
  if (Kind == skSqlite) return QDir::toNativeSeparators(EffectiveSqlitePath());
  const QString LHost = Host.isEmpty() ? QStringLiteral("localhost") : Host;
  QString LText = QStringLiteral("PostgreSQL %1 on %2:%3").arg(Database, LHost).arg(Port);
  if (!User.isEmpty()) LText += QStringLiteral(" as ") + User;
  return LText;
}

// Names the store so that two spellings of the same place agree. An empty host becomes localhost,
// and the folder of an SQLite file is resolved through links.
QString TStoreConfig::Identity() const {
  if (Kind == skSqlite) {
    // The folder as the system resolves it (it may not hold the file yet).
    const QFileInfo LFile(EffectiveSqlitePath());
    // The folder is resolved and not the file, because canonicalFilePath returns an empty text for
    // something that does not exist. If the folder is missing as well, the plain absolute path is
    // used.
    const QString LFolder = QFileInfo(LFile.absolutePath()).canonicalFilePath();
    return QStringLiteral("sqlite:") +
           (LFolder.isEmpty() ? LFile.absoluteFilePath() : LFolder + QLatin1Char('/') + LFile.fileName());
  }
  return QStringLiteral("postgresql://%1@%2:%3/%4")
      .arg(User, Host.isEmpty() ? QStringLiteral("localhost") : Host)
      .arg(Port)
      .arg(Database);
}

// Turns the checked settings into the semicolon-separated form Qt expects: "sslmode=require
// application_name=lab" becomes "sslmode=require;application_name=lab;connect_timeout=5".
QString TStoreConfig::DriverOptions() const {
  QStringList LPairs = OptionPairs(Options);
  // A server that does not answer must not hold the program for long.
  bool LTimeout = false;
  for (const QString& LPair : LPairs)
    LTimeout = LTimeout || LPair.startsWith(QLatin1String("connect_timeout="));
  // The five seconds are only a default. A connect_timeout among the settings stands as it was
  // given.
  if (!LTimeout) LPairs << QStringLiteral("connect_timeout=5");
  return LPairs.join(QLatin1Char(';'));
}

// ---------------------------------------------------------------------------
// Connection and schema

THistoryStore::THistoryStore(const TStoreConfig& AConfig)
    : FConfig(AConfig), FName(QStringLiteral("tavrix-history-%1").arg(GConnections.fetchAndAddRelaxed(1))) {}

THistoryStore::~THistoryStore() {
  // Close lets go of FDb first. Qt warns when a connection is removed while a QSqlDatabase object
  // still refers to it, and queries left on it stop working.
  Close();
  if (QSqlDatabase::contains(FName)) QSqlDatabase::removeDatabase(FName);
}

bool THistoryStore::IsOpen() const {
  return FDb.isValid() && FDb.isOpen();
}

// Drops the handle but leaves the connection registered under FName, so Connect can open it again.
// Calling it twice does no harm.
void THistoryStore::Close() {
  if (FDb.isValid()) FDb.close();
  FDb = QSqlDatabase();
}

// Raises EHistoryError in the form "what failed (which store): driver's text". It does not return,
// so callers need no return after it.
void THistoryStore::Fail(const QString& AWhat, const QString& ADriverText) const {
  throw EHistoryError(QStringLiteral("%1 (%2): %3").arg(AWhat, FConfig.Describe(), ADriverText.trimmed()));
}

void THistoryStore::Open() {
  Connect(true);
}

// Does nothing when the store is open already. Otherwise it checks the settings and the driver,
// opens the connection, sets it up and, if AMigrate, brings up the schema. Any failure closes the
// connection again, so a store that reports IsOpen after this call has been set up completely.
// InitServer passes false because its roles must exist before the schema is made.
void THistoryStore::Connect(bool AMigrate) {
  if (IsOpen()) return;
  if (const QString LProblem = FConfig.Problem(); !LProblem.isEmpty()) throw EHistoryError(LProblem);
  const QString LDriver = Postgres() ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE");
  if (!QSqlDatabase::isDriverAvailable(LDriver))
    throw EHistoryError(Postgres()
                            ? Tr("The PostgreSQL driver of Qt is not installed (Debian: libqt6sql6-psql).")
                            : Tr("The SQLite driver of Qt is not installed (Debian: libqt6sql6-sqlite)."));
  // After a Close the name is still registered, and adding it again would replace the connection
  // with a warning.
  if (!QSqlDatabase::contains(FName)) QSqlDatabase::addDatabase(LDriver, FName);
  // The false keeps Qt from opening the connection here; host, database and options have to be set
  // before it opens.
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
    // Read before Close, which replaces FDb and with it the driver's error.
    const QString LError = FDb.lastError().text();
    Close();
    Fail(Tr("The history store cannot be opened"), LError);
  }
  try {
    if (Postgres()) {
      // The server's notices ("already exists, skipping") are not for the user.
      Plain(QStringLiteral("SET client_min_messages TO warning"));
    } else {
      // Readers never wait for a writer.
      QSqlQuery LMode = Exec(QStringLiteral("PRAGMA journal_mode=WAL"));
      if (!LMode.next() || LMode.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0)
        Fail(Tr("The history file cannot be shared"), Tr("it does not take write-ahead logging"));
      // A commit is on the disk before the program goes on: a run the
      // program said it kept survives a power cut.
      Plain(QStringLiteral("PRAGMA synchronous=FULL"));
      Plain(QStringLiteral("PRAGMA foreign_keys=ON"));
    }
    if (AMigrate) Migrate();
  } catch (...) {
    // A connection that is open but only half set up would let the next Connect return at once as
    // if all were well.
    Close();
    throw;
  }
}

// Prepares, binds by position and runs one statement, and raises EHistoryError if any of it fails.
// The result is forward only: rows are read once, in order, with next.
QSqlQuery THistoryStore::Exec(const QString& ASql, const QVariantList& ABinds) {
  if (!IsOpen()) throw EHistoryError(Tr("The history store is not open."));
  QSqlQuery LQuery(FDb);
  LQuery.setForwardOnly(true);
  if (!LQuery.prepare(ASql)) Fail(Tr("The history store refused a statement"), LQuery.lastError().text());
  for (int i = 0; i < ABinds.size(); ++i) LQuery.bindValue(i, Bindable(ABinds[i]));
  if (!LQuery.exec()) Fail(Tr("The history store could not be read or written"), LQuery.lastError().text());
  return LQuery;
}

// Runs a statement unprepared, so nothing can be bound to it. Transaction commands, settings and
// schema statements go this way; values belong in Exec.
void THistoryStore::Plain(const QString& ASql) {
  if (!IsOpen()) throw EHistoryError(Tr("The history store is not open."));
  QSqlQuery LQuery(FDb);
  if (!LQuery.exec(ASql))
    Fail(Tr("The history store could not be read or written"), LQuery.lastError().text());
}

// Transactions here do not nest. The methods that call Begin, such as AddRun, Append and
// SetTarget, must not be called inside one, while LockHead, Write, TargetChanged and Seal count on
// the caller having opened it.
void THistoryStore::Begin() {
  // SQLite: take the write lock now, so that what is read in the transaction
  // is still the last word when it is written.
  Plain(Postgres() ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"));
}

void THistoryStore::Commit() {
  Plain(QStringLiteral("COMMIT"));
}

// Called from catch blocks, so it ignores its own failure: an error raised here would take the
// place of the one that explains what went wrong.
void THistoryStore::Rollback() {
  if (!IsOpen()) return;
  QSqlQuery LQuery(FDb);
  LQuery.exec(QStringLiteral("ROLLBACK"));
}

// Neither form fails for a missing table: to_regclass yields NULL and the count is 0. That matters
// on PostgreSQL, where an error would be raised by selecting from a table that is not there.
bool THistoryStore::HasTable(const QString& AName) {
  QSqlQuery q = Exec(
      Postgres() ? QStringLiteral("SELECT to_regclass(?) IS NOT NULL")
                 : QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = ?"),
      {AName});
  return q.next() && q.value(0).toBool();
}

// Brings the schema to SchemaVersion. The version is read twice: first without a transaction,
// which settles the usual case, then again under the lock, because another workstation may have
// upgraded the store in between. All steps share one transaction, and both databases can roll back
// schema changes, so a failure leaves the store at its former version.
void THistoryStore::Migrate() {
  // A store that is up to date is only read: on a shared server the
  // workstations' role may read and append, and nothing more.
  auto LNewer = [this] {
    return EHistoryError(Tr("The history store %1 was made by a newer Tavrin (schema %2; this one knows %3). "
                            "Nothing was written to it.")
                             .arg(FConfig.Describe())
                             .arg(FVersion)
                             .arg(SchemaVersion));
  };
  if (HasTable(QStringLiteral("schema_version"))) {
    QSqlQuery LFound = Exec(QStringLiteral("SELECT version FROM schema_version"));
    if (LFound.next()) {
      FVersion = LFound.value(0).toInt();
      if (FVersion == SchemaVersion) return;
      if (FVersion > SchemaVersion) throw LNewer();
    }
  }
  Begin();
  try {
    // One workstation brings the schema up at a time.
    if (Postgres()) Exec(QStringLiteral("SELECT pg_advisory_xact_lock(7420315)"));
    Plain(QStringLiteral("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)"));
    QSqlQuery LFound = Exec(QStringLiteral("SELECT version FROM schema_version"));
    const bool LHasRow = LFound.next();
    FVersion = LHasRow ? LFound.value(0).toInt() : 0;
    // Ends the read before the same table is written.
    LFound.finish();
    if (!LHasRow) Exec(QStringLiteral("INSERT INTO schema_version (version) VALUES (0)"));
    if (FVersion > SchemaVersion) throw LNewer();
    // Runs kept before the chain vouched for runs are sealed once the
    // schema is whole, since reading them reads every column.
    const bool LSeal = FVersion < 2;
    // A store at version 1 skips the first entry and runs 2 and 3. A new store starts at 0 and
    // runs them all.
    for (const TMigration& LMigration : Migrations()) {
      if (LMigration.Version <= FVersion) continue;
      for (const QString& LStatement : SchemaStatements(LMigration.Version)) Plain(LStatement);
      Exec(QStringLiteral("UPDATE schema_version SET version = ?"), {LMigration.Version});
      FVersion = LMigration.Version;
    }
    // Must stay inside this transaction. Otherwise a failure could leave an upgraded store whose
    // older runs no entry vouches for, and the next start would not seal them, since it would find
    // version 2 or later.
    if (LSeal) Seal();
    Commit();
  } catch (const EHistoryError& e) {
    Rollback();
    if (Postgres() && e.Message().contains(QLatin1String("permission denied")))
      throw EHistoryError(e.Message() +
                          Tr(" — the store must be brought up to this version by its administrator: "
                             "tavrix-cli store init"));
    throw;
  } catch (...) {
    Rollback();
    throw;
  }
}

// The statements of one version with {ID} replaced by the key of this store's dialect. They are
// changed in a copy, so the shared list keeps its placeholder for the other dialect. A version not
// in the list gives an empty list.
QStringList THistoryStore::SchemaStatements(int AVersion) const {
  const QString LId = Postgres() ? QStringLiteral("BIGSERIAL PRIMARY KEY")
                                 : QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
  for (const TMigration& LMigration : Migrations()) {
    if (LMigration.Version != AVersion) continue;
    QStringList LStatements = LMigration.Statements;
    for (QString& LStatement : LStatements) LStatement.replace(QStringLiteral("{ID}"), LId);
    return LStatements;
  }
  return {};
}

// ---------------------------------------------------------------------------
// A shared store that refuses rewrites

bool THistoryStore::RoleNameUsable(const QString& AName) {
  // One first character and up to 62 more make 63, the longest name PostgreSQL keeps. "lab_owner"
  // passes; "Lab" and "1lab" do not.
  static const QRegularExpression LName(QStringLiteral("^[a-z_][a-z0-9_]{0,62}$"));
  return LName.match(AName).hasMatch();
}

// Builds the statements only and runs nothing. The names are put into the SQL as they are, so
// callers have to pass them through RoleNameUsable first, as ServerScript and InitServer do. The
// spRoles part comes before the tables exist and is run by the administrator; the other part needs
// the tables and is run as the owner.
QStringList THistoryStore::ServerSetupSql(const QString& AOwner, const QString& AApp, TSetupPart APart) {
  const QString LOwner = QLatin1Char('"') + AOwner + QLatin1Char('"');
  const QString LApp = QLatin1Char('"') + AApp + QLatin1Char('"');
  static const QStringList LTables = {QStringLiteral("schema_version"), QStringLiteral("runs"),
                                      QStringLiteral("run_subjects"),   QStringLiteral("qc_targets"),
                                      QStringLiteral("audit_events"),   QStringLiteral("audit_head")};
  QStringList LSql;
  if (APart == spRoles) {
    // The owner holds the schema and logs in never; the workstations'
    // accounts are made members of the application role.
    for (const QString& LRole : {AOwner, AApp})
      LSql << QStringLiteral(
                  "DO $r$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = '%1') THEN "
                  "CREATE ROLE \"%1\" NOLOGIN; END IF; END $r$")
                  .arg(LRole);
    // PostgreSQL lets an account switch to a role with SET ROLE, or hand a table over to it, only
    // as a member of that role or as a superuser. Both happen in the steps that follow.
    LSql << QStringLiteral("GRANT %1 TO CURRENT_USER").arg(LOwner);
    // The migrations run as the owner and create tables in this schema, so it needs CREATE. The
    // application role gets USAGE alone.
    LSql << QStringLiteral("GRANT USAGE, CREATE ON SCHEMA public TO %1").arg(LOwner);
    LSql << QStringLiteral("GRANT USAGE ON SCHEMA public TO %1").arg(LApp);
    // A store the program made before, under another account, passes to the owner.
    for (const QString& LTable : LTables)
      LSql << QStringLiteral("ALTER TABLE IF EXISTS %1 OWNER TO %2").arg(LTable, LOwner);
    return LSql;
  }
  // What is recorded is never changed or removed, by anyone: the triggers
  // hold for the owner too, and only an administrator can take them away.
  LSql << QStringLiteral(
      "CREATE OR REPLACE FUNCTION tavrin_refuse_rewrite() RETURNS trigger LANGUAGE plpgsql AS $f$ BEGIN "
      "RAISE EXCEPTION 'the run history keeps what it recorded: % on % is refused', TG_OP, TG_TABLE_NAME; "
      "END $f$");
  // Lets the head advance by exactly one entry. From entry 41 it can move only to 42, and only if
  // an entry 42 is stored with the new hash and with entry 41's hash as its prev_hash. Write must
  // therefore insert the entry before it updates the head.
  LSql << QStringLiteral(
      "CREATE OR REPLACE FUNCTION tavrin_head_forward() RETURNS trigger LANGUAGE plpgsql AS $f$ BEGIN "
      "IF NEW.id <> OLD.id OR NEW.seq <> OLD.seq + 1 OR NOT EXISTS (SELECT 1 FROM audit_events e "
      "WHERE e.seq = NEW.seq AND e.hash = NEW.hash AND e.prev_hash = OLD.hash) THEN "
      "RAISE EXCEPTION 'the audit trail''s head moves only to the entry appended after it'; END IF; "
      "RETURN NEW; END $f$");
  for (const QString& LTable : {QStringLiteral("audit_events"), QStringLiteral("runs"),
                                QStringLiteral("run_subjects"), QStringLiteral("audit_head")}) {
    // The head has to be updated with each new entry, so only its deletion is refused here;
    // audit_head_forward checks the updates. The other three tables refuse both. A second trigger
    // covers TRUNCATE, for which PostgreSQL fires no row triggers.
    const bool LHead = LTable == QLatin1String("audit_head");
    LSql << QStringLiteral("DROP TRIGGER IF EXISTS %1_keep ON %1").arg(LTable)
         << QStringLiteral(
                "CREATE TRIGGER %1_keep BEFORE %2 ON %1 FOR EACH ROW EXECUTE FUNCTION "
                "tavrin_refuse_rewrite()")
                .arg(LTable, LHead ? QStringLiteral("DELETE") : QStringLiteral("UPDATE OR DELETE"))
         << QStringLiteral("DROP TRIGGER IF EXISTS %1_keep_all ON %1").arg(LTable)
         << QStringLiteral(
                "CREATE TRIGGER %1_keep_all BEFORE TRUNCATE ON %1 FOR EACH STATEMENT EXECUTE "
                "FUNCTION tavrin_refuse_rewrite()")
                .arg(LTable);
  }
  LSql << QStringLiteral("DROP TRIGGER IF EXISTS audit_head_forward ON audit_head")
       << QStringLiteral(
              "CREATE TRIGGER audit_head_forward BEFORE UPDATE ON audit_head FOR EACH ROW EXECUTE "
              "FUNCTION tavrin_head_forward()");
  // The workstations read and append; they change the QC targets (each
  // change an entry of the chain) and move the chain's head forward.
  for (const QString& LTable : LTables) LSql << QStringLiteral("REVOKE ALL ON %1 FROM PUBLIC").arg(LTable);
  // These rights match the statements the store issues. UPDATE on audit_head also covers SELECT
  // ... FOR UPDATE in LockHead. The qc_targets table gets no UPDATE, which is why SetTarget
  // deletes and inserts. The sequence is the one behind the BIGSERIAL id of runs.
  LSql << QStringLiteral("GRANT SELECT, INSERT ON audit_events, runs, run_subjects TO %1").arg(LApp)
       << QStringLiteral("GRANT SELECT, UPDATE ON audit_head TO %1").arg(LApp)
       << QStringLiteral("GRANT SELECT, INSERT, DELETE ON qc_targets TO %1").arg(LApp)
       << QStringLiteral("GRANT SELECT ON schema_version TO %1").arg(LApp)
       << QStringLiteral("GRANT USAGE ON SEQUENCE runs_id_seq TO %1").arg(LApp);
  return LSql;
}

// The setup as text for an administrator to run, without a connection to the server. It lists
// every migration from version 1 on, unconditionally, so it suits a database that does not hold
// these tables yet.
QStringList THistoryStore::ServerScript(const QString& AOwner, const QString& AApp) {
  if (!RoleNameUsable(AOwner) || !RoleNameUsable(AApp))
    throw EHistoryError(
        Tr("A role name is lower-case letters, digits and _ (at most 63), not starting with a digit."));
  TStoreConfig LPostgres;
  LPostgres.Kind = TStoreConfig::skPostgres;
  // Is never opened. It serves only to make SchemaStatements choose the PostgreSQL form.
  THistoryStore LDialect(LPostgres);
  QStringList LSql = ServerSetupSql(AOwner, AApp, spRoles);
  LSql << QStringLiteral("SET ROLE \"%1\"").arg(AOwner) << QStringLiteral("BEGIN")
       << QStringLiteral("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)")
       << QStringLiteral(
              "INSERT INTO schema_version (version) SELECT 0 WHERE NOT EXISTS (SELECT 1 FROM "
              "schema_version)");
  for (const TMigration& LMigration : Migrations())
    LSql << LDialect.SchemaStatements(LMigration.Version)
         << QStringLiteral("UPDATE schema_version SET version = %1").arg(LMigration.Version);
  LSql << QStringLiteral("COMMIT") << ServerSetupSql(AOwner, AApp, spProtection)
       << QStringLiteral("RESET ROLE");
  return LSql;
}

// Does on a live connection what ServerScript writes down: roles first, then the schema as the
// owner, then the protection. The account connecting needs the rights to create roles and grant
// them.
void THistoryStore::InitServer(const QString& AOwner, const QString& AApp) {
  if (!Postgres()) throw EHistoryError(Tr("Only a shared PostgreSQL store is set up this way."));
  if (!RoleNameUsable(AOwner) || !RoleNameUsable(AApp))
    throw EHistoryError(
        Tr("A role name is lower-case letters, digits and _ (at most 63), not starting with a digit."));
  Connect(false);
  for (const QString& LStatement : ServerSetupSql(AOwner, AApp, spRoles)) Plain(LStatement);
  // From here on new tables belong to the owner role and not to the administrator's own account.
  Plain(QStringLiteral("SET ROLE \"%1\"").arg(AOwner));
  // Comes before the protection, which puts triggers and grants on tables that must exist by then.
  // Unlike the script, it runs only the migrations the store still lacks.
  Migrate();
  Begin();
  try {
    for (const QString& LStatement : ServerSetupSql(AOwner, AApp, spProtection)) Plain(LStatement);
    Commit();
  } catch (...) {
    Rollback();
    throw;
  }
  Plain(QStringLiteral("RESET ROLE"));
}

// ---------------------------------------------------------------------------
// Runs

qint64 THistoryStore::AddRun(TRunRecord& ARun) {
  TAuditEvent LEvent =
      TAuditEvent::Make(QString::fromLatin1(TAuditEvent::Calculate),
                        ARun.Valid ? QStringLiteral("valid run") : QStringLiteral("invalid run"));
  // The entry is local to this call. The caller learns its number from ARun.Entry.
  return AddRun(ARun, LEvent);
}

// Stores the run, its subjects and its audit entry in one transaction and fills in ARun.Id,
// ARun.Entry and the entry itself. The order matters: the head is locked before the trend is
// computed, the run is inserted to get its id, and the hash is taken last because it covers id and
// trend. With the head at 41, the run gets audit_seq 42 and entry 42 carries its hash.
qint64 THistoryStore::AddRun(TRunRecord& ARun, TAuditEvent& AEvent, int ABaseline, TTrendCheck* ACheck) {
  Begin();
  try {
    qint64 LHeadSeq = 0;
    QString LHeadHash;
    LockHead(LHeadSeq, LHeadHash);
    // The key makes a repeated hand-over harmless: no second run or entry is written. ARun gets
    // the stored id, or 0 if that entry has no run, and the trend and ACheck are left as the
    // caller gave them.
    if (const qint64 LKnown = EntryWithKey(AEvent.Key); LKnown > 0) {
      // Handed over before (a retry after the answer was lost): the store
      // has it already, with its run.
      QSqlQuery LRun = Exec(QStringLiteral("SELECT id FROM runs WHERE audit_seq = ?"), {LKnown});
      ARun.Id = LRun.next() ? LRun.value(0).toLongLong() : 0;
      ARun.Entry = LKnown;
      LRun.finish();
      AEvent.Seq = LKnown;
      Commit();
      return ARun.Id;
    }
    // The trend as it stands with this run last, kept with the run: a
    // recorded run is never written again.
    if (ABaseline > 0) {
      // Done while the head is locked, so no other run can be recorded between this check and the
      // insert. With a baseline of 0 or less there is no check and ACheck is not touched.
      const TTrendCheck LCheck = CheckTrend(ARun, ABaseline);
      ARun.Trend = TrendRecordText(LCheck);
      if (ACheck) *ACheck = LCheck;
    }
    const qint64 LSeq = LHeadSeq + 1;
    // The day that filters, sorting and indexes use, stored beside run_date, which may be empty.
    // RunMatches asks the same Day, so stored and waiting runs are filtered alike.
    const QDate LDay = ARun.Day();
    QSqlQuery LInsert = Exec(
        QStringLiteral(
            "INSERT INTO runs (recorded_utc, run_date, run_day, run_number, kit_batch, operator, kit_kind,"
            " s1_mean, s2_mean, s3_mean, s4_mean, s1_sd, s2_sd, s3_sd, s4_sd, s1_cv, s2_cv, s3_cv, s4_cv,"
            " curve_intercept, curve_slope, r, conv_a, conv_b, conv_c, valid, failed_criteria, problem,"
            " file_name, file_sha256, file_changed, os_user, machine, trend, audit_seq)"
            " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "?,"
            " ?, ?, ?, ?, ?) RETURNING id"),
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
         ARun.Trend,
         LSeq});
    // The id comes back from the insert itself through RETURNING, so it is this run's id even when
    // others insert at the same time.
    if (!LInsert.next()) Fail(Tr("The history store did not number the run"), QString());
    ARun.Id = LInsert.value(0).toLongLong();
    ARun.Entry = LSeq;
    LInsert.finish();
    if (!ARun.Subjects.isEmpty()) {
      // Prepared once and executed for each subject. The values below have to keep the order of
      // the columns named here.
      QSqlQuery LSubject(FDb);
      if (!LSubject.prepare(QStringLiteral(
              "INSERT INTO run_subjects (run_id, position, subject_id, kit, nil, tbag, mitogen,"
              " tbag_nil, mitogen_nil, result, tb2, tb2_nil) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")))
        Fail(Tr("The history store refused a statement"), LSubject.lastError().text());
      for (const TSubjectRecord& s : ARun.Subjects) {
        const QVariantList LValues = {ARun.Id,   s.Position, s.SubjectId,  s.Kit,    s.Nil, s.TbAg,
                                      s.Mitogen, s.TbAgNil,  s.MitogenNil, s.Result, s.Tb2, s.Tb2Nil};
        for (int i = 0; i < LValues.size(); ++i) LSubject.bindValue(i, Bindable(LValues[i]));
        if (!LSubject.exec())
          Fail(Tr("The history store could not be read or written"), LSubject.lastError().text());
      }
    }
    // Only now are the id and the trend final. A hash taken before the insert would not match what
    // VerifyChain reads back.
    AEvent.Record = RunRecordHash(ARun);
    Write(AEvent, LSeq, LHeadHash);
    Commit();
  } catch (...) {
    Rollback();
    // The rollback removed the row, so the id and entry number must not stay in the caller's
    // record as if the run were stored.
    ARun.Id = 0;
    ARun.Entry = 0;
    throw;
  }
  return ARun.Id;
}

// The same conditions as the WHERE clause in Runs, for a run held in memory, such as one still
// waiting in an outbox. A new filter has to be added in both places. A run with Id 0 fails any
// filter that asks for an id.
bool RunMatches(const TRunFilter& AFilter, const TRunRecord& ARun) {
  if (AFilter.Id > 0 && ARun.Id != AFilter.Id) return false;
  const QDate LDay = ARun.Day();
  if (AFilter.From.isValid() && LDay < AFilter.From) return false;
  if (AFilter.To.isValid() && LDay > AFilter.To) return false;
  if (!AFilter.KitBatch.isEmpty() && ARun.KitBatch != AFilter.KitBatch) return false;
  if (!AFilter.Operator.isEmpty() && ARun.Operator != AFilter.Operator) return false;
  switch (AFilter.Result) {
    case TRunFilter::rfAny: return true;
    case TRunFilter::rfValid: return ARun.Valid;
    case TRunFilter::rfInvalid: return !ARun.Valid;
    case TRunFilter::rfPositive: return ARun.HasResult(QStringLiteral("POSITIVE"));
    case TRunFilter::rfIndeterminate: return ARun.HasResult(QStringLiteral("INDETERMINATE"));
    case TRunFilter::rfTrend: return !ARun.Trend.isEmpty();
  }
  return true;
}

// Builds one WHERE text with its bound values and uses it twice: for the runs and, if asked, for
// their subjects. Runs come back by day, then id. Only question marks go into the text; what the
// user typed is bound.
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
  // The alias s keeps this inner run_subjects apart from the outer one when the same condition is
  // used again in the subject query below.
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
    // Counts through RunColumns. Each field takes the next column, so the order of these lines is
    // the order of that list.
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
    // NULL reads as 0, which marks a run recorded before entries vouched for runs. VerifyChain
    // looks for such runs in the seal.
    r.Entry = q.value(c++).toLongLong();
    LRuns << r;
  }
  q.finish();
  if (!AWithSubjects || LRuns.isEmpty()) return LRuns;
  // The subjects of all those runs in one read.
  QHash<qint64, qsizetype> LIndex;
  for (qsizetype i = 0; i < LRuns.size(); ++i) LIndex.insert(LRuns[i].Id, i);
  QSqlQuery s = Exec(
      QStringLiteral("SELECT run_id, position, subject_id, kit, nil, tbag, mitogen, tbag_nil, mitogen_nil,"
                     " result, tb2, tb2_nil FROM run_subjects WHERE run_id IN (SELECT id FROM runs") +
          LWhere + QStringLiteral(") ORDER BY run_id, position"),
      LBinds);
  while (s.next()) {
    const auto LRun = LIndex.constFind(s.value(0).toLongLong());
    // Outside a transaction another workstation may record a run between the two reads. Its
    // subjects then have no run in LRuns and are skipped.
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
    r.Tb2 = s.value(10).toString();
    r.Tb2Nil = s.value(11).toString();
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
    // A quantity this program does not recognise is left out instead of failing the whole list.
    if (!QcQuantityFromKey(q.value(0).toString(), t.Quantity)) continue;
    t.KitBatch = AKitBatch;
    t.Mean = q.value(1).toDouble();
    t.Sd = q.value(2).toDouble();
    t.Manual = true;
    LTargets << t;
  }
  return LTargets;
}

namespace {
// Describes a target for the audit entry, as in "... : mean 2 SD 0.5". A NULL mean stands for no
// target and gives "none".
QString TargetText(const QString& ABatch, TQcQuantity AQuantity, const QVariant& AMean, const QVariant& ASd) {
  return QStringLiteral("%1 %2: %3")
      .arg(ABatch, QcQuantityKey(AQuantity),
           AMean.isNull() ? QStringLiteral("none")
                          : QStringLiteral("mean %1 SD %2")
                                .arg(AMean.toDouble(), 0, 'g', 10)
                                .arg(ASd.toDouble(), 0, 'g', 10));
}
}  // namespace

// Adds the run to the stored runs of its batch and checks it there, without writing anything. ARun
// is a copy, so the id changed below does not reach the caller. A run without a batch number has
// nothing to be compared with and gets only a note.
TTrendCheck THistoryStore::CheckTrend(TRunRecord ARun, int ABaseline) {
  TTrendCheck LCheck;
  if (ARun.KitBatch.trimmed().isEmpty()) {
    LCheck.Note = {QT_TRANSLATE_NOOP("TQcTrend", "QC trend not checked: the run has no kit batch number."),
                   {}};
    return LCheck;
  }
  TRunFilter LFilter;
  LFilter.KitBatch = ARun.KitBatch;
  QList<TRunRecord> LRuns = Runs(LFilter);
  // The newest record of its run: it stands in for what is stored of it.
  ARun.Id = std::numeric_limits<qint64>::max();
  // The id is the largest a qint64 can hold, so it collides with no stored run in practice, and
  // Check can ask for exactly this one afterwards.
  LRuns << ARun;
  return TQcSeries::Build(LRuns, Targets(ARun.KitBatch), ABaseline).Check(ARun.Id);
}

// Replaces the target and records old and new values with the reason in one entry, all in one
// transaction. An unusable target is refused before anything is opened.
void THistoryStore::SetTarget(const TQcTarget& ATarget, const QString& AReason) {
  if (!ATarget.Usable()) throw EHistoryError(Tr("A target needs a mean and an SD above zero."));
  Begin();
  try {
    const QVariantList LWhich = {ATarget.KitBatch, QcQuantityKey(ATarget.Quantity)};
    QSqlQuery LOld =
        Exec(QStringLiteral("SELECT mean, sd FROM qc_targets WHERE kit_batch = ? AND quantity = ?"), LWhich);
    QVariant LOldMean, LOldSd;
    if (LOld.next()) {
      LOldMean = LOld.value(0);
      LOldSd = LOld.value(1);
    }
    LOld.finish();
    // Delete and insert take the place of an update: they work whether or not a target was there,
    // and the application role holds no UPDATE right on this table.
    Exec(QStringLiteral("DELETE FROM qc_targets WHERE kit_batch = ? AND quantity = ?"), LWhich);
    Exec(QStringLiteral("INSERT INTO qc_targets (kit_batch, quantity, mean, sd) VALUES (?, ?, ?, ?)"),
         {ATarget.KitBatch, QcQuantityKey(ATarget.Quantity), ATarget.Mean, ATarget.Sd});
    // The old value is written with batch and quantity, the new one only from after the first ":
    // ", so the detail ends like "mean 1.9 SD 0.4 -> mean 2 SD 0.5", or starts from "none" for a
    // first target.
    TargetChanged(TargetText(ATarget.KitBatch, ATarget.Quantity, LOldMean, LOldSd) + QStringLiteral(" -> ") +
                      TargetText(ATarget.KitBatch, ATarget.Quantity, ATarget.Mean, ATarget.Sd)
                          .section(QStringLiteral(": "), 1),
                  AReason);
    Commit();
  } catch (...) {
    Rollback();
    throw;
  }
}

// If no such target is stored, nothing is deleted and no entry is written; the transaction ends
// empty.
void THistoryStore::RemoveTarget(const QString& AKitBatch, TQcQuantity AQuantity, const QString& AReason) {
  Begin();
  try {
    const QVariantList LWhich = {AKitBatch, QcQuantityKey(AQuantity)};
    QSqlQuery LOld =
        Exec(QStringLiteral("SELECT mean, sd FROM qc_targets WHERE kit_batch = ? AND quantity = ?"), LWhich);
    if (LOld.next()) {
      const QString LWas = TargetText(AKitBatch, AQuantity, LOld.value(0), LOld.value(1));
      LOld.finish();
      Exec(QStringLiteral("DELETE FROM qc_targets WHERE kit_batch = ? AND quantity = ?"), LWhich);
      TargetChanged(LWas + QStringLiteral(" -> none (from the baseline runs)"), AReason);
    }
    Commit();
  } catch (...) {
    Rollback();
    throw;
  }
}

// One hash over all targets of all batches, in a fixed order. An empty table hashes the text "[]",
// the value VerifyChain expects while no entry has set a target.
QString THistoryStore::TargetsHash() {
  QSqlQuery q = Exec(
      QStringLiteral("SELECT kit_batch, quantity, mean, sd FROM qc_targets ORDER BY kit_batch, quantity"));
  QJsonArray LRows;
  while (q.next())
    LRows << QJsonArray{q.value(0).toString(), q.value(1).toString(), q.value(2).toDouble(),
                        q.value(3).toDouble()};
  return Sha256(QJsonDocument(LRows).toJson(QJsonDocument::Compact));
}

// Call it inside the transaction and after the rows were changed, because the entry's record is
// the hash of the whole table as it stands now. VerifyChain compares the table with the last such
// entry only.
void THistoryStore::TargetChanged(const QString& ADetail, const QString& AReason) {
  TAuditEvent LEvent = TAuditEvent::Make(
      QString::fromLatin1(TAuditEvent::QcTarget),
      AReason.trimmed().isEmpty() ? ADetail : ADetail + QStringLiteral("; reason: ") + AReason.trimmed());
  LEvent.Record = TargetsHash();
  qint64 LSeq = 0;
  QString LHash;
  LockHead(LSeq, LHash);
  Write(LEvent, LSeq + 1, LHash);
}

TQcSeries THistoryStore::Series(const QString& AKitBatch, int ABaseline) {
  TRunFilter LFilter;
  LFilter.KitBatch = AKitBatch;
  return TQcSeries::Build(Runs(LFilter), Targets(AKitBatch), ABaseline);
}

// ---------------------------------------------------------------------------
// Audit trail

void THistoryStore::LockHead(qint64& ASeq, QString& AHash) {
  // The head row stays locked until the commit: the next writer chains to
  // this entry, never beside it.
  QSqlQuery LHead =
      Exec(Postgres() ? QStringLiteral("SELECT seq, hash FROM audit_head WHERE id = 1 FOR UPDATE")
                      : QStringLiteral("SELECT seq, hash FROM audit_head WHERE id = 1"));
  // The first migration inserts this row with seq 0, so an absent one means damage. Starting again
  // from 0 would put a second chain beside the first.
  if (!LHead.next()) Fail(Tr("The audit trail has lost its head entry"), QString());
  ASeq = LHead.value(0).toLongLong();
  AHash = LHead.value(1).toString();
}

// Returns the number of the entry holding this key, or 0 if there is none. An empty key finds
// nothing, so entries without one are not taken for repeats.
qint64 THistoryStore::EntryWithKey(const QString& AKey) {
  if (AKey.isEmpty()) return 0;
  QSqlQuery q = Exec(QStringLiteral("SELECT seq FROM audit_events WHERE entry_key = ?"), {AKey});
  return q.next() ? q.value(0).toLongLong() : 0;
}

// Chains, stores and makes the entry the new head. The caller must hold the lock from LockHead and
// pass the head's number plus one and its hash; with other values the chain would fork or gap.
void THistoryStore::Write(TAuditEvent& AEvent, qint64 ASeq, const QString& APrevHash) {
  AEvent.Seq = ASeq;
  AEvent.PrevHash = APrevHash;
  // Comes after Seq and PrevHash are set, so HashOf sees the entry as VerifyChain will when it
  // reads it back. A field changed after this line would make the entry look altered.
  AEvent.Hash = TAuditEvent::HashOf(AEvent, AEvent.PrevHash);
  Exec(QStringLiteral("INSERT INTO audit_events (") + EventColumns +
           QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
       {AEvent.Seq, Utc(AEvent.OccurredUtc), AEvent.OccurredLocal, AEvent.OsUser, AEvent.Machine,
        AEvent.Session, AEvent.TestId, AEvent.TestFile, AEvent.Action, AEvent.Detail, AEvent.PrevHash,
        AEvent.Hash, AEvent.Record, KeyValue(AEvent.Key)});
  // After the insert, since the server's trigger accepts a new head only if its entry is already
  // stored.
  Exec(QStringLiteral("UPDATE audit_head SET seq = ?, hash = ? WHERE id = 1"), {AEvent.Seq, AEvent.Hash});
}

// Records an event that belongs to no run. If its key is in the store already, nothing is written
// and only Seq is set to the existing number, so sending it again after a lost answer is harmless.
qint64 THistoryStore::Append(TAuditEvent& AEvent) {
  Begin();
  try {
    qint64 LSeq = 0;
    QString LHash;
    LockHead(LSeq, LHash);
    if (const qint64 LKnown = EntryWithKey(AEvent.Key); LKnown > 0) {
      AEvent.Seq = LKnown;
    } else {
      Write(AEvent, LSeq + 1, LHash);
    }
    Commit();
  } catch (...) {
    Rollback();
    throw;
  }
  return AEvent.Seq;
}

// Reads the head without locking it. The answer may be out of date at once and must not be used to
// chain an entry.
TAnchor THistoryStore::Head() {
  QSqlQuery q = Exec(QStringLiteral("SELECT seq, hash FROM audit_head WHERE id = 1"));
  TAnchor LHead;
  if (q.next()) {
    LHead.Seq = q.value(0).toLongLong();
    LHead.Hash = q.value(1).toString();
  }
  return LHead;
}

// One hash over the hashes of many runs, a line for each. It depends on their order, so both
// callers sort by id first.
QString THistoryStore::SealHash(const QList<TRunRecord>& ARuns) {
  QByteArray LAll;
  for (const TRunRecord& LRun : ARuns) LAll += RunRecordHash(LRun).toLatin1() + '\n';
  return Sha256(LAll);
}

// Brings the runs and targets an older version kept into the chain, as
// they are at the upgrade (called in the migration's transaction).
void THistoryStore::Seal() {
  QList<TRunRecord> LRuns = Runs(TRunFilter(), true);
  // Runs returns them by day, but SealHash needs the order by id that VerifyChain uses too.
  std::sort(LRuns.begin(), LRuns.end(), [](const TRunRecord& A, const TRunRecord& B) { return A.Id < B.Id; });
  QSqlQuery LCount = Exec(QStringLiteral("SELECT COUNT(*) FROM qc_targets"));
  const qint64 LTargets = LCount.next() ? LCount.value(0).toLongLong() : 0;
  LCount.finish();
  // A new store has no runs and no targets at this point, so it gets no seal entry and its chain
  // starts with the first real event.
  if (!LRuns.isEmpty()) {
    TAuditEvent LEvent = TAuditEvent::Make(
        QString::fromLatin1(TAuditEvent::Seal),
        QStringLiteral("%1 runs recorded before the trail carried run records, as they stand now")
            .arg(LRuns.size()));
    LEvent.Record = SealHash(LRuns);
    qint64 LSeq = 0;
    QString LHash;
    LockHead(LSeq, LHash);
    Write(LEvent, LSeq + 1, LHash);
  }
  if (LTargets > 0)
    TargetChanged(QStringLiteral("%1 targets set before the trail recorded target changes, as they stand now")
                      .arg(LTargets),
                  QString());
}

// Entries in chain order. The days are local days, both included: a filter from 1 to 2 December
// takes everything from the start of the 1st to just before the start of the 3rd.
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
    // An entry matches by its session or by its test file. The check for an empty name keeps
    // entries that concern no file from matching when the filter gives only a session.
    LSql += QStringLiteral(" AND (session = ? OR (test_file <> '' AND test_file = ?))");
    LBinds << AFilter.Session << AFilter.TestFile;
  }
  LSql += QStringLiteral(" ORDER BY seq");
  QSqlQuery q = Exec(LSql, LBinds);
  QList<TAuditEvent> LEvents;
  while (q.next()) LEvents << EventOf(q);
  return LEvents;
}

// Reads the whole trail and the whole history and stops at the first break, leaving its place and
// reason in the result. It goes from the links between entries to the head, the outside anchors,
// the runs and last the targets. The later steps rely on the earlier ones: a run can be judged by
// its entry only once that entry is known to be unchanged.
TChainCheck THistoryStore::VerifyChain(const QList<TAnchor>& AAnchors) {
  TChainCheck LCheck;
  auto LBroken = [&](qint64 AAt, const QString& AWhy) {
    LCheck.Intact = false;
    LCheck.BrokenAt = AAt;
    LCheck.Problem = AWhy;
  };
  QHash<qint64, QString> LAnchored;  // the hashes of the anchored entries, as the chain holds them
  for (const TAnchor& LAnchor : AAnchors) LAnchored.insert(LAnchor.Seq, QString());
  // Filled from the entries that carry a record and are neither seal nor target change. Runs are
  // struck off as they are matched, so what is left at the end are entries whose run is gone.
  QHash<qint64, QString> LRunEntries;  // entry -> the run record it vouches for
  QString LSealRecord;
  qint64 LSealAt = 0;
  QString LTargetsRecord;
  qint64 LTargetsAt = 0;

  QSqlQuery q =
      Exec(QStringLiteral("SELECT ") + EventColumns + QStringLiteral(" FROM audit_events ORDER BY seq"));
  // The first entry must point to the same starting value the first migration put into the head.
  QString LPrev = TAuditEvent::Genesis();
  QDateTime LPrevTime;
  qint64 LExpected = 1;
  while (q.next()) {
    const TAuditEvent e = EventOf(q);
    ++LCheck.Events;
    // Numbers run without gaps from 1. If 5 is expected and 7 is read, entry 5 is reported missing
    // and the chain is said to go on at entry 7.
    if (e.Seq != LExpected) {
      LBroken(LExpected,
              e.Seq > LExpected
                  ? Tr("entry %1 is missing: the chain goes on at entry %2").arg(LExpected).arg(e.Seq)
                  : Tr("entry %1 appears out of order").arg(e.Seq));
      return LCheck;
    }
    // Compares with the stored hash of the entry before. The next check then shows whether this
    // entry's own content still gives its own hash.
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
    // Only a warning, and the check goes on. An entry that waited in an outbox while other
    // workstations wrote can also stand behind a later one.
    if (LPrevTime.isValid() && e.OccurredUtc < LPrevTime)
      LCheck.Warnings << Tr("entry %1 is earlier (%2) than entry %3 before it (%4): was the clock set back?")
                             .arg(e.Seq)
                             .arg(Utc(e.OccurredUtc), QString::number(e.Seq - 1), Utc(LPrevTime));
    LPrevTime = e.OccurredUtc;
    if (LAnchored.contains(e.Seq)) LAnchored[e.Seq] = e.Hash;
    // For the targets the last entry counts, since each one hashes the whole table as it was left.
    if (!e.Record.isEmpty()) {
      if (e.Action == QLatin1String(TAuditEvent::Seal)) {
        LSealRecord = e.Record;
        LSealAt = e.Seq;
      } else if (e.Action == QLatin1String(TAuditEvent::QcTarget)) {
        LTargetsRecord = e.Record;
        LTargetsAt = e.Seq;
      } else {
        LRunEntries.insert(e.Seq, e.Record);
      }
    }
    LPrev = e.Hash;
    ++LExpected;
  }
  q.finish();
  // With no entries at all this is 0, which agrees with the untouched head of a new store.
  const qint64 LLast = LExpected - 1;
  QSqlQuery LHead = Exec(QStringLiteral("SELECT seq, hash FROM audit_head WHERE id = 1"));
  if (!LHead.next()) {
    LBroken(LExpected, Tr("the chain's head entry is missing"));
    return LCheck;
  }
  const qint64 LHeadSeq = LHead.value(0).toLongLong();
  // Finds entries cut off at the end, which the links alone cannot show. With entries 1 to 8 left
  // and the head at 10, LLast is 8, the break is placed at 9 and the text says 10 were written.
  if (LHeadSeq != LLast || LHead.value(1).toString() != LPrev) {
    LBroken(LExpected,
            LHeadSeq >= LExpected
                ? Tr("the chain ends at entry %1, but %2 entries were written: the last ones were removed")
                      .arg(LLast)
                      .arg(LHeadSeq)
                : Tr("the chain's head does not match its last entry %1").arg(LLast));
    return LCheck;
  }
  LHead.finish();

  // What was remembered outside the store.
  for (const TAnchor& LAnchor : AAnchors) {
    // The head inside the store can be shortened together with the entries; an anchor kept
    // elsewhere still knows the higher number.
    if (LAnchor.Seq > LLast) {
      LBroken(LLast + 1,
              Tr("the chain ends at entry %1, but it held entry %2 (anchor %3): entries were removed")
                  .arg(LLast)
                  .arg(LAnchor.Seq)
                  .arg(LAnchor.Text()));
      return LCheck;
    }
    // Compared as a beginning and without regard to case, so an anchor that holds only the first
    // part of the hash matches too.
    if (!LAnchored.value(LAnchor.Seq).startsWith(LAnchor.Hash, Qt::CaseInsensitive)) {
      LBroken(LAnchor.Seq, Tr("entry %1 is not the entry anchored as %2: the trail was rewritten")
                               .arg(LAnchor.Seq)
                               .arg(LAnchor.Text()));
      return LCheck;
    }
    ++LCheck.Anchors;
  }

  // Every run is what its entry recorded, and every recorded run is there.
  QList<TRunRecord> LRuns = Runs(TRunFilter(), true);
  std::sort(LRuns.begin(), LRuns.end(), [](const TRunRecord& A, const TRunRecord& B) { return A.Id < B.Id; });
  QList<TRunRecord> LSealed;
  for (const TRunRecord& LRun : LRuns) {
    ++LCheck.Runs;
    // These runs have no entry of their own. They are collected in id order and checked together
    // against the seal.
    if (LRun.Entry == 0) {
      LSealed << LRun;
      continue;
    }
    const auto LRecord = LRunEntries.constFind(LRun.Entry);
    // Reached also when a second run claims an entry that another run has already used, because
    // the first match removed it from the list.
    if (LRecord == LRunEntries.cend()) {
      LBroken(LRun.Entry, LRun.Entry > LLast
                              ? Tr("run %1 was recorded by entry %2, but the chain ends at entry %3: entries "
                                   "were removed")
                                    .arg(LRun.Id)
                                    .arg(LRun.Entry)
                                    .arg(LLast)
                              : Tr("run %1 claims entry %2, which recorded no run: the run was added behind "
                                   "the program's back")
                                    .arg(LRun.Id)
                                    .arg(LRun.Entry));
      return LCheck;
    }
    // The hash is taken over the run as read back with its subjects, so a change in either table
    // shows here.
    if (*LRecord != RunRecordHash(LRun)) {
      LBroken(LRun.Entry,
              Tr("run %1 (run number \"%2\") or its subjects were changed after entry %3 recorded them")
                  .arg(LRun.Id)
                  .arg(LRun.RunNumber)
                  .arg(LRun.Entry));
      return LCheck;
    }
    LRunEntries.remove(LRun.Entry);
  }
  if (!LRunEntries.isEmpty()) {
    const QList<qint64> LMissing = LRunEntries.keys();
    // The keys of a QHash come in no particular order; the smallest is chosen so that the same
    // damage is reported the same way each time.
    const qint64 LFirst = *std::min_element(LMissing.begin(), LMissing.end());
    LBroken(LFirst, Tr("the run recorded by entry %1 is missing from the runs: it was removed").arg(LFirst));
    return LCheck;
  }
  if (!LSealed.isEmpty() && LSealAt == 0) {
    LBroken(LLast, Tr("run %1 is in no entry of the trail: it was added behind the program's back")
                       .arg(LSealed.first().Id));
    return LCheck;
  }
  // Also runs when LSealed is empty: if all the sealed runs were deleted, the hash of nothing
  // differs from the sealed one.
  if (LSealAt > 0 && SealHash(LSealed) != LSealRecord) {
    LBroken(LSealAt, Tr("the runs sealed by entry %1 were changed, removed or added to since").arg(LSealAt));
    return LCheck;
  }

  // The QC targets are what the last change left.
  const QString LTargets = TargetsHash();
  // With a target entry the table must hash to what that entry recorded. Without one the table
  // must be empty, which is the hash of "[]".
  if (LTargetsAt > 0 ? LTargets != LTargetsRecord
                     : LTargets != Sha256(QJsonDocument(QJsonArray()).toJson(QJsonDocument::Compact))) {
    LBroken(LTargetsAt > 0 ? LTargetsAt : LLast,
            LTargetsAt > 0
                ? Tr("the QC targets differ from what entry %1 left: they were changed behind the "
                     "program's back")
                      .arg(LTargetsAt)
                : Tr("QC targets are stored that no entry of the trail set: they were added behind "
                     "the program's back"));
  }
  return LCheck;
}
