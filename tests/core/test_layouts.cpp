// Plate layouts: the two default layouts well by well, manual and random
// placement, removal, and the formatter's state machine.
#include "core/plate/plate.h"
#include "test_support.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

// The two built-in layouts as the grid labels them ("S1/2" is S1 of series 2).
const char* const TwoTubeLayout[8][12] = {
    {"1N", "5N", "9N", "13N", "17N", "S1/1", "S1/2", "25N", "29N", "33N", "37N", "41N"},
    {"1A", "5A", "9A", "13A", "17A", "S2/1", "S2/2", "25A", "29A", "33A", "37A", "41A"},
    {"2N", "6N", "10N", "14N", "18N", "S3/1", "S3/2", "26N", "30N", "34N", "38N", "42N"},
    {"2A", "6A", "10A", "14A", "18A", "S4/1", "S4/2", "26A", "30A", "34A", "38A", "42A"},
    {"3N", "7N", "11N", "15N", "19N", "21N", "23N", "27N", "31N", "35N", "39N", "43N"},
    {"3A", "7A", "11A", "15A", "19A", "21A", "23A", "27A", "31A", "35A", "39A", "43A"},
    {"4N", "8N", "12N", "16N", "20N", "22N", "24N", "28N", "32N", "36N", "40N", "44N"},
    {"4A", "8A", "12A", "16A", "20A", "22A", "24A", "28A", "32A", "36A", "40A", "44A"}};
// The three tubes of a subject lie side by side in one row, so subjects count down columns 1 to 3.
// The standards take rows A to D of columns 4 to 6, one series per column, which is why subject 9
// starts at E4 and not at A4.
const char* const ThreeTubeLayout[8][12] = {
    {"1N", "1A", "1M", "S1/1", "S1/2", "S1/3", "13N", "13A", "13M", "21N", "21A", "21M"},
    {"2N", "2A", "2M", "S2/1", "S2/2", "S2/3", "14N", "14A", "14M", "22N", "22A", "22M"},
    {"3N", "3A", "3M", "S3/1", "S3/2", "S3/3", "15N", "15A", "15M", "23N", "23A", "23M"},
    {"4N", "4A", "4M", "S4/1", "S4/2", "S4/3", "16N", "16A", "16M", "24N", "24A", "24M"},
    {"5N", "5A", "5M", "9N", "9A", "9M", "17N", "17A", "17M", "25N", "25A", "25M"},
    {"6N", "6A", "6M", "10N", "10A", "10M", "18N", "18A", "18M", "26N", "26A", "26M"},
    {"7N", "7A", "7M", "11N", "11A", "11M", "19N", "19A", "19M", "27N", "27A", "27M"},
    {"8N", "8A", "8M", "12N", "12A", "12M", "20N", "20A", "20M", "28N", "28A", "28M"}};
// Four tubes down a column (Nil, TB1 as A, TB2 as B, Mitogen), the
// standards where the two-tube kit has them.
const char* const FourTubeLayout[8][12] = {
    {"1N", "3N", "5N", "7N", "9N", "S1/1", "S1/2", "13N", "15N", "17N", "19N", "21N"},
    {"1A", "3A", "5A", "7A", "9A", "S2/1", "S2/2", "13A", "15A", "17A", "19A", "21A"},
    {"1B", "3B", "5B", "7B", "9B", "S3/1", "S3/2", "13B", "15B", "17B", "19B", "21B"},
    {"1M", "3M", "5M", "7M", "9M", "S4/1", "S4/2", "13M", "15M", "17M", "19M", "21M"},
    {"2N", "4N", "6N", "8N", "10N", "11N", "12N", "14N", "16N", "18N", "20N", "22N"},
    {"2A", "4A", "6A", "8A", "10A", "11A", "12A", "14A", "16A", "18A", "20A", "22A"},
    {"2B", "4B", "6B", "8B", "10B", "11B", "12B", "14B", "16B", "18B", "20B", "22B"},
    {"2M", "4M", "6M", "8M", "10M", "11M", "12M", "14M", "16M", "18M", "20M", "22M"}};

