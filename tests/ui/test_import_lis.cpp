// Plate reader files into the window -- File › Import, a file dropped on the
// plate or the window, the clipboard -- and the results out to the
// laboratory information system, driven as an operator drives them.
#include "../core/lis/hl7_receiver.h"
#include "core/base/format_settings.h"
#include "core/history/history_recorder.h"
#include "core/history/history_store.h"
#include "core/lis/hl7_log.h"
#include "core/plate/plate.h"
#include "core/results/release.h"
#include "core/results/results.h"
#include "core/services.h"
#include "core/settings/options.h"
#include "document/test_document.h"
#include "pam/pam_test_env.h"
#include "ui/dialogs.h"
#include "ui/history_link.h"
#include "ui/lis_dialogs.h"
#include "ui/lis_options.h"
#include "ui/main_window.h"
#include "ui/options_dialog.h"
#include "ui/plate_grid.h"
#include "ui/plate_import_dialog.h"
#include "ui/report_dialog.h"
#include "ui/sign_dialog.h"
#include "ui/subjects_view.h"
#include "ui/test_properties_panel.h"
#include "ui_support.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// The folder of sample files comes from the build as a macro. It carries no closing slash, so each
// path built on it begins its own part with "/".
const QString Examples = QStringLiteral(TAVRIX_EXAMPLES);
// Compared in whole against a list of one text, so it proves two things at once: that this
// question was asked and that nothing else was shown. A change to the program's wording has to be
// made here as well.
const QString AskSave = QStringLiteral("The current test has changes that are not saved. Save them first?");

// The test's signer signs the next release.
void QueueSigner() {
  // The signature waits in a queue until the program asks for one, so this has to be called before
  // the action is triggered: the action does not return until the signing is over.
  TMessages::QueueSignature(QString::fromLatin1(PamTest::Signer), QString::fromUtf8(PamTest::SignerPassword));
}

// Reading the messages also empties the list. Tests use this both to check what was shown and,
// with the result thrown away, to forget earlier messages so that the next check sees only its
// own.
QStringList Shown() {
  QStringList LTexts;
  for (const TMessages::TShown& LShown : TMessages::TakeShown()) LTexts << LShown.Text;
  return LTexts;
}

// Runs AAction on the first modal dialog of class T that opens; other modal
// windows that come first (a progress dialog) are noted in ASeen.
template <typename T>
void OnModal(const std::function<void(T*)>& AAction, QStringList* ASeen = nullptr) {
  // The timer lives on the heap because this function returns before any dialog exists. The caller
  // arms it first and then triggers the action; the action blocks in the dialog's own event loop,
  // and that loop is what lets the timer fire.
  auto* LTimer = new QTimer();
  LTimer->setInterval(20);
  // The action is copied into the lambda, but ASeen is kept as a pointer, and whatever the
  // caller's action captures by reference is still a reference. Those variables have to live until
  // the dialog has opened and been handled.
  QObject::connect(LTimer, &QTimer::timeout, [LTimer, AAction, ASeen] {
    QWidget* LModal = QApplication::activeModalWidget();
    // Nothing modal is open yet, so the timer simply tries again at its next tick.
    if (!LModal) return;
    auto* LDialog = qobject_cast<T*>(LModal);
    if (!LDialog) {
      // The same foreign window is met again every 20 ms while it stays open, so its class name is
      // added only the first time.
      if (ASeen && !ASeen->contains(QString::fromLatin1(LModal->metaObject()->className())))
        *ASeen << QString::fromLatin1(LModal->metaObject()->className());
      return;
    }
    // Stopped before the action runs, because an action may process events itself: a further tick
    // would find the same dialog still active and run the action a second time. The timer is
    // deleted later, not here, since this code runs inside its own signal.
    LTimer->stop();
    LTimer->deleteLater();
    AAction(LDialog);
  });
  LTimer->start();
}

// The plate a text gives when it is pasted as it stands.
QString PastedWells(const QString& APath) {
  // The expected wells come from the program's own paste of the file, not from numbers written
  // down here. A test that compares with this says that another way in gives the same plate as a
  // plain paste.
  QFile LFile(APath);
  EXPECT_TRUE(LFile.open(QIODevice::ReadOnly)) << APath.toStdString();
  // A container of its own takes the text, so the plate open in the window stays as it is and can
  // be compared with the result.
  TRawdataContainer LData;
  // Both kinds of line end are accepted, and empty parts are dropped, so the line end that closes
  // a file does not count as one more row.
  LData.Paste(QString::fromUtf8(LFile.readAll())
                  .split(QRegularExpression(QStringLiteral("\r\n|\n")), Qt::SkipEmptyParts));
  return LData.SeedText();
}

// An existing file of that name is emptied first, so tests may use a name again. The file is
// closed when LFile goes out of scope at the return, and so its bytes are on disk by the time the
// caller opens the path.
QString WriteScratch(const QString& AName, const QByteArray& ABytes) {
  const QString LPath = ScratchPath(AName);
  QFile LFile(LPath);
  EXPECT_TRUE(LFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
  LFile.write(ABytes);
  return LPath;
}

// plate_2tube.txt as a German reader writes a single read: a date line,
// then a grid labelled A-H and 1-12 with semicolons and decimal commas.
QString GermanExport() {
  // The third line begins with a semicolon: the corner above the row letters is empty, and the 1
  // stands over the first column of wells. The date line is what the import later takes as the
  // read date.
  QStringList LLines = {QStringLiteral("Messprotokoll"), QStringLiteral("Datum;24.11.2026"),
                        QStringLiteral(";1;2;3;4;5;6;7;8;9;10;11;12")};
  const QStringList LPlate = ReadPlate(QStringLiteral("plate_2tube.txt"));
  // Each row is copied before it is changed, as replace works in place and LPlate is const. A row
  // that starts with 0.052 and a tab becomes "A;0,052;" and so on, through to row H.
  for (int r = 0; r < 8; ++r)
    LLines << QString(QChar(u'A' + r)) + QLatin1Char(';') +
                  QString(LPlate[r])
                      .replace(QLatin1Char('.'), QLatin1Char(','))
                      .replace(QLatin1Char('\t'), QLatin1Char(';'));
  return LLines.join(QStringLiteral("\r\n"));
}

// A file dragged from the desktop and dropped on AWidget.
bool DropOn(QWidget* AWidget, const QString& AFile) {
  // The events keep only a pointer to the mime data, so it stays on this stack frame until both
  // have been delivered. Arm OnModal before calling this function: a dialog that the drop opens
  // runs inside the processEvents call below.
  QMimeData LMime;
  LMime.setUrls({QUrl::fromLocalFile(AFile)});
  const QPoint LAt = AWidget->rect().center();
  QDragEnterEvent LEnter(LAt, Qt::CopyAction, &LMime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(AWidget, &LEnter);
  // A widget that refuses the drag gets no drop, just as on a real desktop, and the caller sees
  // false.
  if (!LEnter.isAccepted()) return false;
  QDropEvent LDrop(QPointF(LAt), Qt::CopyAction, &LMime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(AWidget, &LDrop);
  // The file is taken once the drop is over.
  QApplication::processEvents();
  return LDrop.isAccepted();
}

// Gives each test its own main window on a freshly reset program. The plate itself is reached
// through GetRawdata, which is shared by the window and the tests: a test acts through the
// window's actions and then reads the same plate directly.
class ImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reset comes before the window is built, so that the window starts from the reset
    // settings and not from those the previous test left.
    ResetProgram();
    FMain = std::make_unique<TvMain>();
    // Switched off before the window is shown, so that no start-up dialog gets in front of the
    // dialogs a test waits for.
    FMain->SetStartupDialogs(false);
    FMain->show();
    QApplication::processEvents();
  }
  void TearDown() override {
    // Many tests end with unsaved work, and an ordinary close would ask about it. The window goes
    // first, and only then are the remaining messages and file requests taken, so that nothing
    // left over reaches the next test.
    FMain->CloseWithoutAsking();
    FMain.reset();
    Shown();
    TFileDialogs::TakeRequests();
  }
  QAction* Act(const char* AName) { return FMain->Action(QString::fromLatin1(AName)); }
  // The order matters: the plate has to be on the clipboard before the paste, and the layout
  // action (AKit, such as ActionFmt2Item) has to say how the wells are grouped before anything can
  // be calculated. Pasting asks nothing about unsaved work, unlike an import, so no answer needs
  // to be queued for it.
  void PasteAndCalculate(const QString& APlate, const char* AKit) {
    ClipboardPlate(APlate);
    Act("ActionPaste")->trigger();
    Act(AKit)->trigger();
    Act("ActionCalc")->trigger();
  }
  // Serves as a fingerprint of the whole test: plate, standard calculation and the result table of
  // the criterion now selected, as one text. Taken before and after an action, two equal texts
  // show that the action changed none of them.
  QString ResultsExport() {
    return MtrlExportText(GetRawdata(), GetStdCalc(),
                          FMain->vCalcMtrl()->Table(FMain->vCalcMtrl()->CrtrMtrl()));
  }
  std::unique_ptr<TvMain> FMain;
};

}  // namespace

