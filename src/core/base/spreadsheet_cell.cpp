/*
 * Puts a single quote before text that a spreadsheet would run as a formula, unless the whole text
 * reads as a plain number.
 */
#include "core/base/spreadsheet_cell.h"

namespace {

bool IsDigit(QChar AChar) {
  return AChar >= QLatin1Char('0') && AChar <= QLatin1Char('9');
}

// The characters that make a spreadsheet read a cell as a formula.
bool StartsFormula(QChar AChar) {
  switch (AChar.unicode()) {
    case '=':
    case '+':
    case '-':
    case '@':
    case '\t':
    case '\r': return true;
    default: return false;
  }
}

}  // namespace

bool IsPlainNumber(QStringView AText) {
  qsizetype i = 0;
  const qsizetype n = AText.size();
  if (i < n && (AText[i] == QLatin1Char('+') || AText[i] == QLatin1Char('-'))) ++i;
  qsizetype LDigits = 0;
  while (i < n && IsDigit(AText[i])) ++i, ++LDigits;
  if (i < n && (AText[i] == QLatin1Char('.') || AText[i] == QLatin1Char(','))) {
    ++i;
    while (i < n && IsDigit(AText[i])) ++i, ++LDigits;
  }
  // A lone "-" or "+" has no digits and so is no number; SpreadsheetCell then quotes it.
  if (LDigits == 0) return false;
  if (i < n && (AText[i] == QLatin1Char('e') || AText[i] == QLatin1Char('E'))) {
    ++i;
    if (i < n && (AText[i] == QLatin1Char('+') || AText[i] == QLatin1Char('-'))) ++i;
    qsizetype LExponent = 0;
    while (i < n && IsDigit(AText[i])) ++i, ++LExponent;
    if (LExponent == 0) return false;
  }
  return i == n;
}

QString SpreadsheetCell(const QString& AText) {
  // The empty test must come first, since front() needs a character. "-0.5" passes as a number,
  // while "-A1" becomes "'-A1".
  if (AText.isEmpty() || !StartsFormula(AText.front()) || IsPlainNumber(AText)) return AText;
  return QLatin1Char('\'') + AText;
}
