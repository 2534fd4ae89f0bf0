// The test file format: exact bytes, round trips, and loads that fail
// without touching the current test.
#include "core/plate/plate.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Fragments searched for or replaced inside a file's bytes pass false, because the byte order mark
// stands only at the start of a whole file.
QByteArray Utf16(const QString& AText, bool ABom = true) { return Utf16LeBytes(AText, ABom); }

// The example test of the file format's description: a two-tube default
// layout with its properties.
void FillExample(TRawdataContainer& AData) {
  // The steps build on each other: the paste gives the wells, the layout labels them, and well (5,
  // 3), by then the fourth standard of the first series, takes the text "over". The date arguments
  // are year, month, day, saved as 05/03/2019.
  AData.Paste(ReadPlate(QStringLiteral("plate_2tube.txt")));
  AData.AssignDefault(cmNil_Antigen);
  AData.SetMatValues(5, 3, QStringLiteral("over"));
  SetRunProperties(AData, 2019, 3, 5, QStringLiteral("T0305"), QStringLiteral("B0117"), QStringLiteral("Tech01"));
}

// The observable state of a plate: values, labels, block types and names.
QStringList Describe(const TRawdataContainer& AData) {
  QStringList LOut;
  LOut << QStringLiteral("cols=%1").arg(AData.ColCount());
  // Columns stop at ColCount, since MatValues throws beyond the pasted width.
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < AData.ColCount(); ++c)
      LOut << QStringLiteral("%1:%2|%3|%4|%5")
                  .arg(WellName(c, r), AData.MatValues(c, r), AData.MatMaterials(c, r))
                  .arg(static_cast<int>(AData.MatBlockTypes()(c, r)))
                  .arg(AData.MatIDs(c, r));
  LOut << AData.IDArray();
  return LOut;
}

// A saved test's text with the first AFrom replaced by ATo, as file bytes.
QByteArray EditedFile(const QString& AGood, const QString& AFrom, const QString& ATo) {
  // Replaces the first match alone, as keys such as CriteriaType=0 recur in later cells. A missing
  // AFrom is reported here, so a changed format cannot leave a case testing the wrong bytes
  // unnoticed.
  QString LText = AGood;
  EXPECT_TRUE(LText.contains(AFrom)) << AFrom.toStdString();
  LText.replace(LText.indexOf(AFrom), AFrom.size(), ATo);
  return Utf16(LText);
}

// Each test gets its own empty FData. FFmt is declared before it, so it is in place when the
// container is built and is released after it.
class FileTest : public ::testing::Test {
 protected:
  TFormatScope FFmt;
  TRawdataContainer FData;
};

}  // namespace

// A point line reads column|row|position|value with the first three counted from 1:
// Point1=1|2|2|0.873 is column 1, row 2, the subject's second tube. The cell number counts from 0
// while FixedID counts subjects from 1, so [Cell0] carries FixedID=1.
TEST_F(FileTest, ExampleIsWrittenByteForByte) {
  FillExample(FData);
  const QByteArray LBytes = FData.SaveToBytes(true);
  const QString LHead = QStringLiteral(
      "[GeneralInfo]\r\nCurveType=0\r\nRunDate=05/03/2019\r\nRunNumber=T0305\r\nKitBatchNumber=B0117\r\n"
      "Operator=Tech01\r\nDataRows=9\r\nDataCols=13\r\nDecimalSeperator=.\r\nDateSeperator=/\r\n"
      "[Cell0]\r\nPoint0=1|1|1|0.052\r\nPoint1=1|2|2|0.873\r\nCriteriaType=0\r\nFixedID=1\r\nID=ID 1\r\n"
      "BlockType=0\r\n\r\n[Cell1]\r\nPoint0=1|3|1|0.061\r\nPoint1=1|4|2|0.054\r\nCriteriaType=0\r\n"
      "FixedID=2\r\nID=ID 2\r\nBlockType=0\r\n\r\n");
  EXPECT_TRUE(LBytes.startsWith(Utf16(LHead)));
  // The 44 subjects take cells 0 to 43, so the first standard series is cell 44. A series is
  // marked by CriteriaType 8, BlockType 1 and FixedID 0, and its "over" value is stored as text.
  const QString LStd = QStringLiteral(
      "[Cell44]\r\nPoint0=6|1|1|2.815\r\nPoint1=6|2|2|1.102\r\nPoint2=6|3|3|0.398\r\nPoint3=6|4|4|over\r\n"
      "CriteriaType=8\r\nFixedID=0\r\nID=Std 1\r\nBlockType=1\r\n\r\n[Cell45]\r\n");
  EXPECT_TRUE(LBytes.contains(Utf16(LStd, false)));
  const QString LText = TQFmtBuf::Decode(LBytes);
  // Two standard cells after 44 subjects end at [Cell45]. All 96 wells are labelled, 44 x 2 + 2 x
  // 4, so no raw wells follow.
  EXPECT_FALSE(LText.contains(QStringLiteral("[Cell46]")));
  EXPECT_TRUE(LText.endsWith(QStringLiteral("BlockType=1\r\n\r\n")));

  // The whole file against the stored copy.
  ExpectGolden(LBytes, QStringLiteral("example_2tube.zvd"));
}