// Three imports follow one another in the same window. Each leaves the plate as unsaved work, so
// every step after the first needs an answer queued for the save question before it starts.
TEST_F(ImportTest, ByTheMenuAndByADrop) {
  // File › Import: the dialog shows the one read found and what it takes.
  const QString LGerman = WriteScratch(QStringLiteral("german.csv"), GermanExport().toLatin1());
  EXPECT_EQ(Act("ActionImport")->shortcut(), QKeySequence(QStringLiteral("Ctrl+I")));
  // Takes the place of the operator's choice in the file dialog; it has to be queued before the
  // action is triggered.
  TFileDialogs::QueueFileName(LGerman);
  OnModal<TvPlateImport>([](TvPlateImport* ADialog) {
    // Only the grid counts as a read; the title, the date line and the column numbers do not make
    // blocks of their own.
    EXPECT_EQ(ADialog->Blocks()->topLevelItemCount(), 1);
    // The file holds 0,052. The preview shows the number as it will be taken, after the comma has
    // become a point.
    EXPECT_EQ(ADialog->Preview()->item(0, 0)->text(), QStringLiteral("0.052"));
    // The block is named after the nearest line above it.
    EXPECT_EQ(ADialog->Summary()->text(), QStringLiteral("Taken: Messprotokoll, decimal commas converted"));
    Screenshot(ADialog, QStringLiteral("dialog-import-one"));
    ADialog->ButtonOk()->click();
  });
  // The call comes back only after the dialog has been closed, so everything below can be checked
  // at once. The plate was still untouched, so no save question is expected either.
  Act("ActionImport")->trigger();
  EXPECT_TRUE(Shown().isEmpty());
  // The export was made from this very plate, so equal wells show that the semicolons, labels and
  // commas were undone without loss.
  EXPECT_EQ(GetRawdata().SeedText(), PastedWells(QStringLiteral(TAVRIX_TEST_DATA "/plate_2tube.txt")));
  // Built with DisplayDate, so the expectation follows the date format in the settings. The file's
  // 24.11.2026 has to be read day first to give 24 November.
  const QString LReadOn =
      QStringLiteral("  —  read on %1, taken as the test date").arg(DisplayDate(QDate(2026, 11, 24)));
  // Compared as std::string so that a failure prints the texts in readable form, dash included.
  EXPECT_EQ(FMain->ImportNote().toStdString(),
            (QStringLiteral("Imported from german.csv: Messprotokoll, decimal commas converted") + LReadOn)
                .toStdString());
  // The read date is the test's date, as the property panel shows.
  EXPECT_EQ(GetRawdata().Properties().RunDate(), DateToDayNumber(QDate(2026, 11, 24)));
  Act("ActionTestProperty")->trigger();
  EXPECT_EQ(FMain->vTestProperty()->Fields()->DatePicker->date(), QDate(2026, 11, 24));
  QApplication::processEvents();
  Screenshot(FMain.get(), QStringLiteral("main-imported"));
  Act("ActionTestProperty")->trigger();

  // Dropped on the plate: two reads, their difference suggested and taken.
  TMessages::QueueSaveAnswer(TMessages::TSaveAnswer::Discard);
  // The imported plate counts as unsaved work, so clearing it asks, and the answer queued above is
  // used up here. The question is then taken from the list, so that the check after the drop sees
  // only the drop's own.
  Act("ActionClearTest")->trigger();
  Shown();
  // Still unsaved work (the cleared plate can come back with Undo): asked.
  TMessages::QueueSaveAnswer(TMessages::TSaveAnswer::Discard);
  OnModal<TvPlateImport>([](TvPlateImport* ADialog) {
    // Two reads give three blocks, because their difference is offered as a block too.
    EXPECT_EQ(ADialog->Blocks()->topLevelItemCount(), 3);
    // Block numbers are not row numbers in the tree: the difference is block 0, while the tree's
    // first row turns out to be block 1 in the next import. Tests therefore ask ChosenBlock and do
    // not count rows.
    EXPECT_EQ(ADialog->ChosenBlock(), 0);
    EXPECT_TRUE(
        ADialog->Blocks()->currentItem()->text(0).startsWith(QStringLiteral("Plate 1, 450 − 630 nm")));
    Screenshot(ADialog, QStringLiteral("dialog-import-three"));
    ADialog->ButtonOk()->click();
  });
  // The drop goes to the grid's viewport, since in a Qt scroll area that is the widget under the
  // mouse which receives drag events. It is an ASSERT because without an accepted drop no dialog
  // opens and the checks below mean nothing.
  ASSERT_TRUE(DropOn(FMain->vRawdata()->Grid()->viewport(),
                     Examples + QStringLiteral("/reader-export-two-tube.csv")));
  EXPECT_EQ(Shown(), QStringList{AskSave});
  // The sample plate is the 450 nm read less the 630 nm read, so equal wells show that the
  // difference was taken and not one of the two reads.
  EXPECT_EQ(GetRawdata().SeedText(), PastedWells(Examples + QStringLiteral("/plate-two-tube.txt")));

  // Dropped on the window, the 450 nm read chosen instead; the imported
  // plate is unsaved work, so Don't Save is answered first.
  TMessages::QueueSaveAnswer(TMessages::TSaveAnswer::Discard);
  OnModal<TvPlateImport>([](TvPlateImport* ADialog) {
    // Making the row current is the same as picking it: the chosen block and the preview follow
    // the selection. The first well is now the plain 450 nm value, without the 630 nm read taken
    // off.
    ADialog->Blocks()->setCurrentItem(ADialog->Blocks()->topLevelItem(0));
    EXPECT_EQ(ADialog->ChosenBlock(), 1);
    EXPECT_EQ(ADialog->Preview()->item(0, 0)->text(), QStringLiteral("0.093"));
    ADialog->ButtonOk()->click();
  });
  ASSERT_TRUE(DropOn(FMain.get(), Examples + QStringLiteral("/reader-export-two-tube.csv")));
  EXPECT_EQ(GetRawdata().MatValues(0, 0), QStringLiteral("0.093"));
  // The name of the read comes from the reader's own German line in the file and is passed on
  // untranslated.
  EXPECT_TRUE(FMain->ImportNote().contains(QStringLiteral("Wellenlänge 450 nm")))
      << FMain->ImportNote().toStdString();
  // The imported plate calculates as the pasted one does.
  Act("ActionFmt2Item")->trigger();
  EXPECT_TRUE(Act("ActionCalc")->isEnabled());
}

// Covers the three places where an operator can back out: at the save question after a drop, in
// the chooser after agreeing to discard, and at the save question after the menu. The results are
// compared once at the end, so all three have to leave them alone.
TEST_F(ImportTest, AsksBeforeReplacingAndCancelChangesNothing) {
  PasteAndCalculate(QStringLiteral("plate_3tube.txt"), "ActionFmt3Item");
  const QString LBefore = ResultsExport();
  const QString LExport = Examples + QStringLiteral("/reader-export-two-tube.csv");
  TMessages::QueueSaveAnswer(TMessages::TSaveAnswer::Cancel);
  // Calls the window directly, without drag events. No OnModal is armed, because after Cancel the
  // chooser must not open; if it did, nobody would close it and the test would stand still here.
  FMain->DropFiles({LExport});
  EXPECT_EQ(Shown(), QStringList{AskSave});
  TMessages::QueueSaveAnswer(TMessages::TSaveAnswer::Discard);
  // Don't Save only permits the replacement. The old plate has to stay until the chooser is
  // accepted, or this Cancel would come too late to keep it.
  OnModal<TvPlateImport>([](TvPlateImport* ADialog) { ADialog->ButtonCancel()->click(); });
  FMain->DropFiles({LExport});
  EXPECT_EQ(Shown(), QStringList{AskSave});
  // The menu asks before its file dialog, as Open does.
  TMessages::QueueSaveAnswer(TMessages::TSaveAnswer::Cancel);
  Act("ActionImport")->trigger();
  EXPECT_EQ(Shown(), QStringList{AskSave});
  // An empty list shows that the file dialog was not even asked for, so the question comes before
  // it and not after.
  EXPECT_TRUE(TFileDialogs::TakeRequests().isEmpty());
  EXPECT_TRUE(FMain->AnalyzeTabShown());
  EXPECT_EQ(ResultsExport(), LBefore);
  EXPECT_TRUE(FMain->ImportNote().isEmpty());
}

TEST_F(ImportTest, FilesWithoutAPlateChangeNothing) {
  PasteAndCalculate(QStringLiteral("plate_3tube.txt"), "ActionFmt3Item");
  const QString LBefore = ResultsExport();
  {
    // The inner block closes the file before it is dropped. Its size is set without writing data:
    // 17 * 1024 * 1024 is 17,825,792 bytes, over the limit of 16 MiB, which is 16,777,216.
    QFile LHuge(ScratchPath(QStringLiteral("huge.csv")));
    ASSERT_TRUE(LHuge.open(QIODevice::WriteOnly));
    ASSERT_TRUE(LHuge.resize(17 * 1024 * 1024));
  }
  // One refused drop: the files dropped together and a part of the message that has to come. The
  // rest of the wording is left free.
  struct TCase {
    QStringList Files;
    const char* Says;
  };
  // In the last case neither file would be usable alone, yet the message speaks of their number,
  // so the count is checked before any content is read.
  const TCase LCases[] = {
      {{QStringLiteral(TAVRIX_IMPORT_DATA "/binary.bin")}, "holds binary data"},
      {{QStringLiteral(TAVRIX_IMPORT_DATA "/empty.txt")}, "is empty"},
      {{ScratchPath(QStringLiteral("huge.csv"))}, "larger than 16 MiB"},
      {{QStringLiteral(TAVRIX_IMPORT_DATA "/seven-rows.txt")}, "a plate needs 8"},
      {{QStringLiteral(TAVRIX_IMPORT_DATA "/labelled-seven.csv")}, "a plate needs 8 (A–H)"},
      {{QStringLiteral(TAVRIX_IMPORT_DATA "/zip-bomb.xlsx")}, "MiB"},
      {{QStringLiteral(TAVRIX_IMPORT_DATA "/empty.txt"), QStringLiteral(TAVRIX_IMPORT_DATA "/binary.bin")},
       "Drop one file at a time"},
  };
  for (const TCase& LCase : LCases) {
    const std::string LName = LCase.Files.join(QLatin1Char(' ')).toStdString();
    // The calculated plate is unsaved, and still no answer is queued: a file has to be found
    // usable before the operator is asked to give anything up.
    FMain->DropFiles(LCase.Files);
    const QStringList LShown = Shown();
    // One message, before any question: nothing was going to be replaced.
    ASSERT_EQ(LShown.size(), 1) << LName;
    EXPECT_TRUE(LShown[0].contains(QString::fromUtf8(LCase.Says)))
        << LName << ": " << LShown[0].toStdString();
    // With several files there is no single name to give, so the opening sentence is expected only
    // when one file was dropped.
    if (LCase.Files.size() == 1) {
      EXPECT_TRUE(LShown[0].startsWith(
          QStringLiteral("No plate was found in %1.").arg(QFileInfo(LCase.Files[0]).fileName())))
          << LShown[0].toStdString();
    }
    EXPECT_EQ(ResultsExport(), LBefore) << LName;
    EXPECT_TRUE(FMain->AnalyzeTabShown()) << LName;
  }
}

