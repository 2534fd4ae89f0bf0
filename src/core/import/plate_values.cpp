/*
 * Turns single fields of a plate reader's export into the texts a plate stores, and a header's
 * date text into a date. A field is stripped of invisible characters at its ends and then given
 * one kind by a single classifier; the number scan behind it also reports where the decimal
 * separator stands, so the digits are never converted and only that character is replaced. Dates
 * pass a day-number test and then a chain of patterns. No state is kept between calls.
 */
#include "core/import/plate_values.h"

#include "core/base/format_settings.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

const QString NoReading = QStringLiteral("N/S");
const QString OverRange = QStringLiteral("over");

// Below 0x80 only the space and the range from tab to carriage return count. Other control
// characters such as NUL are left in place, so that HasControl still finds them after trimming.
bool IsInvisible(QChar AChar) {
  const char16_t c = AChar.unicode();
  if (c < 0x80) return c == ' ' || (c >= '\t' && c <= '\r');
  // QChar::isSpace covers NEL, no-break and the other Unicode spaces;
  // format characters (U+200B, U+200E, U+FEFF, ...) come from spreadsheets
  // and from files joined together and are just as invisible.
  return AChar.isSpace() || AChar.category() == QChar::Other_Format;
}

bool IsAsciiDigit(QChar AChar) {
  return AChar.unicode() >= '0' && AChar.unicode() <= '9';
}

bool EqualsAnyOf(QStringView AText, std::initializer_list<QLatin1String> AWords) {
  for (const QLatin1String LWord : AWords)
    if (AText.size() == LWord.size() && AText.compare(LWord, Qt::CaseInsensitive) == 0) return true;
  return false;
}

bool AllSame(QStringView AText, char AChar) {
  if (AText.size() < 2) return false;
  for (const QChar LChar : AText)
    if (LChar.unicode() != static_cast<unsigned char>(AChar)) return false;
  return true;
}

struct TNumberShape {
  qsizetype Separator = -1;  // position of the decimal separator, -1 when none
  int Decimals = 0;
};

// Sign, digits, one decimal separator, an exponent; ASCII digits only.
bool ScanNumber(QStringView AText, bool ACommaIsDecimal, TNumberShape& AShape) {
  // AShape may already be changed when the scan fails: "1.5x" sets Separator to 1 and then returns
  // false. Read it only after a true result.
  const qsizetype n = AText.size();
  qsizetype i = 0;
  if (i < n && (AText[i] == QLatin1Char('+') || AText[i] == QLatin1Char('-'))) ++i;
  int LDigits = 0;
  while (i < n && IsAsciiDigit(AText[i])) ++i, ++LDigits;
  int LFraction = 0;
  // One separator at most, so grouped digits are no number: in "1,234.5" with ACommaIsDecimal set,
  // the comma is taken as the decimal separator, the scan stops at the point and the field ends up
  // as text.
  if (i < n && (AText[i] == QLatin1Char('.') || (ACommaIsDecimal && AText[i] == QLatin1Char(',')))) {
    AShape.Separator = i++;
    while (i < n && IsAsciiDigit(AText[i])) ++i, ++LFraction;
  }
  // ".5" and "5." pass; a lone sign or separator does not.
  if (LDigits + LFraction == 0) return false;
  int LExponent = 0;
  if (i < n && (AText[i] == QLatin1Char('e') || AText[i] == QLatin1Char('E'))) {
    ++i;
    bool LNegative = false;
    if (i < n && (AText[i] == QLatin1Char('+') || AText[i] == QLatin1Char('-')))
      LNegative = AText[i++] == QLatin1Char('-');
    int LExpDigits = 0;
    while (i < n && IsAsciiDigit(AText[i])) {
      // The value stops growing once it reaches 10000, so it stays below 100000 and a long
      // exponent cannot overflow; its remaining digits are still consumed.
      if (LExponent < 10000) LExponent = LExponent * 10 + (AText[i].unicode() - '0');
      ++i, ++LExpDigits;
    }
    if (LExpDigits == 0) return false;
    if (LNegative) LExponent = -LExponent;
  }
  // The exponent shifts the count: "5.2E-2" is 0.052, so 1 + 2 gives 3 decimals, while "1.5E3"
  // gives 1 - 3 and is clamped to 0.
  AShape.Decimals = std::clamp(LFraction - LExponent, 0, 15);
  return i == n;
}

