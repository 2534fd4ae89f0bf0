// Timing of the group report of a full two-tube plate (44 subjects) to PDF.
// Run by hand.
#include "m.calc.mtrl.h"
#include "m.calc.std.h"
#include "m.rawdata.h"
#include "m.report.h"
#include "m.results.h"
#include "svc.h"
#include "v.calc.std.h"
#include "v.rawdata.h"
#include "v.report.pages.h"

#include <QApplication>

#include "bench_plates.h"

#include <benchmark/benchmark.h>

namespace {

void BM_GroupReportPdf(benchmark::State& AState) {
  TRawdataContainer LData;
  TStdCalc LStd;
  TMtrlCalculator LMtrl;
  LData.Paste(FullPlate());
  LData.AssignDefault(cmNil_Antigen);
  RunAnalysis(LData, LStd, LMtrl);
  for (auto _ : AState) {
    const TReportData LReport = TReportData::Build(LData, LStd, LMtrl, cmNil_Antigen, TvCalcStd::ResultTextOf(LStd));
    TReportOptions LOptions;
    LOptions.WithPictures = true;
    const TReportDocument LDocument(LReport, LOptions, TPlateLook::PlateImage(LData, 2),
                                    TvCalcStd::ChartImage(LStd, 592, 432, 2));
    benchmark::DoNotOptimize(ReportPdfBytes(LDocument).size());
  }
}
BENCHMARK(BM_GroupReportPdf)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  InitializeModels();
  QApplication LApp(argc, argv);
  FormatSettings().DecimalSeparator = QLatin1Char('.');
  ::benchmark::Initialize(&argc, argv);
  ::benchmark::RunSpecifiedBenchmarks();
  return 0;
}
