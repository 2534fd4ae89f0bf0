/*
 * Converts numbers and dates to text and back under one shared set of separators and patterns.
 * FormatSettings fills that set from the system locale at its first use and hands it out by
 * reference, so a change shows in the next call that reads it. Overloads without a separator
 * argument take the shared one. The Try functions write their output argument only on success, and
 * the number formatters return an empty string for infinities and NaN.
 */
#include "core/base/format_settings.h"

#include "core/base/errors.h"

#include <QRegularExpression>

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

const QDate& DayZero() {
  static const QDate LZero(1899, 12, 30);
  return LZero;
}

bool IsPatternLetter(QChar AChar) {
  return AChar == QLatin1Char('y') || AChar == QLatin1Char('M') || AChar == QLatin1Char('d');
}

}  // namespace

// Only the first character of a separator is kept, as the fields hold one QChar. The display
// pattern and its label keep their defaults. A short pattern "dd.MM.yy" gives "dd.MM.yyyy" and the
// separator '.'.
TFormatSettings TFormatSettings::FromLocale(const QLocale& ALocale) {
  TFormatSettings LSettings;
  const QString LDecimal = ALocale.decimalPoint();
  const QString LGroup = ALocale.groupSeparator();
  LSettings.DecimalSeparator = LDecimal.isEmpty() ? QLatin1Char('.') : LDecimal.at(0);
  LSettings.ThousandSeparator = LGroup.isEmpty() ? QLatin1Char(',') : LGroup.at(0);
  LSettings.ShortDateFormat = WithFourDigitYear(ALocale.dateFormat(QLocale::ShortFormat));
  const QChar LSep = DateSeparatorOf(LSettings.ShortDateFormat);
  LSettings.DateSeparator = LSep.isNull() ? QLatin1Char('/') : LSep;
  return LSettings;
}

TFormatSettings& FormatSettings() {
  static TFormatSettings LSettings = TFormatSettings::FromLocale(QLocale::system());
  return LSettings;
}

QString DisplayDate(const QDate& ADate) {
  return ADate.isValid() ? ADate.toString(FormatSettings().DisplayDateFormat) : QString();
}

QString DisplayDateTime(const QDateTime& AMoment, bool ASeconds) {
  if (!AMoment.isValid()) return {};
  return AMoment.toString(FormatSettings().DisplayDateFormat +
                          (ASeconds ? QStringLiteral(" HH:mm:ss") : QStringLiteral(" HH:mm")));
}

// A whole run of y becomes one "yyyy" whatever its length, so "d/M/yy" gives "d/M/yyyy" and a
// four-digit pattern stays as it is.
QString WithFourDigitYear(const QString& APattern) {
  QString LOut;
  for (int i = 0; i < APattern.size();) {
    if (APattern.at(i) == QLatin1Char('y')) {
      int j = i;
      while (j < APattern.size() && APattern.at(j) == QLatin1Char('y')) ++j;
      LOut += QStringLiteral("yyyy");
      i = j;
    } else {
      LOut += APattern.at(i++);
    }
  }
  return LOut;
}

QChar DateSeparatorOf(const QString& APattern) {
  for (const QChar LChar : APattern) {
    if (!IsPatternLetter(LChar) && LChar != QLatin1Char('\'')) return LChar;
  }
  return {};
}

