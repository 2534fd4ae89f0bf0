// The open test: its file, its changes as undo steps, whether it differs
// from its file, its results and the rules of its life -- what asks before
// work is replaced, what Save may do, when a run counts as calculated anew.
// One document per open test; the window hosts it, shows it and calls its
// operations, and the document asks its questions through TTestPrompts, so
// that its rules are tested without a window.
//
// The plate itself is the process's container (GetRawdata()); the document
// is the only one that replaces it, records its changes and calculates it.
#pragma once

#include "core/import/plate_intake.h"
#include "core/plate/plate.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QUndoStack;

// The questions a test's operations ask the person at the window. The
// window answers them with its dialogs; tests answer them from a list.
class TTestPrompts {
 public:
  virtual ~TTestPrompts() = default;
  enum class TSaveAnswer { Save, Discard, Cancel };
  // Save / Don't Save / Cancel before unsaved changes would be replaced.
  virtual TSaveAnswer AskSaveChanges(const QString& AText) = 0;
  // The file to save the test to (AAs: the user asked for a new name);
  // empty when cancelled. ASuggested: the name to start from.
  virtual QString AskSaveFileName(bool AAs, const QString& ASuggested) = 0;
  // The block of AIntake to take (0 the first); -1 when cancelled.
  // ASource: the file (empty: the clipboard).
  virtual int ChooseBlock(const TPlateIntake& AIntake, const QString& ASource) = 0;
  // A yes/no question; true for yes.
  virtual bool Confirm(const QString& AText) = 0;
  // Why an operation did nothing (an error box in the window).
  virtual void Refuse(const QString& AText) = 0;
  // The reason for changing released results (AText says what happens);
  // empty when the user cancels, which takes the change back.
  virtual QString AskAmendmentReason(const QString& AText) = 0;
  // The reason for changing a test whose results were calculated and not
  // released (AText says what the change is); empty when the user cancels,
  // which takes the change back.
  virtual QString AskChangeReason(const QString& AText) = 0;
};

// The commands whose availability the test's state decides.
enum class TTestCommand {
  Save,       // whenever the test differs from its file, or has none and holds something
  SaveAs,     // as Save, and a saved test under another name
  Layout,     // default and manual layouts, saving a layout, names: a plate
  Calculate,  // standards and subjects laid out
  Results     // print, export, send: results on screen
};

class TTestDocument : public QObject {
  Q_OBJECT
 public:
  explicit TTestDocument(TTestPrompts& APrompts, QObject* AParent = nullptr);
  ~TTestDocument() override;
  TTestDocument(const TTestDocument&) = delete;
  TTestDocument& operator=(const TTestDocument&) = delete;

  // --- State
  // The file the test was opened from or saved to; empty for a new test.
  const QString& FileName() const { return FFileName; }
  // The file name shown in the title: the file's name, or "Untitled test".
  QString DisplayName() const;
  // The test's changes since it was opened or saved, as undo steps. Any
  // change is one step; undoing back to the saved state makes the test
  // unmodified again.
  QUndoStack* UndoStack() const { return FUndo; }
  bool IsModified() const;
  bool Can(TTestCommand ACommand) const;
  // Results of the plate as it stands (they go with any change of it).
  bool HasResult() const;
  // The test as the last step left it was calculated: a change now, or an
  // undo or redo, asks for its reason.
  bool ChangeNeedsReason() const { return FResultsRecorded; }
  // When the results on screen were calculated (invalid without results).
  const QDateTime& CalculatedAt() const { return FCalculatedAt; }
  // What the last paste or import took, as the line above the plate says
  // it; empty when the plate did not come from one.
  const QString& ImportNote() const { return FTaken.Note; }
  // This test's life in the audit trail: a new one for each new or opened
  // test.
  const QString& Session() const { return FSession; }

  // --- Operations. Each returns true when it did what was asked; false
  // when it was cancelled or refused (the test is then as it was, and a
  // refusal was told through the prompts).
  //
  // Asks Save / Don't Save / Cancel when the test has unsaved changes; true
  // when the caller may go on (saved, or the changes let go).
  bool ConfirmDiscard();
  // An empty test without properties and without a file.
  bool NewTest();
  // Opens a test file; AAsked: the unsaved test was asked about already.
  // The file's run is calculated again, but it is the file's run: opening
  // records no new run.
  bool Open(const QString& AFileName, bool AAsked = false);
  // Save asks for a name only when the test has none; SaveAs always.
  bool Save();
  bool SaveAs();
  // Clears the plate (keeping the properties); asks first, and is undoable.
  bool Clear();
  // An empty plate of 12 columns to type into; asks as Clear does.
  bool WriteIn();
  // Takes a plate from the clipboard's text or a reader's file, as one
  // undoable step: the chooser where there is a choice, the paste's
  // question for extra lines or columns, and nothing changed when the
  // source holds no plate. Import asks about unsaved work unless AAsked.
  bool Paste(const TPlateIntake& AIntake);
  bool Import(const QString& AFileName, bool AAsked = false);
  // A layout file lays out the plate that is here (sections, kinds,
  // names), never its values.
  bool LoadLayout(const QString& AFileName);
  bool SaveLayout(const QString& AFileName);
  // One of the built-in layouts: 2 or 3 tubes per subject.
  bool ApplyDefaultLayout(int AKit);
  // Names subjects from a worklist (worklist.h): one undo step; a list
  // that cannot be taken changes nothing and is refused with its problems.
  bool ImportNames(const QString& AText);
  // The release of the results on screen. Refused (through the prompts,
  // one line per problem) when the run fails its QC, has no run number or a
  // subject has no real identifier. AWestgardOverride: the written reason
  // for releasing a run the QC trend rejects (the caller judges the trend;
  // empty when it does not reject). APrintedName: the signer's printed
  // name; the caller has checked the account's password. A released test
  // with a file is saved.
  bool Release(const QString& AAccount, const QString& APrintedName,
               const QString& AWestgardOverride = QString());
  const TReleaseState& ReleaseState() const;
  // The review of the release on screen by a second person, AAccount
  // (printed name APrintedName), whose password the caller has checked.
  // Refused, through the prompts, as ReviewRefusal() says. A reviewed test
  // with a file is saved.
  bool Review(const QString& AAccount, const QString& APrintedName);
  // Calculates the plate as it stands. A run is new when its plate differs
  // from the last one calculated or opened (see RunCalculated).
  bool Calculate();
  // Results belong to the plate they were calculated from.
  void DiscardResults();
  // Undo and redo of the test's steps; once the test was calculated they
  // ask for a reason first (false when it was cancelled or there is no
  // step).
  bool Undo();
  bool Redo();
  // Saves an unsaved test for a later copy that takes over: into the first
  // of AFolders that takes it. Returns the file, or empty when nothing was
  // unsaved; raises EFileError naming every folder's reason when none did.
  // Never asks anything.
  QString SaveRecovery(const QStringList& AFolders) const;
  // The folders a recovery file may go to, in order: the Save folder, the
  // user's data folder, the temporary folder.
  static QStringList RecoveryFolders(const QString& ASaveFolder);

