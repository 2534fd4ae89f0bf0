#include "core/import/xlsx_reader.h"

#include <atomic>

namespace {

std::atomic<TXlsxReader> GReader{nullptr};

}  // namespace

void SetXlsxReader(TXlsxReader AReader) {
  GReader = AReader;
}

TXlsxWorkbook ReadXlsxWorkbook(const QByteArray& AData, const TXlsxLimits& ALimits) {
  if (const TXlsxReader LReader = GReader) return LReader(AData, ALimits);
  TXlsxWorkbook LBook;
  LBook.Error = QStringLiteral("This program cannot read .xlsx workbooks; save the export as text.");
  return LBook;
}
