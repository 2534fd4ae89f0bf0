// One field to one well value, a header's date to a date, and bytes to text.
#include "import_test_support.h"
#include "core/import/plate_values.h"
#include "core/import/text_decoding.h"

#include <QDate>

#include <gtest/gtest.h>

namespace {

// Tables of input and expected result pin down how raw export fields are read. A well field runs
// through ReadWellValue and WellKindOf, which must agree on its kind, while column numbers, dates
// and whole byte buffers go through their own readers. Inputs that must be refused stand beside
// those that must be read, because a wrong guess would pass for a measurement or a date. The
// parameterised suites print a row through PrintTo, which googletest looks up in the namespace of
// the row's type.
struct TValueCase {
  const char* Field;  // UTF-8
  bool CommaIsDecimal;
  TWellKind Kind;
  const char* Text;  // what the plate stores
  bool DecimalComma;
  int Decimals;
};

void PrintTo(const TValueCase& ACase, std::ostream* AOut) {
  *AOut << ACase.Field;
}

class WellValueTest : public ::testing::TestWithParam<TValueCase> {};

TEST_P(WellValueTest, ReadsTheFieldAsThePlateStoresIt) {
  const TValueCase& LCase = GetParam();
  const TWellValue LValue = ReadWellValue(QString::fromUtf8(LCase.Field), LCase.CommaIsDecimal);
  EXPECT_EQ(LValue.Kind, LCase.Kind);
  EXPECT_EQ(LValue.Text, QString::fromUtf8(LCase.Text));
  EXPECT_EQ(LValue.DecimalComma, LCase.DecimalComma);
  // Decimals is compared for a number alone; the other rows carry a 0 that is not checked.
  if (LCase.Kind == TWellKind::wkNumber) {
    EXPECT_EQ(LValue.Decimals, LCase.Decimals);
  }
  // The kind can also be asked for without the value, and both ways must give the same answer.
  EXPECT_EQ(WellKindOf(QString::fromUtf8(LCase.Field), LCase.CommaIsDecimal), LCase.Kind);
}

constexpr TWellKind Num = TWellKind::wkNumber;
constexpr TWellKind Over = TWellKind::wkOver;
constexpr TWellKind Missing = TWellKind::wkMissing;
constexpr TWellKind Empty = TWellKind::wkEmpty;
constexpr TWellKind Text = TWellKind::wkText;
constexpr TWellKind Control = TWellKind::wkControl;

// Decimals counts the places of the value, not of its text: 5.2E-2 is 0.052, so one written place
// and two from the exponent give 3. Marks such as OVRFLW or ***** are stored as "over", but OVER
// keeps its capitals. Some literals are split after a \x escape because the escape would swallow a
// hex digit that follows: \x9C and the b of "berlauf" would run together.
INSTANTIATE_TEST_SUITE_P(
    Fields, WellValueTest,
    ::testing::Values(
        // The reader's digits are kept: trailing zeros, signs, exponents.
        TValueCase{"0.0520", true, Num, "0.0520", false, 4}, TValueCase{"+1.5", true, Num, "+1.5", false, 1},
        TValueCase{"-0.003", true, Num, "-0.003", false, 3}, TValueCase{".5", true, Num, ".5", false, 1},
        TValueCase{"2", true, Num, "2", false, 0}, TValueCase{"5.2E-2", true, Num, "5.2E-2", false, 3},
        // A decimal comma is read only where it cannot be a separator.
        TValueCase{"0,052", true, Num, "0.052", true, 3}, TValueCase{"0,052", false, Text, "0,052", false, 0},
        TValueCase{"1.234,5", true, Text, "1.234,5", false, 0},
        // Unicode white space and invisible marks around a value go.
        TValueCase{"\xC2\xA0 0.052\xE2\x80\x83", true, Num, "0.052", false, 3},
        TValueCase{"\xEF\xBB\xBF\xE2\x80\x8B"
                   "1.1\xE2\x80\x8E",
                   true, Num, "1.1", false, 1},
        // Over-range words and marks, in any case.
        TValueCase{"OVRFLW", true, Over, "over", false, 0},
        TValueCase{"Overflow", true, Over, "over", false, 0},
        TValueCase{"OVER", true, Over, "OVER", false, 0}, TValueCase{"*****", true, Over, "over", false, 0},
        TValueCase{"Range?", true, Over, "over", false, 0}, TValueCase{"?????", true, Over, "over", false, 0},
        TValueCase{"> 3.500", true, Over, "over", false, 0},
        TValueCase{"\xC3\x9C"
                   "berlauf",
                   true, Over, "over", false, 0},
        // Missing wells and empty fields are no sample.
        TValueCase{"Masked", true, Missing, "N/S", false, 0},
        TValueCase{"MISSED", true, Missing, "N/S", false, 0}, TValueCase{"", true, Empty, "N/S", false, 0},
        TValueCase{" \t ", true, Empty, "N/S", false, 0},
        // Anything else stays as written; a single star or a "<" reading too.
        TValueCase{"n.d.", true, Text, "n.d.", false, 0}, TValueCase{"*", true, Text, "*", false, 0},
        TValueCase{"<0.010", true, Text, "<0.010", false, 0}, TValueCase{"1e", true, Text, "1e", false, 0},
        TValueCase{"inf", true, Text, "inf", false, 0},
        // Control characters inside a value are never a value.
        TValueCase{"0.1\x01"
                   "2",
                   true, Control,
                   "0.1\x01"
                   "2",
                   false, 0},
        TValueCase{"0.5\x7F", true, Control, "0.5\x7F", false, 0}));

TEST(DecimalSeparatorTest, WellValuesTakeTheProgramsSeparator) {
  // The scope object needs a name, since a temporary would be destroyed before the next line. The
  // rows of WellValueTest expect a point, so the comma must not outlast this test.
  TDecimalScope LComma(QLatin1Char(','));
  EXPECT_EQ(ReadWellValue(QStringLiteral("0.052"), false).Text, QStringLiteral("0,052"));
  EXPECT_EQ(ReadWellValue(QStringLiteral("0,052"), true).Text, QStringLiteral("0,052"));
  // DecimalPoint tells how the field was written, so it is true although the text above comes out
  // with a comma.
  EXPECT_TRUE(ReadWellValue(QStringLiteral("0.052"), false).DecimalPoint);
}

TEST(ColumnNumberTest, AcceptsTheFormsReadersWrite) {
  // A fraction of zeros is still a whole column, so 1.0 gives 1 and 12,00 gives 12, while 1.5 and
  // a bare trailing point are refused.
  const struct {
    const char* Text;
    int Number;  // -1: not a column number
  } LCases[] = {{"1", 1},    {"01", 1}, {"1.0", 1}, {"12,00", 12}, {" 7 ", 7},
                {"1.5", -1}, {"A", -1}, {"1.", -1}, {"", -1}};
  for (const auto& LCase : LCases) {
    int LNumber = -1;
    const bool LOk = ReadColumnNumber(QString::fromUtf8(LCase.Text), LNumber);
    EXPECT_EQ(LOk, LCase.Number >= 0) << LCase.Text;
    if (LOk) {
      EXPECT_EQ(LNumber, LCase.Number) << LCase.Text;
    }
  }
}

TEST(ReadDateTest, ParsesTheUsualFormsAndRefusesToGuess) {
  // A slash date is read when just one order is possible: the 25 in 25/03/2024 and in 03/25/2024
  // cannot be a month. 04/04 is the same day in both orders. With points the day comes first.
  // 45356 counts days from 30 December 1899, and 31.02.2024 is refused because there is no such
  // day.
  const struct {
    const char* Text;
    QDate Date;  // null: no date
  } LCases[] = {
      {"2024-03-05", QDate(2024, 3, 5)},
      {"2024-03-05T10:12:33", QDate(2024, 3, 5)},
      {"2024/3/5 10:12", QDate(2024, 3, 5)},
      {"05.03.2024", QDate(2024, 3, 5)},
      {"5.3.24 10:12", QDate(2024, 3, 5)},
      {"25/03/2024", QDate(2024, 3, 25)},
      {"03/25/2024 2:02 PM", QDate(2024, 3, 25)},
      {"05-03-2024", QDate()},  // day or month first: not guessed
      {"03/05/2024", QDate()},
      {"04/04/2024", QDate(2024, 4, 4)},
      {"5 March 2024", QDate(2024, 3, 5)},
      {"05-Mar-2024", QDate(2024, 3, 5)},
      {"March 5, 2024", QDate(2024, 3, 5)},
      {"5. M\xC3\xA4rz 2024", QDate(2024, 3, 5)},
      {"5 d\xC3\xA9"
       "c. 2024",
       QDate(2024, 12, 5)},
      {"12 juil 2024", QDate(2024, 7, 12)},
      {"12 jui 2024", QDate()},      // juin or juillet
      {"45356", QDate(2024, 3, 5)},  // a spreadsheet's day number
      {"31.02.2024", QDate()},
      {"10:12:33", QDate()},
      {"", QDate()},
  };
  // Two null dates compare equal, so a QDate() row passes when the parser gives no date.
  for (const auto& LCase : LCases)
    EXPECT_EQ(ParseReadDate(QString::fromUtf8(LCase.Text)), LCase.Date) << LCase.Text;
}

// Name also ends the generated test's name, so it must be unique in the table and made of letters,
// digits or underscores.
struct TDecodeCase {
  const char* Name;
  QByteArray Bytes;
  const char* Encoding;
  QString Text;
};

void PrintTo(const TDecodeCase& ACase, std::ostream* AOut) {
  *AOut << ACase.Name;
}

class DecodeTest : public ::testing::TestWithParam<TDecodeCase> {};

TEST_P(DecodeTest, FindsTheEncoding) {
  const TDecodedText LDecoded = DecodeExportText(GetParam().Bytes);
  EXPECT_FALSE(LDecoded.Binary) << LDecoded.Problem.toStdString();
  EXPECT_EQ(LDecoded.Encoding, QString::fromLatin1(GetParam().Encoding));
  EXPECT_EQ(LDecoded.Text, GetParam().Text);
}

// Gives the code units without a byte order mark; a row that wants one puts it in front. For ä,
// U+00E4, the bytes are E4 00 in little-endian order and 00 E4 in big-endian order.
QByteArray Utf16(const QString& AText, bool ABigEndian) {
  QByteArray LBytes;
  for (const QChar LChar : AText) {
    const char LHigh = static_cast<char>(LChar.unicode() >> 8);
    const char LLow = static_cast<char>(LChar.unicode() & 0xFF);
    LBytes += ABigEndian ? LHigh : LLow;
    LBytes += ABigEndian ? LLow : LHigh;
  }
  return LBytes;
}

// The ä tells the encodings apart: it is C3 A4 in UTF-8 and E4 in Windows-1252, where the n after
// it makes the bytes invalid as UTF-8. With ASCII alone both would give the same bytes.
const QString Sample = QStringLiteral("Wellenlänge;450\r\n0,052;0,084");

INSTANTIATE_TEST_SUITE_P(
    Encodings, DecodeTest,
    ::testing::Values(TDecodeCase{"Utf8", Sample.toUtf8(), "UTF-8", Sample},
                      TDecodeCase{"Utf8Bom", "\xEF\xBB\xBF" + Sample.toUtf8(), "UTF-8", Sample},
                      TDecodeCase{"Utf16LeBom", "\xFF\xFE" + Utf16(Sample, false), "UTF-16LE", Sample},
                      TDecodeCase{"Utf16BeBom", "\xFE\xFF" + Utf16(Sample, true), "UTF-16BE", Sample},
                      TDecodeCase{"Utf16LeNoBom", Utf16(Sample, false), "UTF-16LE", Sample},
                      TDecodeCase{"Utf16BeNoBom", Utf16(Sample, true), "UTF-16BE", Sample},
                      TDecodeCase{"Windows1252", Sample.toLatin1(), "Windows-1252", Sample},
                      // Bytes 0x80-0x9F are the code page's, not Latin-1's;
                      // its unassigned bytes become U+FFFD.
                      TDecodeCase{"Windows1252High", QByteArray("\x80 \x93x\x94 \x81"), "Windows-1252",
                                  QStringLiteral("€ “x” \uFFFD")}),
    [](const ::testing::TestParamInfo<TDecodeCase>& AInfo) { return std::string(AInfo.param.Name); });

TEST(BinaryTest, BinaryDataIsNotText) {
  // The length is given because the literal holds NUL bytes; without it the array would end at the
  // first one, after 11 bytes.
  const QByteArray LNul("0.052\t0.084\0\0\x03garbage", 20);
  EXPECT_TRUE(DecodeExportText(LNul).Binary);
  QByteArray LControls;
  // There is no NUL here: even positions take the odd codes 1 to 19 and odd positions an "a", so
  // half of the 400 bytes are control characters and they alone must give the data away.
  for (int i = 0; i < 400; ++i) LControls += static_cast<char>(i % 2 ? 'a' : 1 + i % 20);
  const TDecodedText LDecoded = DecodeExportText(LControls);
  EXPECT_TRUE(LDecoded.Binary);
  EXPECT_TRUE(LDecoded.Problem.contains(QStringLiteral("control characters")));
  // A few stray control characters do not make a text binary.
  EXPECT_FALSE(DecodeExportText(QByteArray("Date\x1A\t2024-03-05\n0.1\t0.2\n")).Binary);
}

}  // namespace
