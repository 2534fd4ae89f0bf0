/*
 * Converts numbers and dates to and from text without depending on the C locale. The overloads
 * without a separator take it from FormatSettings, one instance for the whole process that is
 * filled from the system locale on first use; the others take it from the caller. Parsing reports
 * failure through its result and leaves the output value untouched, while StrToInt throws instead.
 * Dates travel as day numbers counted from one fixed day.
 */
#include "mFormatSettings.h"

#include "mExceptions.h"

#include <QRegularExpression>

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

// Day 0 of the day numbers: 1899-12-31 is 1 and 1900-01-01 is 2. Stored day numbers depend on it,
// so it must not move.
const QDate& DayZero() {
  static const QDate LZero(1899, 12, 30);
  return LZero;
}

bool IsPatternLetter(QChar AChar) {
  return AChar == QLatin1Char('y') || AChar == QLatin1Char('M') || AChar == QLatin1Char('d');
}

}  // namespace

// Takes the first character of each locale text and falls back to a fixed one when the text is
// empty. The date separator is read from the pattern after its year has been widened.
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

// Returns a reference that can be changed; a change affects every later call that uses the default
// separators.
TFormatSettings& FormatSettings() {
  static TFormatSettings LSettings = TFormatSettings::FromLocale(QLocale::system());
  return LSettings;
}

// Each run of y, whatever its length, becomes yyyy: "dd.MM.yy" gives "dd.MM.yyyy", and a pattern
// that already has four is unchanged.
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

// The first character that is neither a pattern letter nor a quote: "dd.MM.yyyy" gives a point. A
// null QChar means there is none.
QChar DateSeparatorOf(const QString& APattern) {
  for (const QChar LChar : APattern) {
    if (!IsPatternLetter(LChar) && LChar != QLatin1Char('\'')) return LChar;
  }
  return {};
}

// Accepts surrounding blanks, a sign, digits with an optional separator, and an exponent. With a
// comma as separator "-1,5e2" gives -150, while "1.5", "," and "1e" fail. Thousand separators are
// not accepted.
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
    // The sign is kept aside and applied at the end, since from_chars does not take a leading
    // plus.
    LNegative = AText.at(i) == QLatin1Char('-');
    ++i;
  }
  int LDigits = 0;
  // isDigit is also true for digits of other scripts; the limit of 128 keeps the cast to char
  // exact.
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
  // A number too large for a double, such as "1e999", is refused here although its shape is right.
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

// Gives the shortest text for up to 15 significant digits, without trailing zeros. Infinity and
// NaN give an empty string, and negative zero gives "0".
QString FloatToStr(double AValue, QChar ADecimalSeparator) {
  if (!std::isfinite(AValue)) return {};
  if (AValue == 0) return QStringLiteral("0");
  // Fifteen significant digits, then drop what the digits do not need.
  char LRaw[64];
  std::snprintf(LRaw, sizeof LRaw, "%.14e", AValue);
  // LRaw looks like "-1.23450000000000e-05".
  std::string LStr(LRaw);
  const size_t LEPos = LStr.find('e');
  // The exponent decides where the separator goes: 1234.5 is printed as 1.23450000000000e+03,
  // which leaves the digits 12345 and exponent 3.
  const int LExp = std::atoi(LStr.c_str() + LEPos + 1);
  std::string LMantissa = LStr.substr(0, LEPos);
  const bool LNeg = LMantissa[0] == '-';
  if (LNeg) LMantissa.erase(0, 1);
  std::string LDigits;
  for (char c : LMantissa)
    if (c != '.') LDigits += c;
  while (LDigits.size() > 1 && LDigits.back() == '0') LDigits.pop_back();

  const QChar LSep = ADecimalSeparator;
  QString LResult;
  if (std::fabs(AValue) >= 1e-5 && LExp < 15) {
    if (LExp >= 0) {
      // With digits 12345 and exponent 3 the whole part is "1234" and the fraction "5". When
      // digits run out the whole part is padded: 1200 has digits 12 and exponent 3, so two zeros
      // follow.
      std::string LInt = LDigits.substr(0, std::min(LDigits.size(), static_cast<size_t>(LExp + 1)));
      while (LInt.size() < static_cast<size_t>(LExp + 1)) LInt += '0';
      std::string LFrac =
          LDigits.size() > static_cast<size_t>(LExp + 1) ? LDigits.substr(static_cast<size_t>(LExp + 1)) : "";
      LResult = QString::fromLatin1(LInt.c_str());
      if (!LFrac.empty()) LResult += LSep + QString::fromLatin1(LFrac.c_str());
    } else {
      // 0.00123 has digits 123 and exponent -3, so two zeros go between the separator and the
      // digits.
      LResult = QStringLiteral("0") + LSep + QString(-LExp - 1, QLatin1Char('0')) +
                QString::fromLatin1(LDigits.c_str());
    }
  } else {
    // Very large and very small values keep one digit before the separator: 1.5e20 gives "1.5E20".
    LResult = QString::fromLatin1(LDigits.substr(0, 1).c_str());
    if (LDigits.size() > 1) LResult += LSep + QString::fromLatin1(LDigits.substr(1).c_str());
    LResult += QStringLiteral("E") + QString::number(LExp);
  }
  return LNeg ? QStringLiteral("-") + LResult : LResult;
}

