// The view framework, the plate grid and the two result views, driven as a
// user drives them.
#include "ui/dialogs.h"
#include "ui/view_base.h"
#include "core/calc/subjects.h"
#include "core/calc/standards.h"
#include "core/plate/plate.h"
#include "core/results/results.h"
#include "core/services.h"
#include "ui_support.h"
#include "ui/about_dialog.h"
#include "ui/subjects_view.h"
#include "ui/standards_view.h"
#include "ui/plate_grid.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>

#include <gtest/gtest.h>

namespace {

// Drives real widgets with keys, mouse events and model edits, and reads the outcome back from the
// views and from the program-wide plate and formatter. Those shared objects outlive a test, so
// both fixtures reset the program before they build a view. A change made directly to the plate
// reaches a view only through a call such as Refresh or Initialize. For results the order is
// fixed: plate text, layout, standards view, subjects view, because concentrations need the
// standard curve. The probe view here merely counts the shortcuts that reach it.
class TProbeView : public TvForm {
 public:
  // The class has no Q_OBJECT, so staticMetaObject is the one inherited from its base: a probe
  // view has no class name of its own.
  explicit TProbeView(QWidget* AParent = nullptr) : TvForm(AParent, staticMetaObject) {}
  int Hits = 0;
  QAction* AddShortcut(const QKeySequence& AKey) {
    auto* LAction = new QAction(this);
    LAction->setShortcut(AKey);
    // Qt itself fires a widget shortcut only while that widget has the focus. The hits counted in
    // the test therefore come from the search in IsShortCut.
    LAction->setShortcutContext(Qt::WidgetShortcut);
    connect(LAction, &QAction::triggered, this, [this] { ++Hits; });
    addAction(LAction);
    return LAction;
  }
};

// Wells are given column first, as the plate container takes them, while a model index wants the
// row first. The point is in viewport coordinates, so mouse events must be sent to the grid's
// viewport and not to the grid.
QPoint WellCentre(TvRawdata& AView, int c, int r) {
  return AView.Grid()->visualRect(AView.Model()->index(r, c)).center();
}

}  // namespace

TEST(Framework, RegistryKeepsTheLatestViewOfEachClass) {
  // TvAbout may already be registered by an earlier test in the same process, so the count may
  // rise by one or stay as it is; two instances must not add two.
  const int LBefore = TvFramework::vCnt();
  TvAbout LFirst;
  TvAbout LSecond;
  EXPECT_TRUE(TvFramework::ExistsForms(QStringLiteral("TvAbout")));
  EXPECT_EQ(TvFramework::GetVNames(QStringLiteral("TvAbout")), &LSecond);
  EXPECT_LE(TvFramework::vCnt(), LBefore + 1);  // classes, not instances
}

TEST(Framework, EscClosesADialogWithTheCancelResult) {
  TvAbout LAbout;
  // The key press is arranged beforehand because exec() does not return until the dialog closes;
  // the handler runs inside its event loop.
  OnNextModal([](QWidget* AModal) { QTest::keyClick(AModal, Qt::Key_Escape); });
  EXPECT_EQ(LAbout.exec(), QDialog::Rejected);
}

TEST(Framework, ShortcutsReachVisibleEmbeddedViewsOnly) {
  TProbeView LOuter;
  // LHost is created before LSecond and so comes first among LOuter's children. LFirst sits inside
  // it, one level deeper, which makes the search go down through a plain widget that is no view.
  auto* LHost = new QWidget(&LOuter);
  auto* LFirst = new TProbeView(LHost);
  auto* LSecond = new TProbeView(&LOuter);
  TvForm::PlaceOn(LFirst, LHost, false);
  LFirst->AddShortcut(QKeySequence(QStringLiteral("Ctrl+K")));
  LSecond->AddShortcut(QKeySequence(QStringLiteral("Ctrl+K")));
  LOuter.show();
  EXPECT_TRUE(LOuter.IsShortCut(QKeySequence(QStringLiteral("Ctrl+K"))));
  EXPECT_EQ(LFirst->Hits, 1);  // the first in child order ends the search
  EXPECT_EQ(LSecond->Hits, 0);
  // With the first view hidden the same key passes on to the second, and the first one's count
  // stays at 1.
  LFirst->hide();
  EXPECT_TRUE(LOuter.IsShortCut(QKeySequence(QStringLiteral("Ctrl+K"))));
  EXPECT_EQ(LFirst->Hits, 1);
  EXPECT_EQ(LSecond->Hits, 1);
  // No view has this key, so the search must report that nothing took it.
  EXPECT_FALSE(LOuter.IsShortCut(QKeySequence(QStringLiteral("Ctrl+J"))));
}

