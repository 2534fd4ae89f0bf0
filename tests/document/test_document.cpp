// The open test's rules without a window: what asks before work is lost,
// what Save may do, what undo gives back, when a calculation is a run of its
// own, and what a refused plate leaves behind.
#include "document/test_document.h"
#include "../core/test_support.h"
#include "core/calc/standards.h"
#include "core/calc/subjects.h"
#include "core/import/plate_intake.h"
#include "core/services.h"
#include "core/settings/localisation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQueue>
#include <QSignalSpy>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <functional>

#if defined(Q_OS_UNIX)
#include <unistd.h>
#endif

namespace {

// Answers the document's questions from queues, and writes down every
// question and refusal.
class TScriptedPrompts : public TTestPrompts {
 public:
  TSaveAnswer AskSaveChanges(const QString& AText) override {
    Asked << QStringLiteral("save? ") + AText;
    return SaveAnswers.isEmpty() ? TSaveAnswer::Cancel : SaveAnswers.dequeue();
  }
  QString AskSaveFileName(bool AAs, const QString&) override {
    Asked << (AAs ? QStringLiteral("file name (as)") : QStringLiteral("file name"));
    return FileNames.isEmpty() ? QString() : FileNames.dequeue();
  }
  int ChooseBlock(const TPlateIntake&, const QString&) override {
    Asked << QStringLiteral("block");
    return Blocks.isEmpty() ? -1 : Blocks.dequeue();
  }
  bool Confirm(const QString& AText) override {
    Asked << QStringLiteral("confirm? ") + AText;
    return !Answers.isEmpty() && Answers.dequeue();
  }
  void Refuse(const QString& AText) override { Refused << AText; }
  QString AskAmendmentReason(const QString& AText) override {
    Asked << QStringLiteral("reason? ") + AText;
    return Reasons.isEmpty() ? QString() : Reasons.dequeue();
  }

  // A calculated test changed: the queued reason, else a standing one, so
  // that a test that is not about reasons need not give them.
  QString AskChangeReason(const QString& AText) override {
    ChangeAsked << AText;
    return ChangeReasons.isEmpty() ? QStringLiteral("Transcription error") : ChangeReasons.dequeue();
  }

  QStringList Take() {
    const QStringList LAsked = Asked;
    Asked.clear();
    return LAsked;
  }
  QQueue<TSaveAnswer> SaveAnswers;
  QQueue<QString> FileNames;
  QQueue<int> Blocks;
  QQueue<bool> Answers;
  QQueue<QString> Reasons;
  QQueue<QString> ChangeReasons;
  QStringList ChangeAsked;
  QStringList Asked;
  QStringList Refused;
};

const QString AskSave =
    QStringLiteral("save? The current test has changes that are not saved. Save them first?");

class DocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GetRawdata().Clear(true);
    GetStdCalc().Clear();
    GetMtrlCalculator().Clear();
    FDoc = std::make_unique<TTestDocument>(FPrompts);
  }
  void TearDown() override { FDoc.reset(); }

  bool Paste(const QString& APlate) { return FDoc->Paste(PlateIntakeOfText(ReadPlateText(APlate))); }
  // A laid-out, calculated test saved to a file and opened again.
  QString SavedTest(const QString& AName = QStringLiteral("saved.zvd")) {
    EXPECT_TRUE(Paste(QStringLiteral("plate_2tube.txt")));
    EXPECT_TRUE(FDoc->ApplyDefaultLayout(2));
    SetRunProperties(GetRawdata(), 2026, 12, 1, QStringLiteral("R-2612"), QStringLiteral("K7731"),
                     QStringLiteral("J. Park"));
    EXPECT_TRUE(FDoc->Calculate());
    const QString LFile = ScratchPath(AName);
    FPrompts.FileNames.enqueue(LFile);
    EXPECT_TRUE(FDoc->SaveAs());
    EXPECT_TRUE(FDoc->Open(LFile));
    FPrompts.Take();
    return LFile;
  }
  void EditWell(const QString& AValue = QStringLiteral("0.999")) { GetRawdata().SetMatValues(0, 0, AValue); }

  TScriptedPrompts FPrompts;
  std::unique_ptr<TTestDocument> FDoc;
};

}  // namespace

