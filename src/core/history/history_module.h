// The run history as the command reaches it: a module it loads only for
// --record and the audit commands, so that a plain analysis never loads the
// SQL library. The calls cross as plain structures of the core (built by
// the same compiler from the same headers) through two entry points with C
// names.
#pragma once

#include "core/history/audit.h"
#include "core/history/run_record.h"
#include "core/history/store_config.h"

#include <QList>
#include <QString>
#include <QStringList>

// Keep a calculated run and its "calculate" entry, or an entry alone.
struct THistoryRecordCall {
  TStoreConfig Store;
  QString OutboxPath;  // where what the store cannot take waits; empty: the default
  int BaselineRuns = 20;
  QString AnchorFolder;  // where a release's entry is anchored; empty: nowhere
  TAuditEvent Event;
  bool WithRun = true;  // false: the event alone
  // Only the QC trend check of Run, as if it were recorded now: nothing is
  // kept, not even Event.
  bool CheckOnly = false;
  TRunRecord Run;
};

struct THistoryRecordOutcome {
  QString StoreDown;        // why the store did not answer (the entries wait in the outbox)
  QString NotKept;          // why the outbox could not keep them either: they are lost
  QString NotAnchored;      // why a release's anchor could not be written
  TAnchor Head;             // the entry written last, when it reached the store
  QStringList TrendBroken;  // one line per trend rule the run broke
  QStringList TrendRejects;  // those of them that reject the run
  QString TrendNote;         // why the trend was not checked, when it was not
};

// Check the trail's chain (against anchors kept elsewhere), read its
// entries, or give its head.
struct THistoryAuditCall {
  enum TWhat { awVerify, awExport, awAnchor };
  TStoreConfig Store;
  TWhat What = awVerify;
  TEventFilter Filter;
  QList<TAnchor> Anchors;
};

struct THistoryAuditOutcome {
  QString Error;  // the store could not be read; nothing else is set
  TChainCheck Check;
  QList<TAuditEvent> Events;
  TAnchor Head;
  bool FromCopy = false;  // the store could not be written: a copy of it was read
};

// Set up a shared PostgreSQL store that refuses rewrites, or only give the
// script that does.
struct THistoryInitCall {
  TStoreConfig Store;
  QString Owner;
  QString App;
  bool Print = false;
};

struct THistoryInitOutcome {
  QString Error;
  QStringList Script;
  QString Store;  // the store set up, as messages name it
};

using TRecordRunEntry = void (*)(const THistoryRecordCall*, THistoryRecordOutcome*);
using TAuditTrailEntry = void (*)(const THistoryAuditCall*, THistoryAuditOutcome*);
using TStoreInitEntry = void (*)(const THistoryInitCall*, THistoryInitOutcome*);
