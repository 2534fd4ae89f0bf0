// Every command by keyboard: menus by Alt and a letter in every language,
// the short-cuts, and the plate grid edited as a worksheet is.
#include "core/calc/standards.h"
#include "core/plate/plate.h"
#include "core/services.h"
#include "core/settings/options.h"
#include "document/test_document.h"
#include "ui/dialogs.h"
#include "ui/main_window.h"
#include "ui/plate_grid.h"
#include "ui_support.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolTip>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

class KeyboardTest : public TMainWindowFixture {
 protected:
  void TearDown() override {
    SetLanguage(QStringLiteral("en_US"));
    TMainWindowFixture::TearDown();
  }
  TPlateGrid* Grid() { return FMain->vRawdata()->Grid(); }
  void Select(int c, int r) {
    Grid()->setFocus();
    Grid()->setCurrentIndex(Grid()->model()->index(r, c));
  }
  // The open editor: a closed one lingers until deleted later.
  QLineEdit* Editor() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QLineEdit* LEditor : Grid()->findChildren<QLineEdit*>())
      if (LEditor->isVisible()) return LEditor;
    return nullptr;
  }
  // Typed as a user types: each key to whatever has the focus then (the
  // first starts the editor, the rest go into it).
  void Type(const QString& AText) {
    for (const QChar LChar : AText) {
      QWidget* LTarget = QApplication::focusWidget() ? QApplication::focusWidget() : Grid();
      QTest::keyClick(LTarget, LChar.toLatin1());
      QApplication::processEvents();  // as the event loop runs between two keys
    }
  }
};

// The letter after "&" in a caption, lower case; empty when it has none.
QString Mnemonic(const QString& AText) {
  for (qsizetype i = 0; i + 1 < AText.size(); ++i) {
    if (AText.at(i) != QLatin1Char('&')) continue;
    if (AText.at(i + 1) == QLatin1Char('&')) {
      ++i;
      continue;
    }
    return AText.at(i + 1).toLower();
  }
  return {};
}

}  // namespace

// In every shipped language each menu and each item has a mnemonic, and
// no two in one menu share it.
TEST_F(KeyboardTest, EveryMenuItemHasItsOwnMnemonicInEveryLanguage) {
  for (const char* LCulture : {"en_US", "ko_KR", "de_DE"}) {
    SetLanguage(QString::fromLatin1(LCulture));
    QStringList LTitles;
    for (QAction* LMenuAction : FMain->menuBar()->actions()) {
      LTitles << Mnemonic(LMenuAction->text());
      QMenu* LMenu = LMenuAction->menu();
      ASSERT_NE(LMenu, nullptr);
      const std::function<void(QMenu*)> LCheck = [&](QMenu* AMenu) {
        QStringList LKeys;
        for (QAction* LItem : AMenu->actions()) {
          if (LItem->isSeparator()) continue;
          const QString LKey = Mnemonic(LItem->text());
          EXPECT_FALSE(LKey.isEmpty()) << LCulture << ": " << LItem->text().toStdString();
          EXPECT_FALSE(LKeys.contains(LKey)) << LCulture << ": " << LItem->text().toStdString() << " in "
                                             << AMenu->title().toStdString();
          LKeys << LKey;
          if (LItem->menu()) LCheck(LItem->menu());
        }
      };
      LCheck(LMenu);
    }
    EXPECT_EQ(LTitles.size(), 6) << LCulture;
    EXPECT_FALSE(LTitles.contains(QString())) << LCulture;
    EXPECT_EQ(QStringList(LTitles).removeDuplicates(), 0) << LCulture;
  }
}