TEST(Framework, DroppedFilesAreFilteredSortedAndUnique) {
  const QString a = ScratchPath(QStringLiteral("a.csv"));
  const QString b = ScratchPath(QStringLiteral("b.CSV"));
  // The extension is compared with its case, so b.CSV is left out, and the file given twice comes
  // back once.
  EXPECT_EQ(TvFramework::FilterDroppedFiles({b, a, a}, QStringLiteral(".csv")), QStringList{a});
  // An empty filter lets every file through; b, a still comes back as a, b.
  EXPECT_EQ(TvFramework::FilterDroppedFiles({b, a}, QString()), (QStringList{a, b}));
}

TEST(Framework, TabOrderFollowsPosition) {
  QWidget LForm;
  // The buttons are created in the reverse of the wanted order, so the focus chain Qt builds from
  // creation alone would fail the checks. By position, the two at height 10 come first, from left
  // to right, then the one at 100.
  auto* LLower = new QPushButton(QStringLiteral("lower"), &LForm);
  auto* LRight = new QPushButton(QStringLiteral("right"), &LForm);
  auto* LLeft = new QPushButton(QStringLiteral("left"), &LForm);
  LLower->setGeometry(10, 100, 50, 20);
  LRight->setGeometry(100, 10, 50, 20);
  LLeft->setGeometry(10, 10, 50, 20);
  TvFramework::OrderTabsByPosition(&LForm);
  EXPECT_EQ(LLeft->nextInFocusChain(), LRight);
  EXPECT_EQ(LRight->nextInFocusChain(), LLower);
  EXPECT_EQ(LForm.nextInFocusChain(), LLeft);
}

// ---------------------------------------------------------------------------

class RawdataViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProgram();
    FView = std::make_unique<TvRawdata>();
    // The view needs a size and has to be shown before a test asks for the centre of a well, since
    // that is read from the grid as laid out.
    FView->resize(800, 450);
    FView->show();
    QApplication::processEvents();
  }
  void TearDown() override {
    FView.reset();
    // Manual formatting belongs to the shared formatter, not to the view, and would stay on for
    // the next test.
    GetRawdataFormater().SetEnabled(false);
  }
  std::unique_ptr<TvRawdata> FView;
};

TEST_F(RawdataViewTest, NumberCheck) {
  struct TCase {
    char Sep;
    const char* Text;
    bool Ok;
  };
  // Only the given separator counts, and a digit must follow it: .5 passes and 5. does not. A sign
  // alone passes too, while an exponent, a leading space, a second separator and an empty text are
  // refused.
  const TCase LCases[] = {{'.', "0.125", true}, {'.', "0,125", false}, {',', "0,125", true}, {',', "0.125", false},
                          {'.', ".5", true},    {'.', "-1", true},     {'.', "+", true},     {'.', "-", true},
                          {'.', "5.", false},   {'.', "1e3", false},   {'.', " 1", false},   {'.', "", false},
                          {'.', "1.2.3", false}, {',', ",5", true},    {',', "5,", false},   {'.', "abc", false}};
  for (const TCase& LCase : LCases)
    EXPECT_EQ(TvRawdata::IsNumberText(QString::fromUtf8(LCase.Text), QLatin1Char(LCase.Sep)), LCase.Ok)
        << LCase.Sep << " '" << LCase.Text << "'";
}

