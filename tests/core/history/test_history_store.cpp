// The history store on both of its kinds: an SQLite file and a real
// PostgreSQL server the tests start. Runs, targets and the audit trail are
// written and read back; the chain check finds what was edited or removed
// behind the program's back; two processes write at once; and a shared store
// that is down when the program starts loses nothing.
#include "core/history/history_recorder.h"
#include "core/history/history_store.h"
#include "pg_server.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// Stops the shared server when the tests are over.
class TPgEnvironment : public ::testing::Environment {
 public:
  // Google Test calls this after the last test, while main() is still running, so the server goes
  // down before the program's static objects are destroyed. It also runs when a filter picked no
  // PostgreSQL test, so Stop() has to accept a server that was never started.
  void TearDown() override { TPgServer::Shared().Stop(); }
};
// The variable exists for its initialiser: the environment has to be registered before the tests
// run, and a namespace-scope object gets that done without touching main(). Google Test takes
// ownership of the object passed in, so nothing here may delete it.
[[maybe_unused]] const ::testing::Environment* const GPgEnvironment =
    ::testing::AddGlobalTestEnvironment(new TPgEnvironment);

enum class TKind { Sqlite, Postgres };

// Google Test puts the result at the end of the test's name, as in
// BothStores/StoreTest.SchemaIsMadeOnceAndANewerOneIsLeftAlone/Sqlite. The names must be unique
// and hold letters, digits or underscores. A third value of TKind would fall into the "Postgres"
// branch and clash, so it needs a branch of its own.
std::string KindName(const ::testing::TestParamInfo<TKind>& AInfo) {
  return AInfo.param == TKind::Sqlite ? "Sqlite" : "Postgres";
}

// ADay counts from 1 December 2026, so 0 is the 1st and 11 is the 12th; above 30 the date would be
// invalid. Callers vary the number, the day and the S1 mean and change other fields afterwards. Id
// is not set here, because the store gives it. Several tests rely on subject 0 being POSITIVE and
// subject 1 NEGATIVE.
TRunRecord SampleRun(const QString& ANumber, int ADay, double AS1 = 1.2) {
  TRunRecord LRun;
  // The 250 milliseconds are there for the round trip: a store that kept whole seconds would fail
  // the comparison in ExpectSameRun().
  LRun.RecordedUtc = QDateTime(QDate(2026, 12, 1 + ADay), QTime(9, 30, 15, 250), Qt::UTC);
  LRun.RunDate = QDate(2026, 12, 1 + ADay);
  LRun.RunNumber = ANumber;
  LRun.KitBatch = QStringLiteral("K7731");
  LRun.Operator = QStringLiteral("J. Park");
  LRun.KitKind = QStringLiteral("2");
  LRun.Means = {AS1, 0.61, 0.33, 0.052};
  LRun.Sds = {0.02, 0.01, 0.005, 0.001};
  // The two NANs stand for values that were not computed. They have to come back from the database
  // as NAN, not as 0.
  LRun.Cvs = {1.7, 1.6, NAN, NAN};
  LRun.CurveIntercept = -0.1234;
  LRun.CurveSlope = 0.9876;
  LRun.R = 0.9991;
  LRun.ConvA = 0;
  LRun.ConvB = 1.01;
  LRun.ConvC = -0.02;
  LRun.Valid = true;
  LRun.FileName = QStringLiteral("/data/tests/run %1.zvd").arg(ANumber);
  LRun.FileSha256 = QString(64, QLatin1Char('a'));
  LRun.OsUser = QStringLiteral("lab1");
  LRun.Machine = QStringLiteral("ws-7");
  // A name that would end the statement if it were pasted into it.
  LRun.Subjects << TSubjectRecord{0,
                                  QStringLiteral("x'); DROP TABLE runs; --"),
                                  2,
                                  QStringLiteral("0.12"),
                                  QStringLiteral("1.40"),
                                  QString(),
                                  QStringLiteral("1.28"),
                                  QString(),
                                  QStringLiteral("POSITIVE")}
                << TSubjectRecord{1,
                                  QStringLiteral("김민지"),
                                  2,
                                  QStringLiteral("0.05"),
                                  QStringLiteral("0.07"),
                                  QString(),
                                  QStringLiteral("0.02"),
                                  QString(),
                                  QStringLiteral("NEGATIVE")};
  return LRun;
}

// B is the expected value. NaN is unequal to itself, so a plain comparison would fail on a missing
// value that was stored correctly. It gets a branch of its own, which also fails when a number
// comes back where none was written.
void ExpectSameNumber(double A, double B, const char* AWhat) {
  if (std::isnan(B))
    EXPECT_TRUE(std::isnan(A)) << AWhat;
  else
    EXPECT_DOUBLE_EQ(A, B) << AWhat;
}

// A is what the store returned and B what was handed to it. The checks are of the EXPECT kind, so
// one differing field does not hide the others. Id is not compared, as the callers fetch the run
// by it.
void ExpectSameRun(const TRunRecord& A, const TRunRecord& B) {
  EXPECT_EQ(A.RecordedUtc, B.RecordedUtc);
  EXPECT_EQ(A.RunDate, B.RunDate);
  EXPECT_EQ(A.RunNumber, B.RunNumber);
  EXPECT_EQ(A.KitBatch, B.KitBatch);
  EXPECT_EQ(A.Operator, B.Operator);
  EXPECT_EQ(A.KitKind, B.KitKind);
  for (size_t i = 0; i < 4; ++i) {
    ExpectSameNumber(A.Means[i], B.Means[i], "mean");
    ExpectSameNumber(A.Sds[i], B.Sds[i], "sd");
    ExpectSameNumber(A.Cvs[i], B.Cvs[i], "cv");
  }
  ExpectSameNumber(A.CurveIntercept, B.CurveIntercept, "intercept");
  ExpectSameNumber(A.CurveSlope, B.CurveSlope, "slope");
  ExpectSameNumber(A.R, B.R, "r");
  ExpectSameNumber(A.ConvB, B.ConvB, "conversion");
  EXPECT_EQ(A.Valid, B.Valid);
  EXPECT_EQ(A.FailedCriteria, B.FailedCriteria);
  EXPECT_EQ(A.FileName, B.FileName);
  EXPECT_EQ(A.FileSha256, B.FileSha256);
  EXPECT_EQ(A.OsUser, B.OsUser);
  EXPECT_EQ(A.Machine, B.Machine);
  EXPECT_EQ(A.Subjects, B.Subjects);
}

// Each TEST_P on this fixture runs once per kind of store. Google Test builds a new fixture for
// each run, so the folder and the file counter start afresh, while the PostgreSQL server is shared
// by them all and kept apart by a new database per store.
class StoreTest : public ::testing::TestWithParam<TKind> {
 protected:
  // Start() is called before each PostgreSQL test, so it has to be harmless on a server that
  // already runs. A fatal failure in SetUp() keeps the test body from running: a machine without
  // PostgreSQL fails these tests with the reason, it does not skip them.
  void SetUp() override {
    if (GetParam() == TKind::Postgres) {
      ASSERT_TRUE(TPgServer::Shared().Start()) << TPgServer::Shared().Error().toStdString();
    }
  }
  // A new, empty store of the kind under test.
  TStoreConfig NewStore() {
    if (GetParam() == TKind::Postgres) return TPgServer::Shared().NewDatabase();
    TStoreConfig LConfig;
    // The counter is raised before use, giving h1.sqlite, h2.sqlite and so on. Tests that loop
    // over cases call NewStore() in each round, and the tampering of one case must not reach the
    // next.
    LConfig.SqlitePath = FDir.filePath(QStringLiteral("h%1.sqlite").arg(++FFiles));
    return LConfig;
  }
  QTemporaryDir FDir;
  int FFiles = 0;
};

}  // namespace

