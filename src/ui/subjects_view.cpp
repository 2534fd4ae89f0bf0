#include "ui/subjects_view.h"

#include "core/base/errors.h"
#include "core/calc/kits.h"
#include "core/calc/standards.h"
#include "core/services.h"
#include "report/drawn_art.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// INDETERMINATE must stand out as much as POSITIVE, also on a black-and-
// white print: bold and italic, in a dark amber.
const QColor IndeterminateText(0x9A, 0x4A, 0x00);
const QColor IndeterminateBack(0xFF, 0xF4, 0xE0);
const QColor PositiveText(255, 105, 180);
const QColor PositiveBack(248, 248, 255);

QTableWidget* NewGrid(QWidget* AParent, const QString& AName) {
  auto* LGrid = new QTableWidget(AParent);
  LGrid->setObjectName(AName);
  LGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Read, never edited: reached by Tab and read cell by cell with the arrows.
  LGrid->setSelectionMode(QAbstractItemView::NoSelection);
  LGrid->setFocusPolicy(Qt::StrongFocus);
  LGrid->setTabKeyNavigation(false);
  // A table wider than its view scrolls sideways: no column is ever out of reach.
  LGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  LGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  LGrid->verticalHeader()->hide();
  LGrid->verticalHeader()->setDefaultSectionSize(TvFramework::RowHeight(LGrid, 22));
  return LGrid;
}

}  // namespace

TvCalcMtrl::TvCalcMtrl(QWidget* AParent) : TvForm(AParent, staticMetaObject) {
  setObjectName(QStringLiteral("vCalcMtrl"));
  auto* LLayout = new QVBoxLayout(this);
  LLayout->setContentsMargins(6, 6, 6, 6);
  // The values stay visible for troubleshooting, marked so that nobody can
  // take them for reportable results.
  FInvalidBanner = new QLabel(this);
  FInvalidBanner->setObjectName(QStringLiteral("InvalidBanner"));
  FInvalidBanner->setAlignment(Qt::AlignCenter);
  FInvalidBanner->setWordWrap(true);
  FInvalidBanner->setStyleSheet(QStringLiteral(
      "QLabel { background: #C00000; color: white; font-weight: bold; font-size: 14px; padding: 6px; }"));
  FInvalidBanner->hide();
  LLayout->addWidget(FInvalidBanner);
  FPageControl = new QTabWidget(this);
  FPageControl->setObjectName(QStringLiteral("PageControl"));
  FPageControl->setDocumentMode(true);
  FPageControl->setStyleSheet(QStringLiteral("QTabBar::tab { height: 25px; padding: 0 10px; }"));
  for (const TCriteriaMaterial LKind : Kinds()) {
    const int LTubes = KitOf(LKind).TubeCount();
    QTableWidget* LGrid = NewGrid(FPageControl, QStringLiteral("GridM%1").arg(LTubes));
    LGrid->viewport()->installEventFilter(this);
    FPageControl->addTab(LGrid,
                         ArtIcon(LTubes == 2   ? TArt::Fmt2Item
                                 : LTubes == 3 ? TArt::Fmt3Item
                                               : TArt::Fmt4Item),
                         QString());
    FGrids << LGrid;
    FTables[LKind].Kind = LKind;
  }
  FPageControl->setCurrentIndex(0);
  LLayout->addWidget(FPageControl);
  Retranslate();
}

const QList<TCriteriaMaterial>& TvCalcMtrl::Kinds() {
  static const QList<TCriteriaMaterial> LKinds = [] {
    QList<TCriteriaMaterial> LList;
    for (const TKitDefinition& LKit : KitDefinitions()) LList << LKit.Kind;
    return LList;
  }();
  return LKinds;
}

int TvCalcMtrl::TabOf(TCriteriaMaterial AKind) {
  const qsizetype LTab = Kinds().indexOf(AKind);
  if (LTab < 0) throw ELogical(QStringLiteral("%1 has no results tab").arg(CriteriaMaterialName(AKind)));
  return static_cast<int>(LTab);
}