// With ',' as separator, " -1,5E+3 " is rebuilt as "1.5e+3" and gives -1500. The sign is kept
// apart because from_chars refuses a leading plus.
bool TryStrToFloat(const QString& AText, double& AValue, QChar ADecimalSeparator) {
  int LBegin = 0;
  int LEnd = static_cast<int>(AText.size());
  while (LBegin < LEnd && AText.at(LBegin) == QLatin1Char(' ')) ++LBegin;
  while (LEnd > LBegin && AText.at(LEnd - 1) == QLatin1Char(' ')) --LEnd;
  if (LBegin == LEnd) return false;

  // Rewrite into the C form that from_chars reads, checking the shape on the way.
  std::string LBuf;
  LBuf.reserve(static_cast<size_t>(LEnd - LBegin));
  int i = LBegin;
  bool LNegative = false;
  if (AText.at(i) == QLatin1Char('+') || AText.at(i) == QLatin1Char('-')) {
    LNegative = AText.at(i) == QLatin1Char('-');
    ++i;
  }
  int LDigits = 0;
  // isDigit also accepts digits of other scripts; the limit of 128 leaves only ASCII, so the cast
  // to char loses nothing.
  while (i < LEnd && AText.at(i).isDigit() && AText.at(i).unicode() < 128) {
    LBuf += static_cast<char>(AText.at(i).unicode());
    ++i;
    ++LDigits;
  }
  if (i < LEnd && AText.at(i) == ADecimalSeparator) {
    LBuf += '.';
    ++i;
    while (i < LEnd && AText.at(i).isDigit() && AText.at(i).unicode() < 128) {
      LBuf += static_cast<char>(AText.at(i).unicode());
      ++i;
      ++LDigits;
    }
  }
  // Digits on both sides of the separator count together: "5." and ".5" pass, a lone sign or
  // separator does not.
  if (LDigits == 0) return false;
  if (i < LEnd && (AText.at(i) == QLatin1Char('e') || AText.at(i) == QLatin1Char('E'))) {
    LBuf += 'e';
    ++i;
    if (i < LEnd && (AText.at(i) == QLatin1Char('+') || AText.at(i) == QLatin1Char('-'))) {
      LBuf += static_cast<char>(AText.at(i).unicode());
      ++i;
    }
    int LExpDigits = 0;
    while (i < LEnd && AText.at(i).isDigit() && AText.at(i).unicode() < 128) {
      LBuf += static_cast<char>(AText.at(i).unicode());
      ++i;
      ++LExpDigits;
    }
    if (LExpDigits == 0) return false;
  }
  if (i != LEnd) return false;

  double LValue = 0;
  const auto [LPtr, LErr] = std::from_chars(LBuf.data(), LBuf.data() + LBuf.size(), LValue);
  if (LErr != std::errc() || LPtr != LBuf.data() + LBuf.size() || !std::isfinite(LValue))
    return false;
  AValue = LNegative ? -LValue : LValue;
  return true;
}

bool TryStrToFloat(const QString& AText, double& AValue) {
  return TryStrToFloat(AText, AValue, FormatSettings().DecimalSeparator);
}

bool TryStrToInt(const QString& AText, int& AValue) {
  bool LOk = false;
  // Base 10 is fixed, so "010" is ten and "0x10" fails, as does a number outside the range of int.
  const int LValue = AText.trimmed().toInt(&LOk, 10);
  if (LOk) AValue = LValue;
  return LOk;
}

int StrToInt(const QString& AText) {
  int LValue = 0;
  if (!TryStrToInt(AText, LValue))
    throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(AText));
  return LValue;
}

QString FloatToStr(double AValue, QChar ADecimalSeparator) {
  if (!std::isfinite(AValue)) return {};
  // Negative zero also compares equal to 0 and would otherwise keep its sign.
  if (AValue == 0) return QStringLiteral("0");
  // Fifteen significant digits, trailing zeros dropped: "general" notation,
  // except that fixed notation reaches down to 1E-5.
  char LBuf[64];
  char* LEnd = nullptr;
  const double LAbs = std::fabs(AValue);
  // General notation turns scientific below 1E-4, so this decade is printed fixed. Its first
  // significant digit is the fifth decimal, hence 19 decimals for fifteen digits. The trimming
  // loop always meets a nonzero digit before the point.
  if (LAbs >= 1e-5 && LAbs < 1e-4) {
    LEnd = std::to_chars(LBuf, LBuf + sizeof LBuf, AValue, std::chars_format::fixed, 19).ptr;
    while (LEnd[-1] == '0') --LEnd;
  } else {
    LEnd = std::to_chars(LBuf, LBuf + sizeof LBuf, AValue, std::chars_format::general, 15).ptr;
  }
  // "1.5e-06" is written "1.5E-6".
  char LOut[64];
  char* q = LOut;
  for (const char* p = LBuf; p < LEnd; ++p) {
    if (*p != 'e') {
      *q++ = *p;
      continue;
    }
    *q++ = 'E';
    // Drops the plus sign and leading zeros of the exponent but keeps its last digit: "1e+15"
    // becomes "1E15".
    ++p;
    if (*p == '-') *q++ = '-';
    if (*p == '-' || *p == '+') ++p;
    while (p + 1 < LEnd && *p == '0') ++p;
    while (p < LEnd) *q++ = *p++;
    break;
  }
  QString LText = QString::fromLatin1(LOut, q - LOut);
  if (ADecimalSeparator != QLatin1Char('.')) LText.replace(QLatin1Char('.'), ADecimalSeparator);
  return LText;
}

