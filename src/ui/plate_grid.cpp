#include "ui/plate_grid.h"

#include "core/plate/plate.h"
#include "core/results/report_data.h"
#include "core/services.h"
#include "ui/dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValidator>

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
  if (ARole == Qt::AccessibleTextRole) return Announcement(c, r);
  if (ARole == Qt::ToolTipRole && FData.HasData()) {
    const TWellPicture LWell = TPlatePicture::WellOf(FData, c, r);
    if (!LWell.Name.isEmpty()) return QStringLiteral("%1 \u2013 %2").arg(LWell.Label, LWell.Name);
  }
  return {};
}

QString TPlateModel::Announcement(int c, int r) const {
  const QString LWell = WellName(c, r);
  if (!FData.HasData()) return tr("%1, no plate").arg(LWell);
  if (!FData.IsWellInUse(c, r)) return tr("%1, not on the plate").arg(LWell);
  const QString LValue = FData.MatValues(c, r).trimmed();
  const QString LRead = LValue.isEmpty() ? tr("no value") : tr("value %1").arg(LValue);
  const QString LLabel = FData.MatMaterials(c, r).trimmed();
  switch (FData.MatBlockTypes()(c, r)) {
    case btStandard: return tr("%1, standard %2, %3").arg(LWell, LLabel, LRead);
    case btMaterial: {
      // The label is the subject's number and its tube's letter: N, A or M,
      // and with two antigen tubes A for TB1 and B for TB2.
      const QString LNumber = LLabel.chopped(1);
      const bool LFour = FData.MatKind(c, r) == cmNil_TB1_TB2_Mitogen;
      QString LTube;
      switch (LLabel.isEmpty() ? char16_t(0) : LLabel.back().unicode()) {
        case u'N': LTube = tr("Nil tube"); break;
        case u'A': LTube = LFour ? tr("TB1 tube") : tr("TB Antigen tube"); break;
        case u'B': LTube = tr("TB2 tube"); break;
        case u'M': LTube = tr("Mitogen tube"); break;
        default: LTube = LLabel; break;
      }
      QString LId = FData.IDs(FData.MatCellIdx(c, r)).trimmed();
      // An unnamed subject's "ID 7" only repeats its number.
      if (LId == QStringLiteral("ID ") + LNumber) LId.clear();
      const QString LSubject =
          LId.isEmpty() ? tr("subject %1, no ID").arg(LNumber) : tr("subject %1, ID %2").arg(LNumber, LId);
      return tr("%1, %2, %3, %4").arg(LWell, LSubject, LTube, LRead);
    }
    case btEmpty: break;
  }
  return tr("%1, empty, %2").arg(LWell, LRead);
}

QVariant TPlateModel::headerData(int ASection, Qt::Orientation AOrientation, int ARole) const {
  if (ARole == Qt::DisplayRole)
    return AOrientation == Qt::Horizontal ? QString::number(ASection + 1)
                                          : QString(QChar(QLatin1Char('A').unicode() + ASection));
  if (ARole == Qt::TextAlignmentRole)
    return AOrientation == Qt::Horizontal ? int(Qt::AlignCenter) : int(Qt::AlignLeft | Qt::AlignVCenter);
  if (ARole == Qt::FontRole) {
    QFont LFont = TPlateLook::HeaderFont();
    LFont.setPixelSize(qRound(LFont.pixelSize() * FHeaderScale));
    return LFont;
  }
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
  if (!TvRawdata::IsWellEntry(LText)) return false;
  FData.SetMatValues(AIndex.column(), AIndex.row(), LText);
  return true;
}

void TPlateModel::Refresh() {
  beginResetModel();
  FColumns = FData.ColCount();
  endResetModel();
}

void TPlateModel::SetHeaderScale(qreal AScale) {
  FHeaderScale = AScale;
  Q_EMIT headerDataChanged(Qt::Horizontal, 0, FColumns - 1);
  Q_EMIT headerDataChanged(Qt::Vertical, 0, PlateRows - 1);
}

