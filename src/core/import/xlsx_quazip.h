// Reading .xlsx workbooks with QuaZip: the reader behind ReadXlsxWorkbook
// (xlsx_reader.h) wherever the zip libraries may be linked -- the window
// program and the tests, and the module the command loads for a workbook.
#pragma once

#include "core/import/xlsx_reader.h"

TXlsxWorkbook ReadXlsxWithQuaZip(const QByteArray& AData, const TXlsxLimits& ALimits);
// Makes it the reader of ReadXlsxWorkbook.
void UseQuaZipXlsxReader();
