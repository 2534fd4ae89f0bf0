// Every command by keyboard: menus by Alt and a letter in every language,
// the short-cuts, and the plate grid edited as a worksheet is.
#include "core/calc/standards.h"
#include "core/plate/plate.h"
#include "core/services.h"
#include "document/test_document.h"
#include "ui/dialogs.h"
#include "ui/main_window.h"
#include "ui/plate_grid.h"
#include "ui_support.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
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
  } LShortcuts[] = {{"ActionPrint", "Ctrl+P"},  {"ActionCalc", "F9"},        {"ActionFmt2Item", "Ctrl+2"},
                    {"ActionFmt3Item", "Ctrl+3"}, {"ActionNewTest", "Ctrl+N"}, {"ActionSave", "Ctrl+S"},
                    {"ActionUndo", "Ctrl+Z"},    {"ActionExit", "Ctrl+Q"}};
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