void TPlateModel::RefreshWell(int c, int r) {
  if (c < FColumns) Q_EMIT dataChanged(index(r, c), index(r, c));
}

// ---------------------------------------------------------------------------

TPlateDelegate::TPlateDelegate(TRawdataContainer& AData, QObject* AParent) : QStyledItemDelegate(AParent), FData(AData) {}

namespace {

// The scale of a cell drawn larger than designed.
QSizeF CellScale(const QRect& ARect) {
  return QSizeF(qreal(ARect.width()) / TPlateLook::CellWidth, qreal(ARect.height()) / TPlateLook::CellHeight);
}

}  // namespace

void TPlateDelegate::paint(QPainter* APainter, const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const {
  // The well as designed, scaled to the cell: its texts grow with it.
  const QSizeF LScale = CellScale(AOption.rect);
  APainter->save();
  APainter->translate(AOption.rect.topLeft());
  APainter->scale(LScale.width(), LScale.height());
  APainter->setRenderHint(QPainter::TextAntialiasing);
  TPlateLook::PaintWell(*APainter, QRect(0, 0, TPlateLook::CellWidth, TPlateLook::CellHeight),
                        TPlatePicture::WellOf(FData, AIndex.column(), AIndex.row()));
  APainter->restore();
  if (AOption.state & QStyle::State_HasFocus) {
    APainter->save();
    APainter->setPen(QPen(QColor(0x2B, 0x57, 0x9A), 1, Qt::DotLine));
    APainter->drawRect(AOption.rect.adjusted(1, 1, -2, -2));
    APainter->restore();
  }
}

namespace {

// A reading as the grid takes it: a number with the program's decimal
// separator, or the reader's "over". Anything may be typed on the way.
class TWellValidator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& AInput, int&) const override {
    return TvRawdata::IsWellEntry(AInput) ? Acceptable : Intermediate;
  }
};

}  // namespace

QSize TPlateDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& AIndex) const {
  // As PaintWell lays a well out: the label a pixel in, the value two below
  // it, a grid line at the right and the bottom.
  const TWellPicture LWell = TPlatePicture::WellOf(FData, AIndex.column(), AIndex.row());
  QFont LLabelFont = TPlateLook::BodyFont();
  LLabelFont.setBold(true);
  QFont LValueFont = TPlateLook::BodyFont();
  LValueFont.setBold(LWell.Bold);
  const QFontMetricsF LLabel(LLabelFont);
  const QFontMetricsF LValue(LValueFont);
  const qreal w =
      std::max(LLabel.horizontalAdvance(LWell.Label) + 2, LValue.horizontalAdvance(LWell.Value) + 3);
  // A subject's name on a line of its own below (shortened to the width).
  QFont LNameFont = TPlateLook::BodyFont();
  LNameFont.setPixelSize(10);
  const qreal h =
      LLabel.height() + LValue.height() + 1 + (LWell.Name.isEmpty() ? 0 : QFontMetricsF(LNameFont).height());
  const auto* LGrid = qobject_cast<const TPlateGrid*>(parent());
  const qreal LScale =
      LGrid ? LGrid->horizontalHeader()->defaultSectionSize() / qreal(TPlateLook::CellWidth) : 1;
  return QSize(qCeil(w * LScale), qCeil(h * LScale));
}

QWidget* TPlateDelegate::createEditor(QWidget* AParent, const QStyleOptionViewItem&, const QModelIndex&) const {
  auto* LEditor = new QLineEdit(AParent);
  LEditor->setValidator(new TWellValidator(LEditor));
  return LEditor;
}

void TPlateDelegate::setEditorData(QWidget* AEditor, const QModelIndex& AIndex) const {
  auto* LEditor = qobject_cast<QLineEdit*>(AEditor);
  if (!LEditor) return;
  // The editor starts from the stored text, whatever it is, so that a typo
  // is corrected rather than typed again.
  LEditor->setText(AIndex.data(Qt::EditRole).toString());
  LEditor->selectAll();
}