TEST_P(StoreTest, RunsAreWrittenAndReadBackWithTheirFilters) {
  THistoryStore LStore(NewStore());
  ASSERT_NO_THROW(LStore.Open());
  EXPECT_EQ(LStore.FoundVersion(), THistoryStore::SchemaVersion);
  TRunRecord LFirst = SampleRun(QStringLiteral("R1"), 0);
  // The three runs fall on 1, 4 and 6 December, since the day argument is an offset from the 1st.
  // The date filters below are built around the 4th.
  TRunRecord LSecond = SampleRun(QStringLiteral("R2"), 3);
  LSecond.Operator = QStringLiteral("A. Lee");
  LSecond.KitBatch = QStringLiteral("K8000");
  LSecond.Valid = false;
  LSecond.FailedCriteria = QStringLiteral("S1 Mean Low");
  // This removes the POSITIVE subject and leaves the NEGATIVE one, so the filter for positive
  // subjects must not find R2.
  LSecond.Subjects.removeFirst();
  TRunRecord LThird = SampleRun(QStringLiteral("R3"), 5);
  // The one POSITIVE subject of R3 turns INDETERMINATE, which leaves R1 as the sole run with a
  // positive subject and R3 as the sole one with an indeterminate.
  LThird.Subjects[0].Result = QStringLiteral("INDETERMINATE");
  // A four-tube subject keeps its second antigen tube.
  LThird.Subjects << TSubjectRecord{2,
                                    QStringLiteral("S-4"),
                                    4,
                                    QStringLiteral("0.08"),
                                    QStringLiteral("0.10"),
                                    QStringLiteral("6.50"),
                                    QStringLiteral("0.02"),
                                    QStringLiteral("6.42"),
                                    QStringLiteral("NEGATIVE"),
                                    QStringLiteral("0.31"),
                                    QStringLiteral("0.23")};
  // The loop goes over pointers because AddRun() writes the new id into the record it is given.
  // With copies, LFirst.Id and LThird.Id would stay unset and the reads below would ask for the
  // wrong runs.
  for (TRunRecord* r : {&LFirst, &LSecond, &LThird}) ASSERT_GT(LStore.AddRun(*r), 0);

  ExpectSameRun(LStore.Run(LFirst.Id), LFirst);
  ExpectSameRun(LStore.Run(LThird.Id), LThird);
  const TChainCheck LCheck = LStore.VerifyChain();
  EXPECT_TRUE(LCheck.Intact) << LCheck.Problem.toStdString();
  EXPECT_EQ(LCheck.Runs, 3);
  // An id that does not exist is an error, not an empty record a caller could mistake for a run.
  EXPECT_THROW(LStore.Run(9999), EHistoryError);

  struct TCase {
    const char* Name;
    TRunFilter Filter;
    QStringList Runs;
  };
  // Starts from a default filter and applies one change, so that a case shows just the condition
  // it is about and the rest stays unrestricted.
  auto F = [](auto AChange) {
    TRunFilter LFilter;
    AChange(LFilter);
    return LFilter;
  };
  // Each case names the runs expected in order. Both ends of a date range count: from 4 December
  // finds R2, which is on the 4th, and R3; from the 1st to the 4th finds R1 and R2. The last case
  // passes text that would match every row if it were pasted into the statement, and it has to
  // match none.
  const TCase LCases[] = {
      {"all, in run order", TRunFilter(), {"R1", "R2", "R3"}},
      {"from a day", F([](TRunFilter& f) { f.From = QDate(2026, 12, 4); }), {"R2", "R3"}},
      {"a date range, both ends in",
       F([](TRunFilter& f) {
         f.From = QDate(2026, 12, 1);
         f.To = QDate(2026, 12, 4);
       }),
       {"R1", "R2"}},
      {"kit batch", F([](TRunFilter& f) { f.KitBatch = QStringLiteral("K7731"); }), {"R1", "R3"}},
      {"operator", F([](TRunFilter& f) { f.Operator = QStringLiteral("A. Lee"); }), {"R2"}},
      {"valid runs", F([](TRunFilter& f) { f.Result = TRunFilter::rfValid; }), {"R1", "R3"}},
      {"invalid runs", F([](TRunFilter& f) { f.Result = TRunFilter::rfInvalid; }), {"R2"}},
      {"with a positive subject", F([](TRunFilter& f) { f.Result = TRunFilter::rfPositive; }), {"R1"}},
      {"with an indeterminate subject",
       F([](TRunFilter& f) { f.Result = TRunFilter::rfIndeterminate; }),
       {"R3"}},
      {"an operator that is a quote",
       F([](TRunFilter& f) { f.Operator = QStringLiteral("' OR '1'='1"); }),
       {}},
  };
  // The second argument asks for the subjects too. RunMatches() sees nothing but the filter and
  // the record, so without them it could not decide the positive and indeterminate cases. The
  // queries in the loop leave it out, since the database can do that matching itself.
  const QList<TRunRecord> LAll = LStore.Runs(TRunFilter(), true);
  for (const TCase& LCase : LCases) {
    QStringList LFound;
    for (const TRunRecord& LRun : LStore.Runs(LCase.Filter)) LFound << LRun.RunNumber;
    EXPECT_EQ(LFound, LCase.Runs) << LCase.Name;
    // Runs read from elsewhere (an outbox) pass the same filter the same way.
    QStringList LMatched;
    for (const TRunRecord& LRun : LAll)
      if (RunMatches(LCase.Filter, LRun)) LMatched << LRun.RunNumber;
    EXPECT_EQ(LMatched, LCase.Runs) << LCase.Name << " (in memory)";
  }
  // Three runs share two batches and two operators. Both lists hold each value once and in sorted
  // order, so A. Lee comes first although R2 was recorded second.
  EXPECT_EQ(LStore.KitBatches(), (QStringList{QStringLiteral("K7731"), QStringLiteral("K8000")}));
  EXPECT_EQ(LStore.Operators(), (QStringList{QStringLiteral("A. Lee"), QStringLiteral("J. Park")}));

  // Targets entered by hand replace the baseline of their quantity.
  TQcTarget LTarget;
  LTarget.KitBatch = QStringLiteral("K7731");
  LTarget.Quantity = qqS2;
  LTarget.Mean = 0.6;
  LTarget.Sd = 0.02;
  // Set twice for the same batch and quantity, the target is replaced, not added: one row remains
  // and it has the second SD, 0.03.
  LStore.SetTarget(LTarget);
  LTarget.Sd = 0.03;
  LStore.SetTarget(LTarget);
  const QList<TQcTarget> LTargets = LStore.Targets(QStringLiteral("K7731"));
  ASSERT_EQ(LTargets.size(), 1);
  EXPECT_DOUBLE_EQ(LTargets[0].Sd, 0.03);
  EXPECT_TRUE(LStore.Series(QStringLiteral("K7731"), 20).Target(qqS2).Manual);
  // An SD of zero is refused by the store itself, so the rule holds for whoever calls SetTarget().
  LTarget.Sd = 0;
  EXPECT_THROW(LStore.SetTarget(LTarget), EHistoryError);
}

TEST_P(StoreTest, SchemaIsMadeOnceAndANewerOneIsLeftAlone) {
  const TStoreConfig LConfig = NewStore();
  {
    THistoryStore LStore(LConfig);
    LStore.Open();
    TRunRecord LRun = SampleRun(QStringLiteral("R1"), 0);
    LStore.AddRun(LRun);
  }
  {
    // Opened again: nothing made twice, nothing lost.
    THistoryStore LStore(LConfig);
    ASSERT_NO_THROW(LStore.Open());
    EXPECT_EQ(LStore.Runs(TRunFilter()).size(), 1);
    // Written past the store's own methods, on its open connection, to imitate a schema from a
    // later version. 99 only has to be above THistoryStore::SchemaVersion; should the schema ever
    // get that far, this number must grow.
    QSqlQuery(LStore.Database()).exec(QStringLiteral("UPDATE schema_version SET version = 99"));
  }
  THistoryStore LStore(LConfig);
  try {
    // Open() has to throw here. If it does not, FAIL() ends the test. An exception of another type
    // is not caught below and fails the test as well.
    LStore.Open();
    FAIL() << "a store of a newer schema was opened";
  } catch (const EHistoryError& e) {
    EXPECT_TRUE(e.Message().contains(QStringLiteral("newer Tavrin (schema 99"))) << e.Message().toStdString();
  }
  // A refused Open() must leave the store closed, so that a caller who handles the exception
  // cannot go on to write into a schema this program does not know.
  EXPECT_FALSE(LStore.IsOpen());
}