// The same plate is pasted in four shapes and has to give the same wells each time. What differs
// is the note above the plate: a plain grid has none, the others say what was recognised and
// converted.
TEST_F(ImportTest, PasteReadsWhatTheDetectorReads) {
  const QString LPlain = PastedWells(QStringLiteral(TAVRIX_TEST_DATA "/plate_2tube.txt"));
  const QStringList LPlate = ReadPlate(QStringLiteral("plate_2tube.txt"));
  QStringList LLabelled{QStringLiteral("\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12")};
  for (int r = 0; r < 8; ++r) LLabelled << QString(QChar(u'A' + r)) + QLatin1Char('\t') + LPlate[r];
  const QString LReadOn =
      QStringLiteral("  —  read on %1, taken as the test date").arg(DisplayDate(QDate(2026, 11, 24)));
  // One clipboard text, with the name printed on failure and the note it has to leave.
  struct TCase {
    const char* Name;
    QString Text;
    QString Note;  // empty: none
  };
  // A grid with no line above it is called Plate 1. In the German export the title gives the name,
  // though the date line stands nearer to the grid: that line is used for the read date instead.
  const TCase LCases[] = {
      {"plain", LPlate.join(QStringLiteral("\r\n")), QString()},
      {"labelled grid", LLabelled.join(QStringLiteral("\n")), QStringLiteral("Pasted: Plate 1")},
      {"decimal commas", LPlate.join(QStringLiteral("\n")).replace(QLatin1Char('.'), QLatin1Char(',')),
       QStringLiteral("Pasted: Plate 1, decimal commas converted")},
      {"German export", GermanExport(),
       QStringLiteral("Pasted: Messprotokoll, decimal commas converted") + LReadOn},
  };
  for (const TCase& LCase : LCases) {
    TMessages::QueueSaveAnswer(TMessages::TSaveAnswer::Discard);
    // Cleared before every case, because all four give the same wells: without this, a paste that
    // took nothing would still find the plate of the case before and pass.
    Act("ActionClearTest")->trigger();
    Shown();
    QApplication::clipboard()->setText(LCase.Text);
    Act("ActionPaste")->trigger();
    // No OnModal is armed in this loop, so it also shows that a single clear read is pasted
    // without the chooser.
    EXPECT_TRUE(Shown().isEmpty()) << LCase.Name;
    EXPECT_EQ(GetRawdata().SeedText(), LPlain) << LCase.Name;
    EXPECT_EQ(FMain->ImportNote().toStdString(), LCase.Note.toStdString()) << LCase.Name;
  }
  // A failed paste leaves the test as it was.
  PasteAndCalculate(QStringLiteral("plate_2tube.txt"), "ActionFmt2Item");
  const QString LBefore = ResultsExport();
  QApplication::clipboard()->setText(LPlate.mid(0, 7).join(QLatin1Char('\n')));
  Act("ActionPaste")->trigger();
  const QStringList LShown = Shown();
  ASSERT_EQ(LShown.size(), 1);
  EXPECT_TRUE(LShown[0].startsWith(
      QStringLiteral("The clipboard source does not match the expected column or row.")));
  EXPECT_TRUE(LShown[0].contains(QStringLiteral("7 rows of numbers found from line 1")));
  EXPECT_EQ(ResultsExport(), LBefore);
}

// The chooser shows the reader's header lines and the read date of the
// chosen block's plate; a file without a read near 450 nm says so, and
// nothing is taken until the operator chooses, by the menu or the paste.
TEST_F(ImportTest, TheChooserShowsThePlatesHeaderAndAsksWhenNothingIsSuggested) {
  // Every well of the grid holds the same value, so any one well tells which block it came from.
  // The lines come without line ends and can be joined with header lines of either plate.
  const auto Grid = [](const QString& AValue) {
    QStringList LLines{QStringLiteral("\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12")};
    for (int r = 0; r < 8; ++r)
      LLines << QString(QChar(u'A' + r)) + QLatin1Char('\t') +
                    QStringList(12, AValue).join(QLatin1Char('\t'));
    return LLines;
  };
  // The reader line stands once at the top and holds for both plates, while each plate has its own
  // name and date. The chooser therefore has to carry the reader line over to P-2, where it comes
  // after that plate's own lines.
  const QString LTwo =
      WriteScratch(QStringLiteral("two-days.txt"),
                   (QStringList{QStringLiteral("Reader: Model 7"), QStringLiteral("Plate: P-1"),
                                QStringLiteral("Date: 2026-11-24"), QStringLiteral("450 nm")} +
                    Grid(QStringLiteral("0.5")) +
                    QStringList{QStringLiteral("Plate: P-2"), QStringLiteral("Date: 2026-11-25"),
                                QStringLiteral("450 nm")} +
                    Grid(QStringLiteral("0.7")))
                       .join(QStringLiteral("\n"))
                       .toUtf8());
  const auto On = [](const QDate& ADate) { return QStringLiteral("Read on %1").arg(DisplayDate(ADate)); };
  OnModal<TvPlateImport>([&](TvPlateImport* ADialog) {
    // Both plates were read at 450 nm, so a suggestion is possible, and it is the first of them.
    EXPECT_EQ(ADialog->ChosenBlock(), 0);
    EXPECT_TRUE(ADialog->Warning()->isHidden());
    EXPECT_EQ(ADialog->Header()->text(),
              QStringLiteral("Reader's header: Reader: Model 7  ·  Plate: P-1  ·  Date: 2026-11-24"));
    EXPECT_EQ(ADialog->ReadDate()->text(), On(QDate(2026, 11, 24)));
    // The header and the read date have to follow the selected row; left at the first plate's,
    // they would give P-2 the date 24 November instead of the 25th.
    ADialog->Blocks()->setCurrentItem(ADialog->Blocks()->topLevelItem(1));
    EXPECT_EQ(ADialog->Blocks()->currentItem()->text(0), QStringLiteral("Plate P-2, 450 nm"));
    EXPECT_EQ(ADialog->Header()->text(),
              QStringLiteral("Reader's header: Plate: P-2  ·  Date: 2026-11-25  ·  Reader: Model 7"));
    EXPECT_EQ(ADialog->ReadDate()->text(), On(QDate(2026, 11, 25)));
    ADialog->ButtonCancel()->click();
  });
  // False is the answer to a cancelled chooser as well, not just to a file that cannot be read.
  EXPECT_FALSE(FMain->Document()->Import(LTwo, true));

  const QString LNo450 = QStringLiteral(TAVRIX_IMPORT_DATA "/real/interleaved-280-325.txt");
  OnModal<TvPlateImport>([](TvPlateImport* ADialog) {
    EXPECT_FALSE(ADialog->Warning()->isHidden());
    EXPECT_TRUE(ADialog->Warning()->text().startsWith(QStringLiteral("No read near 450 nm")));
    // With no suggestion the chosen block is -1 and OK is disabled, so pressing Enter by habit
    // cannot take a wrong wavelength. Selecting a row gives a valid block and enables the button.
    EXPECT_EQ(ADialog->ChosenBlock(), -1);
    EXPECT_FALSE(ADialog->ButtonOk()->isEnabled());
    EXPECT_TRUE(ADialog->Header()->text().contains(QStringLiteral("Reader Serial Number: 1234567")));
    ADialog->Blocks()->setCurrentItem(ADialog->Blocks()->topLevelItem(1));
    // Here too the row and the block number differ: the second row is block 2.
    EXPECT_EQ(ADialog->ChosenBlock(), 2);
    EXPECT_TRUE(ADialog->ButtonOk()->isEnabled());
    ADialog->ButtonOk()->click();
  });
  ASSERT_TRUE(FMain->Document()->Import(LNo450, true));
  // The first index is the column and the second the row, so (0, 1) is B1 and (1, 1) is B2. The
  // value shows that the second read was taken and that interleaved lines were sorted to the right
  // read.
  EXPECT_EQ(GetRawdata().MatValues(0, 1), QStringLiteral("1.6629"));  // B1 at 325 nm

  // A single read at another wavelength, pasted: asked too.
  const QString LBefore = GetRawdata().SeedText();
  // A complete and readable grid, held back only because of its wavelength. So the paste opens the
  // same chooser as a file does.
  QApplication::clipboard()->setText(
      (QStringList{QStringLiteral("405 nm")} + Grid(QStringLiteral("0.3"))).join(QLatin1Char('\n')));
  OnModal<TvPlateImport>([](TvPlateImport* ADialog) {
    EXPECT_EQ(ADialog->ChosenBlock(), -1);
    ADialog->ButtonCancel()->click();
  });
  Act("ActionPaste")->trigger();
  // Cancelling is the operator's own decision and brings no message.
  EXPECT_TRUE(Shown().isEmpty());
  EXPECT_EQ(GetRawdata().SeedText(), LBefore);
}

