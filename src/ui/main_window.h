// The main window: the command bar, the embedded views, the status bar, and
// the sequences of every command of a test from new test to report.
#pragma once

#include "core/plate/plate.h"

#include "core/import/plate_intake.h"

#include <QDateTime>
#include <QMainWindow>
#include <QPointer>

class QAction;
class QLabel;
class QSplitter;
class QTabWidget;
class QTimer;
class QToolButton;
class QUndoStack;
class TvCalcMtrl;
class TvCalcStd;
class TvHistoryLink;
class TvRawdata;
class TvRawdataFmt;
class TvTestProperty;

class TvMain : public QMainWindow {
  Q_OBJECT
 public:
  explicit TvMain(QWidget* AParent = nullptr);
  ~TvMain() override;

  // The home pages the home page command opens.
  static const char* const HomePageKorean;
  static const char* const HomePageEnglish;

  QAction* Action(const QString& AName) const;
  TvRawdata* vRawdata() const { return FvRawdata; }
  TvRawdataFmt* vRawdataFmt() const { return FvRawdataFmt; }
  TvTestProperty* vTestProperty() const { return FvTestProperty; }
  TvCalcStd* vCalcStd() const { return FvCalcStd; }
  TvCalcMtrl* vCalcMtrl() const { return FvCalcMtrl; }
  QTabWidget* PageControl() const { return FPageControl; }
  QWidget* Banner() const { return FPanelNoProp; }
  QWidget* PanelProperty() const { return FPanelProperty; }
  QWidget* PanelFmt() const { return FPanelFmt; }
  QString StatusText(const QString& AField) const;  // "StatusTestDate", ...
  const QString& DataFileName() const { return FDataFileName; }
  bool AnalyzeTabShown() const;

  // Whether the first show opens the options and new-test dialogs (tests
  // turn it off).
  void SetStartupDialogs(bool AValue) { FStartupDialogs = AValue; }
  // What the program starts with, set before the first show: a test file to
  // open and the answer of the copy that ran before (see ReportTakeover);
  // either may be empty. Once the window shows, after the options dialog of
  // a first start, the file is opened and then the answer reported. A given
  // file takes the place of the new-test dialog, opened or not: the user
  // came for that file.
  void SetStart(const QString& AFileName, const QString& ATakeoverAnswer);
  // Saves an unsaved test for a later copy that takes over: into the first
  // of AFolders that takes it. Returns the file, or empty when nothing was
  // unsaved; raises EFileError naming every folder's reason when none did.
  // Never shows a dialog.
  QString SaveRecovery(const QStringList& AFolders);
  // The folders a recovery file may go to, in order: the Save folder, the
  // user's data folder, the temporary folder.
  static QStringList RecoveryFolders(const QString& ASaveFolder);
  // Opens a test file (no question asked); false with the error shown when
  // it cannot be opened. The window's title names the file, and the
  // diagnostic trace (category "tavrix", debug) gets "Opened <path>".
  bool OpenTestFile(const QString& AFileName);
  // Takes the plate from a plate reader's export, as File › Import does
  // after its file dialog; AAsked: the unsaved test was already asked about.
  // False when nothing changed.
  bool ImportPlateFile(const QString& AFileName, bool AAsked = false);
  // Files dropped on the window or the plate: one reader's export is
  // imported, a saved test opened, a plate format loaded.
  void DropFiles(const QStringList& AFiles);
  // The line above the plate that says what the last import took; empty
  // when the plate did not come from one.
  QString ImportNote() const;
  // What the copy that ran before said about its unsaved test (the answer
  // line of the single-instance hand-over): tells the user, and, when
  // AOfferToOpen, offers to open a recovered test. True when it opened one.
  bool ReportTakeover(const QString& AAnswer, bool AOfferToOpen = true);
  void CloseWithoutAsking();

  // Asks Save / Don't Save / Cancel when the test has unsaved changes;
  // true when the caller may go on (saved, or the changes let go).
  bool ConfirmDiscard();
  void ResetTest(bool AClearWithProp);

  // The test's changes since it was opened or saved, as undo steps. Any
  // change a user can make is one step; undoing back to the saved state
  // makes the test unmodified again.
  bool IsModified() const;
  QUndoStack* UndoStack() const { return FUndo; }
  // Puts the test back as ASnapshot holds it (undo and redo); results are
  // dropped, as after any change of the plate.
  void RestorePlate(const TPlateSnapshot& ASnapshot);
  // The run history and audit trail of this window's tests.
  TvHistoryLink* History() const { return FHistory; }