// Every operation that replaces the test asks first when it holds unsaved
// changes; Cancel leaves the test, its file name and its undo steps as they
// were. An untouched test asks nothing.
TEST_F(DocumentTest, EveryWayToLoseWorkAsks) {
  const QString LOther = ScratchPath(QStringLiteral("other.zvd"));
  const QString LReader = QStringLiteral(TAVRIX_EXAMPLES "/reader-export-two-tube.csv");
  struct TCase {
    const char* Name;
    std::function<bool(TTestDocument&)> Run;
  };
  const TCase LCases[] = {
      {"New Test", [](TTestDocument& D) { return D.NewTest(); }},
      {"Open", [&](TTestDocument& D) { return D.Open(LOther); }},
      {"Import", [&](TTestDocument& D) { return D.Import(LReader); }},
      {"Clear All", [](TTestDocument& D) { return D.Clear(); }},
      {"Write-in test", [](TTestDocument& D) { return D.WriteIn(); }},
  };
  SavedTest(QStringLiteral("other.zvd"));
  for (const TCase& LCase : LCases) {
    const QString LFile = SavedTest();
    EditWell();
    ASSERT_TRUE(FDoc->IsModified()) << LCase.Name;
    const TPlateSnapshot LBefore = GetRawdata().Snapshot();
    const int LSteps = FDoc->UndoStack()->count();
    FPrompts.SaveAnswers.enqueue(TTestPrompts::TSaveAnswer::Cancel);
    EXPECT_FALSE(LCase.Run(*FDoc)) << LCase.Name;
    EXPECT_EQ(FPrompts.Take(), QStringList{AskSave}) << LCase.Name;
    EXPECT_TRUE(GetRawdata().Snapshot() == LBefore) << LCase.Name;
    EXPECT_TRUE(FDoc->IsModified()) << LCase.Name;
    EXPECT_EQ(FDoc->FileName(), LFile) << LCase.Name;
    EXPECT_EQ(FDoc->UndoStack()->count(), LSteps) << LCase.Name;
    // Don't Save lets it go ahead.
    FPrompts.SaveAnswers.enqueue(TTestPrompts::TSaveAnswer::Discard);
    if (QLatin1String(LCase.Name) == QLatin1String("Import")) FPrompts.Blocks.enqueue(0);
    EXPECT_TRUE(LCase.Run(*FDoc)) << LCase.Name;
    EXPECT_EQ(FPrompts.Take().value(0), AskSave) << LCase.Name;
    EXPECT_FALSE(GetRawdata().Snapshot() == LBefore) << LCase.Name;
  }
  // An untouched test asks nothing.
  const QString LFile = SavedTest();
  for (const TCase& LCase : LCases) {
    ASSERT_FALSE(FDoc->IsModified()) << LCase.Name;
    if (QLatin1String(LCase.Name) == QLatin1String("Import")) FPrompts.Blocks.enqueue(-1);
    LCase.Run(*FDoc);
    const QStringList LAsked = FPrompts.Take();
    EXPECT_FALSE(LAsked.contains(AskSave)) << LCase.Name;
    FDoc->Open(LFile, true);
  }
}

// Save in the question saves first (asking for a name when the test has
// none), then the operation goes on; a cancelled name keeps everything.
TEST_F(DocumentTest, SaveInTheQuestionSavesFirst) {
  ASSERT_TRUE(Paste(QStringLiteral("plate_2tube.txt")));
  FPrompts.SaveAnswers.enqueue(TTestPrompts::TSaveAnswer::Save);
  FPrompts.FileNames.enqueue(QString());  // the file dialog cancelled
  EXPECT_FALSE(FDoc->Clear());
  EXPECT_EQ(FPrompts.Take(), (QStringList{AskSave, QStringLiteral("file name")}));
  EXPECT_TRUE(GetRawdata().HasData());

  const QString LFile = ScratchPath(QStringLiteral("asked.zvd"));
  FPrompts.SaveAnswers.enqueue(TTestPrompts::TSaveAnswer::Save);
  FPrompts.FileNames.enqueue(LFile);
  EXPECT_TRUE(FDoc->Clear());
  EXPECT_TRUE(QFile::exists(LFile));
  EXPECT_EQ(FDoc->FileName(), LFile);
  EXPECT_FALSE(GetRawdata().HasData());
  // Clearing is itself a change, undoable back to the saved plate.
  EXPECT_TRUE(FDoc->IsModified());
  FDoc->UndoStack()->undo();
  EXPECT_FALSE(FDoc->IsModified());
  EXPECT_TRUE(GetRawdata().HasData());
}

