// The raw data container: paste, clearing, queries, per-well accessors,
// arrays and events.
#include "core/plate/plate.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Everything a caller can observe of the plate, to prove a failed call
// changed nothing.
QByteArray Snapshot(const TRawdataContainer& AData) {
  // The true argument puts the run properties into the bytes as well, so a changed run number or
  // operator also breaks the comparison.
  QByteArray LOut = AData.SaveToBytes(true);
  LOut += QByteArray::number(AData.ColCount()) + AData.SeedText().toUtf8();
  return LOut;
}

// googletest builds a new fixture for each test, so every test starts with an unfilled plate and a
// change count of zero. Tests that measure one call set FChanges back to zero after their
// preparation, since pasting notifies too.
class ContainerTest : public ::testing::Test {
 protected:
  TFormatScope FFmt;
  TRawdataContainer FData;
  int FChanges = 0;
  void SetUp() override {
    FData.OnChange = [this] { ++FChanges; };
  }
};

}  // namespace

// Before a paste the container already answers as a 12-column plate: values and labels read as one
// blank, not as an empty string, and these queries do not throw. Wells are addressed column first,
// both indices counted from zero.
TEST_F(ContainerTest, EmptyPlate) {
  EXPECT_FALSE(FData.HasData());
  EXPECT_EQ(FData.ColCount(), 12);
  EXPECT_EQ(FData.MatValues(0, 0), QStringLiteral(" "));
  EXPECT_EQ(FData.MatMaterials(3, 3), QStringLiteral(" "));
  EXPECT_EQ(FData.MatColors(0, 0), 0xFFFFFFu);
  EXPECT_EQ(FData.MatCursors(0, 0), crDefault);
  EXPECT_FALSE(FData.CanCalc());
}

// An empty field still counts as data: the paste makes HasData true, and each well reads N/S with
// the crNo cursor, unlike the blank and crDefault of an unfilled plate.
TEST_F(ContainerTest, PasteOfEmptyFieldsGivesNoSampleWells) {
  FData.Paste(PlateLines(13, [](int, int) { return QString(); }));
  EXPECT_EQ(FChanges, 1);
  EXPECT_EQ(FData.ColCount(), 12);
  EXPECT_TRUE(FData.HasData());
  EXPECT_TRUE(FData.HasProperties());
  EXPECT_EQ(FData.Properties().DataRows(), 9);
  EXPECT_EQ(FData.Properties().DataCols(), 13);
  for (int c = 0; c < 12; ++c)
    for (int r = 0; r < 8; ++r) {
      EXPECT_EQ(FData.MatValues(c, r), QStringLiteral("N/S"));
      EXPECT_EQ(FData.MatCursors(c, r), crNo);
    }
}

// The width is settled from the first eight lines and capped at 12. A first line narrower than the
// rest is accepted, so 10 followed by seven 12s gives 12, but a line narrower than the one above
// it, 12 then 10, rejects the paste. Each case gets its own container, so no width carries over
// from the case before.
TEST_F(ContainerTest, ColumnCountRules) {
  struct TCase {
    QList<int> FieldsPerLine;
    int ColCount;  // -1: rejected
  };
  const TCase LCases[] = {
      {{12, 12, 12, 12, 12, 12, 12, 12}, 12},
      {{10, 10, 10, 10, 10, 10, 10, 10}, 10},
      {{15, 15, 15, 15, 15, 15, 15, 15}, 12},
      {{10, 12, 12, 12, 12, 12, 12, 12}, 12},
      {{12, 10, 12, 12, 12, 12, 12, 12}, -1},
      {{6, 6, 6, 6, 6, 6, 6, 6, 6, 6}, 6},  // lines past the 8th are ignored
  };
  for (const TCase& LCase : LCases) {
    QStringList LLines;
    for (int i = 0; i < LCase.FieldsPerLine.size(); ++i) {
      QStringList LFields;
      for (int c = 0; c < LCase.FieldsPerLine[i]; ++c) LFields << QStringLiteral("0.%1").arg(c + 1);
      LLines << LFields.join(QLatin1Char('\t'));
    }
    TRawdataContainer LData;
    if (LCase.ColCount < 0) {
      try {
        LData.Paste(LLines);
        ADD_FAILURE() << "accepted";
      } catch (const ELogical& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("The src columns not match"));
      }
      continue;
    }
    LData.Paste(LLines);
    EXPECT_EQ(LData.ColCount(), LCase.ColCount);
    // Every well inside the width belongs to a section; none outside it does.
    for (int c = 0; c < 12; ++c)
      for (int r = 0; r < 8; ++r) EXPECT_EQ(LData.IsWellInUse(c, r), c < LCase.ColCount) << c << "," << r;
  }
}