// The grid label of a well with its standard series ("S3/2") or subject ("7A").
QString Label(const TRawdataContainer& AData, int c, int r) {
  // The material text names only the standard, such as "S3", so wells of different series would
  // read the same. The zero-based section index plus one tells them apart: G-column wells of
  // section index 1 give "/2".
  const QString LText = AData.MatMaterials(c, r);
  if (AData.MatBlockTypes()(c, r) == btStandard)
    return LText + QStringLiteral("/%1").arg(AData.MatCellIdx(c, r) + 1);
  return LText;
}

// Starts each test with a full twelve-column plate and no subjects placed. The change counter may
// already have moved while the plate was pasted, so a test that measures notifications sets it
// back to 0 first.
class LayoutTest : public ::testing::Test {
 protected:
  // Declared ahead of the container so that it is built first and destroyed last; the decimal
  // separator in force decides whether a well text such as "0.5" counts as a value.
  TFormatScope FFmt;
  TRawdataContainer FData;
  int FChanges = 0;
  void SetUp() override {
    // The callback holds a pointer to the fixture, which is sound because the container is a
    // member and ends with it.
    FData.OnChange = [this] { ++FChanges; };
    FData.Paste(NumberedPlate(12));
  }
  // The wells of subject section k, as "A1" names.
  QStringList WellsOf(const TSectionCell& ACell) {
    // Names come out in point order, which is tube order, so a comparison with this list also
    // checks which well is the Nil, not just which wells belong together.
    QStringList LNames;
    for (const TCellPoint& p : ACell.Points()) LNames << WellName(p.Col, p.Row);
    return LNames;
  }
};

}  // namespace

// The three kits go onto the same container one after the other, so each pass also proves that
// nothing of the previous layout is left behind.
TEST_F(LayoutTest, DefaultLayoutsMatchTheirTablesWellByWell) {
  struct TCase {
    TCriteriaMaterial Kit;
    // Points to rows of twelve labels and is therefore indexed row first, while the container's
    // accessors take the column first.
    const char* const (*Table)[12];
    int Subjects;
    int Series;
  };
  // The three-tube kit has to stay last: the check after the loop reads the layout that the final
  // pass leaves on the plate.
  const TCase LCases[] = {{cmNil_Antigen, TwoTubeLayout, 44, 2},
                          {cmNil_TB1_TB2_Mitogen, FourTubeLayout, 22, 2},
                          {cmNil_Antigen_Mitogen, ThreeTubeLayout, 28, 3}};
  for (const TCase& LCase : LCases) {
    FData.AssignDefault(LCase.Kit);
    EXPECT_EQ(FData.CellCount(), LCase.Subjects);
    EXPECT_EQ(FData.StdCount(), LCase.Series);
    EXPECT_TRUE(FData.CanCalc());
    for (int r = 0; r < 8; ++r)
      for (int c = 0; c < 12; ++c)
        EXPECT_EQ(Label(FData, c, r), QString::fromUtf8(LCase.Table[r][c])) << WellName(c, r).toStdString();
    // No two subjects of the kits with fewer than 32 share a colour.
    if (LCase.Subjects < 32) {
      // One colour is taken from the first well of each subject. A set drops duplicates, so its
      // size equals the number of subjects only if no two share a colour; this runs for 22 and 28
      // subjects, not for 44.
      QSet<quint32> LColours;
      for (const TSectionCell& LSubject : FData.MtrlSections())
        LColours << FData.MatColors(LSubject.Points()[0].Col, LSubject.Points()[0].Row);
      EXPECT_EQ(LColours.size(), LCase.Subjects) << CriteriaMaterialName(LCase.Kit).toStdString();
    }
    // Subjects are numbered in key order 1..N with the default names.
    const QStringList LIDs = FData.IDArray();
    for (int i = 0; i < LIDs.size(); ++i) EXPECT_EQ(LIDs[i], QStringLiteral("ID %1").arg(i + 1));
  }
  const QList<TSectionCell> LSubjects = FData.MtrlSections();
  // Index 8 is subject 9, the first one placed below the standards. Its wells must come in the
  // order Nil, antigen, Mitogen.
  EXPECT_EQ(WellsOf(LSubjects[8]), (QStringList{QStringLiteral("E4"), QStringLiteral("E5"), QStringLiteral("E6")}));
}