TEST_F(FileTest, DefaultLayoutsRoundTrip) {
  struct TCase {
    const char* Plate;
    TCriteriaMaterial Kit;
    const char* Golden;
    int NamedRow;  // a subject's first well in column 1
  };
  // The two-tube case names no stored copy; ExampleIsWrittenByteForByte compares that layout with
  // one.
  const TCase LCases[] = {{"plate_2tube.txt", cmNil_Antigen, nullptr, 2},
                          {"plate_3tube.txt", cmNil_Antigen_Mitogen, "example_3tube.zvd", 2},
                          {"plate_4tube.txt", cmNil_TB1_TB2_Mitogen, "example_4tube.zvd", 4}};
  for (const TCase& LCase : LCases) {
    TRawdataContainer LData;
    LData.Paste(ReadPlate(QString::fromUtf8(LCase.Plate)));
    LData.AssignDefault(LCase.Kit);
    LData.SetMatIDs(0, LCase.NamedRow, QStringLiteral("P-0007"));
    TGeneralInfo LInfo = LData.Properties();
    LInfo.SetOperator(QStringLiteral("Kim"));
    LData.AssignProperties(LInfo);
    const QString LPath = ScratchPath(QStringLiteral("roundtrip.zvd"));
    LData.SaveToFile(LPath, true);
    EXPECT_TRUE(SavedText(LData, true).contains(QStringLiteral("\r\nID=P-0007\r\n")));

    TRawdataContainer LLoaded;
    int LChanges = 0;
    LLoaded.OnChange = [&LChanges] { ++LChanges; };
    LLoaded.LoadFromFile(LPath);
    EXPECT_EQ(LChanges, 1);
    EXPECT_EQ(Describe(LLoaded), Describe(LData)) << LCase.Plate;
    EXPECT_EQ(LLoaded.Properties().Operator(), QStringLiteral("Kim"));
    EXPECT_TRUE(LLoaded.HasProperties());
    // Describe cannot see the names of standard series: MatIDs gives an empty string for their
    // wells, and IDArray lists subjects. They are compared here instead.
    EXPECT_EQ(LLoaded.StdSections()[0].ID, LData.StdSections()[0].ID);
    // Saving the loaded plate again must give the same bytes, which also covers the cell order and
    // the properties that Describe leaves out.
    EXPECT_EQ(LLoaded.SaveToBytes(true), LData.SaveToBytes(true));
    if (LCase.Golden) ExpectGolden(LData.SaveToBytes(true), QString::fromUtf8(LCase.Golden));
  }
}

