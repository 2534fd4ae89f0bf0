// Timing of the core pipeline pieces; run by hand, not as a test.
#include "core/calc/subjects.h"
#include "core/calc/standards.h"
#include "core/plate/plate.h"
#include "core/results/results.h"

#include "bench_plates.h"

#include <benchmark/benchmark.h>

namespace {

void BM_PasteAndDefaultLayout(benchmark::State& AState) {
  // FullPlate writes its readings with a dot, such as 0.101, so the shared decimal separator is
  // set to match before the paste.
  FormatSettings().DecimalSeparator = QLatin1Char('.');
  const QStringList LPlate = FullPlate();
  TRawdataContainer LData;
  for (auto _ : AState) {
    // The container is reused, so clearing it makes each pass lay out a new plate instead of
    // pasting over the last one.
    LData.Clear(true);
    LData.Paste(LPlate);
    LData.AssignDefault(cmNil_Antigen);
    benchmark::DoNotOptimize(LData.CellCount());
  }
}
BENCHMARK(BM_PasteAndDefaultLayout)->Unit(benchmark::kMicrosecond);

void BM_SaveAndLoad(benchmark::State& AState) {
  FormatSettings().DecimalSeparator = QLatin1Char('.');
  FormatSettings().DateSeparator = QLatin1Char('/');
  // Paste and layout happen once, outside the loop, so the time covers only writing the bytes and
  // reading them back. LLoaded is kept between passes, so from the second pass on a load also
  // replaces the plate already there.
  TRawdataContainer LData;
  LData.Paste(FullPlate());
  LData.AssignDefault(cmNil_Antigen_Mitogen);
  TRawdataContainer LLoaded;
  for (auto _ : AState) {
    const QByteArray LBytes = LData.SaveToBytes(true);
    LLoaded.LoadFromBytes(LBytes, QStringLiteral("bench.zvd"));
    benchmark::DoNotOptimize(LLoaded.CellCount());
  }
}
BENCHMARK(BM_SaveAndLoad)->Unit(benchmark::kMicrosecond);

void BM_WholePipeline(benchmark::State& AState) {
  const QStringList LPlate = FullPlate();
  TRawdataContainer LData;
  TStdCalc LStd;
  TMtrlCalculator LMtrl;
  for (auto _ : AState) {
    LData.Clear(true);
    LData.Paste(LPlate);
    LData.AssignDefault(cmNil_Antigen);
    // RunAnalysis has to come before the exports, which read LStd and LMtrl. The table is built
    // for the same kit that laid out the plate.
    RunAnalysis(LData, LStd, LMtrl);
    const QString LStdText = StdExportText(LData, LStd);
    const QString LResults = MtrlExportText(LData, LStd, TMtrlTable::Build(cmNil_Antigen, LMtrl, LData.IDArray()));
    benchmark::DoNotOptimize(LStdText.size() + LResults.size());
  }
}
BENCHMARK(BM_WholePipeline)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