QString FloatToStr(double AValue) { return FloatToStr(AValue, FormatSettings().DecimalSeparator); }

QString FormatFixed(double AValue, int ADecimals, QChar ADecimalSeparator) {
  if (!std::isfinite(AValue)) return {};
  // Holds the longest double: a sign, 309 digits, the point and 89 decimals. ADecimals must stay
  // within that.
  char LRaw[400];
  const auto LEnd = std::to_chars(LRaw, LRaw + sizeof LRaw, AValue, std::chars_format::fixed, ADecimals).ptr;
  QString LText = QString::fromLatin1(LRaw, LEnd - LRaw);
  // A value that rounds to zero is written without a sign.
  bool LAllZero = true;
  for (const QChar c : LText)
    if (c.isDigit() && c != QLatin1Char('0')) LAllZero = false;
  if (LAllZero && LText.startsWith(QLatin1Char('-'))) LText.remove(0, 1);
  LText.replace(QLatin1Char('.'), ADecimalSeparator);
  return LText;
}

QString FormatFixed(double AValue, int ADecimals) {
  return FormatFixed(AValue, ADecimals, FormatSettings().DecimalSeparator);
}

QString FormatThousands(double AValue, int ADecimals) {
  const TFormatSettings& LFmt = FormatSettings();
  // The point is requested whatever the program's separator is, so that the search below finds it.
  // The sign comes off first, or -123456 would be grouped as "-,123,456".
  QString LText = FormatFixed(AValue, ADecimals, QLatin1Char('.'));
  if (LText.isEmpty()) return LText;
  const bool LNeg = LText.startsWith(QLatin1Char('-'));
  if (LNeg) LText.remove(0, 1);
  const qsizetype LDot = LText.indexOf(QLatin1Char('.'));
  QString LInt = LDot < 0 ? LText : LText.left(LDot);
  const QString LFrac = LDot < 0 ? QString() : LText.mid(LDot + 1);
  // Going from the right keeps the remaining positions valid: 1234567 takes separators at 4 and
  // then 1, while 123456 stops before 0.
  for (qsizetype i = LInt.size() - 3; i > 0; i -= 3) LInt.insert(i, LFmt.ThousandSeparator);
  QString LOut = LInt;
  if (!LFrac.isEmpty()) LOut += LFmt.DecimalSeparator + LFrac;
  return LNeg ? QStringLiteral("-") + LOut : LOut;
}

// 1 January 1900 is day 2. QDate counts zero days to an invalid date, so validity must be checked
// beforehand, as TryEncodeDate does.
double DateToDayNumber(const QDate& ADate) { return static_cast<double>(DayZero().daysTo(ADate)); }

// Cutting towards zero drops the time of day: 2.75 gives 1 January 1900.
QDate DayNumberToDate(double ADayNumber) {
  return DayZero().addDays(static_cast<qint64>(std::trunc(ADayNumber)));
}

bool TryEncodeDate(int AYear, int AMonth, int ADay, double& ADayNumber) {
  if (AYear < 1 || AYear > 9999) return false;
  const QDate LDate(AYear, AMonth, ADay);
  if (!LDate.isValid()) return false;
  ADayNumber = DateToDayNumber(LDate);
  return true;
}