// The chooser is as tall as its wrapped lines need: the preview never lies
// under the line below it.
TEST_F(ImportTest, TheChooserIsAsTallAsItsLinesNeed) {
  // These two files give header lines long enough to wrap, which is what makes the height of the
  // dialog matter.
  for (const char* LFile : {"real/line-per-read-2-plates-utf16.txt", "real/interleaved-280-325.txt"}) {
    const QString LPath = QStringLiteral(TAVRIX_IMPORT_DATA "/") + QString::fromLatin1(LFile);
    // The file is read and the dialog built directly, without an import, so it can be shown
    // without blocking and the test can step through its rows.
    const TPlateIntake LIntake = PlateIntakeOfFile(LPath);
    TvPlateImport LImport(FMain.get(), LIntake, LPath);
    LImport.show();
    QApplication::processEvents();
    for (int k = 0; k < LImport.Blocks()->topLevelItemCount(); ++k) {
      // Every row is tried, as each block has its own header text and may wrap to another number
      // of lines. Events are processed after the change so that the layout has settled before it
      // is measured.
      LImport.Blocks()->setCurrentItem(LImport.Blocks()->topLevelItem(k));
      QApplication::processEvents();
      // The bottom of a QRect is its last row of pixels: a preview with top 10 and height 20 ends
      // at 29, and the line below may start at 30. Strictly less therefore means that no pixel row
      // is shared.
      EXPECT_LT(LImport.Preview()->geometry().bottom(), LImport.Summary()->geometry().top())
          << LFile << " " << k;
      EXPECT_LT(LImport.Summary()->geometry().bottom(), LImport.Header()->geometry().top())
          << LFile << " " << k;
    }
  }
}

TEST_F(ImportTest, TheReadDateNeverReplacesADateTheOperatorGave) {
  // The operator's date, 1 December, is set before the import; the file says 24 November. Only a
  // test without a date takes over the one from the file.
  SetRunProperties(GetRawdata(), 2026, 12, 1, QStringLiteral("R-1"), QStringLiteral("K-1"),
                   QStringLiteral("Lee"));
  TMessages::QueueSaveAnswer(TMessages::TSaveAnswer::Discard);  // the properties typed are unsaved work
  // Accepts the suggested block at once; only the dates matter here.
  OnModal<TvPlateImport>([](TvPlateImport* ADialog) { ADialog->ButtonOk()->click(); });
  ASSERT_TRUE(
      FMain->Document()->Import(WriteScratch(QStringLiteral("german.csv"), GermanExport().toLatin1())));
  EXPECT_EQ(GetRawdata().Properties().RunDate(), DateToDayNumber(QDate(2026, 12, 1)));
  EXPECT_EQ(GetRawdata().Properties().RunNumber(), QStringLiteral("R-1"));
  // And the line above the plate says which date stands.
  EXPECT_TRUE(FMain->ImportNote().endsWith(
      QStringLiteral("read on %1; the test date %2 that was given stays")
          .arg(DisplayDate(QDate(2026, 11, 24)), DisplayDate(QDate(2026, 12, 1)))))
      << FMain->ImportNote().toStdString();
}

// ---------------------------------------------------------------------------
// Send to LIS

namespace {

// Adds a delivery target to the window: by default a folder of its own for each test, where every
// message becomes one .hl7 file that can be counted and read. Tests that need a network receiver
// change this with SetDelivery.
class LisTest : public ImportTest {
 protected:
  void SetUp() override {
    // First the base, since it resets the program: delivery settings made before it would be lost.
    ImportTest::SetUp();
    // The log remembers which runs were sent. Several tests use the same run number, so an old log
    // would bring up the question about sending again where a test does not expect it.
    QFile::remove(DefaultHl7LogPath());
    FInbox = ScratchPath(QStringLiteral("inbox-%1").arg(++FRun));
    // The counter starts again with every start of the test program, so a folder of the same name
    // may be left from an earlier one; its messages would be counted as new.
    QDir(FInbox).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(FInbox));
    SetDelivery(TsvcOption::ldFolder, [&](THl7Settings& ASettings) { ASettings.Folder = FInbox; });
  }
  void SetDelivery(TsvcOption::TLisDelivery AHow, const std::function<void(THl7Settings&)>& AChange) {
    // Starts from default settings each time and not from the stored ones, so AChange names only
    // what differs and nothing remains of an earlier target. An empty AChange is how a test gets a
    // delivery with no host set.
    THl7Settings LSettings;
    AChange(LSettings);
    GetOption().SetLisDelivery(AHow);
    GetOption().SetHl7Settings(LSettings);
  }
  // The plate calculated; the two-tube plate's subjects named from the worklist
  // on the clipboard, as the laboratory system gave it.
  void CalculateRun(const QString& APlate) {
    SetRunProperties(GetRawdata(), 2026, 12, 1, QStringLiteral("R-2612"), QStringLiteral("K7731"),
                     QStringLiteral("J. Park"));
    PasteAndCalculate(APlate, "ActionFmt2Item");
    // Only a plate with at least 43 subjects is named from the worklist; one with fewer goes on
    // unnamed.
    if (GetRawdata().MatIDArray().size() >= 43) {
      // The worklist overwrites the plate on the clipboard, so it may be put there only after the
      // plate has been pasted.
      QApplication::clipboard()->setText(ReadPlateText(QStringLiteral("worklist_2tube.csv")));
      EXPECT_TRUE(Act("ActionFmtPasteNames")->isEnabled());
      Act("ActionFmtPasteNames")->trigger();
      // The text behind << is evaluated only when the check fails, so the messages are taken from
      // the list in that case alone.
      EXPECT_EQ(GetRawdata().IDArray().value(0), QStringLiteral("S-001")) << Shown().join('|').toStdString();
    }
  }
  // The trail as the store holds it, once the recorder has written.
  QList<TAuditEvent> TrailEvents() {
    // The recorder writes apart from the caller. Without the wait, the store could be read before
    // the latest event is in it.
    FMain->History()->Recorder()->Wait();
    THistoryStore LStore(GetOption().HistoryStore());
    LStore.Open();
    return LStore.Events(TEventFilter());
  }
  // One subject makes one file, so this number is also the number of subjects sent.
  int Messages() {
    return static_cast<int>(QDir(FInbox).entryList({QStringLiteral("*.hl7")}, QDir::Files).size());
  }
  static QStringList Column(const QTreeWidget* AList, int AColumn) {
    QStringList LTexts;
    for (int i = 0; i < AList->topLevelItemCount(); ++i) LTexts << AList->topLevelItem(i)->text(AColumn);
    return LTexts;
  }
  QString FInbox;
  static inline int FRun = 0;
};

}  // namespace

TEST_F(LisTest, SendsIntoAFolderAndAsksBeforeSendingAgain) {
  EXPECT_FALSE(Act("ActionSendLis")->isEnabled());
  CalculateRun(QStringLiteral("plate_2tube.txt"));
  ASSERT_TRUE(Act("ActionSendLis")->isEnabled());
  // The report opens at the end of the sending, so the action for it is armed before anything
  // starts. Its rows are in the order of the plate, with S-001 first.
  OnModal<TvLisReport>([](TvLisReport* ADialog) {
    EXPECT_EQ(ADialog->Counts()->text(), QStringLiteral("Sent: 43    Refused: 0    Not sent: 0"));
    EXPECT_EQ(Column(ADialog->Outcomes(), 0).first(), QStringLiteral("S-001"));
    EXPECT_EQ(Column(ADialog->Outcomes(), 1), QStringList(43, QStringLiteral("Sent")));
    Screenshot(ADialog, QStringLiteral("dialog-lis-sent"));
    ADialog->ButtonClose()->click();
  });
  // Sending releases the results first, signed.
  TMessages::QueueAnswer(true);
  // Two things are needed, in this order: a yes to the question whether to release and send, then
  // the signature for the release. Either one alone would send nothing.
  QueueSigner();
  Act("ActionSendLis")->trigger();
  EXPECT_EQ(Shown(),
            QStringList{QStringLiteral("The results are not released yet. Release them and send them?")});
  EXPECT_EQ(Messages(), 43);
  EXPECT_EQ(FMain->Document()->ReleaseState().Version, 1);
  // The audit trail says the results were released, by whom, and where to.
  const QList<TAuditEvent> LEvents = TrailEvents();
  // The trail may hold events of earlier tests, so the two are counted from its end. The release
  // has to stand before the sending, because only released results go out.
  ASSERT_GE(LEvents.size(), 2);
  EXPECT_EQ(LEvents[LEvents.size() - 2].Action, QString::fromLatin1(TAuditEvent::Release));
  EXPECT_TRUE(LEvents[LEvents.size() - 2].Detail.startsWith(QStringLiteral("release 1 by ")))
      << LEvents[LEvents.size() - 2].Detail.toStdString();
  EXPECT_EQ(LEvents.last().Action, QString::fromLatin1(TAuditEvent::SendToLis));
  EXPECT_EQ(LEvents.last().Detail,
            QStringLiteral("run R-2612 to %1: 43 sent, 0 refused, 0 not sent").arg(QDir::toNativeSeparators(FInbox)))
      << LEvents.last().Detail.toStdString();

  // Again: the log knows the run; No sends nothing.
  TMessages::QueueAnswer(false);
  // The results are still released, so neither a release question nor a signature is due; the one
  // question left is about sending again. No report dialog is awaited, as after No nothing is
  // sent.
  Act("ActionSendLis")->trigger();
  const QStringList LShown = Shown();
  ASSERT_EQ(LShown.size(), 1);
  EXPECT_TRUE(LShown[0].startsWith(QStringLiteral("The results of test R-2612 were sent before")))
      << LShown[0].toStdString();
  EXPECT_EQ(Messages(), 43);
}