// Save is there whenever the test differs from its file or has none;
// undoing back to the saved state is the saved test again.
TEST_F(DocumentTest, SaveFollowsTheModifiedState) {
  const auto LState = [this] {
    return QStringLiteral("%1%2%3")
        .arg(FDoc->Can(TTestCommand::Save) ? QLatin1Char('S') : QLatin1Char('-'))
        .arg(FDoc->Can(TTestCommand::SaveAs) ? QLatin1Char('A') : QLatin1Char('-'))
        .arg(FDoc->IsModified() ? QLatin1Char('*') : QLatin1Char('-'));
  };
  EXPECT_EQ(LState(), QStringLiteral("---"));  // nothing to save yet
  ASSERT_TRUE(Paste(QStringLiteral("plate_2tube.txt")));
  EXPECT_EQ(LState(), QStringLiteral("SA*"));
  const QString LFile = SavedTest();
  EXPECT_EQ(FDoc->FileName(), LFile);
  EXPECT_EQ(LState(), QStringLiteral("-A-"));
  EditWell();
  EXPECT_EQ(LState(), QStringLiteral("SA*"));
  EditWell(QStringLiteral("0.123"));
  FDoc->UndoStack()->undo();
  EXPECT_EQ(LState(), QStringLiteral("SA*"));
  FDoc->UndoStack()->undo();
  EXPECT_EQ(LState(), QStringLiteral("-A-"));
  FDoc->UndoStack()->redo();
  EXPECT_EQ(LState(), QStringLiteral("SA*"));
  // Saved under its name without a question.
  EXPECT_TRUE(FDoc->Save());
  EXPECT_TRUE(FPrompts.Take().isEmpty());
  EXPECT_EQ(LState(), QStringLiteral("-A-"));
  // A test with only its properties typed in may be saved too.
  EXPECT_TRUE(FDoc->NewTest());
  EXPECT_EQ(LState(), QStringLiteral("---"));
  SetRunProperties(GetRawdata(), 2026, 12, 2, QStringLiteral("R-1"), QStringLiteral("K1"),
                   QStringLiteral("A"));
  EXPECT_EQ(LState(), QStringLiteral("SA*"));
}

// A save that fails leaves the test unsaved under its old name and says why.
TEST_F(DocumentTest, AFailedSaveKeepsTheTestUnsaved) {
  ASSERT_TRUE(Paste(QStringLiteral("plate_2tube.txt")));
  FPrompts.FileNames.enqueue(ScratchPath(QStringLiteral("no such folder/test.zvd")));
  EXPECT_FALSE(FDoc->Save());
  ASSERT_EQ(FPrompts.Refused.size(), 1);
  EXPECT_TRUE(FDoc->FileName().isEmpty());
  EXPECT_TRUE(FDoc->IsModified());
}

