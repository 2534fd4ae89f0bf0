#include "ui/plate_grid.h"

#include "ui/dialogs.h"
#include "ui/plate_import_dialog.h"
#include "core/plate/plate.h"
#include "core/results/report_data.h"
#include "core/services.h"

#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

// ---------------------------------------------------------------------------

TPlateModel::TPlateModel(TRawdataContainer& AData, TRawdataFormater& AFormater, QObject* AParent)
    : QAbstractTableModel(AParent), FData(AData), FFormater(AFormater), FColumns(AData.ColCount()) {}

int TPlateModel::rowCount(const QModelIndex& AParent) const { return AParent.isValid() ? 0 : PlateRows; }
int TPlateModel::columnCount(const QModelIndex& AParent) const { return AParent.isValid() ? 0 : FColumns; }

QVariant TPlateModel::data(const QModelIndex& AIndex, int ARole) const {
  if (!AIndex.isValid()) return {};
  const int c = AIndex.column();
  const int r = AIndex.row();
  if ((ARole == Qt::DisplayRole || ARole == Qt::EditRole) && FData.HasData() && FData.IsWellInUse(c, r))
    return FData.MatValues(c, r);
  return {};
}

QVariant TPlateModel::headerData(int ASection, Qt::Orientation AOrientation, int ARole) const {
  if (ARole == Qt::DisplayRole)
    return AOrientation == Qt::Horizontal ? QString::number(ASection + 1)
                                          : QString(QChar(QLatin1Char('A').unicode() + ASection));
  if (ARole == Qt::TextAlignmentRole)
    return AOrientation == Qt::Horizontal ? int(Qt::AlignCenter) : int(Qt::AlignLeft | Qt::AlignVCenter);
  if (ARole == Qt::FontRole) return TPlateLook::HeaderFont();
  return {};
}

Qt::ItemFlags TPlateModel::flags(const QModelIndex& AIndex) const {
  Qt::ItemFlags LFlags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  // Values can be edited only while no manual layout is being drawn.
  if (AIndex.isValid() && !FFormater.Enabled() && FData.HasData() && FData.IsWellInUse(AIndex.column(), AIndex.row()))
    LFlags |= Qt::ItemIsEditable;
  return LFlags;
}

bool TPlateModel::setData(const QModelIndex& AIndex, const QVariant& AValue, int ARole) {
  if (ARole != Qt::EditRole || !(flags(AIndex) & Qt::ItemIsEditable)) return false;
  const QString LText = AValue.toString();
  if (!TvRawdata::IsNumberText(LText, FormatSettings().DecimalSeparator)) return false;
  FData.SetMatValues(AIndex.column(), AIndex.row(), LText);
  return true;
}

void TPlateModel::Refresh() {
  beginResetModel();
  FColumns = FData.ColCount();
  endResetModel();
}

void TPlateModel::RefreshWell(int c, int r) {
  if (c < FColumns) Q_EMIT dataChanged(index(r, c), index(r, c));
}

// ---------------------------------------------------------------------------

TPlateDelegate::TPlateDelegate(TRawdataContainer& AData, QObject* AParent) : QStyledItemDelegate(AParent), FData(AData) {}

