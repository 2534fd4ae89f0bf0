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
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Stops the shared server when the tests are over.
class TPgEnvironment : public ::testing::Environment {
 public:
  void TearDown() override { TPgServer::Shared().Stop(); }
};
[[maybe_unused]] const ::testing::Environment* const GPgEnvironment =
    ::testing::AddGlobalTestEnvironment(new TPgEnvironment);

enum class TKind { Sqlite, Postgres };

std::string KindName(const ::testing::TestParamInfo<TKind>& AInfo) {
  return AInfo.param == TKind::Sqlite ? "Sqlite" : "Postgres";
}

TRunRecord SampleRun(const QString& ANumber, int ADay, double AS1 = 1.2) {
  TRunRecord LRun;
  LRun.RecordedUtc = QDateTime(QDate(2026, 12, 1 + ADay), QTime(9, 30, 15, 250), Qt::UTC);
  LRun.RunDate = QDate(2026, 12, 1 + ADay);
  LRun.RunNumber = ANumber;
  LRun.KitBatch = QStringLiteral("K7731");
  LRun.Operator = QStringLiteral("J. Park");
  LRun.KitKind = QStringLiteral("2");
  LRun.Means = {AS1, 0.61, 0.33, 0.052};
  LRun.Sds = {0.02, 0.01, 0.005, 0.001};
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

void ExpectSameNumber(double A, double B, const char* AWhat) {
  if (std::isnan(B))
    EXPECT_TRUE(std::isnan(A)) << AWhat;
  else
    EXPECT_DOUBLE_EQ(A, B) << AWhat;
}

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

class StoreTest : public ::testing::TestWithParam<TKind> {
 protected:
  void SetUp() override {
    if (GetParam() == TKind::Postgres) {
      ASSERT_TRUE(TPgServer::Shared().Start()) << TPgServer::Shared().Error().toStdString();
    }
  }
  // A new, empty store of the kind under test.
  TStoreConfig NewStore() {
    if (GetParam() == TKind::Postgres) return TPgServer::Shared().NewDatabase();
    TStoreConfig LConfig;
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
  TRunRecord LSecond = SampleRun(QStringLiteral("R2"), 3);
  LSecond.Operator = QStringLiteral("A. Lee");
  LSecond.KitBatch = QStringLiteral("K8000");
  LSecond.Valid = false;
  LSecond.FailedCriteria = QStringLiteral("S1 Mean Low");
  LSecond.Subjects.removeFirst();
  TRunRecord LThird = SampleRun(QStringLiteral("R3"), 5);
  LThird.Subjects[0].Result = QStringLiteral("INDETERMINATE");
  for (TRunRecord* r : {&LFirst, &LSecond, &LThird}) ASSERT_GT(LStore.AddRun(*r), 0);

  ExpectSameRun(LStore.Run(LFirst.Id), LFirst);
  EXPECT_THROW(LStore.Run(9999), EHistoryError);

  struct TCase {
    const char* Name;
    TRunFilter Filter;
    QStringList Runs;
  };
  auto F = [](auto AChange) {
    TRunFilter LFilter;
    AChange(LFilter);
    return LFilter;
  };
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
  for (const TCase& LCase : LCases) {
    QStringList LFound;
    for (const TRunRecord& LRun : LStore.Runs(LCase.Filter)) LFound << LRun.RunNumber;
    EXPECT_EQ(LFound, LCase.Runs) << LCase.Name;
  }
  EXPECT_EQ(LStore.KitBatches(), (QStringList{QStringLiteral("K7731"), QStringLiteral("K8000")}));
  EXPECT_EQ(LStore.Operators(), (QStringList{QStringLiteral("A. Lee"), QStringLiteral("J. Park")}));

  // Targets entered by hand replace the baseline of their quantity.
  TQcTarget LTarget;
  LTarget.KitBatch = QStringLiteral("K7731");
  LTarget.Quantity = qqS2;
  LTarget.Mean = 0.6;
  LTarget.Sd = 0.02;
  LStore.SetTarget(LTarget);
  LTarget.Sd = 0.03;
  LStore.SetTarget(LTarget);
  const QList<TQcTarget> LTargets = LStore.Targets(QStringLiteral("K7731"));
  ASSERT_EQ(LTargets.size(), 1);
  EXPECT_DOUBLE_EQ(LTargets[0].Sd, 0.03);
  EXPECT_TRUE(LStore.Series(QStringLiteral("K7731"), 20).Target(qqS2).Manual);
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
    QSqlQuery(LStore.Database()).exec(QStringLiteral("UPDATE schema_version SET version = 99"));
  }
  THistoryStore LStore(LConfig);
  try {
    LStore.Open();
    FAIL() << "a store of a newer schema was opened";
  } catch (const EHistoryError& e) {
    EXPECT_TRUE(e.Message().contains(QStringLiteral("newer Tavrin (schema 99"))) << e.Message().toStdString();
  }
  EXPECT_FALSE(LStore.IsOpen());
}

TEST_P(StoreTest, AuditTrailIsReadBackAndItsChainFindsEditsAndDeletions) {
  struct TCase {
    const char* Name;
    const char* Tamper;  // run against the store after six events
    qint64 BrokenAt;     // 0: intact
    const char* Problem;
  };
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
    THistoryStore LStore(NewStore());
    LStore.Open();
    QList<TAuditEvent> LWritten;
    const char* const LActions[] = {TAuditEvent::Create, TAuditEvent::EditValue, TAuditEvent::Calculate,
                                    TAuditEvent::Save,   TAuditEvent::Print,     TAuditEvent::SendToLis};
    for (int i = 0; i < 6; ++i) {
      TAuditEvent LEvent = TAuditEvent::Make(QString::fromLatin1(LActions[i]),
                                             QStringLiteral("B3: 0.512 -> 0.521 #%1").arg(i));
      LEvent.Session = i < 4 ? QStringLiteral("s-1") : QStringLiteral("s-2");
      LEvent.TestId = QStringLiteral("2026-12-01 / R1 / K7731");
      LEvent.TestFile = i == 5 ? QStringLiteral("/data/a.zvd") : QString();
      EXPECT_EQ(LStore.Append(LEvent), i + 1);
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
        EXPECT_EQ(LRead[i].PrevHash, i == 0 ? TAuditEvent::Genesis() : LWritten[i - 1].Hash);
      }
      TEventFilter LFilter;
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
    LProcess->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList LArgs = LConfig.Kind == TStoreConfig::skSqlite
                            ? QStringList{QStringLiteral("sqlite"), LConfig.SqlitePath}
                            : QStringList{QStringLiteral("postgres"), LConfig.Host, LConfig.Database};
    LArgs << QString::fromLatin1(LTag) << QString::number(Runs) << QString::number(Events);
    LProcess->start(QStringLiteral(TAVRIX_HISTORY_WRITER), LArgs);
    LWriters << LProcess;
  }
  for (QProcess* LProcess : LWriters) {
    EXPECT_TRUE(LProcess->waitForFinished(300000));
    EXPECT_EQ(LProcess->exitCode(), 0);
    delete LProcess;
  }
  THistoryStore LStore(LConfig);
  LStore.Open();
  for (const char* LTag : {"ws1", "ws2"}) {
    TRunFilter LFilter;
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
  EXPECT_EQ(LCheck.Events, 2 * Events);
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
  LRecorder.Wait();
  ASSERT_EQ(LChecks.size(), 12);
  EXPECT_FALSE(LChecks[8].Checked);
  EXPECT_TRUE(LChecks[11].Rejects());
  THistoryStore LStore(LConfig);
  LStore.Open();
  const QList<TRunRecord> LRuns = LStore.Runs(TRunFilter());
  ASSERT_EQ(LRuns.size(), 12);
  EXPECT_EQ(LRuns[11].Trend,
            QStringLiteral("1-2s S1: R12 (12/12/2026)\n2-2s S1: R11 (11/12/2026), R12 (12/12/2026)"));
  EXPECT_EQ(LStore.Events(TEventFilter()).size(), 1);
  EXPECT_TRUE(LRecorder.Reachable());
}

INSTANTIATE_TEST_SUITE_P(BothStores, StoreTest, ::testing::Values(TKind::Sqlite, TKind::Postgres), KindName);

TEST(StoreConfigTest, NoPasswordAndOnlyKnownSettingsPassThrough) {
  struct TCase {
    const char* Options;
    const char* Problem;  // "" when accepted
  };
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
  EXPECT_EQ(LConfig.DriverOptions(), QStringLiteral("sslmode=require;connect_timeout=5"));
}

// The shared store is down when the program starts: what the window records
// is kept locally, said once, survives the program's end, and is sent when
// the store is back -- all of it, in one unbroken chain.
TEST(RecorderTest, SharedStoreDownAtStartAndComingBackLosesNothing) {
  TPgServer LServer;
  QTemporaryDir LDir;
  const QString LOutbox = LDir.filePath(QStringLiteral("outbox.sqlite"));
  // The server's folder exists, its server does not run yet.
  ASSERT_TRUE(LServer.Start()) << LServer.Error().toStdString();
  const TStoreConfig LConfig = LServer.NewDatabase();
  LServer.Stop();
  {
    THistoryRecorder LRecorder(LConfig, LOutbox, 20);
    int LDown = 0;
    QObject::connect(&LRecorder, &THistoryRecorder::StoreDown, [&LDown] { ++LDown; });
    QList<TTrendCheck> LChecks;
    for (int i = 0; i < 3; ++i) {
      LRecorder.Record(
          TAuditEvent::Make(QString::fromLatin1(TAuditEvent::EditValue), QStringLiteral("edit %1").arg(i)));
      LRecorder.RecordRun(SampleRun(QStringLiteral("R%1").arg(i), i),
                          [&LChecks](const TTrendCheck& c) { LChecks << c; });
    }
    LRecorder.Wait();
    EXPECT_EQ(LDown, 1) << "said once, not once per entry";
    EXPECT_FALSE(LRecorder.Reachable());
    ASSERT_EQ(LChecks.size(), 3);
    EXPECT_TRUE(LChecks[0].Note.Text().contains(QStringLiteral("cannot be reached")))
        << LChecks[0].Note.Text().toStdString();
  }  // the program ends while the store is still down
  EXPECT_TRUE(QFileInfo::exists(LOutbox));

  ASSERT_TRUE(LServer.Start()) << LServer.Error().toStdString();
  THistoryRecorder LRecorder(LConfig, LOutbox, 20);
  QList<int> LBack;
  QObject::connect(&LRecorder, &THistoryRecorder::StoreBack, [&LBack](int ASent) { LBack << ASent; });
  LRecorder.Record(TAuditEvent::Make(QString::fromLatin1(TAuditEvent::Save), QStringLiteral("after")));
  LRecorder.Wait();
  THistoryStore LStore(LConfig);
  LStore.Open();
  const QList<TAuditEvent> LEvents = LStore.Events(TEventFilter());
  ASSERT_EQ(LEvents.size(), 4);
  EXPECT_EQ(LEvents[0].Detail, QStringLiteral("edit 0"));
  EXPECT_EQ(LEvents[2].Detail, QStringLiteral("edit 2"));
  EXPECT_EQ(LEvents[3].Detail, QStringLiteral("after"));
  EXPECT_EQ(LStore.Runs(TRunFilter(), true).size(), 3);
  EXPECT_EQ(LStore.Run(1).Subjects.size(), 2);
  EXPECT_TRUE(LStore.VerifyChain().Intact);
  EXPECT_TRUE(LRecorder.Reachable());

  // Down again while running, then back on a retry: said once more, sent.
  LServer.Stop();
  int LDown = 0;
  QObject::connect(&LRecorder, &THistoryRecorder::StoreDown, [&LDown] { ++LDown; });
  LStore.Close();
  LRecorder.Record(TAuditEvent::Make(QString::fromLatin1(TAuditEvent::Print), QStringLiteral("while down")));
  LRecorder.Wait();
  EXPECT_EQ(LDown, 1);
  ASSERT_TRUE(LServer.Start());
  LRecorder.Retry();
  LRecorder.Wait();
  EXPECT_EQ(LBack, QList<int>{1});
  THistoryStore LAgain(LConfig);
  LAgain.Open();
  EXPECT_EQ(LAgain.Events(TEventFilter()).size(), 5);
  EXPECT_TRUE(LAgain.VerifyChain().Intact);
}
