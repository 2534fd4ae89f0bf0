/*
 * Runs the standard calculation and shows it as a verdict, fitted values, a table and a chart on
 * logarithmic scales. Initialize calculates into the object GetStdCalc returns; ShowResult then
 * formats that through TStdTable and fills the widgets and the chart. The exports and pictures
 * work from the calculator, not from the widgets, whereas the text getters mostly read the widgets
 * back. FShown remembers that a result is on view, so that Retranslate can write it again in the
 * new language. The static chart functions find their series by object name and therefore need a
 * chart built by NewChart.
 */
#include "ui/standards_view.h"

#include "report/pictures.h"

#include "core/base/errors.h"
#include "core/plate/plate.h"
#include "core/services.h"
#include "core/settings/localisation.h"

#include <QApplication>
#include <QClipboard>
#include <QGraphicsScene>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

const QColor PassColour(0x00, 0x80, 0x00);
const QColor FailColour(0xFF, 0x00, 0x00);
const QColor LineColour(243, 156, 53);

// Gives the first value axis on a side, or null if there is none. Only AlignBottom means the
// horizontal axis; any other alignment gives the vertical one. The callers use the result
// untested, so their chart must have both axes, as NewChart provides.
QValueAxis* Axis(QChart* AChart, Qt::Alignment AAlignment) {
  const QList<QAbstractAxis*> LAxes = AChart->axes(AAlignment == Qt::AlignBottom ? Qt::Horizontal : Qt::Vertical);
  return LAxes.isEmpty() ? nullptr : qobject_cast<QValueAxis*>(LAxes.constFirst());
}

}  // namespace

// The chart is returned without a parent and belongs to the caller until a chart view takes it
// over. Its series are empty and its axes untitled; FillChart and TitleAxes complete it.
QChart* TvCalcStd::NewChart() {
  auto* LChart = new QChart();
  LChart->legend()->hide();
  LChart->setBackgroundBrush(Qt::white);
  LChart->setBackgroundRoundness(0);
  LChart->setMargins(QMargins(4, 4, 8, 4));
  auto* LPoints = new QScatterSeries(LChart);
  // FillChart and Clear look the two series up by these names and use them without a null test, so
  // a name must be changed in all three places.
  LPoints->setObjectName(QStringLiteral("SeriesStd"));
  LPoints->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
  LPoints->setMarkerSize(7);
  LPoints->setColor(Qt::black);
  LPoints->setBorderColor(Qt::black);
  auto* LLine = new QLineSeries(LChart);
  LLine->setObjectName(QStringLiteral("SeriesFormula"));
  LLine->setPen(QPen(LineColour, 2));
  // attachAxis works only between a series and an axis that are already in the chart. The series
  // therefore go in first, and each axis is added below before it is attached.
  LChart->addSeries(LLine);
  LChart->addSeries(LPoints);
  for (const Qt::Alignment LSide : {Qt::AlignBottom, Qt::AlignLeft}) {
    auto* LAxis = new QValueAxis(LChart);
    QPen LGrid(QColor(0xC0, 0xC0, 0xC0));
    LGrid.setStyle(Qt::DashLine);
    LAxis->setGridLinePen(LGrid);
    // Both axes are natural logarithms; the left one is labelled every unit.
    LAxis->setTickType(QValueAxis::TicksDynamic);
    // Anchored at 0 with a step of 1, the ticks fall on whole numbers whatever the range, which is
    // why a label format without decimals loses nothing.
    LAxis->setTickAnchor(0);
    LAxis->setTickInterval(1);
    LAxis->setLabelFormat(QStringLiteral("%.0f"));
    QFont LTitleFont = LAxis->titleFont();
    LTitleFont.setPixelSize(TvFramework::TextPixels(11));
    LTitleFont.setBold(false);
    LAxis->setTitleFont(LTitleFont);
    // The numbers as small as the titles: in every language's font they
    // keep their room on a small screen.
    LAxis->setLabelsFont(LTitleFont);
    LChart->addAxis(LAxis, LSide);
    LPoints->attachAxis(LAxis);
    LLine->attachAxis(LAxis);
  }
  // A starting range for an empty chart. FillChart later fits the left axis to the data, but the
  // bottom one keeps -2 to 2.
  Axis(LChart, Qt::AlignBottom)->setRange(-2, 2);
  Axis(LChart, Qt::AlignLeft)->setRange(-2, 2);
  return LChart;
}

