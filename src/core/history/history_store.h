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

class THistoryStore {
 public:
  static constexpr int SchemaVersion = 1;

  explicit THistoryStore(const TStoreConfig& AConfig);
  ~THistoryStore();
  THistoryStore(const THistoryStore&) = delete;
  THistoryStore& operator=(const THistoryStore&) = delete;

  // Connects and brings the schema up to SchemaVersion; raises EHistoryError.
  void Open();
  void Close();
  bool IsOpen() const;
  const TStoreConfig& Config() const { return FConfig; }
  int FoundVersion() const { return FVersion; }

  // Runs. AddRun records the run with its subjects and sets ARun.Id.
  qint64 AddRun(TRunRecord& ARun);
  void SetRunTrend(qint64 AId, const QString& ATrend);
  QList<TRunRecord> Runs(const TRunFilter& AFilter, bool AWithSubjects = false);
  TRunRecord Run(qint64 AId);
  QStringList KitBatches();
  QStringList Operators();

  // QC targets entered by hand.
  QList<TQcTarget> Targets(const QString& AKitBatch);
  void SetTarget(const TQcTarget& ATarget);
  void RemoveTarget(const QString& AKitBatch, TQcQuantity AQuantity);
  TQcSeries Series(const QString& AKitBatch, int ABaseline);

  // The audit trail. Append sets the event's place, previous hash and hash.
  qint64 Append(TAuditEvent& AEvent);
  QList<TAuditEvent> Events(const TEventFilter& AFilter);
  TChainCheck VerifyChain();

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
  void Migrate();

  TStoreConfig FConfig;
  QString FName;
  QSqlDatabase FDb;
  int FVersion = 0;
};
