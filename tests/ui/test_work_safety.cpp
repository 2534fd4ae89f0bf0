// Nothing lost, nothing ambiguous: the modified state and its questions,
// undo and redo step by step, layouts without values, and results that
// cannot be misread (an invalid run, INDETERMINATE, dates, patient identity).
#include "core/calc/standards.h"
#include "core/calc/subjects.h"
#include "core/history/run_record.h"
#include "core/plate/plate.h"
#include "core/results/release.h"
#include "core/results/report_data.h"
#include "core/results/results.h"
#include "core/services.h"
#include "core/settings/localisation.h"
#include "document/test_document.h"
#include "report/report_document.h"
#include "ui/dialogs.h"
#include "ui/main_window.h"
#include "ui/names_editor.h"
#include "ui/plate_grid.h"
#include "ui/reason_dialog.h"
#include "ui/subjects_view.h"
#include "ui/test_properties_dialog.h"
#include "ui/test_properties_panel.h"
#include "ui_support.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

const QString AskSave = QStringLiteral("The current test has changes that are not saved. Save them first?");

QStringList Shown() {
  QStringList LTexts;
  for (const TMessages::TShown& LShown : TMessages::TakeShown()) LTexts << LShown.Text;
  return LTexts;
}

class WorkSafetyTest : public TMainWindowFixture {
 protected:
  // New Test, its properties dialog closed without a change.
  void NewTest() {
    OnNextModal([](QWidget* AModal) { AModal->close(); });
    Act("ActionNewTest")->trigger();
  }
  void Paste(const QString& APlate) {
    ClipboardPlate(APlate);
    Act("ActionPaste")->trigger();
  }
  // A saved, calculated test, opened again as a user would find it.
  QString SavedTest() {
    Paste(QStringLiteral("plate_2tube.txt"));
    Act("ActionFmt2Item")->trigger();
    SetRunProperties(GetRawdata(), 2026, 12, 1, QStringLiteral("R-2612"), QStringLiteral("K7731"), QStringLiteral("J. Park"));
    Act("ActionCalc")->trigger();
    const QString LFile = ScratchPath(QStringLiteral("saved.zvd"));
    TFileDialogs::QueueFileName(LFile);
    Act("ActionSaveAs")->trigger();
    TFileDialogs::QueueFileName(LFile);
    Act("ActionOpen")->trigger();
    Shown();
    TFileDialogs::TakeRequests();
    return LFile;
  }
};

}  // namespace

// Every change a user can make marks the test modified, and closing then
// asks; the file keeps its content until the user saves.
TEST_F(WorkSafetyTest, EveryChangeIsAskedAboutBeforeClosing) {
  struct TCase {
    const char* Name;
    std::function<void(TvMain&)> Change;
  };
  const TCase LCases[] = {
      {"a well edited after Calculate", [](TvMain&) { GetRawdata().SetMatValues(0, 0, QStringLiteral("0.999")); }},
      {"test properties",
       [](TvMain&) {
         TGeneralInfo LInfo = GetRawdata().Properties();
         LInfo.SetOperator(QStringLiteral("Someone Else"));
         GetRawdata().AssignProperties(LInfo);
       }},
      {"a subject renamed in View Names",
       [](TvMain& AMain) {
         OnNextModal([](QWidget* AModal) {
           auto* LNames = qobject_cast<TvViewNames*>(AModal);
           ASSERT_NE(LNames, nullptr);
           LNames->NameEdited(0, 0, QStringLiteral("P-0007"));
           LNames->EditCompleted();
           LNames->ButtonOk()->click();
         });
         AMain.Action(QStringLiteral("ActionFmtViewNames"))->trigger();
       }},
      {"the layout", [](TvMain& AMain) { AMain.Action(QStringLiteral("ActionFmt3Item"))->trigger(); }},
  };
  for (const TCase& LCase : LCases) {
    const QString LFile = SavedTest();
    const QByteArray LSaved = [&] {
      QFile f(LFile);
      f.open(QIODevice::ReadOnly);
      return f.readAll();
    }();
    EXPECT_FALSE(FMain->Document()->IsModified()) << LCase.Name;
    LCase.Change(*FMain);
    EXPECT_TRUE(FMain->Document()->IsModified()) << LCase.Name;
    EXPECT_TRUE(FMain->windowTitle().contains(QStringLiteral("[*]"))) << LCase.Name;
    EXPECT_TRUE(FMain->isWindowModified()) << LCase.Name;
    TMessages::QueueSaveAnswer(TMessages::TSaveAnswer::Cancel);
    EXPECT_FALSE(FMain->close()) << LCase.Name;
    EXPECT_EQ(Shown(), QStringList{AskSave}) << LCase.Name;
    QFile LNow(LFile);
    ASSERT_TRUE(LNow.open(QIODevice::ReadOnly));
    EXPECT_EQ(LNow.readAll(), LSaved) << LCase.Name;
    // Don't Save lets the window go; the next case starts afresh.
    TMessages::QueueSaveAnswer(TMessages::TSaveAnswer::Discard);
    EXPECT_TRUE(FMain->close()) << LCase.Name;
    Shown();
    FMain->show();
  }
}