// Passing false leaves out everything in [GeneralInfo] after CurveType, so the load reports no
// properties and no date. Layout and well values are still written, as the 44 subjects and the
// "over" well show.
TEST_F(FileTest, PlateFormatFileHoldsNoProperties) {
  FillExample(FData);
  const QString LText = SavedText(FData, false);
  EXPECT_TRUE(LText.startsWith(QStringLiteral("[GeneralInfo]\r\nCurveType=0\r\n[Cell0]\r\n")));
  const QString LPath = ScratchPath(QStringLiteral("layout.zvf"));
  FData.SaveToFile(LPath, false);
  TRawdataContainer LLoaded;
  LLoaded.LoadFromFile(LPath);
  EXPECT_FALSE(LLoaded.HasProperties());
  EXPECT_EQ(LLoaded.Properties().RunDate(), TGeneralInfo::NoDate);
  EXPECT_EQ(LLoaded.CellCount(), 44);
  EXPECT_EQ(LLoaded.MatValues(5, 3), QStringLiteral("over"));

  // A test without a run date writes an empty one and reads it as no date.
  TRawdataContainer LNoDate;
  LNoDate.Paste(NumberedPlate(12));
  TGeneralInfo LInfo = LNoDate.Properties();
  LInfo.SetRunNumber(QStringLiteral("R1"));
  LNoDate.AssignProperties(LInfo);
  // An unset date is written as a key with nothing after it, and reading it back must not disturb
  // the run number beside it.
  EXPECT_TRUE(SavedText(LNoDate, true).contains(QStringLiteral("\r\nRunDate=\r\n")));
  TRawdataContainer LBack;
  LBack.LoadFromBytes(LNoDate.SaveToBytes(true), QStringLiteral("nodate.zvd"));
  EXPECT_EQ(LBack.Properties().RunDate(), TGeneralInfo::NoDate);
  EXPECT_EQ(LBack.Properties().RunNumber(), QStringLiteral("R1"));
}

TEST_F(FileTest, SubjectNumbersAreUniqueAndSurviveSaving) {
  FData.Paste(NumberedPlate(12));
  // Two random wells make one two-tube subject, numbered 1. The label 1N is that number followed
  // by one letter for the tube.
  for (int r = 0; r < 2; ++r) FData.AssignRandom(TMatPoint{3, r}, cmNil_Antigen);
  EXPECT_EQ(FData.MatMaterials(3, 0), QStringLiteral("1N"));
  EXPECT_EQ(FData.IDArray(), QStringList{QStringLiteral("ID 1")});
  // Vertical placement, a removal and more random wells: every number once,
  // and each label beside its own name.
  FData.AssignManual(0, 0, cmNil_Antigen, mdVeritical);
  FData.AssignManual(0, 2, cmNil_Antigen, mdVeritical);
  // The two vertical placements were subjects 2 and 3. Taking 2 away leaves 1 and 3, and the next
  // random subject becomes 4: the freed number is not handed out again here.
  FData.RemoveFmt(0, 0);
  FData.AssignRandom(TMatPoint{5, 0}, cmNil_Antigen);
  FData.AssignRandom(TMatPoint{5, 1}, cmNil_Antigen);
  FData.AssignManual(6, 0, cmNil_Antigen, mdVeritical);
  const QStringList LIDs = FData.IDArray();
  // (the last vertical placement waits for the gap left by the removal)
  EXPECT_EQ(LIDs, (QStringList{QStringLiteral("ID 1"), QStringLiteral("ID 3"), QStringLiteral("ID 4")}));
  // A label without its last character is the subject number, so 4N must stand beside ID 4.
  auto LLabelsAgree = [](const TRawdataContainer& AData) {
    for (const auto& LPair : AData.MatIDArray())
      EXPECT_EQ(QStringLiteral("ID ") + AData.MatMaterials(LPair.first.c, LPair.first.r).chopped(1), LPair.second);
  };
  LLabelsAgree(FData);
  TRawdataContainer LLoaded;
  LLoaded.LoadFromBytes(FData.SaveToBytes(true), QStringLiteral("random.zvd"));
  EXPECT_EQ(LLoaded.IDArray(), LIDs);
  LLabelsAgree(LLoaded);
  // After opening, new subjects still take unused numbers.
  LLoaded.AssignRandom(TMatPoint{8, 0}, cmNil_Antigen);
  // 4 is the highest number in the file, so the next subject is 5. This shows that loading
  // restores the numbering as well as the names.
  EXPECT_EQ(LLoaded.IDArray().constLast(), QStringLiteral("ID 5"));
  // Raw wells follow in column order.
  const QString LText = SavedText(FData);
  EXPECT_LT(LText.indexOf(QStringLiteral("Point0=1|8|-1|")), LText.indexOf(QStringLiteral("Point0=2|1|-1|")));
  // The removal made wells A1 and B1 raw again; they must be written in plate order, not in the
  // order in which they became raw.
  EXPECT_LT(LText.indexOf(QStringLiteral("Point0=1|1|-1|")), LText.indexOf(QStringLiteral("Point0=1|2|-1|")));
}