TEST_P(StoreTest, AuditTrailIsReadBackAndItsChainFindsEditsAndDeletions) {
  struct TCase {
    const char* Name;
    const char* Tamper;  // run against the store after six events
    qint64 BrokenAt;     // 0: intact
    const char* Problem;
  };
  // The number reported is where the damage is, not where it is first felt. With entry 2 deleted,
  // entry 3 is the one whose link no longer fits, yet 2 is reported. With entry 6 deleted, entries
  // 1 to 5 still link up perfectly; the loss shows because the head kept by the store still says
  // 6.
  const TCase LCases[] = {
      {"untouched", nullptr, 0, ""},
      {"a detail edited", "UPDATE audit_events SET detail = 'B3: 0.512 -> 0.100' WHERE seq = 3", 3,
       "entry 3 was changed"},
      {"a time edited", "UPDATE audit_events SET occurred_utc = '2020-01-01T00:00:00.000Z' WHERE seq = 5", 5,
       "entry 5 was changed"},
      {"an entry deleted", "DELETE FROM audit_events WHERE seq = 2", 2, "entry 2 is missing"},
      {"the last entry deleted", "DELETE FROM audit_events WHERE seq = 6", 6, "the last ones were removed"},
      {"an entry's hash replaced", "UPDATE audit_events SET hash = 'f00d' WHERE seq = 4", 4,
       "entry 4 was changed"},
  };
  for (const TCase& LCase : LCases) {
    // A new store for each case also makes the numbering start at 1 again, which the fixed numbers
    // in the tampering statements and in BrokenAt depend on.
    THistoryStore LStore(NewStore());
    LStore.Open();
    QList<TAuditEvent> LWritten;
    const char* const LActions[] = {TAuditEvent::Create, TAuditEvent::EditValue, TAuditEvent::Calculate,
                                    TAuditEvent::Save,   TAuditEvent::Print,     TAuditEvent::SendToLis};
    for (int i = 0; i < 6; ++i) {
      TAuditEvent LEvent = TAuditEvent::Make(QString::fromLatin1(LActions[i]),
                                             QStringLiteral("B3: 0.512 -> 0.521 #%1").arg(i));
      // Events 0 to 3 belong to session s-1, events 4 and 5 to s-2, and event 5 alone has a test
      // file. The filter test further down counts on this split.
      LEvent.Session = i < 4 ? QStringLiteral("s-1") : QStringLiteral("s-2");
      LEvent.TestId = QStringLiteral("2026-12-01 / R1 / K7731");
      LEvent.TestFile = i == 5 ? QStringLiteral("/data/a.zvd") : QString();
      EXPECT_EQ(LStore.Append(LEvent), i + 1);
      // Copied after Append(), which fills in the hash. The comparison of the events read back
      // with LWritten needs that value.
      LWritten << LEvent;
    }
    if (!LCase.Tamper) {
      const QList<TAuditEvent> LRead = LStore.Events(TEventFilter());
      ASSERT_EQ(LRead.size(), 6);
      for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(LRead[i].OccurredUtc, LWritten[i].OccurredUtc);
        EXPECT_EQ(LRead[i].OccurredLocal, LWritten[i].OccurredLocal);
        EXPECT_EQ(LRead[i].OsUser, CurrentOsUser());
        EXPECT_EQ(LRead[i].Detail, LWritten[i].Detail);
        EXPECT_EQ(LRead[i].Hash, LWritten[i].Hash);
        // Each entry stores the hash of the one before it, and the first, having none before it,
        // stores the fixed Genesis() value. This is the link that VerifyChain() follows.
        EXPECT_EQ(LRead[i].PrevHash, i == 0 ? TAuditEvent::Genesis() : LWritten[i - 1].Hash);
      }
      TEventFilter LFilter;
      // Session and file widen each other here. The four events of s-1 and the one event with the
      // file make 5; if both conditions had to hold the answer would be 0.
      LFilter.Session = QStringLiteral("s-1");
      LFilter.TestFile = QStringLiteral("/data/a.zvd");
      EXPECT_EQ(LStore.Events(LFilter).size(), 5) << "a session's events and its file's";
      LFilter = TEventFilter();
      LFilter.From = QDate::currentDate().addDays(1);
      EXPECT_TRUE(LStore.Events(LFilter).isEmpty());
      LFilter.From = QDate::currentDate();
      LFilter.To = QDate::currentDate();
      EXPECT_EQ(LStore.Events(LFilter).size(), 6);
    } else {
      QSqlQuery LQuery(LStore.Database());
      ASSERT_TRUE(LQuery.exec(QString::fromLatin1(LCase.Tamper))) << LCase.Name;
    }
    const TChainCheck LCheck = LStore.VerifyChain();
    EXPECT_EQ(LCheck.Intact, LCase.BrokenAt == 0) << LCase.Name;
    EXPECT_EQ(LCheck.BrokenAt, LCase.BrokenAt) << LCase.Name;
    EXPECT_TRUE(LCheck.Problem.contains(QString::fromLatin1(LCase.Problem)))
        << LCase.Name << ": " << LCheck.Problem.toStdString();
  }
}

// The writers are separate processes, not threads, so that nothing but the database can keep their
// entries in order. A number given out twice, or a link made to an entry that was no longer the
// last, would show as a broken chain or a wrong count.
TEST_P(StoreTest, TwoWritersAtOnceLoseNothingAndKeepOneChain) {
  const TStoreConfig LConfig = NewStore();
  {
    // The schema is there before the writers race for the rows.
    THistoryStore LStore(LConfig);
    LStore.Open();
  }
  constexpr int Runs = 40;
  constexpr int Events = 60;
  QList<QProcess*> LWriters;
  for (const char* LTag : {"ws1", "ws2"}) {
    auto* LProcess = new QProcess();
    // Passes the writer's error output on to the test's own, where a failure inside the child
    // process can be read. Without it the test could report no more than an exit code.
    LProcess->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The writer's arguments begin with the kind and where the store is: a path for SQLite, the
    // socket folder and the database name for PostgreSQL. The tag and the two counts follow in
    // both cases. A change of this order has to be made in the writer too.
    QStringList LArgs = LConfig.Kind == TStoreConfig::skSqlite
                            ? QStringList{QStringLiteral("sqlite"), LConfig.SqlitePath}
                            : QStringList{QStringLiteral("postgres"), LConfig.Host, LConfig.Database};
    LArgs << QString::fromLatin1(LTag) << QString::number(Runs) << QString::number(Events);
    LProcess->start(QStringLiteral(TAVRIX_HISTORY_WRITER), LArgs);
    LWriters << LProcess;
  }
  // Waiting is a loop of its own so that both processes are running by then. Waiting inside the
  // loop that starts them would run one after the other and test no race. The limit is 300000 ms,
  // five minutes each; a process still running after that is killed when its QProcess is deleted.
  for (QProcess* LProcess : LWriters) {
    EXPECT_TRUE(LProcess->waitForFinished(300000));
    EXPECT_EQ(LProcess->exitCode(), 0);
    delete LProcess;
  }
  THistoryStore LStore(LConfig);
  LStore.Open();
  for (const char* LTag : {"ws1", "ws2"}) {
    TRunFilter LFilter;
    // A writer's tag is the operator of its runs and the session of its events, which lets each
    // writer's share be counted by itself. The session filter gives 60, not 100, so the entries
    // that recorded the 40 runs do not carry the tag as their session.
    LFilter.Operator = QString::fromLatin1(LTag);
    const QList<TRunRecord> LRuns = LStore.Runs(LFilter, true);
    EXPECT_EQ(LRuns.size(), Runs) << LTag;
    for (const TRunRecord& LRun : LRuns) EXPECT_EQ(LRun.Subjects.size(), 1);
    TEventFilter LEvents;
    LEvents.Session = QString::fromLatin1(LTag);
    EXPECT_EQ(LStore.Events(LEvents).size(), Events) << LTag;
  }
  const TChainCheck LCheck = LStore.VerifyChain();
  EXPECT_TRUE(LCheck.Intact) << LCheck.Problem.toStdString();
  // With 60 events and 40 runs per writer this is 2 * (60 + 40) = 200 entries, of which 80 vouch
  // for a run.
  EXPECT_EQ(LCheck.Events, 2 * (Events + Runs)) << "every run with the entry that recorded it";
  EXPECT_EQ(LCheck.Runs, 2 * Runs);
}

TEST_P(StoreTest, RecorderChecksTheTrendOfEveryRunItRecords) {
  const TStoreConfig LConfig = NewStore();
  THistoryRecorder LRecorder(LConfig, FDir.filePath(QStringLiteral("outbox.sqlite")), 10);
  QList<TTrendCheck> LChecks;
  // Ten runs make the baseline (S1 mean 1.0, SD 0.0816), two drift upwards.
  const double LS1[] = {1.0, 1.1, 0.9, 1.0, 1.1, 0.9, 1.0, 1.1, 0.9, 1.0, 1.2, 1.22};
  for (int i = 0; i < 12; ++i)
    LRecorder.RecordRun(SampleRun(QStringLiteral("R%1").arg(i + 1), i, LS1[i]),
                        [&LChecks](const TTrendCheck& ACheck) { LChecks << ACheck; });
  LRecorder.Record(TAuditEvent::Make(QString::fromLatin1(TAuditEvent::Calculate)));
  // RecordRun() answers through the callback, which fills LChecks. Wait() has to come before the
  // list is read, since until then answers may still be missing. The same holds for the store,
  // which is opened and read after it.
  LRecorder.Wait();
  ASSERT_EQ(LChecks.size(), 12);
  // Index 8 is the ninth run. With fewer than the ten runs a baseline takes there is nothing to
  // check against, and that must not look like a passed check.
  EXPECT_FALSE(LChecks[8].Checked);
  EXPECT_TRUE(LChecks[11].Rejects());
  THistoryStore LStore(LConfig);
  LStore.Open();
  const QList<TRunRecord> LRuns = LStore.Runs(TRunFilter());
  ASSERT_EQ(LRuns.size(), 12);
  // The trend is stored with the run, one broken rule per line, and names the runs behind it.
  // Dates are written day first: R11, recorded with offset 10, is 11/12/2026.
  EXPECT_EQ(LRuns[11].Trend,
            QStringLiteral("1-2s S1: R12 (12/12/2026)\n2-2s S1: R11 (11/12/2026), R12 (12/12/2026)"));
  EXPECT_EQ(LStore.Events(TEventFilter()).size(), 13) << "each run with the entry that recorded it";
  EXPECT_TRUE(LRecorder.Reachable());
}

