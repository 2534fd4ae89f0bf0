// Every window and dialog in every shipped language, in a window of
// 1024 x 700 and of 1920 x 1080: no text may be cut (see text_fit.h), and the
// larger window's room goes to the plate and the tables. The pictures are
// saved when TAVRIX_SCREENSHOTS names a folder.
#include <QLineEdit>
#include <QPushButton>
#include "core/history/history_store.h"
#include "core/plate/plate.h"
#include "core/services.h"
#include "core/settings/options.h"
#include "document/test_document.h"
#include "text_fit.h"
#include "ui/about_dialog.h"
#include "ui/dialogs.h"
#include "ui/history_link.h"
#include "ui/history_window.h"
#include "ui/main_window.h"
#include "ui/manual_layout_panel.h"
#include "ui/names_editor.h"
#include "ui/options_dialog.h"
#include "ui/plate_grid.h"
#include "ui/plate_import_dialog.h"
#include "ui/reason_dialog.h"
#include "ui/report_dialog.h"
#include "ui/sign_dialog.h"
#include "ui/subjects_view.h"
#include "ui/test_properties_dialog.h"
#include "ui_support.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFont>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

struct TScreen {
  QString Name;
  QRect Area;
};

// The two screens of the test platform (see test_main.cpp); under another
// platform, areas of those sizes on the primary screen.
QList<TScreen> Screens() {
  QList<TScreen> LScreens;
  for (const QSize LSize : {QSize(1024, 700), QSize(1920, 1080)}) {
    QRect LArea(QGuiApplication::primaryScreen()->availableGeometry().topLeft(), LSize);
    for (const QScreen* LScreen : QGuiApplication::screens())
      if (LScreen->availableGeometry().size() == LSize) LArea = LScreen->availableGeometry();
    LScreens << TScreen{QStringLiteral("%1x%2").arg(LSize.width()).arg(LSize.height()), LArea};
  }
  return LScreens;
}

// Long names, as a laboratory's sample numbers are.
void NameSubjects() {
  // Two of one family, as a ward's list has them.
  const QStringList LNames = {QStringLiteral("TB-2026-000417"), QStringLiteral("PATIENT 0042-B"),
                              QStringLiteral("SEOUL-LAB-7731"), QStringLiteral("KIM Min-ji"),
                              QStringLiteral("KIM Min-su")};
  int i = 0;
  for (const auto& [LWell, LName] : GetRawdata().MatIDArray()) {
    if (i >= LNames.size()) break;
    GetRawdata().SetMatIDs(LWell.c, LWell.r, LNames[i++]);
  }
}

class TextFit : public ::testing::Test {
 protected:
  void TearDown() override {
    SetLanguage(QStringLiteral("en_US"));
    QApplication::setFont(FBaseFont);
  }
  void Expect(QWidget* AWindow, const QString& AState) {
    // The window measured, or the main window it opens over.
    auto* LMain = qobject_cast<TvMain*>(AWindow);
    if (!LMain && AWindow->parentWidget()) LMain = qobject_cast<TvMain*>(AWindow->parentWidget()->window());
    Settle(AWindow, LMain);
    const QString LTag = QStringLiteral("fit-%1-%2-%3").arg(AState, FCulture, FScreen.Name);
    const QStringList LCut = CutTexts(AWindow, FScreen.Area);
    EXPECT_TRUE(LCut.isEmpty()) << LTag.toStdString() << ":\n" << LCut.join(QLatin1Char('\n')).toStdString();
    Screenshot(AWindow, LTag);
  }
  // A dialog as it opens over the main window.
  void ExpectDialog(QDialog& ADialog, const QString& AState) {
    ADialog.show();
    Expect(&ADialog, AState);
    ADialog.close();
  }
  void Trigger(TvMain& AMain, const char* AAction) {
    AMain.Action(QString::fromLatin1(AAction))->trigger();
    QApplication::processEvents();
  }
  void ExpectEveryWindow();
  const QFont FBaseFont = QApplication::font();
  QString FCulture;
  TScreen FScreen;
};

}  // namespace

