#include "document/test_document.h"

#include "core/calc/kits.h"

#include "core/plate/worklist.h"
#include "core/results/release.h"

#include "core/base/diagnostics.h"
#include "core/base/errors.h"
#include "core/base/file_write.h"
#include "core/calc/standards.h"
#include "core/calc/subjects.h"
#include "core/results/report_data.h"
#include "core/results/results.h"
#include "core/services.h"
#include "core/settings/options.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUndoCommand>
#include <QUndoStack>
#include <QUuid>

namespace {

QString FolderOf(const QString& AFileName) {
  return QFileInfo(AFileName).absolutePath();
}

}  // namespace

// One change of the test: the whole test before and after it, and the line
// above the plate that went with each.
class TTestStep : public QUndoCommand {
 public:
  TTestStep(TTestDocument& ADocument, const QString& AName, TPlateSnapshot ABefore, TPlateSnapshot AAfter,
            TTestDocument::TTaken ATakenBefore, TTestDocument::TTaken ATakenAfter)
      : QUndoCommand(AName),
        FDocument(ADocument),
        FBefore(std::move(ABefore)),
        FAfter(std::move(AAfter)),
        FTakenBefore(std::move(ATakenBefore)),
        FTakenAfter(std::move(ATakenAfter)) {}
  void undo() override {
    Q_EMIT FDocument.StepReplayed(true, text(), FAfter, FBefore, FDocument.FReplayReason);
    FDocument.Restore(FBefore, FTakenBefore);
  }
  void redo() override {
    // The change is already made when the step is recorded.
    if (FRecorded) {
      Q_EMIT FDocument.StepReplayed(false, text(), FBefore, FAfter, FDocument.FReplayReason);
      FDocument.Restore(FAfter, FTakenAfter);
    }
    FRecorded = true;
  }

 private:
  TTestDocument& FDocument;
  TPlateSnapshot FBefore;
  TPlateSnapshot FAfter;
  TTestDocument::TTaken FTakenBefore;
  TTestDocument::TTaken FTakenAfter;
  bool FRecorded = false;
};

TTestDocument::TTestDocument(TTestPrompts& APrompts, QObject* AParent)
    : QObject(AParent), FPrompts(APrompts), FUndo(new QUndoStack(this)) {
  connect(FUndo, &QUndoStack::cleanChanged, this, &TTestDocument::StateChanged);
  connect(FUndo, &QUndoStack::indexChanged, this, &TTestDocument::StateChanged);
  NewSession();
  TRawdataContainer& LData = GetRawdata();
  // Every change made to the plate outside an operation (a typed value, a
  // well placed by hand, a name, a property) is one undo step.
  LData.OnModified = [this] {
    if (FSuspend == 0) RecordStep();
  };
  FRecorded = LData.Snapshot();
}

TTestDocument::~TTestDocument() {
  GetRawdata().OnModified = nullptr;
  // The stack goes with this object; its signals must not reach the
  // observers any more while it clears.
  disconnect(FUndo, nullptr, this, nullptr);
}

QString TTestDocument::DisplayName() const {
  return FFileName.isEmpty() ? tr("Untitled test") : QFileInfo(FFileName).fileName();
}

bool TTestDocument::IsModified() const {
  return !FUndo->isClean() || FReleaseUnsaved;
}

bool TTestDocument::HasResult() const {
  return GetStdCalc().HasResult();
}

bool TTestDocument::Can(TTestCommand ACommand) const {
  const TRawdataContainer& LData = GetRawdata();
  const bool LHasTest = LData.HasData() || LData.HasProperties();
  switch (ACommand) {
    // What the title marks as changed can always be saved; a test never
    // saved, once there is something in it.
    case TTestCommand::Save: return IsModified() || (FFileName.isEmpty() && LHasTest);
    case TTestCommand::SaveAs: return IsModified() || LHasTest || !FFileName.isEmpty();
    case TTestCommand::Layout: return LData.HasData();
    case TTestCommand::Calculate: return LData.HasStd() && LData.CanCalc();
    case TTestCommand::Results: return HasResult();
  }
  return false;
}

bool TTestDocument::Guarded(const std::function<void()>& ACommand) {
  try {
    ACommand();
    return true;
  } catch (const std::exception& e) {
    FPrompts.Refuse(ExceptionMessage(e));
  }
  return false;
}