// An opened test that was not touched asks nothing; a new, pasted plate
// asks before New Test, Clear All and Open replace it.
TEST_F(WorkSafetyTest, OnlyAModifiedTestAsks) {
  SavedTest();
  Act("ActionClearTest")->trigger();
  EXPECT_TRUE(Shown().isEmpty());
  Act("ActionUndo")->trigger();  // back to the opened test, unmodified
  EXPECT_FALSE(FMain->Document()->IsModified());
  TFileDialogs::QueueFileName(QString());  // the Open dialog is cancelled
  Act("ActionOpen")->trigger();
  EXPECT_TRUE(Shown().isEmpty());
  EXPECT_EQ(TFileDialogs::TakeRequests().size(), 1);
  EXPECT_TRUE(FMain->close());
  EXPECT_TRUE(Shown().isEmpty());

  FMain->show();
  NewTest();
  Shown();
  Paste(QStringLiteral("plate_2tube.txt"));
  Act("ActionFmt2Item")->trigger();  // laid out, not calculated
  const QByteArray LPlate = GetRawdata().SaveToBytes(true);
  for (const char* LCommand : {"ActionNewTest", "ActionClearTest", "ActionOpen"}) {
    TMessages::QueueSaveAnswer(TMessages::TSaveAnswer::Cancel);
    Act(LCommand)->trigger();
    EXPECT_EQ(Shown(), QStringList{AskSave}) << LCommand;
    EXPECT_EQ(GetRawdata().SaveToBytes(true), LPlate) << LCommand;
    EXPECT_TRUE(TFileDialogs::TakeRequests().isEmpty()) << LCommand;
  }
}

// A paste that is refused (seven rows) leaves the test exactly as it was.
TEST_F(WorkSafetyTest, ARefusedPasteChangesNothing) {
  Paste(QStringLiteral("plate_2tube.txt"));
  Act("ActionFmt2Item")->trigger();
  Act("ActionCalc")->trigger();
  const QByteArray LBefore = GetRawdata().SaveToBytes(true);
  const int LSteps = FMain->Document()->UndoStack()->count();
  QStringList LSeven = ReadPlate(QStringLiteral("plate_3tube.txt")).mid(0, 7);
  QApplication::clipboard()->setText(LSeven.join(QStringLiteral("\r\n")));
  Act("ActionPaste")->trigger();
  EXPECT_EQ(Shown().size(), 1);  // why it was refused
  EXPECT_EQ(GetRawdata().SaveToBytes(true), LBefore);
  EXPECT_TRUE(GetStdCalc().HasResult());
  EXPECT_EQ(FMain->Document()->UndoStack()->count(), LSteps);
}