// With ten columns, subjects 21 to 28 have their Nil in column 10 while their other two tubes
// would fall in columns 11 and 12. The sections are still created with the one well that exists,
// and the value list of such a subject keeps its full length of three.
TEST_F(LayoutTest, DefaultLayoutOnFewerColumns) {
  FData.Paste(NumberedPlate(10));
  FData.AssignDefault(cmNil_Antigen_Mitogen);
  const QList<TSectionCell> LSubjects = FData.MtrlSections();
  ASSERT_EQ(LSubjects.size(), 28);
  for (int i = 20; i < 28; ++i) EXPECT_EQ(LSubjects[i].PointLen(), 1) << i;
  EXPECT_EQ(FData.MtrlArray()[20].size(), 3);
}

TEST_F(LayoutTest, DefaultLayoutPlacesEveryWellAndReplacesAManualOne) {
  // Only A1 is left blank. The default layout places it all the same, as the Nil of subject 1, and
  // its value then reads "N/S"; manual placement would pass over such a well.
  FData.Paste(PlateLines(12, [](int c, int r) { return c == 0 && r == 0 ? QString() : QStringLiteral("0.5"); }));
  // Puts a subject on E9 to E11 first. A count of 44 afterwards, not 45, shows that the default
  // layout replaces it.
  FData.AssignManual(8, 4, cmNil_Antigen_Mitogen, mdHorizontal);
  FData.AssignDefault(cmNil_Antigen);
  EXPECT_EQ(FData.CellCount(), 44);
  EXPECT_EQ(FData.MtrlArray()[0][0], QStringLiteral("N/S"));
  for (int c = 0; c < 12; ++c)
    for (int r = 0; r < 8; ++r) EXPECT_NE(FData.MatBlockTypes()(c, r), btEmpty);
}

TEST_F(LayoutTest, DefaultLayoutNeedsDataAndASubjectKit) {
  TRawdataContainer LEmpty;
  EXPECT_THROW(LEmpty.AssignDefault(cmNil_Antigen), ELogical);
  try {
    FData.AssignDefault(cmStandard);
    ADD_FAILURE();
  } catch (const EAssertionFailed& e) {
    // Only the end of the message is compared, because an assertion message may carry other text
    // in front of it.
    EXPECT_TRUE(e.Message().endsWith(QStringLiteral("Exception occured when process the cmStandard")));
  }
}

// Follows the search from the clicked well: down a column and on to the top of the next, or along
// a row and on to the start of the next. H1 is therefore followed by A2. From A11 the row runs out
// after A12, B1 is already taken by the first case, and the third tube lands on B2.
TEST_F(LayoutTest, ManualPlacementWalksThePlate) {
  struct TCase {
    TMatPoint Click;
    TCriteriaMaterial Kind;
    TMaterialDirection Dir;
    QStringList Wells;
  };
  // Each case runs on the plate left by the cases before it.
  const TCase LCases[] = {
      {{0, 0}, cmNil_Antigen, mdVeritical, {QStringLiteral("A1"), QStringLiteral("B1")}},
      {{0, 7}, cmNil_Antigen, mdVeritical, {QStringLiteral("H1"), QStringLiteral("A2")}},
      {{10, 0}, cmNil_Antigen_Mitogen, mdHorizontal, {QStringLiteral("A11"), QStringLiteral("A12"), QStringLiteral("B2")}},
      {{4, 0}, cmStandard, mdVeritical, {QStringLiteral("A5"), QStringLiteral("B5"), QStringLiteral("C5"), QStringLiteral("D5")}},
  };
  for (const TCase& LCase : LCases) {
    FChanges = 0;
    ASSERT_TRUE(FData.AssignManual(LCase.Click.c, LCase.Click.r, LCase.Kind, LCase.Dir));
    // One placement notifies once, however many wells it fills.
    EXPECT_EQ(FChanges, 1);
    // The section placed last is at the end of its list. It is copied out, since the list itself
    // may be a temporary.
    const TSectionCell LLast = (LCase.Kind == cmStandard ? FData.StdSections() : FData.MtrlSections()).constLast();
    EXPECT_EQ(WellsOf(LLast), LCase.Wells);
    EXPECT_EQ(LLast.CriteriaMaterial, LCase.Kind);
  }
  // Checked after all cases, so later placements must not have renumbered or relabelled the
  // earlier subjects.
  EXPECT_EQ(FData.MatMaterials(0, 7), QStringLiteral("2N"));
  EXPECT_EQ(FData.MatMaterials(1, 0), QStringLiteral("2A"));
  EXPECT_EQ(FData.MatMaterials(0, 1), QStringLiteral("1A"));
  EXPECT_EQ(FData.MatMaterials(4, 3), QStringLiteral("S4"));
}

