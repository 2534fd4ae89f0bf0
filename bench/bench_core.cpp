// Timing of the core pipeline pieces; run by hand, not as a test.
#include "m.rawdata.h"

#include <benchmark/benchmark.h>

namespace {

QStringList FullPlate() {
  QStringList LLines;
  for (int r = 0; r < 8; ++r) {
    QStringList LFields;
    for (int c = 0; c < 12; ++c) LFields << QStringLiteral("0.%1%2").arg(c + 10).arg(r + 1);
    LLines << LFields.join(QLatin1Char('\t'));
  }
  return LLines;
}

void BM_PasteAndDefaultLayout(benchmark::State& AState) {
  FormatSettings().DecimalSeparator = QLatin1Char('.');
  const QStringList LPlate = FullPlate();
  TRawdataContainer LData;
  for (auto _ : AState) {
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

}  // namespace

BENCHMARK_MAIN();
