// The manual in the window: F1 opens it at the page of the view, window or
// dialog that has the focus, in the program's language; its search and index
// find what an operator looks for.
#include "core/services.h"
#include "ui/about_dialog.h"
#include "ui/help_window.h"
#include "ui/history_window.h"
#include "ui/language_dialog.h"
#include "ui/lis_options.h"
#include "ui/main_window.h"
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
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexModel>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>

namespace {

class HelpTest : public TMainWindowFixture {
 protected:
  void SetUp() override {
    TvHelp::SetFolder(QStringLiteral(TAVRIX_HELP_DIR));
    TvHelp::InstallContextHelp();
    TMainWindowFixture::SetUp();
  }
  void TearDown() override {
    delete TvHelp::Current();
    SetLanguage(QStringLiteral("en_US"));
    TMainWindowFixture::TearDown();
  }
  // F1 on AWidget, as a person presses it there: the page the manual shows
  // ("plate.html", "options.html#language").
  static QString F1On(QWidget* AWidget) {
    AWidget->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(AWidget, Qt::Key_F1);
    TvHelp* LHelp = TvHelp::Current();
    if (!LHelp || !LHelp->isVisible()) return QStringLiteral("(no manual shown)");
    const QUrl LUrl = LHelp->Source();
    const QString LPage =
        LUrl.fileName() + (LUrl.hasFragment() ? QLatin1Char('#') + LUrl.fragment() : QString());
    // The page is the manual's, not an empty one.
    if (LHelp->Browser()->toPlainText().trimmed().isEmpty()) return LPage + QStringLiteral(" (empty)");
    return LPage;
  }
  void Calculated() {
    ClipboardPlate(QStringLiteral("plate_2tube.txt"));
    Act("ActionPaste")->trigger();
    Act("ActionFmt2Item")->trigger();
    Act("ActionCalc")->trigger();
  }
};

}  // namespace

// Each view of the main window has its page: the focus decides which.
TEST_F(HelpTest, F1InTheMainWindowOpensThePageOfTheViewWithTheFocus) {
  Calculated();
  // The test's properties beside the plate, as Edit > Property shows them.
  if (!FMain->vTestProperty()->isVisible()) Act("ActionTestProperty")->trigger();
  Settle(FMain.get());
  struct TCase {
    const char* Where;
    QWidget* Widget;
    QString Page;
  };
  const TCase LCases[] = {
      {"plate grid", FMain->vRawdata()->Grid(), QStringLiteral("plate.html")},
      {"results table", FMain->vCalcMtrl()->Grid(cmNil_Antigen), QStringLiteral("results.html")},
      {"standards", FMain->vCalcStd()->findChild<QTableWidget*>(QStringLiteral("Grid")),
       QStringLiteral("qc.html")},
      {"test properties", FMain->vTestProperty(), QStringLiteral("starting.html")},
  };
  for (const TCase& LCase : LCases) {
    ASSERT_NE(LCase.Widget, nullptr) << LCase.Where;
    // A view on a page not shown is brought up first, as a click on its tab would.
    for (QWidget* w = LCase.Widget; w && w->parentWidget(); w = w->parentWidget())
      if (auto* LStack = qobject_cast<QStackedWidget*>(w->parentWidget())) LStack->setCurrentWidget(w);
    ASSERT_TRUE(LCase.Widget->isVisible()) << LCase.Where;
    EXPECT_EQ(F1On(LCase.Widget), LCase.Page) << LCase.Where;
    FMain->activateWindow();
  }
  // The menu's command opens the same page as the key.
  FMain->vRawdata()->Grid()->setFocus();
  Act("ActionManual")->trigger();
  ASSERT_NE(TvHelp::Current(), nullptr);
  EXPECT_EQ(TvHelp::Current()->Source().fileName(), QStringLiteral("plate.html"));
}

