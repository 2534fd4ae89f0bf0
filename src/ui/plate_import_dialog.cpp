/*
 * Shows the plate blocks found in a reader file or on the clipboard, previews the wells of the
 * current one, and hands back the number of the block to take. The constructor builds the widgets
 * without their texts and lists the blocks. Retranslate then writes the texts and ends in
 * ShowBlock, which runs again whenever the current row changes. FRowBlocks links the two sides:
 * its entry i is the intake's block number for list row i, with 0 for the suggested block and 1
 * upwards for the others. Every lookup of a block goes through that number, not through the row.
 */
#include "ui/plate_import_dialog.h"

#include "core/base/format_settings.h"
#include "report/drawn_art.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The list's columns from left to right. setColumnCount(3) and the order of the labels in
// Retranslate have to agree with these values.
enum TColumn { colBlock, colSize, colWhere };

// The reader's header lines shown: a reader writes a dozen at most; a path
// or a long protocol name is cut.
constexpr int MaxHeaderLines = 8;
// The narrowest a preview column gets.
// The width of a preview column at the desktop's usual text size.
constexpr int PreviewColumnWidth = 52;
// Counted in characters, with the ellipsis included.
constexpr int MaxHeaderLine = 60;

// A text of 60 characters passes unchanged. One of 61 keeps its first 59 and gets the ellipsis, so
// the result is 60 again.
QString Shortened(const QString& AText) {
  return AText.size() <= MaxHeaderLine ? AText : AText.left(MaxHeaderLine - 1) + QChar(0x2026);
}

}  // namespace

