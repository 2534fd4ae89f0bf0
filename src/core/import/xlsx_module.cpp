// The .xlsx reader as a module the command loads only when a workbook comes
// in, so that a plain analysis never loads the zip libraries. One entry point
// with a C name; the workbook crosses as the core's plain structures (built
// by the same compiler from the same headers).
#include "core/import/xlsx_quazip.h"

extern "C" {

Q_DECL_EXPORT bool TavrixReadXlsxWorkbook(const QByteArray* AData, const TXlsxLimits* ALimits,
                                          TXlsxWorkbook* ABook) {
  if (!AData || !ALimits || !ABook) return false;
  *ABook = ReadXlsxWithQuaZip(*AData, *ALimits);
  return true;
}
}
