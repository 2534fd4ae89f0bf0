// Timing of the group report of a full two-tube plate (44 subjects) to PDF.
// Run by hand.
#include "core/calc/subjects.h"
#include "core/calc/standards.h"
#include "core/plate/plate.h"
#include "core/results/report_data.h"
#include "core/results/results.h"
#include "core/services.h"
#include "report/report_document.h"

#include <QGuiApplication>

#include "bench_plates.h"

#include <benchmark/benchmark.h>

namespace {

void BM_GroupReportPdf(benchmark::State& AState) {
  TRawdataContainer LData;
  TStdCalc LStd;
  TMtrlCalculator LMtrl;
  LData.Paste(FullPlate());
  LData.AssignDefault(cmNil_Antigen);
  // The analysis runs once before the loop. Each pass then times gathering the report data, laying
  // out the document and producing the PDF bytes.
  RunAnalysis(LData, LStd, LMtrl);
  for (auto _ : AState) {
    TReportOptions LOptions;
    LOptions.WithPictures = true;
    // The kit passed here must be the one the plate was laid out with.
    const TReportDocument LDocument(TReportData::ForReport(LData, LStd, LMtrl, LOptions, cmNil_Antigen), LOptions);
    benchmark::DoNotOptimize(ReportPdfBytes(LDocument).size());
  }
}
BENCHMARK(BM_GroupReportPdf)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  InitializeModels();
  // Drawing text needs Qt's fonts, which require a live QGuiApplication.
  QGuiApplication LApp(argc, argv);
  // The benchmark pastes readings written with dots, so the separator has to be set before the
  // benchmarks run.
  FormatSettings().DecimalSeparator = QLatin1Char('.');
  ::benchmark::Initialize(&argc, argv);
  ::benchmark::RunSpecifiedBenchmarks();
  return 0;
}