// The clicked well itself is passed over when it has no value: with A1 and B1 unreadable, the pair
// goes to C1 and D1.
TEST_F(LayoutTest, ManualPlacementSkipsWellsWithoutAValue) {
  FData.Paste(PlateLines(12, [](int c, int r) { return c == 0 && r < 2 ? QStringLiteral("N/S") : QStringLiteral("0.5"); }));
  ASSERT_TRUE(FData.AssignManual(0, 0, cmNil_Antigen, mdVeritical));
  EXPECT_EQ(WellsOf(FData.MtrlSections()[0]), (QStringList{QStringLiteral("C1"), QStringLiteral("D1")}));
}

// When the search finds no usable well, the call must return false, leave no section without
// points behind and send no notification.
TEST_F(LayoutTest, ManualPlacementWithNoWellLeftKeepsNoEmptySection) {
  FData.Paste(PlateLines(12, [](int, int) { return QStringLiteral("N/S"); }));
  FChanges = 0;
  EXPECT_FALSE(FData.AssignManual(0, 0, cmNil_Antigen, mdVeritical));
  EXPECT_EQ(FData.CellCount(), 0);
  EXPECT_EQ(FChanges, 0);
}

// Taking out subject 2 leaves 1 and 3, a gap in the numbering. Placement is then refused without
// changing the count; once subject 3 is gone too, only subject 1 remains and placing works again.
TEST_F(LayoutTest, RemovingAMiddleSectionBlocksManualPlacementUntilTheLastGoes) {
  for (int c = 0; c < 3; ++c) ASSERT_TRUE(FData.AssignManual(c, 0, cmNil_Antigen, mdVeritical));
  FData.RemoveFmt(1, 0);
  EXPECT_EQ(FData.CellCount(), 2);
  EXPECT_EQ(FData.MatCursors(1, 0), crHandPoint);
  EXPECT_FALSE(FData.AssignManual(5, 5, cmNil_Antigen, mdVeritical));
  EXPECT_EQ(FData.CellCount(), 2);
  // B3 is the second well of its subject; any well of a section can name it for removal, as A2 did
  // for the one above.
  FData.RemoveFmt(2, 1);
  EXPECT_TRUE(FData.AssignManual(5, 5, cmNil_Antigen, mdVeritical));
}

TEST_F(LayoutTest, RemovingARawWellStillNotifies) {
  FChanges = 0;
  FData.RemoveFmt(3, 3);
  EXPECT_EQ(FChanges, 1);
  EXPECT_EQ(FData.MatCursors(3, 3), crHandPoint);
}

TEST_F(LayoutTest, RandomPlacementFillsOneSubjectPerThreeClicks) {
  TRawdataFormater LFmt;
  QList<int> LReports;
  LFmt.OnChange = [&LReports](int n) { LReports << n; };
  LFmt.Initialize(cmNil_Antigen_Mitogen, mdRandom);
  // Initialize already reports the full count once, so that entry is dropped to leave just the
  // reports of the three clicks.
  LReports.clear();
  const TMatPoint LClicks[] = {{4, 4}, {0, 7}, {11, 2}};
  for (const TMatPoint& p : LClicks) {
    ASSERT_TRUE(FData.AssignRandom(p, LFmt.Seed()));
    LFmt.StepIt();
    // A new section may begin only when the count is full again, which happens after the third
    // click and not after the first two.
    EXPECT_EQ(LFmt.CanInit(), p == LClicks[2]);
  }
  // The last step reports twice: 0 for the finished subject, then 3 for the next one.
  EXPECT_EQ(LReports, (QList<int>{2, 1, 0, 3}));
  ASSERT_EQ(FData.CellCount(), 1);
  EXPECT_EQ(FData.IDArray()[0], QStringLiteral("ID 1"));
  // The order of the clicks decides the tube, not the position on the plate: E5 was clicked first
  // and becomes the Nil.
  EXPECT_EQ(FData.MatMaterials(4, 4), QStringLiteral("1N"));
  EXPECT_EQ(FData.MatMaterials(0, 7), QStringLiteral("1A"));
  EXPECT_EQ(FData.MatMaterials(11, 2), QStringLiteral("1M"));
  // A well without a valid value is not placed.
  FData.SetMatValues(3, 3, QStringLiteral("abc"));
  EXPECT_FALSE(FData.AssignRandom(TMatPoint{3, 3}, cmNil_Antigen_Mitogen));
}

