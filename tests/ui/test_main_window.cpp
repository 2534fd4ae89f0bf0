// The main window driven end to end, and its panels and dialogs.
#include "core/calc/standards.h"
#include "core/calc/subjects.h"
#include "core/plate/plate.h"
#include "core/results/results.h"
#include "core/services.h"
#include "core/settings/localisation.h"
#include "core/settings/options.h"
#include "document/test_document.h"
#include "ui/about_dialog.h"
#include "ui/dialogs.h"
#include "ui/language_dialog.h"
#include "ui/main_window.h"
#include "ui/manual_layout_panel.h"
#include "ui/names_editor.h"
#include "ui/options_dialog.h"
#include "ui/plate_grid.h"
#include "ui/standards_view.h"
#include "ui/subjects_view.h"
#include "ui/test_properties_dialog.h"
#include "ui/test_properties_panel.h"
#include "ui_support.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

// Collects the texts of the message boxes recorded so far, in order. The tests count on a call to
// empty the record: CloseQuery calls it once only to drop an old question, then expects an empty
// list after the next close.
QStringList Shown() {
  QStringList LTexts;
  for (const TMessages::TShown& LShown : TMessages::TakeShown()) LTexts << LShown.Text;
  return LTexts;
}

// Compared word for word with what the window asks, in English, so a change to the wording of the
// question has to be made here too.
const QString AskSave = QStringLiteral("The current test has changes that are not saved. Save them first?");

// Fills the test property dialog when it opens and presses OK.
void AnswerPropertyDialog(const QString& ANumber, const QString& ABatch, const QString& AOperator) {
  // Call this before the command that opens the dialog: the dialog runs inside that command, so
  // its answer has to be waiting. The texts are captured by copy because this function has
  // returned, and its arguments may be gone, by the time the dialog appears.
  OnNextModal([=](QWidget* AModal) {
    auto* LDialog = qobject_cast<TvTestPropertyDlg*>(AModal);
    ASSERT_NE(LDialog, nullptr);
    LDialog->Fields()->DatePicker->setDate(QDate(2026, 12, 1));
    QTest::keyClicks(LDialog->Fields()->EditTestNum, ANumber);
    QTest::keyClicks(LDialog->Fields()->EditBatchNum, ABatch);
    QTest::keyClicks(LDialog->Fields()->EditOperator, AOperator);
    // A click on a disabled button does nothing, and the button starts disabled, so the three
    // texts have to be typed before this.
    LDialog->ButtonCreate()->click();
  });
}

// Steps that several tests share. The test itself lives behind GetRawdata() and GetStdCalc(), not
// in the window, so the checks read those and the window's views side by side.
class MainWindowTest : public TMainWindowFixture {
 protected:
  // AKit names the layout command, such as "ActionFmt2Item". The order matters: a paste leaves the
  // plate without a layout, and Calculate is enabled only once there is one.
  void PasteAndCalculate(const QString& APlate, const char* AKit) {
    ClipboardPlate(APlate);
    Act("ActionPaste")->trigger();
    Act(AKit)->trigger();
    Act("ActionCalc")->trigger();
  }
  // The results as one text, taken from the table of the tube kit in view. Comparing two such
  // texts checks a whole result table at once, for instance before saving and after opening again.
  QString ResultsExport() {
    return MtrlExportText(GetRawdata(), GetStdCalc(), FMain->vCalcMtrl()->Table(FMain->vCalcMtrl()->CrtrMtrl()));
  }
  // Saves the test as AName and opens it again, as after a restart.
  void SaveAndReopen(const QString& AName) {
    const QString LFile = ScratchPath(AName);
    // File names and answers are queued ahead of the command that needs them, since the dialog is
    // answered while trigger() is still running.
    TFileDialogs::QueueFileName(LFile);
    Act("ActionSaveAs")->trigger();
    // The window stays and only the program's state is reset, so what the tests compare afterwards
    // has to come from the file. Pointers to the window's views taken before the call can still be
    // used after it.
    ResetProgram();
    TMessages::QueueSaveAnswer(TMessages::TSaveAnswer::Discard);
    TFileDialogs::QueueFileName(LFile);
    Act("ActionOpen")->trigger();
  }
};

}  // namespace