// A four-tube run goes out with both antigen differences, each under its
// own code, and is recorded in the run history with both tubes.
TEST_F(LisTest, FourTubeRunIsSentAndRecordedWithBothAntigenTubes) {
  SetRunProperties(GetRawdata(), 2026, 12, 1, QStringLiteral("R-2614"), QStringLiteral("K7731"),
                   QStringLiteral("J. Park"));
  ClipboardPlate(QStringLiteral("plate_4tube.txt"));
  Act("ActionPaste")->trigger();
  Act("ActionFmt4Item")->trigger();
  // Each section holds the wells of one subject, as the four-tube layout divides the plate. It can
  // therefore be asked for only after the layout action.
  const QList<TSectionCell> LSubjects = GetRawdata().MtrlSections();
  ASSERT_EQ(LSubjects.size(), 22);
  // The worklist fits the two-tube plate, so the names are set by hand, through the first well of
  // each section. With k = 2 the name is Q-003: the number is filled with zeros to three digits.
  // Without names the results could not be released.
  for (int k = 0; k < LSubjects.size(); ++k) {
    const TCellPoint& LFirst = LSubjects[k].Points().first();
    GetRawdata().SetMatIDs(LFirst.Col, LFirst.Row,
                           QStringLiteral("Q-%1").arg(k + 1, 3, 10, QLatin1Char('0')));
  }
  Act("ActionCalc")->trigger();
  OnModal<TvLisReport>([](TvLisReport* ADialog) {
    EXPECT_EQ(ADialog->Counts()->text(), QStringLiteral("Sent: 22    Refused: 0    Not sent: 0"));
    ADialog->ButtonClose()->click();
  });
  TMessages::QueueAnswer(true);
  QueueSigner();
  Act("ActionSendLis")->trigger();
  Shown();
  ASSERT_EQ(Messages(), 22);
  // Subject 3 is POSITIVE by its TB2 alone: the message carries both.
  QString LThird;
  // File names are not relied on: the message of the third subject is found by the identifier in
  // its PID segment.
  for (const QString& LName : QDir(FInbox).entryList({QStringLiteral("*.hl7")}, QDir::Files)) {
    QFile LFile(QDir(FInbox).filePath(LName));
    ASSERT_TRUE(LFile.open(QIODevice::ReadOnly));
    const QString LText = QString::fromUtf8(LFile.readAll());
    if (LText.contains(QStringLiteral("PID|1||Q-003"))) LThird = LText;
  }
  ASSERT_FALSE(LThird.isEmpty());
  EXPECT_TRUE(LThird.contains(QStringLiteral("POSITIVE^POSITIVE^L")));
  EXPECT_TRUE(LThird.contains(QStringLiteral("|NM|IGRA-TB1-NIL^TB1 - Nil^L||")));
  // Only the TB2 value is pinned, 1.05, as it is what makes this subject positive. The code of the
  // two-tube difference must not appear, or the receiver would get a result that this kit does not
  // measure.
  EXPECT_TRUE(LThird.contains(QStringLiteral("|NM|IGRA-TB2-NIL^TB2 - Nil^L||1.05|"))) << LThird.toStdString();
  EXPECT_FALSE(LThird.contains(QStringLiteral("IGRA-TBAG-NIL")));

  FMain->History()->Recorder()->Wait();
  THistoryStore LStore(GetOption().HistoryStore());
  LStore.Open();
  TRunFilter LFilter;
  LFilter.KitBatch = QStringLiteral("K7731");
  const QList<TRunRecord> LRuns = LStore.Runs(LFilter, true);
  ASSERT_FALSE(LRuns.isEmpty());
  // Other runs in this store may have the same kit batch, so the filter can return several; the
  // one just recorded is the last.
  const TRunRecord& LRun = LRuns.last();
  EXPECT_EQ(LRun.RunNumber, QStringLiteral("R-2614"));
  EXPECT_EQ(LRun.KitKind, QStringLiteral("4"));
  ASSERT_EQ(LRun.Subjects.size(), 22);
  // Index 2 is the third subject, the same one whose message was read above, so the history and
  // the message are held to the same value of 1.05.
  EXPECT_EQ(LRun.Subjects[2].SubjectId, QStringLiteral("Q-003"));
  EXPECT_EQ(LRun.Subjects[2].Tb2Nil, QStringLiteral("1.05"));
  EXPECT_TRUE(LStore.VerifyChain().Intact);
}

TEST_F(LisTest, SendsNothingOfARunThatCannotBeSent) {
  // Prepare brings the test into the state that must not be sent, and Says is part of the reason
  // the operator is given.
  struct TCase {
    const char* Name;
    std::function<void()> Prepare;
    const char* Says;
  };
  // The cases share one window and one set of options. The last switches the delivery to MLLP
  // without a host, and as nothing sets it back, a case added after it would fail for that reason
  // instead of its own. In the second case the properties are emptied after the calculation, so
  // results exist and only the number is lacking.
  const TCase LCases[] = {
      {"failed QC", [&] { CalculateRun(QStringLiteral("plate_qc_fail.txt")); },
       "does not meet its QC criteria"},
      {"no test number",
       [&] {
         PasteAndCalculate(QStringLiteral("plate_2tube.txt"), "ActionFmt2Item");
         GetRawdata().AssignProperties(TGeneralInfo());
       },
       "The test has no test number"},
      {"nowhere to send",
       [&] {
         CalculateRun(QStringLiteral("plate_2tube.txt"));
         SetDelivery(TsvcOption::ldMllp, [](THl7Settings&) {});
       },
       "No laboratory system is set up yet"},
  };
  for (const TCase& LCase : LCases) {
    // An answer is queued only if the question will come; one that is not taken would stay in the
    // queue and answer some later question.
    if (FMain->Document()->IsModified()) TMessages::QueueSaveAnswer(TMessages::TSaveAnswer::Discard);
    ASSERT_TRUE(FMain->Document()->NewTest());
    Shown();
    LCase.Prepare();
    Act("ActionSendLis")->trigger();
    const QStringList LShown = Shown();
    // Exactly one message, with no answer and no signature queued: the obstacle is found before
    // the operator is asked to release anything.
    ASSERT_EQ(LShown.size(), 1) << LCase.Name << ": " << LShown.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(LShown[0].contains(QString::fromUtf8(LCase.Says)))
        << LCase.Name << ": " << LShown[0].toStdString();
    // In words, never the program's own names for the criteria.
    EXPECT_FALSE(LShown[0].contains(QRegularExpression(QStringLiteral("\\bce[A-Z]"))))
        << LCase.Name << ": " << LShown[0].toStdString();
    EXPECT_EQ(Messages(), 0) << LCase.Name;
  }
}

TEST_F(LisTest, SendsOverMllpWhileTheWindowKeepsGoing) {
  CalculateRun(QStringLiteral("plate_2tube.txt"));
  // Receiver holds the arguments the test receiver is started with, which decide how it answers.
  struct TCase {
    const char* Name;
    QStringList Receiver;
    QStringList Outcomes;  // of the first two subjects
    const char* Detail;    // of the second
  };
  // A refusal concerns one subject alone and the sending goes on. Silence ends it: the first
  // subject may or may not have arrived, and so is reported as unknown, while the second was not
  // tried.
  const TCase LCases[] = {
      {"one refused",
       {QStringLiteral("--refuse-id"), QStringLiteral("S-002"), QStringLiteral("--refuse-text"),
        QStringLiteral("Unknown sample")},
       {QStringLiteral("Sent"), QStringLiteral("Refused")},
       "The receiver refused the message (AE): Unknown sample"},
      // No answer within the time-out: the first message may have arrived,
      // the rest never left. Meanwhile the window kept painting its progress.
      {"unanswered",
       {QStringLiteral("--mode"), QStringLiteral("silent")},
       {QStringLiteral("Delivery unknown"), QStringLiteral("Not sent")},
       "an earlier message failed"},
  };
  for (const TCase& LCase : LCases) {
    SCOPED_TRACE(LCase.Name);
    // Started before the settings are made, as its port is known only then. It belongs to this
    // pass of the loop, so the next case gets a receiver with other arguments.
    START_RECEIVER(LReceiver, LCase.Receiver);
    // Both cases send the same run. Without this, the second would be stopped by the question
    // whether to send it again.
    QFile::remove(DefaultHl7LogPath());
    SetDelivery(TsvcOption::ldMllp, [&](THl7Settings& ASettings) {
      ASettings.MllpHost = QStringLiteral("127.0.0.1");
      ASettings.MllpPort = LReceiver.Port();
      // One second keeps the silent case short, yet it is long against the 20 ms at which OnModal
      // looks for the progress window.
      ASettings.TimeoutMs = 1000;
    });
    QStringList LSeen;
    // The checks on the report stand inside the action and would be skipped without a word if it
    // did not open. This flag makes that a failure.
    bool LShown = false;
    OnModal<TvLisReport>(
        [&](TvLisReport* ADialog) {
          LShown = true;
          EXPECT_EQ(Column(ADialog->Outcomes(), 1).mid(0, 2), LCase.Outcomes);
          EXPECT_TRUE(Column(ADialog->Outcomes(), 2)[1].contains(QString::fromUtf8(LCase.Detail)))
              << Column(ADialog->Outcomes(), 2)[1].toStdString();
          Screenshot(ADialog,
                     QStringLiteral("dialog-lis-%1")
                         .arg(QString::fromUtf8(LCase.Name).replace(QLatin1Char(' '), QLatin1Char('-'))));
          ADialog->ButtonClose()->click();
        },
        &LSeen);
    // The release made in the first case still stands in the second, where neither question nor
    // signature is due; queued all the same, they would be left over.
    if (!FMain->Document()->ReleaseState().IsReleased()) {
      TMessages::QueueAnswer(true);
      QueueSigner();
    }
    Act("ActionSendLis")->trigger();
    EXPECT_TRUE(LShown);
    Shown();
    // The progress window is demanded only where waiting is certain; answered messages may be
    // through before the timer sees it. The name is wrapped in a QByteArray so that the text is
    // compared and not the pointers.
    if (QByteArray(LCase.Name) == "unanswered") {
      EXPECT_TRUE(LSeen.contains(QStringLiteral("QProgressDialog")))
          << LSeen.join(QLatin1Char(' ')).toStdString();
    }
  }
}