TEST_F(RawdataViewTest, EditingValues) {
  // An empty plate to type into, as Write-in test makes it.
  GetRawdata().Paste(QStringList(PlateRows, QString(PlateCols, QLatin1Char('\t'))), PlateCols + 1);
  // The paste went to the container directly, so the model has to be told.
  FView->Model()->Refresh();
  EXPECT_EQ(GetRawdata().ColCount(), 12);
  for (int c = 0; c < 12; ++c)
    for (int r = 0; r < 8; ++r) ASSERT_EQ(GetRawdata().MatValues(c, r), QStringLiteral("N/S"));
  TPlateModel* LModel = FView->Model();
  const QModelIndex LA1 = LModel->index(0, 0);
  EXPECT_TRUE(LModel->flags(LA1) & Qt::ItemIsEditable);
  EXPECT_TRUE(LModel->setData(LA1, QStringLiteral("0.731"), Qt::EditRole));
  EXPECT_EQ(GetRawdata().MatValues(0, 0), QStringLiteral("0.731"));
  // A refused edit returns false and must leave the earlier value standing.
  EXPECT_FALSE(LModel->setData(LA1, QStringLiteral("5."), Qt::EditRole));
  EXPECT_EQ(GetRawdata().MatValues(0, 0), QStringLiteral("0.731"));

  // Through the grid's own editor.
  FView->Grid()->setCurrentIndex(LModel->index(1, 0));
  FView->Grid()->edit(LModel->index(1, 0));
  // The line edit exists only while a cell is being edited, so it can be looked up only after
  // edit().
  auto* LEditor = FView->Grid()->findChild<QLineEdit*>();
  ASSERT_NE(LEditor, nullptr);
  QTest::keyClicks(LEditor, QStringLiteral("1.25"));
  QTest::keyClick(LEditor, Qt::Key_Return);
  QApplication::processEvents();  // the grid commits an edit after the key
  // Row 1, column 0 of the model is (0, 1) here, because the container takes the column first.
  EXPECT_EQ(GetRawdata().MatValues(0, 1), QStringLiteral("1.25"));

  // While manual formatting is on no value can be edited.
  GetRawdataFormater().Initialize(cmStandard, mdVeritical);
  // Both ways are closed: the flag keeps the grid from opening an editor, and setData refuses even
  // when it is called directly.
  EXPECT_FALSE(LModel->flags(LA1) & Qt::ItemIsEditable);
  EXPECT_FALSE(LModel->setData(LA1, QStringLiteral("0.5"), Qt::EditRole));
  EXPECT_EQ(GetRawdata().MatValues(0, 0), QStringLiteral("0.731"));
}

TEST_F(RawdataViewTest, ClickAndDragPlaceEachWellOnce) {
  GetRawdata().Paste(ReadPlate(QStringLiteral("plate_3tube.txt")));
  FView->Model()->Refresh();
  TRawdataFormater& LFmt = GetRawdataFormater();
  LFmt.Initialize(cmNil_Antigen_Mitogen, mdRandom);
  int LGridChanges = 0;
  FView->OnGridChange = [&LGridChanges] { ++LGridChanges; };
  QWidget* LPort = FView->Grid()->viewport();

  // A press, a movement inside the same well, a release: one well placed.
  QTest::mousePress(LPort, Qt::LeftButton, {}, WellCentre(*FView, 0, 0));
  QTest::mouseMove(LPort, WellCentre(*FView, 0, 0) + QPoint(3, 2));
  QTest::mouseRelease(LPort, Qt::LeftButton, {}, WellCentre(*FView, 0, 0) + QPoint(3, 2));
  EXPECT_EQ(LGridChanges, 1);
  // A three-tube subject needs three wells, so two remain after the first.
  EXPECT_EQ(LFmt.RemainCnt(), 2);
  EXPECT_EQ(GetRawdata().MatMaterials(0, 0), QStringLiteral("1N"));

  // A drag over two more wells completes the subject.
  QTest::mousePress(LPort, Qt::LeftButton, {}, WellCentre(*FView, 1, 0));
  QTest::mouseMove(LPort, WellCentre(*FView, 1, 0) + QPoint(2, 2));
  QTest::mouseMove(LPort, WellCentre(*FView, 2, 0));
  QTest::mouseMove(LPort, WellCentre(*FView, 2, 0) + QPoint(2, 2));
  QTest::mouseRelease(LPort, Qt::LeftButton, {}, WellCentre(*FView, 2, 0));
  EXPECT_EQ(LGridChanges, 3);
  EXPECT_EQ(LFmt.RemainCnt(), 3);  // the section is complete and restarted
  EXPECT_EQ(GetRawdata().MtrlArray().size(), 1);
  EXPECT_EQ(GetRawdata().MatMaterials(2, 0), QStringLiteral("1M"));

  // A click on a placed well removes its section.
  QTest::mouseClick(LPort, Qt::LeftButton, {}, WellCentre(*FView, 1, 0));
  EXPECT_EQ(GetRawdata().CellCount(), 0);
  EXPECT_EQ(GetRawdata().MatCursors(1, 0), crHandPoint);

  // Vertical: one click lays a whole two-tube subject.
  LFmt.Initialize(cmNil_Antigen, mdVeritical);
  QTest::mouseClick(LPort, Qt::LeftButton, {}, WellCentre(*FView, 5, 0));
  ASSERT_EQ(GetRawdata().CellCount(), 1);
  // The click was on row 0 of column 5, so the nil well lies there and the antigen well below it.
  // The number is 1 again because the earlier subject was removed.
  EXPECT_EQ(GetRawdata().MatMaterials(5, 1), QStringLiteral("1A"));
  EXPECT_EQ(LFmt.RemainCnt(), 2);

  // Without manual formatting clicks place nothing.
  LFmt.SetEnabled(false);
  QTest::mouseClick(LPort, Qt::LeftButton, {}, WellCentre(*FView, 8, 0));
  EXPECT_EQ(GetRawdata().CellCount(), 1);
}

