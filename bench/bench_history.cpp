// Timing of the run history: recording a calculated 44-subject run into the
// SQLite store (aim: well under 20 ms), and opening the History window on
// its QC trends with 1,000 runs of a kit batch recorded (aim: under
// 200 ms). Run by hand.
#include "core/calc/standards.h"
#include "core/calc/subjects.h"
#include "core/history/history_store.h"
#include "core/plate/plate.h"
#include "core/results/results.h"
#include "core/services.h"
#include "core/settings/localisation.h"
#include "core/settings/options.h"
#include "ui/history_window.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "bench_plates.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

void BM_RecordCalculatedRun(benchmark::State& AState) {
  TRawdataContainer LData;
  TStdCalc LStd;
  TMtrlCalculator LMtrl;
  LData.Paste(FullPlate());
  LData.AssignDefault(cmNil_Antigen);
  TGeneralInfo LInfo;
  LInfo.SetRunNumber(QStringLiteral("R-1"));
  LInfo.SetKitBatchNumber(QStringLiteral("K7731"));
  LInfo.SetOperator(QStringLiteral("J. Park"));
  LData.AssignProperties(LInfo);
  RunAnalysis(LData, LStd, LMtrl);
  // Declared before the store, so the folder is removed only after the store that uses its file is
  // destroyed.
  QTemporaryDir LDir;
  TStoreConfig LConfig;
  LConfig.SqlitePath = LDir.filePath(QStringLiteral("history.sqlite"));
  THistoryStore LStore(LConfig);
  LStore.Open();
  const TRunRecord LRun = TRunRecord::FromCalculation(LData, LStd, LMtrl, QString(), true);
  // The plate has 8 x 12 = 96 wells. The standards take 8 of them, and the other 88 at two wells a
  // subject give 44. On a mismatch the error is reported and the timing loop runs no passes.
  if (LRun.Subjects.size() != 44) AState.SkipWithError("the plate does not hold 44 subjects");
  for (auto _ : AState) {
    // What the recorder does per Calculate: the run, its trend check, the entry.
    TRunRecord LCopy = LRun;
    // Each pass stores its own copy, so LRun stays the unchanged template. The trend check looks
    // the run up by LCopy.Id, so it has to follow AddRun.
    LStore.AddRun(LCopy);
    const TTrendCheck LCheck = LStore.Series(LCopy.KitBatch, 20).Check(LCopy.Id);
    TAuditEvent LEvent =
        TAuditEvent::Make(QString::fromLatin1(TAuditEvent::Calculate), QStringLiteral("valid run"));
    LStore.Append(LEvent);
    benchmark::DoNotOptimize(LCheck.Violations.size());
  }
}
// The store is not emptied between passes. The fixed count limits how many runs are added to it,
// where a count chosen by the library would vary with the speed of the machine.
BENCHMARK(BM_RecordCalculatedRun)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_OpenTrendsOn1000Runs(benchmark::State& AState) {
  QTemporaryDir LDir;
  TStoreConfig LConfig;
  LConfig.SqlitePath = LDir.filePath(QStringLiteral("history.sqlite"));
  {
    // The inner block destroys this store before the timing starts, so the window opens the
    // history through LConfig alone.
    THistoryStore LStore(LConfig);
    LStore.Open();
    for (int i = 0; i < 1000; ++i) {
      TRunRecord LRun;
      LRun.RecordedUtc = QDateTime(QDate(2024, 1, 1), QTime(8, 0), Qt::UTC).addDays(i);
      LRun.RunDate = QDate(2024, 1, 1).addDays(i);
      LRun.RunNumber = QStringLiteral("R%1").arg(i);
      // One batch for every run puts all 1,000 in a single series, which the size check in the
      // loop depends on.
      LRun.KitBatch = QStringLiteral("K1");
      LRun.Operator = QStringLiteral("Tech");
      // Sines and cosines of the run index give values that scatter yet repeat exactly from one
      // execution to the next. The first mean, for example, stays between 1.15 and 1.25, and run 0
      // has 1.2, 0.63, 0.3 and 0.05.
      LRun.Means = {1.2 + std::sin(i) * 0.05, 0.6 + std::cos(i) * 0.03, 0.3,
                    0.05 + std::sin(i * 0.3) * 0.005};
      LRun.R = 0.995 + std::sin(i * 0.7) * 0.002;
      LRun.CurveSlope = 0.98 + std::cos(i * 0.9) * 0.01;
      LRun.Valid = true;
      for (int s = 0; s < 44; ++s)
        LRun.Subjects << TSubjectRecord{s,
                                        QStringLiteral("S%1").arg(s),
                                        2,
                                        QStringLiteral("0.10"),
                                        QStringLiteral("0.30"),
                                        QString(),
                                        QStringLiteral("0.20"),
                                        QString(),
                                        QStringLiteral("NEGATIVE")};
      LStore.AddRun(LRun);
    }
  }
  for (auto _ : AState) {
    // The window is built and destroyed inside the loop, so each pass pays the full cost of
    // opening it, reading the series included.
    TvHistory LWindow(nullptr, LConfig, nullptr);
    LWindow.ShowPage(TvHistory::pgTrends);
    // Shown and painted once, as the user first sees it.
    benchmark::DoNotOptimize(LWindow.grab().width());
    if (LWindow.Series().Runs().size() != 1000) AState.SkipWithError("the series is not complete");
  }
}
BENCHMARK(BM_OpenTrendsOn1000Runs)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
  // A platform chosen by the caller is kept. The variable must be set before QApplication is
  // constructed, which is when Qt reads it.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir LHome;
  // Home and configuration point to a temporary folder before the option and localisation services
  // are made, which keeps the user's own settings out of the timing.
  qputenv("HOME", LHome.path().toUtf8());
  qputenv("XDG_CONFIG_HOME", (LHome.path() + QStringLiteral("/.config")).toUtf8());
  QStandardPaths::setTestModeEnabled(true);
  InitializeModels();
  QApplication LApp(argc, argv);
  auto LI18n = std::make_unique<TsvcI18n>();
  auto LOption = std::make_unique<TsvcOption>();
  SetServices(LOption.get(), LI18n.get());
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  // SetServices was given plain pointers, so they are cleared before the unique_ptrs destroy the
  // services on return.
  SetServices(nullptr, nullptr);
  return 0;
}
