/*
 * Shows the run history in three pages: the runs, the QC trends of one kit batch, and the audit
 * trail. Reads of the store first go through Store(), which opens it when needed and, when that
 * fails, keeps the reason and starts a timer that tries again. Refresh() fills the batch and
 * operator lists and marks the pages stale; LoadPage() then reads a stale page once it is in view,
 * while a changed filter calls its loader directly. The loaders leave their results in members
 * that later actions rely on: the shown runs for opening a file, their versions for the export,
 * the QC series for charts and targets. Rows and columns are addressed by number, so header
 * arrays, cell lists and those members must keep the same order.
 */
#include "ui/history_window.h"

#include "core/base/file_write.h"
#include "core/history/audit.h"
#include "core/history/history_csv.h"
#include "core/history/history_recorder.h"
#include "core/services.h"
#include "core/settings/options.h"
#include "document/test_document.h"
#include "ui/dialogs.h"
#include "ui/history_link.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

// The order is that of the cells built in LoadRuns(), which also colours columns 5 and 8 and puts
// a tip on column 9 by number. Inserting a header means changing all of these together. The macro
// only marks the texts for translation; Retranslate() translates them.
const char* const RunHeaders[] = {
    QT_TRANSLATE_NOOP("TvHistory", "Run date"),  QT_TRANSLATE_NOOP("TvHistory", "Run number"),
    QT_TRANSLATE_NOOP("TvHistory", "Kit batch"), QT_TRANSLATE_NOOP("TvHistory", "Operator"),
    QT_TRANSLATE_NOOP("TvHistory", "Kit"),       QT_TRANSLATE_NOOP("TvHistory", "QC"),
    QT_TRANSLATE_NOOP("TvHistory", "r"),         QT_TRANSLATE_NOOP("TvHistory", "Subjects"),
    QT_TRANSLATE_NOOP("TvHistory", "QC trend"),  QT_TRANSLATE_NOOP("TvHistory", "Calculated"),
    QT_TRANSLATE_NOOP("TvHistory", "By"),        QT_TRANSLATE_NOOP("TvHistory", "File")};
// Same order as the cells in LoadTrail(). The details must stay last: that column stretches, and
// LoadTrail() puts the full-text tip on the last cell.
const char* const TrailHeaders[] = {
    QT_TRANSLATE_NOOP("TvHistory", "#"),      QT_TRANSLATE_NOOP("TvHistory", "Time"),
    QT_TRANSLATE_NOOP("TvHistory", "User"),   QT_TRANSLATE_NOOP("TvHistory", "Machine"),
    QT_TRANSLATE_NOOP("TvHistory", "Test"),   QT_TRANSLATE_NOOP("TvHistory", "Event"),
    QT_TRANSLATE_NOOP("TvHistory", "Details")};
// The position in this list is the filter's value: Filter() casts the combo box index straight to
// TRunFilter::TResult. A new entry therefore needs its place in that enumeration too, and the
// first one must stay the choice that filters nothing.
const char* const ResultFilters[] = {QT_TRANSLATE_NOOP("TvHistory", "Any"),
                                     QT_TRANSLATE_NOOP("TvHistory", "Valid runs"),
                                     QT_TRANSLATE_NOOP("TvHistory", "Invalid runs"),
                                     QT_TRANSLATE_NOOP("TvHistory", "With a POSITIVE subject"),
                                     QT_TRANSLATE_NOOP("TvHistory", "With an INDETERMINATE subject"),
                                     QT_TRANSLATE_NOOP("TvHistory", "With a QC trend rule broken")};

// A value that was never worked out (NaN) or is infinite gives an empty cell rather than "nan" or
// "inf". With 4 decimals, 0.99876 becomes "0.9988".
QString Fixed(double AValue, int ADecimals) {
  return std::isfinite(AValue) ? QString::number(AValue, 'f', ADecimals) : QString();
}

// Common set-up of the runs and audit trail tables: read only, whole rows, one at a time. The
// target table is built separately in the constructor because two of its columns are typed into.
QTableWidget* NewTable(QWidget* AParent, const QString& AName) {
  auto* LTable = new QTableWidget(AParent);
  LTable->setObjectName(AName);
  LTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
  LTable->setSelectionBehavior(QAbstractItemView::SelectRows);
  LTable->setSelectionMode(QAbstractItemView::SingleSelection);
  LTable->verticalHeader()->hide();
  LTable->horizontalHeader()->setStretchLastSection(true);
  LTable->setWordWrap(false);
  LTable->verticalHeader()->setDefaultSectionSize(
      TvFramework::RowHeight(LTable, LTable->verticalHeader()->defaultSectionSize()));
  // Column widths from the first rows: a long history opens at once.
  LTable->horizontalHeader()->setResizeContentsPrecision(50);
  return LTable;
}

// The item has no parent here; the table it is given to with setItem() owns it and deletes it.
QTableWidgetItem* Item(const QString& AText) {
  return new QTableWidgetItem(AText);
}

// The failed criteria as stored ("ceS4MeanLow, ceCorrCofLow") as a person
// reads them, in the language shown.
QString CriteriaText(const QString& ANames) {
  // The criteria texts are filed under the translation context TStdCalc. The tr() of this window
  // looks under TvHistory and would not find them, so the context is passed by name.
  return TStdCalc::CriteriaText(
      ANames, [](const char* AText) { return QCoreApplication::translate("TStdCalc", AText); });
}

// Red stands for a broken rule, an invalid run and the 3 SD lines, amber for a warning and the 2
// SD lines. The table, the charts and the notes share the two colours, so a point and its note can
// be matched by eye.
const QColor ViolationColour(0xD0, 0x00, 0x00);
const QColor WarningColour(0x9A, 0x5B, 0x00);  // dark amber, readable on white

}  // namespace