// Kept apart from NewChart so that the titles can be set again when the language changes.
void TvCalcStd::TitleAxes(QChart* AChart) {
  Axis(AChart, Qt::AlignBottom)->setTitleText(tr("ln concentration (IU/mL)"));
  Axis(AChart, Qt::AlignLeft)->setTitleText(tr("ln OD"));
}

void TvCalcStd::FillChart(QChart* AChart, const TStdCalc& AStd) {
  auto* LPoints = AChart->findChild<QScatterSeries*>(QStringLiteral("SeriesStd"));
  auto* LLine = AChart->findChild<QLineSeries*>(QStringLiteral("SeriesFormula"));
  // Emptied before the test below, so that a calculation without means leaves an empty chart
  // instead of the previous curve.
  LPoints->clear();
  LLine->clear();
  if (!AStd.HasMeans()) return;
  double LLow = 0, LHigh = 0;
  bool LFirst = true;
  // Widens the range of y values seen so far. The first finite value sets both ends; starting from
  // 0 would force 0 into every range. Values that are not finite, such as the logarithm of zero,
  // are passed over.
  auto LTake = [&](double y) {
    if (!std::isfinite(y)) return;
    LLow = LFirst ? y : std::min(LLow, y);
    LHigh = LFirst ? y : std::max(LHigh, y);
    LFirst = false;
  };
  // Only S1 to S3 are plotted, though the table lists S4 as well. A standard without a finite
  // logarithm loses its point and the others stay.
  for (int i = 0; i < 3; ++i) {
    const double x = AStd.ZelvanLns()[static_cast<size_t>(i)];
    const double y = AStd.Lns()[static_cast<size_t>(i)];
    if (std::isfinite(y)) LPoints->append(x, y);
    LTake(y);
  }
  const TFormulaCalc& LFormula = AStd.ChartFormula();
  if (AStd.HasCurve()) {
    // Four points, one unit apart, from the lowest concentration up.
    const double LStart = -1.38629436111989;
    for (int i = 0; i < 4; ++i) {
      // The x values are about -1.386, -0.386, 0.614 and 1.614, all inside the bottom axis's fixed
      // range. On these scales the fitted formula is a straight line with slope bX1 and intercept
      // cX0.
      const double x = LStart + i;
      const double y = LFormula.bX1() * x + LFormula.cX0();
      LLine->append(x, y);
      LTake(y);
    }
  }
  // Leaves at least a quarter unit at each end, then rounds outwards to whole units: values from
  // -1.9 to 0.9 give floor(-2.15) = -3 and ceil(1.15) = 2. Even a single value gets an axis with
  // some height. With no finite value the range stays as it was.
  if (!LFirst) Axis(AChart, Qt::AlignLeft)->setRange(std::floor(LLow - 0.25), std::ceil(LHigh + 0.25));
}