// A layout file lays out the plate that is there; its own values never
// come in.
TEST_F(WorkSafetyTest, ALayoutFileBringsNoValues) {
  Paste(QStringLiteral("plate_3tube.txt"));
  Act("ActionFmt3Item")->trigger();
  GetRawdata().SetMatIDs(0, 0, QStringLiteral("FROM LAYOUT"));
  const QString LLayout = ScratchPath(QStringLiteral("three.zvf"));
  GetRawdata().SaveToFile(LLayout, false);
  const QStringList LLayoutIDs = GetRawdata().IDArray();

  Paste(QStringLiteral("plate_2tube.txt"));
  const QStringList LValues = GetRawdata().SeedText().split(QLatin1Char('\n'));
  TFileDialogs::QueueFileName(LLayout);
  Act("ActionFmtLoad")->trigger();
  EXPECT_TRUE(Shown().isEmpty());
  EXPECT_EQ(GetRawdata().SeedText().split(QLatin1Char('\n')), LValues);  // this plate's values
  EXPECT_EQ(GetRawdata().IDArray(), LLayoutIDs);                         // that layout
  EXPECT_EQ(GetRawdata().MatMaterials(0, 0), QStringLiteral("1N"));
  EXPECT_EQ(GetRawdata().MatValues(0, 0), ReadPlate(QStringLiteral("plate_2tube.txt"))[0].section(QLatin1Char('\t'), 0, 0));
  EXPECT_EQ(FMain->Document()->UndoStack()->undoText(), QStringLiteral("Load layout"));

  // A layout for another plate width is refused and changes nothing.
  QStringList LNarrow = ReadPlate(QStringLiteral("plate_2tube.txt"));
  for (QString& LLine : LNarrow) LLine = LLine.section(QLatin1Char('\t'), 0, 9);
  GetRawdata().Paste(LNarrow);
  const QByteArray LBefore = GetRawdata().SaveToBytes(true);
  TFileDialogs::QueueFileName(LLayout);
  Act("ActionFmtLoad")->trigger();
  const QStringList LErrors = Shown();
  ASSERT_EQ(LErrors.size(), 1);
  EXPECT_TRUE(LErrors[0].contains(QStringLiteral("12 columns; this plate has 10"))) << LErrors[0].toStdString();
  EXPECT_EQ(GetRawdata().SaveToBytes(true), LBefore);
}

