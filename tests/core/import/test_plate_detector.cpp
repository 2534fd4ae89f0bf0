// The detector on small made-up texts: what the paste gives today, the
// separators, the default block and the computed difference, picking, the
// JSON listing, and the refusals.
#include "import_test_support.h"
#include "core/import/plate_detector.h"
#include "core/import/xlsx_reader.h"

#include <QCryptographicHash>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Encodes the text as UTF-8 and hands it to DetectPlates() as bytes, the same entry the byte-array
// refusals use. No file is involved, so a case that needs a file name goes through
// DetectPlateFile() instead.
TPlateImport Detect(const QString& AText) {
  return DetectPlates(AText.toUtf8());
}

// 8 rows of AColumns values: AValue(r, c).
QStringList Rows(int AColumns, const std::function<QString(int, int)>& AValue, const QString& ASeparator) {
  // The lines come back unjoined and without row letters or a header, so that a caller can still
  // replace one of them or put text before them and then choose the line break.
  QStringList LRows;
  for (int r = 0; r < 8; ++r) {
    QStringList LFields;
    for (int c = 0; c < AColumns; ++c) LFields << AValue(r, c);
    LRows << LFields.join(ASeparator);
  }
  return LRows;
}

// A labelled grid: a header of column numbers and rows A-H.
QStringList LabelledGrid(const QList<QStringList>& AValues) {
  QStringList LLines;
  // The empty first field leaves room for the row letters: with 3 columns the header is
  // "\t1\t2\t3" and a row is "A\t...", so that each number stands above its own values.
  QStringList LHeader{QString()};
  // The column count is taken from the first row, so AValues must not be empty. The loop below
  // also indexes rows 0 to 7 without a check, which makes 8 rows a precondition.
  for (int c = 1; c <= AValues.first().size(); ++c) LHeader << QString::number(c);
  LLines << LHeader.join(QLatin1Char('\t'));
  for (int r = 0; r < 8; ++r)
    LLines << QChar(u'A' + r) + QLatin1Char('\t') + AValues[r].join(QLatin1Char('\t'));
  return LLines;
}

// The 8 rows start as copies of one list. Qt copies on write, so a caller can change one well, as
// MainRead() does with LRows[1][0], without the other rows following.
QList<QStringList> Filled(int AColumns, const QString& AValue) {
  return QList<QStringList>(8, QStringList(AColumns, AValue));
}

// ---------------------------------------------------------------------------
// What users paste today

// The paste splits each of the 8 lines at TABs and stores an empty field as
// "N/S"; the import gives the very same wells, "OVER" as written.
TEST(PasteParityTest, PlateTextsGiveThePastedGrid) {
  // LName goes into the failure messages because the three files share the same assertions. A
  // failed ASSERT leaves the whole test, so the files after it are not tried.
  for (const char* LName : {"plate_2tube.txt", "plate_3tube.txt", "plate_qc_fail.txt"}) {
    QFile LFile(QStringLiteral(TAVRIX_IMPORT_DATA "/../") + QString::fromLatin1(LName));
    ASSERT_TRUE(LFile.open(QIODevice::ReadOnly)) << LName;
    const QByteArray LBytes = LFile.readAll();
    const TPlateImport LImport = DetectPlates(LBytes);
    ASSERT_TRUE(LImport.Found()) << LName << LImport.Reason.toStdString();
    ASSERT_EQ(LImport.Blocks.size(), 1);
    // The expected grid is split here by hand and not with the detector, so the two readings stay
    // independent. "\r\n" comes first in the pattern to count as one break, and the empty piece
    // after the last line is skipped.
    const QStringList LLines =
        QString::fromUtf8(LBytes).split(QRegularExpression(QStringLiteral("\r\n|\r|\n")), Qt::SkipEmptyParts);
    ASSERT_EQ(LLines.size(), 8);
    for (int r = 0; r < 8; ++r) {
      // The split keeps empty fields, also a last one: "0.1\t" gives "0.1" and "", and the loop
      // turns the second into "N/S". Skipping empty parts here would shift the wells to the left.
      QStringList LPasted = LLines[r].split(QLatin1Char('\t'));
      for (QString& LField : LPasted)
        if (LField.isEmpty()) LField = QStringLiteral("N/S");
      EXPECT_EQ(LImport.Blocks[0].Rows[r], LPasted) << LName << " row " << r;
    }
  }
}

// A paste that is all words, or has an empty row, is still 8 lines of equal
// field counts: the paste takes it, so the import does too.
TEST(PasteParityTest, EightTabLinesThatLookLikeNoPlateAreTaken) {
  // The values number on through the rows, S0 to S2 in the first and S21 to S23 in the last, so no
  // field is a plain number that could mark the lines as readings.
  QStringList LRows = Rows(
      3, [](int r, int c) { return QStringLiteral("S%1").arg(r * 3 + c); }, QStringLiteral("\t"));
  // Two TABs separate three empty fields. The row therefore has as many fields as its neighbours
  // and must come back as three times "N/S", not be dropped as a blank line.
  LRows[4] = QStringLiteral("\t\t");
  // The line break after the eighth row must not count as the start of a ninth one.
  const TPlateImport LImport = Detect(LRows.join(QLatin1Char('\n')) + QLatin1Char('\n'));
  ASSERT_TRUE(LImport.Found()) << LImport.Reason.toStdString();
  EXPECT_EQ(LImport.Blocks[0].Rows[0],
            (QStringList{QStringLiteral("S0"), QStringLiteral("S1"), QStringLiteral("S2")}));
  EXPECT_EQ(LImport.Blocks[0].Rows[4], QStringList(3, QStringLiteral("N/S")));
}

// ---------------------------------------------------------------------------
// Separators, quotes, decimal commas, trailing separators

