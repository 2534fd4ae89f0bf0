// The main window: the command bar, the embedded views, the status bar, and
// the sequences of every command of a test from new test to report.
#pragma once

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
class TvCalcMtrl;
class TvCalcStd;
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
  // Saves an unsaved test for a later copy that takes over: into the first
  // of AFolders that takes it. Returns the file, or empty when nothing was
  // unsaved; raises EFileError naming every folder's reason when none did.
  // Never shows a dialog.
  QString SaveRecovery(const QStringList& AFolders);
  // The folders a recovery file may go to, in order: the Save folder, the
  // user's data folder, the temporary folder.
  static QStringList RecoveryFolders(const QString& ASaveFolder);
  // Opens a test file (no question asked); false with the error shown when
  // it cannot be opened.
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
  // line of the single-instance hand-over): tells the user, and offers to
  // open a recovered test.
  void ReportTakeover(const QString& AAnswer);
  void CloseWithoutAsking();

  bool ConfirmDiscard();
  void ResetTest(bool AClearWithProp);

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
  void Retranslate();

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
  void DoSave(bool AAskName);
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
  void DoFmtSave();
  void DoViewNames();
  void DoCalc();
  void DoPrint();
  void DoExport(bool AResults, bool AToFile);
  void DoHomePage();
  void StartupSequence();

  QString FDataFileName;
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
  QList<QPair<QLabel*, QLabel*>> FStatusFields;  // caption, value
  QLabel* FStatusVersion;
  QList<QPair<QLabel*, const char*>> FGroupCaptions;
  class QTabBar* FRibbonTabs;
};