// The value holds the character that separates the parts of a point line. The saved 3|3|1|a|b|c
// must be split at its first three bars, with the rest kept as the value.
TEST_F(FileTest, ValueWithBarRoundTrips) {
  FData.Paste(NumberedPlate(12));
  FData.SetMatValues(2, 2, QStringLiteral("a|b|c"));
  FData.AssignDefault(cmNil_Antigen);
  TRawdataContainer LLoaded;
  LLoaded.LoadFromBytes(FData.SaveToBytes(true), QStringLiteral("bar.zvd"));
  EXPECT_EQ(LLoaded.MatValues(2, 2), QStringLiteral("a|b|c"));
}

TEST_F(FileTest, BadFilesAreRefusedAndChangeNothing) {
  FillExample(FData);
  const QString LGood = SavedText(FData, true);
  auto LEdit = [&LGood](const QString& AFrom, const QString& ATo) { return EditedFile(LGood, AFrom, ATo); };
  struct TCase {
    const char* Name;
    // Bytes instead of text, since some cases break the encoding itself: UTF-8, an odd byte count,
    // plain ASCII.
    QByteArray Bytes;
    const char* Message;
  };
  const TCase LCases[] = {
      {"utf8", QByteArray("\xEF\xBB\xBF[GeneralInfo]\r\n"), "UTF-8"},
      {"odd", QByteArray("\xFF\xFE[\0G", 5), "odd number of bytes"},
      {"ascii", QByteArray("[GeneralInfo]\r\nCurveType=0\r\n"), "not a test or plate format file"},
      {"no general info", Utf16(QStringLiteral("[Cell0]\r\nPoint0=1|1|-1|0.1\r\nBlockType=2\r\n")), "no [GeneralInfo]"},
      {"repeated cell", LEdit(QStringLiteral("[Cell1]"), QStringLiteral("[Cell01]")).replace(Utf16(QStringLiteral("[Cell2]"), false), Utf16(QStringLiteral("[Cell1]"), false)), "repeats cell number 1"},
      {"missing cell", LEdit(QStringLiteral("[Cell5]"), QStringLiteral("[Cell99]")), "[Cell5] is missing"},
      {"three parts", LEdit(QStringLiteral("Point0=1|1|1|0.052"), QStringLiteral("Point0=1|1|1")), "Invalid parameter: 1|1|1"},
      {"bad column", LEdit(QStringLiteral("Point0=1|1|1|0.052"), QStringLiteral("Point0=x|1|1|0.052")), "'x' is not a valid integer value"},
      {"column 13", LEdit(QStringLiteral("Point0=1|1|1|0.052"), QStringLiteral("Point0=13|1|1|0.052")), "column 13 is outside the plate"},
      {"row 9", LEdit(QStringLiteral("Point1=1|2|2|0.873"), QStringLiteral("Point1=1|9|2|0.873")), "row 9 is outside the plate"},
      {"row 0", LEdit(QStringLiteral("Point1=1|2|2|0.873"), QStringLiteral("Point1=1|0|2|0.873")), "row 0 is outside the plate"},
      {"criteria 5", LEdit(QStringLiteral("CriteriaType=0"), QStringLiteral("CriteriaType=5")), "Unable to convert 5."},
      {"criteria none", LEdit(QStringLiteral("CriteriaType=0"), QStringLiteral("CriteriaType=3")), "needs CriteriaType 0"},
      {"criteria text", LEdit(QStringLiteral("CriteriaType=0"), QStringLiteral("CriteriaType=two")), "is not a whole number"},
      {"block 7", LEdit(QStringLiteral("BlockType=0"), QStringLiteral("BlockType=7")), "Unable to convert 7."},
      {"impossible date", LEdit(QStringLiteral("RunDate=05/03/2019"), QStringLiteral("RunDate=31/02/2019")), "not a possible date"},
      {"well twice", LEdit(QStringLiteral("Point0=1|3|1|0.061"), QStringLiteral("Point0=1|1|1|0.061")), "well A1 is already used by [Cell0]"},
      {"hole", LEdit(QStringLiteral("Point0=1|3|1|0.061\r\nPoint1=1|4|2|0.054\r\n"), QStringLiteral("Point0=1|3|1|0.061\r\n")), "do not form a plate"},
      {"no equals", LEdit(QStringLiteral("FixedID=2\r\n"), QStringLiteral("FixedID 2\r\n")), "is not a key=value line"},
      {"too many wells", LEdit(QStringLiteral("Point1=1|4|2|0.054\r\n"), QStringLiteral("Point1=1|4|2|0.054\r\nPoint2=1|3|3|0.1\r\n")), "holds 3 wells; its kind has 2"},
      {"point twice", LEdit(QStringLiteral("Point1=1|4|2|0.054\r\n"), QStringLiteral("Point0=1|4|2|0.054\r\n")), "Point0 appears twice"},
      {"open section", LEdit(QStringLiteral("[Cell3]"), QStringLiteral("[Cell3")), "has no closing"},
      // A point's role comes from its key and position, never from line order.
      {"roles swapped", LEdit(QStringLiteral("Point0=1|1|1|0.052\r\nPoint1=1|2|2|0.873"), QStringLiteral("Point0=1|1|2|0.052\r\nPoint1=1|2|1|0.873")), "[Cell0], line 12: Point0 gives position 2; Point0 needs position 1"},
      {"key PointX", LEdit(QStringLiteral("Point1=1|2|2|0.873"), QStringLiteral("PointX=1|2|2|0.873")), "[Cell0], line 13: \"PointX\" is not a point key"},
      {"key Point01", LEdit(QStringLiteral("Point1=1|2|2|0.873"), QStringLiteral("Point01=1|2|2|0.873")), "is not a point key"},
      {"key gap", LEdit(QStringLiteral("Point1=1|2|2|0.873"), QStringLiteral("Point2=1|2|3|0.873")), "Point2 has no Point1 before it"},
      {"smallest integer", LEdit(QStringLiteral("Point0=1|1|1|0.052"), QStringLiteral("Point0=-2147483648|1|1|0.052")), "-2147483648 is out of range"},
      {"smallest position", LEdit(QStringLiteral("Point0=1|1|1|0.052"), QStringLiteral("Point0=1|1|-2147483648|0.052")), "out of range"},
      {"two-digit year", LEdit(QStringLiteral("RunDate=05/03/2019"), QStringLiteral("RunDate=5/3/19")), "fewer than four digits"},
      {"control character", LEdit(QStringLiteral("Point0=1|1|1|0.052"), QStringLiteral("Point0=1|1|1|0.0\v52")), "[Cell0], line 12: the value of Point0: it holds a control character (U+000b)"},
      {"tab in a name", LEdit(QStringLiteral("ID=ID 2"), QStringLiteral("ID=ID\t2")), "the ID: it holds a tab"},
      {"line separator in a name", LEdit(QStringLiteral("ID=ID 2"), QStringLiteral("ID=ID\u20282")), "[Cell1], line 24: the ID: it holds a line separator (U+2028)"},
      {"paragraph separator in a value", LEdit(QStringLiteral("Point0=1|1|1|0.052"), QStringLiteral("Point0=1|1|1|0.0\u202952")), "the value of Point0: it holds a paragraph separator (U+2029)"},
      // The properties pass the same check as typed ones.
      {"tab in the operator", LEdit(QStringLiteral("Operator=Tech01"), QStringLiteral("Operator=Tech\t01")), "Line 6: Operator: it holds a tab (U+0009)"},
      {"escape in the run number", LEdit(QStringLiteral("RunNumber=T0305"), QStringLiteral("RunNumber=T\x1b[2J0305")), "Line 4: RunNumber: it holds a control character (U+001b)"},
      {"line separator in the kit batch", LEdit(QStringLiteral("KitBatchNumber=B0117"), QStringLiteral("KitBatchNumber=B01\u202817")), "Line 5: KitBatchNumber: it holds a line separator (U+2028)"},
      {"lone surrogate", LEdit(QStringLiteral("ID=ID 2"), QStringLiteral("ID=ID ") + QChar(0xD800)), "a lone surrogate on line 24"},
      {"number twice", LEdit(QStringLiteral("FixedID=2"), QStringLiteral("FixedID=1")), "[Cell1], line 23: subject number 1 is already used by [Cell0]"},
      {"number zero", LEdit(QStringLiteral("FixedID=2"), QStringLiteral("FixedID=0")), "FixedID 0 is not a subject number"},
      {"no number", LEdit(QStringLiteral("FixedID=2\r\n"), QString()), "[Cell1], line 19: the cell has no FixedID line"},
  };
  // One plate takes the whole series of loads. Comparing its bytes after each case, not once at
  // the end, names the case that altered it.
  const QByteArray LBefore = FData.SaveToBytes(true);
  // The hook is set after the plate is filled, so any count comes from a refused load.
  int LChanges = 0;
  FData.OnChange = [&LChanges] { ++LChanges; };
  for (const TCase& LCase : LCases) {
    try {
      FData.LoadFromBytes(LCase.Bytes, QStringLiteral("bad.zvd"));
      ADD_FAILURE() << LCase.Name << " was accepted";
    } catch (const EFileError& e) {
      EXPECT_TRUE(e.Message().contains(QString::fromUtf8(LCase.Message)))
          << LCase.Name << ": " << e.Message().toStdString();
      EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Cannot open \"bad.zvd\": "))) << e.Message().toStdString();
    }
    EXPECT_EQ(FData.SaveToBytes(true), LBefore) << LCase.Name;
  }
  EXPECT_EQ(LChanges, 0);
  try {
    FData.LoadFromFile(ScratchPath(QStringLiteral("does-not-exist.zvd")));
    ADD_FAILURE();
  } catch (const EFileError& e) {
    EXPECT_TRUE(e.Message().contains(QStringLiteral("does not exist")));
  }
}