namespace {

// Plays the part of someone with write access to the store who knows the
// chain's rule: from entry AFrom on, every link and the head are computed
// again so that the chain alone looks whole.
void Rechain(THistoryStore& AStore, qint64 AFrom) {
  QSqlDatabase LDb = AStore.Database();
  const QList<TAuditEvent> LEvents = AStore.Events(TEventFilter());
  QString LPrev = TAuditEvent::Genesis();
  // A copy of each event is taken because its two hashes are rewritten. Entries before AFrom are
  // left as stored and only pass their hash on, so the first rewritten entry links to the stored
  // hash of the one before it. From there each new hash depends on the last, so the order by
  // number matters.
  for (TAuditEvent e : LEvents) {
    if (e.Seq >= AFrom) {
      e.PrevHash = LPrev;
      e.Hash = TAuditEvent::HashOf(e, LPrev);
      QSqlQuery q(LDb);
      q.prepare(QStringLiteral("UPDATE audit_events SET prev_hash = ?, hash = ? WHERE seq = ?"));
      q.addBindValue(e.PrevHash);
      q.addBindValue(e.Hash);
      q.addBindValue(e.Seq);
      ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    LPrev = e.Hash;
  }
  // The head has to move along with the chain, or VerifyChain() would find that it does not match
  // the last entry. With no entries left it goes back to number 0 and the Genesis() value.
  QSqlQuery q(LDb);
  q.prepare(QStringLiteral("UPDATE audit_head SET seq = ?, hash = ? WHERE id = 1"));
  q.addBindValue(LEvents.isEmpty() ? 0 : LEvents.last().Seq);
  q.addBindValue(LPrev);
  ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
}

// Runs a statement past the store's own methods, to tamper with it. The ASSERT macros need a
// function that returns void, and they leave this function only: after a failure the calling test
// is marked as failed but goes on.
void Sql(THistoryStore& AStore, const QString& AStatement) {
  QSqlQuery q(AStore.Database());
  ASSERT_TRUE(q.exec(AStatement)) << AStatement.toStdString() << ": " << q.lastError().text().toStdString();
}

}  // namespace

// Everything that is a record is vouched for by the chain: an edited run,
// an edited result, a removed or invented run, hand-edited targets all
// break the check. A chain computed again, cut short or given an invented
// entry looks whole by itself; an anchor kept outside the store catches it.
TEST_P(StoreTest, RecordsAreInTheChainAndAnchorsCatchARecomputedChain) {
  struct TCase {
    const char* Name;
    std::function<void(THistoryStore&)> Tamper;
    bool WithAnchor;      // check against the anchor taken before the tampering
    const char* Problem;  // "" when intact
  };
  // The first group of cases changes records and leaves the trail as it is, so the check finds
  // them without an anchor. The cases that rewrite the trail itself and recompute its links pass
  // the plain check, which is confirmed further down, and need the anchor.
  const TCase LCases[] = {
      {"untouched", [](THistoryStore&) {}, true, ""},
      {"a run made valid",
       [](THistoryStore& s) { Sql(s, QStringLiteral("UPDATE runs SET valid = 1 - valid WHERE id = 2")); },
       false, "run 2 (run number \"R2\") or its subjects were changed after entry"},
      {"a result rewritten",
       [](THistoryStore& s) {
         // Subject 0 of SampleRun() is POSITIVE, so this really changes a stored value. An update
         // that wrote the value already there would leave nothing to find.
         Sql(s,
             QStringLiteral("UPDATE run_subjects SET result = 'NEGATIVE' WHERE run_id = 1 AND position = 0"));
       },
       false, "run 1 (run number \"R1\") or its subjects were changed"},
      {"the newest run deleted",
       [](THistoryStore& s) { Sql(s, QStringLiteral("DELETE FROM runs WHERE id = 3")); }, false,
       "is missing from the runs: it was removed"},
      {"a run invented",
       [](THistoryStore& s) {
         // The copy leaves out audit_seq, the column that ties a run to its entry. The new row is
         // a complete run in all else, and the missing tie is what gives it away.
         Sql(s,
             QStringLiteral(
                 "INSERT INTO runs (recorded_utc, run_date, run_day, run_number, kit_batch, operator,"
                 " kit_kind, valid, failed_criteria, problem, file_name, file_sha256, file_changed,"
                 " os_user, machine, trend) SELECT recorded_utc, run_date, run_day, 'R9', kit_batch,"
                 " operator, kit_kind, 1, '', '', '', '', 0, os_user, machine, '' FROM runs WHERE id = 1"));
       },
       false, "is in no entry of the trail: it was added behind the program's back"},
      {"a target widened", [](THistoryStore& s) { Sql(s, QStringLiteral("UPDATE qc_targets SET sd = 0.5")); },
       false, "the QC targets differ from what entry"},
      {"a target removed", [](THistoryStore& s) { Sql(s, QStringLiteral("DELETE FROM qc_targets")); }, false,
       "the QC targets differ from what entry"},
      {"an entry rewritten and the chain computed again",
       [](THistoryStore& s) {
         Sql(s, QStringLiteral("UPDATE audit_events SET detail = 'B3: 0.512 -> 0.051' WHERE seq = 2"));
         // Changing entry 2 changes its hash and through the links the hash of each entry up to 9.
         // The chain agrees with itself again, but the anchor still holds the old hash of entry 9.
         Rechain(s, 2);
       },
       true, "is not the entry anchored as"},
      {"the newest entries removed and the head moved back",
       [](THistoryStore& s) {
         // Entries 8 and 9 are the save and the print. They were chosen because no run or target
         // depends on them: without entry 7 the targets would already differ from the trail, and
         // the plain check would find it. Here the head ends at 7 while the anchor speaks of 9.
         Sql(s, QStringLiteral("DELETE FROM audit_events WHERE seq >= 8"));
         Rechain(s, 1);
       },
       true, "entries were removed"},
      {"an entry invented in the middle",
       [](THistoryStore& s) {
         // Every later entry moves up one place; their runs follow them.
         Sql(s, QStringLiteral("UPDATE audit_events SET seq = seq + 100 WHERE seq >= 3"));
         // Moving up by one takes two steps because seq is the primary key. A direct seq + 1 would
         // turn 3 into 4 while 4 is still there, and both databases check that row by row. By way
         // of 103 to 109, entries 3 to 9 become 4 to 10 without a collision.
         Sql(s, QStringLiteral("UPDATE audit_events SET seq = seq - 99 WHERE seq >= 103"));
         // R2 was recorded by entry 3 and R3 by entry 6, now 4 and 7. Without this step the runs
         // would point at the wrong entries and the plain check would fail, so the case would no
         // longer show what the anchor adds.
         Sql(s, QStringLiteral("UPDATE runs SET audit_seq = audit_seq + 1 WHERE audit_seq >= 3"));
         TAuditEvent LInvented =
             TAuditEvent::Make(QStringLiteral("edit value"), QStringLiteral("B3: 0.512 -> 0.051"));
         Sql(s, QStringLiteral(
                    "INSERT INTO audit_events (seq, occurred_utc, occurred_local, os_user, machine, session,"
                    " test_id, test_file, action, detail, prev_hash, hash) VALUES (3, '%1', '', 'lab1',"
                    " 'ws-7', '', '', '', 'edit value', 'B3: 0.512 -> 0.051', '', '')")
                    .arg(LInvented.OccurredUtc.toString(Qt::ISODateWithMs)));
         // Fills in the two hashes left empty in the inserted row, links the later entries to it
         // and moves the head to 10. The anchor is for entry 9, where the former entry 8 now
         // stands with a different hash.
         Rechain(s, 1);
       },
       true, "is not the entry anchored as"},
  };
  for (const TCase& LCase : LCases) {
    SCOPED_TRACE(LCase.Name);
    THistoryStore LStore(NewStore());
    LStore.Open();
    // Entries 1..9: an edit, two runs, a target set, an edit, a third run, the
    // target changed, a save and a print.
    TAuditEvent LEdit = TAuditEvent::Make(QStringLiteral("edit value"), QStringLiteral("B3: 0.512 -> 0.521"));
    LStore.Append(LEdit);
    for (int i = 1; i <= 2; ++i) {
      TRunRecord LRun = SampleRun(QStringLiteral("R%1").arg(i), i);
      LStore.AddRun(LRun);
      // The tampering statements name runs by id, so the ids have to be 1 and 2 here and 3 for the
      // run added later.
      EXPECT_EQ(LRun.Id, i);
    }
    TQcTarget LTarget;
    LTarget.KitBatch = QStringLiteral("K7731");
    LTarget.Quantity = qqS1;
    LTarget.Mean = 1.2;
    LTarget.Sd = 0.05;
    LStore.SetTarget(LTarget, QStringLiteral("new lot"));
    TAuditEvent LSecond = TAuditEvent::Make(QStringLiteral("edit value"), QStringLiteral("C3: 0.1 -> 0.2"));
    LStore.Append(LSecond);
    TRunRecord LThird = SampleRun(QStringLiteral("R3"), 3);
    LStore.AddRun(LThird);
    LTarget.Sd = 0.06;
    LStore.SetTarget(LTarget);
    TAuditEvent LSave = TAuditEvent::Make(QStringLiteral("save"));
    LStore.Append(LSave);
    TAuditEvent LNote = TAuditEvent::Make(QStringLiteral("print"));
    LStore.Append(LNote);
    // The anchor is the head as it was before any tampering, held by the test and not in the
    // store. Its number is asserted because the cases address the nine entries by their fixed
    // numbers; an entry added to the setup shifts them all.
    const TAnchor LAnchor = LStore.Head();
    ASSERT_EQ(LAnchor.Seq, 9);
    LCase.Tamper(LStore);
    const TChainCheck LCheck =
        LStore.VerifyChain(LCase.WithAnchor ? QList<TAnchor>{LAnchor} : QList<TAnchor>{});
    // An empty Problem marks the case that must stay intact; any other text means the check has to
    // fail and say so in those words.
    EXPECT_EQ(LCheck.Intact, *LCase.Problem == 0) << LCheck.Problem.toStdString();
    EXPECT_TRUE(LCheck.Problem.contains(QString::fromLatin1(LCase.Problem))) << LCheck.Problem.toStdString();
    if (LCase.WithAnchor && *LCase.Problem) {
      // By itself the chain was made to look whole: that is what the anchor is for.
      EXPECT_TRUE(LStore.VerifyChain().Intact) << LStore.VerifyChain().Problem.toStdString();
    }
    if (*LCase.Problem == 0) {
      EXPECT_EQ(LCheck.Runs, 3);
      EXPECT_EQ(LCheck.Anchors, 1);
      // The list counts from 0 and the entries from 1, so LEvents[3] is entry 4, the first target,
      // and LEvents[6] is entry 7, the change to it. The detail gives the old value as well as the
      // new, with "none" when there was no target.
      const QList<TAuditEvent> LEvents = LStore.Events(TEventFilter());
      EXPECT_TRUE(
          LEvents[3].Detail.startsWith(QStringLiteral("K7731 S1: none -> mean 1.2 SD 0.05; reason: new lot")))
          << LEvents[3].Detail.toStdString();
      EXPECT_TRUE(
          LEvents[6].Detail.startsWith(QStringLiteral("K7731 S1: mean 1.2 SD 0.05 -> mean 1.2 SD 0.06")))
          << LEvents[6].Detail.toStdString();
    }
  }
}

// An entry handed over twice (a retry after the answer was lost, a kill
// between the store's commit and the outbox's delete) is kept once; a clock
// set back is a warning that names the entries, not a break.
TEST_P(StoreTest, AnEntryHandedOverTwiceIsKeptOnceAndAClockSetBackIsNamed) {
  THistoryStore LStore(NewStore());
  LStore.Open();
  TAuditEvent LEvent = TAuditEvent::Make(QStringLiteral("edit value"), QStringLiteral("B3: 0.512 -> 0.521"));
  // The copy is made before the first Append(), so it is what a sender would still hold if the
  // answer had been lost: the entry as Make() built it, without the number and hash the store
  // adds.
  TAuditEvent LAgain = LEvent;
  EXPECT_EQ(LStore.Append(LEvent), 1);
  // The second hand-over returns the number given the first time, so the sender can treat it as
  // done. An error here would leave the entry in the outbox for good.
  EXPECT_EQ(LStore.Append(LAgain), 1);
  TRunRecord LRun = SampleRun(QStringLiteral("R1"), 1);
  TRunRecord LRunAgain = LRun;
  TAuditEvent LCalc = TAuditEvent::Make(QStringLiteral("calculate"), QStringLiteral("valid run"));
  TAuditEvent LCalcAgain = LCalc;
  EXPECT_EQ(LStore.AddRun(LRun, LCalc), 1);
  EXPECT_EQ(LStore.AddRun(LRunAgain, LCalcAgain), 1) << "the run recorded the first time";
  // The repeated event is given the number of the entry already stored, 2, so a caller holding the
  // copy refers to the right entry.
  EXPECT_EQ(LCalcAgain.Seq, 2);
  TAuditEvent LEarlier = TAuditEvent::Make(QStringLiteral("save"));
  // One hour before the time Make() took, and so before entry 2, although this becomes entry 3.
  // The order of the trail is its numbering and not its clock, so the chain stays intact and the
  // time is reported as a warning.
  LEarlier.OccurredUtc = LEarlier.OccurredUtc.addSecs(-3600);
  LStore.Append(LEarlier);
  EXPECT_EQ(LStore.Events(TEventFilter()).size(), 3);
  EXPECT_EQ(LStore.Runs(TRunFilter()).size(), 1);
  const TChainCheck LCheck = LStore.VerifyChain();
  EXPECT_TRUE(LCheck.Intact) << LCheck.Problem.toStdString();
  ASSERT_EQ(LCheck.Warnings.size(), 1);
  EXPECT_TRUE(LCheck.Warnings[0].contains(QStringLiteral("entry 3 is earlier")))
      << LCheck.Warnings[0].toStdString();
  EXPECT_TRUE(LCheck.Warnings[0].contains(QStringLiteral("entry 2 before it")))
      << LCheck.Warnings[0].toStdString();
}

// Without this line the TEST_P tests above would have no parameter to run with. It runs each of
// them against both kinds and takes the last part of the name from KindName().
INSTANTIATE_TEST_SUITE_P(BothStores, StoreTest, ::testing::Values(TKind::Sqlite, TKind::Postgres), KindName);

TEST(StoreConfigTest, NoPasswordAndOnlyKnownSettingsPassThrough) {
  struct TCase {
    const char* Options;
    const char* Problem;  // "" when accepted
  };
  // A space and a semicolon both separate settings. A password is refused with a message of its
  // own, also under the name sslpassword. The host is refused as an option because TStoreConfig
  // has a field for it, and a second host would contradict that one. Quoted values and a bare name
  // do not fit the form name=value.
  const TCase LCases[] = {
      {"", ""},
      {"sslmode=verify-full sslrootcert=/etc/ssl/certs/lab.pem", ""},
      {"service=lab;connect_timeout=3", ""},
      {"password=secret", "stores no password"},
      {"sslpassword=secret", "stores no password"},
      {"host=evil.example", "not a connection setting"},
      {"sslmode='require'", "not a setting of the form"},
      {"sslmode", "not a setting of the form"},
  };
  for (const TCase& LCase : LCases) {
    TStoreConfig LConfig;
    LConfig.Kind = TStoreConfig::skPostgres;
    // The database is named in each case so that a complaint can come from the options alone. The
    // check after the loop shows that a missing name is a problem in itself.
    LConfig.Database = QStringLiteral("tavrin");
    LConfig.Options = QString::fromLatin1(LCase.Options);
    const QString LProblem = LConfig.Problem();
    if (*LCase.Problem == 0)
      EXPECT_TRUE(LProblem.isEmpty()) << LCase.Options << ": " << LProblem.toStdString();
    else
      EXPECT_TRUE(LProblem.contains(QString::fromLatin1(LCase.Problem)))
          << LCase.Options << ": " << LProblem.toStdString();
  }
  TStoreConfig LConfig;
  LConfig.Kind = TStoreConfig::skPostgres;
  EXPECT_FALSE(LConfig.Problem().isEmpty()) << "a database must be named";
  LConfig.Database = QStringLiteral("tavrin");
  LConfig.Options = QStringLiteral("sslmode=require");
  // The options are joined with semicolons, the form Qt's driver expects. They name no timeout
  // here, so one of 5 seconds is added; without it a server that does not answer could hold up a
  // connection attempt for much longer.
  EXPECT_EQ(LConfig.DriverOptions(), QStringLiteral("sslmode=require;connect_timeout=5"));
}

// The shared store is down when the program starts: what the window records
// is kept locally, said once, survives the program's end, and is sent when
// the store is back -- all of it, in one unbroken chain.
TEST(RecorderTest, SharedStoreDownAtStartAndComingBackLosesNothing) {
  // A server of its own, because this test stops and starts it. Doing that to TPgServer::Shared()
  // would pull it away from the other tests.
  TPgServer LServer;
  QTemporaryDir LDir;
  const QString LOutbox = LDir.filePath(QStringLiteral("outbox.sqlite"));
  // The server's folder exists, its server does not run yet.
  ASSERT_TRUE(LServer.Start()) << LServer.Error().toStdString();
  const TStoreConfig LConfig = LServer.NewDatabase();
  // The database has to be made while the server runs, and its settings stay valid after the stop.
  // No store has been opened on it, so it has no tables yet: whoever reaches it first has to make
  // the schema.
  LServer.Stop();
  {
    THistoryRecorder LRecorder(LConfig, LOutbox, 20);
    int LDown = 0;
    QObject::connect(&LRecorder, &THistoryRecorder::StoreDown, [&LDown] { ++LDown; });
    QList<TTrendCheck> LChecks;
    // Edits and runs alternate, so that the order of the seven entries can be checked later: edit
    // 0, R0, edit 1, R1, edit 2, R2, and then the one recorded after the restart. An outbox that
    // kept runs and events apart and sent one kind first would fail.
    for (int i = 0; i < 3; ++i) {
      LRecorder.Record(
          TAuditEvent::Make(QString::fromLatin1(TAuditEvent::EditValue), QStringLiteral("edit %1").arg(i)));
      LRecorder.RecordRun(SampleRun(QStringLiteral("R%1").arg(i), i),
                          [&LChecks](const TTrendCheck& c) { LChecks << c; });
    }
    // Wait() has to return with the store down as well, once the work is in the outbox. The trend
    // callback is called in that case too, with a note in place of a check, so a window waiting
    // for it is not left without an answer.
    LRecorder.Wait();
    EXPECT_EQ(LDown, 1) << "said once, not once per entry";
    EXPECT_FALSE(LRecorder.Reachable());
    ASSERT_EQ(LChecks.size(), 3);
    EXPECT_TRUE(LChecks[0].Note.Text().contains(QStringLiteral("cannot be reached")))
        << LChecks[0].Note.Text().toStdString();
  }  // the program ends while the store is still down
  EXPECT_TRUE(QFileInfo::exists(LOutbox));
  // What History lists as waiting: the three runs, oldest first.
  QStringList LWaiting;
  for (const TRunRecord& LRun : THistoryRecorder::WaitingRuns(LOutbox)) LWaiting << LRun.RunNumber;
  EXPECT_EQ(LWaiting, (QStringList{QStringLiteral("R0"), QStringLiteral("R1"), QStringLiteral("R2")}));
  // Asking about an outbox that does not exist gives an empty list, not an error. That is the
  // normal state of a program whose store was never down.
  EXPECT_TRUE(THistoryRecorder::WaitingRuns(LDir.filePath(QStringLiteral("none.sqlite"))).isEmpty());

  ASSERT_TRUE(LServer.Start()) << LServer.Error().toStdString();
  THistoryRecorder LRecorder(LConfig, LOutbox, 20);
  QList<int> LBack;
  QObject::connect(&LRecorder, &THistoryRecorder::StoreBack, [&LBack](int ASent) { LBack << ASent; });
  // Retry() is not called here: starting a recorder on the old outbox and recording one entry is
  // enough to get the waiting ones sent. They have to go before the new one, which is why "after"
  // is expected last.
  LRecorder.Record(TAuditEvent::Make(QString::fromLatin1(TAuditEvent::Save), QStringLiteral("after")));
  LRecorder.Wait();
  THistoryStore LStore(LConfig);
  LStore.Open();
  const QList<TAuditEvent> LEvents = LStore.Events(TEventFilter());
  ASSERT_EQ(LEvents.size(), 7) << "three edits, three runs with their entries, and the one after";
  EXPECT_EQ(LEvents[0].Detail, QStringLiteral("edit 0"));
  // RecordRun() was given no event, and the run still gets an entry in the trail, with the action
  // "calculate".
  EXPECT_EQ(LEvents[1].Action, QStringLiteral("calculate"));
  EXPECT_EQ(LEvents[4].Detail, QStringLiteral("edit 2"));
  EXPECT_EQ(LEvents[6].Detail, QStringLiteral("after"));
  EXPECT_EQ(LStore.Runs(TRunFilter(), true).size(), 3);
  EXPECT_TRUE(THistoryRecorder::WaitingRuns(LOutbox).isEmpty()) << "none waits once the store took them";
  EXPECT_EQ(LStore.Run(1).Subjects.size(), 2);
  EXPECT_TRUE(LStore.VerifyChain().Intact);
  EXPECT_TRUE(LRecorder.Reachable());

  // Down again while running, then back on a retry: said once more, sent.
  LServer.Stop();
  int LDown = 0;
  QObject::connect(&LRecorder, &THistoryRecorder::StoreDown, [&LDown] { ++LDown; });
  // This connection was opened before the server stopped and is of no further use. The check at
  // the end opens a new store instead of reading through it.
  LStore.Close();
  LRecorder.Record(TAuditEvent::Make(QString::fromLatin1(TAuditEvent::Print), QStringLiteral("while down")));
  LRecorder.Wait();
  EXPECT_EQ(LDown, 1);
  ASSERT_TRUE(LServer.Start());
  LRecorder.Retry();
  LRecorder.Wait();
  // One entry waited, so StoreBack reports 1. LBack has been collecting since this recorder was
  // made, so a list of exactly one element also says that sending the earlier backlog at the start
  // added no report here.
  EXPECT_EQ(LBack, QList<int>{1});
  THistoryStore LAgain(LConfig);
  LAgain.Open();
  EXPECT_EQ(LAgain.Events(TEventFilter()).size(), 8);
  EXPECT_TRUE(LAgain.VerifyChain().Intact);
}

// Each store has its own outbox: two SQLite stores in one folder never
// share one, and an outbox made for one store is never emptied into
// another. A kill between the store's commit and the outbox's delete hands
// the first entry over again: the store keeps it once.
TEST(RecorderTest, AnOutboxBelongsToOneStoreAndHandsEachEntryOverOnce) {
  TPgServer LServer;
  QTemporaryDir LDir;
  TStoreConfig LFirst, LSecond;
  LFirst.SqlitePath = LDir.filePath(QStringLiteral("a.sqlite"));
  LSecond.SqlitePath = LDir.filePath(QStringLiteral("b.sqlite"));
  EXPECT_NE(THistoryRecorder::DefaultOutboxPath(LFirst), THistoryRecorder::DefaultOutboxPath(LSecond));
  TStoreConfig LSpelledOtherwise = LFirst;
  // The same file spelled with an extra "/./". Both spellings must lead to one outbox, or entries
  // kept under one would never be found under the other.
  LSpelledOtherwise.SqlitePath = LDir.path() + QStringLiteral("/./a.sqlite");
  EXPECT_EQ(THistoryRecorder::DefaultOutboxPath(LFirst),
            THistoryRecorder::DefaultOutboxPath(LSpelledOtherwise));

  ASSERT_TRUE(LServer.Start()) << LServer.Error().toStdString();
  const TStoreConfig LShared = LServer.NewDatabase();
  LServer.Stop();
  const QString LOutbox = LDir.filePath(QStringLiteral("outbox.sqlite"));
  // Held in a variable because the same event is used twice: recorded into the outbox now and
  // appended directly to the store later. Two events made separately would not show that a repeat
  // is recognised.
  TAuditEvent LFirstKept = TAuditEvent::Make(QStringLiteral("edit value"), QStringLiteral("kept 1"));
  {
    THistoryRecorder LRecorder(LShared, LOutbox, 20);
    LRecorder.Record(LFirstKept);
    LRecorder.RecordRun(SampleRun(QStringLiteral("R1"), 1));
    LRecorder.Record(TAuditEvent::Make(QStringLiteral("save"), QStringLiteral("kept 2")));
    LRecorder.Wait();
    EXPECT_FALSE(LRecorder.Reachable());
  }
  {
    // Another store given the same outbox file takes nothing from it.
    THistoryRecorder LOther(LSecond, LOutbox, 20);
    // Recording something gives the second recorder a reason to write to its store. That is the
    // moment at which entries belonging to the first store would come along if the outbox did not
    // tell the stores apart.
    LOther.Record(TAuditEvent::Make(QStringLiteral("print"), QStringLiteral("the other store's own")));
    LOther.Wait();
    THistoryStore LStore(LSecond);
    LStore.Open();
    const QList<TAuditEvent> LEvents = LStore.Events(TEventFilter());
    ASSERT_EQ(LEvents.size(), 1);
    EXPECT_EQ(LEvents[0].Detail, QStringLiteral("the other store's own"));
    EXPECT_TRUE(LStore.Runs(TRunFilter()).isEmpty());
  }
  ASSERT_TRUE(LServer.Start()) << LServer.Error().toStdString();
  {
    // The first entry reached the store before a kill; its outbox row stayed.
    THistoryStore LStore(LShared);
    LStore.Open();
    LStore.Append(LFirstKept);
  }
  THistoryRecorder LRecorder(LShared, LOutbox, 20);
  LRecorder.Retry();
  LRecorder.Wait();
  THistoryStore LStore(LShared);
  LStore.Open();
  const QList<TAuditEvent> LEvents = LStore.Events(TEventFilter());
  QStringList LDetails;
  for (const TAuditEvent& e : LEvents) LDetails << e.Detail;
  // The first entry appears once although it was both appended and waiting, and the two after it
  // follow in the order they were recorded. "valid run" is the detail of the entry made for R1.
  // That all three arrive also shows that the second recorder removed nothing from the outbox.
  EXPECT_EQ(LDetails,
            (QStringList{QStringLiteral("kept 1"), QStringLiteral("valid run"), QStringLiteral("kept 2")}));
  EXPECT_EQ(LStore.Runs(TRunFilter()).size(), 1);
  EXPECT_TRUE(LStore.VerifyChain().Intact);
}

// The store is down and the outbox cannot be written (its folder is a file
// here; a full disk the same): the recorder says so at once instead of
// claiming the entries are kept.
TEST(RecorderTest, AnOutboxThatCannotBeWrittenIsSaidAtOnce) {
  QTemporaryDir LDir;
  // A plain file stands where the folder would have to be, so nothing can be created below it.
  // Unlike a folder without write permission this also stops root, which the tests may run as.
  QFile LFile(LDir.filePath(QStringLiteral("a-file")));
  ASSERT_TRUE(LFile.open(QIODevice::WriteOnly));
  LFile.close();
  TStoreConfig LDown;
  LDown.SqlitePath = LDir.filePath(QStringLiteral("a-file/history.sqlite"));
  THistoryRecorder LRecorder(LDown, LDir.filePath(QStringLiteral("a-file/outbox.sqlite")), 20);
  QStringList LNotKept;
  QObject::connect(&LRecorder, &THistoryRecorder::NotKept,
                   [&LNotKept](const QString& AWhy) { LNotKept << AWhy; });
  LRecorder.RecordRun(SampleRun(QStringLiteral("R1"), 1));
  LRecorder.Record(TAuditEvent::Make(QStringLiteral("save")));
  LRecorder.Wait();
  // The run and the save are both lost here, but the signal comes once. Its text names the outbox
  // file, so that the reader knows which path to look at.
  ASSERT_EQ(LNotKept.size(), 1) << "said once";
  EXPECT_TRUE(LNotKept[0].contains(QStringLiteral("outbox.sqlite"))) << LNotKept[0].toStdString();
}

// A store an older version kept: its runs and targets are sealed into the
// chain at the upgrade, so that an edit of them afterwards shows too.
TEST(StoreUpgradeTest, RunsAndTargetsOfAnOlderStoreAreSealedIntoTheChain) {
  QTemporaryDir LDir;
  TStoreConfig LConfig;
  LConfig.SqlitePath = LDir.filePath(QStringLiteral("old.sqlite"));
  {
    // The schema of the first version, with one run and one target.
    QSqlDatabase LDb = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("old-store"));
    LDb.setDatabaseName(LConfig.SqlitePath);
    ASSERT_TRUE(LDb.open());
    QSqlQuery q(LDb);
    for (
        const char* LSql :
        {"CREATE TABLE schema_version (version INTEGER NOT NULL)", "INSERT INTO schema_version VALUES (1)",
         "CREATE TABLE runs (id INTEGER PRIMARY KEY AUTOINCREMENT, recorded_utc TEXT NOT NULL, run_date TEXT "
         "NOT NULL, run_day TEXT NOT NULL, run_number TEXT NOT NULL, kit_batch TEXT NOT NULL, operator TEXT "
         "NOT "
         "NULL, kit_kind TEXT NOT NULL, s1_mean DOUBLE PRECISION, s2_mean DOUBLE PRECISION, s3_mean DOUBLE "
         "PRECISION, s4_mean DOUBLE PRECISION, s1_sd DOUBLE PRECISION, s2_sd DOUBLE PRECISION, s3_sd DOUBLE "
         "PRECISION, s4_sd DOUBLE PRECISION, s1_cv DOUBLE PRECISION, s2_cv DOUBLE PRECISION, s3_cv DOUBLE "
         "PRECISION, s4_cv DOUBLE PRECISION, curve_intercept DOUBLE PRECISION, curve_slope DOUBLE PRECISION, "
         "r "
         "DOUBLE PRECISION, conv_a DOUBLE PRECISION, conv_b DOUBLE PRECISION, conv_c DOUBLE PRECISION, valid "
         "INTEGER NOT NULL, failed_criteria TEXT NOT NULL, problem TEXT NOT NULL, file_name TEXT NOT NULL, "
         "file_sha256 TEXT NOT NULL, file_changed INTEGER NOT NULL, os_user TEXT NOT NULL, machine TEXT NOT "
         "NULL, trend TEXT NOT NULL)",
         "CREATE TABLE run_subjects (run_id BIGINT NOT NULL REFERENCES runs (id) ON DELETE CASCADE, position "
         "INTEGER NOT NULL, subject_id TEXT NOT NULL, kit INTEGER NOT NULL, nil TEXT NOT NULL, tbag TEXT NOT "
         "NULL, mitogen TEXT NOT NULL, tbag_nil TEXT NOT NULL, mitogen_nil TEXT NOT NULL, result TEXT NOT "
         "NULL, "
         "PRIMARY KEY (run_id, position))",
         "CREATE TABLE qc_targets (kit_batch TEXT NOT NULL, quantity TEXT NOT NULL, mean DOUBLE PRECISION "
         "NOT "
         "NULL, sd DOUBLE PRECISION NOT NULL, PRIMARY KEY (kit_batch, quantity))",
         "CREATE TABLE audit_events (seq BIGINT PRIMARY KEY, occurred_utc TEXT NOT NULL, occurred_local TEXT "
         "NOT "
         "NULL, os_user TEXT NOT NULL, machine TEXT NOT NULL, session TEXT NOT NULL, test_id TEXT NOT NULL, "
         "test_file TEXT NOT NULL, action TEXT NOT NULL, detail TEXT NOT NULL, prev_hash TEXT NOT NULL, hash "
         "TEXT NOT NULL)",
         "CREATE TABLE audit_head (id INTEGER PRIMARY KEY, seq BIGINT NOT NULL, hash TEXT NOT NULL)",
         "INSERT INTO audit_head VALUES (1, 0, "
         "'0000000000000000000000000000000000000000000000000000000000000000')",
         "INSERT INTO runs (recorded_utc, run_date, run_day, run_number, kit_batch, operator, kit_kind, "
         "s1_mean,"
         " valid, failed_criteria, problem, file_name, file_sha256, file_changed, os_user, machine, trend) "
         "VALUES"
         " ('2026-11-02T09:00:00.000Z', '2026-11-02', '2026-11-02', 'R-OLD', 'K1', 'J. Park', '2', 1.25, 0, "
         "'r', '', '', '', 0, 'lab1', 'ws-1', '')",
         "INSERT INTO run_subjects VALUES (1, 0, 'S-1', 2, '0.1', '0.2', '', '0.1', '', 'INDETERMINATE')",
         "INSERT INTO qc_targets VALUES ('K1', 'S1', 1.2, 0.05)"})
      ASSERT_TRUE(q.exec(QString::fromLatin1(LSql))) << LSql << q.lastError().text().toStdString();
    // Qt requires that no query or database object still uses a connection when removeDatabase()
    // is called. The query is released here, LDb goes at the end of the block, and the removal
    // follows outside it. Closing the file also leaves it free for the store opened next.
    q = QSqlQuery();
    LDb.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("old-store"));
  THistoryStore LStore(LConfig);
  ASSERT_NO_THROW(LStore.Open());
  const QList<TAuditEvent> LEvents = LStore.Events(TEventFilter());
  // The upgrade writes one entry that seals the existing runs and one for the target. The order
  // matters for the check below, which expects the seal to be entry 1.
  ASSERT_EQ(LEvents.size(), 2);
  EXPECT_EQ(LEvents[0].Action, QStringLiteral("seal"));
  EXPECT_EQ(LEvents[1].Action, QStringLiteral("qc target"));
  TChainCheck LCheck = LStore.VerifyChain();
  EXPECT_TRUE(LCheck.Intact) << LCheck.Problem.toStdString();
  EXPECT_EQ(LCheck.Runs, 1);
  // The old run was inserted with valid = 0, so this is a real change. It was recorded long before
  // the chain covered runs, and the seal is what makes the edit show.
  Sql(LStore, QStringLiteral("UPDATE runs SET valid = 1"));
  LCheck = LStore.VerifyChain();
  EXPECT_FALSE(LCheck.Intact);
  EXPECT_TRUE(LCheck.Problem.contains(QStringLiteral("the runs sealed by entry 1 were changed")))
      << LCheck.Problem.toStdString();
}