// The order at the end matters: FRowBlocks and the list rows must exist, in equal number, before
// Retranslate, which walks both by the same index. An empty ASource means the plate came from the
// clipboard.
TvPlateImport::TvPlateImport(QWidget* AParent, const TPlateIntake& AIntake, const QString& ASource)
    : TvDlg(AParent, staticMetaObject), FIntake(AIntake), FSource(ASource) {
  setObjectName(QStringLiteral("TvPlateImport"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  auto* LLayout = new QVBoxLayout(this);
  LLayout->setContentsMargins(0, 0, 0, 0);
  LLayout->setSpacing(0);

  auto* LWhite = new QWidget(this);
  TvFramework::SetBackground(LWhite, Qt::white);
  auto* LWhiteLayout = new QHBoxLayout(LWhite);
  LWhiteLayout->setContentsMargins(14, 14, 14, 10);
  auto* LPicture = new QLabel(LWhite);
  LPicture->setPixmap(ArtPixmap(TArt::Import, 48));
  LPicture->setAlignment(Qt::AlignTop);
  LWhiteLayout->addWidget(LPicture);
  auto* LRight = new QVBoxLayout();
  LRight->setSpacing(6);
  FFound = new QLabel(LWhite);
  FFound->setObjectName(QStringLiteral("LabelFound"));
  FFound->setWordWrap(true);
  // A QLabel guesses the format by default. Plain text makes a file name that contains markup show
  // as it is written; the other labels fed from the file or the detector are set the same way.
  FFound->setTextFormat(Qt::PlainText);
  LRight->addWidget(FFound);
  FWarning = new QLabel(LWhite);
  FWarning->setObjectName(QStringLiteral("LabelWarning"));
  FWarning->setWordWrap(true);
  FWarning->setTextFormat(Qt::PlainText);
  FWarning->setStyleSheet(QStringLiteral("color: #B3261E;"));
  LRight->addWidget(FWarning);

  FBlocks = new QTreeWidget(LWhite);
  FBlocks->setObjectName(QStringLiteral("ListBlocks"));
  FBlocks->setRootIsDecorated(false);
  FBlocks->setColumnCount(3);
  FBlocks->setAllColumnsShowFocus(true);
  FBlocks->header()->setStretchLastSection(false);
  FBlocks->header()->setSectionResizeMode(colBlock, QHeaderView::Stretch);
  FBlocks->header()->setSectionResizeMode(colSize, QHeaderView::ResizeToContents);
  FBlocks->header()->setSectionResizeMode(colWhere, QHeaderView::ResizeToContents);
  LRight->addWidget(FBlocks);

  FPreviewCaption = new QLabel(LWhite);
  LRight->addWidget(FPreviewCaption);
  FPreview = new QTableWidget(LWhite);
  FPreview->setObjectName(QStringLiteral("TablePreview"));
  FPreview->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FPreview->setSelectionMode(QAbstractItemView::NoSelection);
  // Without focus the preview is skipped by the Tab key, which goes from the list to the buttons.
  FPreview->setFocusPolicy(Qt::NoFocus);
  FPreview->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  FPreview->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  FPreview->verticalHeader()->setMinimumSectionSize(18);
  FPreview->verticalHeader()->setDefaultSectionSize(TvFramework::RowHeight(FPreview, 22));
  FPreview->setRowCount(PlateRows);
  // No scroll bars are needed: ShowBlock fixes the height to hold every row, and the columns
  // stretch to the width there is. A bar would cover part of the wells.
  FPreview->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  FPreview->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  FPreview->setMinimumWidth(PlateCols * TvFramework::TextPixels(PreviewColumnWidth) + 30);
  LRight->addWidget(FPreview);

  FSummary = new QLabel(LWhite);
  FSummary->setObjectName(QStringLiteral("LabelSummary"));
  FSummary->setWordWrap(true);
  FSummary->setTextFormat(Qt::PlainText);
  QFont LBold = FSummary->font();
  LBold.setBold(true);
  FSummary->setFont(LBold);
  LRight->addWidget(FSummary);
  FReadDate = new QLabel(LWhite);
  FReadDate->setObjectName(QStringLiteral("LabelReadDate"));
  FReadDate->setTextFormat(Qt::PlainText);
  LRight->addWidget(FReadDate);
  FHeader = new QLabel(LWhite);
  FHeader->setObjectName(QStringLiteral("LabelHeader"));
  FHeader->setWordWrap(true);
  FHeader->setTextFormat(Qt::PlainText);
  LRight->addWidget(FHeader);
  FNotes = new QLabel(LWhite);
  FNotes->setObjectName(QStringLiteral("LabelNotes"));
  FNotes->setWordWrap(true);
  FNotes->setTextFormat(Qt::PlainText);
  FNotes->setStyleSheet(QStringLiteral("color: #5F6368;"));
  LRight->addWidget(FNotes);
  LWhiteLayout->addLayout(LRight, 1);
  LLayout->addWidget(LWhite, 1);

  auto* LButtons = new QHBoxLayout();
  LButtons->setContentsMargins(8, 8, 8, 8);
  LButtons->addStretch(1);
  FButtonOk = new QPushButton(this);
  FButtonOk->setObjectName(QStringLiteral("ButtonOk"));
  FButtonOk->setDefault(true);
  FButtonCancel = new QPushButton(this);
  FButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
  LButtons->addWidget(FButtonOk);
  LButtons->addWidget(FButtonCancel);
  LLayout->addLayout(LButtons);

  // The blocks in the order found; a bare block the detector did not read
  // is the one row, as the paste takes it.
  const int LCount = static_cast<int>(FIntake.BlockCount());
  // With three blocks and DefaultIndex 1 this gives 1, 0, 3: the suggested block keeps its place
  // in the list but goes by number 0. When DefaultIndex matches no block, the numbers are 1, 2, 3
  // and no row has 0.
  for (int i = 0; i < LCount; ++i) FRowBlocks << (i == FIntake.Import.DefaultIndex ? 0 : i + 1);
  if (FRowBlocks.isEmpty()) FRowBlocks << 0;
  for (int i = 0; i < FRowBlocks.size(); ++i) new QTreeWidgetItem(FBlocks);
  // indexOf gives -1 when nothing is suggested. topLevelItem(-1) is then null, and setCurrentItem
  // with null makes no row current.
  const int LDefault = static_cast<int>(FRowBlocks.indexOf(0));
  FBlocks->setCurrentItem(FBlocks->topLevelItem(LDefault));
  // Room for at most five rows; with eight blocks the list scrolls. The row height follows the
  // text size.
  FBlocks->setFixedHeight(FBlocks->header()->sizeHint().height() +
                          std::min<int>(FRowBlocks.size(), 5) * TvFramework::RowHeight(FBlocks, 24) + 6);
  // Connected after the current item is set, so that setting it does not run ShowBlock on widgets
  // that have no texts yet; Retranslate makes the first call.
  connect(FBlocks, &QTreeWidget::currentItemChanged, this, [this] { ShowBlock(); });
  // Goes through the button rather than accept(), because click() does nothing while the button is
  // disabled. A double click therefore obeys the same condition as OK.
  connect(FBlocks, &QTreeWidget::itemDoubleClicked, this, [this] { FButtonOk->click(); });
  connect(FButtonOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(FButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
  Retranslate();
  FBlocks->setFocus();
}

// Turns the current row into a block number, or -1 when no row is current. With the rows 1, 0, 3
// the last row gives 3 and the middle one 0, so 0 is a real choice and not "none".
int TvPlateImport::ChosenBlock() const {
  const int LRow = FBlocks->indexOfTopLevelItem(FBlocks->currentItem());
  return LRow < 0 ? -1 : FRowBlocks.value(LRow, -1);
}

// Rewrites the texts of the existing rows instead of making new ones, so the current choice
// survives a change of language.
void TvPlateImport::Retranslate() {
  const bool LFile = !FSource.isEmpty();
  setWindowTitle(LFile ? tr("Import plate reader file") : tr("Paste plate"));
  // Zero for a bare block the detector did not read, which takes the wording for a single plate
  // below.
  const int LCount = static_cast<int>(FIntake.BlockCount());
  const QString LWhere = LFile ? QFileInfo(FSource).fileName() : tr("the clipboard");
  if (FIntake.NeedsChoice())
    FFound->setText(
        LCount > 1
            ? tr("%1 plate blocks were found in %2. None is suggested: choose the one to take.")
                  .arg(LCount)
                  .arg(LWhere)
            : tr("This plate was found in %1. It is not suggested: choose it to take it.").arg(LWhere));
  else
    FFound->setText(LCount > 1
                        ? tr("%1 plate blocks were found in %2. Choose the one to take; the suggested one is "
                             "chosen.")
                              .arg(LCount)
                              .arg(LWhere)
                        : tr("This plate was found in %1.").arg(LWhere));
  // Why nothing is suggested, in the detector's words (translated).
  FWarning->setVisible(FIntake.NeedsChoice());
  FWarning->setText(FIntake.Warning());
  FBlocks->setHeaderLabels({tr("Block"), tr("Size"), tr("Found at")});
  for (int i = 0; i < FRowBlocks.size(); ++i) {
    QTreeWidgetItem* LItem = FBlocks->topLevelItem(i);
    const int LBlock = FRowBlocks[i];
    const TPlateBlock* LFound = FIntake.Import.Pick(LBlock);
    // The plate and the read; what the file calls the block besides, when
    // it says more.
    QString LLabel = LFound ? LFound->Name() : tr("Lines 1–8");
    // The label is added only when neither text contains the other: "Plate 1" with the label "450
    // nm" becomes "Plate 1 — 450 nm", while the label "Plate" adds nothing. This is checked before
    // "(suggested)" is appended, so that word plays no part in it.
    if (LFound && !LFound->Label.isEmpty() && !LLabel.contains(LFound->Label) &&
        !LFound->Label.contains(LLabel))
      LLabel += QStringLiteral(" — ") + LFound->Label;
    if (LBlock == 0) LLabel += QStringLiteral("  ") + tr("(suggested)");
    LItem->setText(colBlock, LLabel);
    const int LColumns = LFound ? LFound->ColumnCount() : std::min(FIntake.Check.Expected, PlateCols);
    LItem->setText(colSize, QStringLiteral("%1 × %2").arg(PlateRows).arg(LColumns));
    QString LPlace;
    // A computed block is tested first and names the two blocks it comes from, even if it also has
    // a sheet. The sheet test is isNull, so a sheet name that is empty but not null still counts
    // as a sheet.
    if (LFound && LFound->Computed)
      LPlace = tr("blocks %1 and %2").arg(LFound->ComputedFrom.first).arg(LFound->ComputedFrom.second);
    else if (LFound && !LFound->Sheet.isNull())
      LPlace = tr("sheet %1, row %2").arg(LFound->Sheet).arg(LFound->FirstLine);
    else
      LPlace = tr("line %1").arg(LFound ? LFound->FirstLine : 1);
    LItem->setText(colWhere, LPlace);
  }
  FPreviewCaption->setText(tr("The wells as they will be taken:"));
  FButtonOk->setText(LFile ? tr("&Import") : tr("&Paste"));
  FButtonCancel->setText(tr("&Cancel"));
  // What looked like a plate but was not taken: the detector's own words.
  FNotes->setVisible(!FIntake.Import.Notes.isEmpty());
  FNotes->setText(tr("Not taken from the file:") + QLatin1Char('\n') +
                  FIntake.Import.Notes.join(QLatin1Char('\n')));
  ShowBlock();
}

// Brings everything below the list in line with the current row. It must also cope with no choice,
// where the block is -1 and there are no lines to show.
void TvPlateImport::ShowBlock() {
  const int LBlock = ChosenBlock();
  const QStringList LLines = LBlock < 0 ? QStringList() : FIntake.Lines(LBlock);
  int LColumns = 0;
  QList<QStringList> LRows;
  for (int r = 0; r < PlateRows; ++r) {
    // value(r) gives an empty string past the last line, so a block with fewer lines than the
    // plate has rows is not read out of range.
    QStringList LFields = SplitDelimitedLine(LLines.value(r));
    while (LFields.size() > PlateCols) LFields.removeLast();
    // The widest row sets the column count: rows of 12 and 11 fields give 12 columns, and the
    // shorter row has no item in its last cell.
    LColumns = std::max(LColumns, static_cast<int>(LFields.size()));
    LRows << LFields;
  }
  // Needed because the loop below fills only the fields a row has; values of the block shown
  // before would otherwise stay in the cells it skips.
  FPreview->clearContents();
  FPreview->setColumnCount(LColumns);
  // All 8 rows in view, whatever the style makes of the header and a row.
  FPreview->ensurePolished();
  FPreview->horizontalHeader()->ensurePolished();
  // Measured after the columns are set, since the header's size hint comes from its sections. With
  // a header of 24 pixels, 8 rows of 22 and a frame of 1 this is 24 + 176 + 2 = 202.
  FPreview->setFixedHeight(FPreview->horizontalHeader()->sizeHint().height() +
                           FPreview->verticalHeader()->length() + 2 * FPreview->frameWidth());
  QStringList LRowNames;
  for (int r = 0; r < PlateRows; ++r) LRowNames << QString(QChar(u'A' + r));
  FPreview->setVerticalHeaderLabels(LRowNames);
  // A value longer than its cell (a reader writing 16 decimals) is shown
  // cut, whole in its tool tip: the cells keep their width at any size.
  const int LRoom = TvFramework::TextPixels(PreviewColumnWidth) -
                    2 * FPreview->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) - 8;
  for (int r = 0; r < PlateRows; ++r)
    for (int c = 0; c < LRows[r].size(); ++c) {
      const QString LValue = NormalizeEntry(LRows[r][c]);
      const QString LShown = FPreview->fontMetrics().elidedText(LValue, Qt::ElideRight, LRoom);
      auto* LItem = new QTableWidgetItem(LShown);
      if (LShown != LValue) LItem->setToolTip(LValue);
      LItem->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      // The table takes ownership of the item and deletes it at the next clearContents.
      FPreview->setItem(r, c, LItem);
    }
  FSummary->setText(LBlock < 0 ? QString() : tr("Taken: %1").arg(FIntake.Summary(LBlock)));
  // A block whose lines come back empty cannot be accepted either, although its row is current.
  FButtonOk->setEnabled(LBlock >= 0 && !LLines.isEmpty());
  // The read date and the reader's header lines of the chosen block's
  // plate; the file's (its first plate's) while none is chosen.
  const QDate LRead = FIntake.ReadDate(std::max(LBlock, 0));
  FReadDate->setVisible(LRead.isValid());
  FReadDate->setText(LRead.isValid() ? tr("Read on %1").arg(DisplayDate(LRead)) : QString());
  const QStringList LHeader = FIntake.HeaderLines(LBlock < 0 ? 1 : LBlock);
  QStringList LShown;
  for (const QString& LLine : LHeader.mid(0, MaxHeaderLines)) LShown << Shortened(LLine);
  // With 11 header lines the first 8 are shown, followed by "… and 3 more".
  if (LHeader.size() > MaxHeaderLines) LShown << tr("… and %1 more").arg(LHeader.size() - MaxHeaderLines);
  FHeader->setVisible(!LShown.isEmpty());
  FHeader->setText(LShown.isEmpty() ? QString()
                                    : tr("Reader's header: %1").arg(LShown.join(QStringLiteral("  ·  "))));
  // The call from the constructor comes before the window has its final width; showEvent does the
  // fitting then.
  if (isVisible()) FitHeight();
}

void TvPlateImport::showEvent(QShowEvent* AEvent) {
  TvDlg::showEvent(AEvent);
  FitHeight();
}

// The wrapped labels make the needed height depend on the width, so it is worked out for the
// present width and set as the minimum. The window grows but is not shrunk: at height 480 a need
// of 520 enlarges it to 520, and a later need of 450 only lowers the minimum.
void TvPlateImport::FitHeight() {
  QLayout* LLayout = layout();
  if (!LLayout || !LLayout->hasHeightForWidth()) return;
  // Applies pending changes first, so that labels just shown, hidden or given a new text count in
  // the height.
  LLayout->activate();
  const int LNeeds = LLayout->totalHeightForWidth(isVisible() ? width() : sizeHint().width());
  setMinimumHeight(LNeeds);
  if (isVisible() && height() < LNeeds) resize(width(), LNeeds);
}

// Blocks until the dialog is closed. Callers must test for a negative result, since 0 means the
// suggested block was taken; -1 stands for cancelled.
int TvPlateImport::Open(QWidget* AParent, const TPlateIntake& AIntake, const QString& ASource) {
  TvPlateImport LDialog(AParent, AIntake, ASource);
  return LDialog.exec() == QDialog::Accepted ? LDialog.ChosenBlock() : -1;
}