TEST_F(FileTest, ErrorsNameTheLine) {
  FillExample(FData);
  QString LText = SavedText(FData, true);
  LText.replace(QStringLiteral("Point1=1|2|2|0.873"), QStringLiteral("Point1=1|2|2"));
  try {
    // The load targets the plate the text came from. It stays whole after the refusal, so the
    // second half of the test can save it again.
    FData.LoadFromBytes(Utf16(LText), QStringLiteral("x.zvd"));
    ADD_FAILURE();
  } catch (const EFileError& e) {
    EXPECT_TRUE(e.Message().contains(QStringLiteral("[Cell0], line 13: Point1: Invalid parameter: 1|2|2")))
        << e.Message().toStdString();
  }
  // A message quotes one short line, never the file.
  LText = SavedText(FData, true);
  // A line with 5000 digits and no equals sign: the message must stay under 160 characters, so the
  // quoted text has to be cut.
  LText.replace(QStringLiteral("FixedID=2\r\n"), QStringLiteral("FixedID ") + QString(5000, QLatin1Char('2')) + QStringLiteral("\r\n"));
  try {
    FData.LoadFromBytes(Utf16(LText), QStringLiteral("x.zvd"));
    ADD_FAILURE();
  } catch (const EFileError& e) {
    EXPECT_LT(e.Message().size(), 160) << e.Message().toStdString();
    EXPECT_TRUE(e.Message().contains(QStringLiteral("Line 23: \"FixedID 2222"))) << e.Message().toStdString();
  }
}

