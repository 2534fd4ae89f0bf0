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

#include <benchmark/benchmark.h>

namespace {

QStringList FullPlate() {
  QStringList LLines;
  for (int r = 0; r < 8; ++r) {
    QStringList LFields;
    for (int c = 0; c < 12; ++c) {
      QString LValue = QStringLiteral("0.0%1").arg(50 + c * 3 + r);
      if (c == 5 || c == 6) LValue = QStringList{QStringLiteral("2.80"), QStringLiteral("1.10"), QStringLiteral("0.40"),
                                                 QStringLiteral("0.04")}.value(r, LValue);
      if (r % 2 == 1 && c % 3 == 0) LValue = QStringLiteral("1.2%1").arg(c);
      LFields << LValue;
    }
    LLines << LFields.join(QLatin1Char('\t'));
  }
  return LLines;
}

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
