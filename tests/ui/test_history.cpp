// The run history in the real window, offscreen, on real SQLite files:
// Calculate records the run and the trail records every change, the QC
// trend shows beside the run's QC and on the group report, the History
// window lists, filters, exports and opens runs, shows the Levey-Jennings
// charts with the broken rules, and checks the trail's chain. A store that
// cannot be reached is said once and changes nothing else.
#include "ui_support.h"

#include "core/history/history_recorder.h"
#include "core/history/history_store.h"
#include "core/services.h"
#include "core/settings/options.h"
#include "document/test_document.h"
#include "ui/dialogs.h"
#include "ui/history_link.h"
#include "ui/history_options_page.h"
#include "ui/history_window.h"
#include "ui/main_window.h"
#include "ui/options_dialog.h"
#include "ui/report_dialog.h"
#include "ui/standards_view.h"
#include "ui/subjects_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtCharts/QChartView>
#include <QtCharts/QScatterSeries>

#include <gtest/gtest.h>

#include <cmath>

namespace {

const QString Data = QStringLiteral(TAVRIX_TEST_DATA);

class HistoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProgram();
    TMessages::TakeShown();
    FConfig.SqlitePath = FDir.filePath(QStringLiteral("history.sqlite"));
    GetOption().SetHistoryStore(FConfig);
    GetOption().SetQcBaselineRuns(20);
    FTest = FDir.filePath(QStringLiteral("run.zvd"));
    QFile::copy(Data + QStringLiteral("/example_2tube.zvd"), FTest);
  }
  void TearDown() override {
    GetOption().SetHistoryStore(TStoreConfig());
    GetOption().SetQcBaselineRuns(20);
  }
  // Lets the recorder finish and hand back what it found.
  static void Settle(TvMain& AMain) {
    AMain.History()->Recorder()->Wait();
    QApplication::processEvents();
  }
  QTemporaryDir FDir;
  TStoreConfig FConfig;
  QString FTest;
};

}  // namespace