TEST_F(FileTest, LineOrderDoesNotDecideARole) {
  FillExample(FData);
  QString LText = SavedText(FData, true);
  LText.replace(QStringLiteral("Point0=1|1|1|0.052\r\nPoint1=1|2|2|0.873"), QStringLiteral("Point1=1|2|2|0.873\r\nPoint0=1|1|1|0.052"));
  TRawdataContainer LLoaded;
  LLoaded.LoadFromBytes(Utf16(LText), QStringLiteral("swapped.zvd"));
  // Position 1 comes first in the array though its line came second. Saving writes the points back
  // in key order, so the bytes match the unswapped file.
  EXPECT_EQ(LLoaded.MtrlArray()[0], (QStringList{QStringLiteral("0.052"), QStringLiteral("0.873")}));
  EXPECT_EQ(LLoaded.SaveToBytes(true), FData.SaveToBytes(true));
}

TEST_F(FileTest, MissingOrEmptySeparatorsReadTheDateAsNone) {
  FillExample(FData);
  // Two forms of the same lack: the key with nothing after it, and the whole line gone.
  for (const QString& LReplacement : {QStringLiteral("DateSeperator=\r\n"), QString()}) {
    QString LText = SavedText(FData, true);
    LText.replace(QStringLiteral("DateSeperator=/\r\n"), LReplacement);
    LText.replace(QStringLiteral("DecimalSeperator=.\r\n"), QStringLiteral("DecimalSeperator=\r\n"));
    TRawdataContainer LLoaded;
    LLoaded.LoadFromBytes(Utf16(LText), QStringLiteral("sep.zvd"));
    // The file still holds 05/03/2019, but without a date separator it is not read as a date; the
    // load goes on and the cells arrive.
    EXPECT_EQ(LLoaded.Properties().RunDate(), TGeneralInfo::NoDate);
    EXPECT_TRUE(LLoaded.Properties().DateSeparator().isNull());
    EXPECT_EQ(LLoaded.CellCount(), 44);
  }
}