TEST_F(RawdataViewTest, WellsForTheReportAreEscaped) {
  GetRawdata().Paste(ReadPlate(QStringLiteral("plate_2tube.txt")));
  GetRawdata().SetMatValues(0, 0, QStringLiteral("<img src=x>"));
  GetRawdata().AssignDefault(cmNil_Antigen);
  // Column 0 holds the row letters, so plate columns are shifted by one here while rows still
  // count from 0: (0, 7) is the letter H and (1, 0) is the well changed above. Column 13 is past
  // the last well and gives an empty text.
  EXPECT_EQ(FView->GetCellAsHtmls(0, 7), QStringLiteral("H"));
  EXPECT_EQ(FView->GetCellAsHtmls(1, 0), QStringLiteral("&lt;img src=x&gt;"));
  EXPECT_EQ(FView->GetCellAsHtmls(6, 0), QStringLiteral("<b><u>2.815</u></b>"));
  EXPECT_EQ(FView->GetCellAsHtmls(13, 0), QString());
  FView->BuildGridBmp();
  // Twelve columns and the row letters by eight rows and the heading, at 58 x 42 pixels a cell,
  // make 754 x 378.
  EXPECT_EQ(FView->GridAsBmp().size(), QSize(13 * 58, 9 * 42));
}

// ---------------------------------------------------------------------------

class ResultViewsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProgram();
    FStd = std::make_unique<TvCalcStd>();
    FMtrl = std::make_unique<TvCalcMtrl>();
    FStd->resize(300, 600);
    FMtrl->resize(650, 500);
  }
  // Each step feeds the next. The layout is assigned to the wells just pasted, and the standards
  // view comes before the subjects view, which has nothing to show without a curve.
  void Calculate(const QString& APlate, TCriteriaMaterial AKit) {
    GetRawdata().Paste(ReadPlate(APlate));
    GetRawdata().AssignDefault(AKit);
    FStd->Initialize();
    FMtrl->Initailize();
  }
  std::unique_ptr<TvCalcStd> FStd;
  std::unique_ptr<TvCalcMtrl> FMtrl;
};