// Checks both ways through the options dialog: good entries have to reach the stored settings in
// the right units, and a bad entry has to keep the dialog open and leave the stored settings
// untouched.
TEST(Dialogs, LaboratorySystemOptions) {
  ResetProgram();
  const QString LFolder = ScratchPath(QStringLiteral("lis-folder"));
  ASSERT_TRUE(QDir().mkpath(LFolder));
  {
    TvOption LOption;
    LOption.Pages()->setCurrentIndex(TvOption::pgLis);
    LOption.show();
    TvLisOptions* LPage = LOption.Lis();
    LPage->RadioMllp()->click();
    // Only the fields of the chosen way of delivery can be edited.
    EXPECT_FALSE(LPage->EditFolder()->isEnabled());
    LPage->EditHost()->setText(QStringLiteral("lis.example.org"));
    LPage->SpinPort()->setValue(6661);
    // The page shows seconds and the settings hold milliseconds, so 12 has to be stored as 12000.
    LPage->SpinTimeout()->setValue(12);
    // The rows of the code table are addressed by the same constants as the codes, and column 0
    // holds the code.
    LPage->Codes()->item(hcTBAgNil, 0)->setText(QStringLiteral("TBAG-NIL-7"));
    LOption.ButtonOk()->click();
    EXPECT_EQ(LOption.result(), QDialog::Accepted);
  }
  THl7Settings LStored = GetOption().Hl7Settings();
  EXPECT_EQ(GetOption().LisDelivery(), TsvcOption::ldMllp);
  EXPECT_EQ(LStored.MllpHost, QStringLiteral("lis.example.org"));
  EXPECT_EQ(LStored.MllpPort, 6661);
  EXPECT_EQ(LStored.TimeoutMs, 12000);
  EXPECT_EQ(LStored.TBAgMinusNil.Code, QStringLiteral("TBAG-NIL-7"));
  // A code that was not edited has to come back as its default; saving the page must not blank or
  // shift the others.
  EXPECT_EQ(LStored.Nil.Code, THl7Settings().Nil.Code);

  // What cannot be stored is said, and nothing is stored.
  struct TCase {
    const char* Name;
    std::function<void(TvLisOptions*)> Change;
    const char* Says;
  };
  const TCase LCases[] = {
      {"missing folder",
       [&](TvLisOptions* APage) {
         APage->RadioFolder()->click();
         APage->EditFolder()->setText(LFolder + QStringLiteral("/nowhere"));
       },
       "does not exist"},
      {"empty code", [](TvLisOptions* APage) { APage->Codes()->item(hcNil, 0)->setText(QString()); },
       "cannot be empty"},
      {"no sending application", [](TvLisOptions* APage) { APage->EditSendingApplication()->clear(); },
       "cannot be empty"},
  };
  for (const TCase& LCase : LCases) {
    // A new dialog for every case starts again from the stored settings, so just one entry is
    // wrong at a time.
    TvOption LOption;
    LOption.show();
    LCase.Change(LOption.Lis());
    LOption.ButtonOk()->click();
    const QStringList LShown = Shown();
    ASSERT_EQ(LShown.size(), 1) << LCase.Name << ": " << LShown.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(LShown[0].contains(QString::fromUtf8(LCase.Says))) << LCase.Name;
    EXPECT_TRUE(LOption.isVisible()) << LCase.Name;
    // The page was not selected here, so this shows that the dialog itself turns to the page with
    // the faulty entry.
    EXPECT_EQ(LOption.Pages()->currentIndex(), TvOption::pgLis) << LCase.Name;
    LOption.ButtonCancel()->click();
  }
  LStored = GetOption().Hl7Settings();
  EXPECT_EQ(LStored.MllpHost, QStringLiteral("lis.example.org"));
  EXPECT_EQ(LStored.Nil.Code, THl7Settings().Nil.Code);
  // The options belong to the whole program, and this test has no fixture to tidy up after it, so
  // the defaults are put back by hand.
  GetOption().SetHl7Settings(THl7Settings());
  GetOption().SetLisDelivery(TsvcOption::ldFolder);
}

// The new windows in each language, saved as pictures when
// TAVRIX_SCREENSHOTS names a folder; the texts must fit in German too.
TEST(Screens, ImportAndLisWindowsInEachLanguage) {
  // The report is filled by hand, with one subject for each outcome, so the pictures show sent,
  // refused and not sent together without any receiver. It is built once and shown in every
  // language.
  THl7DeliveryReport LReport;
  const char* const LIDs[] = {"S-1001", "S-1002", "S-1003"};
  const THl7Outcome LOutcomes[] = {THl7Outcome::Sent, THl7Outcome::Refused, THl7Outcome::NotSent};
  for (int i = 0; i < 3; ++i) {
    THl7SubjectOutcome LOutcome;
    LOutcome.SubjectID = QString::fromLatin1(LIDs[i]);
    LOutcome.Outcome = LOutcomes[i];
    LOutcome.AckCode = i == 0 ? QStringLiteral("AA") : QStringLiteral("AE");
    LOutcome.Reason = i == 1   ? QStringLiteral("The receiver refused the message (AE): Unknown sample")
                      : i == 2 ? QStringLiteral("Not sent, because an earlier message failed: no answer")
                               : QString();
    LReport.Subjects << LOutcome;
  }
  for (const char* LCulture : {"en_US", "ko_KR", "de_DE"}) {
    ResetProgram();
    // Set after the reset and before the first window is made, so that the windows are built with
    // their texts in this language.
    SetLanguage(QString::fromLatin1(LCulture));
    const QString LTag = QString::fromLatin1(LCulture);
    TvMain LMain;
    LMain.SetStartupDialogs(false);
    LMain.show();
    OnModal<TvPlateImport>([&](TvPlateImport* ADialog) {
      // The layout has to be settled before the picture is taken and the width compared.
      QApplication::processEvents();
      Screenshot(ADialog, QStringLiteral("dialog-import-") + LTag);
      // Every block's row and the summary fit without being cut.
      EXPECT_GE(ADialog->width(), ADialog->sizeHint().width());
      ADialog->ButtonOk()->click();
    });
    ASSERT_TRUE(LMain.Document()->Import(Examples + QStringLiteral("/reader-export-two-tube.csv")));
    LMain.Action(QStringLiteral("ActionFmt2Item"))->trigger();
    LMain.Action(QStringLiteral("ActionCalc"))->trigger();
    LMain.PageControl()->setCurrentIndex(0);
    QApplication::processEvents();
    Screenshot(&LMain, QStringLiteral("main-imported-") + LTag);
    // The command bar holds every button at the window's size.
    const QWidget* LSend = LMain.findChild<QWidget*>(QStringLiteral("ButtonSendLis"));
    ASSERT_NE(LSend, nullptr);
    // The button's right edge is converted to the window's coordinates: a button 80 wide at x =
    // 700 ends at 780 and fits a window at least that wide. Longer words in a translation push it
    // to the right.
    EXPECT_LE(LSend->mapTo(&LMain, QPoint(LSend->width(), 0)).x(), LMain.width()) << LCulture;

    TvLisReport LSent(&LMain, LReport, QStringLiteral("R-2612"), QStringLiteral("lis.example.org:2575"));
    LSent.show();
    QApplication::processEvents();
    Screenshot(&LSent, QStringLiteral("dialog-lis-") + LTag);
    TvOption LOption(&LMain);
    LOption.Pages()->setCurrentIndex(TvOption::pgLis);
    LOption.show();
    QApplication::processEvents();
    Screenshot(&LOption, QStringLiteral("dialog-option-lis-") + LTag);
    EXPECT_GE(LOption.width(), LOption.sizeHint().width()) << LCulture;
    LOption.close();
    // The imported plate is unsaved, so the window is closed without a question before it goes out
    // of scope.
    LMain.CloseWithoutAsking();
  }
  // The language holds for the whole program, and other tests compare English texts.
  SetLanguage(QStringLiteral("en_US"));
}