#if defined(Q_OS_UNIX)
// Save writes as the command writes: through a symbolic link to the file it
// names, and never over a file with another name, which would be split in
// two.
TEST_F(DocumentTest, SaveFollowsLinksAndKeepsOtherNames) {
  const QString LFolder = ScratchPath(QStringLiteral("save-links"));
  ASSERT_TRUE(QDir().mkpath(LFolder + QStringLiteral("/real")));
  const QString LLink = LFolder + QStringLiteral("/link.zvd");
  ASSERT_EQ(::symlink("real/test.zvd", QFile::encodeName(LLink).constData()), 0);
  ASSERT_TRUE(Paste(QStringLiteral("plate_2tube.txt")));
  FPrompts.FileNames.enqueue(LLink);
  ASSERT_TRUE(FDoc->SaveAs());
  EXPECT_TRUE(QFileInfo(LLink).isSymLink());
  EXPECT_TRUE(QFileInfo(LFolder + QStringLiteral("/real/test.zvd")).isFile());

  const QString LOne = LFolder + QStringLiteral("/one.zvd");
  const QString LTwo = LFolder + QStringLiteral("/two.zvd");
  {
    QFile LFile(LOne);
    ASSERT_TRUE(LFile.open(QIODevice::WriteOnly));
    LFile.write("earlier");
  }
  ASSERT_EQ(::link(QFile::encodeName(LOne).constData(), QFile::encodeName(LTwo).constData()), 0);
  EditWell();
  FPrompts.FileNames.enqueue(LTwo);
  EXPECT_FALSE(FDoc->SaveAs());
  ASSERT_EQ(FPrompts.Refused.size(), 1);
  EXPECT_TRUE(FPrompts.Refused[0].contains(QStringLiteral("another name (a hard link)")))
      << FPrompts.Refused[0].toStdString();
  EXPECT_TRUE(FDoc->IsModified());
  for (const QString& LName : {LOne, LTwo}) {
    QFile LFile(LName);
    ASSERT_TRUE(LFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(LFile.readAll(), QByteArray("earlier"));
  }
}
#endif

// Opening calculates the file's run again but records no new run; so does
// Calculate on the same plate. A changed plate is a run of its own.
TEST_F(DocumentTest, OnlyAChangedPlateIsANewRun) {
  const QString LFile = SavedTest();
  QSignalSpy LRuns(FDoc.get(), &TTestDocument::RunCalculated);
  ASSERT_TRUE(FDoc->Open(LFile));
  EXPECT_TRUE(FDoc->HasResult());
  ASSERT_TRUE(FDoc->Calculate());
  EditWell();
  EXPECT_FALSE(FDoc->HasResult());  // results go with the plate they came from
  ASSERT_TRUE(FDoc->Calculate());
  ASSERT_TRUE(FDoc->Calculate());
  QList<bool> LNew;
  for (const QList<QVariant>& LCall : LRuns) LNew << LCall.value(0).toBool();
  EXPECT_EQ(LNew, (QList<bool>{false, false, true, false}));
  // A new test's first calculation is always a run.
  ASSERT_TRUE(FDoc->Open(LFile, true));
  LRuns.clear();
  FPrompts.SaveAnswers.enqueue(TTestPrompts::TSaveAnswer::Discard);
  ASSERT_TRUE(FDoc->NewTest());
  ASSERT_TRUE(Paste(QStringLiteral("plate_2tube.txt")));
  ASSERT_TRUE(FDoc->ApplyDefaultLayout(2));
  ASSERT_TRUE(FDoc->Calculate());
  ASSERT_EQ(LRuns.size(), 1);
  EXPECT_TRUE(LRuns[0].value(0).toBool());
}

// Once a test is calculated, every change to it (a value, the properties,
// an undo or redo) says why, and the reason goes with the change into the
// trail; cancelled, the change is taken back and the results stay. A test
// not calculated yet, or whose results the last change took away, asks
// nothing. Released results ask for an amendment's reason instead.
TEST_F(DocumentTest, AChangeAfterCalculationGivesItsReason) {
  QSignalSpy LSteps(FDoc.get(), &TTestDocument::StepRecorded);
  QSignalSpy LReplays(FDoc.get(), &TTestDocument::StepReplayed);
  const auto LReasons = [&] {
    QStringList LGiven;
    for (const QList<QVariant>& LCall : LSteps) LGiven << LCall.value(2).toString();
    LSteps.clear();
    return LGiven;
  };
  // Laid out but never calculated: changes are free.
  ASSERT_TRUE(Paste(QStringLiteral("plate_2tube.txt")));
  ASSERT_TRUE(FDoc->ApplyDefaultLayout(2));
  EditWell();
  EXPECT_TRUE(FPrompts.ChangeAsked.isEmpty());
  EXPECT_EQ(LReasons(), (QStringList{QString(), QString(), QString()}));

  // Calculated: a cancelled edit is taken back with its results.
  ASSERT_TRUE(FDoc->Calculate());
  const TPlateSnapshot LCalculated = GetRawdata().Snapshot();
  const int LDepth = FDoc->UndoStack()->count();
  FPrompts.ChangeReasons.enqueue(QString());
  EditWell(QStringLiteral("0.123"));
  ASSERT_EQ(FPrompts.ChangeAsked.size(), 1);
  EXPECT_EQ(
      FPrompts.ChangeAsked.takeFirst(),
      QStringLiteral("This test was calculated. Why is it changed (Edit well A1)? The reason is kept in the "
                     "audit trail with the change."));
  EXPECT_TRUE(GetRawdata().Snapshot() == LCalculated);
  EXPECT_TRUE(FDoc->HasResult());
  EXPECT_EQ(FDoc->UndoStack()->count(), LDepth);
  EXPECT_TRUE(LReasons().isEmpty());

  // Filling in what was left blank is no change of the record: the
  // worklist's identifiers over the place-holders, a missing operator.
  FPrompts.ChangeAsked.clear();
  ASSERT_TRUE(FDoc->ImportNames(ReadPlateText(QStringLiteral("worklist_2tube.csv"))));
  TGeneralInfo LInfo = GetRawdata().Properties();
  ASSERT_TRUE(LInfo.Operator().isEmpty());
  LInfo.SetOperator(QStringLiteral("J. Park"));
  GetRawdata().AssignProperties(LInfo);
  EXPECT_TRUE(FPrompts.ChangeAsked.isEmpty()) << FPrompts.ChangeAsked.join('\n').toStdString();
  EXPECT_EQ(LReasons(), (QStringList{QString(), QString()}));
  // Another identifier over a real one is a correction.
  ASSERT_TRUE(FDoc->ImportNames(ReadPlateText(QStringLiteral("worklist_2tube.csv"))
                                    .replace(QStringLiteral("1,S-001,"), QStringLiteral("1,S-101,"))));
  EXPECT_EQ(FPrompts.ChangeAsked.size(), 1);
  EXPECT_EQ(LReasons(), QStringList{QStringLiteral("Transcription error")});
  EXPECT_TRUE(FDoc->HasResult());

  // Properties keep the results: the run's details filled in ask nothing,
  // a detail changed asks, with its reason.
  SetRunProperties(GetRawdata(), 2026, 12, 1, QStringLiteral("R-2613"), QStringLiteral("K7731"),
                   QStringLiteral("J. Park"));
  FPrompts.ChangeReasons.enqueue(QStringLiteral("  Test details corrected:   operator  "));
  SetRunProperties(GetRawdata(), 2026, 12, 1, QStringLiteral("R-2613"), QStringLiteral("K7731"),
                   QStringLiteral("J. Kim"));
  EXPECT_TRUE(FDoc->HasResult());
  EXPECT_EQ(LReasons(), (QStringList{QString(), QStringLiteral("Test details corrected: operator")}));

  // Undo of a calculated test asks too; cancelled, nothing is undone.
  FPrompts.ChangeAsked.clear();
  FPrompts.ChangeReasons.enqueue(QString());
  EXPECT_FALSE(FDoc->Undo());
  EXPECT_EQ(GetRawdata().Properties().Operator(), QStringLiteral("J. Kim"));
  EXPECT_EQ(FPrompts.ChangeAsked.value(0),
            QStringLiteral("This test was calculated. Why is the step \"Change test properties\" undone? The "
                           "reason is kept in the audit trail with the change."));
  FPrompts.ChangeReasons.enqueue(QStringLiteral("Other: wrong operator chosen"));
  ASSERT_TRUE(FDoc->Undo());
  EXPECT_EQ(GetRawdata().Properties().Operator(), QStringLiteral("J. Park"));
  ASSERT_EQ(LReplays.size(), 1);
  EXPECT_EQ(LReplays[0].value(4).toString(), QStringLiteral("Other: wrong operator chosen"));

  // An undone step took the results away: redo and further edits are free.
  FPrompts.ChangeAsked.clear();
  ASSERT_TRUE(FDoc->Redo());
  EditWell(QStringLiteral("0.321"));
  EXPECT_TRUE(FPrompts.ChangeAsked.isEmpty());
  EXPECT_EQ(LReplays[1].value(4).toString(), QString());

  // A value edited after calculating: the reason, and the results go.
  ASSERT_TRUE(FDoc->Calculate());
  EditWell(QStringLiteral("0.456"));
  EXPECT_EQ(LReasons().last(), QStringLiteral("Transcription error"));
  EXPECT_FALSE(FDoc->HasResult());

  // An opened test is calculated: it asks as well.
  const QString LFile = SavedTest();
  FPrompts.ChangeAsked.clear();
  EditWell();
  EXPECT_EQ(FPrompts.ChangeAsked.size(), 1);
}

// A review is a second account's signature on a release: the releaser's
// own is refused, a review is made once, and a test with a file is saved
// with it.
TEST_F(DocumentTest, AReviewIsASecondAccountsAndIsSaved) {
  const QString LFile = SavedTest();
  ASSERT_TRUE(FDoc->ImportNames(ReadPlateText(QStringLiteral("worklist_2tube.csv"))));
  EXPECT_FALSE(FDoc->Review(QStringLiteral("jkim"), QStringLiteral("Jae Kim"))) << "not released";
  ASSERT_TRUE(FDoc->Release(QStringLiteral("jpark"), QStringLiteral("Jina Park")))
      << FPrompts.Refused.join('\n').toStdString();
  FPrompts.Refused.clear();
  QSignalSpy LReviews(FDoc.get(), &TTestDocument::Reviewed);
  EXPECT_FALSE(FDoc->Review(QStringLiteral(" jpark "), QStringLiteral("Jina Park")));
  ASSERT_EQ(FPrompts.Refused.size(), 1);
  EXPECT_TRUE(FPrompts.Refused[0].startsWith(
      QStringLiteral("The release cannot be reviewed:\nThe results were released by jpark")));
  ASSERT_TRUE(FDoc->Review(QStringLiteral("jkim"), QStringLiteral("Jae Kim")));
  EXPECT_EQ(LReviews.size(), 1);
  EXPECT_FALSE(FDoc->IsModified()) << "saved with its review";
  TRawdataContainer LSaved;
  LSaved.LoadFromFile(LFile);
  EXPECT_EQ(LSaved.Release(), FDoc->ReleaseState());
  EXPECT_EQ(LSaved.Release().ReviewedName, QStringLiteral("Jae Kim"));
  EXPECT_FALSE(FDoc->Review(QStringLiteral("lchoi"), QStringLiteral("L. Choi"))) << "reviewed once";
  EXPECT_EQ(LReviews.size(), 1);
}

// The line that says where the plate came from goes back and forth with
// the step that set it.
TEST_F(DocumentTest, TheImportNoteFollowsUndo) {
  ASSERT_TRUE(Paste(QStringLiteral("plate_2tube.txt")));
  EXPECT_TRUE(FDoc->ImportNote().isEmpty());  // a plain paste needs no word
  FPrompts.Blocks.enqueue(0);
  ASSERT_TRUE(FDoc->Import(QStringLiteral(TAVRIX_EXAMPLES "/reader-export-two-tube.csv"), true));
  const QString LNote = FDoc->ImportNote();
  EXPECT_TRUE(LNote.startsWith(QStringLiteral("Imported from reader-export-two-tube.csv: ")))
      << LNote.toStdString();
  EditWell();
  EXPECT_EQ(FDoc->ImportNote(), LNote);
  FDoc->UndoStack()->undo();
  EXPECT_EQ(FDoc->ImportNote(), LNote);
  FDoc->UndoStack()->undo();
  EXPECT_TRUE(FDoc->ImportNote().isEmpty());
  FDoc->UndoStack()->redo();
  EXPECT_EQ(FDoc->ImportNote(), LNote);
}

// A reader's file with its read date on a line of its own.
QString ReaderFile(const QString& AName, const QString& ADate) {
  QStringList LLines = {QStringLiteral("Measurement"), QStringLiteral("Date;") + ADate,
                        QStringLiteral(";1;2;3;4;5;6;7;8;9;10;11;12")};
  const QStringList LPlate = ReadPlate(QStringLiteral("plate_2tube.txt"));
  for (int r = 0; r < PlateRows; ++r)
    LLines << QString(QChar(u'A' + r)) + QLatin1Char(';') +
                  QString(LPlate[r]).replace(QLatin1Char('\t'), QLatin1Char(';'));
  const QString LFile = ScratchPath(AName);
  QFile LOut(LFile);
  EXPECT_TRUE(LOut.open(QIODevice::WriteOnly));
  LOut.write(LLines.join(QStringLiteral("\r\n")).toUtf8());
  return LFile;
}

// Each file's read date is the test's date, unless the operator gave one:
// a second file replaces the first file's date, never a typed one, and the
// line above the plate says which date stands. The trail learns where the
// plate came from.
TEST_F(DocumentTest, TheRunDateIsThisFilesReadDate) {
  QSignalSpy LTaken(FDoc.get(), &TTestDocument::PlateTaken);
  const auto LRunDate = [] { return DayNumberToDate(GetRawdata().Properties().RunDate()); };
  FPrompts.Blocks << 0 << 0 << 0 << 0;
  ASSERT_TRUE(FDoc->Import(ReaderFile(QStringLiteral("first.csv"), QStringLiteral("2026-11-03")), true));
  EXPECT_EQ(LRunDate(), QDate(2026, 11, 3));
  EXPECT_TRUE(FDoc->ImportNote().endsWith(QStringLiteral("read on 03/11/2026, taken as the test date")))
      << FDoc->ImportNote().toStdString();
  ASSERT_TRUE(FDoc->Import(ReaderFile(QStringLiteral("second.csv"), QStringLiteral("2026-11-04")), true));
  EXPECT_EQ(LRunDate(), QDate(2026, 11, 4)) << "the second file's own date";
  // Undone, the first file's plate comes back with its date.
  FDoc->UndoStack()->undo();
  EXPECT_EQ(LRunDate(), QDate(2026, 11, 3));
  FDoc->UndoStack()->redo();
  // A date the operator gave stays, and the note says so.
  SetRunProperties(GetRawdata(), 2026, 11, 5, QStringLiteral("R-1"), QStringLiteral("K-1"),
                   QStringLiteral("A"));
  ASSERT_TRUE(FDoc->Import(ReaderFile(QStringLiteral("third.csv"), QStringLiteral("2026-11-06")), true));
  EXPECT_EQ(LRunDate(), QDate(2026, 11, 5));
  EXPECT_TRUE(FDoc->ImportNote().endsWith(
      QStringLiteral("read on 06/11/2026; the test date 05/11/2026 that was given stays")))
      << FDoc->ImportNote().toStdString();
  ASSERT_EQ(LTaken.size(), 3);
  const QString LSource = LTaken.last().value(0).toString();
  EXPECT_TRUE(LSource.contains(QStringLiteral("third.csv"))) << LSource.toStdString();
  EXPECT_TRUE(LSource.contains(QStringLiteral("SHA-256"))) << LSource.toStdString();
}

// A paste is checked before anything changes: a refused one says why and
// leaves the plate; extra lines or columns are asked about.
TEST_F(DocumentTest, PasteChecksAndAsks) {
  const QStringList LLines = ReadPlate(QStringLiteral("plate_2tube.txt"));
  QStringList LUneven = LLines;
  LUneven[4] = LUneven[4].section(QLatin1Char('\t'), 0, 10);
  QStringList LSingle = LLines;
  LSingle[2] = QStringLiteral("0.5");
  QStringList LWide = LLines;
  for (QString& LLine : LWide) LLine += QStringLiteral("\t9");
  struct TCase {
    const char* Name;
    QString Text;
    const char* Message;  // what is refused or asked; nullptr: nothing
    int Answer;           // -1 none, 0 No, 1 Yes
    bool Pasted;
    int Columns;
  };
  const TCase LCases[] = {
      {"12 columns", LLines.join(QStringLiteral("\r\n")), nullptr, -1, true, 12},
      {"6 columns", NumberedPlate(6).join(QStringLiteral("\r\n")), nullptr, -1, true, 6},
      {"7 lines", LLines.mid(0, 7).join(QStringLiteral("\r\n")), "does not match the expected column or row",
       -1, false, 0},
      {"single field", LSingle.join(QStringLiteral("\n")), "does not match the expected column or row", -1,
       false, 0},
      {"uneven", LUneven.join(QStringLiteral("\r\n")), "has different columns count", -1, false, 0},
      {"9 lines, no", (LLines + QStringList{LLines[0]}).join(QStringLiteral("\r\n")),
       "Do you wish to proceed?", 0, false, 0},
      {"13 fields, yes", LWide.join(QStringLiteral("\r\n")), "Do you wish to proceed?", 1, true, 12},
      {"nothing", QString(), "Invalid format on clipboard. Failed to paste into grid.", -1, false, 0},
  };
  for (const TCase& LCase : LCases) {
    if (FDoc->IsModified()) FPrompts.SaveAnswers.enqueue(TTestPrompts::TSaveAnswer::Discard);
    ASSERT_TRUE(FDoc->NewTest());
    FPrompts.Take();
    if (LCase.Answer >= 0) FPrompts.Answers.enqueue(LCase.Answer == 1);
    EXPECT_EQ(FDoc->Paste(PlateIntakeOfText(LCase.Text)), LCase.Pasted) << LCase.Name;
    const QStringList LSaid = FPrompts.Take() + FPrompts.Refused;
    FPrompts.Refused.clear();
    if (LCase.Message) {
      ASSERT_EQ(LSaid.size(), 1) << LCase.Name;
      EXPECT_TRUE(LSaid[0].contains(QString::fromUtf8(LCase.Message)))
          << LCase.Name << ": " << LSaid[0].toStdString();
    } else {
      EXPECT_TRUE(LSaid.isEmpty()) << LCase.Name;
    }
    if (LCase.Pasted) {
      EXPECT_EQ(GetRawdata().ColCount(), LCase.Columns) << LCase.Name;
      EXPECT_TRUE(FDoc->IsModified()) << LCase.Name;
      EXPECT_EQ(FDoc->UndoStack()->undoText(), QStringLiteral("Paste")) << LCase.Name;
    } else {
      EXPECT_FALSE(GetRawdata().HasData()) << LCase.Name;
      EXPECT_FALSE(FDoc->IsModified()) << LCase.Name;
    }
  }
}

// A recovery file is written only for unsaved work, and opens as that work.
TEST_F(DocumentTest, RecoveryKeepsUnsavedWorkOnly) {
  const QString LFolder = ScratchPath(QStringLiteral("recovery"));
  EXPECT_TRUE(FDoc->SaveRecovery({LFolder}).isEmpty());
  ASSERT_TRUE(Paste(QStringLiteral("plate_2tube.txt")));
  ASSERT_TRUE(FDoc->ApplyDefaultLayout(3));
  SetRunProperties(GetRawdata(), 2026, 12, 1, QStringLiteral("R-7"), QStringLiteral("K1"),
                   QStringLiteral("A"));
  const QString LWork = SavedText(GetRawdata(), true);
  const QString LFile = FDoc->SaveRecovery({QStringLiteral("/proc/no such folder"), LFolder});
  ASSERT_TRUE(LFile.startsWith(LFolder)) << LFile.toStdString();
  FPrompts.SaveAnswers.enqueue(TTestPrompts::TSaveAnswer::Discard);
  ASSERT_TRUE(FDoc->Open(LFile));
  EXPECT_EQ(SavedText(GetRawdata(), true), LWork);
}
