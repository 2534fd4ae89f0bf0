// Every window in its states, saved as pictures when TAVRIX_SCREENSHOTS
// names a folder (and checked for the basics either way).
#include "core/plate/plate.h"
#include "core/services.h"
#include "ui_support.h"
#include "ui/about_dialog.h"
#include "ui/subjects_view.h"
#include "ui/main_window.h"
#include "ui/manual_layout_panel.h"
#include "ui/options_dialog.h"
#include "ui/plate_grid.h"
#include "ui/test_properties_dialog.h"
#include "ui/names_editor.h"

#include <QAction>
#include <QApplication>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>

#include <gtest/gtest.h>

// Takes the main window through its states in English and then Korean, saving a picture of each,
// and then opens it on a small and a large screen to check its placing. Each pass resets the
// program and sets the language before a window is built. Within a pass the steps depend on one
// another: a layout needs a pasted plate and a calculation needs a layout, so the triggers cannot
// be reordered freely. Events are processed before every picture so that pending layout and
// painting are in it.
TEST(Screens, MainWindowInEachState) {
  for (const char* LCulture : {"en_US", "ko_KR"}) {
    ResetProgram();
    SetLanguage(QString::fromLatin1(LCulture));
    const QString LTag = QString::fromLatin1(LCulture);
    TvMain LMain;
    LMain.SetStartupDialogs(false);
    LMain.show();
    QApplication::processEvents();
    Screenshot(&LMain, QStringLiteral("main-empty-") + LTag);
    ClipboardPlate(QStringLiteral("plate_2tube.txt"));
    LMain.Action(QStringLiteral("ActionPaste"))->trigger();
    QApplication::processEvents();
    Screenshot(&LMain, QStringLiteral("main-pasted-") + LTag);
    LMain.Action(QStringLiteral("ActionFmt2Item"))->trigger();
    QApplication::processEvents();
    Screenshot(&LMain, QStringLiteral("main-laidout-2tube-") + LTag);
    LMain.Action(QStringLiteral("ActionFmt3Item"))->trigger();
    QApplication::processEvents();
    Screenshot(&LMain, QStringLiteral("main-laidout-3tube-") + LTag);
    // The three-tube layout was only for its picture. The pasted plate is a two-tube one, so that
    // layout has to be back before the calculation.
    LMain.Action(QStringLiteral("ActionFmt2Item"))->trigger();
    LMain.Action(QStringLiteral("ActionCalc"))->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(LMain.AnalyzeTabShown());
    Screenshot(&LMain, QStringLiteral("main-calculated-") + LTag);
    // The calculation brought the results tab forward, as checked above; manual layout works on
    // the plate, which is tab 0.
    LMain.PageControl()->setCurrentIndex(0);
    LMain.Action(QStringLiteral("ActionFmtManual"))->trigger();
    QApplication::processEvents();
    Screenshot(&LMain, QStringLiteral("main-manual-") + LTag);
    // The same action that opened the manual panel closes it again, so that the next pictures show
    // the property state alone.
    LMain.Action(QStringLiteral("ActionFmtManual"))->trigger();
    LMain.Action(QStringLiteral("ActionTestProperty"))->trigger();
    QApplication::processEvents();
    Screenshot(&LMain, QStringLiteral("main-property-") + LTag);
    LMain.Action(QStringLiteral("ActionTestProperty"))->trigger();
    QApplication::processEvents();
    Screenshot(&LMain, QStringLiteral("main-banner-") + LTag);
    // The four-tube kit: its layout, its results and its manual choice.
    ClipboardPlate(QStringLiteral("plate_4tube.txt"));
    LMain.Action(QStringLiteral("ActionPaste"))->trigger();
    LMain.Action(QStringLiteral("ActionFmt4Item"))->trigger();
    QApplication::processEvents();
    Screenshot(&LMain, QStringLiteral("main-laidout-4tube-") + LTag);
    LMain.Action(QStringLiteral("ActionCalc"))->trigger();
    QApplication::processEvents();
    Screenshot(&LMain, QStringLiteral("main-calculated-4tube-") + LTag);
    LMain.PageControl()->setCurrentIndex(0);
    LMain.Action(QStringLiteral("ActionFmtManual"))->trigger();
    LMain.vRawdataFmt()->RadioSample()->click();
    LMain.vRawdataFmt()->RadioM4()->click();
    QApplication::processEvents();
    Screenshot(&LMain, QStringLiteral("main-manual-4tube-") + LTag);
    // The choice goes back to standards before the panel is closed, undoing the clicks made for
    // the picture.
    LMain.vRawdataFmt()->RadioStd()->click();
    LMain.Action(QStringLiteral("ActionFmtManual"))->trigger();

    // The dialogs are opened with show(), which returns at once where exec() would block. They
    // live on the stack with LMain as parent, so they must be declared after it: they are then
    // destroyed first and LMain never tries to delete them.
    TvTestPropertyDlg LDialog(&LMain);
    LDialog.show();
    QApplication::processEvents();
    Screenshot(&LDialog, QStringLiteral("dialog-testproperty-") + LTag);
    LDialog.close();
    TvViewNames LNames(&LMain);
    LNames.show();
    QApplication::processEvents();
    Screenshot(&LNames, QStringLiteral("dialog-viewnames-") + LTag);
    LNames.close();
    TvOption LOption(&LMain);
    LOption.show();
    QApplication::processEvents();
    Screenshot(&LOption, QStringLiteral("dialog-option-") + LTag);
    LOption.close();
    TvAbout LAbout(&LMain);
    LAbout.show();
    QApplication::processEvents();
    Screenshot(&LAbout, QStringLiteral("dialog-about-") + LTag);
    LAbout.close();
    LMain.CloseWithoutAsking();
  }
  // The language outlives this test, so English is put back for whichever test runs next.
  SetLanguage(QStringLiteral("en_US"));
}

// On a screen with no room for the window and a window manager's frame, the
// window opens maximised, so that its status bar is never below the edge.
TEST(Screens, TheMainWindowOpensMaximisedOnASmallScreen) {
  for (const QSize LSize : {QSize(1024, 700), QSize(1920, 1080)}) {
    ResetProgram();
    QScreen* LScreen = nullptr;
    for (QScreen* s : QGuiApplication::screens())
      if (s->availableGeometry().size() == LSize) LScreen = s;
    // Without a screen of exactly this available size the test stops here, rather than judging the
    // window on some other screen.
    ASSERT_NE(LScreen, nullptr);
    TvMain LMain;
    LMain.SetStartupDialogs(false);
    // The window is moved before it is shown, because the screen it stands on when it opens
    // decides the outcome.
    LMain.move(LScreen->availableGeometry().topLeft());
    LMain.show();
    QApplication::processEvents();
    // The limit of 800 only tells the two sizes apart: 700 is below it and expects a maximised
    // window, 1080 is above it and expects a normal one.
    EXPECT_EQ(bool(LMain.windowState() & Qt::WindowMaximized), LSize.height() < 800) << LSize.height();
    // frameGeometry() includes the window manager's frame, so the title bar and borders must fit
    // as well, maximised or not.
    EXPECT_TRUE(LScreen->availableGeometry().contains(LMain.frameGeometry())) << LSize.height();
    LMain.close();
  }
}