void TTestDocument::NewSession() {
  FSession = QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// ---------------------------------------------------------------------------
// Steps

TTestDocument::TStep::TStep(TTestDocument& ADocument, QString AName)
    : FDocument(ADocument), FName(std::move(AName)) {
  ++FDocument.FSuspend;
}

TTestDocument::TStep::~TStep() {
  if (--FDocument.FSuspend == 0) FDocument.RecordStep(FName);
}

void TTestDocument::RecordStep(const QString& AName) {
  const TPlateSnapshot LNow = GetRawdata().Snapshot();
  if (LNow == FRecorded) {
    // Nothing to undo (the same plate taken again, say).
    FRecordedTaken = FTaken;
    return;
  }
  const TPlateSnapshot::TChange LChange = LNow.ChangeFrom(FRecorded);
  const QString LName = AName.isEmpty() ? StepName(LChange) : AName;
  // Released results are locked: a change is an amendment, made for a
  // reason, and goes out as a correction once released again.
  const TReleaseState LRelease = GetRawdata().Release();
  QString LReason;
  if (LRelease.IsReleased() && !LRelease.IsAmending()) {
    LReason =
        FPrompts
            .AskAmendmentReason(
                tr("These results were released. Changing them (%1) makes an amendment: the test has to "
                   "be calculated "
                   "and released again, and the laboratory system then receives the new results as a "
                   "correction. Why "
                   "are they changed?")
                    .arg(LName))
            .simplified();
    if (LReason.isEmpty()) {
      TakeBack();
      return;
    }
    TReleaseState LAmending = LRelease;
    LAmending.PendingAmendment = LReason;
    GetRawdata().SetRelease(LAmending);
    Q_EMIT Amended(LAmending.PendingAmendment);
  } else if (FResultsRecorded && !LNow.OnlyFillsIn(FRecorded)) {
    // Calculated results are a record of the run: what changes them after
    // that is kept with its reason. Filling in what was left blank (the
    // worklist's names after calculating, a missing operator) changes
    // nothing recorded.
    LReason =
        FPrompts
            .AskChangeReason(tr("This test was calculated. Why is it changed (%1)? The reason is kept in the "
                                "audit trail with the change.")
                                 .arg(LName))
            .simplified();
    if (LReason.isEmpty()) {
      TakeBack();
      return;
    }
  }
  // Results belong to the values and the layout they were calculated from;
  // names and properties go with them.
  if (LChange.Kind != TPlateSnapshot::TChange::ckNames &&
      LChange.Kind != TPlateSnapshot::TChange::ckProperties) {
    DiscardResults();
    FResultsRecorded = false;
  }
  Q_EMIT StepRecorded(FRecorded, LNow, LReason);
  // The line above the plate goes back and forth with the step that set it.
  FUndo->push(new TTestStep(*this, LName, FRecorded, LNow, FRecordedTaken, FTaken));
  FRecorded = LNow;
  FRecordedTaken = FTaken;
  Q_EMIT StateChanged();
}

void TTestDocument::TakeBack() {
  // The plate is again the one the last step left, and so are its results.
  ++FSuspend;
  Guarded([&] { GetRawdata().Restore(FRecorded); });
  --FSuspend;
  FTaken = FRecordedTaken;
  Q_EMIT PlateChanged();
  // The views dropped the results with the change; the plate's own come
  // back (the same run: nothing new is recorded).
  if (FResultsRecorded && !HasResult() && Can(TTestCommand::Calculate)) Calculate();
  Q_EMIT StateChanged();
}

bool TTestDocument::Undo() {
  return Replay(true);
}
bool TTestDocument::Redo() {
  return Replay(false);
}

bool TTestDocument::Replay(bool AUndo) {
  if (AUndo ? !FUndo->canUndo() : !FUndo->canRedo()) return false;
  QString LReason;
  if (FResultsRecorded) {
    const QString LStep = AUndo ? FUndo->undoText() : FUndo->redoText();
    LReason = FPrompts
                  .AskChangeReason((AUndo ? tr("This test was calculated. Why is the step \"%1\" undone? The "
                                               "reason is kept in the audit trail with the change.")
                                          : tr("This test was calculated. Why is the step \"%1\" done again? "
                                               "The reason is kept in the audit trail with the change."))
                                       .arg(LStep))
                  .simplified();
    if (LReason.isEmpty()) return false;
  }
  FReplayReason = LReason;
  if (AUndo)
    FUndo->undo();
  else
    FUndo->redo();
  FReplayReason.clear();
  return true;
}

QString TTestDocument::StepName(const TPlateSnapshot::TChange& AChange) {
  switch (AChange.Kind) {
    case TPlateSnapshot::TChange::ckValue: return tr("Edit well %1").arg(WellName(AChange.c, AChange.r));
    case TPlateSnapshot::TChange::ckValues: return tr("Edit values");
    case TPlateSnapshot::TChange::ckNames: return tr("Rename subjects");
    case TPlateSnapshot::TChange::ckProperties: return tr("Change test properties");
    case TPlateSnapshot::TChange::ckPlate: return tr("Replace plate");
    case TPlateSnapshot::TChange::ckLayout:
    case TPlateSnapshot::TChange::ckNone: break;
  }
  return tr("Change layout");
}

void TTestDocument::ResetHistory() {
  FUndo->clear();
  FReleaseUnsaved = false;
  FRecorded = GetRawdata().Snapshot();
  FRecordedTaken = FTaken;
  FResultsRecorded = HasResult();
  Q_EMIT StateChanged();
}

void TTestDocument::Restore(const TPlateSnapshot& ASnapshot, const TTaken& ATaken) {
  ++FSuspend;
  Guarded([&] { GetRawdata().Restore(ASnapshot); });
  --FSuspend;
  FRecorded = ASnapshot;
  FRecordedTaken = ATaken;
  FTaken = ATaken;
  // Results belong to the plate they were calculated from; a step undone
  // never brings back results of another state.
  DiscardResults();
  FResultsRecorded = false;
  Q_EMIT PlateChanged();
  Q_EMIT StateChanged();
}

void TTestDocument::ResetPlate(bool AClearWithProp) {
  // The properties, and where their run date came from, stay unless they go.
  FTaken.Note.clear();
  if (AClearWithProp) FTaken.RunDate = 0;
  GetRawdata().Clear(AClearWithProp);
  DiscardResults();
  Q_EMIT PlateChanged();
}

// ---------------------------------------------------------------------------
// Operations

bool TTestDocument::ConfirmDiscard() {
  if (!IsModified()) return true;
  switch (FPrompts.AskSaveChanges(tr("The current test has changes that are not saved. Save them first?"))) {
    case TTestPrompts::TSaveAnswer::Save: return Save();
    case TTestPrompts::TSaveAnswer::Discard: return true;
    case TTestPrompts::TSaveAnswer::Cancel: break;
  }
  return false;
}

bool TTestDocument::NewTest() {
  if (!ConfirmDiscard()) return false;
  ++FSuspend;
  ResetPlate(true);
  --FSuspend;
  FFileName.clear();
  FLastRun = TPlateSnapshot();
  NewSession();
  ResetHistory();
  Q_EMIT Created();
  Q_EMIT StateChanged();
  return true;
}

bool TTestDocument::Open(const QString& AFileName, bool AAsked) {
  if (!AAsked && !ConfirmDiscard()) return false;
  ++FSuspend;
  // The load replaces the test only when the whole file is sound.
  const bool LOpened = Guarded([&] { GetRawdata().LoadFromFile(AFileName); });
  --FSuspend;
  if (!LOpened) return false;
  FTaken = TTaken();
  DiscardResults();
  FFileName = AFileName;
  FLastFileName = AFileName;
  NewSession();
  // The opened test is the saved one: nothing to undo, nothing to ask, and
  // its run is the one the file holds.
  ResetHistory();
  FLastRun = FRecorded;
  Q_EMIT Opened(AFileName);
  Q_EMIT PlateChanged();
  if (Can(TTestCommand::Calculate)) Calculate();
  CodeSite().Send(QStringLiteral("Opened ") + AFileName);
  Q_EMIT StateChanged();
  return true;
}

bool TTestDocument::ImportNames(const QString& AText) {
  QList<TWorklistAssignment> LAssignments;
  if (!Guarded([&] { LAssignments = ReadWorklist(AText, GetRawdata()); })) return false;
  TStep LStep(*this, tr("Import names"));
  return Guarded([&] { ApplyWorklist(GetRawdata(), LAssignments); });
}

const TReleaseState& TTestDocument::ReleaseState() const {
  return GetRawdata().Release();
}

bool TTestDocument::Release(const QString& AAccount, const QString& APrintedName,
                            const QString& AWestgardOverride) {
  if (!HasResult()) return false;
  const QStringList LProblems = ReleaseRefusals(GetRawdata(), GetStdCalc(), GetMtrlCalculator());
  if (!LProblems.isEmpty()) {
    FPrompts.Refuse(tr("The results cannot be released:") + QLatin1Char('\n') +
                    LProblems.join(QLatin1Char('\n')));
    return false;
  }
  const TReleaseState LLast = GetRawdata().Release();
  const TReleaseState LNext = NextRelease(LLast, AAccount, QDateTime::currentDateTimeUtc(), APrintedName);
  if (LNext == LLast) return true;  // released already, unchanged since
  GetRawdata().SetRelease(LNext);
  FReleaseUnsaved = true;
  // What was released is the new starting point: no undo step reaches
  // behind it, so released results change only as an amendment.
  FUndo->clear();
  FRecorded = GetRawdata().Snapshot();
  FRecordedTaken = FTaken;
  Q_EMIT Released(LNext, AWestgardOverride.simplified());
  if (!FFileName.isEmpty()) Save();
  Q_EMIT StateChanged();
  return true;
}

bool TTestDocument::Review(const QString& AAccount, const QString& APrintedName) {
  if (!HasResult()) return false;
  const TReleaseState LRelease = GetRawdata().Release();
  if (const QString LRefusal = ReviewRefusal(LRelease, AAccount); !LRefusal.isEmpty()) {
    FPrompts.Refuse(tr("The release cannot be reviewed:") + QLatin1Char('\n') + LRefusal);
    return false;
  }
  const TReleaseState LReviewed =
      ReviewedRelease(LRelease, AAccount, QDateTime::currentDateTimeUtc(), APrintedName);
  GetRawdata().SetRelease(LReviewed);
  FReleaseUnsaved = true;
  Q_EMIT Reviewed(LReviewed);
  if (!FFileName.isEmpty()) Save();
  Q_EMIT StateChanged();
  return true;
}

bool TTestDocument::Save() {
  QString LName = FFileName;
  if (LName.isEmpty()) {
    LName = FPrompts.AskSaveFileName(false, FLastFileName);
    if (LName.isEmpty()) return false;
  }
  if (!Guarded([&] { GetRawdata().SaveToFile(LName, true); })) return false;
  // The name counts as saved only once the file is written.
  FFileName = LName;
  FLastFileName = LName;
  FUndo->setClean();
  FReleaseUnsaved = false;
  Guarded([&] { GetOption().SetOpenDataPath(FolderOf(LName)); });
  Q_EMIT Saved(LName);
  Q_EMIT StateChanged();
  return true;
}

bool TTestDocument::SaveAs() {
  const QString LName = FPrompts.AskSaveFileName(true, FLastFileName);
  if (LName.isEmpty()) return false;
  const QString LOld = FFileName;
  FFileName = LName;
  if (Save()) return true;
  FFileName = LOld;
  return false;
}

bool TTestDocument::Clear() {
  if (!ConfirmDiscard()) return false;
  // Undoable: the cleared plate comes back with Undo.
  TStep LStep(*this, tr("Clear All"));
  ResetPlate(false);
  Q_EMIT StateChanged();
  return true;
}

bool TTestDocument::WriteIn() {
  // The plate typed in replaces the one here: asked as Clear All asks.
  if (!ConfirmDiscard()) return false;
  TStep LStep(*this, tr("Write-in test"));
  ResetPlate(false);
  QStringList LLines;
  for (int r = 0; r < PlateRows; ++r) LLines << QString(PlateCols, QLatin1Char('\t'));
  Guarded([&] { GetRawdata().Paste(LLines, PlateCols + 1); });
  Q_EMIT PlateChanged();
  Q_EMIT StateChanged();
  return true;
}

bool TTestDocument::Paste(const TPlateIntake& AIntake) {
  // The clipboard is checked before anything is cleared: a refused paste
  // leaves the test as it was. A paste is undoable, so nothing is asked.
  TStep LStep(*this, tr("Paste"));
  return Take(AIntake, QString(), false, true);
}

bool TTestDocument::Import(const QString& AFileName, bool AAsked) {
  // Undoable like a paste; a new plate replaces the current test, so the
  // unsaved one is asked about as Open does.
  TStep LStep(*this, tr("Import plate reader file"));
  return Take(PlateIntakeOfFile(AFileName), AFileName, true, AAsked);
}

QString TTestDocument::RefusalText(const TPlateIntake& AIntake, const QString& ASource) {
  const TPlateTextCheck::TProblem LProblem = AIntake.Check.Problem;
  const bool LClipboard = ASource.isEmpty();
  // An empty clipboard, or one holding a picture, says so in the paste's
  // own words.
  if (LClipboard && LProblem == TPlateTextCheck::ptNoText)
    return QCoreApplication::translate("TvRawdata", TPlateTextCheck::ProblemText(LProblem));
  QString LText;
  if (LClipboard && LProblem != TPlateTextCheck::ptNone && LProblem != TPlateTextCheck::ptTooMany)
    LText = QCoreApplication::translate("TvRawdata", TPlateTextCheck::ProblemText(LProblem));
  else
    LText = LClipboard ? tr("No plate was found on the clipboard.")
                       : tr("No plate was found in %1.").arg(QFileInfo(ASource).fileName());
  LText += QStringLiteral("\n\n") + tr("Tavrin looks for the 8 rows of a plate: 8 lines of values, a grid "
                                       "labelled A–H and 1–12, or a list of "
                                       "wells, in a text file or an .xlsx workbook.");
  // What the detector found instead, in its own words.
  LText += QStringLiteral("\n\n") + AIntake.Reason();
  return LText;
}

bool TTestDocument::Take(const TPlateIntake& AIntake, const QString& ASource, bool AAlwaysChoose,
                         bool AAsked) {
  if (!AIntake.Found()) {
    FPrompts.Refuse(RefusalText(AIntake, ASource));
    return false;
  }
  if (!AAsked && !ConfirmDiscard()) return false;
  int LBlock = 0;
  if (AAlwaysChoose || AIntake.BlockCount() > 1 || AIntake.NeedsChoice()) {
    // The chooser shows what will be taken; choosing there is the consent
    // the paste's question asks for. A source that suggests nothing is
    // always chosen from.
    LBlock = FPrompts.ChooseBlock(AIntake, ASource);
    if (LBlock < 0) return false;
  } else if (AIntake.AsksForExtra()) {
    if (!FPrompts.Confirm(QCoreApplication::translate(
            "TvRawdata", TPlateTextCheck::ProblemText(TPlateTextCheck::ptTooMany))))
      return false;
  }
  const QStringList LLines = AIntake.Lines(LBlock);
  // Read into a scratch plate first: a plate refused there leaves the
  // current one, and the test around it, as it was.
  if (!Guarded([&] {
        TRawdataContainer LScratch;
        LScratch.Paste(LLines);
      }))
    return false;
  ResetPlate(false);
  if (!Guarded([&] { GetRawdata().Paste(LLines); })) {
    Q_EMIT PlateChanged();
    return false;
  }
  const bool LFile = !ASource.isEmpty();
  // A plain TAB block pasted as it always was needs no word; anything the
  // detector read says what it took.
  const bool LAsPasted = !LFile && AIntake.AsPasted && LBlock == 0 && AIntake.Lines(0) == AIntake.Check.Lines;
  QString LNote;
  if (!LAsPasted)
    LNote = LFile ? tr("Imported from %1: %2").arg(QFileInfo(ASource).fileName(), AIntake.Summary(LBlock))
                  : tr("Pasted: %1").arg(AIntake.Summary(LBlock));
  const QString LDate = TakeReadDate(AIntake.ReadDate(LBlock));
  if (!LDate.isEmpty()) LNote += QStringLiteral("  —  ") + LDate;
  FTaken.Note = LNote;
  Q_EMIT PlateTaken(AIntake.AuditDetail(LBlock));
  Q_EMIT PlateChanged();
  Q_EMIT StateChanged();
  return true;
}

QString TTestDocument::TakeReadDate(const QDate& ADate) {
  TRawdataContainer& LData = GetRawdata();
  TGeneralInfo LInfo = LData.Properties();
  const double LNow = LInfo.RunDate() > 0 ? LInfo.RunDate() : 0;
  // The date an earlier file gave, untouched since, is that file's: this
  // file's date (or none) takes its place. A date the operator gave stays.
  const bool LFromFile = LNow == 0 || (FTaken.RunDate != 0 && LNow == FTaken.RunDate);
  FTaken.RunDate = 0;
  if (!ADate.isValid()) {
    if (LFromFile && LNow != 0) {
      LInfo.SetRunDate(0);
      Guarded([&] { LData.AssignProperties(LInfo); });
    }
    return {};
  }
  if (!LFromFile)
    return tr("read on %1; the test date %2 that was given stays")
        .arg(DisplayDate(ADate), DisplayDate(DayNumberToDate(LNow)));
  LInfo.SetRunDate(DateToDayNumber(ADate));
  if (!Guarded([&] { LData.AssignProperties(LInfo); })) return {};
  FTaken.RunDate = LInfo.RunDate();
  return tr("read on %1, taken as the test date").arg(DisplayDate(ADate));
}

bool TTestDocument::LoadLayout(const QString& AFileName) {
  // A layout file lays out the plate that is here: its sections, kinds and
  // names, never its values -- those come only from a paste, an import,
  // typing or an opened test. Undoable like any layout.
  TStep LStep(*this, tr("Load layout"));
  const bool LDone = Guarded([&] {
    TRawdataContainer LLayout;
    LLayout.LoadFromFile(AFileName);
    GetRawdata().ApplyLayout(LLayout);
  });
  if (!LDone) return false;
  DiscardResults();
  Q_EMIT PlateChanged();
  return true;
}

bool TTestDocument::SaveLayout(const QString& AFileName) {
  return Guarded([&] { GetRawdata().SaveToFile(AFileName, false); });
}

bool TTestDocument::ApplyDefaultLayout(int AKit) {
  TStep LStep(*this, tr("Default layout"));
  const bool LDone = Guarded([&] {
    TsvcOption& LOption = GetOption();
    const std::optional<TKitDefinition> LKit = FindKit(QString::number(AKit));
    if (!LKit) throw ELogical(QStringLiteral("There is no kit of %1 tubes").arg(AKit));
    LOption.SetMaterialCnt(AKit);
    GetRawdata().AssignDefault(LKit->Kind);
  });
  if (!LDone) return false;
  DiscardResults();
  Q_EMIT PlateChanged();
  return true;
}

bool TTestDocument::Calculate() {
  if (!Can(TTestCommand::Calculate)) return false;
  const bool LDone = Guarded([&] {
    FCalculatedAt = QDateTime::currentDateTime();
    RunStdAnalysis(GetRawdata(), GetStdCalc());
    RunMtrlAnalysis(GetRawdata(), GetStdCalc(), GetMtrlCalculator());
  });
  if (!LDone) {
    // Half a calculation is none.
    GetStdCalc().Clear();
    GetMtrlCalculator().Clear();
    FCalculatedAt = QDateTime();
    FResultsRecorded = false;
    Q_EMIT ResultsChanged();
    Q_EMIT StateChanged();
    return false;
  }
  const TPlateSnapshot LNow = GetRawdata().Snapshot();
  const bool LNewRun = LNow != FLastRun;
  FLastRun = LNow;
  FResultsRecorded = LNow == FRecorded;
  Q_EMIT ResultsChanged();
  Q_EMIT RunCalculated(LNewRun);
  Q_EMIT StateChanged();
  return true;
}

void TTestDocument::DiscardResults() {
  // Results belong to the plate they were calculated from: once the plate
  // changes they are gone, so no report or export mixes two states.
  if (!GetStdCalc().HasResult()) return;
  GetStdCalc().Clear();
  GetMtrlCalculator().Clear();
  FCalculatedAt = QDateTime();
  Q_EMIT ResultsChanged();
  Q_EMIT StateChanged();
}

// ---------------------------------------------------------------------------
// Recovery

QStringList TTestDocument::RecoveryFolders(const QString& ASaveFolder) {
  QStringList LFolders;
  if (!ASaveFolder.isEmpty()) LFolders << ASaveFolder;
  const QString LData = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  if (!LData.isEmpty()) LFolders << LData;
  LFolders << QDir::tempPath();
  return LFolders;
}

QString TTestDocument::SaveRecovery(const QStringList& AFolders) const {
  if (!IsModified()) return {};
  const QString LBase = QStringLiteral("Tavrin recovered %1.zvd")
                            .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HHmmss")));
  const QByteArray LBytes = GetRawdata().SaveToBytes(true);
  QStringList LReasons;
  for (const QString& LFolder : AFolders) {
    try {
      if (!QDir().mkpath(LFolder))
        throw EFileError(QStringLiteral("the folder \"%1\" cannot be made").arg(LFolder));
      const QString LName = UniqueFileName(QDir(LFolder).filePath(LBase));
      SaveFileBytes(LName, LBytes);
      return LName;
    } catch (const EAbstractException& e) {
      LReasons << e.Message();
    }
  }
  throw EFileError(LReasons.join(QStringLiteral("; ")));
}