  // Several changes of one command made outside the document (a dialog
  // that edits names or properties) recorded as one undo step named
  // AName.
  class TStep {
   public:
    TStep(TTestDocument& ADocument, QString AName);
    ~TStep();
    TStep(const TStep&) = delete;
    TStep& operator=(const TStep&) = delete;

   private:
    TTestDocument& FDocument;
    QString FName;
  };

  // What the operator is told when AIntake holds no plate; ASource names
  // the file (empty: the clipboard).
  static QString RefusalText(const TPlateIntake& AIntake, const QString& ASource);
  // An undo step's name for a change made outside the document.
  static QString StepName(const TPlateSnapshot::TChange& AChange);

 Q_SIGNALS:
  // Anything that may change the title or what may run: the file, the
  // modified state, the plate, the results.
  void StateChanged();
  // The plate was replaced, cleared, restored by undo, or laid out: the
  // views show it again.
  void PlateChanged();
  // Results were calculated (show them) or discarded (clear them).
  void ResultsChanged();
  // The events of the test's life, for the audit trail.
  void Created();
  void Opened(const QString& AFileName);
  void Saved(const QString& AFileName);
  // AReason: why a calculated or released test was changed (empty when the
  // change was made before any calculation).
  void StepRecorded(const TPlateSnapshot& ABefore, const TPlateSnapshot& AAfter, const QString& AReason);
  void StepReplayed(bool AUndo, const QString& AStep, const TPlateSnapshot& AFrom, const TPlateSnapshot& ATo,
                    const QString& AReason);
  // A plate was taken from a reader's file or the clipboard: what the trail
  // records of its source (file, SHA-256, block, the reader's header).
  void PlateTaken(const QString& ASource);
  // After Calculate: ANewRun when the plate differs from the last one
  // calculated or opened, which makes the calculation a run of its own.
  void RunCalculated(bool ANewRun);
  // The results were released (AOverride: the reason a QC trend rejection
  // was overridden), or a released test was changed for AReason.
  void Released(const TReleaseState& ARelease, const QString& AOverride);
  void Amended(const QString& AReason);
  void Reviewed(const TReleaseState& ARelease);

 private:
  friend class TStep;
  friend class TTestStep;
  // Runs ACommand; an error it raises is told through the prompts.
  bool Guarded(const std::function<void()>& ACommand);
  bool Take(const TPlateIntake& AIntake, const QString& ASource, bool AAlwaysChoose, bool AAsked);
  // The read date of a reader's file as the run date, unless the operator
  // gave one; what the line above the plate says of it.
  QString TakeReadDate(const QDate& ADate);
  void RecordStep(const QString& AName = QString());
  // Puts back the plate as the last step left it, and its results: a change
  // whose reason was not given.
  void TakeBack();
  bool Replay(bool AUndo);
  void ResetHistory();
  // What the last paste or import left: the line above the plate, and the
  // run date it took from the reader's file (0: none), which the next file's
  // date may replace as long as nobody changed it. Undo steps carry it.
  struct TTaken {
    QString Note;
    double RunDate = 0;
  };
  void Restore(const TPlateSnapshot& ASnapshot, const TTaken& ATaken);
  void ResetPlate(bool AClearWithProp);

  void NewSession();

  TTestPrompts& FPrompts;
  QUndoStack* FUndo;
  TPlateSnapshot FRecorded;  // the plate as the last step left it
  TPlateSnapshot FLastRun;   // the plate of the last run calculated or opened
  bool FReleaseUnsaved = false;  // released since the file was written
  TTaken FRecordedTaken;     // as the last step left it
  int FSuspend = 0;
  bool FResultsRecorded = false;  // FRecorded was calculated
  QString FReplayReason;          // why the step being undone or redone is
  QString FFileName;
  QString FLastFileName;  // suggested by the next Save As
  TTaken FTaken;
  QString FSession;
  QDateTime FCalculatedAt;
};