// The main window in each of its states and every dialog, in FCulture on
// FScreen.
void TextFit::ExpectEveryWindow() {
  ResetProgram();
  SetLanguage(FCulture);
  TvMain LMain;
  LMain.SetStartupDialogs(false);
  LMain.setGeometry(FScreen.Area);
  LMain.show();
  Expect(&LMain, QStringLiteral("main-empty"));
  ClipboardPlate(QStringLiteral("plate_2tube.txt"));
  Trigger(LMain, "ActionPaste");
  Expect(&LMain, QStringLiteral("main-pasted"));
  Trigger(LMain, "ActionFmt3Item");
  Expect(&LMain, QStringLiteral("main-laidout-3tube"));
  Trigger(LMain, "ActionTestProperty");
  Expect(&LMain, QStringLiteral("main-property"));
  Trigger(LMain, "ActionTestProperty");
  Expect(&LMain, QStringLiteral("main-banner"));

  // The manual layout panel in each of its forms.
  Trigger(LMain, "ActionFmtManual");
  Expect(&LMain, QStringLiteral("main-manual-standards"));
  TvRawdataFmt* LFmt = LMain.vRawdataFmt();
  LFmt->RadioSample()->click();
  LFmt->RadioM3()->click();
  Expect(&LMain, QStringLiteral("main-manual-3tube"));
  LFmt->RadioM2()->click();
  Expect(&LMain, QStringLiteral("main-manual-2tube"));
  LFmt->RadioStd()->click();
  Trigger(LMain, "ActionFmtManual");

  // Results of either kit, with long names.
  Trigger(LMain, "ActionFmt2Item");
  NameSubjects();
  Trigger(LMain, "ActionCalc");
  Expect(&LMain, QStringLiteral("main-calculated-2tube"));
  {
    TvViewNames LNames(&LMain);
    ExpectDialog(LNames, QStringLiteral("dialog-viewnames"));
    TvReport LReport(&LMain, LMain.vCalcMtrl());
    for (int i = 0; i < LReport.ComboReportType()->count(); ++i) {
      LReport.ComboReportType()->setCurrentIndex(i);
      ExpectDialog(LReport, QStringLiteral("dialog-report-%1").arg(i));
    }
    QStringList LFiles;
    for (int i = 1; i <= 43; ++i)
      LFiles << QStringLiteral("/home/operator/Documents/Corvane/Tavrin/PDF/R-2612 ID %1.pdf").arg(i);
    TListMessageBox LSaved(&LMain, QCoreApplication::translate("TvReport", "The report was saved as:"),
                           LFiles);
    ExpectDialog(LSaved, QStringLiteral("dialog-pdf-files"));
  }
  // A run that fails its QC, and the other kit. (Pasting over results
  // asks first.)
  struct TRun {
    const char* Name;
    const char* Plate;
    const char* Layout;
  };
  for (const TRun& LRun : {TRun{"qcfail", "plate_qc_fail.txt", "ActionFmt2Item"},
                           TRun{"3tube", "plate_3tube.txt", "ActionFmt3Item"}}) {
    LMain.PageControl()->setCurrentIndex(0);
    ClipboardPlate(QString::fromLatin1(LRun.Plate));
    TMessages::QueueAnswer(true);
    Trigger(LMain, "ActionPaste");
    Trigger(LMain, LRun.Layout);
    NameSubjects();
    Trigger(LMain, "ActionCalc");
    Expect(&LMain, QStringLiteral("main-calculated-%1").arg(QString::fromLatin1(LRun.Name)));
    // The plate with its names, and a failed run's warning above it.
    LMain.PageControl()->setCurrentIndex(0);
    Expect(&LMain, QStringLiteral("main-plate-%1").arg(QString::fromLatin1(LRun.Name)));
  }

  TvTestPropertyDlg LProperty(&LMain);
  ExpectDialog(LProperty, QStringLiteral("dialog-testproperty"));
  {
    TvOption LOption(&LMain);
    for (const int LPage : {TvOption::pgLanguage, TvOption::pgLis, TvOption::pgHistory}) {
      LOption.Pages()->setCurrentIndex(LPage);
      ExpectDialog(LOption, QStringLiteral("dialog-option-%1").arg(LPage));
    }
  }
  // The run history: the runs just calculated, a drifting kit batch's
  // trends, the trail.
  {
    QTemporaryDir LDir;
    TStoreConfig LStore;
    LStore.SqlitePath = LDir.filePath(QStringLiteral("history.sqlite"));
    SeedDriftingBatch(LStore);
    GetOption().SetHistoryStore(LStore);
    LMain.History()->Reconfigure();
    TvHistory* LHistory = TvHistory::Show(&LMain, LMain.Document(), LMain.History(), false);
    ASSERT_TRUE(LHistory);
    for (const TvHistory::TPage LPage : {TvHistory::pgRuns, TvHistory::pgTrends, TvHistory::pgTrail}) {
      LHistory->ShowPage(LPage);
      LHistory->ComboTrendBatch()->setCurrentIndex(
          LHistory->ComboTrendBatch()->findText(QStringLiteral("K-LJ")));
      Expect(LHistory, QStringLiteral("history-%1").arg(LPage));
    }
    LHistory->close();
    GetOption().SetHistoryStore(TStoreConfig());
    LMain.History()->Reconfigure();
  }
  // The import chooser: a real export's header lines and a file that
  // suggests nothing, and two plates of two reads each.
  for (const char* LFile : {"real/interleaved-280-325.txt", "real/line-per-read-2-plates-utf16.txt"}) {
    const QString LPath = QStringLiteral(TAVRIX_IMPORT_DATA "/") + QString::fromLatin1(LFile);
    const TPlateIntake LIntake = PlateIntakeOfFile(LPath);
    TvPlateImport LImport(&LMain, LIntake, LPath);
    LImport.Blocks()->setCurrentItem(LImport.Blocks()->topLevelItem(1));
    ExpectDialog(LImport, QStringLiteral("dialog-import-%1").arg(QFileInfo(LPath).baseName()));
  }
  TvAbout LAbout(&LMain);
  ExpectDialog(LAbout, QStringLiteral("dialog-about"));
  {
    // The signature, after a wrong password: its longest state.
    TvSign LSign(
        &LMain,
        QCoreApplication::translate("TvMain", "Release of the amended results of run %1 (correction %2)")
            .arg(QStringLiteral("R-2612-LONG"))
            .arg(2),
        QStringLiteral("amended"));
    LSign.EditAccount()->setText(QStringLiteral("signer"));
    LSign.EditPassword()->setText(QStringLiteral("not the password"));
    LSign.ButtonSign()->click();
    ExpectDialog(LSign, QStringLiteral("dialog-sign"));
  }
  {
    // A change's reason: the list open at its longest choice, Other's hint.
    TvReason LReason(
        &LMain,
        QCoreApplication::translate("TTestDocument",
                                    "This test was calculated. Why is it changed (%1)? The reason "
                                    "is kept in the audit trail with the change.")
            .arg(QCoreApplication::translate("TTestDocument", "Change test properties")),
        true);
    LReason.ComboReason()->setCurrentIndex(LReason.ComboReason()->count() - 1);
    ExpectDialog(LReason, QStringLiteral("dialog-reason"));
  }
  LMain.CloseWithoutAsking();
}