void TPlateDelegate::setModelData(QWidget* AEditor, QAbstractItemModel* AModel, const QModelIndex& AIndex) const {
  auto* LEditor = qobject_cast<QLineEdit*>(AEditor);
  // Only a reading is stored; anything else never leaves the editor.
  if (LEditor && TvRawdata::IsWellEntry(LEditor->text())) AModel->setData(AIndex, LEditor->text(), Qt::EditRole);
}

bool TPlateDelegate::eventFilter(QObject* AEditor, QEvent* AEvent) {
  auto* LEditor = qobject_cast<QLineEdit*>(AEditor);
  if (LEditor && AEvent->type() == QEvent::KeyPress) {
    const auto* LKey = static_cast<QKeyEvent*>(AEvent);
    const bool LEnter = LKey->key() == Qt::Key_Return || LKey->key() == Qt::Key_Enter;
    const bool LTab = LKey->key() == Qt::Key_Tab || LKey->key() == Qt::Key_Backtab;
    if ((LEnter || LTab) && !TvRawdata::IsWellEntry(LEditor->text())) {
      // Not a reading: say why, at the entry, and stay, so that it can be
      // corrected.
      const QString LWhy = tr("\"%1\" is not a reading. Type a number with \"%2\" as the decimal separator "
                              "and no thousands separator or exponent, or \"over\".")
                               .arg(LEditor->text(), FormatSettings().DecimalSeparator);
      LEditor->setStyleSheet(QStringLiteral("QLineEdit { background: #FFE0E0; }"));
      LEditor->setToolTip(LWhy);
      LEditor->setAccessibleDescription(LWhy);
      QToolTip::showText(LEditor->mapToGlobal(QPoint(0, LEditor->height())), LWhy, LEditor, QRect(), 10000);
      return true;
    }
    if (LEnter) {
      Q_EMIT commitData(LEditor);
      Q_EMIT closeEditor(LEditor, QAbstractItemDelegate::NoHint);
      if (OnEnter) OnEnter(LKey->modifiers() & Qt::ShiftModifier ? -1 : 1);
      return true;
    }
  }
  return QStyledItemDelegate::eventFilter(AEditor, AEvent);
}

// ---------------------------------------------------------------------------

TPlateGrid::TPlateGrid(TRawdataContainer& AData, TRawdataFormater& AFormater, QWidget* AParent)
    : QTableView(AParent), FData(AData), FFormater(AFormater) {
  setMouseTracking(true);
}

