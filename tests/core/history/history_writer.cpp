// One workstation's share of the two-writer test: writes runs and audit
// events to a store as fast as it can, interleaved, each in its own
// transaction as the window's recorder does.
//
//   tavrix_history_writer sqlite PATH TAG RUNS EVENTS
//   tavrix_history_writer postgres SOCKETDIR DATABASE TAG RUNS EVENTS
#include "core/history/history_store.h"

#include <QCoreApplication>

#include <cstdio>

// Exit codes tell the caller what happened: 2 for wrong arguments, 1 when the store threw, 0 once
// every record is written.
int main(int argc, char** argv) {
  QCoreApplication LApp(argc, argv);
  const QStringList LArgs = QCoreApplication::arguments();
  TStoreConfig LConfig;
  // k walks the arguments, and each ++k below takes the next one, so the order of these reads is
  // the order on the command line. Both branches leave k on the last store argument, which lets
  // TAG, RUNS and EVENTS be read the same way for either store.
  int k = 1;
  if (LArgs.value(k) == QLatin1String("sqlite") && LArgs.size() == 6) {
    LConfig.SqlitePath = LArgs[++k];
  } else if (LArgs.value(k) == QLatin1String("postgres") && LArgs.size() == 7) {
    LConfig.Kind = TStoreConfig::skPostgres;
    LConfig.Host = LArgs[++k];
    LConfig.Database = LArgs[++k];
    LConfig.User = QStringLiteral("tavrix");
  } else {
    std::fprintf(stderr,
                 "usage: tavrix_history_writer sqlite PATH TAG RUNS EVENTS | postgres SOCKETDIR DATABASE TAG "
                 "RUNS EVENTS\n");
    return 2;
  }
  const QString LTag = LArgs[++k];
  // toInt() gives 0 for text that is not a number, and then no records of that kind are written.
  const int LRuns = LArgs[++k].toInt();
  const int LEvents = LArgs[++k].toInt();
  try {
    THistoryStore LStore(LConfig);
    LStore.Open();
    // The longer count sets the rounds. With 3 runs and 5 events, rounds 0 to 2 write one of each
    // and rounds 3 and 4 write an event only.
    for (int i = 0; i < std::max(LRuns, LEvents); ++i) {
      if (i < LRuns) {
        TRunRecord LRun;
        LRun.RecordedUtc = QDateTime::currentDateTimeUtc();
        // The dates stay within 1 to 28 December: i = 27 gives the 28th and i = 28 starts again at
        // the 1st.
        LRun.RunDate = QDate(2026, 12, 1).addDays(i % 28);
        // The tag keeps run numbers of writers with different tags apart, while the kit batch
        // below is the same for all of them.
        LRun.RunNumber = QStringLiteral("%1-%2").arg(LTag).arg(i);
        LRun.KitBatch = QStringLiteral("K-shared");
        LRun.Operator = LTag;
        LRun.Valid = true;
        LRun.Means = {1.2, 0.6, 0.3, 0.05};
        LRun.Subjects << TSubjectRecord{0,
                                        QStringLiteral("%1 subject %2").arg(LTag).arg(i),
                                        2,
                                        QStringLiteral("0.10"),
                                        QStringLiteral("0.50"),
                                        QString(),
                                        QStringLiteral("0.40"),
                                        QString(),
                                        QStringLiteral("POSITIVE")};
        LStore.AddRun(LRun);
      }
      if (i < LEvents) {
        TAuditEvent LEvent = TAuditEvent::Make(QString::fromLatin1(TAuditEvent::Calculate),
                                               QStringLiteral("%1 #%2").arg(LTag).arg(i));
        LEvent.Session = LTag;
        LStore.Append(LEvent);
      }
    }
  } catch (const EAbstractException& e) {
    std::fprintf(stderr, "%s\n", qPrintable(e.Message()));
    return 1;
  }
  return 0;
}