// Undo and redo, step by step, back to the saved state.
TEST_F(WorkSafetyTest, UndoAndRedoStepByStep) {
  const QString LFile = SavedTest();
  QList<QByteArray> LStates{GetRawdata().SaveToBytes(true)};
  struct TStep {
    const char* Name;  // the step as Undo names it
    std::function<void()> Do;
  };
  const TStep LSteps[] = {
      {"Edit well A1", [] { GetRawdata().SetMatValues(0, 0, QStringLiteral("1.234")); }},
      {"Change test properties",
       [] {
         TGeneralInfo LInfo = GetRawdata().Properties();
         LInfo.SetRunNumber(QStringLiteral("R-9"));
         GetRawdata().AssignProperties(LInfo);
       }},
      {"Rename subjects", [] { GetRawdata().SetMatIDs(0, 2, QStringLiteral("P-0002")); }},
      {"Default layout", [this] { Act("ActionFmt3Item")->trigger(); }},
      {"Clear All", [this] { Act("ActionClearTest")->trigger(); }},
      {"Paste", [this] { Paste(QStringLiteral("plate_3tube.txt")); }},
  };
  for (const TStep& LStep : LSteps) {
    TMessages::QueueSaveAnswer(TMessages::TSaveAnswer::Discard);  // Clear All on a modified test asks
    LStep.Do();
    Shown();
    LStates << GetRawdata().SaveToBytes(true);
    EXPECT_EQ(FMain->Document()->UndoStack()->undoText(), QString::fromUtf8(LStep.Name));
    EXPECT_TRUE(Act("ActionUndo")->text().endsWith(QString::fromUtf8(LStep.Name)));
  }
  for (int i = LStates.size() - 2; i >= 0; --i) {
    Act("ActionUndo")->trigger();
    EXPECT_EQ(GetRawdata().SaveToBytes(true), LStates[i]) << "after undoing step " << i + 1;
    EXPECT_FALSE(GetStdCalc().HasResult()) << "undo brought back results at " << i;
  }
  // Back at the saved state: nothing to save, the title unmarked.
  EXPECT_FALSE(FMain->Document()->IsModified());
  EXPECT_FALSE(FMain->isWindowModified());
  EXPECT_FALSE(Act("ActionUndo")->isEnabled());
  for (int i = 1; i < LStates.size(); ++i) {
    Act("ActionRedo")->trigger();
    EXPECT_EQ(GetRawdata().SaveToBytes(true), LStates[i]) << "after redoing step " << i;
  }
  EXPECT_TRUE(FMain->Document()->IsModified());
  // The keys: Ctrl+Z undoes, Ctrl+Shift+Z and Ctrl+Y redo.
  QTest::keyClick(FMain.get(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(GetRawdata().SaveToBytes(true), LStates[LStates.size() - 2]);
  QTest::keyClick(FMain.get(), Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(GetRawdata().SaveToBytes(true), LStates.last());
  QTest::keyClick(FMain.get(), Qt::Key_Z, Qt::ControlModifier);
  QTest::keyClick(FMain.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(GetRawdata().SaveToBytes(true), LStates.last());
  Q_UNUSED(LFile);
}

// A calculated test's change says why: Undo asks first (cancelled, nothing
// is undone), and the reason dialog takes a reason from its list, with
// words where they are needed, before OK closes it.
TEST_F(WorkSafetyTest, AChangeToACalculatedTestSaysWhy) {
  SavedTest();
  TMessages::TakeReasonsAsked();
  // A well edited, the reason cancelled: the value is back, and the results
  // never left.
  QSignalSpy LResults(FMain->Document(), &TTestDocument::ResultsChanged);
  const QString LWas = GetRawdata().MatValues(0, 0);
  TMessages::QueueReason(QString());
  GetRawdata().SetMatValues(0, 0, QStringLiteral("0.999"));
  EXPECT_EQ(GetRawdata().MatValues(0, 0), LWas);
  EXPECT_TRUE(GetStdCalc().HasResult());
  EXPECT_TRUE(FMain->AnalyzeTabShown());
  EXPECT_EQ(LResults.size(), 0) << "the results were taken off the screen while the reason was asked";
  EXPECT_EQ(TMessages::TakeReasonsAsked().size(), 1);
  TMessages::QueueReason(QStringLiteral("Test details corrected"));
  TGeneralInfo LInfo = GetRawdata().Properties();
  LInfo.SetRunNumber(QStringLiteral("R-2613"));
  GetRawdata().AssignProperties(LInfo);
  ASSERT_TRUE(GetStdCalc().HasResult());  // properties keep the results
  TMessages::QueueReason(QString());
  Act("ActionUndo")->trigger();
  EXPECT_EQ(GetRawdata().Properties().RunNumber(), QStringLiteral("R-2613")) << "cancelled: not undone";
  QStringList LAsked = TMessages::TakeReasonsAsked();
  ASSERT_EQ(LAsked.size(), 2);
  EXPECT_TRUE(LAsked[1].contains(QStringLiteral("\"Change test properties\" undone")))
      << LAsked[1].toStdString();
  Act("ActionUndo")->trigger();  // the standing reason
  EXPECT_EQ(GetRawdata().Properties().RunNumber(), QStringLiteral("R-2612"));

  TvReason LDialog(FMain.get(), LAsked[0], true);
  LDialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&LDialog));
  ASSERT_NE(LDialog.ComboReason(), nullptr);
  EXPECT_EQ(LDialog.ComboReason()->currentIndex(), -1);
  EXPECT_EQ(LDialog.ComboReason()->count(), ChangeReasonChoices().size());
  EXPECT_FALSE(LDialog.ButtonOk()->isEnabled());
  QTest::keyClicks(LDialog.EditReason(), QStringLiteral("A1  typed from the wrong plate"));
  EXPECT_FALSE(LDialog.ButtonOk()->isEnabled()) << "words alone are not a choice";
  LDialog.ComboReason()->setCurrentIndex(0);
  EXPECT_TRUE(LDialog.ButtonOk()->isEnabled());
  EXPECT_EQ(LDialog.Reason(), QStringLiteral("Transcription error: A1 typed from the wrong plate"));
  LDialog.ComboReason()->setCurrentIndex(LDialog.ComboReason()->count() - 1);  // Other
  EXPECT_EQ(LDialog.Reason(), QStringLiteral("A1 typed from the wrong plate"));
  LDialog.EditReason()->clear();
  EXPECT_FALSE(LDialog.ButtonOk()->isEnabled()) << "Other needs words";
  QTest::keyClick(LDialog.EditReason(), Qt::Key_Return);
  EXPECT_TRUE(LDialog.isVisible()) << "Return without a reason closes nothing";
  QTest::keyClicks(LDialog.EditReason(), QStringLiteral("pipette jammed on row A"));
  Screenshot(&LDialog, QStringLiteral("dialog-reason"));
  QTest::keyClick(LDialog.EditReason(), Qt::Key_Return);
  EXPECT_EQ(LDialog.result(), QDialog::Accepted);
  EXPECT_EQ(LDialog.Reason(), QStringLiteral("pipette jammed on row A"));
}

// A newer copy's takeover: the user hears where the unsaved test went and
// may open it.
TEST_F(WorkSafetyTest, ATakeoverTellsWhereTheTestWentAndOpensIt) {
  const QString LFile = SavedTest();
  NewTest();
  Shown();
  TMessages::QueueAnswer(true);
  FMain->ReportTakeover(QStringLiteral("saved ") + LFile);
  const QStringList LTold = Shown();
  ASSERT_EQ(LTold.size(), 1);
  EXPECT_TRUE(LTold[0].contains(QDir::toNativeSeparators(LFile)));
  EXPECT_EQ(FMain->Document()->FileName(), LFile);
  EXPECT_TRUE(GetStdCalc().HasResult());
  FMain->ReportTakeover(QStringLiteral("failed No space left on device"));
  EXPECT_TRUE(Shown().value(0).contains(QStringLiteral("No space left on device")));
}

// A run that fails QC: its values stay visible, marked everywhere as not
// for reporting.
TEST_F(WorkSafetyTest, AnInvalidRunIsMarkedEverywhere) {
  Paste(QStringLiteral("plate_qc_fail.txt"));
  Act("ActionFmt2Item")->trigger();
  SetRunProperties(GetRawdata(), 2026, 12, 1, QStringLiteral("R-1"), QStringLiteral("K-1"), QStringLiteral("J. Park"));
  Act("ActionCalc")->trigger();
  ASSERT_FALSE(GetStdCalc().Valid());
  TvCalcMtrl* LView = FMain->vCalcMtrl();
  EXPECT_TRUE(LView->InvalidBanner()->isVisible());
  EXPECT_TRUE(LView->InvalidBanner()->text().startsWith(QStringLiteral("INVALID RUN \u2013 NOT FOR REPORTING")));
  Screenshot(FMain.get(), QStringLiteral("invalid-run-window"));

  TReportOptions LOptions;
  const TReportDocument LDocument(
      TReportData::ForReport(GetRawdata(), GetStdCalc(), GetMtrlCalculator(), LOptions, cmNil_Antigen), LOptions);
  const QString LPdf = ScratchPath(QStringLiteral("invalid.pdf"));
  WriteReportPdf(LDocument, LPdf);
  // The mark is drawn across every page: red ink where a valid run has none.
  const auto LRedInk = [](const TReportDocument& ADocument, int APage) {
    const QImage LImage = ADocument.PageImage(APage, 600);
    int LRed = 0;
    for (int y = 0; y < LImage.height(); y += 2)
      for (int x = 0; x < LImage.width(); x += 2) {
        const QColor c = LImage.pixelColor(x, y);
        LRed += c.red() > 200 && c.green() < 190 && c.blue() < 190 ? 1 : 0;
      }
    return LRed;
  };
  for (int i = 0; i < LDocument.PageCount(); ++i) EXPECT_GT(LRedInk(LDocument, i), 2000) << "page " << i + 1;
  EXPECT_TRUE(PdfInfo(LPdf).contains(QStringLiteral("INVALID RUN"))) << PdfInfo(LPdf).toStdString();
  const QString LExport = MtrlExportText(GetRawdata(), GetStdCalc(), LView->Table(cmNil_Antigen));
  EXPECT_TRUE(LExport.split(QStringLiteral("\r\n")).value(4).contains(QStringLiteral("\tNo\t")));
  if (!qEnvironmentVariableIsEmpty("TAVRIX_SCREENSHOTS"))
    for (int i = 0; i < LDocument.PageCount(); ++i)
      LDocument.PageImage(i, 1240).save(
          QDir(qEnvironmentVariable("TAVRIX_SCREENSHOTS")).filePath(QStringLiteral("invalid-run-p%1.png").arg(i + 1)));

  // A valid run has no mark.
  Paste(QStringLiteral("plate_2tube.txt"));
  Act("ActionFmt2Item")->trigger();
  Act("ActionCalc")->trigger();
  EXPECT_FALSE(LView->InvalidBanner()->isVisible());
  const TReportDocument LValid(
      TReportData::ForReport(GetRawdata(), GetStdCalc(), GetMtrlCalculator(), LOptions, cmNil_Antigen), LOptions);
  EXPECT_LT(LRedInk(LValid, 0), 200);
}

// INDETERMINATE stands out like POSITIVE, in weight as well as colour.
TEST_F(WorkSafetyTest, IndeterminateStandsOut) {
  Paste(QStringLiteral("plate_2tube.txt"));
  GetRawdata().SetMatValues(0, 0, QStringLiteral("N/S"));  // subject 1's Nil: no reading
  Act("ActionFmt2Item")->trigger();
  Act("ActionCalc")->trigger();
  QTableWidget* LGrid = FMain->vCalcMtrl()->Grid(cmNil_Antigen);
  const int LLast = LGrid->columnCount() - 1;
  ASSERT_EQ(LGrid->item(0, LLast)->text(), QStringLiteral("INDETERMINATE"));
  const QFont LFont = LGrid->item(0, LLast)->font();
  EXPECT_TRUE(LFont.bold());
  EXPECT_TRUE(LFont.italic());
  EXPECT_LT(qGray(LGrid->item(0, LLast)->foreground().color().rgb()), 128);  // dark, not light grey
}

// Dates in the one order chosen in Options, everywhere.
TEST_F(WorkSafetyTest, DatesFollowTheChosenOrderEverywhere) {
  struct TCase {
    TDateFmt Order;
    const char* Date;
    const char* Label;
  };
  const TCase LCases[] = {{dfYYYYMMDD, "2026/12/01", "YYYY/MM/DD"},
                          {dfMMDDYYYY, "12/01/2026", "MM/DD/YYYY"},
                          {dfDDMMYYYY, "01/12/2026", "DD/MM/YYYY"}};
  Paste(QStringLiteral("plate_2tube.txt"));
  Act("ActionFmt2Item")->trigger();
  SetRunProperties(GetRawdata(), 2026, 12, 1, QStringLiteral("R-1"), QStringLiteral("K-1"), QStringLiteral("J. Park"));
  Act("ActionCalc")->trigger();
  for (const TCase& LCase : LCases) {
    GetI18n().SetDateFmtIdx(LCase.Order);
    GetRawdata().AssignProperties(GetRawdata().Properties());  // refreshes the status bar
    const QString LDate = QString::fromUtf8(LCase.Date);
    EXPECT_EQ(FMain->StatusText(QStringLiteral("StatusTestDate")), LDate);
    TReportOptions LOptions;
    const TReportData LData =
        TReportData::ForReport(GetRawdata(), GetStdCalc(), GetMtrlCalculator(), LOptions, cmNil_Antigen);
    EXPECT_EQ(LData.RunDate, LDate);
    EXPECT_EQ(LData.RunDateLabel, QString::fromUtf8(LCase.Label));
    const QString LExport = MtrlExportText(GetRawdata(), GetStdCalc(), FMain->vCalcMtrl()->Table(cmNil_Antigen));
    EXPECT_TRUE(LExport.contains(QStringLiteral("\t") + LDate + QStringLiteral("\t"))) << LCase.Date;
    // The property panel and dialog, and the run's name in the QC trend.
    FMain->vTestProperty()->Initialize();
    EXPECT_EQ(FMain->vTestProperty()->Fields()->DatePicker->text(), LDate);
    {
      // A new test's: today, in the same order.
      TvTestPropertyDlg LDialog(FMain.get());
      const QString LPattern = QString::fromUtf8(LCase.Label)
                                   .replace(QStringLiteral("YYYY"), QStringLiteral("yyyy"))
                                   .replace(QStringLiteral("DD"), QStringLiteral("dd"));
      EXPECT_EQ(LDialog.Fields()->DatePicker->text(), QDate::currentDate().toString(LPattern));
    }
    TRunRecord LRun;
    LRun.RunNumber = QStringLiteral("R-1");
    LRun.RunDate = QDate(2026, 12, 1);
    EXPECT_EQ(LRun.Label(), QStringLiteral("R-1 (%1)").arg(LDate));
    const QString LPdf = ScratchPath(QStringLiteral("dates.pdf"));
    WriteReportPdf(TReportDocument(LData, LOptions), LPdf);
    const QString LText = PdfText(LPdf);
    EXPECT_TRUE(LText.contains(LDate) && LText.contains(QStringLiteral("(%1)").arg(QString::fromUtf8(LCase.Label))))
        << LCase.Date;
  }
  // The test file keeps its one form, whatever is shown.
  EXPECT_TRUE(SavedText(GetRawdata(), true).contains(QStringLiteral("RunDate=01/12/2026")));
  GetI18n().SetDateFmtIdx(dfDDMMYYYY);
}

// The subject's name is on the plate, its PDF carries run and name, and a
// prefix never lands in front of a name the operator typed.
TEST_F(WorkSafetyTest, PatientIdentity) {
  Paste(QStringLiteral("plate_2tube.txt"));
  Act("ActionFmt2Item")->trigger();
  SetRunProperties(GetRawdata(), 2026, 12, 1, QStringLiteral("R-2612"), QStringLiteral("K-1"), QStringLiteral("J. Park"));
  GetRawdata().SetMatIDs(0, 0, QStringLiteral("Maria Fernandez-Castellano"));
  const TWellPicture LNil = TPlatePicture::WellOf(GetRawdata(), 0, 0);
  const TWellPicture LTBAg = TPlatePicture::WellOf(GetRawdata(), 0, 1);
  EXPECT_EQ(LNil.Name, QStringLiteral("Maria Fernandez-Castellano"));
  EXPECT_EQ(LTBAg.Name, LNil.Name);  // on every tube of the subject
  const QVariant LTip = FMain->vRawdata()->Model()->data(FMain->vRawdata()->Model()->index(1, 0), Qt::ToolTipRole);
  EXPECT_EQ(LTip.toString(), QStringLiteral("1A \u2013 Maria Fernandez-Castellano"));
  Screenshot(FMain.get(), QStringLiteral("names-on-plate"));

  Act("ActionCalc")->trigger();
  TReportOptions LOptions;
  LOptions.Type = TReportOptions::rtIndividual;
  const TReportData LData = TReportData::ForReport(GetRawdata(), GetStdCalc(), GetMtrlCalculator(), LOptions, cmNil_Antigen);
  QTemporaryDir LFolder;
  const QStringList LNames = ReportPdfFileNames(LData, LOptions, LFolder.path(), QString());
  EXPECT_EQ(QFileInfo(LNames[0]).fileName(), QStringLiteral("R-2612 Maria Fernandez-Castellano.pdf"));
  EXPECT_EQ(QFileInfo(LNames[1]).fileName(), QStringLiteral("R-2612 ID 2.pdf"));

  struct TCase {
    const char* Name;
    const char* Expected;
  };
  const TCase LCases[] = {{"ID 7", "S-7"}, {"SMITH", "SMITH"}, {"ID 7b", "ID 7b"}, {"ID ", "ID "}, {"ID 12", "S-12"}};
  for (const TCase& LCase : LCases)
    EXPECT_EQ(TvViewNames::ApplyPrefix(QString::fromUtf8(LCase.Name), QStringLiteral("ID "), QStringLiteral("S-")),
              QString::fromUtf8(LCase.Expected))
        << LCase.Name;
}