// Walks one window through a chain of states and compares the complete set of enabled commands
// after each step. Only the names in LAll are watched: a command missing there, such as ActionUndo
// or ActionFmt3Item, can be on or off without failing the test.
TEST_F(MainWindowTest, CommandsEnabledByState) {
  const QStringList LAll = {"ActionOpen", "ActionSave", "ActionSaveAs", "ActionClearTest", "ActionOption",
                            "ActionAbout", "ActionCorvane", "ActionExit", "ActionPaste", "ActionTestProperty",
                            "ActionNewTest", "ActionManualTest", "ActionFmtDefault", "ActionFmt2Item", "ActionFmtManual",
                            "ActionFmtLoad", "ActionFmtSave", "ActionFmtViewNames", "ActionCalc", "ActionPrint",
                            "ActionExportResult", "ActionExportData", "ActionImport", "ActionSendLis"};
  auto LEnabled = [&] {
    QStringList LOn;
    for (const QString& LName : LAll)
      if (FMain->Action(LName)->isEnabled()) LOn << LName;
    return LOn;
  };
  // These twelve have to be on in each state below, so a step lists only what it adds to them.
  const QStringList LAlways = {"ActionOpen", "ActionClearTest", "ActionOption", "ActionAbout", "ActionCorvane",
                               "ActionExit", "ActionPaste", "ActionTestProperty", "ActionNewTest", "ActionManualTest",
                               "ActionFmtLoad", "ActionImport"};
  const QStringList LFormat = {"ActionFmtDefault", "ActionFmt2Item", "ActionFmtManual", "ActionFmtSave",
                               "ActionFmtViewNames"};
  // Do changes the state the step before left behind, so the steps cannot be reordered or run
  // alone.
  struct TStep {
    const char* Name;
    std::function<void()> Do;
    QStringList Extra;  // enabled besides the always-enabled commands
  };
  // Save whenever the test differs from its file or has none yet; the
  // other commands as the plate and its results allow.
  const QStringList LSave = {"ActionSave", "ActionSaveAs"};
  const QStringList LResults = {"ActionPrint", "ActionExportResult", "ActionExportData", "ActionSendLis"};
  // The sets add up: after "calculate" the expected commands are 12 always on, 2 for saving, 5 for
  // the layout, Calculate and 4 for results, which is all 24 in LAll. Editing a well then takes
  // the 4 result commands away, and undoing the edit does not bring them back.
  const TStep LSteps[] = {
      {"start", [] {}, {}},
      {"paste",
       [&] {
         ClipboardPlate(QStringLiteral("plate_2tube.txt"));
         Act("ActionPaste")->trigger();
       },
       LSave + LFormat},
      {"default layout", [&] { Act("ActionFmt2Item")->trigger(); },
       LSave + LFormat + QStringList{"ActionCalc"}},
      {"calculate", [&] { Act("ActionCalc")->trigger(); },
       LSave + LFormat + QStringList{"ActionCalc"} + LResults},
      {"save",
       [&] {
         // The test has no file yet, so Save asks for a name as Save As does.
         TFileDialogs::QueueFileName(ScratchPath(QStringLiteral("state.zvd")));
         Act("ActionSave")->trigger();
       },
       QStringList{"ActionSaveAs"} + LFormat + QStringList{"ActionCalc"} + LResults},
      {"edit after saving", [&] { GetRawdata().SetMatValues(0, 0, QStringLiteral("0.5")); },
       LSave + LFormat + QStringList{"ActionCalc"}},
      {"undo to the saved state", [&] { Act("ActionUndo")->trigger(); },
       QStringList{"ActionSaveAs"} + LFormat + QStringList{"ActionCalc"}},
      {"clear", [&] { Act("ActionClearTest")->trigger(); }, LSave},
      {"write-in (asked, as Clear All asks)",
       [&] {
         // Clearing left a change that is not saved (Save is on in the step before), so starting a
         // write-in test asks about it first. Discard lets it go on.
         TMessages::QueueSaveAnswer(TMessages::TSaveAnswer::Discard);
         Act("ActionManualTest")->trigger();
       },
       LSave + LFormat},
  };
  for (const TStep& LStep : LSteps) {
    LStep.Do();
    QStringList LExpected = LAlways + LStep.Extra;
    QStringList LActual = LEnabled();
    // Both lists are sorted because the expected one is put together from groups and does not
    // follow the order of LAll. Duplicates can only arise there too, when a command is in two
    // groups; the actual list visits each name once.
    LExpected.sort();
    LActual.sort();
    LExpected.removeDuplicates();
    EXPECT_EQ(LActual, LExpected) << LStep.Name;
  }
  EXPECT_EQ(Act("ActionOpen")->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
  EXPECT_EQ(Act("ActionClearTest")->shortcut(), QKeySequence(QStringLiteral("Shift+Ctrl+Del")));
  EXPECT_TRUE(Act("ActionFmtManual")->isCheckable());
  EXPECT_EQ(Act("ActionFmt3Item")->iconText(), QStringLiteral("In-Tube (Nil, Antigen, Mitogen)"));
}

// Closes the same window three times: Cancel keeps it open, Save writes the file and closes it,
// and with nothing changed it closes without a question. close() returns false when the window
// refuses.
TEST_F(MainWindowTest, CloseQuery) {
  PasteAndCalculate(QStringLiteral("plate_2tube.txt"), "ActionFmt2Item");
  EXPECT_TRUE(FMain->isWindowModified());
  TMessages::QueueSaveAnswer(TMessages::TSaveAnswer::Cancel);
  EXPECT_FALSE(FMain->close());
  EXPECT_EQ(Shown(), QStringList{AskSave});
  EXPECT_TRUE(GetStdCalc().HasResult());  // Cancel changes nothing
  // Save from the question: the file is written, then the window closes.
  const QString LFile = ScratchPath(QStringLiteral("close.zvd"));
  TMessages::QueueSaveAnswer(TMessages::TSaveAnswer::Save);
  // This test was never saved, so answering Save leads on to the file dialog, which needs a name
  // as well.
  TFileDialogs::QueueFileName(LFile);
  EXPECT_TRUE(FMain->close());
  EXPECT_TRUE(QFile::exists(LFile));
  // Drops the question from the close just made, so that the empty list expected at the end speaks
  // for the last close alone.
  Shown();
  // Closing only hid the window; the object and the saved test are still there to go on with.
  FMain->show();
  Act("ActionCalc")->trigger();  // calculating changes nothing of the test
  EXPECT_FALSE(FMain->isWindowModified());
  EXPECT_TRUE(FMain->close());
  EXPECT_TRUE(Shown().isEmpty());
}

// A paste replaces readings, layout and results in one step without asking, because Undo can take
// it back.
TEST_F(MainWindowTest, PasteOverResultsIsAnUndoableStep) {
  PasteAndCalculate(QStringLiteral("plate_2tube.txt"), "ActionFmt2Item");
  // The saved form of the test serves as a snapshot: after Undo it has to match byte for byte, so
  // readings and layout both come back. The results do not, and have to be calculated again.
  const QByteArray LBefore = GetRawdata().SaveToBytes(true);
  ClipboardPlate(QStringLiteral("plate_3tube.txt"));
  Act("ActionPaste")->trigger();
  EXPECT_TRUE(Shown().isEmpty());  // undoable: nothing asked
  EXPECT_FALSE(GetStdCalc().HasResult());
  EXPECT_EQ(GetRawdata().CellCount(), 0);
  EXPECT_EQ(FMain->Document()->UndoStack()->undoText(), QStringLiteral("Paste"));
  Act("ActionUndo")->trigger();
  EXPECT_EQ(GetRawdata().SaveToBytes(true), LBefore);
  EXPECT_FALSE(GetStdCalc().HasResult());  // no stale results come back
}

// The usual working day in one run: new test, paste, layout, calculation, save, restart and
// reopening. The exports taken before the restart are the measure for those after it.
TEST_F(MainWindowTest, TypicalTestFromNewTestToReopenedFile) {
  AnswerPropertyDialog(QStringLiteral("R-2612"), QStringLiteral("K7731"), QStringLiteral("J. Park"));
  Act("ActionNewTest")->trigger();
  EXPECT_EQ(FMain->StatusText(QStringLiteral("StatusTestNum")), QStringLiteral("R-2612"));
  EXPECT_EQ(FMain->StatusText(QStringLiteral("StatusOperator")), QStringLiteral("J. Park"));
  EXPECT_FALSE(FMain->Banner()->isVisible());

  PasteAndCalculate(QStringLiteral("plate_2tube.txt"), "ActionFmt2Item");
  // Choosing the two-tube layout also stores the tube count in the options.
  EXPECT_EQ(GetOption().MaterialCnt(), 2);
  EXPECT_TRUE(FMain->AnalyzeTabShown());
  // Calculating brings the results page (1) to the front. Opening a file further down also
  // calculates, but leaves the plate (0) in front.
  EXPECT_EQ(FMain->PageControl()->currentIndex(), 1);
  EXPECT_EQ(FMain->vCalcStd()->GetCells(4, 1), QStringLiteral("Pass"));
  EXPECT_EQ(FMain->vCalcMtrl()->MtrlCnt(), 43);
  const QString LResults = ResultsExport();
  const QString LStandards = StdExportText(GetRawdata(), GetStdCalc());

  const QString LFile = ScratchPath(QStringLiteral("typical.zvd"));
  TFileDialogs::QueueFileName(LFile);
  Act("ActionSave")->trigger();
  // Taking the requests here also leaves a fresh list, so the Open dialog after the restart can be
  // counted on its own.
  const QList<TFileDialogs::TRequest> LSaveRequests = TFileDialogs::TakeRequests();
  ASSERT_EQ(LSaveRequests.size(), 1);
  EXPECT_EQ(LSaveRequests[0].DefaultExt, QStringLiteral(".zvd"));
  EXPECT_EQ(FMain->Document()->FileName(), LFile);
  // windowTitle() returns the "[*]" as it was set. Qt replaces it only on the screen, by a mark
  // when the window is modified, so the title reads the same for a changed and an unchanged test;
  // the changed state needs its own check.
  EXPECT_EQ(FMain->windowTitle(), QStringLiteral("typical.zvd[*] \u2013 Tavrin"));
  // The folder of the last save is remembered, and the Open dialog has to start in it after the
  // restart.
  EXPECT_EQ(GetOption().OpenDataPath(), QFileInfo(LFile).absolutePath());
  EXPECT_TRUE(FMain->close());
  EXPECT_TRUE(Shown().isEmpty());

  // A new window, as after a restart.
  FMain.reset();
  // The old window is destroyed before the state is reset and the new one is built after it, so
  // nothing of the old test can reach the new window except through the file.
  ResetProgram();
  FMain = std::make_unique<TvMain>();
  // Otherwise the start-up sequence would put its own dialogs, options or new test, in front of
  // the commands this test drives.
  FMain->SetStartupDialogs(false);
  FMain->show();
  TFileDialogs::QueueFileName(LFile);
  Act("ActionOpen")->trigger();
  const QList<TFileDialogs::TRequest> LOpen = TFileDialogs::TakeRequests();
  ASSERT_EQ(LOpen.size(), 1);
  EXPECT_TRUE(LOpen[0].Filter.startsWith(QStringLiteral("Available Format(*.zvd, *.qdf)|*.zvd;*.qdf|")));
  EXPECT_EQ(LOpen[0].Directory, QFileInfo(LFile).absolutePath());
  EXPECT_TRUE(FMain->AnalyzeTabShown());
  EXPECT_EQ(FMain->PageControl()->currentIndex(), 0);
  // No Calculate was triggered in the new window: opening the file calculated the results, and
  // they must equal the ones from before the restart.
  EXPECT_EQ(ResultsExport(), LResults);
  EXPECT_EQ(StdExportText(GetRawdata(), GetStdCalc()), LStandards);
  // Opened and recalculated, but not changed: nothing to save.
  EXPECT_EQ(FMain->Document()->FileName(), LFile);
  EXPECT_FALSE(FMain->Document()->IsModified());
  EXPECT_EQ(FMain->windowTitle(), QStringLiteral("typical.zvd[*] \u2013 Tavrin"));
  // A new test is no file's.
  AnswerPropertyDialog(QStringLiteral("R-2613"), QStringLiteral("K7731"), QStringLiteral("J. Park"));
  Act("ActionNewTest")->trigger();
  EXPECT_EQ(FMain->windowTitle(), QStringLiteral("Untitled test[*] \u2013 Tavrin"));
}

// The four-tube kit through the window: its default layout, both antigen
// differences on a tab of its own, the grid's words for its tubes, a
// subject laid out by hand, and the test saved and opened again.
TEST_F(MainWindowTest, FourTubeKitFromLayoutToReopenedFile) {
  PasteAndCalculate(QStringLiteral("plate_4tube.txt"), "ActionFmt4Item");
  EXPECT_EQ(GetOption().MaterialCnt(), 4);
  TvCalcMtrl* LView = FMain->vCalcMtrl();
  EXPECT_EQ(LView->CrtrMtrl(), cmNil_TB1_TB2_Mitogen);
  EXPECT_TRUE(LView->IsTabShown(cmNil_TB1_TB2_Mitogen));
  // Only the tab of the kit the plate is laid out for is shown; the tabs of the two-tube and
  // three-tube kits stay hidden.
  EXPECT_FALSE(LView->IsTabShown(cmNil_Antigen));
  EXPECT_FALSE(LView->IsTabShown(cmNil_Antigen_Mitogen));
  EXPECT_EQ(LView->PageControl()->tabText(LView->PageControl()->currentIndex()),
            QStringLiteral("In-Tube(Nil, TB1, TB2, Mitogen)"));
  QTableWidget* LGrid = LView->Grid(cmNil_TB1_TB2_Mitogen);
  EXPECT_EQ(LGrid->objectName(), QStringLiteral("GridM4"));
  EXPECT_EQ(LGrid->columnCount(), 9);
  EXPECT_EQ(LGrid->horizontalHeaderItem(5)->text(), QStringLiteral("TB1-Nil"));
  EXPECT_EQ(LGrid->horizontalHeaderItem(6)->text(), QStringLiteral("TB2-Nil"));
  EXPECT_EQ(LView->MtrlCnt(), 22);
  // Subject 3 is POSITIVE by its TB2 alone.
  EXPECT_EQ(LView->GetCells(QStringLiteral("TB2-Nil"), 3), QStringLiteral("1.05"));
  EXPECT_EQ(LView->GetCells(QStringLiteral("Result"), 3), QStringLiteral("POSITIVE"));
  // The table counts from 0 while GetCells takes the subject's number: row 2 is subject 3, and
  // column 6 is the one headed TB2-Nil. The text for screen readers names the column along with
  // the value.
  EXPECT_EQ(LGrid->item(2, 6)->data(Qt::AccessibleTextRole).toString(), QStringLiteral("TB2-Nil: 1.05"));
  // The plate grid names each tube: C1 is subject 1's TB2, B1 its TB1.
  TPlateModel* LModel = FMain->vRawdata()->Model();
  // These calls take the column first, then the row, both from 0: (0, 2) is well C1. Its label
  // "1B" is the subject's number followed by the letter of the tube, where A marks TB1 and B marks
  // TB2.
  EXPECT_TRUE(LModel->Announcement(0, 2).contains(QStringLiteral("TB2 tube")))
      << LModel->Announcement(0, 2).toStdString();
  EXPECT_TRUE(LModel->Announcement(0, 1).contains(QStringLiteral("TB1 tube")));
  EXPECT_EQ(GetRawdata().MatMaterials(0, 2), QStringLiteral("1B"));
  const QString LResults = ResultsExport();

  SaveAndReopen(QStringLiteral("four.zvd"));
  EXPECT_EQ(LView->CrtrMtrl(), cmNil_TB1_TB2_Mitogen);
  EXPECT_EQ(ResultsExport(), LResults);

  // By hand: the four-tube choice places four wells down a column.
  ClipboardPlate(QStringLiteral("plate_4tube.txt"));
  Act("ActionPaste")->trigger();
  Act("ActionFmt4Item")->trigger();
  // The manual panel offers the kit the plate has.
  TvRawdataFmt* LPanel = FMain->vRawdataFmt();
  // Picks the wrong kit on purpose, so that the check after opening the panel proves that the
  // panel took the four tubes from the plate.
  LPanel->RadioM3()->click();
  Act("ActionFmtManual")->trigger();
  EXPECT_TRUE(LPanel->RadioM4()->isChecked());
  // The button clears only the kind that is chosen, so emptying the layout takes two clicks with a
  // change of kind between them.
  LPanel->ButtonClear()->click();  // the standards go
  LPanel->RadioSample()->click();
  LPanel->ButtonClear()->click();  // and the subjects
  ASSERT_EQ(GetRawdata().CellCount(), 0);
  // Direction 0 is vertical. It is set before the four-tube choice so that the placing below does
  // not depend on a direction stored earlier.
  GetOption().SetMtrl4Dir(0);
  LPanel->RadioM4()->click();
  EXPECT_TRUE(LPanel->PanelM4()->isVisible());
  QStringList LIndicators;
  for (QLabel* LIndicator : LPanel->Indicators(LPanel->ItrPanel())) LIndicators << LIndicator->text();
  EXPECT_EQ(LIndicators, (QStringList{QStringLiteral("N"), QStringLiteral("A"), QStringLiteral("B"),
                                      QStringLiteral("M")}));
  // One placement fills a whole section: from column 0, row 4 the four wells go down to row 7, the
  // last row of the plate, as 1N, 1A, 1B and 1M.
  FMain->vRawdata()->PlaceAt(0, 4);
  ASSERT_EQ(GetRawdata().CellCount(), 1);
  EXPECT_EQ(GetRawdata().MtrlSections()[0].CriteriaMaterial, cmNil_TB1_TB2_Mitogen);
  QStringList LLabels;
  for (int r = 4; r < 8; ++r) LLabels << GetRawdata().MatMaterials(0, r);
  EXPECT_EQ(LLabels, (QStringList{QStringLiteral("1N"), QStringLiteral("1A"), QStringLiteral("1B"),
                                  QStringLiteral("1M")}));
}

TEST_F(MainWindowTest, ManualLayoutByClicksAndARenamedSubject) {
  ClipboardPlate(QStringLiteral("plate_2tube.txt"));
  Act("ActionPaste")->trigger();
  Act("ActionFmtManual")->trigger();
  EXPECT_TRUE(FMain->PanelFmt()->isVisible());
  TvRawdataFmt* LPanel = FMain->vRawdataFmt();
  TvRawdata* LGrid = FMain->vRawdata();
  // Takes column and row, while the model's index takes row and column. The click goes to the
  // viewport because visualRect() gives its position in the viewport's coordinates.
  auto LClick = [&](int c, int r) {
    const QPoint LAt = LGrid->Grid()->visualRect(LGrid->Model()->index(r, c)).center();
    QTest::mouseClick(LGrid->Grid()->viewport(), Qt::LeftButton, {}, LAt);
  };
  // Standards, vertical: two series in columns 6 and 7.
  LClick(5, 0);
  LClick(6, 0);
  // Two-tube subjects, vertical.
  LPanel->RadioSample()->click();
  LPanel->RadioM2()->click();
  // Each click places both wells of a subject, going down. Subject 1 takes rows 0 and 1 of the
  // first column, so the next click there is at row 2, and the third starts the next column.
  LClick(0, 0);
  LClick(0, 2);
  LClick(1, 0);
  EXPECT_EQ(GetRawdata().StdCount(), 2);
  EXPECT_EQ(GetRawdata().CellCount(), 3);
  EXPECT_TRUE(Act("ActionCalc")->isEnabled());
  LPanel->ButtonClose()->click();
  EXPECT_FALSE(Act("ActionFmtManual")->isChecked());
  EXPECT_FALSE(FMain->PanelFmt()->isVisible());

  // Rename subject 2 in the names editor.
  OnNextModal([](QWidget* AModal) {
    auto* LNames = qobject_cast<TvViewNames*>(AModal);
    ASSERT_NE(LNames, nullptr);
    // Row 2 of the first column is where subject 2 begins, as subject 1 fills rows 0 and 1.
    LNames->Grid()->setCurrentCell(2, 0);
    LNames->Grid()->editItem(LNames->Grid()->item(2, 0));
    auto* LEditor = LNames->Grid()->findChild<QLineEdit*>();
    ASSERT_NE(LEditor, nullptr);
    // The editor opens with the present name in it; selecting it all makes the typing replace the
    // name instead of adding to it.
    LEditor->selectAll();
    QTest::keyClicks(LEditor, QStringLiteral("patient 7"));
    QTest::keyClick(LEditor, Qt::Key_Return);
    // Qt's item delegates commit an entry ended by Return through the event queue. Without a turn
    // of the event loop here, OK could be pressed before the new name has reached the table.
    QApplication::processEvents();
    LNames->ButtonOk()->click();
  });
  Act("ActionFmtViewNames")->trigger();
  // The array counts from 0, so subject 2 is at index 1.
  EXPECT_EQ(GetRawdata().IDArray()[1], QStringLiteral("patient 7")) << "kept as typed";
  Act("ActionCalc")->trigger();
  EXPECT_EQ(FMain->vCalcMtrl()->GetCells(QStringLiteral("Subject ID"), 2), QStringLiteral("patient 7"));
  const QString LResults = ResultsExport();

  SaveAndReopen(QStringLiteral("manual.zvd"));
  EXPECT_EQ(ResultsExport(), LResults);
  EXPECT_EQ(FMain->vCalcMtrl()->GetCells(QStringLiteral("Subject ID"), 2), QStringLiteral("patient 7"));
}

TEST_F(MainWindowTest, AFileThatFailsToLoadChangesNothing) {
  PasteAndCalculate(QStringLiteral("plate_2tube.txt"), "ActionFmt2Item");
  const QString LBefore = ResultsExport();
  QFile LBad(ScratchPath(QStringLiteral("broken.zvd")));
  ASSERT_TRUE(LBad.open(QIODevice::WriteOnly));
  LBad.write("not a test");
  LBad.close();
  // Open asks first, then the load fails and shows why.
  TMessages::QueueSaveAnswer(TMessages::TSaveAnswer::Discard);
  TFileDialogs::QueueFileName(ScratchPath(QStringLiteral("broken.zvd")));
  Act("ActionOpen")->trigger();
  const QStringList LShown = Shown();
  // Two messages in this order: the question about the unsaved test, then the error. Discard only
  // allows the attempt; the old test is given up once the new file has been read, so a failed load
  // leaves plate, results and unsaved state as they were.
  ASSERT_EQ(LShown.size(), 2);
  EXPECT_EQ(LShown[0], AskSave);
  EXPECT_TRUE(LShown[1].startsWith(QStringLiteral("Cannot open \"broken.zvd\"")));
  EXPECT_EQ(ResultsExport(), LBefore);
  EXPECT_TRUE(FMain->AnalyzeTabShown());
  EXPECT_TRUE(FMain->Document()->IsModified());  // still the unsaved test it was
  // One request: a failed load does not bring the file dialog up again.
  EXPECT_EQ(TFileDialogs::TakeRequests().size(), 1);
}

TEST_F(MainWindowTest, ChangingThePlateDropsItsResults) {
  PasteAndCalculate(QStringLiteral("plate_2tube.txt"), "ActionFmt2Item");
  ASSERT_TRUE(Act("ActionPrint")->isEnabled());
  // Another layout alone is enough to drop the results, and the new one is not calculated by
  // itself. The result tab, Print and the result table all have to follow, so that no old values
  // are shown for the new layout.
  Act("ActionFmt3Item")->trigger();
  EXPECT_FALSE(GetStdCalc().HasResult());
  EXPECT_FALSE(FMain->AnalyzeTabShown());
  EXPECT_FALSE(Act("ActionPrint")->isEnabled());
  EXPECT_EQ(FMain->vCalcMtrl()->MtrlCnt(), 0);
}

TEST_F(MainWindowTest, PropertyPanelAndBanner) {
  ClipboardPlate(QStringLiteral("plate_2tube.txt"));
  Act("ActionPaste")->trigger();
  // Stores empty properties, which brings up the banner asking for them.
  GetRawdata().AssignProperties(TGeneralInfo());
  EXPECT_TRUE(FMain->Banner()->isVisible());
  Act("ActionTestProperty")->trigger();
  EXPECT_TRUE(FMain->PanelProperty()->isVisible());
  EXPECT_FALSE(FMain->Banner()->isVisible());
  TvTestProperty* LPanel = FMain->vTestProperty();
  // The keys go to the panel it opened: its first field has the focus.
  QApplication::processEvents();
  // A date field may hold the focus itself or pass it to a widget inside it, so either counts.
  EXPECT_TRUE(LPanel->Fields()->DatePicker->hasFocus() ||
              LPanel->Fields()->DatePicker->isAncestorOf(QApplication::focusWidget()))
      << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing");
  EXPECT_EQ(LPanel->Fields()->DatePicker->date(), QDate::currentDate());
  EXPECT_FALSE(LPanel->ButtonSave()->isEnabled());
  QTest::keyClicks(LPanel->Fields()->EditTestNum, QStringLiteral("T1"));
  QTest::keyClicks(LPanel->Fields()->EditBatchNum, QStringLiteral("B1"));
  EXPECT_FALSE(LPanel->ButtonSave()->isEnabled());
  QTest::keyClicks(LPanel->Fields()->EditOperator, QStringLiteral(" "));  // blanks count, stored trimmed
  EXPECT_TRUE(LPanel->ButtonSave()->isEnabled());
  // Changes two stored values while the panel is open with typed text in it. Saving has to write
  // the typed fields into the properties as they are now: the 7 and the 13 survive, and the texts
  // are not lost to the assignment either.
  TGeneralInfo LOld = GetRawdata().Properties();
  LOld.SetCurveType(7);
  LOld.SetDataCols(13);
  GetRawdata().AssignProperties(LOld);
  // Return in the last field stores the properties without a click on Save.
  QTest::keyClick(LPanel->Fields()->EditOperator, Qt::Key_Return);
  const TGeneralInfo LStored = GetRawdata().Properties();
  EXPECT_EQ(LStored.RunNumber(), QStringLiteral("T1"));
  EXPECT_EQ(LStored.Operator(), QString());
  EXPECT_EQ(LStored.CurveType(), 7);
  EXPECT_EQ(LStored.DataCols(), 13);
  EXPECT_EQ(FMain->StatusText(QStringLiteral("StatusTestNum")), QStringLiteral("T1"));
  LPanel->ButtonClose()->click();
  EXPECT_FALSE(Act("ActionTestProperty")->isChecked());
  EXPECT_FALSE(FMain->Banner()->isVisible());  // the test has properties now
}

TEST_F(MainWindowTest, BannerLinkOpensThePanel) {
  // Shown by hand, so the test does not depend on when the window shows the banner of its own
  // accord. The signal emitted below stands for a click on the link.
  FMain->Banner()->show();
  auto* LLabel = FMain->Banner()->findChild<QLabel*>(QStringLiteral("LabelProperty"));
  ASSERT_NE(LLabel, nullptr);
  Q_EMIT LLabel->linkActivated(QStringLiteral("OnPropertiesClick"));
  EXPECT_TRUE(Act("ActionTestProperty")->isChecked());
  EXPECT_FALSE(FMain->Banner()->isVisible());
}

TEST_F(MainWindowTest, StatusDateFieldEmptyWithoutADate) {
  TGeneralInfo LInfo;
  LInfo.SetRunNumber(QStringLiteral("N1"));
  // Day number 0 means no date: the field has to stay empty while the run number beside it is
  // still shown.
  LInfo.SetRunDate(0);
  GetRawdata().AssignProperties(LInfo);
  EXPECT_EQ(FMain->StatusText(QStringLiteral("StatusTestDate")), QString());
  EXPECT_EQ(FMain->StatusText(QStringLiteral("StatusTestNum")), QStringLiteral("N1"));
  EXPECT_EQ(FMain->StatusText(QStringLiteral("StatusVersion")), QStringLiteral("ver 1.1.5.62"));
}

// ---------------------------------------------------------------------------

TEST_F(MainWindowTest, ManualFormatPanel) {
  ClipboardPlate(QStringLiteral("plate_3tube.txt"));
  Act("ActionPaste")->trigger();
  Act("ActionFmtManual")->trigger();
  TvRawdataFmt* LPanel = FMain->vRawdataFmt();
  EXPECT_EQ(LPanel->ButtonClear()->text(), QStringLiteral("Clear All Standards"));
  EXPECT_EQ(LPanel->LabelOrientation()->text(), QStringLiteral("Standards Orientation"));
  // Both directions start as vertical (0), whatever was stored before, so that the changes below
  // can be seen.
  GetOption().SetStdDir(0);
  GetOption().SetMtrl3Dir(0);

  // Three-tube samples placed at random: one indicator lit, choices locked.
  LPanel->RadioSample()->click();
  EXPECT_EQ(LPanel->ButtonClear()->text(), QStringLiteral("Clear All Samples"));
  EXPECT_EQ(LPanel->LabelOrientation()->text(), QStringLiteral("Samples Orientation"));
  LPanel->RadioRandom()->click();
  // Directions are stored as 0 vertical, 1 horizontal and 2 random, with one value for each kind:
  // standards, and samples by tube count.
  EXPECT_EQ(GetOption().Mtrl3Dir(), 2);
  // The captions of the enabled indicators. In random direction one is lit, for the tube the next
  // click will place; in the other directions a click places a whole section, so all of them stay
  // lit.
  auto LLit = [&] {
    QStringList LOn;
    for (QLabel* LIndicator : LPanel->Indicators(LPanel->ItrPanel()))
      if (LIndicator->isEnabled()) LOn << LIndicator->text();
    return LOn;
  };
  EXPECT_EQ(LLit(), QStringList{QStringLiteral("N")});
  FMain->vRawdata()->PlaceAt(0, 0);
  EXPECT_EQ(LLit(), QStringList{QStringLiteral("A")});
  // After one of three tubes the section is incomplete. Changing the kind or closing the panel is
  // locked until it is finished or cleared.
  EXPECT_FALSE(LPanel->RadioStd()->isEnabled());
  EXPECT_FALSE(LPanel->ButtonClose()->isEnabled());
  EXPECT_TRUE(LPanel->RadioRandom()->isEnabled());
  // Clearing in the middle of a section restarts its count.
  LPanel->ButtonClear()->click();
  // All three tubes are to be placed again, so the count did not carry on from the one that was
  // cleared.
  EXPECT_EQ(GetRawdataFormater().RemainCnt(), 3);
  EXPECT_TRUE(LPanel->RadioStd()->isEnabled());
  EXPECT_EQ(GetRawdata().CellCount(), 0);
  // Three wells side by side in the top row complete one section: the indicator is back at N and
  // the choices are unlocked.
  for (int r = 0; r < 3; ++r) FMain->vRawdata()->PlaceAt(r, 0);
  EXPECT_EQ(LLit(), QStringList{QStringLiteral("N")});
  EXPECT_TRUE(LPanel->RadioStd()->isEnabled());

  // Orientation remembered per kind.
  LPanel->RadioStd()->click();
  LPanel->RadioHorizontal()->click();
  EXPECT_EQ(GetOption().StdDir(), 1);
  LPanel->RadioSample()->click();
  // Choosing a kind brings back its own direction: samples are still random although the standards
  // have been set to horizontal since.
  EXPECT_TRUE(LPanel->RadioRandom()->isChecked());
  LPanel->RadioStd()->click();
  EXPECT_TRUE(LPanel->RadioHorizontal()->isChecked());
  // In vertical or horizontal direction every indicator stays lit.
  EXPECT_EQ(LLit().size(), 4);
  FMain->vRawdata()->PlaceAt(3, 0);
  EXPECT_EQ(LLit().size(), 4);
  EXPECT_TRUE(LPanel->RadioSample()->isEnabled());

  // A stored direction outside 0..2: nothing checked, sections laid vertically.
  GetOption().SetStdDir(5);
  // Going to the samples and back makes the panel read the stored direction again; writing the
  // option alone does not go through the panel.
  LPanel->RadioSample()->click();
  LPanel->RadioStd()->click();
  EXPECT_FALSE(LPanel->RadioVertical()->isChecked());
  EXPECT_FALSE(LPanel->RadioHorizontal()->isChecked());
  EXPECT_FALSE(LPanel->RadioRandom()->isChecked());
  EXPECT_EQ(GetRawdataFormater().Direction(), mdVeritical);
}

// ---------------------------------------------------------------------------

TEST(Dialogs, TestPropertyDialog) {
  // These tests have no fixture, and the plate and options are shared by the whole run, so each
  // one that uses them resets them first.
  ResetProgram();
  TvTestPropertyDlg LDialog;
  LDialog.show();
  TPropertyFields* LFields = LDialog.Fields();
  EXPECT_FALSE(LDialog.ButtonCreate()->isEnabled());
  QTest::keyClicks(LFields->EditTestNum, QStringLiteral("T9"));
  QTest::keyClicks(LFields->EditBatchNum, QStringLiteral("B9"));
  QTest::keyClick(LFields->EditOperator, Qt::Key_Return);  // one text empty: nothing happens
  EXPECT_TRUE(LDialog.isVisible());
  EXPECT_FALSE(GetRawdata().HasProperties());
  QTest::keyClicks(LFields->EditOperator, QStringLiteral("Lee"));
  QTest::keyClick(LFields->EditOperator, Qt::Key_Return);
  EXPECT_EQ(LDialog.result(), QDialog::Accepted);
  EXPECT_EQ(GetRawdata().Properties().Operator(), QStringLiteral("Lee"));
  // The date field was not touched: a new dialog starts with today, stored as a day number.
  EXPECT_EQ(GetRawdata().Properties().RunDate(), DateToDayNumber(QDate::currentDate()));

  // Esc cancels and stores nothing.
  ResetProgram();
  OnNextModal([](QWidget* AModal) {
    auto* LModal = qobject_cast<TvTestPropertyDlg*>(AModal);
    QTest::keyClicks(LModal->Fields()->EditTestNum, QStringLiteral("X"));
    QTest::keyClick(AModal, Qt::Key_Escape);
  });
  // Open() blocks until the dialog closes, which is why the Esc is arranged before it. False means
  // cancelled.
  EXPECT_FALSE(TvTestPropertyDlg::Open());
  EXPECT_FALSE(GetRawdata().HasProperties());
}

TEST(Dialogs, ViewNamesEditor) {
  ResetProgram();
  GetRawdata().Paste(ReadPlate(QStringLiteral("plate_2tube.txt")));
  GetRawdata().AssignDefault(cmNil_Antigen);
  {
    TvViewNames LNames;
    LNames.show();
    // Table items are addressed by row, then column. A two-tube subject can be renamed only at its
    // first well (row 0), not at its second (row 1).
    EXPECT_TRUE(LNames.Grid()->item(0, 0)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(LNames.Grid()->item(1, 0)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(LNames.Grid()->item(0, 5)->flags() & Qt::ItemIsEditable);  // a standard
    // Column first here: (0, 2) is the first well of subject 2. Edits collect in the dialog, and
    // Cancel leaves the plate's "ID 2" alone.
    LNames.NameEdited(0, 2, QStringLiteral("NEW"));
    LNames.NameEdited(0, 2, QString());  // an emptied editor keeps the last name
    EXPECT_EQ(LNames.CellIDs().value(TMatPoint{0, 2}), QStringLiteral("NEW"));
    LNames.ButtonCancel()->click();
  }
  EXPECT_EQ(GetRawdata().IDArray()[1], QStringLiteral("ID 2"));
  {
    TvViewNames LNames;
    LNames.show();
    LNames.ButtonOk()->click();  // no edit: nothing written
    EXPECT_FALSE(LNames.Changed());
  }
  {
    TvViewNames LNames;
    LNames.show();
    LNames.EditPrefix()->setFocus();
    QTest::keyClicks(LNames.EditPrefix(), QStringLiteral("S-"));
    // Esc in the prefix box works in steps: with text in it, it only empties the box. The prefix
    // in use then shows as the placeholder.
    QTest::keyClick(LNames.EditPrefix(), Qt::Key_Escape);  // empties the box, keeps the dialog
    EXPECT_TRUE(LNames.isVisible());
    EXPECT_EQ(LNames.EditPrefix()->text(), QString());
    EXPECT_EQ(LNames.EditPrefix()->placeholderText(), QStringLiteral("ID "));
    QTest::keyClicks(LNames.EditPrefix(), QStringLiteral("S-"));
    // Return applies the prefix to the names, "ID 1" becoming "S-1", and does not close the
    // dialog. The plate gets the names only with OK.
    QTest::keyClick(LNames.EditPrefix(), Qt::Key_Return);
    EXPECT_TRUE(LNames.LabelDesc()->text().endsWith(QStringLiteral("Prefix: S-")));
    EXPECT_EQ(LNames.CellIDs().value(TMatPoint{0, 0}), QStringLiteral("S-1"));
    LNames.ButtonOk()->click();
  }
  EXPECT_EQ(GetRawdata().IDArray()[0], QStringLiteral("S-1"));
  // Only names that begin with the old prefix are changed; one typed by hand, such as "SMITH",
  // stays whole.
  EXPECT_EQ(TvViewNames::ApplyPrefix(QStringLiteral("SMITH"), QStringLiteral("ID "), QStringLiteral("P-")), QStringLiteral("SMITH"));

  // A layout without subjects has nothing to edit.
  GetRawdata().ClearSamples();
  TvViewNames LEmpty;
  EXPECT_TRUE(LEmpty.CellIDs().isEmpty());
}

TEST(Dialogs, OptionsDialog) {
  ResetProgram();
  TsvcI18n& LI18n = GetI18n();
  SetLanguage(QStringLiteral("en_US"));
  GetOption().Seti18nAssigned(false);
  LI18n.SetDateFmtIdx(2);
  const int LEnglish = LI18n.Localizer().CurrentIndex();
  {
    TvOption LOption;
    LOption.show();
    EXPECT_EQ(LOption.I18n()->ComboDateFmt()->currentIndex(), 2);
    EXPECT_LE(LOption.I18n()->ComboDateFmt()->maxVisibleItems(), 8);
    // Another language, then Cancel: back to the one in force, stored again.
    const int LKorean = static_cast<int>(LI18n.Localizer().Cultures().indexOf(TCultureInfo{QStringLiteral("ko_KR"), {}}));
    LOption.I18n()->ComboLang()->setCurrentIndex(LKorean);
    // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the user,
    // so the test emits it. The new language is in force at once, before OK, and so Cancel has to
    // put the old one back.
    Q_EMIT LOption.I18n()->ComboLang()->activated(LKorean);
    EXPECT_EQ(LI18n.Culture().Name, QStringLiteral("ko_KR"));
    LOption.ButtonCancel()->click();
    EXPECT_EQ(LI18n.Culture().Name, QStringLiteral("en_US"));
    EXPECT_EQ(LI18n.CultureIdx(), LEnglish);
    EXPECT_FALSE(GetOption().i18nAssigned());
  }
  {
    // A date order picked, then Esc: it stays, i18nAssigned does not change.
    TvOption LOption;
    OnNextModal([&](QWidget* AModal) {
      // A date order also takes effect when picked, but unlike the language it is not taken back
      // when the dialog is dismissed.
      Q_EMIT LOption.I18n()->ComboDateFmt()->activated(0);
      QTest::keyClick(AModal, Qt::Key_Escape);
    });
    EXPECT_EQ(LOption.exec(), QDialog::Rejected);
    EXPECT_EQ(LI18n.DateFmtIdx(), 0);
    EXPECT_FALSE(GetOption().i18nAssigned());
  }
  {
    // Enter in the language box confirms.
    TvOption LOption;
    OnNextModal([&](QWidget*) { QTest::keyClick(LOption.I18n()->ComboLang(), Qt::Key_Return); });
    EXPECT_EQ(LOption.exec(), QDialog::Accepted);
    // Confirming marks the language as chosen even when it was not changed; Cancel and Esc above
    // leave the mark off.
    EXPECT_TRUE(GetOption().i18nAssigned());
  }
}

TEST(Dialogs, AboutVersion) {
  // Four parts give the version with release and build; with only three, the third is left out as
  // well.
  EXPECT_EQ(TvAbout::VersionText(QStringLiteral("1.1.5.62")), QStringLiteral("1.1 (Release: 5,Build: 62)"));
  EXPECT_EQ(TvAbout::VersionText(QStringLiteral("1.1.5")), QStringLiteral("1.1"));
  TvAbout LAbout;
  EXPECT_TRUE(LAbout.LabelVer()->text().contains(QStringLiteral("Version 1.1 (Release: 5,Build: 62)")));
}

TEST(Dialogs, StartUpWithAndWithoutAFileToOpen) {
  // A first start (no language chosen yet): the options dialog comes first.
  // Then the file the program was given opens in place of the new-test
  // dialog, opened or not, and a test the copy that ran before saved is
  // only mentioned beside it, or offered when no file was given.
  const QString LTwoTube = QStringLiteral(TAVRIX_TEST_DATA "/example_2tube.zvd");
  const QString LThreeTube = QStringLiteral(TAVRIX_TEST_DATA "/example_3tube.zvd");
  const QString LMissing = ScratchPath(QStringLiteral("missing.zvd"));
  // The form in which the copy that ran before reports where it put its unsaved test: "saved " and
  // the path.
  const QString LSaved = QStringLiteral("saved ") + LThreeTube;
  const QString LNewTest = QStringLiteral("TvTestPropertyDlg");
  // One start of the program: what it was given, how the questions are answered, and which
  // dialogs, messages and title must follow, in order.
  struct TCase {
    const char* Name;
    QString File;
    QString Answer;
    QList<bool> Answers;  // to the questions asked
    QStringList Dialogs;  // after the options dialog
    QList<QMessageBox::Icon> Messages;
    QString Title;
  };
  const TCase LCases[] = {
      {"nothing", {}, {}, {}, {LNewTest}, {}, QStringLiteral("Untitled test[*] \u2013 Tavrin")},
      {"a test", LTwoTube, {}, {}, {}, {}, QStringLiteral("example_2tube.zvd[*] \u2013 Tavrin")},
      {"a missing file", LMissing, {}, {}, {}, {QMessageBox::Critical}, QStringLiteral("Untitled test[*] \u2013 Tavrin")},
      {"a recovered test, opened",
       {},
       LSaved,
       {true},
       {},
       {QMessageBox::Warning},
       QStringLiteral("example_3tube.zvd[*] \u2013 Tavrin")},
      {"a recovered test, not opened",
       {},
       LSaved,
       {false},
       {LNewTest},
       {QMessageBox::Warning},
       QStringLiteral("Untitled test[*] \u2013 Tavrin")},
      {"a test and a recovered one",
       LTwoTube,
       LSaved,
       {},
       {},
       {QMessageBox::Information},
       QStringLiteral("example_2tube.zvd[*] \u2013 Tavrin")},
  };
  for (const TCase& LCase : LCases) {
    SCOPED_TRACE(LCase.Name);
    ResetProgram();
    GetOption().Seti18nAssigned(false);
    for (const bool LYes : LCase.Answers) TMessages::QueueAnswer(LYes);
    // Answers every dialog as it opens: OK to the options, Esc to the rest.
    QStringList LDialogs;
    // The start-up dialogs block in event loops of their own. A repeating timer still fires inside
    // those, so it can answer each dialog as it comes up.
    QTimer LAnswering;
    LAnswering.setInterval(20);
    QObject::connect(&LAnswering, &QTimer::timeout, [&] {
      QWidget* LModal = QApplication::activeModalWidget();
      if (!LModal) return;
      // Noted on each tick that finds a dialog, so one that does not close at its first answer is
      // listed twice and fails the comparison below.
      LDialogs << QString::fromLatin1(LModal->metaObject()->className());
      if (auto* LOption = qobject_cast<TvOption*>(LModal))
        LOption->ButtonOk()->click();
      else
        QTest::keyClick(LModal, Qt::Key_Escape);
    });
    LAnswering.start();
    TvMain LMain;
    // Has to come before show(), so that the file and the answer are in place when the start-up
    // sequence runs.
    LMain.SetStart(LCase.File, LCase.Answer);
    LMain.show();
    // The sequence runs from this timer, dialogs and all.
    const QTimer* LStart = LMain.findChild<QTimer*>(QStringLiteral("TimerInit"));
    ASSERT_NE(LStart, nullptr);
    // The timer stays active until the sequence has run through its dialogs, so its stopping marks
    // the end.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !LStart->isActive(); }, 30000));
    EXPECT_EQ(LDialogs, QStringList{QStringLiteral("TvOption")} + LCase.Dialogs);
    QList<QMessageBox::Icon> LMessages;
    for (const TMessages::TShown& LShown : TMessages::TakeShown()) LMessages << LShown.Icon;
    EXPECT_EQ(LMessages, LCase.Messages);
    EXPECT_EQ(LMain.windowTitle(), LCase.Title);
    // Results are there exactly when a file was opened, since opening calculates; an untitled test
    // has none.
    EXPECT_EQ(GetStdCalc().HasResult(), !LCase.Title.startsWith(QLatin1String("Untitled")));
    EXPECT_TRUE(GetOption().i18nAssigned());
    // Ends the case without a question about saving, which nothing here would answer.
    LMain.CloseWithoutAsking();
  }
}

TEST(Dialogs, LanguageSwitchRetranslatesAndKeepsTheDecimalSeparator) {
  ResetProgram();
  TvMain LMain;
  LMain.SetStartupDialogs(false);
  LMain.show();
  TvOption LOption(&LMain);
  // German writes decimals with a comma, so a separator that followed the language would show up
  // as a difference here.
  const QChar LDecimal = FormatSettings().DecimalSeparator;
  SetLanguage(QStringLiteral("de_DE"));
  EXPECT_EQ(LMain.Action(QStringLiteral("ActionCalc"))->iconText(), QStringLiteral("Berechnen"));
  // Embedded views and open dialogs follow as well, the date samples included.
  QStringList LLabels;
  for (const QLabel* LLabel : LMain.findChildren<QLabel*>()) LLabels << LLabel->text();
  EXPECT_TRUE(LLabels.contains(QStringLiteral("Korrelationskoeffizient:")));
  EXPECT_TRUE(LLabels.contains(QStringLiteral("Berechnete Kurve:")));
  EXPECT_EQ(LOption.ButtonCancel()->text(), QStringLiteral("&Abbrechen"));
  auto* LDates = LOption.findChild<QComboBox*>(QStringLiteral("ComboDateFmt"));
  QStringList LShown;
  for (int i = 0; i < LDates->count(); ++i) LShown << LDates->itemText(i);
  EXPECT_EQ(LShown, GetI18n().FmtedDates());
  EXPECT_EQ(FormatSettings().DecimalSeparator, LDecimal);
  EXPECT_EQ(GetRawdata().Properties().DecimalSeparator(), LDecimal);
  SetLanguage(QStringLiteral("ko_KR"));
  EXPECT_EQ(LMain.Action(QStringLiteral("ActionCalc"))->iconText(), QStringLiteral("계산"));
  // The full text carries the shortcut letter in brackets after the Korean word; the icon text is
  // the word alone.
  EXPECT_EQ(LMain.Action(QStringLiteral("ActionCalc"))->text(), QStringLiteral("계산(&C)"));
  // The language is shared by the whole run, and other tests compare English texts.
  SetLanguage(QStringLiteral("en_US"));
  EXPECT_EQ(LMain.Action(QStringLiteral("ActionCalc"))->iconText(), QStringLiteral("Calculate"));
  LMain.CloseWithoutAsking();
}

// A long name never pushes the plate's last columns out of the names
// window on a small screen: it is shortened there, whole in its tool tip.
TEST(Dialogs, ViewNamesKeepsEveryColumnInViewWithLongNames) {
  ResetProgram();
  GetRawdata().Paste(ReadPlate(QStringLiteral("plate_2tube.txt")));
  GetRawdata().AssignDefault(cmNil_Antigen);
  const QString LLong = QStringLiteral("Maria Dolores Fernandez-Castellano de la Vega");
  // The position of the first subject's name, reused below both as (column, row) for the plate and
  // as (row, column) for the table.
  const auto LFirst = GetRawdata().MatIDArray().constFirst().first;
  GetRawdata().SetMatIDs(LFirst.c, LFirst.r, LLong);
  QWidget LWindow;  // on the small screen
  LWindow.setGeometry(QRect(QPoint(0, 0), QSize(1024, 700)));
  TvViewNames LNames(&LWindow);
  LNames.show();
  QApplication::processEvents();
  const QTableWidget* LGrid = LNames.Grid();
  int LColumns = 0;
  for (int c = 0; c < LGrid->columnCount(); ++c) LColumns += LGrid->columnWidth(c);
  // Columns no wider in sum than the visible area mean that nothing has to be scrolled sideways.
  EXPECT_LE(LColumns, LGrid->viewport()->width());
  // The screen is 1024 wide from 0, and right() is the last pixel inside the frame, hence 1023.
  EXPECT_LE(LNames.frameGeometry().right(), 1023);
  EXPECT_EQ(LGrid->item(LFirst.r, LFirst.c)->toolTip(), LLong);
  // Typed longer still: the same.
  LNames.NameEdited(LFirst.c, LFirst.r, LLong + LLong);
  QApplication::processEvents();
  LColumns = 0;
  for (int c = 0; c < LGrid->columnCount(); ++c) LColumns += LGrid->columnWidth(c);
  EXPECT_LE(LColumns, LGrid->viewport()->width());
  LNames.ButtonCancel()->click();
}