// The widgets are created without text, then connected, and only then given their texts, size and
// list contents. ADocument may be null: the window then lists runs without being able to open one.
// The store settings are copied into FConfig and stay the same for the life of the window.
TvHistory::TvHistory(QWidget* AParent, const TStoreConfig& AStore, TTestDocument* ADocument)
    : TvDlg(AParent, staticMetaObject), FConfig(AStore), FDocument(ADocument) {
  setObjectName(QStringLiteral("TvHistory"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setWindowFlag(Qt::WindowMaximizeButtonHint, true);
  // Read once here; LoadTrends() passes this count to the store with each batch it asks for.
  // Guarded, so that an option that cannot be read does not stop the window from being built.
  TMessages::Guarded(this, [this] { FBaseline = GetOption().QcBaselineRuns(); });
  auto* LLayout = new QVBoxLayout(this);
  FStoreLabel = new TElidingLabel(this);
  FStoreLabel->setObjectName(QStringLiteral("LabelStore"));
  // Store() starts this timer when opening fails and stops it when opening works, so it runs only
  // while the store is away. Every 5 seconds a visible window tries again, and the first success
  // refreshes the lists and the page in view. A hidden window skips its turn.
  FRetry = new QTimer(this);
  FRetry->setInterval(5000);
  connect(FRetry, &QTimer::timeout, this, [this] {
    if (isVisible() && Store()) Refresh();
  });
  FStoreLabel->setStyleSheet(QStringLiteral("QLabel { color: #606060; }"));
  LLayout->addWidget(FStoreLabel);
  FPages = new QTabWidget(this);
  FPages->setObjectName(QStringLiteral("Pages"));
  LLayout->addWidget(FPages, 1);

  // Runs.
  auto* LRuns = new QWidget(FPages);
  auto* LRunsLayout = new QVBoxLayout(LRuns);
  auto* LFilters = new QHBoxLayout();
  FCheckFrom = new QCheckBox(LRuns);
  FCheckFrom->setObjectName(QStringLiteral("CheckFrom"));
  FEditFrom = new QDateEdit(QDate::currentDate().addMonths(-1), LRuns);
  FEditFrom->setObjectName(QStringLiteral("EditFrom"));
  FCheckTo = new QCheckBox(LRuns);
  FCheckTo->setObjectName(QStringLiteral("CheckTo"));
  FEditTo = new QDateEdit(QDate::currentDate(), LRuns);
  FEditTo->setObjectName(QStringLiteral("EditTo"));
  // The dates start disabled because their check boxes start unticked. Filter() reads a date only
  // when its box is ticked, so the preset month has no effect until then.
  for (QDateEdit* e : {FEditFrom, FEditTo}) {
    e->setCalendarPopup(true);
    e->setDisplayFormat(FormatSettings().DisplayDateFormat);
    e->setEnabled(false);
  }
  FCaptionBatch = new QLabel(LRuns);
  FComboBatch = new QComboBox(LRuns);
  FComboBatch->setObjectName(QStringLiteral("ComboBatch"));
  FCaptionOperator = new QLabel(LRuns);
  FComboOperator = new QComboBox(LRuns);
  FComboOperator->setObjectName(QStringLiteral("ComboOperator"));
  FCaptionResult = new QLabel(LRuns);
  FComboResult = new QComboBox(LRuns);
  FComboResult->setObjectName(QStringLiteral("ComboResult"));
  // Empty entries hold the places; Retranslate() writes their texts by index. The number of
  // entries must equal the size of ResultFilters, since that loop runs over the combo box and
  // indexes the array.
  for (size_t i = 0; i < std::size(ResultFilters); ++i) FComboResult->addItem(QString());
  for (QComboBox* c : {FComboBatch, FComboOperator}) c->setMinimumContentsLength(10);
  LFilters->addWidget(FCheckFrom);
  LFilters->addWidget(FEditFrom);
  LFilters->addWidget(FCheckTo);
  LFilters->addWidget(FEditTo);
  LFilters->addSpacing(12);
  LFilters->addWidget(FCaptionBatch);
  LFilters->addWidget(FComboBatch);
  LFilters->addWidget(FCaptionOperator);
  LFilters->addWidget(FComboOperator);
  LFilters->addWidget(FCaptionResult);
  LFilters->addWidget(FComboResult);
  LFilters->addStretch(1);
  LRunsLayout->addLayout(LFilters);
  FRunTable = NewTable(LRuns, QStringLiteral("RunTable"));
  FRunTable->setColumnCount(static_cast<int>(std::size(RunHeaders)));
  LRunsLayout->addWidget(FRunTable, 1);
  auto* LRunButtons = new QHBoxLayout();
  FButtonOpen = new QPushButton(LRuns);
  FButtonOpen->setObjectName(QStringLiteral("ButtonOpen"));
  FButtonExport = new QPushButton(LRuns);
  FButtonExport->setObjectName(QStringLiteral("ButtonExport"));
  FButtonRefresh = new QPushButton(LRuns);
  FButtonRefresh->setObjectName(QStringLiteral("ButtonRefresh"));
  LRunButtons->addWidget(FButtonOpen);
  LRunButtons->addWidget(FButtonExport);
  LRunButtons->addStretch(1);
  LRunButtons->addWidget(FButtonRefresh);
  LRunsLayout->addLayout(LRunButtons);
  FPages->addTab(LRuns, QString());

  // QC trends.
  auto* LTrends = new QWidget(FPages);
  auto* LTrendsLayout = new QVBoxLayout(LTrends);
  auto* LTrendBar = new QHBoxLayout();
  FCaptionTrendBatch = new QLabel(LTrends);
  FComboTrendBatch = new QComboBox(LTrends);
  FComboTrendBatch->setObjectName(QStringLiteral("ComboTrendBatch"));
  FComboTrendBatch->setMinimumContentsLength(12);
  FTargetNote = new QLabel(LTrends);
  FTargetNote->setObjectName(QStringLiteral("LabelTargets"));
  LTrendBar->addWidget(FCaptionTrendBatch);
  LTrendBar->addWidget(FComboTrendBatch);
  LTrendBar->addSpacing(12);
  LTrendBar->addWidget(FTargetNote, 1);
  LTrendsLayout->addLayout(LTrendBar);
  auto* LBody = new QHBoxLayout();
  auto* LGrid = new QGridLayout();
  LGrid->setSpacing(2);
  // One chart per quantity, two to a row: quantity 3 lands in row 1, column 1. FCharts is filled
  // in the same order, so FillChart() can use the quantity as its index.
  for (int q = 0; q < QcQuantityCount; ++q) {
    auto* LChart = new QChart();
    LChart->legend()->hide();
    LChart->setMargins(QMargins(2, 2, 2, 2));
    LChart->setBackgroundRoundness(0);
    auto* LView = new QChartView(LChart, LTrends);
    LView->setObjectName(QStringLiteral("Chart") + QcQuantityKey(static_cast<TQcQuantity>(q)));
    LView->setRenderHint(QPainter::Antialiasing);
    LView->setMinimumSize(240, 150);
    LGrid->addWidget(LView, q / 2, q % 2);
    FCharts << LView;
  }
  LBody->addLayout(LGrid, 3);
  auto* LSide = new QVBoxLayout();
  FTargetTable = new QTableWidget(QcQuantityCount, 3, LTrends);
  FTargetTable->setObjectName(QStringLiteral("TargetTable"));
  FTargetTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  // Where a target comes from is read whole; every quantity shows.
  FTargetTable->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  FTargetTable->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
  FTargetTable->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  FTargetTable->verticalHeader()->setDefaultSectionSize(
      TvFramework::RowHeight(FTargetTable, FTargetTable->verticalHeader()->defaultSectionSize()));
  // The fixed height below is the header, one row per quantity and the frame on both sides, so all
  // rows fit and a scroll bar would only take width from the columns.
  FTargetTable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  FTargetTable->setFixedHeight(FTargetTable->horizontalHeader()->sizeHint().height() +
                               QcQuantityCount * FTargetTable->verticalHeader()->defaultSectionSize() +
                               2 * FTargetTable->frameWidth());
  // The items are made once and reused: LoadTrends() and SaveTargets() call item(q, c) without a
  // null check, so each cell must exist before either runs. Mean and SD stay editable; column 2
  // only tells where the target comes from and is locked.
  for (int q = 0; q < QcQuantityCount; ++q)
    for (int c = 0; c < 3; ++c) {
      auto* LItem = Item(QString());
      if (c == 2) LItem->setFlags(LItem->flags() & ~Qt::ItemIsEditable);
      FTargetTable->setItem(q, c, LItem);
    }
  LSide->addWidget(FTargetTable);
  auto* LTargetButtons = new QHBoxLayout();
  FButtonSaveTargets = new QPushButton(LTrends);
  FButtonSaveTargets->setObjectName(QStringLiteral("ButtonSaveTargets"));
  FButtonBaseline = new QPushButton(LTrends);
  FButtonBaseline->setObjectName(QStringLiteral("ButtonBaseline"));
  LTargetButtons->addWidget(FButtonSaveTargets);
  LTargetButtons->addWidget(FButtonBaseline);
  LSide->addLayout(LTargetButtons);
  // A text view rather than a list: long rules wrap whole in every
  // language and script.
  FViolations = new QTextBrowser(LTrends);
  FViolations->setObjectName(QStringLiteral("Violations"));
  FViolations->setOpenLinks(false);
  LSide->addWidget(FViolations, 1);
  LBody->addLayout(LSide, 2);
  LTrendsLayout->addLayout(LBody, 1);
  FPages->addTab(LTrends, QString());

  // Audit trail.
  auto* LTrail = new QWidget(FPages);
  auto* LTrailLayout = new QVBoxLayout(LTrail);
  FCheckCurrent = new QCheckBox(LTrail);
  FCheckCurrent->setObjectName(QStringLiteral("CheckCurrentTest"));
  // With a test open the trail starts on that test alone. Without one there is nothing to narrow
  // it to, so the box is off and locked, and LoadTrail() asks for the entries unfiltered.
  FCheckCurrent->setChecked(FDocument != nullptr);
  FCheckCurrent->setEnabled(FDocument != nullptr);
  LTrailLayout->addWidget(FCheckCurrent);
  FTrailTable = NewTable(LTrail, QStringLiteral("TrailTable"));
  FTrailTable->setColumnCount(static_cast<int>(std::size(TrailHeaders)));
  LTrailLayout->addWidget(FTrailTable, 1);
  auto* LTrailButtons = new QHBoxLayout();
  FButtonVerify = new QPushButton(LTrail);
  FButtonVerify->setObjectName(QStringLiteral("ButtonVerify"));
  FChainLabel = new QLabel(LTrail);
  FChainLabel->setObjectName(QStringLiteral("LabelChain"));
  LTrailButtons->addWidget(FButtonVerify);
  LTrailButtons->addWidget(FChainLabel, 1);
  LTrailLayout->addLayout(LTrailButtons);
  FPages->addTab(LTrail, QString());

  auto* LButtons = new QHBoxLayout();
  LButtons->addStretch(1);
  FButtonClose = new QPushButton(this);
  FButtonClose->setObjectName(QStringLiteral("ButtonClose"));
  LButtons->addWidget(FButtonClose);
  LLayout->addLayout(LButtons);

  // Filter changes call LoadRuns() itself, not LoadPage(), which would return at once because the
  // page in view is no longer marked stale.
  auto LReload = [this] { LoadRuns(); };
  connect(FCheckFrom, &QCheckBox::toggled, FEditFrom, &QWidget::setEnabled);
  connect(FCheckTo, &QCheckBox::toggled, FEditTo, &QWidget::setEnabled);
  for (QCheckBox* c : {FCheckFrom, FCheckTo}) connect(c, &QCheckBox::toggled, this, LReload);
  for (QDateEdit* e : {FEditFrom, FEditTo}) connect(e, &QDateEdit::dateChanged, this, LReload);
  for (QComboBox* c : {FComboBatch, FComboOperator, FComboResult})
    connect(c, &QComboBox::currentIndexChanged, this, LReload);
  connect(FComboTrendBatch, &QComboBox::currentIndexChanged, this, [this] { LoadTrends(); });
  connect(FPages, &QTabWidget::currentChanged, this, [this](int APage) { LoadPage(APage); });
  connect(FCheckCurrent, &QCheckBox::toggled, this, [this] { LoadTrail(); });
  connect(FRunTable, &QTableWidget::cellDoubleClicked, this, [this] { OpenSelectedRun(); });
  connect(FButtonOpen, &QPushButton::clicked, this, [this] { OpenSelectedRun(); });
  connect(FButtonExport, &QPushButton::clicked, this, [this] {
    const QString LName = TFileDialogs::GetSaveFileName(
        this, {tr("Export the runs"), GetOption().ExportDataPath(), QStringLiteral("CSV Format(*.csv)|*.csv"),
               QStringLiteral(".csv"), QStringLiteral("runs.csv")});
    // No name means no file was chosen, so neither a file nor an audit entry is written.
    // ExportCsv() catches nothing itself, which is why the call after this is guarded.
    if (LName.isEmpty()) return;
    TMessages::Guarded(this, [&] { ExportCsv(LName); });
  });
  connect(FButtonRefresh, &QPushButton::clicked, this, [this] { Refresh(); });
  connect(FButtonVerify, &QPushButton::clicked, this, [this] { VerifyChain(); });
  connect(FButtonSaveTargets, &QPushButton::clicked, this, [this] { SaveTargets(); });
  connect(FButtonBaseline, &QPushButton::clicked, this, [this] { UseBaseline(); });
  connect(FButtonClose, &QPushButton::clicked, this, &QDialog::accept);

  // The texts must be in place before the size is worked out, because minimumSizeHint() depends on
  // the captions in the current language.
  Retranslate();
  // As large as the charts want (larger with the desktop's text), and never
  // narrower than its filters, within the screen the window opens on.
  const QScreen* LScreen = AParent ? AParent->screen() : QGuiApplication::primaryScreen();
  // First grown to the minimum, then cut to the screen, so the screen wins. If 1100 by 720 is
  // wanted, the contents need 1180 in width and the screen offers 1024 by 768, the window opens at
  // 1024 by 720.
  const QSize LWanted =
      QSize(TvFramework::TextPixels(1100), TvFramework::TextPixels(720)).expandedTo(minimumSizeHint());
  resize(LScreen ? LWanted.boundedTo(LScreen->availableGeometry().size()) : LWanted);
  // Fills the lists and marks the pages stale but reads none yet, since the caller may still
  // choose another page. The first reading is left to ShowPage() or showEvent().
  Refresh(false);
}

// Reads the page in view if that is still to be done. Being shown again, for instance after
// minimising, costs nothing, because LoadPage() skips a page already read.
void TvHistory::showEvent(QShowEvent* AEvent) {
  TvDlg::showEvent(AEvent);
  LoadPage(FPages->currentIndex());
}

// Defined here because FStore owns the store through a unique pointer, and the store's type must
// be complete where it is deleted.
TvHistory::~TvHistory() = default;

// Keeps one history window per parent, found among its direct children by object name; the
// constructor must therefore go on setting that name. An existing window is refreshed and brought
// to the front, and keeps the settings and document it was made with. A new one deletes itself
// when closed, so the returned pointer must not be kept beyond that.
TvHistory* TvHistory::Show(QWidget* AParent, TTestDocument* ADocument, TvHistoryLink* AHistory,
                           bool ATrends) {
  auto* LWindow = AParent->findChild<TvHistory*>(QStringLiteral("TvHistory"), Qt::FindDirectChildrenOnly);
  if (!LWindow) {
    TStoreConfig LConfig;
    TMessages::Guarded(AParent, [&] { LConfig = GetOption().HistoryStore(); });
    // What the window's recorder still holds is written first.
    if (AHistory && AHistory->Recorder() && AHistory->Recorder()->Reachable()) AHistory->Recorder()->Wait();
    LWindow = new TvHistory(AParent, LConfig, ADocument);
    LWindow->setAttribute(Qt::WA_DeleteOnClose);
  } else {
    LWindow->Refresh();
  }
  LWindow->ShowPage(ATrends ? pgTrends : pgRuns);
  LWindow->show();
  LWindow->raise();
  // The keyboard goes with the window that opened.
  LWindow->activateWindow();
  return LWindow;
}

// Changing the tab already loads the page through currentChanged, but that signal is not sent when
// the tab is the current one. The direct call covers that case; after a real change it finds the
// page no longer stale and does nothing.
void TvHistory::ShowPage(TPage APage) {
  FPages->setCurrentIndex(APage);
  LoadPage(APage);
}

// Holds the window's fixed texts in one place, so that calling it again after a change of language
// renews them. The texts inside table rows, charts and notes are not touched here; they come from
// the loaders.
void TvHistory::Retranslate() {
  setWindowTitle(tr("Run History"));
  FPages->setTabText(pgRuns, tr("Runs"));
  FPages->setTabText(pgTrends, tr("QC Trends"));
  FPages->setTabText(pgTrail, tr("Audit Trail"));
  FStoreLabel->SetFullText(tr("History: %1").arg(FConfig.Describe()));
  FCheckFrom->setText(tr("From"));
  FCheckTo->setText(tr("To"));
  FEditFrom->setAccessibleName(tr("Runs from"));
  FEditTo->setAccessibleName(tr("Runs to"));
  FRunTable->setAccessibleName(tr("Runs"));
  FCaptionTrendBatch->setBuddy(FComboTrendBatch);
  FTargetTable->setAccessibleName(tr("QC targets"));
  FViolations->setAccessibleName(tr("Westgard notes"));
  FTrailTable->setAccessibleName(tr("Audit trail"));
  FCaptionBatch->setText(tr("Kit batch:"));
  FCaptionOperator->setText(tr("Operator:"));
  FCaptionResult->setText(tr("Result:"));
  for (int i = 0; i < FComboResult->count(); ++i) FComboResult->setItemText(i, tr(ResultFilters[i]));
  QStringList LHeaders;
  for (const char* h : RunHeaders) LHeaders << tr(h);
  FRunTable->setHorizontalHeaderLabels(LHeaders);
  LHeaders.clear();
  for (const char* h : TrailHeaders) LHeaders << tr(h);
  FTrailTable->setHorizontalHeaderLabels(LHeaders);
  FButtonOpen->setText(tr("&Open Test"));
  FButtonExport->setText(tr("&Export CSV..."));
  FButtonRefresh->setText(tr("&Refresh"));
  FCaptionTrendBatch->setText(tr("Kit batch:"));
  FTargetTable->setHorizontalHeaderLabels({tr("Target mean"), tr("SD"), tr("From")});
  QStringList LRows;
  for (int q = 0; q < QcQuantityCount; ++q) LRows << QcQuantityText(static_cast<TQcQuantity>(q));
  FTargetTable->setVerticalHeaderLabels(LRows);
  // Room for the headers and the widest "from" text in this language.
  {
    // The width is the row headers, the frame, a small margin and the three column headers. The
    // header hint of the last column already contains the word "From", so only the difference to
    // the widest cell text is added: with 30 pixels for "From" and 95 for "200 of 200 runs", that
    // is 65 more.
    const QFontMetrics LMetrics(FTargetTable->font());
    int LWidth = FTargetTable->verticalHeader()->sizeHint().width() + 2 * FTargetTable->frameWidth() + 4;
    for (int c = 0; c < 3; ++c) LWidth += FTargetTable->horizontalHeader()->sectionSizeHint(c);
    LWidth += LMetrics.horizontalAdvance(tr("%1 of %2 runs").arg(200).arg(200)) -
              LMetrics.horizontalAdvance(tr("From"));
    FTargetTable->setMinimumWidth(LWidth);
  }
  FButtonSaveTargets->setText(tr("&Set Targets by Hand"));
  FButtonBaseline->setText(tr("Use the &Baseline"));
  FCheckCurrent->setText(tr("Only the current test"));
  FButtonVerify->setText(tr("&Verify Chain"));
  FButtonClose->setText(tr("&Close"));
}

// Returns true with an open store in FStore, opening one if necessary, or false with FStore empty
// and the reason in FProblem. Callers must check the result before using FStore. After a failure
// the object is dropped, so the next call starts with a new one instead of a half-opened one.
bool TvHistory::Store() {
  if (FStore && FStore->IsOpen()) return true;
  FStore = std::make_unique<THistoryStore>(FConfig);
  try {
    FStore->Open();
    FProblem.clear();
    FRetry->stop();
    return true;
  } catch (const EAbstractException& e) {
    FStore.reset();
    FProblem = e.Message();
    ShowStoreState();
    // Asked again every little while: the line goes once the store answers.
    FRetry->start();
    return false;
  }
}

QString TvHistory::ProblemText() const {
  return FProblem;
}

QString TvHistory::StoreText() const {
  return FStoreLabel->FullText();
}

// Builds the line above the pages from up to three parts: the store or why it cannot be read, the
// number of waiting runs, and why those cannot be read. The number is FWaitingAll, not what the
// filter lets through: with 5 waiting and 2 matching, it says 5. LoadRuns() calls this again after
// counting.
void TvHistory::ShowStoreState() {
  QString LText = FProblem.isEmpty() ? tr("History: %1").arg(FConfig.Describe())
                                     : tr("The run history cannot be read: %1").arg(FProblem);
  if (FWaitingAll > 0)
    LText += QStringLiteral(" \u00B7 ") +
             tr("Runs waiting on this computer until the store takes them: %1").arg(FWaitingAll);
  if (!FOutboxProblem.isEmpty())
    LText += QStringLiteral(" \u00B7 ") +
             tr("The runs waiting on this computer cannot be read: %1").arg(FOutboxProblem);
  FStoreLabel->SetFullText(LText);
  FStoreLabel->setStyleSheet(FProblem.isEmpty()
                                 ? QStringLiteral("QLabel { color: #606060; }")
                                 : QStringLiteral("QLabel { color: #B00000; font-weight: bold; }"));
}

// With the store away, only the runs page has something to show, from this computer's own list, so
// it alone is loaded, and all pages stay marked for the store's return. ALoadPage is false when
// the caller will choose the page itself.
void TvHistory::Refresh(bool ALoadPage) {
  if (!Store()) {
    // What waits on this computer is listed while the store is away.
    FStale = {true, true, true};
    if (ALoadPage && FPages->currentIndex() == pgRuns) LoadRuns();
    return;
  }
  ShowStoreState();
  TMessages::Guarded(this, [this] {
    const QStringList LBatches = FStore->KitBatches();
    const QStringList LOperators = FStore->Operators();
    for (const auto& [LCombo, LItems] :
         {std::pair{FComboBatch, LBatches}, std::pair{FComboOperator, LOperators}}) {
      // The choice is carried over by its text, because its index may move when a new batch or
      // operator appears. Index 0 is "Any" and counts as no choice. If the text is no longer in
      // the list, findText() gives -1 and max() turns that into 0, "Any".
      const QString LKept = LCombo->currentIndex() > 0 ? LCombo->currentText() : QString();
      // Clearing and filling the list changes its index several times; without the blocker each
      // change would run LoadRuns().
      const QSignalBlocker LBlock(LCombo);
      LCombo->clear();
      LCombo->addItem(tr("Any"));
      LCombo->addItems(LItems);
      LCombo->setCurrentIndex(std::max(0, static_cast<int>(LCombo->findText(LKept))));
    }
    // The trends open on the current test's batch, else the last one used.
    QString LBatch = FComboTrendBatch->currentText();
    // The properties are asked for only after HasProperties() says there are some. The batch of
    // the open test is taken only if the store has it in its list; otherwise the batch shown
    // before is kept.
    if (FDocument && GetRawdata().HasProperties() &&
        LBatches.contains(GetRawdata().Properties().KitBatchNumber()))
      LBatch = GetRawdata().Properties().KitBatchNumber();
    const QSignalBlocker LBlock(FComboTrendBatch);
    FComboTrendBatch->clear();
    FComboTrendBatch->addItems(LBatches);
    // A batch that is gone gives -1, raised to 0, the first in the list. With no batches at all
    // the combo box stays without a selection, its text is empty, and LoadTrends() shows that
    // nothing has been recorded.
    FComboTrendBatch->setCurrentIndex(std::max(0, static_cast<int>(LBatches.indexOf(LBatch))));
  });
  // Each page is read when it is shown: a long history opens on the page
  // asked for without reading the others.
  FStale = {true, true, true};
  if (ALoadPage) LoadPage(FPages->currentIndex());
}

// Each loader clears its own flag as it starts, so going back and forth between tabs reads nothing
// again until Refresh() sets the flags. The bounds check covers index -1, which a tab widget
// reports when it has no current page.
void TvHistory::LoadPage(int APage) {
  if (APage < 0 || APage >= static_cast<int>(FStale.size()) || !FStale[static_cast<size_t>(APage)]) return;
  switch (APage) {
    case pgRuns: LoadRuns(); break;
    case pgTrends: LoadTrends(); break;
    case pgTrail: LoadTrail(); break;
  }
}

// Parts left at "Any" or unticked are not set and keep the defaults of TRunFilter. The max() keeps
// a combo box without a selection, index -1, from being cast to a result that does not exist.
TRunFilter TvHistory::Filter() const {
  TRunFilter LFilter;
  if (FCheckFrom->isChecked()) LFilter.From = FEditFrom->date();
  if (FCheckTo->isChecked()) LFilter.To = FEditTo->date();
  if (FComboBatch->currentIndex() > 0) LFilter.KitBatch = FComboBatch->currentText();
  if (FComboOperator->currentIndex() > 0) LFilter.Operator = FComboOperator->currentText();
  LFilter.Result = static_cast<TRunFilter::TResult>(std::max(0, FComboResult->currentIndex()));
  return LFilter;
}

// Fills FRuns with the rows in table order, the store's runs first and the waiting ones after
// them, and FVersions with the stored versions behind those rows. OpenSelectedRun() uses the table
// row as an index into FRuns, so the table must not be sorted on its own. When the store is away
// the waiting runs are still listed.
void TvHistory::LoadRuns() {
  FStale[pgRuns] = false;
  FRuns.clear();
  FWaiting = 0;
  FRunTable->setRowCount(0);
  FVersions.clear();
  const TRunFilter LFilter = Filter();
  // A run calculated again after a change is a new version of the same run:
  // one line per run, its latest version, judged by the filter as it now
  // stands. Its versions share its day and kit batch, so the store reads by
  // those; subjects are counted from the records, so they are read too.
  TRunFilter LByRun;
  // Operator and result are left out of this query on purpose. Suppose version 1 of a run is
  // invalid and version 2 valid: asking the store for invalid runs would return version 1 alone,
  // and it would pass for the latest. Reading both and filtering afterwards leaves the run out.
  LByRun.From = LFilter.From;
  LByRun.To = LFilter.To;
  LByRun.KitBatch = LFilter.KitBatch;
  QList<TRunRecord> LRecords;
  // Two failures end differently: a store that cannot be opened leaves the list empty and goes on
  // to the waiting runs, while a failed read from an open store stops here with the table empty.
  if (Store() && !TMessages::Guarded(this, [&] { LRecords = FStore->Runs(LByRun, true); })) return;
  QHash<qint64, QList<TRunRecord>> LEarlier;
  QSet<QString> LShown;
  // Reduces the records to the latest version of each run; the earlier ones go into LEarlier,
  // looked up below by the Id of the latest. RunMatches() then applies the whole filter, including
  // operator and result.
  for (const TRunRecord& r : LatestVersions(LRecords, &LEarlier))
    if (RunMatches(LFilter, r)) {
      FRuns << r;
      LShown.insert(r.RunKey());
    }
  // Every version of the runs shown, in the store's order (day, then record).
  for (const TRunRecord& r : std::as_const(LRecords))
    if (LShown.contains(r.RunKey())) FVersions << r;
  // Runs this computer keeps for the store while it did not answer: listed
  // after the store's, marked, until the store takes them.
  QList<TRunRecord> LWaiting;
  // Caught here rather than guarded, so that an unreadable waiting list does not stop the store's
  // runs from being shown. The reason appears in the line above the pages and is cleared by the
  // next successful read.
  try {
    LWaiting = THistoryRecorder::WaitingRuns(THistoryRecorder::DefaultOutboxPath(FConfig));
    FOutboxProblem.clear();
  } catch (const EAbstractException& e) {
    FOutboxProblem = e.Message();
  }
  FWaitingAll = static_cast<int>(LWaiting.size());
  for (const TRunRecord& r : LWaiting)
    if (RunMatches(LFilter, r)) {
      FRuns << r;
      ++FWaiting;
    }
  ShowStoreState();
  // The row where the waiting runs begin. With 12 rows of which 2 wait, it is 10: rows 0 to 9 come
  // from the store, rows 10 and 11 are marked as waiting.
  const int LStored = static_cast<int>(FRuns.size()) - FWaiting;
  FRunTable->setRowCount(static_cast<int>(FRuns.size()));
  for (int i = 0; i < FRuns.size(); ++i) {
    const TRunRecord& r = FRuns[i];
    const bool LWaits = i >= LStored;
    // A waiting run is not looked up, because the Ids in LEarlier belong to records read from the
    // store.
    const QList<TRunRecord> LBefore = LWaits ? QList<TRunRecord>() : LEarlier.value(r.Id);
    const QString LCalculated = DisplayDateTime(r.RecordedUtc.toLocalTime());
    int LPositive = 0;
    for (const TSubjectRecord& s : r.Subjects) LPositive += s.Result == QLatin1String("POSITIVE");
    // One text per entry of RunHeaders, in that order. An invalid run names its failed criteria
    // or, when none are stored, its problem. The version shown is the number of earlier ones plus
    // one, so a run with two earlier versions reads "version 3".
    const QStringList LCells = {
        DisplayDate(r.RunDate),
        r.RunNumber,
        r.KitBatch,
        r.Operator,
        r.KitKind,
        r.Valid
            ? tr("Valid")
            : tr("Invalid: %1").arg(r.FailedCriteria.isEmpty() ? r.Problem : CriteriaText(r.FailedCriteria)),
        Fixed(r.R, 4),
        tr("%1 (%2 positive)").arg(r.Subjects.size()).arg(LPositive),
        QString(r.Trend).replace(QLatin1Char('\n'), QStringLiteral("; ")),
        LWaits              ? tr("%1, waiting on this computer: not yet in the store").arg(LCalculated)
        : LBefore.isEmpty() ? LCalculated
                            : tr("%1 (version %2)").arg(LCalculated).arg(LBefore.size() + 1),
        r.OsUser + QLatin1Char('@') + r.Machine,
        QDir::toNativeSeparators(r.FileName)};
    for (int c = 0; c < LCells.size(); ++c) {
      QTableWidgetItem* LItem = Item(LCells[c]);
      if ((c == 5 && !r.Valid) || (c == 8 && !r.Trend.isEmpty())) LItem->setForeground(ViolationColour);
      if (LWaits) {
        QFont LFont = LItem->font();
        LFont.setItalic(true);
        LItem->setFont(LFont);
      }
      FRunTable->setItem(i, c, LItem);
    }
    // The earlier versions, when and by whom, in the tip of the time.
    if (!LBefore.isEmpty()) {
      QStringList LLines{tr("Earlier versions of this run:")};
      for (const TRunRecord& v : LBefore)
        LLines << QStringLiteral("%1  %2@%3  %4")
                      .arg(DisplayDateTime(v.RecordedUtc.toLocalTime()), v.OsUser, v.Machine,
                           v.Valid ? tr("Valid") : tr("Invalid"));
      FRunTable->item(i, 9)->setToolTip(LLines.join(QLatin1Char('\n')));
    }
  }
  FRunTable->resizeColumnsToContents();
  FButtonOpen->setEnabled(!FRuns.isEmpty());
  // Only stored runs go into the export, so a table with nothing but waiting runs leaves the
  // button off.
  FButtonExport->setEnabled(LStored > 0);
}

void TvHistory::ExportCsv(const QString& AFileName) const {
  // The store's runs with every version: those still waiting have no place
  // in it yet.
  SaveFileBytes(AFileName, RunsCsv(FVersions).toUtf8());
  // Comes after the write, so an exception while saving leaves no entry for an export that did not
  // happen. The number counts versions, not rows: 10 runs of which 3 were calculated twice make 13
  // records.
  RecordAudit(QString::fromLatin1(TAuditEvent::Export),
              QStringLiteral("run history (%1 records) to %2").arg(FVersions.size()).arg(AFileName));
}

// The checks run from the cheapest to the one that costs the user something: a document and a
// valid row, a stored file name, the file itself, then its checksum. A run recorded without a
// checksum skips that comparison, as there is nothing to compare with.
void TvHistory::OpenSelectedRun() {
  const int LRow = FRunTable->currentRow();
  if (!FDocument || LRow < 0 || LRow >= FRuns.size()) return;
  const TRunRecord& LRun = FRuns[LRow];
  if (LRun.FileName.isEmpty()) {
    TMessages::Information(
        this, tr("This run was calculated from a test that had not been saved; there is no file to open."));
    return;
  }
  if (!QFileInfo::exists(LRun.FileName)) {
    TMessages::Error(
        this,
        tr("The test file of this run is no longer there:\n%1").arg(QDir::toNativeSeparators(LRun.FileName)));
    return;
  }
  // A file changed since the run was recorded no longer shows that run.
  if (!LRun.FileSha256.isEmpty() && FileSha256(LRun.FileName) != LRun.FileSha256 &&
      !TMessages::Question(
          this, tr("The file has changed since this run was calculated from it:\n%1\n\nOpen it anyway?")
                    .arg(QDir::toNativeSeparators(LRun.FileName))))
    return;
  // Asked last, so nobody is made to give up the test in hand for a file that turns out to be
  // missing or is declined because it changed.
  if (!FDocument->ConfirmDiscard()) return;
  FDocument->Open(LRun.FileName, true);
}

// Reads the series of the chosen batch and redraws targets, charts and notes from it. FSeries is
// emptied first, so with no batch or a failed read the page does not go on showing the previous
// batch. FillChart(), SaveTargets() and UseBaseline() all work from the FSeries set here.
void TvHistory::LoadTrends() {
  FStale[pgTrends] = false;
  FViolations->clear();
  FViolationTexts.clear();
  FSeries = TQcSeries();
  const QString LBatch = FComboTrendBatch->currentText();
  if (!LBatch.isEmpty() && Store())
    TMessages::Guarded(this, [&] { FSeries = FStore->Series(LBatch, FBaseline); });
  int LManual = 0;
  for (int q = 0; q < QcQuantityCount; ++q) {
    const TQcTarget& t = FSeries.Target(static_cast<TQcQuantity>(q));
    LManual += t.Manual;
    // The SD gets one decimal more than the mean: 4 and 5 for qqR, 3 and 4 for the other
    // quantities. A target that is not usable leaves both cells empty, which SaveTargets() reads
    // as a row to pass over.
    const int LDecimals = q == qqR ? 4 : 3;
    FTargetTable->item(q, 0)->setText(t.Usable() ? QString::number(t.Mean, 'f', LDecimals) : QString());
    FTargetTable->item(q, 1)->setText(t.Usable() ? QString::number(t.Sd, 'f', LDecimals + 1) : QString());
    // The order of the tests matters: a target set by hand is named as such before its run count
    // is considered. Otherwise the cell tells which runs gave the target or, while there are too
    // few, how far the batch has come, such as "3 of 20 runs".
    FTargetTable->item(q, 2)->setText(t.Manual     ? tr("by hand")
                                      : t.Usable() ? tr("first %1 runs").arg(t.Runs)
                                                   : tr("%1 of %2 runs").arg(t.Runs).arg(FSeries.Baseline()));
    FillChart(q);
  }
  FTargetNote->setText(
      LBatch.isEmpty() ? tr("No run with a kit batch number has been recorded yet.")
                       : tr("%1 runs; targets from the first %2 valid runs of the batch unless set by hand.")
                             .arg(FSeries.Runs().size())
                             .arg(FSeries.Baseline()));
  FButtonBaseline->setEnabled(LManual > 0);
  FButtonSaveTargets->setEnabled(!LBatch.isEmpty());
  // Every rule broken anywhere in the series, newest first.
  QString LHtml;
  // Runs are in ascending order in the series, so counting down puts the newest first. The rule
  // texts are escaped because they go into HTML, where a "<" would otherwise start a tag;
  // FViolationTexts keeps them plain, in the same order.
  for (int i = static_cast<int>(FSeries.Runs().size()) - 1; i >= 0; --i)
    for (const TTrendViolation& LViolation : FSeries.Violations(i)) {
      FViolationTexts << LViolation.Text();
      LHtml += QStringLiteral("<p style=\"margin:0 0 3px 0; color:%1\">%2</p>")
                   .arg((LViolation.Warning() ? WarningColour : ViolationColour).name(),
                        LViolation.Text().toHtmlEscaped());
    }
  FViolations->setHtml(LHtml);
}

// Rebuilds one chart from FSeries, which must already hold the batch to show. AQuantity serves
// both as the quantity and as the index into FCharts.
void TvHistory::FillChart(int AQuantity) {
  const auto LQuantity = static_cast<TQcQuantity>(AQuantity);
  QChart* LChart = FCharts[AQuantity]->chart();
  LChart->removeAllSeries();
  // Removing the series deletes them, but removeAxis() hands the axis back to the caller. Without
  // the delete, each change of batch would leave two more axes behind in memory.
  for (QAbstractAxis* LAxis : LChart->axes()) {
    LChart->removeAxis(LAxis);
    delete LAxis;
  }
  const TQcTarget& LTarget = FSeries.Target(LQuantity);
  const QList<TRunRecord>& LRuns = FSeries.Runs();
  const int n = static_cast<int>(LRuns.size());
  LChart->setTitle(LTarget.Usable() ? tr("%1: target %2, SD %3")
                                          .arg(QcQuantityText(LQuantity))
                                          .arg(LTarget.Mean, 0, 'g', 4)
                                          .arg(LTarget.Sd, 0, 'g', 3)
                                    : QcQuantityText(LQuantity));
  auto* LX = new QValueAxis(LChart);
  auto* LY = new QValueAxis(LChart);
  LX->setLabelFormat(QStringLiteral("%d"));
  LX->setTitleText(tr("Run"));
  LChart->addAxis(LX, Qt::AlignBottom);
  LChart->addAxis(LY, Qt::AlignLeft);
  // The order is required by Qt Charts: a series can be attached to an axis only once it is in the
  // chart. A series left unattached would not follow the ranges set below.
  auto LAdd = [&](QXYSeries* ASeries) {
    LChart->addSeries(ASeries);
    ASeries->attachAxis(LX);
    ASeries->attachAxis(LY);
  };
  double LMin = INFINITY;
  double LMax = -INFINITY;
  // The target and its 1, 2 and 3 SD lines.
  if (LTarget.Usable()) {
    const struct {
      int k;
      QColor Colour;
      Qt::PenStyle Style;
    } LLines[] = {{0, QColor(0x20, 0x80, 0x20), Qt::SolidLine},
                  {1, QColor(0x90, 0x90, 0x90), Qt::DotLine},
                  {-1, QColor(0x90, 0x90, 0x90), Qt::DotLine},
                  {2, WarningColour, Qt::DashLine},
                  {-2, WarningColour, Qt::DashLine},
                  {3, ViolationColour, Qt::DashLine},
                  {-3, ViolationColour, Qt::DashLine}};
    // With a mean of 1.2 and an SD of 0.1 the lines lie between 0.9 and 1.5. They run from half a
    // run before the first point to half a run after the last, and for no runs from 0.5 to 1.5.
    // Counting them in LMin and LMax keeps the 3 SD lines in view even when all values lie close
    // to the target.
    for (const auto& LLine : LLines) {
      auto* LSeries = new QLineSeries(LChart);
      const double y = LTarget.Mean + LLine.k * LTarget.Sd;
      LSeries->append(0.5, y);
      LSeries->append(std::max(n, 1) + 0.5, y);
      LSeries->setPen(QPen(LLine.Colour, 1, LLine.Style));
      LAdd(LSeries);
      LMin = std::min(LMin, y);
      LMax = std::max(LMax, y);
    }
  }
  auto* LValues = new QLineSeries(LChart);
  LValues->setObjectName(QStringLiteral("SeriesValues"));
  LValues->setPen(QPen(QColor(0x2B, 0x57, 0x9A), 1.5));
  LValues->setPointsVisible(n <= 60);
  auto* LBroken = new QScatterSeries(LChart);
  LBroken->setObjectName(QStringLiteral("SeriesViolations"));
  LBroken->setColor(ViolationColour);
  LBroken->setBorderColor(ViolationColour);
  LBroken->setMarkerSize(9);
  auto* LWarned = new QScatterSeries(LChart);
  LWarned->setObjectName(QStringLiteral("SeriesWarnings"));
  LWarned->setColor(WarningColour);
  LWarned->setBorderColor(WarningColour);
  LWarned->setMarkerSize(8);
  QList<QPointF> LPoints;
  LPoints.reserve(n);
  QList<QPointF> LBrokenPoints;
  QList<QPointF> LWarnedPoints;
  for (int i = 0; i < n; ++i) {
    const double v = LRuns[i].Quantity(LQuantity);
    // A run without this value is left out, but the others keep their place because x is the run's
    // position plus one: if the third of four is missing, the points stand at 1, 2 and 4.
    if (!std::isfinite(v)) continue;
    LPoints << QPointF(i + 1, v);
    LMin = std::min(LMin, v);
    LMax = std::max(LMax, v);
    if (!LTarget.Usable()) continue;
    const QList<TRuleHit> LHits = FSeries.Hits(LQuantity, i);
    // One hit that is more than a warning makes the point red, even if warnings came with it.
    // Amber is left for points with warnings only, so a point is never marked twice.
    const bool LReject =
        std::any_of(LHits.begin(), LHits.end(), [](const TRuleHit& h) { return !h.Warning(); });
    if (LReject)
      LBrokenPoints << QPointF(i + 1, v);
    else if (!LHits.isEmpty())
      LWarnedPoints << QPointF(i + 1, v);
  }
  LValues->replace(LPoints);
  LBroken->replace(LBrokenPoints);
  LWarned->replace(LWarnedPoints);
  // The values go in first so that the larger rule marks are drawn over them and not hidden
  // beneath.
  LAdd(LValues);
  LAdd(LWarned);
  LAdd(LBroken);
  // Still infinite when there is neither a usable target nor a finite value; an empty chart then
  // gets the range 0 to 1.
  if (!std::isfinite(LMin)) {
    LMin = 0;
    LMax = 1;
  }
  // Adds 8% of the span on both sides: 0.9 to 1.5 becomes 0.852 to 1.548. When all values are
  // equal there is no span, so a tenth of the value is used, 0.2 for a value of 2, and at least
  // 0.01 so that the axis never has zero length.
  const double LPad = LMax > LMin ? (LMax - LMin) * 0.08 : std::max(std::fabs(LMax) * 0.1, 0.01);
  LY->setRange(LMin - LPad, LMax + LPad);
  LX->setRange(0.5, std::max(n, 1) + 0.5);
  // Whole run numbers, at most about six of them so that none is cut.
  int LStep = 1;
  // Takes the first step that gives at most six by whole division. For 45 runs, 5 gives 9 and 10
  // gives 4, so the step is 10 and the ticks read 10, 20, 30, 40.
  for (const int LNice : {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000}) {
    LStep = LNice;
    if (std::max(n, 1) / LNice <= 6) break;
  }
  LX->setTickType(QValueAxis::TicksDynamic);
  // Counting from 0 puts larger steps on round numbers, 5, 10, 15 and not 6, 11, 16. The tick at 0
  // itself falls outside the range, which starts at 0.5.
  LX->setTickAnchor(LStep == 1 ? 1 : 0);
  LX->setTickInterval(LStep);
}

// Checks all rows before anything is stored, then asks for one reason that goes with each changed
// target. A row still showing baseline values is taken as well, since its target is not yet one
// set by hand; that fixes it at the figures shown.
void TvHistory::SaveTargets() {
  const QString LBatch = FComboTrendBatch->currentText();
  if (LBatch.isEmpty() || !Store()) return;
  QList<TQcTarget> LTargets;
  for (int q = 0; q < QcQuantityCount; ++q) {
    const QString LMean = FTargetTable->item(q, 0)->text().trimmed();
    const QString LSd = FTargetTable->item(q, 1)->text().trimmed();
    // Both cells empty means the row is left as it is, not that its target is removed;
    // UseBaseline() does that. One empty cell is an error, because an empty text does not convert
    // to a number.
    if (LMean.isEmpty() && LSd.isEmpty()) continue;
    bool LOkMean = false;
    bool LOkSd = false;
    TQcTarget t;
    t.KitBatch = LBatch;
    t.Quantity = static_cast<TQcQuantity>(q);
    t.Mean = LMean.toDouble(&LOkMean);
    t.Sd = LSd.toDouble(&LOkSd);
    if (!LOkMean || !LOkSd || !t.Usable()) {
      // Nothing is stored while one row is wrong.
      TMessages::Error(
          this,
          tr("%1: give the target mean and an SD above zero as numbers.").arg(QcQuantityText(t.Quantity)));
      return;
    }
    // A target already set by hand to these values is no change.
    const TQcTarget& LNow = FSeries.Target(t.Quantity);
    if (LNow.Manual && LNow.Mean == t.Mean && LNow.Sd == t.Sd) continue;
    LTargets << t;
  }
  if (LTargets.isEmpty()) {
    TMessages::Information(this, tr("The targets are as they were set: nothing changed."));
    return;
  }
  // Targets decide which runs the Westgard rules flag: each change is in the
  // audit trail with its reason.
  const QString LReason = TMessages::AskReason(
      this,
      tr("Targets set by hand replace those of the baseline runs of %1 and decide which runs the Westgard "
         "rules flag. The audit trail keeps the change with its reason. Why are they changed?")
          .arg(LBatch));
  // A blank reason calls the change off before anything is written. When storing, simplified()
  // turns line breaks and repeated spaces into single spaces, so the reason becomes one line.
  if (LReason.trimmed().isEmpty()) return;
  TMessages::Guarded(this, [&] {
    for (const TQcTarget& t : LTargets) FStore->SetTarget(t, LReason.simplified());
  });
  // Runs whether or not the storing succeeded. The targets are stored one call at a time, so
  // reading again shows what the store really holds if a later one failed.
  LoadTrends();
}

// Removes the hand-set targets of the batch for all quantities at once, under one reason. FSeries
// tells whether there is one at all; if not, it returns before asking for a reason that would have
// nothing to explain.
void TvHistory::UseBaseline() {
  const QString LBatch = FComboTrendBatch->currentText();
  if (LBatch.isEmpty() || !Store()) return;
  bool LAnyManual = false;
  for (int q = 0; q < QcQuantityCount; ++q) LAnyManual |= FSeries.Target(static_cast<TQcQuantity>(q)).Manual;
  if (!LAnyManual) return;
  const QString LReason = TMessages::AskReason(
      this, tr("The targets of %1 set by hand are removed, and the baseline runs give them again. The audit "
               "trail keeps the change with its reason. Why?")
                .arg(LBatch));
  if (LReason.trimmed().isEmpty()) return;
  TMessages::Guarded(this, [&] {
    for (int q = 0; q < QcQuantityCount; ++q)
      FStore->RemoveTarget(LBatch, static_cast<TQcQuantity>(q), LReason.simplified());
  });
  LoadTrends();
}

// The table is emptied before the store is asked, so a store that is away or a failed read leaves
// it empty instead of showing entries for another choice of filter.
void TvHistory::LoadTrail() {
  FStale[pgTrail] = false;
  FTrailTable->setRowCount(0);
  if (!Store()) return;
  TEventFilter LFilter;
  if (FCheckCurrent->isChecked() && FDocument) {
    LFilter.Session = FDocument->Session();
    LFilter.TestFile = FDocument->FileName();
  }
  QList<TAuditEvent> LEvents;
  if (!TMessages::Guarded(this, [&] { LEvents = FStore->Events(LFilter); })) return;
  FTrailTable->setRowCount(static_cast<int>(LEvents.size()));
  for (int i = 0; i < LEvents.size(); ++i) {
    const TAuditEvent& e = LEvents[i];
    // One text per entry of TrailHeaders, in that order. The time is given in local time with the
    // UTC clock time beside it, so entries from machines in different time zones can be compared.
    const QStringList LCells = {
        QString::number(e.Seq),
        DisplayDateTime(e.OccurredUtc.toLocalTime(), true) +
            QStringLiteral(" (UTC %1)").arg(e.OccurredUtc.toString(QStringLiteral("HH:mm:ss"))),
        e.OsUser,
        e.Machine,
        e.TestId,
        e.Action,
        e.Detail};
    for (int c = 0; c < LCells.size(); ++c) FTrailTable->setItem(i, c, Item(LCells[c]));
    // A long entry is read whole in its tip.
    FTrailTable->item(i, static_cast<int>(LCells.size()) - 1)->setToolTip(TvFramework::WrappedTip(e.Detail));
  }
  FTrailTable->resizeColumnsToContents();
}

// The store does the checking; this only reports the outcome. Text and colour are set after the
// check has returned, so a check that could not be carried out is not shown as a broken chain. For
// a broken one the label names the entry and the problem found there.
void TvHistory::VerifyChain() {
  if (!Store()) return;
  TMessages::Guarded(this, [this] {
    const TChainCheck LCheck = FStore->VerifyChain();
    FChainLabel->setText(
        LCheck.Intact
            ? tr("The audit trail is intact: %1 entries.").arg(LCheck.Events)
            : tr("The audit trail is broken at entry %1: %2").arg(LCheck.BrokenAt).arg(LCheck.Problem));
    FChainLabel->setStyleSheet(LCheck.Intact
                                   ? QStringLiteral("QLabel { color: #008000; font-weight: bold; }")
                                   : QStringLiteral("QLabel { color: #C00000; font-weight: bold; }"));
  });
}
