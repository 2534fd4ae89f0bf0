// Workbooks whose rows are sparse: a cell far to the right in each of a
// million rows, about 5 MB zipped. The reader counts what it would keep
// (every row from column A to its last cell) before keeping it, so such a
// workbook is refused within a second or two and a few hundred MB at most;
// kept whole, the one with column IV took 7.9 GB. Run by hand, not as a
// test; peak_rss_mb is the process's high-water mark after each benchmark.
#include "core/import/xlsx_quazip.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <QBuffer>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

void Put(QuaZip& AZip, const QString& AName, const QByteArray& AData) {
  QuaZipFile LFile(&AZip);
  LFile.open(QIODevice::WriteOnly, QuaZipNewInfo(AName));
  LFile.write(AData);
  LFile.close();
}

// One sheet, one cell in AColumn ("IV", "A") on each of ARows rows.
QByteArray SparseWorkbook(int ARows, const char* AColumn) {
  QByteArray LSheet("<worksheet><sheetData>");
  for (int r = 1; r <= ARows; ++r)
    LSheet += "<row r=\"" + QByteArray::number(r) + "\"><c r=\"" + AColumn + QByteArray::number(r) +
              "\"><v>1</v></c></row>";
  LSheet += "</sheetData></worksheet>";
  QBuffer LBuffer;
  LBuffer.open(QIODevice::WriteOnly);
  {
    QuaZip LZip(&LBuffer);
    LZip.open(QuaZip::mdCreate);
    Put(LZip, QStringLiteral("xl/workbook.xml"),
        "<workbook xmlns:r=\"r\"><sheets><sheet name=\"S\" sheetId=\"1\" "
        "r:id=\"rId1\"/></sheets></workbook>");
    Put(LZip, QStringLiteral("xl/worksheets/sheet1.xml"), LSheet);
    LZip.close();
  }
  return LBuffer.data();
}

void Refuse(benchmark::State& AState, const QByteArray& AData) {
  for (auto _ : AState) {
    const TXlsxWorkbook LBook = ReadXlsxWithQuaZip(AData, TXlsxLimits());
    if (LBook.Error.isEmpty()) AState.SkipWithError("the workbook was read, not refused");
    benchmark::DoNotOptimize(LBook.Sheets.size());
  }
  rusage LUsage{};
  getrusage(RUSAGE_SELF, &LUsage);
  AState.counters["zip_mb"] = static_cast<double>(AData.size()) / (1024 * 1024);
  AState.counters["peak_rss_mb"] = static_cast<double>(LUsage.ru_maxrss) / 1024;
}

void BM_MillionRowsInColumnIV(benchmark::State& AState) {
  Refuse(AState, SparseWorkbook(1'000'000, "IV"));
}
BENCHMARK(BM_MillionRowsInColumnIV)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MillionRowsInColumnA(benchmark::State& AState) {
  Refuse(AState, SparseWorkbook(1'000'000, "A"));
}
BENCHMARK(BM_MillionRowsInColumnA)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