TEST_F(ResultViewsTest, StandardsGridChartAndExports) {
  Calculate(QStringLiteral("plate_2tube.txt"), cmNil_Antigen);
  // Cells are given column first; row 0 holds the headings and column 0 the names of the
  // standards.
  EXPECT_EQ(FStd->GetCells(1, 0), QStringLiteral("Conc"));
  EXPECT_EQ(FStd->GetCells(0, 3), QStringLiteral("S3"));
  EXPECT_EQ(FStd->GetCells(1, 1), QStringLiteral("4.00"));
  EXPECT_EQ(FStd->GetCells(2, 1), QStringLiteral("2.78"));
  EXPECT_EQ(FStd->GetCells(3, 3), QStringLiteral("N/A"));
  EXPECT_EQ(FStd->GetCells(4, 4), QStringLiteral("Pass"));
  EXPECT_EQ(FStd->CorreCoef(), QStringLiteral("1.00 (Pass)"));
  EXPECT_EQ(FStd->ResultText(), QStringLiteral("Valid ELISA test run."));
  auto* LChart = FStd->findChild<QChartView*>()->chart();
  EXPECT_EQ(LChart->findChild<QScatterSeries*>()->count(), 3);
  EXPECT_EQ(LChart->findChild<QLineSeries*>(QStringLiteral("SeriesFormula"))->count(), 4);
  // The picture has the size asked for, not the 300 x 600 of the view.
  const QImage LPicture = FStd->ChartAsBmp(592, 432);
  EXPECT_EQ(LPicture.size(), QSize(592, 432));

  FStd->ExportToClipboard();
  EXPECT_EQ(QApplication::clipboard()->text(), StdExportText(GetRawdata(), GetStdCalc()));
  FStd->ExportToFile(ScratchPath(QStringLiteral("std.csv")));
  // The file is opened without text mode, so its line ends and encoding are compared byte for byte
  // with the export.
  QFile LFile(ScratchPath(QStringLiteral("std.csv")));
  ASSERT_TRUE(LFile.open(QIODevice::ReadOnly));
  EXPECT_EQ(LFile.readAll(), ExportBytes(StdExportText(GetRawdata(), GetStdCalc())));

  FStd->Clear();
  EXPECT_EQ(FStd->GetCells(2, 1), QString());
  // Clear empties the series but leaves it in the chart, where it must still be found.
  EXPECT_EQ(LChart->findChild<QScatterSeries*>()->count(), 0);
}

TEST_F(ResultViewsTest, ReasonsShowAsText) {
  GetRawdata().Paste(ReadPlate(QStringLiteral("plate_2tube.txt")));
  // In the default two-tube layout this well is S1 of the first standard series, so a text that is
  // no number makes the run fail. Its markup also shows whether the reasons are built from clean
  // text.
  GetRawdata().SetMatValues(5, 0, QStringLiteral("<b>x"));
  GetRawdata().AssignDefault(cmNil_Antigen);
  FStd->Initialize();
  const QString LText = FStd->ResultText();
  EXPECT_TRUE(LText.startsWith(QStringLiteral("<font color=\"#E90309\">")));
  EXPECT_TRUE(LText.contains(QStringLiteral("S1 of standard series 1 has no valid OD")));
  EXPECT_FALSE(FStd->GetCells(2, 1).contains(QStringLiteral("nan"), Qt::CaseInsensitive));
  FMtrl->Initailize();
  EXPECT_EQ(FMtrl->MtrlCnt(), 0);  // no curve, no concentrations
}

