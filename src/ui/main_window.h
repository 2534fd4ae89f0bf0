// The main window: the command bar, the embedded views, the status bar, and
// the sequences of every command of a test from new test to report.
#pragma once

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

 private:
  void CreateActions();
  QWidget* CreateCommandBar();
  void Retranslate();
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
  void DoSave(bool AAskName);
  void DoClearTest();
  void DoNewTest();
  void DoManualTest();
  void DoPaste();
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
  QToolButton* FFileButton;
  QList<QToolButton*> FBarButtons;
  QList<QPair<QLabel*, QLabel*>> FStatusFields;  // caption, value
  QLabel* FStatusVersion;
  QList<QPair<QLabel*, const char*>> FGroupCaptions;
  class QTabBar* FRibbonTabs;
};
