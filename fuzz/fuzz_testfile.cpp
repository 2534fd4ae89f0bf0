// libFuzzer target for the test-file reader. Any input either loads or is
// refused with the program's own error; a plate that loads must save and
// load again to the same bytes.
#include "core/plate/plate.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize) {
  FormatSettings().DecimalSeparator = QLatin1Char('.');
  FormatSettings().DateSeparator = QLatin1Char('/');
  const QByteArray LInput(reinterpret_cast<const char*>(AData), static_cast<qsizetype>(ASize));
  TRawdataContainer LData;
  try {
    LData.LoadFromBytes(LInput, QStringLiteral("fuzz.zvd"));
  } catch (const EAbstractException&) {
    return 0;
  }
  // Everything the views and the calculation read must work on a loaded plate.
  (void)LData.StdArray();
  (void)LData.MtrlArray();
  (void)LData.IDArray();
  for (int c = 0; c < LData.ColCount(); ++c)
    for (int r = 0; r < PlateRows; ++r) {
      (void)LData.MatValues(c, r);
      (void)LData.MatColors(c, r);
      (void)LData.MatCursors(c, r);
      (void)LData.MatMaterials(c, r);
    }
  const QByteArray LSaved = LData.SaveToBytes(true);
  TRawdataContainer LAgain;
  LAgain.LoadFromBytes(LSaved, QStringLiteral("again.zvd"));  // must not throw
  if (LAgain.SaveToBytes(true) != LSaved) std::abort();
  LAgain.ClearSamples();
  LAgain.ClearStds();
  return 0;
}