// A shared store set up by its administrator: the workstations' accounts
// read and append, and the server itself refuses every rewrite, truncation
// and head move, for the schema's owner too; the chain stays intact. The
// printed script makes the same store on an empty database.
TEST(ServerStoreTest, TheWorkstationsRoleCannotRewriteAnything) {
  ASSERT_TRUE(TPgServer::Shared().Start()) << TPgServer::Shared().Error().toStdString();
  for (const bool LFromScript : {false, true}) {
    SCOPED_TRACE(LFromScript ? "from the printed script" : "from store init");
    const TStoreConfig LAdmin = TPgServer::Shared().NewDatabase();
    // In PostgreSQL roles belong to the whole server, not to one database. Names built from the
    // database's name keep the two passes of this loop, which share a server, from meeting each
    // other's roles.
    const QString LOwner = LAdmin.Database + QStringLiteral("_owner");
    const QString LApp = LAdmin.Database + QStringLiteral("_app");
    const QString LDesk = LAdmin.Database + QStringLiteral("_ws1");
    if (!LFromScript) {
      // A store the program made before it was protected, with a run in it.
      THistoryStore LAdminStore(LAdmin);
      LAdminStore.Open();
      TRunRecord LEarlier = SampleRun(QStringLiteral("R0"), 0);
      LAdminStore.AddRun(LEarlier);
      LAdminStore.Close();
      // InitServer() is run on a store that already holds a run, so protection must be possible
      // later without losing what was recorded. The store's own connection is closed before it.
      ASSERT_NO_THROW(LAdminStore.InitServer(LOwner, LApp));
    }
    const TStoreConfig LTarget = LAdmin;
    QSqlDatabase LDb =
        QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("admin-%1").arg(LFromScript));
    LDb.setHostName(LTarget.Host);
    LDb.setDatabaseName(LTarget.Database);
    LDb.setUserName(LTarget.User);
    ASSERT_TRUE(LDb.open()) << LDb.lastError().text().toStdString();
    {
      QSqlQuery q(LDb);
      if (LFromScript) {
        // The script is a list of statements, run here one by one on an empty database, as an
        // administrator would. It has to create the tables too, because no store was opened on
        // this database before.
        for (const QString& LStatement : THistoryStore::ServerScript(LOwner, LApp))
          ASSERT_TRUE(q.exec(LStatement))
              << LStatement.toStdString() << ": " << q.lastError().text().toStdString();
      }
      // PostgreSQL has no CREATE ROLE IF NOT EXISTS, so the test for the role is wrapped in a DO
      // block. IN ROLE makes the workstation's account a member of the application role, from
      // which it gets its rights; it is granted nothing directly.
      ASSERT_TRUE(
          q.exec(QStringLiteral("DO $r$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = '%1') "
                                "THEN CREATE ROLE \"%1\" LOGIN IN ROLE \"%2\"; END IF; END $r$")
                     .arg(LDesk, LApp)))
          << q.lastError().text().toStdString();
    }

    TStoreConfig LDeskConfig = LTarget;
    LDeskConfig.User = LDesk;
    THistoryStore LStore(LDeskConfig);
    // Opening has to work for an account that may not create or alter anything, so Open() must
    // find the schema complete and leave it as it is.
    ASSERT_NO_THROW(LStore.Open());
    TRunRecord LRun = SampleRun(QStringLiteral("R1"), 1);
    ASSERT_NO_THROW(LStore.AddRun(LRun));
    TAuditEvent LEvent =
        TAuditEvent::Make(QStringLiteral("edit value"), QStringLiteral("B3: 0.512 -> 0.521"));
    ASSERT_NO_THROW(LStore.Append(LEvent));
    TQcTarget LTargetValue;
    LTargetValue.KitBatch = QStringLiteral("K7731");
    LTargetValue.Quantity = qqS1;
    LTargetValue.Mean = 1.2;
    LTargetValue.Sd = 0.05;
    // Targets, unlike runs and entries, may be set and removed by the workstation. These calls
    // also show that the role can do its daily work: the refusals below would prove little if it
    // were refused everything.
    ASSERT_NO_THROW(LStore.SetTarget(LTargetValue));
    ASSERT_NO_THROW(LStore.RemoveTarget(QStringLiteral("K7731"), qqS1));

    const char* const LRewrites[] = {
        "UPDATE audit_events SET detail = 'B3: 0.512 -> 0.051' WHERE seq = 2",
        "DELETE FROM audit_events WHERE seq = (SELECT MAX(seq) FROM audit_events)",
        "TRUNCATE audit_events CASCADE",
        "UPDATE runs SET valid = 0",
        "DELETE FROM runs",
        "UPDATE run_subjects SET result = 'NEGATIVE'",
        "DELETE FROM run_subjects",
        "UPDATE audit_head SET seq = seq - 1",
        "DELETE FROM audit_head",
        "DROP TABLE audit_events",
        "ALTER TABLE runs DISABLE TRIGGER ALL",
        "UPDATE schema_version SET version = 1",
    };
    // Each statement is sent outside a transaction, so a refused one does not make PostgreSQL
    // reject the next for that reason alone. All are syntactically valid and address tables that
    // exist, so a refusal comes from the server's protection and not from a mistyped statement.
    for (const char* LSql : LRewrites) {
      QSqlQuery q(LStore.Database());
      EXPECT_FALSE(q.exec(QString::fromLatin1(LSql))) << "the workstation's role ran: " << LSql;
    }
    {
      // Not even the schema's owner rewrites what was recorded.
      QSqlQuery q(LDb);
      // The administrator's connection takes on the owner's role for these two statements. An
      // owner normally has full rights on its tables, so withholding rights would not be enough
      // here; something in the database itself has to refuse.
      ASSERT_TRUE(q.exec(QStringLiteral("SET ROLE \"%1\"").arg(LOwner)))
          << q.lastError().text().toStdString();
      EXPECT_FALSE(q.exec(QStringLiteral("UPDATE run_subjects SET result = 'NEGATIVE'")));
      EXPECT_FALSE(q.exec(QStringLiteral("DELETE FROM audit_events")));
      q.exec(QStringLiteral("RESET ROLE"));
    }
    const TChainCheck LCheck = LStore.VerifyChain();
    EXPECT_TRUE(LCheck.Intact) << LCheck.Problem.toStdString();
    // From the script there is just the run R1 added above. The other store also had R0, recorded
    // before it was protected, and that one must still be vouched for.
    EXPECT_EQ(LCheck.Runs, LFromScript ? 1 : 2);
    LStore.Close();
    LDb.close();
    LDb = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("admin-%1").arg(LFromScript));
  }
  // Role names become part of the statement's text, since an identifier cannot be bound as a
  // value. A name with a semicolon and a space is therefore refused before a script is made.
  EXPECT_THROW(THistoryStore::ServerScript(QStringLiteral("owner; DROP"), QStringLiteral("app")),
               EHistoryError);
}