TEST_F(KeyboardTest, AltAndALetterOpenTheMenuAndShortcutsRunCommands) {
  QTest::keyClick(FMain.get(), Qt::Key_F, Qt::AltModifier);
  QApplication::processEvents();
  auto* LOpen = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(LOpen, nullptr);
  EXPECT_EQ(LOpen->objectName(), QStringLiteral("MenuFile"));
  QTest::keyClick(LOpen, Qt::Key_Escape);
  QTest::keyClick(LOpen, Qt::Key_Escape);
  QApplication::processEvents();

  // F9 calculates, Ctrl+2 lays the plate out for two tubes.
  ClipboardPlate(QStringLiteral("plate_2tube.txt"));
  QTest::keyClick(FMain.get(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_TRUE(GetRawdata().HasData());
  QTest::keyClick(FMain.get(), Qt::Key_2, Qt::ControlModifier);
  EXPECT_EQ(GetRawdata().CellCount(), 44);
  QTest::keyClick(FMain.get(), Qt::Key_F9);
  EXPECT_TRUE(GetStdCalc().HasResult());
  const struct {
    const char* Action;
    const char* Keys;
  } LShortcuts[] = {{"ActionPrint", "Ctrl+P"},    {"ActionCalc", "F9"},         {"ActionFmt2Item", "Ctrl+2"},
                    {"ActionFmt4Item", "Ctrl+4"}, {"ActionFmt3Item", "Ctrl+3"}, {"ActionNewTest", "Ctrl+N"},
                    {"ActionSave", "Ctrl+S"},     {"ActionUndo", "Ctrl+Z"},     {"ActionExit", "Ctrl+Q"}};
  for (const auto& LShortcut : LShortcuts)
    EXPECT_EQ(Act(LShortcut.Action)->shortcut(), QKeySequence(QString::fromLatin1(LShortcut.Keys))) << LShortcut.Action;
}

// Typing on a selected well edits it; Enter goes down the column, Shift+Enter
// up, Tab right, Esc cancels, and a well's text comes into its editor.
TEST_F(KeyboardTest, ThePlateIsEditedAsAWorksheet) {
  ClipboardPlate(QStringLiteral("plate_2tube.txt"));
  Act("ActionPaste")->trigger();
  Select(0, 0);
  Type(QStringLiteral("0.5"));
  QTest::keyClick(Editor(), Qt::Key_Return);
  Type(QStringLiteral("0.6"));
  QTest::keyClick(Editor(), Qt::Key_Return);
  Type(QStringLiteral("over"));
  QTest::keyClick(Editor(), Qt::Key_Enter);
  EXPECT_EQ(GetRawdata().MatValues(0, 0), QStringLiteral("0.5"));
  EXPECT_EQ(GetRawdata().MatValues(0, 1), QStringLiteral("0.6"));
  EXPECT_EQ(GetRawdata().MatValues(0, 2), QStringLiteral("over"));
  EXPECT_EQ(Grid()->currentIndex().row(), 3);
  QTest::keyClick(Grid(), Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(Grid()->currentIndex().row(), 2);
  // Tab moves right.
  Type(QStringLiteral("1.25"));
  QTest::keyClick(Editor(), Qt::Key_Tab);
  QApplication::processEvents();
  EXPECT_EQ(GetRawdata().MatValues(0, 2), QStringLiteral("1.25"));
  EXPECT_EQ(Grid()->currentIndex().column(), 1);
  // Esc cancels an entry.
  const QString LBefore = GetRawdata().MatValues(1, 2);
  Type(QStringLiteral("9"));
  QTest::keyClick(Editor(), Qt::Key_Escape);
  EXPECT_EQ(GetRawdata().MatValues(1, 2), LBefore);
  // The arrow keys move the selection.
  QTest::keyClick(Grid(), Qt::Key_Down);
  QTest::keyClick(Grid(), Qt::Key_Right);
  EXPECT_EQ(Grid()->currentIndex(), Grid()->model()->index(3, 2));
  // A well that is not a number: F2 opens it with its text, a typo stays
  // in the editor to be corrected.
  GetRawdata().SetMatValues(2, 3, QStringLiteral("0.0x5"));
  QTest::keyClick(Grid(), Qt::Key_F2);
  ASSERT_NE(Editor(), nullptr);
  EXPECT_EQ(Editor()->text(), QStringLiteral("0.0x5"));
  QTest::keyClick(Editor(), Qt::Key_Return);
  ASSERT_NE(Editor(), nullptr);  // still editing: not a reading
  EXPECT_EQ(GetRawdata().MatValues(2, 3), QStringLiteral("0.0x5"));
  Editor()->setText(QStringLiteral("0.05"));
  QTest::keyClick(Editor(), Qt::Key_Return);
  EXPECT_EQ(GetRawdata().MatValues(2, 3), QStringLiteral("0.05"));
  EXPECT_EQ(Grid()->currentIndex(), Grid()->model()->index(4, 2));
  // Each entry was one undoable step.
  EXPECT_EQ(FMain->Document()->UndoStack()->undoText(), QStringLiteral("Edit well D3"));
}

namespace {

// What has the keyboard's focus. A window comes back to the front when the
// dialog over it closes; the window system takes a moment for that, so the
// keys wait for it as a person would -- but never for a window that does not
// come back.
QWidget* Focus() {
  if (!QApplication::focusWidget()) {
    QWidget* LFront = QApplication::activeModalWidget();
    if (!LFront)
      for (QWidget* LTop : QApplication::topLevelWidgets())
        if (LTop->isVisible() && qobject_cast<TvMain*>(LTop)) LFront = LTop;
    if (LFront) (void)QTest::qWaitForWindowActive(LFront);
  }
  return QApplication::focusWidget();
}

// Keys as a person's keyboard sends them: each to whatever has the focus at
// that moment, the application's short-cuts first.
void Press(Qt::Key AKey, Qt::KeyboardModifiers AModifiers = Qt::NoModifier) {
  QWidget* LTarget = Focus();
  ASSERT_NE(LTarget, nullptr) << "no widget has the focus";
  QTest::keyClick(LTarget, AKey, AModifiers);
  QApplication::processEvents();
}

void Write(const QString& AText) {
  for (const QChar LChar : AText) {
    QWidget* LTarget = Focus();
    ASSERT_NE(LTarget, nullptr) << "no widget has the focus";
    QTest::keyClick(LTarget, LChar.toLatin1());
    QApplication::processEvents();
  }
}

QString FocusName() {
  const QWidget* LFocus = QApplication::focusWidget();
  return LFocus ? QStringLiteral("%1 (%2)").arg(LFocus->objectName(),
                                                QString::fromLatin1(LFocus->metaObject()->className()))
                : QStringLiteral("nothing");
}

}  // namespace

// A whole test without the mouse: new test and its properties, paste, a
// layout, a name for every subject, Calculate, Save and a PDF, every key
// going where the focus is.
TEST_F(KeyboardTest, AnOperatorWorksByKeyboardAlone) {
  // New Test: the properties typed, field by field, and confirmed.
  OnNextModal([](QWidget*) {
    Write(QStringLiteral("R-KB1"));
    Press(Qt::Key_Tab);
    Write(QStringLiteral("K-42"));
    Press(Qt::Key_Tab);
    Write(QStringLiteral("J. Park"));
    Press(Qt::Key_Return);
  });
  Press(Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(GetRawdata().Properties().RunNumber(), QStringLiteral("R-KB1"));
  EXPECT_EQ(GetRawdata().Properties().KitBatchNumber(), QStringLiteral("K-42"));
  EXPECT_EQ(GetRawdata().Properties().Operator(), QStringLiteral("J. Park"));

  // The plate pasted and laid out: a well is current and the keys reach it.
  ClipboardPlate(QStringLiteral("plate_2tube.txt"));
  Press(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(QApplication::focusWidget(), Grid()) << FocusName().toStdString();
  Press(Qt::Key_2, Qt::ControlModifier);
  ASSERT_EQ(QApplication::focusWidget(), Grid()) << FocusName().toStdString();
  ASSERT_TRUE(Grid()->currentIndex().isValid());
  Grid()->setCurrentIndex(Grid()->model()->index(0, 0));
  Press(Qt::Key_Down);
  Press(Qt::Key_Right);
  EXPECT_EQ(Grid()->currentIndex(), Grid()->model()->index(1, 1));
  // An entry begun and let go with Esc: the grid has the keys again.
  const QString LB2 = GetRawdata().MatValues(1, 1);
  Write(QStringLiteral("9"));
  Press(Qt::Key_Escape);
  EXPECT_EQ(GetRawdata().MatValues(1, 1), LB2);
  EXPECT_EQ(QApplication::focusWidget(), Grid()) << FocusName().toStdString();
  Press(Qt::Key_Down);
  EXPECT_EQ(Grid()->currentIndex(), Grid()->model()->index(2, 1));

  // A name for every subject: typed (as a barcode scanner types it) with
  // Enter after each, which moves on to the next subject; Tab then reaches
  // OK.
  const int LSubjects = static_cast<int>(GetRawdata().MatIDArray().size());
  ASSERT_GT(LSubjects, 1);
  OnNextModal([LSubjects](QWidget*) {
    for (int i = 1; i <= LSubjects; ++i) {
      Write(QStringLiteral("Kim-%1").arg(i));
      Press(Qt::Key_Return);
    }
    Press(Qt::Key_Tab);
    Press(Qt::Key_Return);
  });
  Press(Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
  QStringList LNames;
  for (const auto& [LWell, LName] : GetRawdata().MatIDArray()) LNames << LName;
  QStringList LExpected;
  for (int i = 1; i <= LSubjects; ++i) LExpected << QStringLiteral("Kim-%1").arg(i);
  EXPECT_EQ(LNames.join(QLatin1Char(',')), LExpected.join(QLatin1Char(','))) << "names as typed, in order";

  // Calculate, Save, and the group report as a PDF.
  Press(Qt::Key_F9);
  ASSERT_TRUE(GetStdCalc().HasResult());
  const QString LFile = ScratchPath(QStringLiteral("keyboard.zvd"));
  TFileDialogs::QueueFileName(LFile);
  Press(Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(QFile::exists(LFile));
  EXPECT_FALSE(FMain->Document()->IsModified());
  QStringList LPdfs;
  OnNextModal([&LPdfs](QWidget* AModal) {
    // The report type changed by keyboard keeps the keys on the list.
    QWidget* LType = AModal->findChild<QWidget*>(QStringLiteral("ComboReportType"));
    ASSERT_NE(LType, nullptr);
    LType->setFocus();
    Press(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), LType) << FocusName().toStdString();
    Press(Qt::Key_Up);
    const QStringList LBefore = QDir(GetOption().PDFPath()).entryList(QDir::Files);
    Press(Qt::Key_S, Qt::AltModifier);
    // A button pressed by its letter clicks as a mouse would, a moment later.
    EXPECT_TRUE(QTest::qWaitFor([AModal] { return !AModal->isVisible(); }));
    LPdfs = QDir(GetOption().PDFPath()).entryList(QDir::Files);
    for (const QString& LOld : LBefore) LPdfs.removeAll(LOld);
  });
  Press(Qt::Key_P, Qt::ControlModifier);
  EXPECT_EQ(LPdfs.size(), 1);
  // The window is active again, and the plate takes the keys.
  EXPECT_NE(Focus(), nullptr);
  EXPECT_EQ(QApplication::activeWindow(), FMain.get());
}

// Tab visits only what a person can see and use, the results among them,
// and comes round again; on the plate, where Tab moves to the next well,
// Ctrl+Tab leaves it.
TEST_F(KeyboardTest, TabVisitsOnlyVisibleControls) {
  ClipboardPlate(QStringLiteral("plate_2tube.txt"));
  Act("ActionPaste")->trigger();
  Act("ActionFmt2Item")->trigger();
  Act("ActionCalc")->trigger();
  for (const int LTab : {0, 1}) {
    FMain->PageControl()->setCurrentIndex(LTab);
    QApplication::processEvents();
    if (LTab == 0) {
      Grid()->setFocus();
      Press(Qt::Key_Tab, Qt::ControlModifier);
      EXPECT_NE(Focus(), Grid()) << "Ctrl+Tab leaves the plate";
    }
    QWidget* LStart = Focus();
    ASSERT_NE(LStart, nullptr);
    QStringList LStops;
    for (int i = 0; i < 60 && (i == 0 || Focus() != LStart); ++i) {
      Press(Qt::Key_Tab, LTab == 0 ? Qt::ControlModifier : Qt::NoModifier);
      QWidget* LNow = Focus();
      ASSERT_NE(LNow, nullptr);
      LStops << FocusName();
      EXPECT_TRUE(LNow->isVisible() && LNow->width() > 2 && LNow->height() > 2)
          << "page " << LTab << ": " << LStops.last().toStdString();
      EXPECT_EQ(LNow->window(), FMain.get()) << LStops.last().toStdString();
    }
    EXPECT_EQ(Focus(), LStart) << "page " << LTab << ": " << LStops.join(QStringLiteral(" > ")).toStdString();
    if (LTab == 1) {
      for (const char* LGrid : {"Grid (QTableWidget)", "GridM2 (QTableWidget)"})
        EXPECT_TRUE(LStops.join(QLatin1Char(' ')).contains(QLatin1String(LGrid))) << LGrid << " is reached";
    }
  }
}

// A single click on a well, then typing, edits it; Esc gives the keys back.
TEST_F(KeyboardTest, AClickThenTypingEditsTheWell) {
  ClipboardPlate(QStringLiteral("plate_2tube.txt"));
  Act("ActionPaste")->trigger();
  const QModelIndex LWell = Grid()->model()->index(3, 2);
  QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, Qt::NoModifier, Grid()->visualRect(LWell).center());
  QApplication::processEvents();
  EXPECT_EQ(Grid()->currentIndex(), LWell);
  Write(QStringLiteral("0.7"));
  Press(Qt::Key_Return);
  EXPECT_EQ(GetRawdata().MatValues(2, 3), QStringLiteral("0.7"));
  Write(QStringLiteral("5"));
  Press(Qt::Key_Escape);
  EXPECT_EQ(Focus(), Grid());
  Press(Qt::Key_Up);
  EXPECT_EQ(Grid()->currentIndex(), LWell);
}

// A value that is not a reading is refused at the well with the reason.
TEST_F(KeyboardTest, ARefusedValueSaysWhy) {
  ClipboardPlate(QStringLiteral("plate_2tube.txt"));
  Act("ActionPaste")->trigger();
  Select(1, 1);
  const QString LBefore = GetRawdata().MatValues(1, 1);
  for (const char* LEntry : {"1e400", "1,234"}) {
    Write(QString::fromLatin1(LEntry));
    Press(Qt::Key_Return);
    ASSERT_NE(Editor(), nullptr) << LEntry << ": still editing";
    EXPECT_TRUE(QToolTip::isVisible()) << LEntry;
    EXPECT_TRUE(QToolTip::text().startsWith(
        QStringLiteral("\"%1\" is not a reading.").arg(QString::fromLatin1(LEntry))))
        << QToolTip::text().toStdString();
    Press(Qt::Key_Escape);
    EXPECT_EQ(GetRawdata().MatValues(1, 1), LBefore);
  }
}
