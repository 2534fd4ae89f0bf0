// "Run History": the runs calculated so far with filters, a run's file
// opened again, the list exported as CSV; the QC trends of a kit batch as
// Levey-Jennings charts with their targets; and the audit trail of the
// current test (or all of it) with a check of its chain.
#pragma once

#include "core/history/history_store.h"
#include "ui/view_base.h"

#include <QDialog>
#include <QPointer>

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QTextBrowser;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QChartView;
class TTestDocument;
class TvHistoryLink;

class TvHistory : public TvDlg {
  Q_OBJECT
 public:
  // AStore: the store to show; ADocument: the open test, whose trail the
  // trail page follows and which opens a run's file (may be null).
  TvHistory(QWidget* AParent, const TStoreConfig& AStore, TTestDocument* ADocument);
  ~TvHistory() override;
  // Shows the window (one per AParent), on its trends page or not; what
  // AHistory's recorder still holds is written first.
  static TvHistory* Show(QWidget* AParent, TTestDocument* ADocument, TvHistoryLink* AHistory, bool ATrends);

  enum TPage { pgRuns = 0, pgTrends = 1, pgTrail = 2 };
  void ShowPage(TPage APage);
  // Reads the store again: the lists of the filters, and the page shown
  // (the others when they are shown).
  void Refresh(bool ALoadPage = true);
  // The runs listed, as filtered: the store's, each run once as its latest
  // version, then those waiting in this computer's outbox for the store
  // (the last WaitingCount()).
  const QList<TRunRecord>& Runs() const { return FRuns; }
  int WaitingCount() const { return FWaiting; }
  QString StoreText() const;  // the line above the pages
  const TQcSeries& Series() const { return FSeries; }
  // Writes the listed runs of the store as CSV (UTF-8, RunsCsv), each with
  // every version of it; raises EFileError.
  void ExportCsv(const QString& AFileName) const;
  // Opens the selected run's test in the main window.
  void OpenSelectedRun();
  QString ProblemText() const;  // what went wrong reading the store; empty when nothing

  QTabWidget* Pages() const { return FPages; }
  QTableWidget* RunTable() const { return FRunTable; }
  QTableWidget* TrailTable() const { return FTrailTable; }
  QCheckBox* CheckFrom() const { return FCheckFrom; }
  QCheckBox* CheckTo() const { return FCheckTo; }
  QDateEdit* EditFrom() const { return FEditFrom; }
  QDateEdit* EditTo() const { return FEditTo; }
  QComboBox* ComboBatch() const { return FComboBatch; }
  QComboBox* ComboOperator() const { return FComboOperator; }
  QComboBox* ComboResult() const { return FComboResult; }
  QComboBox* ComboTrendBatch() const { return FComboTrendBatch; }
  QCheckBox* CheckCurrentTest() const { return FCheckCurrent; }
  QLabel* ChainLabel() const { return FChainLabel; }
  // The rules the batch's runs broke, newest first, as shown.
  const QStringList& ViolationTexts() const { return FViolationTexts; }
  QTableWidget* TargetTable() const { return FTargetTable; }
  QChartView* Chart(int AQuantity) const { return FCharts.value(AQuantity); }
  void VerifyChain();
  // The targets table's means and SDs become the batch's targets by hand;
  // "use the baseline" removes them.
  void SaveTargets();
  void UseBaseline();

 protected:
  void showEvent(QShowEvent* AEvent) override;

 private:
  void Retranslate() override;
  bool Store();  // opens the store when needed; false with the problem shown
  void LoadPage(int APage);
  void LoadRuns();
  void ShowStoreState();
  void LoadTrends();
  void LoadTrail();
  void FillChart(int AQuantity);
  TRunFilter Filter() const;

  TStoreConfig FConfig;
  std::unique_ptr<THistoryStore> FStore;
  QPointer<TTestDocument> FDocument;
  QString FProblem;
  QList<TRunRecord> FRuns;
  QList<TRunRecord> FVersions;  // every version of the store's runs listed
  int FWaiting = 0;        // of FRuns, those waiting in the outbox
  int FWaitingAll = 0;     // every run waiting there, whatever the filter
  QString FOutboxProblem;  // why the outbox could not be read
  TQcSeries FSeries;
  int FBaseline = 20;
  std::array<bool, 3> FStale{true, true, true};
  QTabWidget* FPages;
  TElidingLabel* FStoreLabel;
  class QTimer* FRetry;
  QCheckBox* FCheckFrom;
  QCheckBox* FCheckTo;
  QDateEdit* FEditFrom;
  QDateEdit* FEditTo;
  QLabel* FCaptionBatch;
  QLabel* FCaptionOperator;
  QLabel* FCaptionResult;
  QComboBox* FComboBatch;
  QComboBox* FComboOperator;
  QComboBox* FComboResult;
  QTableWidget* FRunTable;
  QPushButton* FButtonOpen;
  QPushButton* FButtonExport;
  QPushButton* FButtonRefresh;
  QLabel* FCaptionTrendBatch;
  QComboBox* FComboTrendBatch;
  QLabel* FTargetNote;
  QList<QChartView*> FCharts;
  QTableWidget* FTargetTable;
  QPushButton* FButtonSaveTargets;
  QPushButton* FButtonBaseline;
  QTextBrowser* FViolations;
  QStringList FViolationTexts;
  QCheckBox* FCheckCurrent;
  QTableWidget* FTrailTable;
  QPushButton* FButtonVerify;
  QLabel* FChainLabel;
  QPushButton* FButtonClose;
};
