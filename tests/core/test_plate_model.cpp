// The plate vocabulary: indexes, conversions, value checks, sections and the
// test properties record.
#include "core/plate/plate.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cmath>

// The index is column times 8 plus row, so (3, 5) gives 3 x 8 + 5 = 29 and the last well, (11, 7),
// gives 95. Both ways of access must reach the same element.
TEST(PlateModel, MatrixIndexIsColumnMajorAndChecked) {
  EXPECT_EQ(TMat<int>::IndexOf(3, 5), 29);
  EXPECT_EQ(TMat<int>::IndexOf(11, 7), 95);
  EXPECT_EQ(TMat<int>::IndexOf(0, 0), 0);
  TMat<int> LMat;
  LMat(11, 7) = 5;
  EXPECT_EQ(LMat.At(95), 5);
  // Column and row need checks of their own. For (0, 8) the formula gives 8, a valid index that
  // belongs to (1, 0), so checking the index alone would return another well's value.
  const QPair<int, int> LOutside[] = {{-1, 0}, {12, 0}, {0, 8}, {0, -1}, {100, 100}};
  for (const auto& [c, r] : LOutside) {
    EXPECT_THROW(LMat(c, r), EListError) << c << "," << r;
  }
  EXPECT_THROW(LMat.At(96), EListError);
}

// The section size is the number of wells a section fills: the tubes of a subject kit, or S1 to S4
// for standards. Every subject kit maps to the same block type, so code that needs the kit must
// look at the kind itself.
TEST(PlateModel, KindConversions) {
  EXPECT_EQ(SectionSize(cmNil_Antigen), 2);
  EXPECT_EQ(SectionSize(cmNil_Antigen_Mitogen), 3);
  EXPECT_EQ(SectionSize(cmStandard), 4);
  EXPECT_EQ(SectionSize(cmNone), 0);
  EXPECT_EQ(SectionSize(cmNil_TB1_TB2_Mitogen), 4);
  EXPECT_EQ(BlockTypeOf(cmNil_Antigen_Mitogen), btMaterial);
  EXPECT_EQ(BlockTypeOf(cmNil_TB1_TB2_Mitogen), btMaterial);
  EXPECT_TRUE(IsSubjectKind(cmNil_TB1_TB2_Mitogen));
  EXPECT_FALSE(IsSubjectKind(cmStandard));
  EXPECT_EQ(CriteriaTypeCode(cmNil_TB1_TB2_Mitogen), NamedKitCode);
  EXPECT_EQ(BlockTypeOf(cmStandard), btStandard);
  EXPECT_EQ(BlockTypeOf(cmNone), btEmpty);
  EXPECT_EQ(CriteriaTypeCode(cmStandard), 8);
  EXPECT_EQ(CriteriaTypeCode(cmNil_Antigen_Mitogen), 1);
  EXPECT_EQ(MaterialOfIndex(2), mMitogen);
  EXPECT_EQ(CriteriaMaterialName(cmNil_Antigen), QStringLiteral("cmNil_Antigen"));
  EXPECT_EQ(DirectionName(mdVeritical), QStringLiteral("mdVeritical"));
}

TEST(PlateModel, ConversionFailuresSayWhat) {
  // Returns an empty text if the call does not throw, which then fails the comparison. Exceptions
  // outside this base class pass through and fail the test.
  auto LMessage = [](const std::function<void()>& AFn) {
    try {
      AFn();
    } catch (const EAbstractException& e) {
      return e.Message();
    }
    return QString();
  };
  // The first two messages are compared by their ending because text may precede it; the integer
  // conversions must match as a whole.
  EXPECT_TRUE(LMessage([] { MaterialOfIndex(3); }).endsWith(QStringLiteral("Invalid parameter. It can have only 0 to 2.")));
  EXPECT_TRUE(LMessage([] { DirectionOf(3); }).endsWith(QStringLiteral("Invalid Parameter!!")));
  EXPECT_EQ(LMessage([] { IntToBlockType(3); }), QStringLiteral("Unable to convert 3."));
  EXPECT_EQ(LMessage([] { IntToCriteriaMaterial(5); }), QStringLiteral("Unable to convert 5."));
  EXPECT_EQ(LMessage([] { IntToCriteriaMaterial(-1); }), QStringLiteral("Unable to convert -1."));
  // The value 3 is valid and means no kind at all, so a range check must not reject it along with
  // -1 and 5.
  EXPECT_EQ(IntToCriteriaMaterial(3), cmNone);
}