// Released results are locked: a change asks why, and without a reason it
// is taken back; with one, the test must be calculated and released again,
// and what goes to the laboratory system then is a correction (C).
TEST_F(LisTest, AReleasedTestIsChangedOnlyAsAnAmendment) {
  // Each call waits for the recorder and reads the trail anew, so a later call also sees what has
  // happened since.
  const auto LActions = [this] {
    QStringList LNames;
    for (const TAuditEvent& LEvent : TrailEvents()) LNames << LEvent.Action;
    return LNames;
  };
  // The trail may already hold events. Their number is noted so that only those of this test are
  // counted at the end.
  const qsizetype LEarlier = LActions().size();
  START_RECEIVER(LReceiver, {});
  SetDelivery(TsvcOption::ldMllp, [&](THl7Settings& ASettings) {
    ASettings.MllpHost = QStringLiteral("127.0.0.1");
    ASettings.MllpPort = LReceiver.Port();
  });
  CalculateRun(QStringLiteral("plate_2tube.txt"));
  QueueSigner();
  Act("ActionRelease")->trigger();
  ASSERT_TRUE(Shown().isEmpty());
  ASSERT_EQ(FMain->Document()->ReleaseState().Version, 1);
  // Nothing undoes its way behind a release.
  EXPECT_FALSE(Act("ActionUndo")->isEnabled());
  EXPECT_TRUE(FMain->Document()->IsModified());  // the release is not saved yet
  OnModal<TvLisReport>([](TvLisReport* ADialog) { ADialog->ButtonClose()->click(); });
  Act("ActionSendLis")->trigger();  // released: sent without a question
  EXPECT_TRUE(Shown().isEmpty());
  const qsizetype LFirst = LReceiver.Received().size();
  ASSERT_EQ(LFirst, 43);
  // Well B2, the one changed below; its value is kept to check that the refused change is undone.
  const QString LBefore = GetRawdata().MatValues(1, 1);

  // Forgets any reason asked for earlier, so that the count below is that of this change alone.
  TMessages::TakeReasonsAsked();
  TMessages::QueueReason(QString());  // cancelled: no reason
  // The change, the question for a reason and the way back all happen within this one call, so the
  // old value can be checked straight after it.
  GetRawdata().SetMatValues(1, 1, QStringLiteral("0.999"));
  EXPECT_TRUE(Shown().isEmpty());
  const QStringList LAsked = TMessages::TakeReasonsAsked();
  // Asked once only: putting the old value back is itself a change to the plate and must not ask
  // again.
  ASSERT_EQ(LAsked.size(), 1);
  EXPECT_TRUE(LAsked[0].startsWith(QStringLiteral("These results were released.")))
      << LAsked[0].toStdString();
  EXPECT_EQ(GetRawdata().MatValues(1, 1), LBefore);
  EXPECT_TRUE(FMain->Document()->HasResult());

  TMessages::QueueReason(QStringLiteral("B2 was read from the wrong plate"));
  GetRawdata().SetMatValues(1, 1, QStringLiteral("0.999"));
  Shown();
  EXPECT_EQ(GetRawdata().MatValues(1, 1), QStringLiteral("0.999"));
  // The reason is kept with the document until the next release. The old results are dropped at
  // once, since they no longer belong to the wells.
  EXPECT_EQ(FMain->Document()->ReleaseState().PendingAmendment,
            QStringLiteral("B2 was read from the wrong plate"));
  EXPECT_FALSE(FMain->Document()->HasResult());

  Act("ActionCalc")->trigger();
  // An amended test is not released, so the question and the signature are due again, just as
  // before the first sending.
  TMessages::QueueAnswer(true);  // release and send
  QueueSigner();
  OnModal<TvLisReport>([](TvLisReport* ADialog) { ADialog->ButtonClose()->click(); });
  Act("ActionSendLis")->trigger();
  Shown();
  EXPECT_EQ(FMain->Document()->ReleaseState().Version, 2);
  // The correction lands on the orders it corrects: the same filler
  // numbers, C instead of F, new control IDs.
  const QList<lis_test::TReceived> LGot = LReceiver.Received();
  // 43 final messages and 43 corrections make 86. Both rounds go through the subjects in the same
  // order, so message i and message 43 + i concern the same subject; message 0 is paired with
  // message 43.
  ASSERT_EQ(LGot.size(), 2 * LFirst);
  for (qsizetype i = 0; i < LFirst; ++i) {
    const lis_test::TReceived& LFinal = LGot[i];
    const lis_test::TReceived& LCorrection = LGot[LFirst + i];
    // Field takes the segment, which one of its kind, and the field number as HL7 counts them.
    // OBR-3 and OBR-2 are the filler's and the placer's order numbers, by which a receiver finds
    // the result to correct.
    EXPECT_EQ(LCorrection.Field(QStringLiteral("OBR"), 1, 3), LFinal.Field(QStringLiteral("OBR"), 1, 3));
    EXPECT_EQ(LCorrection.Field(QStringLiteral("OBR"), 1, 2), LFinal.Field(QStringLiteral("OBR"), 1, 2));
    EXPECT_EQ(LFinal.Field(QStringLiteral("OBR"), 1, 25), QStringLiteral("F"));
    EXPECT_EQ(LCorrection.Field(QStringLiteral("OBR"), 1, 25), QStringLiteral("C"));
    EXPECT_EQ(LCorrection.Field(QStringLiteral("OBX"), 1, 11), QStringLiteral("C"));
    // MSH-10 identifies the message itself. With the old number, a receiver could take the
    // correction for a repeat and drop it.
    EXPECT_NE(LCorrection.Field(QStringLiteral("MSH"), 1, 10), LFinal.Field(QStringLiteral("MSH"), 1, 10));
  }
  // The order number reached the subject from the worklist and is handed back to the laboratory
  // system unchanged.
  EXPECT_EQ(LGot[0].Field(QStringLiteral("OBR"), 1, 2), QStringLiteral("ORD-7001"));

  // The trail keeps why and who.
  const QStringList LNow = LActions().mid(LEarlier);
  // The change given up for want of a reason leaves no entry, so there is one amendment against
  // two releases and two sendings.
  EXPECT_EQ(LNow.count(QString::fromLatin1(TAuditEvent::Amend)), 1);
  EXPECT_EQ(LNow.count(QString::fromLatin1(TAuditEvent::Release)), 2);
  EXPECT_EQ(LNow.count(QString::fromLatin1(TAuditEvent::SendToLis)), 2);
}

// A release is signed: the signer's account and password, checked by the
// system through PAM; three wrong passwords, or an account that may not
// sign, release nothing and are kept in the trail. The signature (printed
// name, time, meaning) is what the window and the reports then say.
TEST_F(LisTest, AReleaseIsSignedWithTheSignersPassword) {
  const auto LEvents = [this] { return TrailEvents(); };
  CalculateRun(QStringLiteral("plate_2tube.txt"));
  const qsizetype LEarlier = LEvents().size();

  // The account and password pairs are offered one after another; Errors is the number of refusals
  // the operator is shown.
  struct TCase {
    const char* Name;
    QList<QPair<const char*, const char*>> Tries;
    int Errors;
  };
  // In the second case the fourth pair is right but must not be reached: the release has to stop
  // after three refusals. With no pair queued, the signing counts as cancelled.
  const TCase LCases[] = {
      {"cancelled", {}, 0},
      {"three wrong passwords",
       {{PamTest::Signer, "wrong 1"},
        {PamTest::Signer, "wrong 2"},
        {PamTest::Signer, "wrong 3"},
        {PamTest::Signer, PamTest::SignerPassword}},
       3},
      {"an account that may not sign", {{PamTest::Elsewhere, PamTest::ElsewherePassword}}, 1},
  };
  for (const TCase& LCase : LCases) {
    SCOPED_TRACE(LCase.Name);
    for (const auto& [LAccount, LPassword] : LCase.Tries)
      TMessages::QueueSignature(QString::fromLatin1(LAccount), QString::fromUtf8(LPassword));
    Act("ActionRelease")->trigger();
    const QStringList LShown = Shown();
    EXPECT_EQ(LShown.size(), LCase.Errors) << LShown.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(FMain->Document()->ReleaseState().IsReleased());
    TMessages::SetTestMode(true);  // what was queued and not taken is dropped
  }
  QList<TAuditEvent> LTrail = LEvents().mid(LEarlier);
  // Three cases but two entries: a signing cancelled before any password was tried is not
  // recorded. The release number in the text is the one the release would have had.
  ASSERT_EQ(LTrail.size(), 2);
  EXPECT_EQ(LTrail[0].Action, QString::fromLatin1(TAuditEvent::SignRefused));
  EXPECT_EQ(LTrail[0].Detail, QStringLiteral("release 1 not signed: 3 signature(s) refused, for signer"));
  EXPECT_EQ(LTrail[1].Detail, QStringLiteral("release 1 not signed: 1 signature(s) refused, for elsewhere"));

  // The right one, after a wrong one.
  TMessages::QueueSignature(QString::fromLatin1(PamTest::Signer), QStringLiteral("Correct horse 8"));
  QueueSigner();
  Act("ActionRelease")->trigger();
  EXPECT_EQ(Shown(), QStringList{QStringLiteral("The account name or the password is wrong.")});
  const TReleaseState LRelease = FMain->Document()->ReleaseState();
  EXPECT_EQ(LRelease.Version, 1);
  EXPECT_EQ(LRelease.By, QStringLiteral("signer"));
  EXPECT_EQ(LRelease.SignedName, QStringLiteral("signer"));  // the test account has no full name
  EXPECT_TRUE(ReleaseStateText(LRelease).startsWith(QStringLiteral("Signed by signer (signer) on ")))
      << ReleaseStateText(LRelease).toStdString();
  EXPECT_TRUE(ReleaseStateText(LRelease).endsWith(QStringLiteral(", meaning: released")));
  LTrail = LEvents().mid(LEarlier);
  // Only one entry has been added: the wrong try before a good signature does not make a refusal
  // of its own in the trail.
  ASSERT_EQ(LTrail.size(), 3);
  EXPECT_EQ(LTrail[2].Action, QString::fromLatin1(TAuditEvent::Release));
  EXPECT_TRUE(LTrail[2].Detail.endsWith(QStringLiteral("; signed by signer (signer), meaning: released")))
      << LTrail[2].Detail.toStdString();
  // The whole trail is searched, not just the part this test added: a password must not end up in
  // a record that is kept.
  for (const TAuditEvent& LEvent : LEvents())
    EXPECT_FALSE(LEvent.Detail.contains(QString::fromUtf8(PamTest::SignerPassword)));
}