TEST_F(FileTest, FailedSaveKeepsTheEarlierFile) {
  FillExample(FData);
  const QString LPath = ScratchPath(QStringLiteral("keep.zvd"));
  FData.SaveToFile(LPath, true);
  // FData is not edited after the first save, so its bytes stand for what that save wrote.
  const QByteArray LEarlier = FData.SaveToBytes(true);
  // Two ways for a save to fail: the folder does not exist, or the path treats the file keep.zvd
  // as a folder.
  EXPECT_THROW(FData.SaveToFile(ScratchPath(QStringLiteral("missing-folder/x.zvd")), true), EFileError);
  EXPECT_THROW(FData.SaveToFile(QDir(LPath).filePath(QStringLiteral("inside-a-file.zvd")), true), EFileError);
  QFile LFile(LPath);
  ASSERT_TRUE(LFile.open(QIODevice::ReadOnly));
  EXPECT_EQ(LFile.readAll(), LEarlier);
  // The pattern also catches a temporary file left beside the real one under a longer name.
  const QStringList LLeftovers = QFileInfo(LPath).dir().entryList({QStringLiteral("keep.zvd*")}, QDir::Files);
  EXPECT_EQ(LLeftovers, QStringList{QStringLiteral("keep.zvd")});
}

TEST_F(FileTest, FileWithoutCellsIsAnEmptyPlate) {
  FData.LoadFromBytes(Utf16(QStringLiteral("[GeneralInfo]\r\nCurveType=0\r\n")), QStringLiteral("e.zvf"));
  // Unlike a plate that was never filled, which reports no data and 12 columns, an opened file
  // without cells has data and a width of 0. Code that works with the width must allow for that.
  EXPECT_TRUE(FData.HasData());
  EXPECT_EQ(FData.ColCount(), 0);
  EXPECT_FALSE(FData.CanCalc());
}