// The first line lacks fields 11 and 12. Those wells must read as N/S without shifting the rows
// below. NumberedPlate counts up from 0.101 by 10 thousandths per column and 1 per row, so column
// index 11, row index 1 is 101 + 110 + 1, or 0.212.
TEST_F(ContainerTest, ShorterEarlierRowReadsAsEmptyWells) {
  QStringList LLines = NumberedPlate(12);
  LLines[0] = NumberedPlate(10)[0];
  FData.Paste(LLines);
  EXPECT_EQ(FData.ColCount(), 12);
  EXPECT_EQ(FData.MatValues(11, 0), QStringLiteral("N/S"));
  EXPECT_EQ(FData.MatValues(11, 1), QStringLiteral("0.212"));
}

TEST_F(ContainerTest, FailedPasteChangesNothing) {
  FData.Paste(NumberedPlate(12));
  FData.AssignDefault(cmNil_Antigen);
  const QByteArray LBefore = Snapshot(FData);
  FChanges = 0;
  QStringList LMismatch = NumberedPlate(12);
  LMismatch[3] = NumberedPlate(11)[3];
  EXPECT_THROW(FData.Paste(LMismatch), ELogical);
  EXPECT_THROW(FData.Paste(NumberedPlate(12).mid(0, 7)), EListError);
  EXPECT_EQ(Snapshot(FData), LBefore);
  EXPECT_EQ(FChanges, 0);
  // 44 subjects: 96 wells less two standard series of four, divided by two tubes. The standard
  // series are not in this count.
  EXPECT_EQ(FData.CellCount(), 44);
}

TEST_F(ContainerTest, OutsideWellsFailClearly) {
  FData.Paste(NumberedPlate(10));
  const QPair<int, int> LWells[] = {{12, 0}, {0, 8}, {-1, 0}};
  for (const auto& [c, r] : LWells) {
    EXPECT_THROW(FData.MatValues(c, r), EListError);
    EXPECT_THROW(FData.SetMatValues(c, r, QStringLiteral("1")), EListError);
    EXPECT_THROW(FData.MatColors(c, r), EListError);
    EXPECT_THROW(FData.RemoveFmt(c, r), EListError);
  }
  // Inside the plate but beyond the pasted columns: no section.
  try {
    // Index (10, 0) is well A11: the row becomes a letter and the column counts from 1, and the
    // message has to use that name.
    FData.MatValues(10, 0);
    ADD_FAILURE();
  } catch (const EListError& e) {
    EXPECT_TRUE(e.Message().contains(QStringLiteral("A11"))) << e.Message().toStdString();
  }
  EXPECT_EQ(FData.MatCursors(10, 0), crDefault);
  EXPECT_THROW(FData.IDs(99), EListError);
}

