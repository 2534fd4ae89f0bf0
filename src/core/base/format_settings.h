// The program-wide number and date format settings, and the conversions that
// read and write numbers and dates with them.
//
// The settings start from the operating system's locale; the localisation
// service adjusts the date parts when the language changes and keeps the
// decimal separator it captured at start.
#pragma once

#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>

struct TFormatSettings {
  QChar DecimalSeparator = QLatin1Char('.');
  QChar ThousandSeparator = QLatin1Char(',');
  QChar DateSeparator = QLatin1Char('/');
  QString ShortDateFormat = QStringLiteral("M/d/yyyy");
  // The one order every date is shown in (window, reports, exports): the
  // order the user chose, with the date separator, and its pattern as the
  // reports name it.
  QString DisplayDateFormat = QStringLiteral("dd/MM/yyyy");
  QString DisplayDateLabel = QStringLiteral("DD/MM/YYYY");

  // The settings a locale gives: its separators and its short date pattern
  // with a four-digit year.
  static TFormatSettings FromLocale(const QLocale& ALocale);
};

// The process-wide settings every model reads.
TFormatSettings& FormatSettings();

// A date, or a moment with its time of day (hours and minutes; seconds when
// asked), as a person reads it anywhere in the program: in the order the
// user chose. Empty for an invalid one.
QString DisplayDate(const QDate& ADate);
QString DisplayDateTime(const QDateTime& AMoment, bool ASeconds = false);

// Qt's short date patterns use two-digit years; reports and files need four.
QString WithFourDigitYear(const QString& APattern);

// The first character of a date pattern that is not a pattern letter.
QChar DateSeparatorOf(const QString& APattern);

// Reads a decimal number written with ADecimalSeparator: optional blanks, an
// optional sign, digits with an optional fraction, an optional exponent.
// Infinities and NaN are never accepted.
bool TryStrToFloat(const QString& AText, double& AValue, QChar ADecimalSeparator);
bool TryStrToFloat(const QString& AText, double& AValue);  // program's separator

// Reads a decimal integer (optional blanks and sign).
bool TryStrToInt(const QString& AText, int& AValue);
// As TryStrToInt, raising EConvertError "'x' is not a valid integer value".
int StrToInt(const QString& AText);

// The shortest general form with up to 15 significant digits, fixed notation
// for magnitudes from 1E-5 up to 1E15, otherwise scientific ("1.5E-6").
QString FloatToStr(double AValue, QChar ADecimalSeparator);
QString FloatToStr(double AValue);

// Fixed notation with ADecimals digits, rounded; "-0.00" never appears.
QString FormatFixed(double AValue, int ADecimals, QChar ADecimalSeparator);
QString FormatFixed(double AValue, int ADecimals);

// Fixed notation with thousands separators ("1,234.5").
QString FormatThousands(double AValue, int ADecimals);

// Day numbers with day 0 = 30 December 1899 (fractions are the time of day).
double DateToDayNumber(const QDate& ADate);
QDate DayNumberToDate(double ADayNumber);
// A valid calendar date as a day number; false for an impossible date.
bool TryEncodeDate(int AYear, int AMonth, int ADay, double& ADayNumber);