TvCalcStd::TvCalcStd(QWidget* AParent) : TvForm(AParent, staticMetaObject) {
  setObjectName(QStringLiteral("vCalcStd"));
  auto* LLayout = new QVBoxLayout(this);
  LLayout->setContentsMargins(6, 6, 6, 6);
  LLayout->setSpacing(6);

  FLabelResult = new QLabel(this);
  FLabelResult->setObjectName(QStringLiteral("LabelResult"));
  FLabelResult->setTextFormat(Qt::RichText);
  FLabelResult->setWordWrap(true);
  // Two lines of the run's verdict.
  FLabelResult->setMinimumHeight(2 * fontMetrics().lineSpacing() + 12);
  FLabelResult->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  FLabelResult->setStyleSheet(QStringLiteral("QLabel { background: white; border: 1px solid silver; padding: 4px; }"));
  LLayout->addWidget(FLabelResult);
  // The run's QC across runs (Westgard rules on the kit batch), beside its own.
  FLabelTrend = new QLabel(this);
  FLabelTrend->setObjectName(QStringLiteral("LabelTrend"));
  FLabelTrend->setTextFormat(Qt::PlainText);
  FLabelTrend->setWordWrap(true);
  FLabelTrend->hide();
  LLayout->addWidget(FLabelTrend);

  auto* LPanel = new QWidget(this);
  LPanel->setObjectName(QStringLiteral("Panel1"));
  auto* LGrid = new QGridLayout(LPanel);
  LGrid->setContentsMargins(0, 0, 0, 0);
  FCaptionIntercept = new QLabel(LPanel);
  FCaptionSlope = new QLabel(LPanel);
  FCaptionCorre = new QLabel(LPanel);
  FEditIntercept = new QLineEdit(LPanel);
  FEditSlope = new QLineEdit(LPanel);
  FEditCorreCoef = new QLineEdit(LPanel);
  FLabelCorreCoef = new QLabel(LPanel);
  FLabelCorreCoef->setObjectName(QStringLiteral("LabelCorreCoef"));
  FLabelCorreCoef->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // These fields only display results, so they take no typing and are left out of the Tab order.
  for (QLineEdit* LEdit : {FEditIntercept, FEditSlope, FEditCorreCoef}) {
    LEdit->setReadOnly(true);
    LEdit->setFocusPolicy(Qt::NoFocus);
    LEdit->setAlignment(Qt::AlignRight);
    LEdit->setMaximumWidth(TvFramework::TextPixels(90));
  }
  FEditIntercept->setObjectName(QStringLiteral("EditIntercept"));
  FEditSlope->setObjectName(QStringLiteral("EditSlope"));
  FEditCorreCoef->setObjectName(QStringLiteral("EditCorreCoef"));
  LGrid->addWidget(FCaptionIntercept, 0, 0);
  LGrid->addWidget(FEditIntercept, 0, 2);
  LGrid->addWidget(FCaptionSlope, 1, 0);
  LGrid->addWidget(FEditSlope, 1, 2);
  LGrid->addWidget(FCaptionCorre, 2, 0);
  LGrid->addWidget(FLabelCorreCoef, 2, 1);
  LGrid->addWidget(FEditCorreCoef, 2, 2);
  // Each value is named by its caption.
  FCaptionIntercept->setBuddy(FEditIntercept);
  FCaptionSlope->setBuddy(FEditSlope);
  FCaptionCorre->setBuddy(FEditCorreCoef);
  LGrid->setColumnStretch(1, 1);
  LLayout->addWidget(LPanel);

  FGrid = new QTableWidget(4, 4, this);
  FGrid->setObjectName(QStringLiteral("Grid"));
  FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FGrid->setSelectionMode(QAbstractItemView::NoSelection);
  FGrid->setFocusPolicy(Qt::StrongFocus);
  // Tab leaves the table for the next control; the arrow keys move between cells.
  FGrid->setTabKeyNavigation(false);
  FGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  FGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  const int LRowHeight = TvFramework::RowHeight(FGrid, 24);
  FGrid->verticalHeader()->setDefaultSectionSize(LRowHeight);
  FGrid->setVerticalHeaderLabels({QStringLiteral("S1"), QStringLiteral("S2"), QStringLiteral("S3"), QStringLiteral("S4")});
  // The scroll bars are switched off, so the height has to hold the heading and all four rows:
  // with a heading of 25 and rows of 24 that is 25 + 96 + 4 = 125 pixels.
  FGrid->setFixedHeight(FGrid->horizontalHeader()->sizeHint().height() + 4 * LRowHeight + 4);
  FGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  FGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The items are made once and kept. ShowResult, Clear and GetCells use them without a null test,
  // so the cells must be emptied by their text and not by removing the items.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      auto* LItem = new QTableWidgetItem();
      LItem->setTextAlignment(Qt::AlignCenter);
      FGrid->setItem(r, c, LItem);
    }
  // The viewport is watched because the columns share out its width, which excludes the row
  // headings and the frame.
  FGrid->viewport()->installEventFilter(this);
  LLayout->addWidget(FGrid);

  FChartTitle = new QLabel(this);
  FChartTitle->setObjectName(QStringLiteral("ChartTitle"));
  FChartTitle->setStyleSheet(QStringLiteral("QLabel { background: white; font-weight: bold; padding: 4px 6px 0 6px; }"));
  LLayout->addWidget(FChartTitle);
  FChart = NewChart();
  // The view takes ownership of the chart, so FChart is valid only as long as the view is.
  FChartView = new QChartView(FChart, this);
  FChartView->setObjectName(QStringLiteral("Chart"));
  FChartView->setRenderHint(QPainter::Antialiasing);
  // Room for the axes' numbers and titles in the language's font: a chart
  // any smaller shows "…" in their place.
  QFont LAxisFont = font();
  LAxisFont.setPixelSize(TvFramework::TextPixels(11));
  // Ten text lines, but never below 120 pixels: a font 14 pixels high gives 140, one 11 high gives
  // 120.
  FChartView->setMinimumHeight(std::max(120, 10 * QFontMetrics(LAxisFont).height()));
  LLayout->addWidget(FChartView, 1);
  // The general spacing is dropped and gaps of 6 are put back by hand. Each index counts the gaps
  // already inserted: 1 falls before the trend label, 3 before the panel, 5 before the table.
  // Table, chart title and chart stay joined. A widget added above would shift these indexes.
  LLayout->setSpacing(0);
  LLayout->insertSpacing(1, 6);
  LLayout->insertSpacing(3, 6);
  LLayout->insertSpacing(5, 6);
  // A square chart leaves the rest of a tall panel empty below it.
  LLayout->addStretch();
  Retranslate();
}