// One edit must show in the well's text, in the number handed out by StdArray and in the seed
// text. If one of them were missed, the plate would show one value and calculate with another.
TEST_F(ContainerTest, EditingAWellUpdatesSeedStoreAndNotifies) {
  FData.Paste(NumberedPlate(12));
  FData.AssignDefault(cmNil_Antigen);
  QList<QPair<int, int>> LCells;
  FData.OnCellChange = [&LCells](int c, int r) { LCells << qMakePair(c, r); };
  FData.SetMatValues(5, 0, QStringLiteral("1.5"));  // S1 of the first series
  EXPECT_EQ(LCells, (QList<QPair<int, int>>{{5, 0}}));
  EXPECT_EQ(FData.MatValues(5, 0), QStringLiteral("1.5"));
  EXPECT_EQ(FData.StdArray()[0][0], 1.5);
  // Seed text is one line per row with one tab-separated field per column, so the indices come as
  // row, then column, the reverse of MatValues.
  EXPECT_TRUE(FData.SeedText().split(QLatin1Char('\n'))[0].split(QLatin1Char('\t'))[5] == QStringLiteral("1.5"));
}

// Two-tube subjects stand vertically in the default layout: rows 0 and 1 of column 0 are subject
// 1, rows 2 and 3 are subject 2. Naming (0, 2) therefore changes entry 1 of IDArray, and (0, 3), a
// second well, refuses a name.
TEST_F(ContainerTest, NamesLiveOnTheFirstWell) {
  FData.Paste(NumberedPlate(12));
  FData.AssignDefault(cmNil_Antigen);
  EXPECT_EQ(FData.MatIDs(0, 0), QStringLiteral("ID 1"));
  EXPECT_EQ(FData.MatIDs(0, 1), QStringLiteral(" "));
  EXPECT_EQ(FData.MatIDs(5, 0), QString());  // standard well
  FData.SetMatIDs(0, 2, QStringLiteral("P-0007"));
  EXPECT_EQ(FData.IDArray()[1], QStringLiteral("P-0007"));
  EXPECT_EQ(FData.IDs(1), QStringLiteral("P-0007"));
  EXPECT_THROW(FData.SetMatIDs(0, 3, QStringLiteral("x")), EListError);
}

TEST_F(ContainerTest, StandardArrayKeepsPositions) {
  // Series 1 in column 6, series 2 in column 7 of the two-tube layout.
  FData.Paste(PlateLines(12, [](int c, int r) {
    if (c == 5) return QStringList{QStringLiteral("0.1"), QStringLiteral("over"), QStringLiteral("N/S"), QStringLiteral("2.5")}.value(r, QStringLiteral("0.2"));
    return QStringLiteral("0.3");
  }));
  FData.AssignDefault(cmNil_Antigen);
  const QList<QList<double>> LStd = FData.StdArray();
  ASSERT_EQ(LStd.size(), 2);
  ASSERT_EQ(LStd[0].size(), 4);
  EXPECT_EQ(LStd[0][0], 0.1);
  // The text "over" counts as 10.0, and N/S becomes NaN instead of being dropped, so 2.5 stays at
  // index 3, the fourth standard. isnan is needed because NaN compares unequal even to itself.
  EXPECT_EQ(LStd[0][1], 10.0);
  EXPECT_TRUE(std::isnan(LStd[0][2]));
  EXPECT_EQ(LStd[0][3], 2.5);
}

// One well of the second series, (6, 1), is pasted empty. The plate can still be calculated with
// it, and after clearing it must show crNo while the other seven wells show crHandPoint.
TEST_F(ContainerTest, ClearingStandardsReturnsWellsToRaw) {
  FData.Paste(PlateLines(12, [](int c, int r) { return c == 6 && r == 1 ? QString() : QStringLiteral("0.5"); }));
  FData.AssignDefault(cmNil_Antigen);
  EXPECT_TRUE(FData.CanCalc());
  FChanges = 0;
  FData.ClearStds();
  EXPECT_EQ(FChanges, 1);
  EXPECT_FALSE(FData.HasStd());
  EXPECT_FALSE(FData.CanCalc());
  for (int c = 5; c <= 6; ++c)
    for (int r = 0; r < 4; ++r) {
      EXPECT_EQ(FData.MatColors(c, r), 0xFFFFFFu);
      EXPECT_EQ(FData.MatCursors(c, r), c == 6 && r == 1 ? crNo : crHandPoint);
      EXPECT_EQ(FData.MatMaterials(c, r), QStringLiteral(" "));
    }
  FData.ClearSamples();
  EXPECT_EQ(FData.CellCount(), 0);
  // With both kinds of label gone, each of the 12 x 8 = 96 wells is saved as a raw section, which
  // the file marks with BlockType=2.
  EXPECT_EQ(SavedText(FData).count(QStringLiteral("BlockType=2")), 96);
}