void TvCalcMtrl::Retranslate() {
  FInvalidBanner->setText(tr("INVALID RUN \u2013 NOT FOR REPORTING") + QStringLiteral("\n") +
                          tr("The run failed its quality control; these values are for troubleshooting only."));
  FPageControl->setTabText(TabOf(cmNil_Antigen), tr("In-Tube(Nil, Antigen)"));
  FPageControl->setTabText(TabOf(cmNil_Antigen_Mitogen), tr("In-Tube(Nil, Antigen, Mitogen)"));
  FPageControl->setTabText(TabOf(cmNil_TB1_TB2_Mitogen), tr("In-Tube(Nil, TB1, TB2, Mitogen)"));
  Grid(cmNil_Antigen)->setAccessibleName(tr("Results, two-tube kit"));
  Grid(cmNil_Antigen_Mitogen)->setAccessibleName(tr("Results, three-tube kit"));
  Grid(cmNil_TB1_TB2_Mitogen)->setAccessibleName(tr("Results, four-tube kit"));
  for (QTableWidget* LGrid : FGrids)
    LGrid->setAccessibleDescription(
        tr("One row per subject: its ID, each tube in IU/mL, the differences to Nil "
           "and the result. The arrow keys move from cell to cell."));
  for (const TCriteriaMaterial LKind : Kinds()) {
    QTableWidget* LGrid = Grid(LKind);
    QStringList LCaptions;
    for (const QString& LHeader : FTables[LKind].Headers) LCaptions << HeaderCaption(LHeader);
    if (!LCaptions.isEmpty()) LGrid->setHorizontalHeaderLabels(LCaptions);
  }
}

QString TvCalcMtrl::HeaderCaption(const QString& AHeader) const {
  if (AHeader == QLatin1String("Subject ID")) return tr("Subject ID");
  if (AHeader == QLatin1String("Result")) return tr("Result");
  return AHeader;  // tube names stay as printed on the kit
}

bool TvCalcMtrl::eventFilter(QObject* AWatched, QEvent* AEvent) {
  if (AEvent->type() == QEvent::Resize)
    for (QTableWidget* LGrid : FGrids)
      if (AWatched == LGrid->viewport()) FitColumns(LGrid);
  return TvForm::eventFilter(AWatched, AEvent);
}

void TvCalcMtrl::Initailize() {
  RunMtrlAnalysis(GetRawdata(), GetStdCalc(), GetMtrlCalculator());
  ShowResult();
}

void TvCalcMtrl::ShowResult() {
  // The grids always show the calculation just made, never an earlier one.
  for (const TCriteriaMaterial LKind : Kinds()) FillGrid(LKind);
  // The first kit that has subjects is on top.
  FPageControl->setCurrentIndex(TabOf(DefaultExportKind(GetMtrlCalculator())));
  FInvalidBanner->setVisible(GetStdCalc().HasResult() && !GetStdCalc().Valid());
}

bool TvCalcMtrl::IsTabShown(TCriteriaMaterial AKind) const {
  return FPageControl->isTabVisible(TabOf(AKind));
}