void TPlateDelegate::paint(QPainter* APainter, const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const {
  TPlateLook::PaintWell(*APainter, AOption.rect, TPlatePicture::WellOf(FData, AIndex.column(), AIndex.row()));
  if (AOption.state & QStyle::State_HasFocus) {
    APainter->save();
    APainter->setPen(QPen(QColor(0x2B, 0x57, 0x9A), 1, Qt::DotLine));
    APainter->drawRect(AOption.rect.adjusted(1, 1, -2, -2));
    APainter->restore();
  }
}

QWidget* TPlateDelegate::createEditor(QWidget* AParent, const QStyleOptionViewItem&, const QModelIndex&) const {
  auto* LEditor = new QLineEdit(AParent);
  QString LPattern = QStringLiteral("[+-]?[0-9]*(\\.[0-9]*)?");
  LPattern.replace(QStringLiteral("\\."), QRegularExpression::escape(FormatSettings().DecimalSeparator));
  LEditor->setValidator(new QRegularExpressionValidator(QRegularExpression(LPattern), LEditor));
  return LEditor;
}

void TPlateDelegate::setEditorData(QWidget* AEditor, const QModelIndex& AIndex) const {
  auto* LEditor = qobject_cast<QLineEdit*>(AEditor);
  if (!LEditor) return;
  // The editor starts from the stored value; a well without a number ("N/S")
  // starts empty, since only numbers can be typed.
  const QString LValue = AIndex.data(Qt::EditRole).toString();
  LEditor->setText(TvRawdata::IsNumberText(LValue, FormatSettings().DecimalSeparator) ? LValue : QString());
  LEditor->selectAll();
}

void TPlateDelegate::setModelData(QWidget* AEditor, QAbstractItemModel* AModel, const QModelIndex& AIndex) const {
  auto* LEditor = qobject_cast<QLineEdit*>(AEditor);
  // An entry that is not a number is refused; the well keeps its value.
  if (LEditor && TvRawdata::IsNumberText(LEditor->text(), FormatSettings().DecimalSeparator))
    AModel->setData(AIndex, LEditor->text(), Qt::EditRole);
}

// ---------------------------------------------------------------------------

TPlateGrid::TPlateGrid(TRawdataContainer& AData, TRawdataFormater& AFormater, QWidget* AParent)
    : QTableView(AParent), FData(AData), FFormater(AFormater) {
  setMouseTracking(true);
}

bool TPlateGrid::Formatting() const { return FData.HasData() && FFormater.Enabled(); }

bool TPlateGrid::WellAt(const QPoint& APos, int& c, int& r) const {
  const QModelIndex LIndex = indexAt(APos);
  if (!LIndex.isValid()) return false;
  c = LIndex.column();
  r = LIndex.row();
  return FData.IsWellInUse(c, r);
}

void TPlateGrid::mouseMoveEvent(QMouseEvent* AEvent) {
  if (!Formatting()) {
    viewport()->unsetCursor();
    QTableView::mouseMoveEvent(AEvent);
    return;
  }
  int c = 0, r = 0;
  if (!WellAt(AEvent->position().toPoint(), c, r)) return;
  const int LCursor = FData.MatCursors(c, r);
  switch (LCursor) {
    case crHandPoint: viewport()->setCursor(Qt::PointingHandCursor); break;
    case crDrag: viewport()->setCursor(Qt::DragMoveCursor); break;
    case crNo: viewport()->setCursor(Qt::ForbiddenCursor); break;
    default: viewport()->unsetCursor(); break;
  }
  if (FEnableFmtAssign && LCursor == crHandPoint && OnPlace) OnPlace(c, r);
}

void TPlateGrid::mousePressEvent(QMouseEvent* AEvent) {
  if (!Formatting()) {
    QTableView::mousePressEvent(AEvent);
    return;
  }
  if (AEvent->button() != Qt::LeftButton) return;
  int c = 0, r = 0;
  if (!WellAt(AEvent->position().toPoint(), c, r)) return;
  // The press is the click: a hand-point well is placed now and the drag
  // is armed; a well placed once shows the drag cursor and is never placed
  // again by the same press.
  const int LCursor = FData.MatCursors(c, r);
  FEnableFmtAssign = LCursor == crHandPoint;
  if (LCursor == crHandPoint && OnPlace) OnPlace(c, r);
  if (LCursor == crDrag && OnRemove) OnRemove(c, r);
}

void TPlateGrid::mouseReleaseEvent(QMouseEvent* AEvent) {
  if (AEvent->button() == Qt::LeftButton) FEnableFmtAssign = false;
  if (Formatting()) {
    clearSelection();
    return;
  }
  QTableView::mouseReleaseEvent(AEvent);
  clearSelection();
}

void TPlateGrid::mouseDoubleClickEvent(QMouseEvent* AEvent) {
  if (Formatting()) return;  // a second press of a click is not another placement
  QTableView::mouseDoubleClickEvent(AEvent);
}

void TPlateGrid::leaveEvent(QEvent* AEvent) {
  FEnableFmtAssign = false;
  QTableView::leaveEvent(AEvent);
}

namespace {

QStringList LocalFiles(const QMimeData* AMime) {
  QStringList LFiles;
  if (!AMime || !AMime->hasUrls()) return LFiles;
  for (const QUrl& LUrl : AMime->urls())
    if (LUrl.isLocalFile()) LFiles << LUrl.toLocalFile();
  return LFiles;
}

}  // namespace

// A reader's file dropped on the plate comes in as File › Import brings it;
// the grid takes nothing else by dragging.
void TPlateGrid::dragEnterEvent(QDragEnterEvent* AEvent) {
  if (!LocalFiles(AEvent->mimeData()).isEmpty() && OnDropFiles)
    AEvent->acceptProposedAction();
  else
    AEvent->ignore();
}

void TPlateGrid::dragMoveEvent(QDragMoveEvent* AEvent) {
  if (!LocalFiles(AEvent->mimeData()).isEmpty() && OnDropFiles)
    AEvent->acceptProposedAction();
  else
    AEvent->ignore();
}

void TPlateGrid::dropEvent(QDropEvent* AEvent) {
  const QStringList LFiles = LocalFiles(AEvent->mimeData());
  if (LFiles.isEmpty() || !OnDropFiles) {
    AEvent->ignore();
    return;
  }
  AEvent->acceptProposedAction();
  OnDropFiles(LFiles);
}

// ---------------------------------------------------------------------------

TvRawdata::TvRawdata(QWidget* AParent)
    : TvForm(AParent, staticMetaObject), FData(GetRawdata()), FFormater(GetRawdataFormater()) {
  setObjectName(QStringLiteral("vRawdata"));
  FModel = new TPlateModel(FData, FFormater, this);
  FGrid = new TPlateGrid(FData, FFormater, this);
  FGrid->setObjectName(QStringLiteral("Grid"));
  FGrid->setModel(FModel);
  FGrid->setItemDelegate(new TPlateDelegate(FData, FGrid));
  FGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  FGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  FGrid->horizontalHeader()->setDefaultSectionSize(TPlateLook::CellWidth);
  FGrid->verticalHeader()->setDefaultSectionSize(TPlateLook::CellHeight);
  FGrid->horizontalHeader()->setFixedHeight(TPlateLook::CellHeight);
  FGrid->verticalHeader()->setFixedWidth(TPlateLook::CellWidth);
  FGrid->horizontalHeader()->setHighlightSections(false);
  FGrid->verticalHeader()->setHighlightSections(false);
  FGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  FGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                         QAbstractItemView::AnyKeyPressed);
  FGrid->setTabKeyNavigation(true);
  FGrid->setShowGrid(false);
  FGrid->setFont(TPlateLook::BodyFont());
  FGrid->setAcceptDrops(true);
  FGrid->OnDropFiles = [this](const QStringList& AFiles) {
    if (OnDropFiles) OnDropFiles(AFiles);
  };
  FGrid->setStyleSheet(QStringLiteral(
      "QTableView { background: #DFDFDF; selection-background-color: transparent; }"
      "QHeaderView::section { background: #C8C8C8; color: black; border: none;"
      " border-right: 1px solid #B4B4B4; border-bottom: 1px solid #B4B4B4; padding-left: 4px; }"
      "QTableCornerButton::section { background: #C8C8C8; border: none;"
      " border-right: 1px solid #B4B4B4; border-bottom: 1px solid #B4B4B4; }"));
  auto* LLayout = new QVBoxLayout(this);
  LLayout->setContentsMargins(0, 0, 0, 0);
  LLayout->addWidget(FGrid);

  FGrid->OnPlace = [this](int c, int r) { PlaceAt(c, r); };
  FGrid->OnRemove = [this](int c, int r) {
    TMessages::Guarded(this, [&] {
      FData.RemoveFmt(c, r);
      FFormater.Initialize();
    });
    if (OnGridChange) OnGridChange();
  };
  FData.OnChange = [this] { OnContainerChange(); };
  FData.OnCellChange = [this](int c, int r) {
    FModel->RefreshWell(c, r);
    // A single well redrawn later is drawn into the plate image too.
    if (!FGridBmp.isNull()) {
      QPainter p(&FGridBmp);
      TPlateLook::PaintWell(p, QRect((c + 1) * TPlateLook::CellWidth, (r + 1) * TPlateLook::CellHeight,
                                     TPlateLook::CellWidth, TPlateLook::CellHeight),
                            TPlatePicture::WellOf(FData, c, r));
    }
    if (OnPlateChange) OnPlateChange();
  };
  FGridBmp = TPlateLook::PlateImage(TPlatePicture::Build(FData));
}