// The subject is placed before the second series, so the first CanCalc check is false for one
// reason alone: there is a single standard series.
TEST_F(ContainerTest, CanCalcNeedsTwoSeriesAndASubject) {
  FData.Paste(NumberedPlate(12));
  FData.AssignManual(5, 0, cmStandard, mdVeritical);
  FData.AssignManual(0, 0, cmNil_Antigen, mdVeritical);
  EXPECT_TRUE(FData.HasStd());
  EXPECT_FALSE(FData.CanCalc());
  FData.AssignManual(6, 0, cmStandard, mdVeritical);
  EXPECT_TRUE(FData.CanCalc());
}

TEST_F(ContainerTest, ColoursAndStyles) {
  FData.Paste(NumberedPlate(12));
  FData.AssignDefault(cmNil_Antigen);
  const quint32 LStd[] = {0x8C8C8C, 0xAAAAAA, 0xC8C8C8, 0xE6E6E6};
  for (int r = 0; r < 4; ++r) {
    EXPECT_EQ(FData.MatColors(5, r), LStd[r]);
    EXPECT_EQ(FData.MatFontStyles(5, r), (TFontStyles{true, true}));
  }
  EXPECT_EQ(FData.MatColors(0, 0), 0xDDA680u);  // subject key 0
  EXPECT_EQ(FData.MatColors(0, 2), 0x808CFFu);  // subject key 1
  EXPECT_EQ(FData.MatFontStyles(0, 0), TFontStyles{});
  EXPECT_EQ(FData.MatCursors(0, 0), crDrag);

  // A second AssignDefault replaces the two-tube layout without a clear in between. Column index 9
  // starts the last group of three columns, whose rows hold subjects 21 to 28, so row index 7 is
  // subject 28.
  FData.AssignDefault(cmNil_Antigen_Mitogen);
  EXPECT_EQ(FData.MatColors(9, 7), 0x948EEFu);  // subject 28, key 27 of the three-tube table
}

TEST_F(ContainerTest, ColourTablesEndAtTheirLastEntry) {
  // 47 two-tube subjects, a three-tube subject (key 47) of one well and a
  // two-tube subject (key 48) of one well fill all 96 wells.
  FData.Paste(NumberedPlate(12));
  int LWell = 0;
  // Hands out the wells column by column: 0 to 7 fill column 0, well 94 is (11, 6) and well 95 is
  // (11, 7).
  auto LNext = [&LWell] {
    const TMatPoint p = TMatPoint::Create(LWell / 8, LWell % 8);
    ++LWell;
    return p;
  };
  for (int i = 0; i < 47 * 2; ++i) ASSERT_TRUE(FData.AssignRandom(LNext(), cmNil_Antigen));
  const TMatPoint LM3 = LNext();
  ASSERT_TRUE(FData.AssignRandom(LM3, cmNil_Antigen_Mitogen));
  const TMatPoint LM2 = LNext();
  ASSERT_TRUE(FData.AssignRandom(LM2, cmNil_Antigen));
  // Complete pairs alone would reach key 47 at most (96 / 2 subjects); the two unfinished subjects
  // are what bring the plate to key 48.
  EXPECT_EQ(FData.MatCellIdx(LM2.c, LM2.r), 48);
  EXPECT_EQ(FData.MatColors(LM2.c, LM2.r), 0xEB9393u);
  EXPECT_EQ(FData.MatColors(LM3.c, LM3.r), 0xEF8E9Cu);
}