struct TRowCase {
  // Becomes the last part of the test's name, so it has to be unique within the table and keep to
  // letters, digits and underscores, as GoogleTest requires.
  const char* Name;
  const char* Row;     // UTF-8, repeated on 8 lines
  const char* Values;  // the first row taken, "|"-separated
  // Whether the block must report that its numbers were written with decimal commas. The values
  // expected above have points in either case, since main() sets the point as the program's
  // separator.
  bool DecimalCommas;
  // How many columns were left out because a plate has 12: the row of 14 fields expects 2.
  int IgnoredColumns;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// the struct. It makes a failure show the case's name in place of the struct's raw bytes.
void PrintTo(const TRowCase& ACase, std::ostream* AOut) {
  *AOut << ACase.Name;
}

// Holds no state of its own; it exists to tie the parameter type to the tests below.
class RowFormTest : public ::testing::TestWithParam<TRowCase> {};

TEST_P(RowFormTest, ReadsTheRow) {
  const QString LRow = QString::fromUtf8(GetParam().Row);
  // Eight equal lines make a full plate, which is why looking at the first row is enough
  // afterwards. They are joined with "\r\n" and the last one has no line break.
  const TPlateImport LImport = Detect(QStringList(8, LRow).join(QStringLiteral("\r\n")));
  ASSERT_TRUE(LImport.Found()) << LImport.Reason.toStdString();
  const TPlateBlock& LBlock = LImport.Blocks[0];
  // Joining the row compares the number of fields along with their text: a field too many or too
  // few shows up as a "|" more or less. No value in the table contains that character.
  EXPECT_EQ(LBlock.Rows[0].join(QLatin1Char('|')), QString::fromUtf8(GetParam().Values));
  EXPECT_EQ(LBlock.DecimalCommas, GetParam().DecimalCommas);
  EXPECT_EQ(LBlock.IgnoredColumns, GetParam().IgnoredColumns);
}

// A trailing TAB stays as an "N/S" well, while a trailing semicolon or comma is dropped. In the
// row of Unicode blanks the literals are cut in pieces because a hex escape takes in all hex
// digits that follow: "\xA0" written together with "0.052" would be read as one longer escape.
INSTANTIATE_TEST_SUITE_P(
    Forms, RowFormTest,
    ::testing::Values(
        TRowCase{"Tab", "0.052\t0.084\t1.1", "0.052|0.084|1.1", false, 0},
        TRowCase{"TabTrailingKeptAsThePasteDoes", "0.052\t0.084\t", "0.052|0.084|N/S", false, 0},
        TRowCase{"SemicolonDecimalComma", "0,052;0,084;1,1", "0.052|0.084|1.1", true, 0},
        TRowCase{"SemicolonTrailing", "0,052;0,084;", "0.052|0.084", true, 0},
        TRowCase{"Comma", "0.052,0.084,1.1", "0.052|0.084|1.1", false, 0},
        TRowCase{"CommaTrailing", "0.052,0.084,", "0.052|0.084", false, 0},
        TRowCase{"CommaQuotedDecimalComma", "\"0,052\",\"0,084\"", "0.052|0.084", true, 0},
        TRowCase{"ExcelFormula", "=\"0.052\"\t=\"0.084\"", "0.052|0.084", false, 0},
        TRowCase{"ExcelFormulaComma", "=\"0,052\", =\"0,084\"", "0.052|0.084", true, 0},
        TRowCase{"QuotedQuote", "\"a\"\"b\"\t0.084", "a\"b|0.084", false, 0},
        TRowCase{"Blanks", "  0.052   0.084  1.1  ", "0.052|0.084|1.1", false, 0},
        TRowCase{"BlanksDecimalComma", "0,052  0,084 1,1", "0.052|0.084|1.1", true, 0},
        TRowCase{"UnicodeBlanks",
                 "\xC2\xA0"
                 "0.052\xE2\x80\x83\t\xE2\x80\x8B"
                 "0.084\xEF\xBB\xBF",
                 "0.052|0.084", false, 0},
        TRowCase{"EmptyAndMarkers", "0.052\t\tOVRFLW\tMasked\tn.d.", "0.052|N/S|over|N/S|n.d.", false, 0},
        TRowCase{"PastTwelve", "1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\t13\t14.5",
                 "1|2|3|4|5|6|7|8|9|10|11|12", false, 2}),
    [](const ::testing::TestParamInfo<TRowCase>& AInfo) { return std::string(AInfo.param.Name); });

// Row labels that are not where the plain forms have them must not be read
// as a column of wells: that would shift every reading by one well.
TEST(RowLabelTest, LabelsAreNeverReadAsWells) {
  // A null AHeader means no header line at all, which an empty string would not. arg() is applied
  // to the literal before the label is put in front, and it fills both places marked %1: row 3
  // reads "0.3" and "1.3" after its label.
  const auto Text = [](const std::function<QString(int)>& ALabel, const QString& AHeader) {
    QStringList LLines;
    if (!AHeader.isNull()) LLines << AHeader;
    for (int r = 0; r < 8; ++r) LLines << ALabel(r) + QStringLiteral("\t0.%1\t1.%1").arg(r);
    return LLines.join(QLatin1Char('\n'));
  };
  // The letters stand in the second field, after an empty one, so the header begins with two TABs
  // to keep its 1 and 2 above the readings.
  const QString LMargin =
      Text([](int r) { return QStringLiteral("\t") + QChar(u'A' + r); }, QStringLiteral("\t\t1\t2"));
  const QString LMarginNoHeader =
      Text([](int r) { return QStringLiteral("\t") + QChar(u'A' + r); }, QString());
  // Labels 1 to 8 look like readings themselves, and this text has no header to tell them apart.
  // Taken as a column, they would make row 3 "4", "0.3", "1.3".
  const QString LNumbered = Text([](int r) { return QString::number(r + 1); }, QString());
  // The same labels with a leading zero, 01 to 08, must be recognised as well.
  const QString LZeroNumbered = Text([](int r) { return QStringLiteral("0%1").arg(r + 1); }, QString());
  for (const QString& LText : {LMargin, LMarginNoHeader, LNumbered, LZeroNumbered}) {
    const TPlateImport LImport = Detect(LText);
    ASSERT_TRUE(LImport.Found()) << LImport.Reason.toStdString();
    // Comparing the whole row also checks its length: a label taken as a well would give three
    // fields in place of two.
    EXPECT_EQ(LImport.Blocks[0].Rows[3], (QStringList{QStringLiteral("0.3"), QStringLiteral("1.3")}))
        << LText.toStdString();
  }
}

TEST(DecimalSeparatorTest, BlockValuesTakeTheProgramsSeparator) {
  // A named object and not a temporary, because the comma has to be in force both while the text
  // is read and when Summary() is asked below.
  TDecimalScope LComma(QLatin1Char(','));
  const TPlateImport LImport = Detect(QStringList(8, QStringLiteral("0.052\t1.10")).join(QLatin1Char('\n')));
  ASSERT_TRUE(LImport.Found());
  // "1.10" becomes "1,10" and keeps its last zero: the separator is exchanged in the text, and the
  // number is not written anew with fewer decimals.
  EXPECT_EQ(LImport.Blocks[0].Rows[7], (QStringList{QStringLiteral("0,052"), QStringLiteral("1,10")}));
  EXPECT_EQ(LImport.Summary(), QStringLiteral("Plate 1, 2 columns, decimal points converted"));
}

// ---------------------------------------------------------------------------
// The default block and the computed difference

QList<QStringList> MainRead() {
  // Eight columns, the same as in ReferenceRead(). The two grids have to keep equal widths, or no
  // difference is computed from them.
  QList<QStringList> LRows = Filled(8, QStringLiteral("0.100"));
  // One decimal here against the reference's three in 0.052: the result must show 0.448 and not a
  // value rounded to one decimal.
  LRows[1][0] = QStringLiteral("0.5");
  // Each column of this row is a case of its own: a plain reading, an over-range word, an empty
  // well, another word, a reading below its reference, two decimals, a reading whose reference is
  // no number, and two equal readings. Changing the order here means changing the reference row
  // and the expected row as well.
  LRows[0] = QStringList{QStringLiteral("0.500"), QStringLiteral("OVER"),  QString(),
                         QStringLiteral("n.d."),  QStringLiteral("0.040"), QStringLiteral("1.20"),
                         QStringLiteral("0.5"),   QStringLiteral("0.052")};
  return LRows;
}

// Lies under MainRead() well by well. The asterisks in the seventh column of the first row are an
// over-range mark, so that a good main reading meets a reference that cannot be subtracted.
QList<QStringList> ReferenceRead() {
  QList<QStringList> LRows = Filled(8, QStringLiteral("0.050"));
  LRows[1][0] = QStringLiteral("0.052");
  LRows[0] = QStringList{QStringLiteral("0.052"), QStringLiteral("0.041"), QStringLiteral("0.043"),
                         QStringLiteral("0.044"), QStringLiteral("0.052"), QStringLiteral("0.05"),
                         QStringLiteral("*****"), QStringLiteral("0.052")};
  return LRows;
}

// Wavelength lines stand directly above their grids, which gives each read its name, and the plate
// line comes before both, so it holds for the two reads. A blank line closes the first grid.
QString TwoReads() {
  return (QStringList{QStringLiteral("Plate: 7"), QStringLiteral("450 nm")} + LabelledGrid(MainRead()) +
          QStringList{QString(), QStringLiteral("630 nm")} + LabelledGrid(ReferenceRead()))
      .join(QLatin1Char('\n'));
}

TEST(DifferenceTest, SubtractsTheReferenceWellByWell) {
  const TPlateImport LImport = Detect(TwoReads());
  // Two reads were in the text; the third block is the difference, appended behind them. The
  // default index counts from 0, so 2 points to it.
  ASSERT_EQ(LImport.Blocks.size(), 3);
  ASSERT_EQ(LImport.DefaultIndex, 2);
  const TPlateBlock& LBlock = LImport.Blocks[2];
  EXPECT_TRUE(LBlock.Computed);
  EXPECT_TRUE(LBlock.Corrected);
  // The pair counts blocks from 1 and names the main read first: block 1 minus block 2.
  EXPECT_EQ(LBlock.ComputedFrom, qMakePair(1, 2));
  EXPECT_EQ(LBlock.Wavelength, 450);
  EXPECT_EQ(LBlock.ReferenceWavelength, 630);
  // The label has the typographic minus sign U+2212 between the wavelengths, while negative values
  // in the wells are written with a plain hyphen, as in "-0.012".
  EXPECT_EQ(LBlock.Label, QStringLiteral("Plate 7, 450 − 630 nm"));
  // Decimals of the inputs; over-range and words at 450 nm stay; a reference
  // that is no number makes the well no reading, and says why.
  EXPECT_EQ(LBlock.Rows[0].join(QLatin1Char('|')),
            QStringLiteral("0.448|OVER|N/S|n.d.|-0.012|1.15|over (630 nm)|0.000"));
  EXPECT_EQ(LBlock.Rows[1][0], QStringLiteral("0.448"));  // the more decimals of the two
  // The remaining wells are 0.100 minus 0.050. The last zero has to stay, because both inputs have
  // three decimals.
  EXPECT_EQ(LBlock.Rows[7], QStringList(8, QStringLiteral("0.050")));
  // The blocks it came from are returned as read.
  EXPECT_EQ(LImport.Blocks[0].Rows[0][1], QStringLiteral("OVER"));
  // The asterisks of the input are already turned into "over" in the read itself, whereas a
  // written "OVER" is kept as it stands. The computed well then adds the wavelength: "over (630
  // nm)".
  EXPECT_EQ(LImport.Blocks[1].Rows[0][6], QStringLiteral("over"));
}

TEST(DifferenceTest, IsWrittenWithTheProgramsDecimalSeparator) {
  // The text still has decimal points, so this checks that the numbers are understood first and
  // written with a comma afterwards.
  TDecimalScope LComma(QLatin1Char(','));
  const TPlateImport LImport = Detect(TwoReads());
  ASSERT_EQ(LImport.DefaultIndex, 2);
  // Columns 5 and 6 are 0.040 − 0.052 = -0.012 and 1.20 − 0.05 = 1.15, a negative result and one
  // with two decimals.
  EXPECT_EQ(LImport.Blocks[2].Rows[0].mid(4, 2),
            (QStringList{QStringLiteral("-0,012"), QStringLiteral("1,15")}));
}

struct TDefaultCase {
  const char* Name;
  // The line above each block, "|"-separated; "#" starts a block of small
  // whole numbers, "!" one of counts far above any optical density.
  const char* Labels;
  int Default;  // 1-based; 0: none suggested
  int Blocks;   // including a computed difference
};

// A separate overload is needed for each parameter struct, since GoogleTest picks it by type.
void PrintTo(const TDefaultCase& ACase, std::ostream* AOut) {
  *AOut << ACase.Name;
}

class DefaultBlockTest : public ::testing::TestWithParam<TDefaultCase> {};

TEST_P(DefaultBlockTest, FollowsTheDefaultRule) {
  QStringList LText;
  int k = 0;
  // The label is a copy and not a reference, since its first character may be cut off below
  // without changing the list.
  for (QString LLabel : QString::fromUtf8(GetParam().Labels).split(QLatin1Char('|'))) {
    // front() must not be called on an empty string, so an empty label gets a null character,
    // which matches neither mark.
    const QChar LKind = LLabel.isEmpty() ? QChar() : LLabel.front();
    if (LKind == QLatin1Char('#') || LKind == QLatin1Char('!')) LLabel.remove(0, 1);
    ++k;
    // k counts the blocks from 1 and makes their values differ: a plain second block is filled
    // with 0.2, a "#" one with 2 and a "!" one with 250002.
    const QString LValue = LKind == QLatin1Char('#')   ? QString::number(k)
                           : LKind == QLatin1Char('!') ? QString::number(250000 + k)
                                                       : QStringLiteral("0.%1").arg(k);
    // The empty line in front ends the grid before it, so that the label belongs to the block that
    // follows.
    LText << QString() << LLabel << LabelledGrid(Filled(12, LValue));
  }
  const TPlateImport LImport = Detect(LText.join(QLatin1Char('\n')));
  ASSERT_TRUE(LImport.Found()) << LImport.Reason.toStdString();
  EXPECT_EQ(LImport.Blocks.size(), GetParam().Blocks);
  // The index counts from 0 and the table from 1. A 0 in the table therefore demands an index of
  // -1, the value for no suggestion.
  EXPECT_EQ(LImport.DefaultIndex + 1, GetParam().Default);
  EXPECT_EQ(LImport.NoReadNear450, GetParam().Default == 0);
}

// Where two labels give three blocks, a difference was added: 450 nm needs a reference from 620 to
// 690 nm, both ends included, so 600 and 700 add nothing. Where a corrected, delta, reduced or
// subtracted block is already written, none is added and that block is the default. "Uncorrected"
// and "no correction" must not count as such, though they contain the word.
INSTANTIATE_TEST_SUITE_P(
    Rules, DefaultBlockTest,
    ::testing::Values(TDefaultCase{"OneBlock", "Plate 1", 1, 1},
                      TDefaultCase{"PlatesWithoutWavelengths", "Plate 1|Plate 2|Plate 3", 1, 3},
                      TDefaultCase{"MainAndReference", "450 nm|630 nm", 3, 3},
                      TDefaultCase{"ReferenceFirst", "OD630|OD450", 3, 3},
                      TDefaultCase{"CorrectedPreferred", "450 nm|630 nm|450 nm corrected", 3, 3},
                      TDefaultCase{"DeltaPreferred", "Delta|450 nm|620 nm", 1, 3},
                      TDefaultCase{"DifferenceWritten", "450 nm|630 nm|450-630 nm", 3, 3},
                      TDefaultCase{"NoReference", "405 nm|450 nm", 2, 2},
                      TDefaultCase{"ReferenceUpTo690", "450 nm|690 nm", 3, 3},
                      TDefaultCase{"ReferenceFrom620", "620 nm|450 nm", 3, 3},
                      TDefaultCase{"ReferenceBelow620", "450 nm|600 nm", 1, 2},
                      TDefaultCase{"ReferenceAbove690", "450 nm|700 nm", 1, 2},
                      TDefaultCase{"NoCorrectionIsNoCorrection", "450 nm (no correction)|630 nm", 3, 3},
                      TDefaultCase{"UncorrectedIsNoCorrection", "450 nm uncorrected|630 nm", 3, 3},
                      TDefaultCase{"ReducedPreferred", "450 nm|630 nm|Reduced", 3, 3},
                      TDefaultCase{"No450", "405 nm|492 nm", 0, 2},
                      TDefaultCase{"WholeNumbersAreNotTheDefault", "#Sample numbers|Plate 1", 2, 2},
                      TDefaultCase{"OnlyWholeNumbers", "#Plate 1|#Plate 2", 1, 2},
                      TDefaultCase{"CountsAreLeftOut", "!Counts|Plate 1", 1, 1}),
    [](const ::testing::TestParamInfo<TDefaultCase>& AInfo) { return std::string(AInfo.param.Name); });

TEST(DifferenceTest, NeedsTheSameColumns) {
  // Twelve columns at 450 nm and ten at 630 nm: columns 11 and 12 would have no reference. No
  // third block may appear, and the 450 nm read itself is the default.
  const QString LText =
      (QStringList{QStringLiteral("450 nm")} + LabelledGrid(Filled(12, QStringLiteral("0.5"))) +
       QStringList{QStringLiteral("630 nm")} + LabelledGrid(Filled(10, QStringLiteral("0.05"))))
          .join(QLatin1Char('\n'));
  const TPlateImport LImport = Detect(LText);
  ASSERT_EQ(LImport.Blocks.size(), 2);
  EXPECT_EQ(LImport.DefaultIndex, 0);
}

// ---------------------------------------------------------------------------
// Picking and the summary

TEST(PickTest, PicksByIndexInTheOrderFound) {
  const TPlateImport LImport = DetectPlateFile(ImportData(QStringLiteral("two-plates.txt")));
  ASSERT_EQ(LImport.Blocks.size(), 2);
  // 0 asks for the default block and 1 upwards for the blocks in order, so 0 and 1 give the same
  // one here. The comparison is by address: Pick() points into LImport.Blocks, and the pointer is
  // good no longer than that list stays as it is.
  EXPECT_EQ(LImport.Pick(0), &LImport.Blocks[0]);
  EXPECT_EQ(LImport.Pick(1), &LImport.Blocks[0]);
  EXPECT_EQ(LImport.Pick(2), &LImport.Blocks[1]);
  // One past the last block and a negative number both give a null pointer, which a caller has to
  // check before using it.
  EXPECT_EQ(LImport.Pick(3), nullptr);
  EXPECT_EQ(LImport.Pick(-1), nullptr);
  EXPECT_EQ(LImport.Summary(2), QStringLiteral("Plate 2"));
  EXPECT_EQ(LImport.Summary(3), QStringLiteral("There is no block 3; the file holds 2 blocks."));
  EXPECT_EQ(LImport.Blocks[1].FirstLine, 30);
}

TEST(PlateBlockTextTest, IsWhatThePasteReadsBack) {
  TPlateBlock LBlock;
  LBlock.Rows = Filled(2, QStringLiteral("0.1"));
  // One value with quotes and one with a TAB, the two characters that would break a TAB-separated
  // line. Both fields have to come out quoted, with the inner quotes doubled.
  LBlock.Rows[0] = QStringList{QStringLiteral("say \"hi\""), QStringLiteral("a\tb")};
  const QStringList LLines = PlateBlockText(LBlock).split(QLatin1Char('\n'));
  // Eight pieces also mean that no line break follows the last row and that no header line is
  // written. The values hold no line break, so splitting at "\n" cuts between rows and nowhere
  // else.
  ASSERT_EQ(LLines.size(), 8);
  EXPECT_EQ(LLines[0], QStringLiteral("\"say \"\"hi\"\"\"\t\"a\tb\""));
  EXPECT_EQ(LLines[7], QStringLiteral("0.1\t0.1"));
}

// ---------------------------------------------------------------------------
// The JSON listing

TEST(JsonTest, ListsTheBlocksAndTheDefault) {
  const TPlateImport LImport = DetectPlateFile(ImportData(QStringLiteral("two-wavelengths.csv")));
  const QJsonObject LRoot = QJsonDocument::fromJson(PlateImportJson(LImport)).object();
  EXPECT_TRUE(LRoot.value(QStringLiteral("found")).toBool());
  // isNull() is false for a key that is not there, since Qt gives an undefined value for it. The
  // check thus demands that the key is written, with null as its value.
  EXPECT_TRUE(LRoot.value(QStringLiteral("reason")).isNull());
  // The listing counts blocks from 1, as Pick() does, and not from 0 like DefaultIndex.
  EXPECT_EQ(LRoot.value(QStringLiteral("default")).toInt(), 3);
  EXPECT_EQ(LRoot.value(QStringLiteral("read_date")).toString(), QStringLiteral("2024-03-25"));
  EXPECT_EQ(LRoot.value(QStringLiteral("encoding")).toString(), QStringLiteral("UTF-8"));
  const QJsonArray LBlocks = LRoot.value(QStringLiteral("blocks")).toArray();
  ASSERT_EQ(LBlocks.size(), 3);
  const QJsonObject LFirst = LBlocks[0].toObject();
  EXPECT_EQ(LFirst.value(QStringLiteral("label")).toString(), QStringLiteral("Absorbance 450 nm"));
  EXPECT_EQ(LFirst.value(QStringLiteral("wavelength")).toDouble(), 450);
  EXPECT_EQ(LFirst.value(QStringLiteral("rows")).toInt(), 8);
  EXPECT_EQ(LFirst.value(QStringLiteral("columns")).toInt(), 12);
  EXPECT_EQ(LFirst.value(QStringLiteral("values")).toArray().size(), 8);
  // Row C, column 6. The wells are written as strings, because words such as "OVER" stand among
  // the numbers; toString() on a JSON number would give an empty string and fail here.
  EXPECT_EQ(LFirst.value(QStringLiteral("values")).toArray()[2].toArray()[5].toString(),
            QStringLiteral("OVER"));
  const QJsonArray LMetadata = LFirst.value(QStringLiteral("metadata")).toArray();
  ASSERT_FALSE(LMetadata.isEmpty());
  EXPECT_EQ(LMetadata[0].toObject().value(QStringLiteral("key")).toString(), QStringLiteral("Reader"));
  const QJsonObject LLast = LBlocks[2].toObject();
  EXPECT_TRUE(LLast.value(QStringLiteral("computed")).toBool());
  EXPECT_TRUE(LLast.value(QStringLiteral("default")).toBool());
  // The same pair as ComputedFrom, written as an array with the main read first and counted from
  // 1.
  EXPECT_EQ(LLast.value(QStringLiteral("computed_from")).toArray(), (QJsonArray{1, 2}));
  // Every block's plate and read, its header lines and read date; the file's
  // SHA-256.
  for (const QJsonValue& LBlock : LBlocks) {
    EXPECT_EQ(LBlock.toObject().value(QStringLiteral("plate")).toString(), QStringLiteral("Plate 1"));
    EXPECT_EQ(LBlock.toObject().value(QStringLiteral("plate_index")).toInt(), 1);
  }
  EXPECT_EQ(LFirst.value(QStringLiteral("read")).toString(), QStringLiteral("450 nm"));
  EXPECT_EQ(LLast.value(QStringLiteral("read")).toString(), QStringLiteral("450 − 630 nm"));
  EXPECT_EQ(LLast.value(QStringLiteral("reference_wavelength")).toDouble(), 630);
  EXPECT_EQ(LLast.value(QStringLiteral("read_date")).toString(), QStringLiteral("2024-03-25"));
  EXPECT_TRUE(LFirst.value(QStringLiteral("header")).toArray().contains(QStringLiteral("Serial: SN-0042")));
  // The digest is taken over the file's bytes as they lie on disk, not over the decoded text, so
  // it can be compared with one made by another tool.
  EXPECT_EQ(
      LRoot.value(QStringLiteral("sha256")).toString(),
      QString::fromLatin1(QCryptographicHash::hash(ReadImportData(QStringLiteral("two-wavelengths.csv")),
                                                   QCryptographicHash::Sha256)
                              .toHex()));
  EXPECT_TRUE(LRoot.value(QStringLiteral("warning")).isNull());
}

TEST(JsonTest, GivesTheReasonWhenNothingWasFound) {
  const QJsonObject LRoot =
      QJsonDocument::fromJson(PlateImportJson(Detect(QStringLiteral("nothing here")))).object();
  EXPECT_FALSE(LRoot.value(QStringLiteral("found")).toBool());
  // With nothing found the key is still present and holds null, so a reader of the listing can
  // tell this from a default of 0.
  EXPECT_TRUE(LRoot.value(QStringLiteral("default")).isNull());
  EXPECT_TRUE(LRoot.value(QStringLiteral("reason")).toString().startsWith(QStringLiteral("No plate found")));
  EXPECT_TRUE(LRoot.value(QStringLiteral("blocks")).toArray().isEmpty());
}

// ---------------------------------------------------------------------------
// Labels, metadata and lists

TEST(WellListTest, AWellMetAgainStartsTheNextRead) {
  // The wells run A1, A2, A3, B1 and so on to H3, then A1 comes again. The values name their
  // origin: read 2, column 3 is 0.23, so a mix-up of reads or columns shows in the number.
  QStringList LLines{QStringLiteral("Well,OD")};
  for (int LRead = 0; LRead < 2; ++LRead)
    for (int r = 0; r < 8; ++r)
      for (int c = 1; c <= 3; ++c)
        LLines << QStringLiteral("%1%2,0.%3%4").arg(QChar(u'A' + r)).arg(c).arg(LRead + 1).arg(c);
  const TPlateImport LImport = Detect(LLines.join(QLatin1Char('\n')));
  ASSERT_EQ(LImport.Blocks.size(), 2) << LImport.Reason.toStdString();
  EXPECT_EQ(LImport.Blocks[0].Rows[7].join(QLatin1Char('|')), QStringLiteral("0.11|0.12|0.13"));
  EXPECT_EQ(LImport.Blocks[1].Rows[0].join(QLatin1Char('|')), QStringLiteral("0.21|0.22|0.23"));
  // No wavelength is given for either read, so the first one is suggested.
  EXPECT_EQ(LImport.DefaultIndex, 0);
}

// A well list's columns are reads unless their heading says otherwise: a
// temperature is never the default read, and the well may stand in any
// column.
TEST(WellListTest, TakesTheReadColumnsWhereverTheWellIs) {
  // Each case brings its own function for a line, because the position of the well and the fields
  // around it differ. Labels lists the blocks expected, joined with "|"; each case here expects a
  // single one.
  struct TCase {
    const char* Name;
    const char* Heading;
    std::function<QString(const QString&, const QString&)> Line;  // (well, reading)
    const char* Labels;
  };
  const TCase LCases[] = {
      {"TemperatureAfterTheWell", "Well;Temp;OD",
       [](const QString& AWell, const QString& AValue) { return AWell + QStringLiteral(";25,1;") + AValue; },
       "OD"},
      {"WellLast", "Sample;OD 450;Well",
       [](const QString& AWell, const QString& AValue) {
         // The sample name contains the name of the well, as in "S-A1", but must not be taken for
         // it: the well is in the last column here.
         return QStringLiteral("S-") + AWell + QLatin1Char(';') + AValue + QLatin1Char(';') + AWell;
       },
       "OD 450"},
      {"WellBetweenMeanAndRead", "Mean;Well;Value;Temperature (°C)",
       [](const QString& AWell, const QString& AValue) {
         // The mean and the temperature are numbers in every line, so their headings alone keep
         // them from becoming reads. Taken as such, they would add blocks to the labels compared
         // below.
         return QStringLiteral("0,5;") + AWell + QLatin1Char(';') + AValue + QStringLiteral(";37,0");
       },
       "Value"},
  };
  for (const TCase& LCase : LCases) {
    // Adds the name of the case to each failure message from this turn of the loop.
    SCOPED_TRACE(LCase.Name);
    QStringList LLines{QString::fromUtf8(LCase.Heading)};
    // The reading is made of the row's index from 0 and the column's number from 1: B3 gets "0,13"
    // and H12 gets "0,712". The values checked below are the same ones with a decimal point.
    for (int r = 0; r < 8; ++r)
      for (int c = 1; c <= 12; ++c)
        LLines << LCase.Line(QStringLiteral("%1%2").arg(QChar(u'A' + r)).arg(c),
                             QStringLiteral("0,%1%2").arg(r).arg(c));
    const TPlateImport LImport = Detect(LLines.join(QLatin1Char('\n')));
    ASSERT_TRUE(LImport.Found()) << LImport.Reason.toStdString();
    QStringList LLabels;
    for (const TPlateBlock& LBlock : LImport.Blocks) LLabels << LBlock.Label;
    EXPECT_EQ(LLabels.join(QLatin1Char('|')), QString::fromUtf8(LCase.Labels));
    EXPECT_EQ(LImport.DefaultIndex, 0);
    EXPECT_EQ(LImport.Blocks[0].Rows[1][2], QStringLiteral("0.13"));
    EXPECT_EQ(LImport.Blocks[0].Rows[7][11], QStringLiteral("0.712"));
  }
}

// ---------------------------------------------------------------------------
// Plates: a block never mixes plates, and each plate's reference is its own

TEST(PlateTest, EachPlatesReferenceIsItsOwn) {
  const auto Read = [](const QString& AValue) { return LabelledGrid(Filled(12, AValue)); };
  // The plates named by their header lines, and not named at all: each
  // reads 630 nm before 450 nm.
  const QStringList LNamed = QStringList{QStringLiteral("Plate: A-1"), QStringLiteral("Wavelength: 630")} +
                             Read(QStringLiteral("0.041")) + QStringList{QStringLiteral("Wavelength: 450")} +
                             Read(QStringLiteral("0.500")) +
                             QStringList{QStringLiteral("Plate: A-2"), QStringLiteral("Wavelength: 630")} +
                             Read(QStringLiteral("0.062")) + QStringList{QStringLiteral("Wavelength: 450")} +
                             Read(QStringLiteral("0.800"));
  // Nothing names a plate here. The second 630 nm line repeats a wavelength the first plate
  // already has, and that is what opens the next plate.
  const QStringList LUnnamed = QStringList{QStringLiteral("630 nm")} + Read(QStringLiteral("0.041")) +
                               QStringList{QStringLiteral("450 nm")} + Read(QStringLiteral("0.500")) +
                               QStringList{QStringLiteral("630 nm")} + Read(QStringLiteral("0.062")) +
                               QStringList{QStringLiteral("450 nm")} + Read(QStringLiteral("0.800"));
  for (const auto& [LText, LPlates] : {qMakePair(LNamed, QStringLiteral("Plate A-1|Plate A-2")),
                                       qMakePair(LUnnamed, QStringLiteral("Plate 1|Plate 2"))}) {
    const TPlateImport LImport = Detect(LText.join(QLatin1Char('\n')));
    // Four reads and two differences. The differences come after all the reads, so the reads keep
    // the numbers 1 to 4 they have in the file.
    ASSERT_EQ(LImport.Blocks.size(), 6) << LImport.Reason.toStdString();
    const QStringList LPlate = LPlates.split(QLatin1Char('|'));
    EXPECT_EQ(LImport.Blocks[1].Plate, LPlate[0]);
    EXPECT_EQ(LImport.Blocks[2].Plate, LPlate[1]);
    // Block 2 is the 450 nm read and block 1 its reference, although the reference comes first in
    // the text: 0.500 − 0.041 = 0.459. The other plate's reference would give 0.438.
    EXPECT_EQ(LImport.Blocks[4].ComputedFrom, qMakePair(2, 1));
    // For the second plate 0.800 − 0.062 = 0.738; with the first plate's reference it would be
    // 0.759.
    EXPECT_EQ(LImport.Blocks[5].ComputedFrom, qMakePair(4, 3));
    EXPECT_EQ(LImport.Blocks[4].Rows[7][11], QStringLiteral("0.459"));
    EXPECT_EQ(LImport.Blocks[5].Rows[0][0], QStringLiteral("0.738"));
    // With a difference for each plate, the first plate's is the one suggested.
    EXPECT_EQ(LImport.DefaultIndex, 4);
  }
}

TEST(PlateTest, AHeaderNamingBothWavelengthsCorrectsNothing) {
  const QString LText =
      (QStringList{QStringLiteral("Wavelength: 450/630 nm")} + QStringList{QStringLiteral("450 nm")} +
       LabelledGrid(Filled(12, QStringLiteral("0.5"))) + QStringList{QStringLiteral("630 nm")} +
       LabelledGrid(Filled(12, QStringLiteral("0.05"))))
          .join(QLatin1Char('\n'));
  const TPlateImport LImport = Detect(LText);
  // The third block shows that the two reads were still taken for raw ones: had the header marked
  // either of them as corrected, there would be no need to compute a difference.
  ASSERT_EQ(LImport.Blocks.size(), 3);
  EXPECT_FALSE(LImport.Blocks[0].Corrected);
  EXPECT_FALSE(LImport.Blocks[1].Corrected);
  // The line directly above the grid goes before the wavelengths in the header further up.
  EXPECT_EQ(LImport.Blocks[1].Wavelength, 630);
  EXPECT_TRUE(LImport.Blocks[2].Computed);
  EXPECT_EQ(LImport.DefaultIndex, 2);
  // A single grid under such a header is read at the first wavelength.
  const TPlateImport LSingle = Detect((QStringList{QStringLiteral("Wavelength: 450/630 nm")} +
                                       LabelledGrid(Filled(12, QStringLiteral("0.5"))))
                                          .join(QLatin1Char('\n')));
  ASSERT_EQ(LSingle.Blocks.size(), 1);
  EXPECT_FALSE(LSingle.Blocks[0].Corrected);
  EXPECT_EQ(LSingle.Blocks[0].Wavelength, 450);
  EXPECT_EQ(LSingle.DefaultIndex, 0);
}

// ---------------------------------------------------------------------------
// The layouts of reader software, on small texts

QStringList NumberHeader(int AGroups, const QString& AGap) {
  QStringList LGroups;
  for (int g = 0; g < AGroups; ++g) {
    QStringList LNumbers;
    for (int c = 1; c <= 12; ++c) LNumbers << QString::number(c);
    LGroups << LNumbers.join(QLatin1Char('\t'));
  }
  // The first TAB is the column of the row letters. AGap is added to the TAB between two groups: a
  // further TAB leaves an empty column there, an empty string none. The one line is returned as a
  // list so that rows can be appended to it.
  return {QStringLiteral("\t") + LGroups.join(QStringLiteral("\t") + AGap)};
}

TEST(ReaderLayoutTest, InterleavedReadsGoByTheirNames) {
  // Row letters, then a line per read, the read's name after column 12;
  // odd rows name the reference first.
  QStringList LLines = NumberHeader(1, QString());
  for (int r = 0; r < 8; ++r) {
    // Main readings run from 0.1 in row A to 0.8 in row H and references from 0.040 to 0.047, so
    // each value tells both its read and its row.
    const QString LMain = QStringList(12, QStringLiteral("0.%1").arg(r + 1)).join(QLatin1Char('\t'));
    const QString LRef = QStringList(12, QStringLiteral("0.04%1").arg(r)).join(QLatin1Char('\t'));
    QStringList LReads{LMain + QStringLiteral("\t450"), LRef + QStringLiteral("\t630")};
    // Rows B, D, F and H have the 630 line first. A reader that went by position would put 0.041
    // into the 450 nm block at row B, where 0.2 is expected.
    if (r % 2) std::swap(LReads[0], LReads[1]);
    // The letter stands on the first line of the pair only; the second starts with a TAB, which
    // keeps its values in the same columns.
    LLines << QChar(u'A' + r) + QLatin1Char('\t') + LReads[0] << QLatin1Char('\t') + LReads[1];
  }
  const TPlateImport LImport = Detect(LLines.join(QLatin1Char('\n')));
  ASSERT_EQ(LImport.Blocks.size(), 3) << LImport.Reason.toStdString();
  EXPECT_EQ(LImport.Blocks[0].Read, QStringLiteral("450 nm"));
  EXPECT_EQ(LImport.Blocks[1].Read, QStringLiteral("630 nm"));
  for (int r = 0; r < 8; ++r) {
    EXPECT_EQ(LImport.Blocks[0].Rows[r][5], QStringLiteral("0.%1").arg(r + 1)) << r;
    EXPECT_EQ(LImport.Blocks[1].Rows[r][5], QStringLiteral("0.04%1").arg(r)) << r;
  }
  EXPECT_EQ(LImport.DefaultIndex, 2);
}

TEST(ReaderLayoutTest, ReadsSideBySideAreReadAll) {
  // Two groups of 12 columns under one header, named by the line above it,
  // and three groups named by nothing.
  QStringList LLines{QStringLiteral("\tOD 450") + QString(13, QLatin1Char('\t')) + QStringLiteral("OD 630")};
  // With the gap, the second group's 1 stands in field 15 of the line, just where the 13 TABs in
  // the line above put "OD 630".
  LLines << NumberHeader(2, QStringLiteral("\t"));
  for (int r = 0; r < 8; ++r)
    LLines << QChar(u'A' + r) + QLatin1Char('\t') +
                  QStringList(12, QStringLiteral("0.5")).join(QLatin1Char('\t')) + QStringLiteral("\t\t") +
                  QStringList(12, QStringLiteral("0.05")).join(QLatin1Char('\t'));
  TPlateImport LImport = Detect(LLines.join(QLatin1Char('\n')));
  ASSERT_EQ(LImport.Blocks.size(), 3) << LImport.Reason.toStdString();
  EXPECT_EQ(LImport.Blocks[1].Wavelength, 630);
  EXPECT_EQ(LImport.Blocks[1].Rows[7][11], QStringLiteral("0.05"));
  // The default is the computed difference, 0.5 − 0.05 = 0.45, so both groups were read and
  // paired.
  EXPECT_EQ(LImport.Pick(0)->Rows[3][3], QStringLiteral("0.45"));

  // There is no empty column between the groups now. Their borders show only in the header, where
  // the numbers start again at 1.
  QStringList LThree = NumberHeader(3, QString());
  for (int r = 0; r < 8; ++r)
    LThree << QChar(u'A' + r) + QLatin1Char('\t') +
                  QStringList(12, QStringLiteral("0.1")).join(QLatin1Char('\t')) + QLatin1Char('\t') +
                  QStringList(12, QStringLiteral("0.2")).join(QLatin1Char('\t')) + QLatin1Char('\t') +
                  QStringList(12, QStringLiteral("0.3")).join(QLatin1Char('\t'));
  LImport = Detect(LThree.join(QLatin1Char('\n')));
  ASSERT_EQ(LImport.Blocks.size(), 3) << LImport.Reason.toStdString();
  QStringList LNames;
  // Name and first value are compared together, so a group that gets another group's name is
  // noticed.
  for (const TPlateBlock& LBlock : LImport.Blocks)
    LNames << LBlock.Name() + QLatin1Char('=') + LBlock.Rows[0][0];
  EXPECT_EQ(LNames.join(QLatin1Char('|')),
            QStringLiteral("Plate 1, read 1=0.1|Plate 1, read 2=0.2|Plate 1, read 3=0.3"));
  EXPECT_EQ(LImport.DefaultIndex, 0);  // no wavelength named: the first
}

TEST(ReaderLayoutTest, OneLinePerReadUnderTheWellsNamed) {
  // A time column first is no well, and no read's name; the reads are
  // named by their first column.
  QStringList LWells;
  // The names run along the rows, A1 to A12 and then B1, and the values below have to follow the
  // same order.
  for (int r = 0; r < 8; ++r)
    for (int c = 1; c <= 12; ++c) LWells << QStringLiteral("%1%2").arg(QChar(u'A' + r)).arg(c);
  QStringList LLines{QStringLiteral("Read\tTemperature\t") + LWells.join(QLatin1Char('\t'))};
  for (const char* LRead : {"450", "630"}) {
    QStringList LValues;
    // The k-th well holds 0.100 plus k thousandths: A1 is 0.100, B1 with k = 12 is 0.112 and H12
    // with k = 95 is 0.195. A shift by one column, such as counting the temperature as a well,
    // would change all three.
    for (int k = 0; k < 96; ++k) LValues << QStringLiteral("0.%1").arg(100 + k);
    LLines << QString::fromLatin1(LRead) + QStringLiteral("\t37.0\t") + LValues.join(QLatin1Char('\t'));
  }
  const TPlateImport LImport = Detect(LLines.join(QLatin1Char('\n')));
  // Two lines of readings and the difference computed from them.
  ASSERT_EQ(LImport.Blocks.size(), 3) << LImport.Reason.toStdString();
  EXPECT_EQ(LImport.Blocks[0].Name(), QStringLiteral("Plate 1, 450 nm"));
  EXPECT_EQ(LImport.Blocks[1].Name(), QStringLiteral("Plate 1, 630 nm"));
  EXPECT_EQ(LImport.Blocks[0].Rows[0][0], QStringLiteral("0.100"));
  EXPECT_EQ(LImport.Blocks[0].Rows[1][0], QStringLiteral("0.112"));
  EXPECT_EQ(LImport.Blocks[0].Rows[7][11], QStringLiteral("0.195"));
}

TEST(ReadKindTest, InstrumentNamesAndPathsSayNothingAboutTheRead) {
  const QString LGrid = LabelledGrid(Filled(12, QStringLiteral("0.5"))).join(QLatin1Char('\n'));
  // The words "Spectrum" and "kinetic" here belong to a model name and a file path, and the third
  // line names an endpoint read. None of them may lead to the refusal that a real read mode
  // brings.
  for (const char* LHeader :
       {"Reader: Model Spectrum 2", "Protocol File Path:\tC:\\Protocols\\kinetic-old\\elisa.prt",
        "Read\tAbsorbance Endpoint"}) {
    const TPlateImport LImport = Detect(QString::fromUtf8(LHeader) + QLatin1Char('\n') + LGrid);
    EXPECT_TRUE(LImport.Found()) << LHeader << ": " << LImport.Reason.toStdString();
  }
}

// Only a "Plate:" line that describes the read opens a plate's section, and
// only results closed by "~End" are skipped: a header line of another
// export that looks alike stays a header line.
TEST(ReadKindTest, HeaderLinesThatLookLikeSectionsStayHeaderLines) {
  QStringList LGrid = LabelledGrid(Filled(12, QStringLiteral("0,5")));
  // The values have decimal commas, so a semicolon can separate the fields without being mistaken
  // for part of a number.
  for (QString& LLine : LGrid) LLine.replace(QLatin1Char('\t'), QLatin1Char(';'));
  for (const char* LHeader : {"Plate:;1;;;;;", "Group: A;;;;"}) {
    const TPlateImport LImport =
        Detect(QString::fromLatin1(LHeader) + QLatin1Char('\n') + LGrid.join(QLatin1Char('\n')));
    ASSERT_TRUE(LImport.Found()) << LHeader << ": " << LImport.Reason.toStdString();
    EXPECT_EQ(LImport.Blocks[0].Rows[7][11], QStringLiteral("0.5")) << LHeader;
  }
  EXPECT_EQ(Detect(QStringLiteral("Plate:;1;;;;;\n") + LGrid.join(QLatin1Char('\n'))).Blocks[0].Name(),
            QStringLiteral("Plate 1, read 1"));
}

TEST(MetadataTest, ControlCharactersOutsideTheWellsAreHarmless) {
  // The control character stands between "Model" and "7". The metadata is expected to show a blank
  // in its place, "Model 7", and the text must not be refused as binary data because of it.
  const QString LText = QStringLiteral("Reader:\tModel") + QChar(1) +
                        QStringLiteral("7\nDate:\t2024-03-05\n") +
                        Rows(
                            12, [](int, int) { return QStringLiteral("0.1"); }, QStringLiteral("\t"))
                            .join(QLatin1Char('\n'));
  const TPlateImport LImport = Detect(LText);
  ASSERT_TRUE(LImport.Found()) << LImport.Reason.toStdString();
  EXPECT_EQ(LImport.Blocks[0].Metadata.first(),
            qMakePair(QStringLiteral("Reader"), QStringLiteral("Model 7")));
  EXPECT_EQ(LImport.ReadDate, QDate(2024, 3, 5));
}

TEST(MetadataTest, LaterBlocksKeepTheFileHeaderAndTheirOwnLines) {
  const QString LText =
      (QStringList{QStringLiteral("Date: 2024-03-05"), QStringLiteral("Wavelength: 450")} +
       LabelledGrid(Filled(12, QStringLiteral("0.5"))) + QStringList{QStringLiteral("Wavelength: 630")} +
       LabelledGrid(Filled(12, QStringLiteral("0.05"))))
          .join(QLatin1Char('\n'));
  const TPlateImport LImport = Detect(LText);
  ASSERT_EQ(LImport.Blocks.size(), 3);
  // Joins the pairs in the order they are stored, so the comparisons below check the order as well
  // as the content.
  const auto Pairs = [](const TPlateBlock& ABlock) {
    QStringList LOut;
    for (const auto& [LKey, LValue] : ABlock.Metadata) LOut << LKey + QLatin1Char('=') + LValue;
    return LOut.join(QLatin1Char(';'));
  };
  EXPECT_EQ(Pairs(LImport.Blocks[0]), QStringLiteral("Date=2024-03-05;Wavelength=450"));
  // The block's own line comes first and the file's date after it. The first block's
  // "Wavelength=450" must not be carried over, or the read would have two wavelengths.
  EXPECT_EQ(Pairs(LImport.Blocks[1]), QStringLiteral("Wavelength=630;Date=2024-03-05"));
  EXPECT_EQ(LImport.Blocks[1].Label, QStringLiteral("630 nm"));
  EXPECT_EQ(LImport.Blocks[1].Wavelength, 630);
}

// ---------------------------------------------------------------------------
// Refusals

struct TRefusalCase {
  const char* Name;
  // Bytes and not text, because some inputs hold zero bytes or are no valid text at all.
  QByteArray Input;
  const char* Reason;  // the whole reason, or its start when it ends with "..."
};

void PrintTo(const TRefusalCase& ACase, std::ostream* AOut) {
  *AOut << ACase.Name;
}

class RefusalTest : public ::testing::TestWithParam<TRefusalCase> {};

TEST_P(RefusalTest, SaysWhy) {
  // The bytes go in as they are; a detour through QString, as in Detect(), would alter the binary
  // inputs.
  const TPlateImport LImport = DetectPlates(GetParam().Input);
  EXPECT_FALSE(LImport.Found());
  QString LReason = QString::fromUtf8(GetParam().Reason);
  if (LReason.endsWith(QStringLiteral("..."))) {
    // The three dots are a mark of the table and not part of the message, so they are cut off
    // before the start is compared.
    LReason.chop(3);
    EXPECT_TRUE(LImport.Reason.startsWith(LReason)) << LImport.Reason.toStdString();
  } else {
    EXPECT_EQ(LImport.Reason, LReason);
  }
}

// No line break follows the last line, so a case that appends text, such as the nine rows with a
// footer, has to add its own.
QByteArray Lines(const QStringList& ALines) {
  return ALines.join(QLatin1Char('\n')).toUtf8();
}

// With a count of 0 the result is empty, which the single-column case uses as the start of its
// text.
QByteArray NumberRows(int ACount) {
  QStringList LRows;
  for (int r = 0; r < ACount; ++r) LRows << QStringLiteral("0.1\t0.2\t0.3");
  return Lines(LRows);
}

QByteArray ControlBytes() {
  QByteArray LBytes;
  // The bytes run from 1 to 8 over and over. TAB, line feed and carriage return lie above that
  // range, so nothing in the input looks like a line or a field.
  for (int i = 0; i < 240; ++i) LBytes += static_cast<char>(1 + i % 8);
  return LBytes;
}

QByteArray WellRows(const QString& ARows) {
  QStringList LLines{QStringLiteral("Well;Value")};
  for (const QChar LRow : ARows)
    for (int c = 1; c <= 12; ++c) LLines << QStringLiteral("%1%2;0,1").arg(LRow).arg(c);
  return Lines(LLines);
}

// The table is filled before main() runs, so its builders must not need the application object or
// the format settings made there. Sizes sit just past a limit: 16 MiB is 16777216 bytes, and one
// more gives 16777217. The million and one short lines take about 2 MB, so the line limit is met
// and not the size limit. The OLE bytes state their length of 12, because the zero bytes would
// otherwise end the string early.
const TRefusalCase RefusalCases[] = {
    TRefusalCase{"Empty", QByteArray(), "The input is empty."},
    TRefusalCase{"BlankLines", QByteArray("\r\n \t\n\xC2\xA0\n"), "The input holds only blank lines."},
    TRefusalCase{"NoNumbers", QByteArray("Hello\nworld\n"),
                 "No plate found: no rows of numbers, labelled rows A–H or well list."},
    TRefusalCase{"NineRows", NumberRows(9) + "\n\nfooter",
                 "No plate found: 9 rows of numbers found from line 1; a plate needs 8."},
    TRefusalCase{"OneColumn", NumberRows(0) + "1\n2\n3\n4\n5\n6\n7\n8\n",
                 "No plate found: no rows of numbers, labelled rows A–H or well list."},
    TRefusalCase{"HeaderOnly", QByteArray("\t1\t2\t3\nnothing\n"),
                 "No plate found: the column header on line 1 is not followed by rows A–H."},
    TRefusalCase{
        "RowsOutOfOrder", QByteArray("\t1\t2\nA\t0.1\t0.2\nB\t0.1\t0.2\nD\t0.1\t0.2\n"),
        "No plate found: 2 labelled rows (A–B) found after the column header on line 1; a plate needs 8 "
        "(A–H)."},
    TRefusalCase{"LayoutOnly", Lines(LabelledGrid(Filled(12, QStringLiteral("Std")))),
                 "No plate found: the grid from line 2 holds no readings."},
    TRefusalCase{"WellListHalfPlate", WellRows(QStringLiteral("ABCD")),
                 "No plate found: the well list from line 2 covers rows ABCD only; a plate needs A–H."},
    TRefusalCase{"WellListOf384", WellRows(QStringLiteral("ABCDEFGHIJKLMNOP")),
                 "No plate found: the well list from line 2 names well I1 (line 98); only 96-well plates are "
                 "read."},
    TRefusalCase{"TooLarge", QByteArray(MaxPlateExportBytes + 1, '1'),
                 "The input is larger than 16 MiB (16777217 bytes); a plate reader's export is far smaller."},
    TRefusalCase{"TooManyLines", QByteArray("x\n").repeated(1000001),
                 "The input has more than 1000000 lines; a plate reader's export has far fewer."},
    TRefusalCase{
        "OldExcel", QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0\0\0", 12),
        "The input is an Excel 97–2003 workbook (.xls) or another OLE document; save it as .xlsx or as "
        "text."},
    TRefusalCase{"DamagedZip", QByteArray("PK\x03\x04garbage that is no zip at all"),
                 "The file starts like a zip archive but cannot be opened as one..."},
    TRefusalCase{"BinaryNoise", ControlBytes(), "The input holds binary data (..."},
    // Not a 96-well absorbance endpoint read
    TRefusalCase{"SectionFluorescence",
                 Lines(QStringList{QStringLiteral("Plate:\tP1\t1.3\tPlateFormat\tEndpoint\tFluorescence\tRaw")} +
                       LabelledGrid(Filled(12, QStringLiteral("0.5")))),
                 "No plate taken: line 1 describes a fluorescence read (“Fluorescence”), not absorbance; only "
                 "absorbance endpoint reads are taken."},
    TRefusalCase{"SectionPlateOf384",
                 Lines(QStringList{QStringLiteral("Plate:\tP1\t1.3\tPlateFormat\tEndpoint\tAbsorbance\tRaw\tFALSE\t1"
                                                  "\t\t\t\t\t\t1\t450 \t1\t24\t384\t1\t16")} +
                       LabelledGrid(Filled(12, QStringLiteral("0.5")))),
                 "No plate taken: line 1 describes a plate of 384 wells; only 96-well plates are taken."},
    TRefusalCase{"Luminescence",
                 Lines(QStringList{QStringLiteral("Read mode: Luminescence")} +
                       LabelledGrid(Filled(12, QStringLiteral("0.5")))),
                 "No plate taken: line 1 describes a luminescence read (“Luminescence”), not absorbance; only "
                 "absorbance endpoint reads are taken."},
    TRefusalCase{"KineticFit",
                 [] {
                   QList<QStringList> LFits = Filled(12, QStringLiteral("0,0012"));
                   LFits[3][4] = QStringLiteral("NoFit");
                   return Lines(QStringList{QStringLiteral("Results")} + LabelledGrid(LFits));
                 }(),
                 "No plate taken: the grid from line 3 holds a kinetic read's fit results (“NoFit”); only "
                 "absorbance endpoint reads are taken."},
    TRefusalCase{"ReadsPerTimePoint",
                 [] {
                   QStringList LWells;
                   for (int r = 0; r < 8; ++r)
                     for (int c = 1; c <= 12; ++c) LWells << QStringLiteral("%1%2").arg(QChar(u'A' + r)).arg(c);
                   // Both time points, 0 and 30 seconds, have the same 96 values. It is the time
                   // column in front that makes the lines a kinetic read and not two reads of a
                   // plate.
                   const QString LValues = QStringList(96, QStringLiteral("0.1")).join(QLatin1Char('\t'));
                   return Lines({QStringLiteral("Time [s]\t") + LWells.join(QLatin1Char('\t')),
                                 QStringLiteral("0\t") + LValues, QStringLiteral("30\t") + LValues});
                 }(),
                 "No plate taken: the wells named on line 1 are read once per time point, a kinetic read; only "
                 "endpoint reads are taken."},
    TRefusalCase{"MoreLinesThanReads",
                 [] {
                   QStringList LWells;
                   for (int r = 0; r < 8; ++r)
                     for (int c = 1; c <= 12; ++c) LWells << QStringLiteral("%1%2").arg(QChar(u'A' + r)).arg(c);
                   QStringList LLines{LWells.join(QLatin1Char('\t'))};
                   // Twenty lines, above the limit of 16 reads, and without a first column that
                   // could name them.
                   for (int k = 0; k < 20; ++k) LLines << QStringList(96, QStringLiteral("0.1")).join(QLatin1Char('\t'));
                   return Lines(LLines);
                 }(),
                 "No plate found: the wells named on line 1 are followed by more than 16 lines; a plate is read 16 "
                 "times at most."},
    TRefusalCase{"MeansOfTheSoftware",
                 Lines(QStringList{QStringLiteral("Mean OD")} + LabelledGrid(Filled(12, QStringLiteral("0.5")))),
                 "No plate taken: the grid from line 3 is labelled “Mean OD”: results the reader software "
                 "computed, not readings."},
    TRefusalCase{"TransposedLabelled",
                 Lines(QStringList{QStringLiteral("\tA\tB\tC\tD\tE\tF\tG\tH")} +
                       Rows(
                           9, [](int r, int c) { return c == 0 ? QString::number(r + 1) : QStringLiteral("0.5"); },
                           QStringLiteral("\t"))),
                 "No plate found: the grid on line 1 has the row letters A–H along its top: a plate turned on its "
                 "side (transposed) is not read."},
    TRefusalCase{"WellNamesOf384",
                 [] {
                   // All 16 × 24 names are listed along the rows, so A13 is the first that a plate
                   // of 8 × 12 does not have, and the message has to name that one.
                   QStringList LWells;
                   for (int r = 0; r < 16; ++r)
                     for (int c = 1; c <= 24; ++c) LWells << QStringLiteral("%1%2").arg(QChar(u'A' + r)).arg(c);
                   return Lines({QStringLiteral("Temperature\t") + LWells.join(QLatin1Char('\t')),
                                 QStringLiteral("25\t") + QStringList(384, QStringLiteral("0.1")).join(QLatin1Char('\t'))});
                 }(),
                 "No plate found: the wells named on line 1 include A13, a 384-well plate's; only 96-well plates "
                 "are read."},
    TRefusalCase{"InterleavedReadsThatDoNotMatch",
                 [] {
                   // Row C has 405 where the other rows have 630. Row A sets the names that each
                   // later row is measured against, so the message quotes both rows.
                   QStringList LLines = NumberHeader(1, QString());
                   for (int r = 0; r < 8; ++r) {
                     const QString LValues = QStringList(12, QStringLiteral("0.5")).join(QLatin1Char('\t'));
                     LLines << QChar(u'A' + r) + QLatin1Char('\t') + LValues + QStringLiteral("\t450")
                            << QLatin1Char('\t') + LValues + (r == 2 ? QStringLiteral("\t405") : QStringLiteral("\t630"));
                   }
                   return Lines(LLines);
                 }(),
                 "No plate found: row C of the interleaved reads from line 2 holds 450, 405 where row A holds 450, "
                 "630; each row needs one line per read."}};

INSTANTIATE_TEST_SUITE_P(Inputs, RefusalTest, ::testing::ValuesIn(RefusalCases),
                         [](const ::testing::TestParamInfo<TRefusalCase>& AInfo) {
                           return std::string(AInfo.param.Name);
                         });

TEST(ImportFile, RefusesALargeFileBeforeReadingIt) {
  QTemporaryDir LDir;
  const QString LPath = LDir.filePath(QStringLiteral("huge.csv"));
  QFile LFile(LPath);
  ASSERT_TRUE(LFile.open(QIODevice::WriteOnly));
  // The limit plus 1 MiB is 16777216 + 1048576 = 17825792 bytes, the number expected in the
  // message.
  ASSERT_TRUE(LFile.resize(MaxPlateExportBytes + 1024 * 1024));  // sparse: nothing is written
  // Closed before the detector opens the same path. The temporary folder is declared first and so
  // outlives the file object; it removes its contents at the end of the test.
  LFile.close();
  EXPECT_EQ(DetectPlateFile(LPath).Reason,
            QStringLiteral("huge.csv is larger than 16 MiB (17825792 bytes); a plate reader's export is far "
                           "smaller."));
}

TEST(ImportFile, NamesWhatCannotBeRead) {
  QTemporaryDir LDir;
  // The message gives the folder's own name and not its whole path, so the random name of the
  // temporary folder has to be looked up.
  EXPECT_EQ(DetectPlateFile(LDir.path()).Reason,
            QStringLiteral("%1 is a folder, not a file.").arg(QDir(LDir.path()).dirName()));
  // The text after the colon is left open, and the comparison stops there.
  EXPECT_TRUE(DetectPlateFile(LDir.filePath(QStringLiteral("missing.txt")))
                  .Reason.startsWith(QStringLiteral("missing.txt cannot be opened: ")));
}

TEST(WorkbookTest, LimitsWhatIsKept) {
  const QByteArray LBytes = ReadImportData(QStringLiteral("workbook-two-wavelengths.xlsx"));
  TXlsxLimits LLimits;
  // The workbook must be readable within the default limits first; without this check, an error
  // below could come from the file and not from the limit.
  EXPECT_TRUE(ReadXlsxWorkbook(LBytes, LLimits).Error.isEmpty());
  LLimits.MaxCells = 50;
  EXPECT_EQ(
      ReadXlsxWorkbook(LBytes, LLimits).Error,
      QStringLiteral("The workbook cannot be read: its rows span more than 50 cells, more than a reader's "
                     "export holds."));
  // Back to the defaults, so that the limit of 50 cells cannot cause the error meant for the
  // unpacked size.
  LLimits = TXlsxLimits();
  LLimits.MaxUnpackedBytes = 4096;
  EXPECT_TRUE(ReadXlsxWorkbook(LBytes, LLimits).Error.contains(QStringLiteral("unpacks to more than")));
}

TEST(WorkbookTest, ReadsEverySheetWithItsCells) {
  const TXlsxWorkbook LBook =
      ReadXlsxWorkbook(ReadImportData(QStringLiteral("workbook-two-wavelengths.xlsx")));
  ASSERT_TRUE(LBook.Error.isEmpty()) << LBook.Error.toStdString();
  ASSERT_EQ(LBook.Sheets.size(), 3);
  EXPECT_EQ(LBook.Sheets[0].Name, QStringLiteral("Info"));
  EXPECT_EQ(LBook.Sheets[0].Rows[2].Cells, (QStringList{QStringLiteral("Plate"), QStringLiteral("P-0311")}));
  EXPECT_EQ(LBook.Sheets[1].Name, QStringLiteral("450 nm"));
  // The first row kept carries the number 2: rows have their number in the sheet, which need not
  // be their place in the list. Taking the index for it would name the wrong line in a message.
  EXPECT_EQ(LBook.Sheets[1].Rows.first().Number, 2);
  EXPECT_EQ(LBook.Sheets[1].Rows.first().Cells.mid(0, 3),
            (QStringList{QStringLiteral("Row"), QStringLiteral("1"), QStringLiteral("2")}));
}

}  // namespace