void TvCalcStd::Retranslate() {
  FCaptionIntercept->setText(tr("Intercept:"));
  FCaptionSlope->setText(tr("Slope:"));
  FCaptionCorre->setText(tr("Correlation Coefficient:"));
  // Must come before ShowResult, which reads the heading items to build the accessible text of
  // each cell.
  FGrid->setHorizontalHeaderLabels({tr("Conc"), tr("Mean"), tr("%CV"), tr("QC Result")});
  FChartTitle->setText(tr("Calculated Plots:"));
  FGrid->setAccessibleName(tr("Standards"));
  FGrid->setAccessibleDescription(
      tr("S1 to S4: concentration, mean OD, CV and the QC result, Pass or Fail, of each standard."));
  FChartView->setAccessibleName(tr("Standard curve"));
  FChartView->setAccessibleDescription(
      tr("The means of S1 to S3 against their concentrations on log scales, with the fitted line."));
  TitleAxes(FChart);
  // The verdict and the accessible texts contain translated words, so a result on view is written
  // again. Without the test, a language change would fill a view that is empty or was cleared.
  if (FShown) ShowResult();
  // Needed even when nothing is shown, since the translated headings may have other widths.
  FitColumns();
}

// Only observes the resize; the event still goes on to the base class and to the table.
bool TvCalcStd::eventFilter(QObject* AWatched, QEvent* AEvent) {
  if (AWatched == FGrid->viewport() && AEvent->type() == QEvent::Resize) FitColumns();
  return TvForm::eventFilter(AWatched, AEvent);
}