// A modal dialog: the manual opens over it, usable while the dialog waits,
// at the dialog's page; the control with the focus narrows it to its part.
TEST_F(HelpTest, F1InADialogOpensItsPageOverIt) {
  struct TCase {
    const char* Action;
    std::function<QWidget*(QWidget*)> Focus;  // what has the focus when F1 is pressed
    QString Page;
  };
  const TCase LCases[] = {
      {"ActionNewTest",
       [](QWidget* AModal) {
         return static_cast<QWidget*>(qobject_cast<TvTestPropertyDlg*>(AModal)->Fields()->EditTestNum);
       },
       QStringLiteral("starting.html")},
      {"ActionOption",
       [](QWidget* AModal) {
         return static_cast<QWidget*>(qobject_cast<TvOption*>(AModal)->I18n()->findChild<QComboBox*>());
       },
       QStringLiteral("options.html#language")},
      {"ActionOption",
       [](QWidget* AModal) {
         auto* LOption = qobject_cast<TvOption*>(AModal);
         LOption->Pages()->setCurrentIndex(1);
         return static_cast<QWidget*>(LOption->Lis()->findChild<QLineEdit*>());
       },
       QStringLiteral("lis.html#setup")},
      {"ActionOption",
       [](QWidget* AModal) { return static_cast<QWidget*>(qobject_cast<TvOption*>(AModal)->ButtonOk()); },
       QStringLiteral("options.html")},
      {"ActionAbout", [](QWidget* AModal) { return AModal->focusWidget() ? AModal->focusWidget() : AModal; },
       QStringLiteral("index.html")},
  };
  for (const TCase& LCase : LCases) {
    QString LPage;
    bool LUsable = false;
    OnNextModal([&](QWidget* AModal) {
      QWidget* LFocus = LCase.Focus(AModal);
      ASSERT_NE(LFocus, nullptr);
      LPage = F1On(LFocus);
      // The dialog is modal: the manual must still take the keys a person
      // types into it (through the window system, where modality blocks).
      if (TvHelp* LHelp = TvHelp::Current()) {
        LHelp->Sides()->setCurrentIndex(1);
        auto* LFilter = LHelp->findChild<QLineEdit*>(QStringLiteral("HelpIndexFilter"));
        LHelp->activateWindow();
        if (LFilter && QTest::qWaitForWindowActive(LHelp)) {
          LFilter->setFocus();
          LFilter->clear();
          for (const char LKey : {'w', 'e', 's', 't'}) QTest::keyClick(LHelp->windowHandle(), LKey);
          LUsable = LFilter->text() == QLatin1String("west");
        }
      }
      QMetaObject::invokeMethod(AModal, "reject");
    });
    Act(LCase.Action)->trigger();
    EXPECT_EQ(LPage, LCase.Page) << LCase.Action;
    EXPECT_TRUE(LUsable) << LCase.Action;
    // After the dialog, the manual stays open as a window of its own.
    ASSERT_NE(TvHelp::Current(), nullptr) << LCase.Action;
    EXPECT_EQ(TvHelp::Current()->parentWidget(), nullptr) << LCase.Action;
    EXPECT_TRUE(TvHelp::Current()->isVisible()) << LCase.Action;
    // Back to the main window for the next, as a person clicks it.
    delete TvHelp::Current();
    FMain->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(FMain.get()));
  }
}

// The History window is a window of its own beside the main window.
TEST_F(HelpTest, F1InTheHistoryWindowOpensTheHistoryPage) {
  Act("ActionHistory")->trigger();
  auto* LHistory = FMain->findChild<TvHistory*>(QStringLiteral("TvHistory"));
  ASSERT_NE(LHistory, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(LHistory));
  QWidget* LFocus = LHistory->focusWidget() ? LHistory->focusWidget() : LHistory;
  EXPECT_EQ(F1On(LFocus), QStringLiteral("history.html"));
  LHistory->close();
}

// Search and index: an operator looking for INDETERMINATE finds the page
// that says what it means.
TEST_F(HelpTest, TheManualsSearchAndIndexFindIndeterminate) {
  TvHelp* LHelp = TvHelp::Show(QStringLiteral("index.html"));
  ASSERT_NE(LHelp, nullptr);
  QHelpSearchEngine* LSearch = LHelp->Engine()->searchEngine();
  // The index of the search is made when the window opens.
  if (!LHelp->Indexed()) {
    QSignalSpy LIndexed(LHelp, &TvHelp::IndexReady);
    ASSERT_TRUE(LIndexed.wait(60000));
  }
  QSignalSpy LFound(LSearch, &QHelpSearchEngine::searchingFinished);
  LHelp->Search(QStringLiteral("INDETERMINATE"));
  ASSERT_TRUE(LFound.count() > 0 || LFound.wait(60000));
  QStringList LPages;
  for (const QHelpSearchResult& LHit : LSearch->searchResults(0, LSearch->searchResultCount()))
    LPages << LHit.url().fileName();
  EXPECT_TRUE(LPages.contains(QStringLiteral("results.html"))) << LPages.join(QLatin1Char(' ')).toStdString();

  // The index has the word, and it leads to the page that explains it.
  QHelpIndexModel* LIndex = LHelp->Engine()->indexModel();
  if (LIndex->isCreatingIndex()) {
    QSignalSpy LCreated(LIndex, &QHelpIndexModel::indexCreated);
    ASSERT_TRUE(LCreated.wait(60000));
  }
  const QModelIndex LEntry = LIndex->filter(QStringLiteral("INDETERMINATE"));
  ASSERT_TRUE(LEntry.isValid());
  const QList<QHelpLink> LLinks = LHelp->Engine()->documentsForKeyword(QStringLiteral("INDETERMINATE"));
  ASSERT_FALSE(LLinks.isEmpty());
  EXPECT_EQ(LLinks.first().url.fileName(), QStringLiteral("results.html"));
  // Every page of the contents opens with text.
  QHelpContentModel* LContents = LHelp->Engine()->contentModel();
  if (LContents->isCreatingContents()) {
    QSignalSpy LCreated(LContents, &QHelpContentModel::contentsCreated);
    ASSERT_TRUE(LCreated.wait(60000));
  }
  const QModelIndex LRoot = LContents->index(0, 0);
  ASSERT_TRUE(LRoot.isValid());
  ASSERT_GT(LContents->rowCount(LRoot), 10);
  for (int i = 0; i < LContents->rowCount(LRoot); ++i) {
    const QHelpContentItem* LItem = LContents->contentItemAt(LContents->index(i, 0, LRoot));
    ASSERT_NE(LItem, nullptr);
    EXPECT_FALSE(LHelp->Engine()->fileData(LItem->url()).isEmpty()) << LItem->url().toString().toStdString();
  }
  Screenshot(LHelp, QStringLiteral("help_window"));
}