// Readers write a reading above their range as a word, as a row of stars or
// question marks, or as the range limit with ">".
bool IsOverMarker(QStringView AText) {
  using L = QLatin1String;
  if (EqualsAnyOf(AText, {L("over"), L("ovrflw"), L("ovrflow"), L("ovflw"), L("overflow"), L("ovf"), L("ovr"),
                          L("over range"), L("over-range"), L("overrange"), L("out of range"), L("range?"),
                          L("rng?"), L("sat"), L("saturated")}))
    return true;
  for (const QStringView LWord : {QStringView(u"Überlauf"), QStringView(u"Dépassement")})
    if (AText.size() == LWord.size() && AText.compare(LWord, Qt::CaseInsensitive) == 0) return true;
  if (AllSame(AText, '*') || AllSame(AText, '?')) return true;
  // A comma counts as decimal here whatever the caller's setting, because the limit is only
  // checked for being a number and then dropped. "> 4,0" is a marker; ">" alone or ">high" is not.
  if (AText.startsWith(QLatin1Char('>'))) {
    TNumberShape LShape;
    return ScanNumber(TrimExportText(AText.mid(1)), true, LShape);
  }
  return false;
}

bool IsMissingMarker(QStringView AText) {
  using L = QLatin1String;
  // "n/s" is in the list so that the program's own word for no reading, when it comes back in, is
  // a missing well and not text.
  return EqualsAnyOf(AText, {L("masked"), L("missed"), L("missing"), L("n/s")});
}

// The control characters (category Cc) are U+0000-U+001F and U+007F-U+009F.
bool HasControl(QStringView AText) {
  for (const QChar LChar : AText) {
    const char16_t c = LChar.unicode();
    if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return true;
  }
  return false;
}

// The kind of a trimmed, non-empty field.
TWellKind KindOfTrimmed(QStringView AText, bool ACommaIsDecimal, TNumberShape& AShape) {
  // Tested first: trimming clears only the ends, so a tab or line break inside a field is still
  // there and must not pass as text.
  if (HasControl(AText)) return TWellKind::wkControl;
  if (ScanNumber(AText, ACommaIsDecimal, AShape)) return TWellKind::wkNumber;
  if (IsOverMarker(AText)) return TWellKind::wkOver;
  if (IsMissingMarker(AText)) return TWellKind::wkMissing;
  return TWellKind::wkText;
}

// Month names and their accepted abbreviations (any prefix of three letters
// or more that names one month only).
int MonthOfName(const QString& AWord) {
  static const std::array<std::pair<const char16_t*, int>, 40> LNames{{
      {u"january", 1},   {u"february", 2},  {u"march", 3},    {u"april", 4},     {u"may", 5},
      {u"june", 6},      {u"july", 7},      {u"august", 8},   {u"september", 9}, {u"october", 10},
      {u"november", 11}, {u"december", 12}, {u"januar", 1},   {u"februar", 2},   {u"märz", 3},
      {u"maerz", 3},     {u"mrz", 3},       {u"mai", 5},      {u"juni", 6},      {u"juli", 7},
      {u"oktober", 10},  {u"dezember", 12}, {u"janvier", 1},  {u"février", 2},   {u"fevrier", 2},
      {u"mars", 3},      {u"avril", 4},     {u"juin", 6},     {u"juillet", 7},   {u"août", 8},
      {u"aout", 8},      {u"septembre", 9}, {u"octobre", 10}, {u"novembre", 11}, {u"décembre", 12},
      {u"decembre", 12}, {u"jänner", 1},    {u"janner", 1},   {u"sept", 9},      {u"févr", 2},
  }};
  const QString LWord = AWord.toLower();
  if (LWord.size() < 3) return 0;
  int LMonth = 0;
  for (const auto& [LName, LNumber] : LNames) {
    if (!QStringView(LName).startsWith(LWord)) continue;
    // Several languages may agree on a month, but a prefix of two different months is refused:
    // "jui" begins both juin and juillet and gives 0, while "juil" gives 7.
    if (LMonth != 0 && LMonth != LNumber) return 0;
    LMonth = LNumber;
  }
  return LMonth;
}

