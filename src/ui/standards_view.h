// The standard curve view: the run's validity, the chart formula's
// intercept, slope and correlation, the four standards, and the chart.
#pragma once

#include "ui/view_base.h"
#include "core/results/results.h"

#include <QImage>

class QLabel;
class QLineEdit;
class QTableWidget;
class QChart;
class QChartView;

class TvCalcStd : public TvForm {
  Q_OBJECT
 public:
  explicit TvCalcStd(QWidget* AParent = nullptr);

  // Runs the standard calculation and shows it.
  void Initialize();
  // Shows what the standard calculator holds now.
  void ShowResult();
  void Clear();
  void ExportToClipboard();
  void ExportToFile(const QString& AFileName);
  QImage ChartAsBmp(int AWidth, int AHeight);

  QString Intercept() const;
  QString Slope() const;
  QString CorreCoef() const;
  QString GetCells(int c, int r) const;
  QString ResultText() const;  // the validity label's rich text
  // The run's trend across runs (Westgard rules), shown under its validity;
  // AAlarm when a rule was broken. Empty hides it.
  void SetTrendText(const QString& AText, bool AAlarm);
  QString TrendText() const;

  // The chart of AStd as a picture, and the validity text of AStd, as the
  // view shows them; usable without a window.
  static QImage ChartImage(const TStdCalc& AStd, int AWidth, int AHeight, qreal AScale = 1);
  static QString ResultTextOf(const TStdCalc& AStd);
  // Fills a chart with the standard points and the fitted line.
  static void FillChart(QChart* AChart, const TStdCalc& AStd);
  static QChart* NewChart();
  static void TitleAxes(QChart* AChart);

 protected:
  void resizeEvent(QResizeEvent* AEvent) override;
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

 private:
  void Retranslate() override;
  void FitColumns();
  QLabel* FLabelResult;
  QLabel* FLabelTrend;
  QLabel* FCaptionIntercept;
  QLabel* FCaptionSlope;
  QLabel* FCaptionCorre;
  QLineEdit* FEditIntercept;
  QLineEdit* FEditSlope;
  QLineEdit* FEditCorreCoef;
  QLabel* FLabelCorreCoef;
  QTableWidget* FGrid;
  QLabel* FChartTitle;
  QChartView* FChartView;
  QChart* FChart;
  bool FShown = false;
};