void TvCalcStd::FitColumns() {
  // Each column as wide as its heading and values need, what is left shared
  // out evenly; the table never narrower than that.
  const int LCount = FGrid->columnCount();
  QStyleOptionViewItem LOption;
  LOption.initFrom(FGrid);
  LOption.widget = FGrid;
  QList<int> LNeeds;
  int LSum = 0;
  for (int c = 0; c < LCount; ++c) {
    int w = FGrid->horizontalHeader()->sectionSizeHint(c);
    for (int r = 0; r < FGrid->rowCount(); ++r) {
      const QTableWidgetItem* LItem = FGrid->item(r, c);
      if (LItem && !LItem->text().isEmpty())
        w = std::max(w, FGrid->itemDelegate()->sizeHint(LOption, FGrid->model()->index(r, c)).width());
    }
    LNeeds << w;
    LSum += w;
  }
  // With the row headings and both frame edges added, the viewport keeps at least LSum, so no
  // column is cut off while the scroll bars are off.
  FGrid->setMinimumWidth(LSum + FGrid->verticalHeader()->width() + 2 * FGrid->frameWidth());
  const int LExtra = std::max(0, FGrid->viewport()->width() - LSum);
  // The remainder goes to the first columns, one pixel each, so that no gap is left. Needs of 50,
  // 60, 40 and 70 in a viewport of 230 leave 10: each column gets 2 and the first two one more,
  // giving 53, 63, 42 and 72.
  for (int c = 0; c < LCount; ++c)
    FGrid->setColumnWidth(c, LNeeds[c] + LExtra / LCount + (c < LExtra % LCount ? 1 : 0));
}

void TvCalcStd::resizeEvent(QResizeEvent* AEvent) {
  TvForm::resizeEvent(AEvent);
  // The limit follows the width but never drops below the minimum height: a view 400 wide may be
  // 400 high, while one 100 wide with a minimum of 120 may still be 120.
  FChartView->setMaximumHeight(std::max(FChartView->minimumHeight(), FChartView->width()));  // kept square
}

void TvCalcStd::Initialize() {
  RunStdAnalysis(GetRawdata(), GetStdCalc());
  ShowResult();
}

QString TvCalcStd::ResultText() const { return ResultTextOf(GetStdCalc()); }

QString TvCalcStd::ResultTextOf(const TStdCalc& AStd) { return RunValidityText(AStd); }

void TvCalcStd::ShowResult() {
  const TStdCalc& LStd = GetStdCalc();
  const TStdTable LTable = TStdTable::Build(LStd);
  FShown = true;
  FLabelResult->setText(ResultText());
  FEditIntercept->setText(LTable.Intercept);
  FEditSlope->setText(LTable.Slope);
  FEditCorreCoef->setText(LTable.CorreCoefValue);
  const QColor LCorreColour = LTable.CorrePass ? PassColour : FailColour;
  // QC results read as the exports and the report write them.
  FLabelCorreCoef->setText(LTable.CorreLabel());
  // QColor::name gives the form a style sheet expects, #008000 for a pass.
  FLabelCorreCoef->setStyleSheet(QStringLiteral("QLabel { color: %1; font-weight: bold; }").arg(LCorreColour.name()));
  FEditCorreCoef->setStyleSheet(QStringLiteral("QLineEdit { color: %1; }").arg(LCorreColour.name()));
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      QTableWidgetItem* LItem = FGrid->item(r, c);
      // Only the QC result column is coloured. The colour is set for both outcomes, because the
      // items are reused and would otherwise keep the one from the last result.
      if (c == 3) LItem->setForeground(LTable.Pass[r] ? PassColour : FailColour);
      LItem->setText(LTable.Cells[r][c]);
      // Read with its standard and its heading, as the eye reads it.
      LItem->setData(Qt::AccessibleTextRole, tr("%1, %2: %3")
                                                 .arg(FGrid->verticalHeaderItem(r)->text(),
                                                      FGrid->horizontalHeaderItem(c)->text().simplified(),
                                                      LTable.Cells[r][c].trimmed()));
    }
  }
  // New text does not resize the viewport, so the event filter would not do this.
  FitColumns();
  FillChart(FChart, LStd);
}