// The dialog a signer types into: the account of the session already
// there, Sign only with a password, a refusal said in the dialog with the
// attempts left and the password field emptied, the dialog closed by a
// right password only.
TEST_F(LisTest, TheSignDialogChecksBeforeItCloses) {
  // Built directly and shown without blocking, so the test can type into it and look at it between
  // the steps.
  TvSign LDialog(FMain.get(), QStringLiteral("Release of the results of run R-2612"),
                 QStringLiteral("released"));
  LDialog.show();
  // Key events and visibility checks need a window that is really on the screen.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&LDialog));
  EXPECT_EQ(LDialog.EditAccount()->text(), CurrentAccount());
  EXPECT_EQ(LDialog.EditPassword()->echoMode(), QLineEdit::Password);
  EXPECT_FALSE(LDialog.ButtonSign()->isEnabled());
  LDialog.EditAccount()->setText(QString::fromLatin1(PamTest::Signer));
  // Typed key by key, as the button has to react to typing.
  QTest::keyClicks(LDialog.EditPassword(), QStringLiteral("Correct horse 8"));
  EXPECT_TRUE(LDialog.ButtonSign()->isEnabled());
  LDialog.ButtonSign()->click();
  EXPECT_TRUE(LDialog.isVisible());
  EXPECT_TRUE(LDialog.EditPassword()->text().isEmpty());
  EXPECT_TRUE(LDialog.LabelProblem()->isVisible());
  EXPECT_EQ(LDialog.LabelProblem()->text(),
            QStringLiteral("The account name or the password is wrong. Try again (attempt 2 of 3)."));
  // Emptying the password also disables the button, so the same wrong password cannot be sent
  // again by a second click.
  EXPECT_FALSE(LDialog.ButtonSign()->isEnabled());
  Screenshot(&LDialog, QStringLiteral("dialog-sign"));
  QTest::keyClicks(LDialog.EditPassword(), QString::fromUtf8(PamTest::SignerPassword));
  // Return in the password field does the same as the Sign button.
  QTest::keyClick(LDialog.EditPassword(), Qt::Key_Return);
  EXPECT_EQ(LDialog.result(), QDialog::Accepted);
  EXPECT_FALSE(LDialog.isVisible());
  EXPECT_EQ(LDialog.Signature().Account, QStringLiteral("signer"));
  EXPECT_EQ(LDialog.Signature().PrintedName, QStringLiteral("signer"));
  // The earlier refusal is still counted after the dialog was accepted, so the caller can tell how
  // many tries were needed.
  EXPECT_EQ(LDialog.Refusals(), 1);
}

// A release is reviewed by a second person, who signs with their own
// account: the releaser's is refused, refused passwords are kept, and the
// review shows under the release on the report, in the test file and in the
// trail. An amendment and its new release need a review of their own.
TEST_F(LisTest, AReleaseIsReviewedByASecondAccount) {
  const auto LEvents = [this] { return TrailEvents(); };
  CalculateRun(QStringLiteral("plate_2tube.txt"));
  EXPECT_FALSE(Act("ActionReview")->isEnabled()) << "nothing released to review";
  QueueSigner();
  Act("ActionRelease")->trigger();
  ASSERT_TRUE(FMain->Document()->ReleaseState().IsReleased());
  EXPECT_TRUE(Act("ActionReview")->isEnabled());
  const qsizetype LEarlier = LEvents().size();

  // The releaser's own signature, right as it is, is no review.
  QueueSigner();
  Act("ActionReview")->trigger();
  EXPECT_EQ(Shown(), QStringList{QStringLiteral(
                         "The results were released by signer: a second person reviews them, signing "
                         "with their own account.")});
  EXPECT_FALSE(FMain->Document()->ReleaseState().IsReviewed());
  // Three wrong passwords of the reviewer.
  for (const char* LWrong : {"wrong 1", "wrong 2", "wrong 3"})
    TMessages::QueueSignature(QString::fromLatin1(PamTest::Reviewer), QString::fromLatin1(LWrong));
  Act("ActionReview")->trigger();
  EXPECT_EQ(Shown().size(), 3);
  EXPECT_FALSE(FMain->Document()->ReleaseState().IsReviewed());

  TMessages::QueueSignature(QString::fromLatin1(PamTest::Reviewer),
                            QString::fromUtf8(PamTest::ReviewerPassword));
  Act("ActionReview")->trigger();
  EXPECT_TRUE(Shown().isEmpty());
  const TReleaseState LReviewed = FMain->Document()->ReleaseState();
  ASSERT_TRUE(LReviewed.IsReviewed());
  EXPECT_EQ(LReviewed.ReviewedBy, QStringLiteral("reviewer"));
  EXPECT_FALSE(Act("ActionReview")->isEnabled()) << "reviewed once";
  EXPECT_EQ(FMain->StatusText(QStringLiteral("StatusRelease")), QStringLiteral("released, reviewed"));
  const QString LState = ReleaseStateText(LReviewed);
  EXPECT_TRUE(LState.startsWith(QStringLiteral("Signed by signer (signer) on "))) << LState.toStdString();
  EXPECT_TRUE(LState.contains(QStringLiteral(", meaning: released; reviewed by reviewer (reviewer) on ")))
      << LState.toStdString();
  TReportOptions LGroup;
  // The report has to carry the very text the window uses, so paper and screen cannot say
  // different things about the same release.
  EXPECT_EQ(TvReport::Document(GetRawdata(), GetStdCalc(), GetMtrlCalculator(), LGroup, cmNil_Antigen)
                .Data()
                .Release,
            LState);
  // A round trip through the bytes of a test file into a second container; the whole release state
  // has to compare equal, review included.
  TRawdataContainer LCopy;
  LCopy.LoadFromBytes(GetRawdata().SaveToBytes(true), QStringLiteral("copy.zvd"));
  EXPECT_EQ(LCopy.Release(), LReviewed);

  const QList<TAuditEvent> LTrail = LEvents().mid(LEarlier);
  // Two entries for three attempts: the releaser's own signature was turned away before it counted
  // as a refusal, so only the three wrong passwords and the review itself were recorded.
  ASSERT_EQ(LTrail.size(), 2);
  EXPECT_EQ(LTrail[0].Detail,
            QStringLiteral("review of release 1 not signed: 3 signature(s) refused, for reviewer"));
  EXPECT_EQ(LTrail[1].Action, QString::fromLatin1(TAuditEvent::Review));
  EXPECT_TRUE(LTrail[1].Detail.startsWith(QStringLiteral("review of release 1 by reviewer at ")));
  EXPECT_TRUE(
      LTrail[1].Detail.endsWith(QStringLiteral("; signed by reviewer (reviewer), meaning: reviewed")));

  // Amended: the review was of the release before; the correction's
  // release waits for a review of its own.
  TMessages::QueueReason(QStringLiteral("Transcription error: B2"));
  // Changing B2 with a reason opens an amendment. The review falls away with the release it was
  // given for, as the second person has not seen the new value.
  GetRawdata().SetMatValues(1, 1, QStringLiteral("0.999"));
  EXPECT_FALSE(ReleaseStateText(FMain->Document()->ReleaseState()).contains(QStringLiteral("reviewed")));
  Act("ActionCalc")->trigger();
  EXPECT_FALSE(Act("ActionReview")->isEnabled()) << "an amendment is not a release";
  QueueSigner();
  Act("ActionRelease")->trigger();
  // The new release needed only the releaser's signature. It starts unreviewed, and so the review
  // action is open again.
  ASSERT_EQ(FMain->Document()->ReleaseState().Version, 2);
  EXPECT_FALSE(FMain->Document()->ReleaseState().IsReviewed());
  EXPECT_TRUE(Act("ActionReview")->isEnabled());

  // The reviewer types their own account: the dialog starts without one,
  // and says at once, before any password is checked, that the releaser's
  // will not do; it stays open for the right one.
  const TReleaseState LSecond = FMain->Document()->ReleaseState();
  TvSign LDialog(FMain.get(), QStringLiteral("Review"), QStringLiteral("reviewed"));
  // The rule gets its own copy of the release state and answers for an account why it may not
  // review, which the dialog then shows. The dialog applies it before the password is checked.
  LDialog.SetAccountRule([LSecond](const QString& AAccount) { return ReviewRefusal(LSecond, AAccount); });
  LDialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&LDialog));
  // Without a rule, as in the test of the sign dialog, the account of the session is filled in.
  // Here it would often be the releaser's, so the field is empty and has the focus.
  EXPECT_TRUE(LDialog.EditAccount()->text().isEmpty());
  EXPECT_TRUE(LDialog.EditAccount()->hasFocus());
  QTest::keyClicks(LDialog.EditAccount(), QString::fromLatin1(PamTest::Signer));
  QTest::keyClicks(LDialog.EditPassword(), QString::fromUtf8(PamTest::SignerPassword));
  QTest::keyClick(LDialog.EditPassword(), Qt::Key_Return);
  EXPECT_TRUE(LDialog.isVisible());
  EXPECT_TRUE(
      LDialog.LabelProblem()->text().startsWith(QStringLiteral("The results were released by signer")));
  // A turned-away account does not use up one of the three attempts, though the password typed
  // with it is emptied all the same.
  EXPECT_EQ(LDialog.Refusals(), 0) << "no password was checked";
  EXPECT_TRUE(LDialog.EditPassword()->text().isEmpty());
  LDialog.EditAccount()->setText(QString::fromLatin1(PamTest::Reviewer));
  QTest::keyClicks(LDialog.EditPassword(), QString::fromUtf8(PamTest::ReviewerPassword));
  QTest::keyClick(LDialog.EditPassword(), Qt::Key_Return);
  EXPECT_EQ(LDialog.result(), QDialog::Accepted);
  EXPECT_EQ(LDialog.Signature().Account, QStringLiteral("reviewer"));
  // This dialog was opened by the test and not by the review action, so its good signature does
  // not reach the document, and the release stays unreviewed.
  EXPECT_EQ(FMain->StatusText(QStringLiteral("StatusRelease")), QStringLiteral("released"));
}

// Subjects without a real identifier are not released, one line each.
TEST_F(LisTest, UnnamedSubjectsAreNotReleased) {
  SetRunProperties(GetRawdata(), 2026, 12, 1, QStringLiteral("R-2612"), QStringLiteral("K7731"),
                   QStringLiteral("J. Park"));
  // The worklist is left out on purpose, so the 43 subjects keep the names the program gave them.
  // Calculating is still possible; only the release is held back.
  PasteAndCalculate(QStringLiteral("plate_2tube.txt"), "ActionFmt2Item");
  Act("ActionRelease")->trigger();
  const QStringList LShown = Shown();
  // One message for the whole plate, with a line for each of the 43 subjects. No signature is
  // queued: the names are checked before anybody is asked to sign.
  ASSERT_EQ(LShown.size(), 1);
  EXPECT_EQ(LShown[0].count(QStringLiteral("place-holder")), 43) << LShown[0].left(300).toStdString();
  EXPECT_FALSE(FMain->Document()->ReleaseState().IsReleased());
}
