// The main window: the command bar, the embedded views, the status bar, and
// the sequences of every command of a test from new test to report.
#pragma once

#include <QMainWindow>
#include <QPointer>

#include <memory>

class QAction;
class QLabel;
class QSplitter;
class QTabWidget;
class QTimer;
class QToolButton;
class TvCalcMtrl;
class TvCalcStd;
class TTestDocument;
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
  bool AnalyzeTabShown() const;

  // The open test: its file, undo steps, modified state and results. The
  // window shows it and calls its operations.
  TTestDocument* Document() const { return FDocument; }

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
  // The run history and audit trail of this window's tests.
  TvHistoryLink* History() const { return FHistory; }

 protected:
  bool event(QEvent* AEvent) override;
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

  // What the document's state shows: the commands that may run, the title,
  // the plate, the results.
  void UpdateActions();
  void UpdateTitle();
  void ShowPlate();
  void ShowResults();
  void ShowInvalidNote();
  void UpdatePropertyBanner();
  void UpdateStatusBar();
  void ShowTab(int AIndex);

  // Commands.
  void DoOpen();
  void DoNewTest();
  void DoImport();
  void DoSendLis();
  void DoTestProperty(bool AChecked);
  void DoFmtManual(bool AChecked);
  void DoFmtLoad();
  void DoFmtSave();
  void DoViewNames();
  // Names the subjects from a worklist file, or from the clipboard.
  void DoImportNames(bool AFromClipboard);
  // Releases the results on screen; false when they stay unreleased.
  bool DoRelease();
  void DoReview();
  // The status bar's word on the results: not released, released (and
  // reviewed), amended.
  QString ReleaseFieldText() const;
  // A signature given up after refused passwords, kept in the trail: AWhat
  // ("release 2") was not signed.
  void RecordRefusedSignature(const QString& AWhat, QStringList ARefused);
  void DoPrint();
  void DoExport(bool AResults, bool AToFile);
  void DoHomePage();
  void StartupSequence();

  class TvPrompts;
  std::unique_ptr<TvPrompts> FPrompts;
  TTestDocument* FDocument;
  TvHistoryLink* FHistory = nullptr;
  QString FStartFileName;
  QString FTakeoverAnswer;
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
  QLabel* FInvalidNote;
  QToolButton* FFileButton;
  QList<QToolButton*> FBarButtons;
  QList<QPair<QLabel*, QLabel*>> FStatusFields;  // caption, value
  QLabel* FStatusVersion;
  QList<QPair<QLabel*, const char*>> FGroupCaptions;
  QList<QPair<class QMenu*, const char*>> FMenus;       // menu, title
  QList<QPair<class QMenu*, QAction*>> FSubMenus;       // submenu, the command it stands for
  class QTabBar* FRibbonTabs;
};