 protected:
  void closeEvent(QCloseEvent* AEvent) override;
  void changeEvent(QEvent* AEvent) override;
  void showEvent(QShowEvent* AEvent) override;
  void keyPressEvent(QKeyEvent* AEvent) override;
  void dragEnterEvent(QDragEnterEvent* AEvent) override;
  void dragMoveEvent(QDragMoveEvent* AEvent) override;
  void dropEvent(QDropEvent* AEvent) override;

 private:
  void CreateActions();
  QWidget* CreateCommandBar();
  void CreateMenuBar();
  void Retranslate();
  void RetranslateUndo();
  // The command bar's captions on one line or two, as their width asks.
  void FitCommandBar();

  // Refresh procedures.
  void UpdateCalcActions();
  void UpdateDataActions(bool AFmtEnabled);
  void UpdatePropertyBanner();
  void UpdateStatusBar();
  void DiscardResults();
  // After a file replaced the plate: a new, unsaved test without results.
  void PlateLoaded();
  void ShowTab(int AIndex);

  // Commands.
  void DoOpen();
  bool DoSave(bool AAskName);
  void DoClearTest();
  void DoNewTest();
  void DoManualTest();
  void DoPaste();
  void DoImport();
  void DoSendLis();
  // The common end of paste, import and drop; ASource names the file
  // (empty: the clipboard).
  bool TakePlate(const TPlateIntake& AIntake, const QString& ASource, bool AAsked);
  // The read date as the test date, when none was given. True when taken.
  bool TakeReadDate(const QDate& ADate);
  void SetImportNote(const QString& AText);
  void DoTestProperty(bool AChecked);
  void DoFmtDefault(int AKit);
  void DoFmtManual(bool AChecked);
  void DoFmtLoad();
  void LoadLayoutFile(const QString& AFileName);
  void DoFmtSave();
  void DoViewNames();
  void DoCalc();
  void DoPrint();
  void DoExport(bool AResults, bool AToFile);
  void DoHomePage();
  void StartupSequence();

  // Records what changed since the last step as one undo step, named
  // AName or after the change.
  void RecordStep(const QString& AName = QString());
  // Forgets the steps: the test as it stands is the saved one.
  void ResetHistory();
  void UpdateTitle();
  QString StepName(const TPlateSnapshot::TChange& AChange) const;
  // Several changes of one command recorded as one step.
  class TStep {
   public:
    TStep(TvMain* AMain, QString AName);
    ~TStep();
    TStep(const TStep&) = delete;
    TStep& operator=(const TStep&) = delete;

   private:
    TvMain* FMain;
    QString FName;
  };
  friend class TStep;

  QUndoStack* FUndo;
  TvHistoryLink* FHistory = nullptr;
  TPlateSnapshot FRecorded;
  int FSuspend = 0;
  QString FDataFileName;
  QString FStartFileName;
  QString FTakeoverAnswer;
  QDateTime FCalculatedAt;
  QString FLastDataName;
  QString FLastFmtName;
  bool FStartupDialogs = true;
  bool FClosingWithoutAsking = false;
  bool FShownOnce = false;
  QList<QAction*> FActions;
  QTimer* FTimerInit;
  TvRawdata* FvRawdata;
  TvRawdataFmt* FvRawdataFmt;
  TvTestProperty* FvTestProperty;
  TvCalcStd* FvCalcStd;
  TvCalcMtrl* FvCalcMtrl;
  QTabWidget* FPageControl;
  QWidget* FPanelNoProp;
  QLabel* FLabelNoProp;
  QWidget* FPanelProperty;
  QWidget* FSplitterProperty;
  QWidget* FPanelFmt;
  QLabel* FImportNote;
  QToolButton* FFileButton;
  QList<QToolButton*> FBarButtons;
  QList<QPair<QLabel*, QLabel*>> FStatusFields;  // caption, value
  QLabel* FStatusVersion;
  QList<QPair<QLabel*, const char*>> FGroupCaptions;
  QList<QPair<class QMenu*, const char*>> FMenus;       // menu, title
  QList<QPair<class QMenu*, QAction*>> FSubMenus;       // submenu, the command it stands for
  class QTabBar* FRibbonTabs;
};