TEST_F(ResultViewsTest, SubjectGridsPerKitWithRowColours) {
  Calculate(QStringLiteral("plate_2tube.txt"), cmNil_Antigen);
  EXPECT_TRUE(FMtrl->IsTabShown(cmNil_Antigen));
  EXPECT_FALSE(FMtrl->IsTabShown(cmNil_Antigen_Mitogen));
  EXPECT_EQ(FMtrl->CrtrMtrl(), cmNil_Antigen);
  // 43 subjects of two wells each take 86 of the 96 wells; the standards lie among the other ten.
  EXPECT_EQ(FMtrl->MtrlCnt(), 43);
  EXPECT_EQ(FMtrl->GetCells(QStringLiteral("Subject ID"), 1), QStringLiteral("ID 1"));
  // A heading that this kit's table does not have gives an empty text, not an error.
  EXPECT_EQ(FMtrl->GetCells(QStringLiteral("Mitogen"), 1), QString());
  QTableWidget* LGrid = FMtrl->Grid(cmNil_Antigen);
  EXPECT_EQ(LGrid->horizontalHeaderItem(3)->text(), QStringLiteral("TB Ag-Nil"));
  for (int r = 0; r < LGrid->rowCount(); ++r) {
    const QString LResult = LGrid->item(r, 4)->text();
    if (LResult == QLatin1String("POSITIVE")) {
      // The tint is read from the first cell and the colour from the result cell, so the row must
      // be marked beyond the result itself.
      EXPECT_EQ(LGrid->item(r, 0)->background().color(), QColor(248, 248, 255));
      EXPECT_EQ(LGrid->item(r, 4)->foreground().color(), QColor(255, 105, 180));
      EXPECT_TRUE(LGrid->item(r, 4)->font().bold());
    } else if (LResult == QLatin1String("INDETERMINATE")) {
      // As marked as POSITIVE, in weight too: bold italic on a tinted row.
      EXPECT_TRUE(LGrid->item(r, 4)->font().bold());
      EXPECT_TRUE(LGrid->item(r, 4)->font().italic());
      EXPECT_NE(LGrid->item(r, 1)->background().color(), QColor(Qt::white));
    }
  }
  FMtrl->ExportToClilpboard();
  EXPECT_EQ(QApplication::clipboard()->text(),
            MtrlExportText(GetRawdata(), GetStdCalc(), TMtrlTable::Build(cmNil_Antigen, GetMtrlCalculator(), GetRawdata().IDArray())));

  // The same views are used again without a reset, so the first kit's tab has to disappear when
  // the other kit is calculated.
  Calculate(QStringLiteral("plate_3tube.txt"), cmNil_Antigen_Mitogen);
  EXPECT_FALSE(FMtrl->IsTabShown(cmNil_Antigen));
  EXPECT_EQ(FMtrl->CrtrMtrl(), cmNil_Antigen_Mitogen);
  EXPECT_EQ(FMtrl->GetCells(QStringLiteral("Mitogen-Nil"), 3), QStringLiteral("> 10"));
  const QTableWidget* LM3 = FMtrl->Grid(cmNil_Antigen_Mitogen);
  // The grid counts rows from 0, so this is the sixth subject, whereas GetCells counts subjects
  // from 1. The result is in column 6, not 4, as this kit has mitogen columns too.
  EXPECT_EQ(LM3->item(5, 6)->text(), QStringLiteral("INDETERMINATE"));
  EXPECT_TRUE(LM3->item(5, 6)->font().bold() && LM3->item(5, 6)->font().italic());
}

TEST_F(ResultViewsTest, BothKitsOnOnePlate) {
  GetRawdata().Paste(ReadPlate(QStringLiteral("plate_3tube.txt")));
  TRawdataContainer& LData = GetRawdata();
  // Two standard series run down columns 3 and 4, and one three-tube subject lies across columns 0
  // to 2 of row 0, clear of both.
  LData.AssignManual(3, 0, cmStandard, mdVeritical);
  LData.AssignManual(4, 0, cmStandard, mdVeritical);
  LData.AssignManual(0, 0, cmNil_Antigen_Mitogen, mdHorizontal);
  // Random placing takes one well a call, so these two calls together make a single two-tube
  // subject.
  LData.AssignRandom(TMatPoint{0, 4}, cmNil_Antigen);
  LData.AssignRandom(TMatPoint{0, 5}, cmNil_Antigen);
  FStd->Initialize();
  FMtrl->Initailize();
  EXPECT_TRUE(FMtrl->IsTabShown(cmNil_Antigen));
  EXPECT_TRUE(FMtrl->IsTabShown(cmNil_Antigen_Mitogen));
  // With both kits present the two-tube tab is in front at first; the kit reported then follows
  // the tab chosen.
  EXPECT_EQ(FMtrl->CrtrMtrl(), cmNil_Antigen);
  FMtrl->PageControl()->setCurrentIndex(1);
  EXPECT_EQ(FMtrl->CrtrMtrl(), cmNil_Antigen_Mitogen);
  EXPECT_EQ(FMtrl->MtrlCnt(), 1);
}