TvRawdata::~TvRawdata() {
  FData.OnChange = nullptr;
  FData.OnCellChange = nullptr;
}

void TvRawdata::OnContainerChange() {
  FModel->Refresh();
  FGrid->viewport()->update();
  BuildGridBmp();
  if (OnPlateChange) OnPlateChange();
}

void TvRawdata::Retranslate() { FGrid->viewport()->update(); }

bool TvRawdata::IsNumberText(const QString& AText, QChar ADecimalSeparator) {
  QString LPattern = QStringLiteral("^(?=.)([+-]?([0-9]*)(\\.([0-9]+))?)$");
  if (ADecimalSeparator != QLatin1Char('.'))
    LPattern.replace(QStringLiteral("\\."), QRegularExpression::escape(ADecimalSeparator));
  return !AText.isEmpty() && QRegularExpression(LPattern).match(AText).hasMatch();
}

TPlateIntake TvRawdata::ClipboardIntake() {
  const QMimeData* LMime = QApplication::clipboard()->mimeData();
  return PlateIntakeOfText(LMime && LMime->hasText() ? LMime->text() : QString());
}

bool TvRawdata::Paste() {
  return Take(ClipboardIntake(), QString(), false) >= 0;
}

QString TvRawdata::RefusalText(const TPlateIntake& AIntake, const QString& ASource) {
  const TPlateTextCheck::TProblem LProblem = AIntake.Check.Problem;
  const bool LClipboard = ASource.isEmpty();
  // An empty clipboard, or one holding a picture, says so in the paste's
  // own words.
  if (LClipboard && LProblem == TPlateTextCheck::ptNoText)
    return QCoreApplication::translate("TvRawdata", TPlateTextCheck::ProblemText(LProblem));
  QString LText;
  if (LClipboard && LProblem != TPlateTextCheck::ptNone && LProblem != TPlateTextCheck::ptTooMany)
    LText = QCoreApplication::translate("TvRawdata", TPlateTextCheck::ProblemText(LProblem));
  else
    LText = LClipboard ? tr("No plate was found on the clipboard.")
                       : tr("No plate was found in %1.").arg(QFileInfo(ASource).fileName());
  LText += QStringLiteral("\n\n") + tr("Tavrin looks for the 8 rows of a plate: 8 lines of values, a grid "
                                       "labelled A–H and 1–12, or a list of "
                                       "wells, in a text file or an .xlsx workbook.");
  // What the detector found instead, in its own words.
  LText += QStringLiteral("\n\n") + AIntake.Reason();
  return LText;
}

