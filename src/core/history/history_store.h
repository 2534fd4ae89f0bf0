// The store of the run history, the QC targets and the audit trail: an
// SQLite file in the user's data folder by default, or a PostgreSQL database
// that several workstations share. Both get the same schema, brought up to
// the program's version by numbered migrations. Every value is a bound
// parameter; the statements themselves are fixed texts.
//
// A store belongs to the thread that opened it.
#pragma once

#include "core/base/errors.h"
#include "core/history/audit.h"
#include "core/history/qc_trend.h"
#include "core/history/run_record.h"
#include "core/history/store_config.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

class QSqlQuery;

// The store cannot be opened, read or written; the message says which store
// and why, and names no password.
class EHistoryError : public EAbstractException {
 public:
  using EAbstractException::EAbstractException;
};

struct TRunFilter {
  enum TResult { rfAny, rfValid, rfInvalid, rfPositive, rfIndeterminate, rfTrend };
  QDate From;  // run days, inclusive; invalid: open
  QDate To;
  QString KitBatch;  // exact; empty: any
  QString Operator;  // exact; empty: any
  TResult Result = rfAny;
  qint64 Id = 0;  // one record; 0: any
};

// Whether ARun is one that AFilter lets through, as Runs() reads them from
// the store (for runs read from elsewhere: those waiting in an outbox).
bool RunMatches(const TRunFilter& AFilter, const TRunRecord& ARun);

// The SHA-256 of a run's record as stored: its number, everything it holds
// and its subjects' values and results. The entry that records the run
// carries it.
QString RunRecordHash(const TRunRecord& ARun);

class THistoryStore {
 public:
  static constexpr int SchemaVersion = 3;

  explicit THistoryStore(const TStoreConfig& AConfig);
  ~THistoryStore();
  THistoryStore(const THistoryStore&) = delete;
  THistoryStore& operator=(const THistoryStore&) = delete;

  // Connects and brings the schema up to SchemaVersion; raises EHistoryError.
  void Open();

  // A shared PostgreSQL store that refuses rewrites, made once by the lab's
  // database administrator (connected as such): the schema belongs to
  // AOwner, a role that never logs in; the workstations' accounts are made
  // members of AApp, which may read and append but never change or remove
  // a run, a result or an entry (triggers refuse it, for the owner too).
  // Brings an existing store up to this version as well.
  void InitServer(const QString& AOwner, const QString& AApp);
  // The same as a script for a new, empty database, for the administrator
  // to read or run by hand.
  static QStringList ServerScript(const QString& AOwner, const QString& AApp);
  static bool RoleNameUsable(const QString& AName);
  void Close();
  bool IsOpen() const;
  const TStoreConfig& Config() const { return FConfig; }
  int FoundVersion() const { return FVersion; }

  // Runs. AddRun records the run with its subjects and the entry that
  // vouches for it (AEvent, which carries the run's record hash) in one
  // transaction, and sets ARun.Id and AEvent's place and hash. With
  // ABaseline > 0 the run's QC trend is checked against the runs before it
  // first, kept with the run and given in ACheck. An entry whose key the
  // store already holds was recorded before: nothing is written again and
  // the run recorded then is the answer.
  qint64 AddRun(TRunRecord& ARun, TAuditEvent& AEvent, int ABaseline = 0, TTrendCheck* ACheck = nullptr);
  // The same with a "calculate" entry made for it.
  qint64 AddRun(TRunRecord& ARun);
  // The QC trend rules ARun breaks against the stored runs of its kit
  // batch, as if it were recorded now (nothing is written).
  TTrendCheck CheckTrend(TRunRecord ARun, int ABaseline);
  QList<TRunRecord> Runs(const TRunFilter& AFilter, bool AWithSubjects = false);
  TRunRecord Run(qint64 AId);
  QStringList KitBatches();
  QStringList Operators();

  // QC targets entered by hand. Every change is an entry of the trail with
  // the old and the new values (and AReason when given) in the same
  // transaction.
  QList<TQcTarget> Targets(const QString& AKitBatch);
  void SetTarget(const TQcTarget& ATarget, const QString& AReason = QString());
  void RemoveTarget(const QString& AKitBatch, TQcQuantity AQuantity, const QString& AReason = QString());
  TQcSeries Series(const QString& AKitBatch, int ABaseline);

  // The audit trail. Append sets the event's place, previous hash and hash;
  // an entry whose key the store holds already is not written twice.
  qint64 Append(TAuditEvent& AEvent);
  QList<TAuditEvent> Events(const TEventFilter& AFilter);
  // The chain's last entry (place and hash), for an anchor.
  TAnchor Head();
  // Checks the chain link by link, that it still holds every anchor, that
  // every run and its subjects and the QC targets are what the entries
  // recorded, and that no entry's time goes back (a warning).
  TChainCheck VerifyChain(const QList<TAnchor>& AAnchors = {});

  // The connection itself, for tests that play the part of someone editing
  // the store behind the program's back.
  QSqlDatabase Database() const { return FDb; }

 private:
  bool Postgres() const { return FConfig.Kind == TStoreConfig::skPostgres; }
  QSqlQuery Exec(const QString& ASql, const QVariantList& ABinds = {});
  void Plain(const QString& ASql);
  void Begin();
  void Commit();
  void Rollback();
  [[noreturn]] void Fail(const QString& AWhat, const QString& ADriverText) const;
  void Connect(bool AMigrate);
  void Migrate();
  bool HasTable(const QString& AName);
  QStringList SchemaStatements(int AVersion) const;
  enum TSetupPart { spRoles, spProtection };
  static QStringList ServerSetupSql(const QString& AOwner, const QString& AApp, TSetupPart APart);
  // Under the head's lock: the place and hash the next entry chains to.
  void LockHead(qint64& ASeq, QString& AHash);
  // Writes AEvent as entry ASeq after APrevHash (the lock held).
  void Write(TAuditEvent& AEvent, qint64 ASeq, const QString& APrevHash);
  qint64 EntryWithKey(const QString& AKey);
  QString TargetsHash();
  void TargetChanged(const QString& ADetail, const QString& AReason);
  QString SealHash(const QList<TRunRecord>& ARuns);
  void Seal();

  TStoreConfig FConfig;
  QString FName;
  QSqlDatabase FDb;
  int FVersion = 0;
};