TEST_F(ContainerTest, SubjectArraysAreInKeyOrderAndPadded) {
  FData.Paste(NumberedPlate(11));
  FData.AssignDefault(cmNil_Antigen_Mitogen);
  const QList<QStringList> LMtrl = FData.MtrlArray();
  ASSERT_EQ(LMtrl.size(), 28);
  EXPECT_EQ(LMtrl[0], (QStringList{QStringLiteral("0.101"), QStringLiteral("0.111"), QStringLiteral("0.121")}));
  // Subjects 21..28 lost their Mitogen column to the 11-column paste; they
  // must not pass for two-tube subjects.
  EXPECT_EQ(LMtrl[20], (QStringList{QStringLiteral("0.191"), QStringLiteral("0.201"), QStringLiteral("N/S")}));
  EXPECT_EQ(FData.IDArray().size(), 28);
  EXPECT_EQ(FData.IDArray()[27], QStringLiteral("ID 28"));
}

// AssignProperties raises OnPropertyChange. AssignFmtSet changes the separators held in the same
// properties without raising it, so the count stays at 1 and a listener does not hear of new
// separators.
TEST_F(ContainerTest, PropertyEventsAndFormatSet) {
  int LPropChanges = 0;
  FData.OnPropertyChange = [&LPropChanges] { ++LPropChanges; };
  TGeneralInfo LInfo = FData.Properties();
  LInfo.SetRunNumber(QStringLiteral("T1"));
  FData.AssignProperties(LInfo);
  EXPECT_EQ(LPropChanges, 1);
  EXPECT_EQ(FData.Properties().RunNumber(), QStringLiteral("T1"));
  TFormatSettings LFmt;
  LFmt.DecimalSeparator = QLatin1Char(',');
  LFmt.DateSeparator = QLatin1Char('.');
  FData.AssignFmtSet(LFmt);
  EXPECT_EQ(FData.Properties().DecimalSeparator(), QLatin1Char(','));
  EXPECT_EQ(LPropChanges, 1);
  FData.Clear(false);
  EXPECT_EQ(FData.Properties().RunNumber(), QStringLiteral("T1"));
  FData.Clear(true);
  EXPECT_FALSE(FData.HasProperties());
}

// What is entered reads the same everywhere: shown, calculated, saved and
// reopened. Every Unicode blank is trimmed at entry, by paste and by typing.
TEST_F(ContainerTest, EnteredValuesAreTrimmedOfEveryBlank) {
  // Plain space, no-break space, form feed, vertical tab, em space and ideographic space. A tab is
  // absent because it separates the fields of a paste.
  const QString LBlanks[] = {QStringLiteral(" "), QString(QChar(0x00A0)), QStringLiteral("\f"), QStringLiteral("\v"),
                             QString(QChar(0x2003)), QString(QChar(0x3000))};
  for (const QString& LBlank : LBlanks) {
    QStringList LPlate = NumberedPlate(12);
    QStringList LRow = LPlate[0].split(QLatin1Char('\t'));
    LRow[1] = QStringLiteral("over") + LBlank;
    LRow[2] = LBlank + QStringLiteral("0.5") + LBlank;
    LRow[3] = LBlank;
    LPlate[0] = LRow.join(QLatin1Char('\t'));
    FData.Paste(LPlate);
    EXPECT_EQ(FData.MatValues(1, 0), QStringLiteral("over")) << int(LBlank.at(0).unicode());
    EXPECT_EQ(FData.MatValues(2, 0), QStringLiteral("0.5"));
    EXPECT_EQ(FData.MatValues(3, 0), QStringLiteral("N/S"));  // a blank field is an empty well
    FData.SetMatValues(4, 0, LBlank + QStringLiteral("OVER") + LBlank);
    EXPECT_EQ(FData.MatValues(4, 0), QStringLiteral("OVER"));
    // Saved and opened, the values are the same texts.
    TRawdataContainer LBack;
    LBack.LoadFromBytes(FData.SaveToBytes(true), QStringLiteral("t.zvd"));
    for (int c = 1; c <= 4; ++c) EXPECT_EQ(LBack.MatValues(c, 0), FData.MatValues(c, 0));
  }
  FData.AssignDefault(cmNil_Antigen);
  FData.SetMatIDs(0, 0, QStringLiteral("  P-0007\u00A0"));
  EXPECT_EQ(FData.IDArray()[0], QStringLiteral("P-0007"));
}