// Empties the view only and leaves the calculator as it is, so ShowResult can bring the result
// back. FShown is reset so that a language change does not.
void TvCalcStd::Clear() {
  FShown = false;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) FGrid->item(r, c)->setText(QString());
  // The series are emptied, not removed, because FillChart expects to find them again.
  FChart->findChild<QScatterSeries*>(QStringLiteral("SeriesStd"))->clear();
  FChart->findChild<QLineSeries*>(QStringLiteral("SeriesFormula"))->clear();
  FLabelResult->clear();
  SetTrendText(QString(), false);
  FEditIntercept->clear();
  FEditSlope->clear();
  FEditCorreCoef->clear();
}

// The text is built from the raw data and the calculator, so it does not depend on what the
// widgets show. ExportToFile writes the same text, passed through ExportBytes.
void TvCalcStd::ExportToClipboard() {
  QApplication::clipboard()->clear();
  QApplication::clipboard()->setText(StdExportText(GetRawdata(), GetStdCalc()));
}

void TvCalcStd::ExportToFile(const QString& AFileName) {
  SaveFileBytes(AFileName, ExportBytes(StdExportText(GetRawdata(), GetStdCalc())));
}

QImage TvCalcStd::ChartAsBmp(int AWidth, int AHeight) { return ChartImage(GetStdCalc(), AWidth, AHeight); }

// AWidth and AHeight are the drawing's own units and AScale the pixels per unit: 300 by 200 at
// scale 2 gives an image of 600 by 400 pixels, on which the curve is still laid out as 300 by 200.
// The curve is painted directly from AStd, without the chart widget.
QImage TvCalcStd::ChartImage(const TStdCalc& AStd, int AWidth, int AHeight, qreal AScale) {
  // At least one pixel each way, since a painter cannot draw on an image without a size.
  QImage LImage(std::max(qRound(AWidth * AScale), 1), std::max(qRound(AHeight * AScale), 1), QImage::Format_RGB32);
  // A new QImage holds undefined pixels until it is filled.
  LImage.fill(Qt::white);
  QPainter p(&LImage);
  p.scale(AScale, AScale);
  TCurveLook::PaintCurve(p, QRectF(0, 0, AWidth, AHeight), TCurvePicture::Build(AStd));
  return LImage;
}

void TvCalcStd::SetTrendText(const QString& AText, bool AAlarm) {
  FLabelTrend->setText(AText);
  FLabelTrend->setStyleSheet(
      AAlarm
          ? QStringLiteral("QLabel { background: #FFF0F0; color: #C00000; font-weight: bold; padding: 4px; }")
          : QStringLiteral("QLabel { background: white; color: #404040; padding: 4px; }"));
  // Visibility depends on the text alone, which is how Clear hides the label with an empty string.
  FLabelTrend->setVisible(!AText.isEmpty());
}

QString TvCalcStd::TrendText() const {
  return FLabelTrend->text();
}

// Intercept and Slope return the text ShowResult last wrote, and nothing after Clear.
QString TvCalcStd::Intercept() const { return FEditIntercept->text(); }
QString TvCalcStd::Slope() const { return FEditSlope->text(); }
QString TvCalcStd::CorreCoef() const {
  return QStringLiteral("%1 (%2)").arg(FEditCorreCoef->text(), FLabelCorreCoef->text());
}

// Takes the column first, then the row, with the headings as column 0 and row 0: (2, 1) is the
// mean of S1, taken from item(0, 1), and (0, 3) is "S3". The corner and anything outside 0 to 4
// give an empty string.
QString TvCalcStd::GetCells(int c, int r) const {
  if (c < 0 || c > 4 || r < 0 || r > 4) return {};
  if (c == 0 && r == 0) return {};
  if (r == 0) return FGrid->horizontalHeaderItem(c - 1)->text();
  if (c == 0) return FGrid->verticalHeaderItem(r - 1)->text();
  return FGrid->item(r - 1, c - 1)->text();
}