TEST_F(TextFit, EveryWindowInEveryLanguageAndSize) {
  for (const char* LCulture : {"en_US", "ko_KR", "de_DE"}) {
    for (const TScreen& LScreen : Screens()) {
      FCulture = QString::fromLatin1(LCulture);
      FScreen = LScreen;
      ExpectEveryWindow();
    }
  }
}

// Large fonts, as an operator who reads badly sets the desktop's text size:
// the program's font at 150 % and 200 %, on the large screen.
TEST_F(TextFit, EveryWindowInEveryLanguageAtLargeFonts) {
  for (const int LPercent : {150, 200}) {
    QFont LLarge = FBaseFont;
    LLarge.setPointSizeF(FBaseFont.pointSizeF() * LPercent / 100);
    QApplication::setFont(LLarge);
    for (const char* LCulture : {"en_US", "ko_KR", "de_DE"}) {
      FCulture = QString::fromLatin1(LCulture);
      FScreen = Screens().constLast();
      FScreen.Name += QStringLiteral("-font%1").arg(LPercent);
      ExpectEveryWindow();
    }
  }
}

TEST_F(TextFit, AWiderWindowGrowsThePlateAndKeepsEachResultBesideItsSubject) {
  ResetProgram();
  const QList<TScreen> LScreens = Screens();
  TvMain LMain;
  LMain.SetStartupDialogs(false);
  LMain.setGeometry(LScreens.constFirst().Area);
  LMain.show();
  ClipboardPlate(QStringLiteral("plate_2tube.txt"));
  Trigger(LMain, "ActionPaste");
  Trigger(LMain, "ActionFmt2Item");
  Trigger(LMain, "ActionCalc");
  QTableWidget* LResults = LMain.vCalcMtrl()->Grid(cmNil_Antigen);
  QList<int> LSmall;
  for (int c = 0; c < LResults->columnCount(); ++c) LSmall << LResults->columnWidth(c);
  const qreal LSmallScale = LMain.vRawdata()->Scale();

  LMain.setGeometry(LScreens.constLast().Area);
  QApplication::processEvents();
  // The columns widen with the window, each at most by half: the results
  // stay a row to read across, not a column far off at the right.
  for (int c = 0; c < LResults->columnCount(); ++c) {
    EXPECT_GE(LResults->columnWidth(c), LSmall[c]) << c;
    EXPECT_LE(LResults->columnWidth(c), LSmall[c] * 3 / 2) << c;
  }
  EXPECT_LT(LResults->columnViewportPosition(LResults->columnCount() - 1), LResults->viewport()->width() / 2);
  // The wells grow to their largest, the plate in the middle of its tab.
  LMain.PageControl()->setCurrentIndex(0);
  QApplication::processEvents();
  const TvRawdata* LPlate = LMain.vRawdata();
  EXPECT_GT(LPlate->Scale(), LSmallScale);
  EXPECT_DOUBLE_EQ(LPlate->Scale(), TvRawdata::MaxScale);
  const QRect LGrid = LPlate->Grid()->geometry();
  EXPECT_NEAR(LGrid.left(), LPlate->width() - 1 - LGrid.right(), 1);
  LMain.CloseWithoutAsking();
}