void TvCalcMtrl::FillGrid(TCriteriaMaterial AKind) {
  TMtrlTable& LTable = FTables[AKind];
  LTable = TMtrlTable::Build(AKind, GetMtrlCalculator(), GetRawdata().IDArray());
  QTableWidget* LGrid = Grid(AKind);
  FPageControl->setTabVisible(TabOf(AKind), !LTable.Rows.isEmpty());
  LGrid->clear();
  LGrid->setColumnCount(static_cast<int>(LTable.Headers.size()));
  LGrid->setRowCount(static_cast<int>(LTable.Rows.size()));
  QStringList LCaptions;
  for (const QString& LHeader : LTable.Headers) LCaptions << HeaderCaption(LHeader);
  LGrid->setHorizontalHeaderLabels(LCaptions);
  const int LLast = static_cast<int>(LTable.Headers.size()) - 1;
  for (int r = 0; r < LTable.Rows.size(); ++r) {
    const TMtrlRow& LRow = LTable.Rows[r];
    for (int c = 0; c <= LLast; ++c) {
      // Results and values read as the exports and the report write them.
      auto* LItem = new QTableWidgetItem(LRow.Cells.value(c));
      LItem->setTextAlignment(c == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
      // A screen reader moving along a row hears each value with its heading.
      LItem->setData(Qt::AccessibleTextRole,
                     tr("%1: %2").arg(LCaptions.value(c).simplified(), LRow.Cells.value(c).trimmed()));
      switch (LRow.Result) {
        case qrIndeterminate:
          LItem->setBackground(IndeterminateBack);
          if (c == LLast) {
            LItem->setForeground(IndeterminateText);
            QFont LFont = LGrid->font();
            LFont.setBold(true);
            LFont.setItalic(true);
            LItem->setFont(LFont);
          }
          break;
        case qrNegative:
          if (c == LLast) LItem->setForeground(Qt::black);
          break;
        case qrPositive:
          LItem->setBackground(PositiveBack);
          if (c == LLast) {
            LItem->setForeground(PositiveText);
            QFont LFont = LGrid->font();
            LFont.setBold(true);
            LItem->setFont(LFont);
          }
          break;
      }
      LGrid->setItem(r, c, LItem);
    }
  }
  FitColumns(LGrid);
}

void TvCalcMtrl::FitColumns(QTableWidget* AGrid) {
  const int LCount = AGrid->columnCount();
  if (LCount == 0) return;
  // Every column as wide as its heading and its widest value in any row,
  // with room around it. A wider view widens all columns alike, up to half
  // as wide again; what is left stays empty at the right, so that a result
  // stays near its subject.
  QStyleOptionViewItem LOption;
  LOption.initFrom(AGrid);
  LOption.widget = AGrid;
  QList<int> LNeeds;
  int LSum = 0;
  for (int c = 0; c < LCount; ++c) {
    int w = AGrid->horizontalHeader()->sectionSizeHint(c);
    for (int r = 0; r < AGrid->rowCount(); ++r)
      w = std::max(w, AGrid->itemDelegate()->sizeHint(LOption, AGrid->model()->index(r, c)).width());
    LNeeds << w;
    LSum += w;
  }
  // Room around each value, less where that keeps the last column (the
  // result) in view without scrolling.
  const int LRoom = std::clamp((AGrid->viewport()->width() - LSum) / LCount, 6, 16);
  for (int& w : LNeeds) w += LRoom;
  LSum += LRoom * LCount;
  AGrid->horizontalHeader()->setStretchLastSection(false);
  const int LExtra = std::max(0, AGrid->viewport()->width() - LSum) / LCount;
  for (int c = 0; c < LCount; ++c) AGrid->setColumnWidth(c, LNeeds[c] + std::min(LExtra, LNeeds[c] / 2));
}

void TvCalcMtrl::Clear() {
  FInvalidBanner->hide();
  for (const TCriteriaMaterial LKind : Kinds()) {
    FTables[LKind].Rows.clear();
    FTables[LKind].Headers.clear();
    Grid(LKind)->clear();
    Grid(LKind)->setRowCount(0);
    Grid(LKind)->setColumnCount(0);
  }
}

TCriteriaMaterial TvCalcMtrl::CrtrMtrl() const {
  return Kinds().value(FPageControl->currentIndex(), cmNil_Antigen);
}

int TvCalcMtrl::MtrlCnt() const { return static_cast<int>(FTables.at(CrtrMtrl()).Rows.size()); }

QString TvCalcMtrl::GetCells(const QString& AHeader, int ARow) const {
  const TMtrlTable& LTable = FTables.at(CrtrMtrl());
  if (ARow == 0) return LTable.Headers.contains(AHeader) ? AHeader : QString();
  return LTable.Cell(AHeader, ARow - 1);
}

void TvCalcMtrl::ExportToClilpboard() {
  QApplication::clipboard()->clear();
  QApplication::clipboard()->setText(MtrlExportText(GetRawdata(), GetStdCalc(), FTables.at(CrtrMtrl())));
}

void TvCalcMtrl::ExportToCsvFile(const QString& AFileName) {
  SaveFileBytes(AFileName, ExportBytes(MtrlExportText(GetRawdata(), GetStdCalc(), FTables.at(CrtrMtrl()))));
}
