// Records runs and audit events without ever holding up the window: the
// work is done on a thread of its own. When the store cannot be reached the
// recorder says so once, keeps everything in a local SQLite file (the
// outbox), tries again every little while and, once the store answers, sends
// what it kept in the order it happened. Nothing handed to it is lost.
#pragma once

#include "core/history/history_store.h"

#include <QJsonObject>
#include <QObject>
#include <QThread>

#include <functional>

// The forms runs and events are kept in while they wait in the outbox.
QJsonObject RunToJson(const TRunRecord& ARun);
TRunRecord RunFromJson(const QJsonObject& AObject);
QJsonObject EventToJson(const TAuditEvent& AEvent);
TAuditEvent EventFromJson(const QJsonObject& AObject);
// The trend rules a run broke, as the run's record stores them: one line per
// rule, "2-2s S2: R-11 (01/12/2026), R-12 (02/12/2026)", or within one run
// "R-4s S1+S2: R-12 (02/12/2026)".
QString TrendRecordText(const TTrendCheck& ACheck);

class THistoryWorker;

class THistoryRecorder : public QObject {
  Q_OBJECT
 public:
  // ABaseline: the valid runs a batch's targets are taken from.
  // AAnchorFolder: where every release's entry is anchored outside the
  // store, one line "N:HASH ..." in tavrin-anchors.txt; empty: nowhere.
  THistoryRecorder(const TStoreConfig& AStore, const QString& AOutboxPath, int ABaseline,
                   const QString& AAnchorFolder = QString(), QObject* AParent = nullptr);

  // The file in AFolder that anchors take.
  static QString AnchorFile(const QString& AFolder);
  // Writes what it was handed, or keeps it in the outbox, before it goes.
  ~THistoryRecorder() override;

  // The local file that keeps what AStore did not take, one per store:
  // <user's data folder>/Corvane/Tavrin/outbox/<store's fingerprint>.sqlite.
  // Another store's outbox is never emptied into this one.
  static QString DefaultOutboxPath(const TStoreConfig& AStore);
  // The runs waiting in the outbox at AOutboxPath for their store, oldest
  // first (Id 0: they have no place in the store yet). Read without writing;
  // no file: none. Raises EHistoryError when the file cannot be read.
  static QList<TRunRecord> WaitingRuns(const QString& AOutboxPath);

  const TStoreConfig& Store() const { return FStore; }
  void Record(const TAuditEvent& AEvent);
  // The run and the entry that records it, written in one transaction.
  // ADone gets the run's trend check on this object's thread.
  void RecordRun(const TRunRecord& ARun, const TAuditEvent& AEvent,
                 std::function<void(const TTrendCheck&)> ADone = {});
  // The same with a "calculate" entry made for it.
  void RecordRun(const TRunRecord& ARun, std::function<void(const TTrendCheck&)> ADone = {});
  // The trend check of ARun as if it were recorded now, without recording
  // it (a run opened from its file); ADone as for RecordRun.
  void CheckRun(const TRunRecord& ARun, std::function<void(const TTrendCheck&)> ADone);
  // Tries the store again now instead of at the next retry.
  void Retry();
  // Waits until everything handed over so far is written or kept.
  void Wait();
  // Whether the store answered the last time it was asked.
  bool Reachable() const { return FReachable; }

 Q_SIGNALS:
  // Once when the store stops answering, with why; once when it is back,
  // with how many kept entries were then sent.
  void StoreDown(const QString& AReason);
  void StoreBack(int ASent);
  // The store is down and the outbox cannot be written either: what waits
  // is held in memory only and is lost when the program ends. Said once.
  void NotKept(const QString& AReason);
  // An entry is in the store now, at AHead.
  void Written(const TAnchor& AHead);
  // A release's anchor could not be written to the anchor folder.
  void NotAnchored(const QString& AReason);

 private:
  friend class THistoryWorker;
  TStoreConfig FStore;
  QThread FThread;
  THistoryWorker* FWorker;
  bool FReachable = true;
};