// A1 to C1 complete subject 1. D1 with the two-tube kit opens subject 2, which stays at one of its
// two wells when E1 switches back to the three-tube kit and opens subject 3.
TEST_F(LayoutTest, ChangingKindStartsANewSection) {
  for (int r = 0; r < 3; ++r) ASSERT_TRUE(FData.AssignRandom(TMatPoint{0, r}, cmNil_Antigen_Mitogen));
  ASSERT_TRUE(FData.AssignRandom(TMatPoint{0, 3}, cmNil_Antigen));
  ASSERT_EQ(FData.CellCount(), 2);
  const QList<TSectionCell> LSubjects = FData.MtrlSections();
  EXPECT_EQ(LSubjects[0].PointLen(), 3);
  EXPECT_EQ(LSubjects[1].PointLen(), 1);
  EXPECT_EQ(LSubjects[1].CriteriaMaterial, cmNil_Antigen);
  // A half-filled subject of another kind is not continued either.
  ASSERT_TRUE(FData.AssignRandom(TMatPoint{0, 4}, cmNil_Antigen_Mitogen));
  EXPECT_EQ(FData.CellCount(), 3);
  for (const QStringList& LValues : FData.MtrlArray()) EXPECT_LE(LValues.size(), 3);
}

TEST_F(LayoutTest, ReturnedWellsGetOneRawSectionEachAfterALoad) {
  // A partial manual layout saved and loaded numbers the raw wells in file
  // order, so the usual key of a returned well is often already taken.
  ASSERT_TRUE(FData.AssignManual(3, 2, cmNil_Antigen_Mitogen, mdHorizontal));
  ASSERT_TRUE(FData.AssignManual(6, 0, cmStandard, mdVeritical));
  const QByteArray LSaved = FData.SaveToBytes(true);
  TRawdataContainer LLoaded;
  LLoaded.LoadFromBytes(LSaved, QStringLiteral("partial.zvd"));
  // The two calls give back three subject wells and four standard wells. Every well must then
  // still be in use and keep its reading.
  LLoaded.ClearSamples();
  LLoaded.ClearStds();
  int LRaw = 0;
  for (int c = 0; c < 12; ++c)
    for (int r = 0; r < 8; ++r) {
      ASSERT_TRUE(LLoaded.IsWellInUse(c, r)) << WellName(c, r).toStdString();
      EXPECT_EQ(LLoaded.MatValues(c, r), FData.MatValues(c, r));
      ++LRaw;
    }
  // Counts the raw sections in the saved text: one for each of the 12 x 8 wells. A well listed
  // twice or lost would change the number.
  EXPECT_EQ(SavedText(LLoaded).count(QStringLiteral("BlockType=2")), 96);
  EXPECT_EQ(LRaw, 96);
}

TEST(Formatter, CountsDownPerPlacement) {
  TRawdataFormater LFmt;
  // Before the first Initialize the formatter is disabled but already has a defined state:
  // standards, with four wells to go.
  EXPECT_FALSE(LFmt.Enabled());
  EXPECT_EQ(LFmt.Seed(), cmStandard);
  EXPECT_EQ(LFmt.RemainCnt(), 4);
  QList<int> LReports;
  LFmt.OnChange = [&LReports](int n) { LReports << n; };
  LFmt.Initialize(cmNil_Antigen, mdVeritical);
  EXPECT_TRUE(LFmt.Enabled());
  EXPECT_EQ(LFmt.Capacity(), 2);
  LFmt.StepIt();  // a whole section per click: straight back to full
  EXPECT_EQ(LReports, (QList<int>{2, 0, 2}));
  EXPECT_TRUE(LFmt.CanInit());
  LFmt.Initialize(cmStandard, mdRandom);
  LFmt.StepIt();
  // One of four standard wells is placed in random mode, so the section is still open and the kind
  // may not be started afresh.
  EXPECT_FALSE(LFmt.CanInit());
  LFmt.Initialize();
  EXPECT_TRUE(LFmt.CanInit());
  // This kind has a section size of 0, which leaves nothing to count down.
  EXPECT_THROW(LFmt.Initialize(cmNone, mdRandom), EAssertionFailed);
}