// Just the separator in force is accepted. "OVER" counts in any letter case but not with a
// trailing space, whereas a number may have a leading one. The upper limit lies between 3.4e38 and
// 3.5e38, where single precision ends, and "nan" and "inf" are refused although a number parser
// may know them.
TEST(PlateModel, ValidValuesFollowTheDecimalSeparator) {
  struct TCase {
    char Sep;
    const char* Text;
    bool Valid;
  };
  const TCase LCases[] = {
      {'.', "0.512", true},  {'.', "0,512", false}, {',', "0,512", true},  {',', "0.512", false},
      {'.', "OVER", true},   {'.', "Over", true},   {'.', "over", true},   {'.', "over ", false},
      {'.', "N/S", false},   {'.', "", false},      {'.', "-0.05", true},  {'.', "1e3", true},
      {'.', ".5", true},     {'.', "3.4e38", true}, {'.', "3.5e38", false}, {'.', "nan", false},
      {'.', "inf", false},   {'.', "1.2.3", false}, {'.', " 0.5", true},   {'.', "abc", false},
  };
  for (const TCase& LCase : LCases) {
    TFormatScope LFmt(QLatin1Char(LCase.Sep));
    EXPECT_EQ(IsValidValue(QString::fromUtf8(LCase.Text)), LCase.Valid) << LCase.Sep << " '" << LCase.Text << "'";
  }
}

// A subject's key appears in its default name and as its fixed number. Other sections take the
// bare key as their name and 0 as the fixed number.
TEST(PlateModel, SectionCreationAndPoints) {
  const TSectionCell LSubject(7, btMaterial, cmNil_Antigen);
  EXPECT_EQ(LSubject.ID, QStringLiteral("ID 7"));
  EXPECT_EQ(LSubject.FixedID, 7);
  const TSectionCell LStd(2, btStandard, cmStandard);
  EXPECT_EQ(LStd.ID, QStringLiteral("2"));
  EXPECT_EQ(LStd.FixedID, 0);
  const TSectionCell LRaw(-1, btEmpty, cmNone);
  EXPECT_EQ(LRaw.ID, QStringLiteral("-1"));
  EXPECT_THROW(LRaw.LastPoint(), EAssertionFailed);

  TSectionCell LCell(1, btMaterial, cmNil_Antigen_Mitogen);
  // The points are created with number -1 and get their real one on being added, counted from 1.
  // PointIdxOf counts from 0 instead, and its -1 means that the well is not in the section.
  LCell.AddPoint(TCellPoint::Create(0, 0, -1, QStringLiteral("0.1")));
  LCell.AddPoint(TCellPoint::Create(1, 0, -1, QStringLiteral("OVER")));
  LCell.AddPoint(TCellPoint::Create(2, 0, -1, QStringLiteral("N/S")));
  EXPECT_EQ(LCell.Points()[1].FIdx, 2);
  EXPECT_EQ(LCell.PointIdxOf(2, 0), 2);
  EXPECT_EQ(LCell.PointIdxOf(5, 5), -1);
  EXPECT_EQ(LCell.ToStringArray(), (QStringList{QStringLiteral("0.1"), QStringLiteral("OVER"), QStringLiteral("N/S")}));
  // "OVER" becomes 10.0 and "N/S" is dropped, so three points give two numbers. A position in this
  // list therefore need not match the position of the point.
  EXPECT_EQ(LCell.ToDoubleArray(), (QList<double>{0.1, 10.0}));

  const TSectionCell LEmpty = TSectionCell::CreateEmpty(5, 3, 4, QStringLiteral("x"));
  EXPECT_TRUE(LEmpty.IsEmpty());
  EXPECT_EQ(LEmpty.ID, QString());
  // A section made this way holds its well from the start, so asking for the last point does not
  // throw, but the point keeps the number -1.
  EXPECT_EQ(LEmpty.LastPoint().FIdx, -1);
}

// Dates are day counts from 30/12/1899, so 1.0 is the 31st and -1.0 the 29th. A value without a
// whole day, such as 0 or 0.5, stands for no date and gives an empty text.
TEST(PlateModel, RunDateText) {
  TFormatScope LFmt(QLatin1Char('.'), QLatin1Char('/'));
  struct TCase {
    double Date;
    bool HasValue;
    const char* Expected;
  };
  double L5Mar2019 = 0;
  ASSERT_TRUE(TryEncodeDate(2019, 3, 5, L5Mar2019));
  const TCase LCases[] = {{L5Mar2019, true, "05/03/2019"}, {1.0, true, "31/12/1899"}, {0.5, true, ""},
                          {0.0, true, ""},                 {TGeneralInfo::NoDate, true, ""},
                          {L5Mar2019, false, ""},          {-1.0, true, "29/12/1899"}};
  for (const TCase& LCase : LCases) {
    TGeneralInfo LInfo;
    if (LCase.HasValue) LInfo.SetRunNumber(QStringLiteral("R"));
    LInfo.SetRunDate(LCase.Date);
    // Setting the date marks the record as filled. Assign decides that anew from the text fields,
    // so assigning the record to itself clears the mark while the date stays.
    if (!LCase.HasValue) LInfo.Assign(LInfo);  // a date alone holds no values
    EXPECT_EQ(LInfo.RunDateText(), QString::fromUtf8(LCase.Expected)) << LCase.Date;
  }
  // The slash in the date pattern stands for the separator in force, so the same date now comes
  // out with dashes.
  TFormatScope LDash(QLatin1Char('.'), QLatin1Char('-'));
  TGeneralInfo LInfo;
  LInfo.SetOperator(QStringLiteral("x"));
  LInfo.SetRunDate(L5Mar2019);
  EXPECT_EQ(LInfo.RunDateText(), QStringLiteral("05-03-2019"));
}

