// Date orders offered for file-name stamps and the date list.
#pragma once

#include <QDateTime>
#include <QString>

enum TDateFmt { dfYYYYMMDD = 0, dfMMDDYYYY = 1, dfDDMMYYYY = 2 };

// The enumerator name without its leading "df": "YYYYMMDD".
QString DateFmtToStr(TDateFmt AFmt);
// Fails the assertion "Assertion failure" outside 0..2.
TDateFmt IntToDateFmt(int AValue);
// The order a short date pattern starts with: "y" year first, "d" day
// first, anything else month first.
TDateFmt DateFmtOfPattern(const QString& AShortDatePattern);
// A date-time stamp written with a DateFmt pattern ("YYYYMMDD"): Y, M and D
// in either case stand for year, month and day.
QString FormatDateStamp(const QDateTime& AWhen, const QString& APattern);