TEST_F(HistoryTest, CalculateRecordsTheRunAndTheTrailTheChanges) {
  TvMain LMain;
  LMain.SetStartupDialogs(false);
  LMain.show();
  LMain.History()->Reconfigure();
  ASSERT_TRUE(LMain.Document()->Open(FTest));
  Settle(LMain);

  // Opening shows the file's run calculated again, and records none; its
  // trend is checked all the same. Too few runs for a baseline: the view
  // says so under the run's QC.
  THistoryStore LStore(FConfig);
  LStore.Open();
  EXPECT_TRUE(LStore.Runs(TRunFilter()).isEmpty());
  EXPECT_TRUE(LMain.vCalcStd()->TrendText().contains(QStringLiteral("collecting the baseline")))
      << LMain.vCalcStd()->TrendText().toStdString();
  const bool LValid = GetStdCalc().Valid();

  // A value edited and the edit undone: the plate is the file's again, and
  // Calculate records no run. The opened test was calculated: the edit
  // gives its reason.
  const QString LOld = GetRawdata().MatValues(0, 0);
  TMessages::QueueReason(QStringLiteral("Transcription error: A1 typed from the wrong plate"));
  GetRawdata().SetMatValues(0, 0, QStringLiteral("0.999"));
  LMain.Document()->UndoStack()->undo();
  LMain.Document()->UndoStack()->redo();
  LMain.Document()->UndoStack()->undo();
  LMain.Action(QStringLiteral("ActionCalc"))->trigger();
  Settle(LMain);
  EXPECT_TRUE(LStore.Runs(TRunFilter()).isEmpty());

  // Changed and calculated: a run, with what the test holds.
  GetRawdata().SetMatValues(0, 0, QStringLiteral("0.999"));
  LMain.Action(QStringLiteral("ActionCalc"))->trigger();
  LMain.Action(QStringLiteral("ActionCalc"))->trigger();  // the same plate: the same run
  Settle(LMain);
  QList<TRunRecord> LRuns = LStore.Runs(TRunFilter(), true);
  ASSERT_EQ(LRuns.size(), 1);
  EXPECT_EQ(LRuns[0].RunNumber, QStringLiteral("T0305"));
  EXPECT_EQ(LRuns[0].KitBatch, QStringLiteral("B0117"));
  EXPECT_EQ(LRuns[0].RunDate, QDate(2019, 3, 5));
  EXPECT_EQ(LRuns[0].FileName, FTest);
  EXPECT_EQ(LRuns[0].FileSha256, FileSha256(FTest));
  EXPECT_TRUE(LRuns[0].FileChanged);
  EXPECT_EQ(LRuns[0].Valid, GetStdCalc().Valid());
  ASSERT_FALSE(LRuns[0].Subjects.isEmpty());

  // Targets by hand that the run's S1 and S2 lie far from: the next run
  // shows the broken rules beside its QC and the group report prints them.
  const double LS1 = GetStdCalc().HasMeans() ? GetStdCalc().Means()[0] : 1.0;
  TQcTarget LTarget;
  LTarget.KitBatch = QStringLiteral("B0117");
  LTarget.Quantity = qqS1;
  LTarget.Mean = LS1 * 0.5;
  LTarget.Sd = LS1 * 0.05;
  LStore.SetTarget(LTarget);
  LTarget.Quantity = qqS2;
  const double LS2 = GetStdCalc().HasMeans() ? GetStdCalc().Means()[1] : 1.0;
  LTarget.Mean = LS2 * 0.5;
  LTarget.Sd = LS2 * 0.05;
  LStore.SetTarget(LTarget);
  GetRawdata().SetMatValues(0, 0, QStringLiteral("0.998"));
  LMain.Action(QStringLiteral("ActionCalc"))->trigger();
  Settle(LMain);
  // Beside the run's QC, the first rejection and how many more, so that the
  // standard curve keeps its room; a warning beside a rejection of the same
  // quantity says nothing more.
  const QString LTrend = LMain.vCalcStd()->TrendText();
  EXPECT_TRUE(LTrend.startsWith(QStringLiteral("Westgard 1-3s violated: S1 mean, runs T0305 (05/03/2019)")))
      << LTrend.toStdString();
  EXPECT_EQ(LTrend.count(QStringLiteral("Westgard")), 1) << LTrend.toStdString();
  // S2's own 1-3s, and S1 and S2 together beyond 2 SD within the run (2-2s).
  EXPECT_TRUE(LTrend.contains(QStringLiteral("… and 2 more; see Run History, QC Trends."))) << LTrend.toStdString();
  Screenshot(&LMain, QStringLiteral("history-trend-beside-qc"));
  TReportOptions LGroup;
  const TReportDocument LReport =
      TvReport::Document(GetRawdata(), GetStdCalc(), GetMtrlCalculator(), LGroup, cmNil_Antigen);
  EXPECT_TRUE(LReport.Data().QcTrend.join(QLatin1Char('\n')).contains(QStringLiteral("1-3s")))
      << "the group report prints it";
  EXPECT_TRUE(LReport.Data().QcTrend.join(QLatin1Char('\n')).contains(QStringLiteral("S2 mean")))
      << "all of them";
  TReportOptions LSingle;
  LSingle.Type = TReportOptions::rtSingle;
  EXPECT_TRUE(TvReport::Document(GetRawdata(), GetStdCalc(), GetMtrlCalculator(), LSingle, cmNil_Antigen)
                  .Data()
                  .QcTrend.isEmpty());
  // A change to the plate takes the trend away with the results.
  GetRawdata().SetMatValues(0, 0, QStringLiteral("0.997"));
  EXPECT_TRUE(LMain.vCalcStd()->TrendText().isEmpty());
  LMain.Document()->UndoStack()->undo();

  // The trail of this test, in order, with the old and new values.
  Settle(LMain);
  QStringList LActions;
  QString LEdit;
  QString LRedo;
  for (const TAuditEvent& e : LStore.Events(TEventFilter())) {
    LActions << e.Action;
    if (e.Action == QLatin1String("edit value") && LEdit.isEmpty()) LEdit = e.Detail;
    if (e.Action == QLatin1String("redo")) LRedo = e.Detail;
    if (e.Action == QLatin1String("qc target")) continue;  // the lab's targets, not this test's
    EXPECT_TRUE(e.TestId.endsWith(QStringLiteral(" / T0305 / B0117"))) << e.TestId.toStdString();
    EXPECT_EQ(e.TestFile, FTest);
    EXPECT_EQ(e.OsUser, CurrentOsUser());
  }
  EXPECT_EQ(LActions,
            (QStringList{QStringLiteral("open"), QStringLiteral("edit value"), QStringLiteral("undo"),
                         QStringLiteral("redo"), QStringLiteral("undo"), QStringLiteral("edit value"),
                         QStringLiteral("calculate"), QStringLiteral("qc target"),
                         QStringLiteral("qc target"), QStringLiteral("edit value"),
                         QStringLiteral("calculate"), QStringLiteral("edit value"), QStringLiteral("undo")}));
  EXPECT_EQ(LEdit,
            QStringLiteral("A1: %1 -> 0.999; reason: Transcription error: A1 typed from the wrong plate")
                .arg(LOld));
  EXPECT_EQ(LRedo, QStringLiteral("Edit well A1 (edit value: A1: %1 -> 0.999)").arg(LOld));
  EXPECT_TRUE(LStore.VerifyChain().Intact);

  // The History window: runs, filters, export, the trail, the chain.
  TvHistory* LWindow = TvHistory::Show(&LMain, LMain.Document(), LMain.History(), false);
  ASSERT_TRUE(LWindow);
  // The plate changed and calculated again: a second version of the same
  // run, one line with its versions.
  ASSERT_EQ(LWindow->RunTable()->rowCount(), 1) << "one line per run";
  EXPECT_EQ(LStore.Runs(TRunFilter()).size(), 2) << "one record per changed plate calculated";
  const QTableWidgetItem* LWhen = LWindow->RunTable()->item(0, 9);
  EXPECT_TRUE(LWhen->text().endsWith(QStringLiteral("(version 2)"))) << LWhen->text().toStdString();
  EXPECT_TRUE(LWhen->toolTip().startsWith(QStringLiteral("Earlier versions of this run:\n")))
      << LWhen->toolTip().toStdString();
  EXPECT_EQ(LWindow->Runs()[0].Id, LStore.Runs(TRunFilter()).last().Id) << "the latest version";
  struct TFilter {
    const char* Name;
    std::function<void(TvHistory*)> Set;
    int Rows;
  };
  const TFilter LFilters[] = {
      {"invalid runs", [](TvHistory* w) { w->ComboResult()->setCurrentIndex(TRunFilter::rfInvalid); },
       LValid ? 0 : 1},
      {"with a QC trend rule broken (its latest version)",
       [](TvHistory* w) { w->ComboResult()->setCurrentIndex(TRunFilter::rfTrend); }, 1},
      {"any result again", [](TvHistory* w) { w->ComboResult()->setCurrentIndex(TRunFilter::rfAny); }, 1},
      {"from a day after the run",
       [](TvHistory* w) {
         w->EditFrom()->setDate(QDate(2019, 3, 6));
         w->CheckFrom()->setChecked(true);
       },
       0},
      {"up to the run's day",
       [](TvHistory* w) {
         w->CheckFrom()->setChecked(false);
         w->EditTo()->setDate(QDate(2019, 3, 5));
         w->CheckTo()->setChecked(true);
       },
       1},
      {"the batch",
       [](TvHistory* w) {
         w->ComboBatch()->setCurrentIndex(w->ComboBatch()->findText(QStringLiteral("B0117")));
       },
       1},
      {"an operator",
       [](TvHistory* w) {
         w->ComboOperator()->setCurrentIndex(w->ComboOperator()->findText(QStringLiteral("Tech01")));
       },
       1},
  };
  for (const TFilter& LFilter : LFilters) {
    LFilter.Set(LWindow);
    EXPECT_EQ(LWindow->RunTable()->rowCount(), LFilter.Rows) << LFilter.Name;
  }
  const QString LCsv = FDir.filePath(QStringLiteral("runs.csv"));
  TFileDialogs::QueueFileName(LCsv);
  LWindow->findChild<QPushButton*>(QStringLiteral("ButtonExport"))->click();
  QFile LFile(LCsv);
  ASSERT_TRUE(LFile.open(QIODevice::ReadOnly));
  const QStringList LLines =
      QString::fromUtf8(LFile.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  EXPECT_EQ(LLines.size(), 3) << "the run with both its versions";
  EXPECT_TRUE(LLines[0].startsWith(QStringLiteral("run_date,run_number,kit_batch,operator")));
  EXPECT_TRUE(LLines[1].startsWith(QStringLiteral("2019-03-05,T0305,B0117,Tech01,2,")));
  Screenshot(LWindow, QStringLiteral("history-runs"));

  Settle(LMain);
  LWindow->Refresh();
  LWindow->ShowPage(TvHistory::pgTrail);
  EXPECT_EQ(LWindow->TrailTable()->rowCount(), 12) << "the current test's events, the export among them";
  LWindow->VerifyChain();
  EXPECT_TRUE(LWindow->ChainLabel()->text().startsWith(QStringLiteral("The audit trail is intact")))
      << LWindow->ChainLabel()->text().toStdString();
  Screenshot(LWindow, QStringLiteral("history-trail"));
  QSqlQuery(LStore.Database())
      .exec(QStringLiteral("UPDATE audit_events SET detail = 'A1: 0.1 -> 0.2' WHERE seq = 3"));
  LWindow->VerifyChain();
  EXPECT_EQ(
      LWindow->ChainLabel()->text(),
      QStringLiteral("The audit trail is broken at entry 3: entry 3 was changed after it was recorded"));

  // A run's file opened from the list; a file changed since is asked about.
  LWindow->ShowPage(TvHistory::pgRuns);
  LWindow->RunTable()->setCurrentCell(0, 0);
  QFile::remove(FTest);
  TMessages::TakeShown();
  LWindow->OpenSelectedRun();
  const QList<TMessages::TShown> LShown = TMessages::TakeShown();
  ASSERT_EQ(LShown.size(), 1);
  EXPECT_TRUE(LShown[0].Text.contains(QStringLiteral("no longer there")));
  LWindow->close();
}

TEST_F(HistoryTest, LeveyJenningsChartsMarkTheRunsThatBreakARule) {
  SeedDriftingBatch(FConfig);
  TvMain LMain;
  LMain.SetStartupDialogs(false);
  LMain.show();
  LMain.History()->Reconfigure();
  TvHistory* LWindow = TvHistory::Show(&LMain, LMain.Document(), LMain.History(), true);
  ASSERT_TRUE(LWindow);
  LWindow->ComboTrendBatch()->setCurrentIndex(LWindow->ComboTrendBatch()->findText(QStringLiteral("K-LJ")));
  const TQcSeries& LSeries = LWindow->Series();
  ASSERT_EQ(LSeries.Runs().size(), 26);
  EXPECT_TRUE(LSeries.Target(qqS1).Usable());
  EXPECT_EQ(LSeries.Target(qqS1).Runs, 20);
  // S4 never moved: its SD is zero and it has no target; the others do.
  EXPECT_EQ(LWindow->TargetTable()->item(qqS4, 2)->text(), QStringLiteral("20 of 20 runs"));
  EXPECT_EQ(LWindow->TargetTable()->item(qqS1, 2)->text(), QStringLiteral("first 20 runs"));
  auto* LBroken =
      LWindow->Chart(qqS1)->chart()->findChild<QScatterSeries*>(QStringLiteral("SeriesViolations"));
  ASSERT_TRUE(LBroken);
  EXPECT_GE(LBroken->count(), 1);
  const QStringList LTexts = LWindow->ViolationTexts();
  EXPECT_TRUE(LTexts.filter(QStringLiteral("S1 mean")).size() >= 2)
      << LTexts.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(LTexts.first().contains(QStringLiteral("L26 (26/10/2026)"))) << "newest first";
  LWindow->resize(1200, 760);
  QApplication::processEvents();
  Screenshot(LWindow, QStringLiteral("history-levey-jennings"));

  // Targets by hand: a bad entry stores nothing, a good one is used.
  LWindow->TargetTable()->item(qqS2, 0)->setText(QStringLiteral("0.6"));
  LWindow->TargetTable()->item(qqS2, 1)->setText(QStringLiteral("-1"));
  TMessages::TakeShown();
  LWindow->SaveTargets();
  EXPECT_EQ(TMessages::TakeShown().size(), 1);
  THistoryStore LStore(FConfig);
  LStore.Open();
  EXPECT_TRUE(LStore.Targets(QStringLiteral("K-LJ")).isEmpty());
  LWindow->TargetTable()->item(qqS2, 1)->setText(QStringLiteral("0.001"));
  // Without a reason nothing changes; with one, each change is in the trail
  // with it.
  LWindow->SaveTargets();
  EXPECT_TRUE(LStore.Targets(QStringLiteral("K-LJ")).isEmpty()) << "no reason given";
  TMessages::QueueReason(QStringLiteral("new kit lot, targets from the insert"));
  LWindow->SaveTargets();
  EXPECT_EQ(LStore.Targets(QStringLiteral("K-LJ")).size(), 5) << "every quantity with a target but S4";
  EXPECT_EQ(LWindow->TargetTable()->item(qqS2, 2)->text(), QStringLiteral("by hand"));
  const auto LTargetEntries = [&LStore] {
    QStringList LDetails;
    for (const TAuditEvent& e : LStore.Events(TEventFilter()))
      if (e.Action == QLatin1String("qc target")) LDetails << e.Detail;
    return LDetails;
  };
  EXPECT_EQ(LTargetEntries().size(), 5);
  EXPECT_EQ(LTargetEntries().filter(QStringLiteral("new kit lot, targets from the insert")).size(), 5);
  // Saved again unchanged: no entry, nothing asked.
  TMessages::TakeShown();
  LWindow->SaveTargets();
  EXPECT_EQ(LTargetEntries().size(), 5);
  EXPECT_EQ(TMessages::TakeShown().size(), 1) << "said that nothing changed";
  LWindow->UseBaseline();
  EXPECT_EQ(LStore.Targets(QStringLiteral("K-LJ")).size(), 5) << "no reason given";
  TMessages::QueueReason(QStringLiteral("back to the lab's own baseline"));
  LWindow->UseBaseline();
  EXPECT_TRUE(LStore.Targets(QStringLiteral("K-LJ")).isEmpty());
  EXPECT_EQ(LTargetEntries().filter(QStringLiteral("back to the lab's own baseline")).size(), 5);
  LWindow->close();
}

TEST_F(HistoryTest, AnUnreachableStoreIsSaidOnceAndChangesNothingElse) {
  TStoreConfig LShared;
  LShared.Kind = TStoreConfig::skPostgres;
  LShared.Host = FDir.filePath(QStringLiteral("no-server-here"));
  LShared.Database = QStringLiteral("tavrin");
  LShared.User = QStringLiteral("lab");
  GetOption().SetHistoryStore(LShared);
  const QString LOutbox = THistoryRecorder::DefaultOutboxPath(LShared);
  {
    TvMain LMain;
    LMain.SetStartupDialogs(false);
    LMain.show();
    LMain.History()->Reconfigure();
    ASSERT_TRUE(LMain.Document()->Open(FTest));
    GetRawdata().SetMatValues(0, 0, QStringLiteral("0.999"));
    LMain.Action(QStringLiteral("ActionCalc"))->trigger();
    Settle(LMain);
    const QList<TMessages::TShown> LShown = TMessages::TakeShown();
    ASSERT_EQ(LShown.size(), 1) << "said once";
    EXPECT_TRUE(LShown[0].Text.contains(QStringLiteral("cannot be reached")));
    EXPECT_TRUE(LMain.AnalyzeTabShown()) << "the results are there all the same";
    EXPECT_TRUE(LMain.findChild<QLabel*>(QStringLiteral("StatusHistory"))->isVisible());
    EXPECT_TRUE(LMain.vCalcStd()->TrendText().contains(QStringLiteral("kept")));
    // The History window says why it cannot read the store, and lists the
    // run this computer keeps for it, marked as not yet there.
    TvHistory* LWindow = TvHistory::Show(&LMain, LMain.Document(), LMain.History(), false);
    EXPECT_FALSE(LWindow->ProblemText().isEmpty());
    ASSERT_EQ(LWindow->RunTable()->rowCount(), 1);
    EXPECT_EQ(LWindow->WaitingCount(), 1);
    EXPECT_EQ(LWindow->Runs()[0].RunNumber, GetRawdata().Properties().RunNumber());
    const int LCalculated = LWindow->RunTable()->columnCount() - 3;
    EXPECT_TRUE(
        LWindow->RunTable()->item(0, LCalculated)->text().contains(QStringLiteral("not yet in the store")))
        << LWindow->RunTable()->item(0, LCalculated)->text().toStdString();
    EXPECT_TRUE(LWindow->StoreText().contains(
        QStringLiteral("waiting on this computer until the store takes them: 1")))
        << LWindow->StoreText().toStdString();
    // The driver's long message is one line of the window, whole in its
    // tip; the window stays on its screen.
    Settle(LMain);
    EXPECT_LE(LWindow->frameGeometry().width(), LWindow->screen()->availableGeometry().width());
    const auto* LStore = LWindow->findChild<TElidingLabel*>(QStringLiteral("LabelStore"));
    ASSERT_NE(LStore, nullptr);
    EXPECT_TRUE(LStore->FullText().contains(LWindow->ProblemText().simplified().left(20)));
    EXPECT_LE(LStore->fontMetrics().horizontalAdvance(LStore->text()), LStore->width());
    LWindow->close();
  }
  // Kept on this computer: the open, the edit, the calculate and its run
  // (opening records none).
  QSqlDatabase LOutboxDb =
      QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("outbox-check"));
  LOutboxDb.setDatabaseName(LOutbox);
  ASSERT_TRUE(LOutboxDb.open());
  QSqlQuery LCount(LOutboxDb);
  ASSERT_TRUE(LCount.exec(QStringLiteral("SELECT kind, COUNT(*) FROM outbox GROUP BY kind ORDER BY kind")));
  QStringList LKinds;
  while (LCount.next())
    LKinds << QStringLiteral("%1 %2").arg(LCount.value(0).toString()).arg(LCount.value(1).toInt());
  EXPECT_EQ(LKinds, (QStringList{QStringLiteral("event 2"), QStringLiteral("run 1")}))
      << "the run with its calculate entry";
  LCount = QSqlQuery();
  LOutboxDb.close();
  LOutboxDb = QSqlDatabase();
  QSqlDatabase::removeDatabase(QStringLiteral("outbox-check"));
  for (const QString& LSuffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
    QFile::remove(LOutbox + LSuffix);
}

TEST_F(HistoryTest, OptionsStoreTheSharedStoreButNeverAPassword) {
  struct TCase {
    const char* Options;
    bool Stored;
  };
  const TCase LCases[] = {{"password=secret", false},
                          {"host=other", false},
                          {"sslmode=verify-full sslrootcert=/etc/ca.pem", true}};
  for (const TCase& LCase : LCases) {
    GetOption().SetHistoryStore(FConfig);
    TvOption LDialog;
    TvHistoryOptions* LPage = LDialog.HistoryPage();
    LPage->RadioShared()->setChecked(true);
    LPage->EditHost()->setText(QStringLiteral("db.lab"));
    LPage->EditDatabase()->setText(QStringLiteral("tavrin"));
    LPage->EditUser()->setText(QStringLiteral("lab"));
    LPage->EditOptions()->setText(QString::fromLatin1(LCase.Options));
    LPage->EditBaseline()->setValue(15);
    TMessages::TakeShown();
    EXPECT_EQ(LPage->Apply(), LCase.Stored) << LCase.Options;
    EXPECT_EQ(TMessages::TakeShown().size(), LCase.Stored ? 0 : 1) << LCase.Options;
    const TStoreConfig LStored = GetOption().HistoryStore();
    EXPECT_EQ(LStored.Kind == TStoreConfig::skPostgres, LCase.Stored) << LCase.Options;
    if (LCase.Stored) {
      EXPECT_EQ(LStored.Host, QStringLiteral("db.lab"));
      EXPECT_EQ(LStored.Options, QString::fromLatin1(LCase.Options));
      EXPECT_EQ(GetOption().QcBaselineRuns(), 15);
    }
    if (LCase.Stored) Screenshot(&LDialog, QStringLiteral("options-history"));
  }
  // The anchor folder: one that is not there is refused and nothing is
  // stored; an existing one is kept as an absolute path.
  GetOption().SetHistoryStore(FConfig);
  GetOption().SetAnchorFolder(QString());
  for (const bool LThere : {false, true}) {
    TvOption LDialog;
    TvHistoryOptions* LPage = LDialog.HistoryPage();
    LPage->EditAnchorFolder()->setText(LThere ? FDir.path() : FDir.filePath(QStringLiteral("no-such-share")));
    TMessages::TakeShown();
    EXPECT_EQ(LPage->Apply(), LThere);
    EXPECT_EQ(TMessages::TakeShown().size(), LThere ? 0 : 1);
    EXPECT_EQ(GetOption().AnchorFolder(), LThere ? QFileInfo(FDir.path()).absoluteFilePath() : QString());
    if (LThere) {
      LDialog.findChild<QTabBar*>(QStringLiteral("Pages"))->setCurrentIndex(TvOption::pgHistory);
      Screenshot(&LDialog, QStringLiteral("options-history-anchors"));
    }
  }
  GetOption().SetAnchorFolder(QString());
}
