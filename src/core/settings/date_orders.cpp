/*
 * Turns a number or a short date pattern into a date order, names an order, and writes date-time
 * stamps.
 */
#include "core/settings/date_orders.h"

#include "core/base/errors.h"

#include <QDateTime>

QString DateFmtToStr(TDateFmt AFmt) {
  switch (AFmt) {
    case dfYYYYMMDD: return QStringLiteral("YYYYMMDD");
    case dfMMDDYYYY: return QStringLiteral("MMDDYYYY");
    case dfDDMMYYYY: return QStringLiteral("DDMMYYYY");
  }
  return {};
}

TDateFmt IntToDateFmt(int AValue) {
  TAV_ASSERT(AValue >= 0 && AValue <= 2, QStringLiteral("Assertion failure"));
  return static_cast<TDateFmt>(AValue);
}

TDateFmt DateFmtOfPattern(const QString& AShortDatePattern) {
  // An empty pattern gives a null QChar, which matches neither letter and so ends as month first.
  const QChar LFirst = AShortDatePattern.isEmpty() ? QChar() : AShortDatePattern.at(0);
  if (LFirst == QLatin1Char('y')) return dfYYYYMMDD;
  if (LFirst == QLatin1Char('d')) return dfDDMMYYYY;
  return dfMMDDYYYY;
}

QString FormatDateStamp(const QDateTime& AWhen, const QString& APattern) {
  QString LPattern = APattern;
  // Qt reads a lower-case m as minutes, so it becomes M: "YYYYmmDD" turns into "yyyyMMdd".
  for (QChar& c : LPattern) {
    if (c == QLatin1Char('Y')) c = QLatin1Char('y');
    if (c == QLatin1Char('D')) c = QLatin1Char('d');
    if (c == QLatin1Char('m')) c = QLatin1Char('M');
  }
  return AWhen.toString(LPattern);
}