void TPlateGrid::SetContentSize(const QSize& ASize) {
  if (ASize == FContentSize) return;
  FContentSize = ASize;
  updateGeometry();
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

void TPlateGrid::keyPressEvent(QKeyEvent* AEvent) {
  // Tab goes to the next well, as in a worksheet; Ctrl+Tab leaves the plate
  // for the next control of the window (Ctrl+Shift+Tab the one before).
  const bool LTab = AEvent->key() == Qt::Key_Tab || AEvent->key() == Qt::Key_Backtab;
  if (LTab && (AEvent->modifiers() & Qt::ControlModifier)) {
    QWidget::focusNextPrevChild(AEvent->key() == Qt::Key_Tab && !(AEvent->modifiers() & Qt::ShiftModifier));
    return;
  }
  // Enter on a well that is not being edited moves on, as in a worksheet.
  if ((AEvent->key() == Qt::Key_Return || AEvent->key() == Qt::Key_Enter) && state() != EditingState) {
    MoveCurrent(AEvent->modifiers() & Qt::ShiftModifier ? -1 : 1);
    return;
  }
  QTableView::keyPressEvent(AEvent);
}

void TPlateGrid::MoveCurrent(int ADown) {
  if (!model() || model()->columnCount() == 0) return;
  QModelIndex LIndex = currentIndex();
  if (!LIndex.isValid()) LIndex = model()->index(0, 0);
  int r = LIndex.row() + ADown;
  int c = LIndex.column();
  if (r >= model()->rowCount()) {
    r = 0;
    c = std::min(c + 1, model()->columnCount() - 1);
  } else if (r < 0) {
    r = model()->rowCount() - 1;
    c = std::max(c - 1, 0);
  }
  setCurrentIndex(model()->index(r, c));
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
  Retranslate();
  auto* LDelegate = new TPlateDelegate(FData, FGrid);
  LDelegate->OnEnter = [this](int ADown) {
    FGrid->MoveCurrent(ADown);
    FGrid->setFocus();  // the next keys go to the grid, to start the next well
  };
  FGrid->setItemDelegate(LDelegate);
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
  // The grid no larger than its wells (see FitCells), at the top in the
  // middle; the room around it stays background.
  LLayout->addWidget(FGrid, 0, Qt::AlignTop | Qt::AlignHCenter);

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

void TvRawdata::Refresh() {
  // A new plate or layout keeps the well the operator was on (the first
  // well when there was none), so the keys go on working where they were.
  const QModelIndex LWas = FGrid->currentIndex();
  FModel->Refresh();
  if (FModel->columnCount() > 0)
    FGrid->setCurrentIndex(
        FModel->index(LWas.isValid() ? LWas.row() : 0,
                      LWas.isValid() ? std::min(LWas.column(), FModel->columnCount() - 1) : 0));
}

void TvRawdata::OnContainerChange() {
  Refresh();
  FitCells();
  FGrid->viewport()->update();
  BuildGridBmp();
  if (OnPlateChange) OnPlateChange();
}

void TvRawdata::Retranslate() {
  FGrid->setAccessibleName(tr("Plate"));
  FGrid->setAccessibleDescription(tr(
      "The 96 wells, rows A to H and columns 1 to 12. Each well says its subject, tube and value; the arrow "
      "keys move, typing a number enters the well's value."));
  FGrid->viewport()->update();
}

bool TvRawdata::IsWellEntry(const QString& AText) {
  const QString LText = NormalizeEntry(AText);
  return IsOverValue(LText) || (!LText.isEmpty() && IsNumberText(LText, FormatSettings().DecimalSeparator));
}

void TvRawdata::resizeEvent(QResizeEvent* AEvent) {
  TvForm::resizeEvent(AEvent);
  FitCells();
}

void TvRawdata::FitCells() {
  // The wells grow with the view, keeping their proportions, until they
  // are MaxScale times as large as designed, and shrink a little in a
  // narrow one before the grid scrolls; the headers' letters with them.
  const int LFrame = 2 * FGrid->frameWidth();
  const QSize LDesigned((FModel->columnCount() + 1) * TPlateLook::CellWidth,
                        (PlateRows + 1) * TPlateLook::CellHeight);
  const qreal LScale = std::clamp(
      std::min(qreal(width() - LFrame) / LDesigned.width(), qreal(height() - LFrame) / LDesigned.height()),
      MinScale, MaxScale);
  // Rounded down, so that the rows and columns always fit the room measured.
  const int LWidth = qFloor(TPlateLook::CellWidth * LScale);
  const int LHeight = qFloor(TPlateLook::CellHeight * LScale);
  FGrid->SetContentSize(
      QSize((FModel->columnCount() + 1) * LWidth + LFrame, (PlateRows + 1) * LHeight + LFrame));
  if (qFuzzyCompare(LScale, FScale)) return;
  FScale = LScale;
  FModel->SetHeaderScale(LScale);
  FGrid->horizontalHeader()->setDefaultSectionSize(LWidth);
  FGrid->verticalHeader()->setDefaultSectionSize(LHeight);
  FGrid->horizontalHeader()->setFixedHeight(LHeight);
  FGrid->verticalHeader()->setFixedWidth(LWidth);
}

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