int FullYear(const QString& AYear) {
  const int LYear = AYear.toInt();
  return AYear.size() == 2 ? 2000 + LYear : LYear;
}

QDate DateOf(int AYear, int AMonth, int ADay) {
  const QDate LDate(AYear, AMonth, ADay);
  return LDate.isValid() && AYear >= 1900 && AYear <= 2999 ? LDate : QDate();
}

}  // namespace

QStringView TrimExportText(QStringView AText) {
  // The result is a view into AText, not a copy, so the caller's text must outlive it. A field
  // with nothing visible gives an empty view.
  qsizetype LBegin = 0;
  qsizetype LEnd = AText.size();
  while (LBegin < LEnd && IsInvisible(AText[LBegin])) ++LBegin;
  while (LEnd > LBegin && IsInvisible(AText[LEnd - 1])) --LEnd;
  return AText.mid(LBegin, LEnd - LBegin);
}

TWellKind WellKindOf(QStringView AField, bool ACommaIsDecimal) {
  const QStringView LText = TrimExportText(AField);
  if (LText.isEmpty()) return TWellKind::wkEmpty;
  TNumberShape LShape;
  return KindOfTrimmed(LText, ACommaIsDecimal, LShape);
}

TWellValue ReadWellValue(QStringView AField, bool ACommaIsDecimal) {
  TWellValue LValue;
  const QStringView LText = TrimExportText(AField);
  if (LText.isEmpty()) {
    LValue.Text = NoReading;
    return LValue;
  }
  TNumberShape LShape;
  LValue.Kind = KindOfTrimmed(LText, ACommaIsDecimal, LShape);
  switch (LValue.Kind) {
    case TWellKind::wkNumber:
      // The digits stay as the reader wrote them; only the separator becomes
      // the program's.
      LValue.Text = LText.toString();
      LValue.Decimals = LShape.Decimals;
      // Separator indexes LText, and Text is a fresh copy of it, so the position fits both. With a
      // point as the program's separator "0,450" becomes "0.450", its last zero kept; an integer
      // leaves both flags false.
      if (LShape.Separator >= 0) {
        LValue.DecimalComma = LText[LShape.Separator] == QLatin1Char(',');
        LValue.DecimalPoint = !LValue.DecimalComma;
        LValue.Text[LShape.Separator] = FormatSettings().DecimalSeparator;
      }
      break;
    case TWellKind::wkOver:
      // The plate's own word for it stays as the reader wrote it, so a file
      // and the same values pasted give the same wells; any other marker
      // becomes that word.
      LValue.Text = LText.compare(OverRange, Qt::CaseInsensitive) == 0 ? LText.toString() : OverRange;
      break;
    case TWellKind::wkEmpty:
    case TWellKind::wkMissing: LValue.Text = NoReading; break;
    case TWellKind::wkText:
    case TWellKind::wkControl: LValue.Text = LText.toString(); break;
  }
  return LValue;
}

bool ReadColumnNumber(QStringView AText, int& ANumber) {
  const QStringView LText = TrimExportText(AText);
  qsizetype i = 0;
  int LValue = 0;
  while (i < LText.size() && IsAsciiDigit(LText[i])) {
    LValue = LValue * 10 + (LText[i].unicode() - '0');
    // Checked after each digit, so LValue never exceeds 10009 and cannot overflow. 1000 passes and
    // 1001 does not; whether a plate has such a column is not checked here.
    if (LValue > 1000) return false;
    ++i;
  }
  if (i == 0) return false;
  // Only zeros may follow the separator: "1.5" stops at the 5 and fails the length test below, and
  // "1." is refused outright. ANumber is written only on success.
  if (i < LText.size() && (LText[i] == QLatin1Char('.') || LText[i] == QLatin1Char(','))) {
    ++i;
    if (i == LText.size()) return false;
    while (i < LText.size() && LText[i] == QLatin1Char('0')) ++i;
  }
  if (i != LText.size()) return false;
  ANumber = LValue;
  return true;
}