// The manual speaks the program's language: F1 opens the page in the
// language chosen, and its search finds INDETERMINATE there too.
TEST_F(HelpTest, F1OpensTheManualInTheProgramsLanguage) {
  struct TCase {
    const char* Culture;
    const char* Manual;  // the manual's namespace
    QString Title;       // the plate page's heading in that language
  };
  const TCase LCases[] = {
      {"en_US", "example.corvane.tavrix.en", QStringLiteral("Bringing in the plate")},
      {"ko_KR", "example.corvane.tavrix.ko", QStringLiteral("플레이트 가져오기")},
      {"de_DE", "example.corvane.tavrix.de", QStringLiteral("Die Platte übernehmen")},
  };
  for (const TCase& LCase : LCases) {
    SetLanguage(QString::fromLatin1(LCase.Culture));
    EXPECT_EQ(F1On(FMain->vRawdata()->Grid()), QStringLiteral("plate.html")) << LCase.Culture;
    TvHelp* LHelp = TvHelp::Current();
    ASSERT_NE(LHelp, nullptr) << LCase.Culture;
    EXPECT_EQ(LHelp->Source().host(), QString::fromLatin1(LCase.Manual)) << LCase.Culture;
    EXPECT_TRUE(LHelp->Browser()->toPlainText().startsWith(LCase.Title))
        << LCase.Culture << ": " << LHelp->Browser()->toPlainText().left(60).toStdString();
    // The pictures the build drew from the window are in the manual, in its
    // language: the plate page shows the plate.
    for (const char* LPicture : {"plate.png", "results.png"}) {
      const QImage LImage = QImage::fromData(LHelp->Engine()->fileData(
          QUrl(QStringLiteral("qthelp://%1/manual/images/%2")
                   .arg(QString::fromLatin1(LCase.Manual), QString::fromLatin1(LPicture)))));
      EXPECT_GT(LImage.width(), 600) << LCase.Culture << " " << LPicture;
    }
    EXPECT_TRUE(LHelp->Browser()->toHtml().contains(QStringLiteral("images/plate.png"))) << LCase.Culture;
    if (!LHelp->Indexed()) {
      QSignalSpy LIndexed(LHelp, &TvHelp::IndexReady);
      ASSERT_TRUE(LIndexed.wait(60000)) << LCase.Culture;
    }
    QHelpSearchEngine* LSearch = LHelp->Engine()->searchEngine();
    QSignalSpy LFound(LSearch, &QHelpSearchEngine::searchingFinished);
    LHelp->Search(QStringLiteral("INDETERMINATE"));
    ASSERT_TRUE(LFound.count() > 0 || LFound.wait(60000)) << LCase.Culture;
    QStringList LPages;
    for (const QHelpSearchResult& LHit : LSearch->searchResults(0, LSearch->searchResultCount()))
      LPages << LHit.url().host() + QLatin1Char('/') + LHit.url().fileName();
    EXPECT_TRUE(LPages.contains(QString::fromLatin1(LCase.Manual) + QStringLiteral("/results.html")))
        << LCase.Culture << ": " << LPages.join(QLatin1Char(' ')).toStdString();
    Screenshot(LHelp, QStringLiteral("help_%1").arg(QString::fromLatin1(LCase.Culture)));
    FMain->activateWindow();
  }
}