// A control character, a tab or a line break inside a value or a name would
// break an export's columns or keep a saved test from reopening: refused at
// entry with the well named, changing nothing.
TEST_F(ContainerTest, ControlCharactersAreRefusedAtEntry) {
  FData.Paste(NumberedPlate(12));
  FData.AssignDefault(cmNil_Antigen);
  const QByteArray LBefore = Snapshot(FData);
  FChanges = 0;
  struct TCase {
    const char* Name;
    QString Field;  // the text of well B3 in a paste
    const char* Message;
  };
  const TCase LCases[] = {
      {"NUL", QStringLiteral("0.5") + QChar(0) + QStringLiteral("1"), "Well B3: it holds a control character (U+0000)"},
      {"tab in quotes", QStringLiteral("\"0.5\t1\""), "Well B3: it holds a tab"},
      {"escape", QStringLiteral("0.5\x1b"), "control character (U+001b)"},
      {"lone surrogate", QStringLiteral("0.5") + QChar(0xDC00), "Well B3: it holds broken UTF-16 text"},
      // Spreadsheets and the LIS take these for line ends.
      {"line separator", QStringLiteral("0.5") + QChar(0x2028) + QStringLiteral("1"), "Well B3: it holds a line separator (U+2028)"},
      {"paragraph separator", QStringLiteral("0.5") + QChar(0x2029) + QStringLiteral("1"), "Well B3: it holds a paragraph separator (U+2029)"},
  };
  for (const TCase& LCase : LCases) {
    QStringList LPlate = NumberedPlate(12);
    QStringList LRow = LPlate[1].split(QLatin1Char('\t'));
    LRow[2] = LCase.Field;
    LPlate[1] = LRow.join(QLatin1Char('\t'));
    try {
      FData.Paste(LPlate);
      ADD_FAILURE() << LCase.Name << " was pasted";
    } catch (const ELogical& e) {
      EXPECT_TRUE(e.Message().contains(QString::fromUtf8(LCase.Message))) << e.Message().toStdString();
    }
    // The quotes are what carry the tab through the paste's field splitting. A typed value is not
    // split, so they are taken out and the bare tab must be refused.
    EXPECT_THROW(FData.SetMatValues(2, 1, QString(LCase.Field).remove(QLatin1Char('"'))), ELogical) << LCase.Name;
    EXPECT_THROW(FData.SetMatIDs(0, 0, QStringLiteral("P") + LCase.Field), ELogical) << LCase.Name;
  }
  TGeneralInfo LInfo;
  // Written out as it stands, this run number would end its own line and add a second RunDate line
  // to the saved properties.
  LInfo.SetRunNumber(QStringLiteral("R1\r\nRunDate=01/01/1999"));
  EXPECT_THROW(FData.AssignProperties(LInfo), ELogical);
  // The run number is made valid first, so the next refusal can come from the operator alone.
  LInfo.SetRunNumber(QStringLiteral("R1"));
  LInfo.SetOperator(QStringLiteral("J.") + QChar(0x2028) + QStringLiteral("Park"));
  EXPECT_THROW(FData.AssignProperties(LInfo), ELogical);
  EXPECT_EQ(Snapshot(FData), LBefore);
  EXPECT_EQ(FChanges, 0);
  // Whatever was accepted can be saved and reopened.
  TRawdataContainer LBack;
  EXPECT_NO_THROW(LBack.LoadFromBytes(FData.SaveToBytes(true), QStringLiteral("t.zvd")));
}