QDate ParseReadDate(const QString& AText) {
  const QString LText = TrimExportText(AText).toString();
  if (LText.isEmpty()) return {};

  // A spreadsheet keeps a date as a day number; only numbers that fall in
  // the years a reader can have written are taken.
  double LDay = 0;
  if (TryStrToFloat(LText, LDay, QLatin1Char('.')) && LDay >= 20000 && LDay < 80000)
    return DayNumberToDate(LDay);

  // Each pattern starts at the first character and wants the end of the text or a delimiter after
  // the date, so a time may follow but a year of three digits is refused.
  static const QRegularExpression LYearFirst(
      QStringLiteral(R"(^(\d{4})[-/.](\d{1,2})[-/.](\d{1,2})(?:$|[T\s,]))"));
  static const QRegularExpression LDotted(
      QStringLiteral(R"(^(\d{1,2})\.(\d{1,2})\.(\d{4}|\d{2})(?:$|[\s,]))"));
  static const QRegularExpression LSlashed(
      QStringLiteral(R"(^(\d{1,2})([/-])(\d{1,2})\2(\d{4}|\d{2})(?:$|[\s,]))"));
  static const QRegularExpression LDayMonthName(
      QStringLiteral(R"(^(\d{1,2})\.?[\s-]+(\p{L}+)\.?[\s,-]+(\d{4})(?:$|[\s,]))"));
  static const QRegularExpression LMonthNameDay(
      QStringLiteral(R"(^(\p{L}+)\.?\s+(\d{1,2}),?\s+(\d{4})(?:$|[\s,]))"));

  // The first pattern that matches settles the result, even when its date is impossible:
  // "2024-13-05" gives a null date and no later pattern is tried.
  QRegularExpressionMatch LMatch = LYearFirst.match(LText);
  if (LMatch.hasMatch())
    return DateOf(LMatch.captured(1).toInt(), LMatch.captured(2).toInt(), LMatch.captured(3).toInt());
  LMatch = LDotted.match(LText);
  if (LMatch.hasMatch())
    return DateOf(FullYear(LMatch.captured(3)), LMatch.captured(2).toInt(), LMatch.captured(1).toInt());
  LMatch = LSlashed.match(LText);
  if (LMatch.hasMatch()) {
    // dd/MM or MM/dd: only a number above 12 tells which; when both could be
    // the month the date is not guessed.
    const int A = LMatch.captured(1).toInt();
    const int B = LMatch.captured(3).toInt();
    const int LYear = FullYear(LMatch.captured(4));
    // "25/03/2024" and "03/25/2024" both give 25 March, while "05/03/2024" falls through to the
    // null date.
    if (A > 12 && B <= 12) return DateOf(LYear, B, A);
    if (B > 12 && A <= 12) return DateOf(LYear, A, B);
    // Equal numbers read the same both ways: 04/04/2024 is 4 April. 13/13 also gets here and is
    // rejected by DateOf.
    if (A == B) return DateOf(LYear, A, B);
    return {};
  }
  LMatch = LDayMonthName.match(LText);
  if (LMatch.hasMatch()) {
    const int LMonth = MonthOfName(LMatch.captured(2));
    return LMonth == 0 ? QDate() : DateOf(LMatch.captured(3).toInt(), LMonth, LMatch.captured(1).toInt());
  }
  LMatch = LMonthNameDay.match(LText);
  if (LMatch.hasMatch()) {
    const int LMonth = MonthOfName(LMatch.captured(1));
    return LMonth == 0 ? QDate() : DateOf(LMatch.captured(3).toInt(), LMonth, LMatch.captured(2).toInt());
  }
  return {};
}
