// libFuzzer target for the plate detector. Any input gives blocks or a
// reason, never a crash; what it returns keeps the plate's shape and holds no
// value the plate cannot store.
#include "core/base/format_settings.h"
#include "core/import/plate_detector.h"
#include "core/import/xlsx_quazip.h"

#include <cstdint>
#include <cstdlib>

namespace {

void Check(bool ACondition) {
  if (!ACondition) std::abort();
}

bool IsStorable(const QString& AValue) {
  if (AValue.isEmpty() || AValue.front().isSpace() || AValue.back().isSpace()) return false;
  for (const QChar LChar : AValue)
    if (LChar.category() == QChar::Other_Control) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  UseQuaZipXlsxReader();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize) {
  // Both decimal separators the program can be set to.
  FormatSettings().DecimalSeparator = ASize % 2 ? QLatin1Char(',') : QLatin1Char('.');
  const QByteArray LInput(reinterpret_cast<const char*>(AData), static_cast<qsizetype>(ASize));
  const TPlateImport LImport = DetectPlates(LInput, QStringLiteral("fuzz.txt"));

  Check(LImport.Found() == LImport.Reason.isEmpty());
  Check(LImport.Found() == !LImport.Blocks.isEmpty());
  Check(LImport.DefaultIndex >= -1 && LImport.DefaultIndex < LImport.Blocks.size());
  for (const TPlateBlock& LBlock : LImport.Blocks) {
    Check(LBlock.Rows.size() == 8);
    const int LWidth = LBlock.ColumnCount();
    Check(LWidth >= 2 && LWidth <= 12);
    for (const QStringList& LRow : LBlock.Rows) {
      Check(LRow.size() == LWidth);
      for (const QString& LValue : LRow) Check(IsStorable(LValue));
    }
    Check(PlateBlockText(LBlock).count(QLatin1Char('\n')) == 7);
  }
  for (int i = 0; i <= LImport.Blocks.size() + 1; ++i) (void)LImport.Summary(i);
  Check(!PlateImportJson(LImport).isEmpty());
  return 0;
}
