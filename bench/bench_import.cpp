// Timing of the plate detector on exports of about 1 MB; run by hand, not as
// a test. Opening a reader's export must feel instant: each of these stays
// well under 50 ms.
#include "core/base/format_settings.h"
#include "core/import/plate_detector.h"

#include <QFile>
#include <QStringList>

#include <benchmark/benchmark.h>

namespace {

constexpr qsizetype ExportBytes = 1024 * 1024;

QString Value(int APlate, int r, int c) {
  return QStringLiteral("%1,%2")
      .arg((APlate + r + c) % 3)
      .arg((APlate * 7 + r * 12 + c) % 1000, 3, 10, QLatin1Char('0'));
}

// Plates read at 450 and 630 nm one after another, labelled grids with
// semicolons and decimal commas, as a German reader writes a long run.
QByteArray ManyPlates() {
  QStringList LLines{QStringLiteral("Datum;05.03.2024"), QStringLiteral("Uhrzeit;10:12:33")};
  qsizetype LSize = 0;
  for (int p = 0; LSize < ExportBytes; ++p) {
    LLines << QString() << QStringLiteral("Platte %1 – %2 nm").arg(p / 2 + 1).arg(p % 2 ? 630 : 450);
    QStringList LHeader{QString()};
    for (int c = 1; c <= 12; ++c) LHeader << QString::number(c);
    LLines << LHeader.join(QLatin1Char(';'));
    for (int r = 0; r < 8; ++r) {
      QStringList LRow{QString(QChar(u'A' + r))};
      for (int c = 0; c < 12; ++c) LRow << Value(p, r, c);
      LLines << LRow.join(QLatin1Char(';'));
    }
    LSize = 0;
    for (const QString& LLine : LLines) LSize += LLine.size() + 2;
  }
  return LLines.join(QStringLiteral("\r\n")).toUtf8();
}

// A long log of readings and notes with the plate at its end: the detector
// looks at every line.
QByteArray PlateAfterLongLog() {
  QStringList LLines;
  qsizetype LSize = 0;
  for (int i = 0; LSize < ExportBytes; ++i) {
    const QString LLine = QStringLiteral("%1\tTemperature check\t%2 °C\tshake 5 s, read sweep %3")
                              .arg(i)
                              .arg(25 + i % 3)
                              .arg(i);
    LLines << LLine;
    LSize += LLine.size() + 1;
  }
  LLines << QString() << QStringLiteral("Results");
  for (int r = 0; r < 8; ++r) {
    QStringList LRow;
    for (int c = 0; c < 12; ++c) LRow << Value(1, r, c).replace(QLatin1Char(','), QLatin1Char('.'));
    LLines << LRow.join(QLatin1Char('\t'));
  }
  return LLines.join(QLatin1Char('\n')).toUtf8();
}

// Well lists, one well a line, one list per plate.
QByteArray WellLists() {
  QStringList LLines;
  qsizetype LSize = 0;
  for (int p = 0; LSize < ExportBytes; ++p) {
    LLines << QStringLiteral("Well,Sample,450 nm,630 nm");
    for (int c = 0; c < 12; ++c)
      for (int r = 0; r < 8; ++r) {
        const QString LLine = QStringLiteral("%1%2,S%3,\"%4\",\"0,0%5\"")
                                  .arg(QChar(u'A' + r))
                                  .arg(c + 1)
                                  .arg(c * 8 + r + 1)
                                  .arg(Value(p, r, c))
                                  .arg(40 + (r + c) % 20);
        LLines << LLine;
        LSize += LLine.size() + 1;
      }
  }
  return LLines.join(QLatin1Char('\n')).toUtf8();
}

void Run(benchmark::State& AState, const QByteArray& AData) {
  FormatSettings().DecimalSeparator = QLatin1Char('.');
  for (auto _ : AState) {
    const TPlateImport LImport = DetectPlates(AData);
    if (!LImport.Found()) AState.SkipWithError(LImport.Reason.toStdString().c_str());
    benchmark::DoNotOptimize(LImport.Blocks.size());
  }
  AState.SetBytesProcessed(static_cast<int64_t>(AState.iterations()) * AData.size());
}

void BM_ManyPlates(benchmark::State& AState) {
  Run(AState, ManyPlates());
}
BENCHMARK(BM_ManyPlates)->Unit(benchmark::kMillisecond);

void BM_PlateAfterLongLog(benchmark::State& AState) {
  Run(AState, PlateAfterLongLog());
}
BENCHMARK(BM_PlateAfterLongLog)->Unit(benchmark::kMillisecond);

void BM_WellLists(benchmark::State& AState) {
  Run(AState, WellLists());
}
BENCHMARK(BM_WellLists)->Unit(benchmark::kMillisecond);

// The same plates in UTF-16, the encoding some readers write.
void BM_ManyPlatesUtf16(benchmark::State& AState) {
  const QString LText = QString::fromUtf8(ManyPlates());
  QByteArray LData("\xFF\xFE");
  LData.append(reinterpret_cast<const char*>(LText.utf16()), LText.size() * 2);
  Run(AState, LData);
}
BENCHMARK(BM_ManyPlatesUtf16)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
