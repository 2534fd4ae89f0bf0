// The cells of an Excel workbook (.xlsx), sheet by sheet, as texts: enough
// for finding a plate in a reader's export saved as a workbook. Formats,
// formulas and styles are not read; a formula cell gives its saved result.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

struct TXlsxRow {
  int Number = 0;     // the sheet's row number, 1-based
  QStringList Cells;  // from column A on; a cell the sheet leaves out is empty
};

struct TXlsxSheet {
  QString Name;
  QList<TXlsxRow> Rows;  // rows with at least one cell, in order
};

struct TXlsxWorkbook {
  QList<TXlsxSheet> Sheets;  // in the workbook's order
  QString Error;             // why the workbook could not be read; empty when it was
};

// Limits that keep a damaged or hostile workbook from taking the machine:
// the unpacked bytes read over all parts (a zip bomb unpacks to gigabytes),
// the cells kept, and the columns read in a row. The cells kept are what is
// allocated, counted before it is: every row from column A to its last cell
// (a row with one cell in column IV holds 256), a few more for each row, and
// the shared strings; a sheet of a million sparse rows is refused early.
struct TXlsxLimits {
  qint64 MaxUnpackedBytes = 64 * 1024 * 1024;
  qint64 MaxCells = 2'000'000;
  int MaxColumns = 256;
  int MaxSheets = 256;
};

// Reads a workbook from its bytes, with the reader installed by
// SetXlsxReader; without one, Error says that no workbook can be read.
// Numbers come back in the shortest form
// that gives the stored value back, with a decimal point ("0.052"); shared
// and inline strings as written; booleans as TRUE/FALSE; errors as written
// ("#N/A").
TXlsxWorkbook ReadXlsxWorkbook(const QByteArray& AData, const TXlsxLimits& ALimits = {});

// The reader behind ReadXlsxWorkbook. The zip libraries it needs are linked
// by the window program and the tests (xlsx_quazip.h); the command installs
// a reader that loads them as a module only when a workbook comes in, so a
// plain analysis never loads them.
using TXlsxReader = TXlsxWorkbook (*)(const QByteArray& AData, const TXlsxLimits& ALimits);
void SetXlsxReader(TXlsxReader AReader);