int TvRawdata::Take(const TPlateIntake& AIntake, const QString& ASource, bool AAlwaysChoose,
                    const std::function<bool()>& AConfirm, const std::function<void()>& APrepare) {
  if (!AIntake.Found()) {
    TMessages::Error(this, RefusalText(AIntake, ASource));
    return -1;
  }
  if (AConfirm && !AConfirm()) return -1;
  int LBlock = 0;
  if (AAlwaysChoose || AIntake.BlockCount() > 1) {
    // The chooser shows what will be taken; choosing there is the consent
    // the paste's question asks for.
    LBlock = TvPlateImport::Open(this, AIntake, ASource);
    if (LBlock < 0) return -1;
  } else if (AIntake.AsksForExtra()) {
    if (!TMessages::Question(this, QCoreApplication::translate("TvRawdata", TPlateTextCheck::ProblemText(
                                                                                TPlateTextCheck::ptTooMany))))
      return -1;
  }
  const QStringList LLines = AIntake.Lines(LBlock);
  // Read into a scratch plate first: a plate refused there leaves the
  // current one, and the test around it, as it was.
  if (!TMessages::Guarded(this, [&] {
        TRawdataContainer LScratch;
        LScratch.Paste(LLines);
      }))
    return -1;
  if (APrepare) APrepare();
  if (!TMessages::Guarded(this, [&] { FData.Paste(LLines); })) return -1;
  FModel->Refresh();
  return LBlock;
}

void TvRawdata::WriteInTest() {
  QStringList LLines;
  for (int r = 0; r < PlateRows; ++r) LLines << QString(PlateCols, QLatin1Char('\t'));
  FData.Paste(LLines, PlateCols + 1);
  FModel->Refresh();
}

void TvRawdata::ClearStds() { FData.ClearStds(); }
void TvRawdata::ClearSamples() { FData.ClearSamples(); }

void TvRawdata::BuildGridBmp() { FGridBmp = TPlateLook::PlateImage(TPlatePicture::Build(FData)); }

QString TvRawdata::GetCellAsHtmls(int c, int r) const { return CellAsHtml(FData, c, r); }

void TvRawdata::PlaceAt(int c, int r) {
  if (!FFormater.Enabled() || !FData.HasData()) return;
  bool LPlaced = false;
  TMessages::Guarded(this, [&] {
    LPlaced = FFormater.Direction() == mdRandom
                  ? FData.AssignRandom(TMatPoint::Create(c, r), FFormater.Seed())
                  : FData.AssignManual(c, r, FFormater.Seed(), FFormater.Direction());
    // The formatter moves on once per item actually placed.
    if (LPlaced) FFormater.StepIt();
  });
  if (!LPlaced) return;
  if (FFormater.Direction() == mdRandom) OnContainerChange();  // the random layout fires no change
  if (OnGridChange) OnGridChange();
}