// With an anchor folder, each release's entry is anchored there as soon as
// it is in the store, one line that "audit verify" reads back; other entries
// are not. A folder that cannot be written is said.
TEST(RecorderTest, EachReleaseIsAnchoredInTheAnchorFolder) {
  QTemporaryDir LDir;
  TStoreConfig LConfig;
  LConfig.SqlitePath = LDir.filePath(QStringLiteral("h.sqlite"));
  const QString LFolder = LDir.filePath(QStringLiteral("share"));
  ASSERT_TRUE(QDir().mkpath(LFolder));
  QList<TAnchor> LWritten;
  {
    THistoryRecorder LRecorder(LConfig, LDir.filePath(QStringLiteral("outbox.sqlite")), 20, LFolder);
    QObject::connect(&LRecorder, &THistoryRecorder::Written,
                     [&LWritten](const TAnchor& AHead) { LWritten << AHead; });
    LRecorder.RecordRun(SampleRun(QStringLiteral("R1"), 1));
    TAuditEvent LRelease =
        TAuditEvent::Make(QString::fromLatin1(TAuditEvent::Release), QStringLiteral("release 1"));
    LRelease.TestId = QStringLiteral("2026-12-02 / R1 / K7731");
    LRecorder.Record(LRelease);
    LRecorder.Record(TAuditEvent::Make(QStringLiteral("print")));
    LRecorder.Wait();
  }
  // Written is raised for each entry, in the order recorded: the run, the release, the print.
  // LWritten[1] below is therefore the head right after the release.
  ASSERT_EQ(LWritten.size(), 3);
  QFile LFile(THistoryRecorder::AnchorFile(LFolder));
  ASSERT_TRUE(LFile.open(QIODevice::ReadOnly));
  const QStringList LLines = QString::fromUtf8(LFile.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  ASSERT_EQ(LLines.size(), 1) << "only the release";
  // The line starts with the anchor's text up to the first tab; the action and the test follow in
  // further fields. "audit verify" and the Parse() call below take just that first field, so the
  // anchor's own text must not contain a tab.
  EXPECT_TRUE(LLines[0].startsWith(LWritten[1].Text() + QLatin1Char('\t'))) << LLines[0].toStdString();
  EXPECT_TRUE(LLines[0].contains(QStringLiteral("\trelease\t2026-12-02 / R1 / K7731\t")))
      << LLines[0].toStdString();
  TAnchor LAnchor;
  ASSERT_TRUE(TAnchor::Parse(LLines[0].section(QLatin1Char('\t'), 0, 0), LAnchor));
  THistoryStore LStore(LConfig);
  LStore.Open();
  EXPECT_EQ(LStore.VerifyChain({LAnchor}).Anchors, 1);

  // The folder went away (a share no longer mounted): the release is in the
  // store all the same, and the missing anchor is said.
  QDir(LFolder).removeRecursively();
  // The earlier recorder ended with its block, so this one has the outbox to itself. It is given
  // the folder that was just removed.
  THistoryRecorder LRecorder(LConfig, LDir.filePath(QStringLiteral("outbox.sqlite")), 20, LFolder);
  QStringList LNotAnchored;
  QObject::connect(&LRecorder, &THistoryRecorder::NotAnchored,
                   [&LNotAnchored](const QString& AWhy) { LNotAnchored << AWhy; });
  LRecorder.Record(TAuditEvent::Make(QString::fromLatin1(TAuditEvent::Release), QStringLiteral("release 2")));
  LRecorder.Wait();
  ASSERT_EQ(LNotAnchored.size(), 1);
  EXPECT_TRUE(LNotAnchored[0].contains(QStringLiteral("tavrin-anchors.txt")))
      << LNotAnchored[0].toStdString();
  // Three entries from before and the second release. The release is stored even though its anchor
  // failed: the anchor is written after the entry and cannot undo it.
  EXPECT_EQ(LStore.Events(TEventFilter()).size(), 4);
}