TEST(PlateModel, PropertiesHoldValuesOnlyWithATextField) {
  TGeneralInfo LInfo;
  EXPECT_FALSE(LInfo.HasValue());
  LInfo.SetRunDate(100);
  EXPECT_TRUE(LInfo.HasValue());
  TGeneralInfo LCopy;
  // The result tells whether the source has a text field filled, not whether anything was copied:
  // the date arrives even though the call returns false.
  EXPECT_FALSE(LCopy.Assign(LInfo));
  EXPECT_EQ(LCopy.RunDate(), 100);
  LInfo.SetKitBatchNumber(QStringLiteral("B1"));
  EXPECT_TRUE(LCopy.Assign(LInfo));
  LInfo.SetDataCols(13);
  EXPECT_EQ(LInfo.DataCols(), 13);
  EXPECT_THROW(LInfo.SetData(3, 1), EListError);
  LInfo.Clear();
  EXPECT_FALSE(LInfo.HasValue());
  // Clearing puts the date to 0.0, which the date text shows as empty.
  EXPECT_EQ(LInfo.RunDate(), 0.0);
  EXPECT_EQ(LInfo.KitBatchNumber(), QString());
}

// A line with n tabs outside quotes gives n + 1 fields, so a trailing tab adds an empty one; only
// an empty line gives no field at all. Quotes keep a tab inside its field, and a doubled quote
// stands for one.
TEST(PlateModel, DelimitedLineSplitting) {
  struct TCase {
    QString Line;
    QStringList Fields;
  };
  const TCase LCases[] = {
      {QString(), {}},
      {QStringLiteral("a"), {QStringLiteral("a")}},
      {QStringLiteral("a\tb"), {QStringLiteral("a"), QStringLiteral("b")}},
      {QStringLiteral("a\t"), {QStringLiteral("a"), QString()}},
      {QStringLiteral("\t\t"), {QString(), QString(), QString()}},
      {QStringLiteral("\"x\ty\"\tz"), {QStringLiteral("x\ty"), QStringLiteral("z")}},
      {QStringLiteral("\"say \"\"hi\"\"\""), {QStringLiteral("say \"hi\"")}},
  };
  for (const TCase& LCase : LCases) EXPECT_EQ(SplitDelimitedLine(LCase.Line), LCase.Fields) << LCase.Line.toStdString();
}

TEST(PlateModel, NumberTexts) {
  struct TCase {
    double Value;
    const char* Text;
  };
  // At most 15 significant digits are written, which turns 0.1 + 0.2 into "0.3". The exponent form
  // begins at 1e15 upwards and at 0.000001 downwards; 0.00001 is still written out.
  const TCase LGeneral[] = {{0.1 + 0.2, "0.3"}, {1.2, "1.2"},     {10, "10"},         {-0.05, "-0.05"},
                            {0.00001, "0.00001"}, {0.000001, "1E-6"}, {123456789012345.0, "123456789012345"},
                            {1e15, "1E15"},        {0, "0"},          {2.815, "2.815"}};
  for (const TCase& LCase : LGeneral) EXPECT_EQ(FloatToStr(LCase.Value, QLatin1Char('.')), QString::fromUtf8(LCase.Text));
  EXPECT_EQ(FloatToStr(1.25, QLatin1Char(',')), QStringLiteral("1,25"));
  // A negative number that rounds to zero loses its sign, so no "-0.00" appears.
  EXPECT_EQ(FormatFixed(-0.001, 2, QLatin1Char('.')), QStringLiteral("0.00"));
  EXPECT_EQ(FormatFixed(0.126, 2, QLatin1Char(',')), QStringLiteral("0,13"));
  EXPECT_EQ(FloatToStr(std::nan(""), QLatin1Char('.')), QString());
  TFormatScope LFmt(QLatin1Char('.'));
  // This function takes no separator argument and depends on the format scope opened just above.
  EXPECT_EQ(FormatThousands(12345.67, 1), QStringLiteral("12,345.7"));
  EXPECT_EQ(FormatThousands(3.26, 1), QStringLiteral("3.3"));
}