QString FloatToStr(double AValue) { return FloatToStr(AValue, FormatSettings().DecimalSeparator); }

QString FormatFixed(double AValue, int ADecimals, QChar ADecimalSeparator) {
  if (!std::isfinite(AValue)) return {};
  QString LText = QString::number(AValue, 'f', ADecimals);
  // A value that rounds to zero is written without a sign.
  bool LAllZero = true;
  for (const QChar c : LText)
    if (c.isDigit() && c != QLatin1Char('0')) LAllZero = false;
  // -0.004 with two decimals would otherwise read "-0.00".
  if (LAllZero && LText.startsWith(QLatin1Char('-'))) LText.remove(0, 1);
  LText.replace(QLatin1Char('.'), ADecimalSeparator);
  return LText;
}

QString FormatFixed(double AValue, int ADecimals) {
  return FormatFixed(AValue, ADecimals, FormatSettings().DecimalSeparator);
}

QString FormatThousands(double AValue, int ADecimals) {
  const TFormatSettings& LFmt = FormatSettings();
  // Formatted with a point first, so that the split below does not depend on the settings; the
  // chosen separators go in afterwards.
  QString LText = FormatFixed(AValue, ADecimals, QLatin1Char('.'));
  if (LText.isEmpty()) return LText;
  const bool LNeg = LText.startsWith(QLatin1Char('-'));
  if (LNeg) LText.remove(0, 1);
  const qsizetype LDot = LText.indexOf(QLatin1Char('.'));
  QString LInt = LDot < 0 ? LText : LText.left(LDot);
  const QString LFrac = LDot < 0 ? QString() : LText.mid(LDot + 1);
  // Inserting from the right keeps the positions still to come valid: "1234567" gets a separator
  // at 4, then at 1, giving 1,234,567.
  for (qsizetype i = LInt.size() - 3; i > 0; i -= 3) LInt.insert(i, LFmt.ThousandSeparator);
  QString LOut = LInt;
  if (!LFrac.isEmpty()) LOut += LFmt.DecimalSeparator + LFrac;
  return LNeg ? QStringLiteral("-") + LOut : LOut;
}

double DateToDayNumber(const QDate& ADate) { return static_cast<double>(DayZero().daysTo(ADate)); }

QDate DayNumberToDate(double ADayNumber) {
  // The fraction, the time of day, is dropped: 2.75 gives the same date as 2.
  return DayZero().addDays(static_cast<qint64>(std::trunc(ADayNumber)));
}

// Checks the date before converting, so 30 February or year 0 returns false and leaves ADayNumber
// as it was.
bool TryEncodeDate(int AYear, int AMonth, int ADay, double& ADayNumber) {
  if (AYear < 1 || AYear > 9999) return false;
  const QDate LDate(AYear, AMonth, ADay);
  if (!LDate.isValid()) return false;
  ADayNumber = DateToDayNumber(LDate);
  return true;
}