// A kit beyond the first two is stored by its name; a name this program does
// not know is refused with its line, and the test open stays as it was.
TEST_F(FileTest, FourTubeKitIsStoredByName) {
  FData.Paste(ReadPlate(QStringLiteral("plate_4tube.txt")));
  FData.AssignDefault(cmNil_TB1_TB2_Mitogen);
  const QString LGood = SavedText(FData, true);
  EXPECT_TRUE(LGood.contains(QStringLiteral("\r\nCriteriaType=9\r\nKit=4-tube\r\nFixedID=1\r\n")));
  // 22 subjects of four tubes and two standard series of four fill the 96 wells. The Kit line
  // belongs to the subjects; the two series keep CriteriaType 8 without one.
  EXPECT_EQ(LGood.count(QStringLiteral("Kit=4-tube")), 22);
  EXPECT_EQ(LGood.count(QStringLiteral("CriteriaType=8")), 2);

  // The open plate uses another kit and another pasted plate, so a load that got part of the way
  // would show in its bytes.
  TRawdataContainer LOpen;
  LOpen.Paste(ReadPlate(QStringLiteral("plate_2tube.txt")));
  LOpen.AssignDefault(cmNil_Antigen);
  const QByteArray LBefore = LOpen.SaveToBytes(true);
  auto LEdited = [&LGood](const QString& AFrom, const QString& ATo) { return EditedFile(LGood, AFrom, ATo); };
  struct TCase {
    const char* Name;
    QByteArray Bytes;
    const char* Message;
  };
  const TCase LCases[] = {
      {"unknown kit", LEdited(QStringLiteral("Kit=4-tube"), QStringLiteral("Kit=6-tube")),
       "[Cell0], line 17: the kit \"6-tube\" is not one this program knows (2-tube, 3-tube, 4-tube)"},
      {"a first kit by name", LEdited(QStringLiteral("Kit=4-tube"), QStringLiteral("Kit=2-tube")),
       "[Cell0], line 17: the kit \"2-tube\" is not one this program knows"},
      {"no kit line", LEdited(QStringLiteral("Kit=4-tube\r\n"), QString()),
       "[Cell0], line 16: CriteriaType 9 needs a Kit line naming the kit"},
      {"kit line without its code",
       LEdited(QStringLiteral("CriteriaType=9"), QStringLiteral("CriteriaType=1")),
       "[Cell0], line 17: a Kit line goes with CriteriaType 9 only"},
  };
  for (const TCase& LCase : LCases) {
    try {
      LOpen.LoadFromBytes(LCase.Bytes, QStringLiteral("four.zvd"));
      ADD_FAILURE() << LCase.Name;
    } catch (const EFileError& e) {
      EXPECT_TRUE(e.Message().contains(QString::fromUtf8(LCase.Message))) << e.Message().toStdString();
      EXPECT_FALSE(e.Message().contains(QLatin1Char('\n'))) << LCase.Name;
    }
    EXPECT_EQ(LOpen.SaveToBytes(true), LBefore) << LCase.Name;
  }
}

TEST_F(FileTest, PlateWithBothKitsRoundTrips) {
  // Two standard series, two two-tube subjects and a three-tube one.
  FData.Paste(ReadPlate(QStringLiteral("plate_3tube.txt")));
  FData.AssignManual(3, 0, cmStandard, mdVeritical);
  FData.AssignManual(4, 0, cmStandard, mdVeritical);
  // Each subject's two wells lie side by side, E1 with E2 and G1 with G2, which the vertical
  // default layout does not produce.
  FData.AssignRandom(TMatPoint{0, 4}, cmNil_Antigen);
  FData.AssignRandom(TMatPoint{1, 4}, cmNil_Antigen);
  FData.AssignRandom(TMatPoint{0, 6}, cmNil_Antigen);
  FData.AssignRandom(TMatPoint{1, 6}, cmNil_Antigen);
  // The three-tube subject takes A1 to A3 and is created last, so the order of the subjects
  // differs from their order on the plate, and the file has to carry that order through the load.
  FData.AssignManual(0, 0, cmNil_Antigen_Mitogen, mdHorizontal);
  FData.SetMatIDs(0, 0, QStringLiteral("THREE"));
  FData.SetMatIDs(0, 4, QStringLiteral("TWO"));
  SetRunProperties(FData, 2026, 12, 1, QStringLiteral("R-2612"), QStringLiteral("K7731"), QStringLiteral("J. Park"));
  const QByteArray LBytes = FData.SaveToBytes(true);
  TRawdataContainer LLoaded;
  LLoaded.LoadFromBytes(LBytes, QStringLiteral("mixed_kits.zvd"));
  EXPECT_EQ(LLoaded.IDArray(), FData.IDArray());
  EXPECT_EQ(LLoaded.SaveToBytes(true), LBytes);
  // Also the headless command's fixture for a plate with both kits.
  ExpectGolden(LBytes, QStringLiteral("mixed_kits.zvd"));
}
