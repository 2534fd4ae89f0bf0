#include "ui/names_editor.h"

#include "report/drawn_art.h"
#include "ui/dialogs.h"
#include "core/services.h"

#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QFrame* Line(QWidget* AParent) {
  auto* LLine = new QFrame(AParent);
  LLine->setFixedHeight(1);
  LLine->setStyleSheet(QStringLiteral("background: #CCCCCC;"));
  return LLine;
}

// Room left of a name and right of it in its cell.
constexpr int NameLeft = 2;
constexpr int NameRight = 1;

// Cells in the layout colours, names in bold.
class TNamesDelegate : public QStyledItemDelegate {
 public:
  explicit TNamesDelegate(TvViewNames* AOwner) : QStyledItemDelegate(AOwner), FOwner(AOwner) {}

  void paint(QPainter* p, const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override {
    const TRawdataContainer& LData = GetRawdata();
    const int c = AIndex.column();
    const int r = AIndex.row();
    p->save();
    p->fillRect(AOption.rect, QColor(0xD0, 0xD0, 0xD0));
    p->fillRect(AOption.rect.adjusted(0, 0, -1, -1), QColor::fromRgb(LData.MatColors(c, r)));
    QFont LFont = AOption.font;
    LFont.setBold(true);
    p->setFont(LFont);
    p->setPen(Qt::black);
    // The name as the cell holds it: shortened in its middle where the
    // column is narrower (FitColumns), whole in its tool tip.
    p->drawText(AOption.rect.adjusted(NameLeft, 0, -NameRight, 0), Qt::AlignLeft | Qt::AlignTop,
                AIndex.data(Qt::DisplayRole).toString());
    if (AOption.state & QStyle::State_Selected) {
      p->setPen(QPen(AOption.palette.highlight().color(), 2));
      p->drawRect(AOption.rect.adjusted(1, 1, -2, -2));
    }
    p->restore();
  }

  // The name as shown, in bold, with the room paint() leaves it.
  QSize sizeHint(const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override {
    QFont LFont = AOption.font;
    LFont.setBold(true);
    return NameSize(LFont, AIndex.data(Qt::DisplayRole).toString());
  }
  static QSize NameSize(const QFont& AFont, const QString& AName) {
    const QFontMetrics LMetrics(AFont);
    return QSize(LMetrics.horizontalAdvance(AName) + NameLeft + NameRight + 2, LMetrics.height());
  }

  QWidget* createEditor(QWidget* AParent, const QStyleOptionViewItem&, const QModelIndex& AIndex) const override {
    auto* LEditor = new QLineEdit(AParent);
    const int c = AIndex.column();
    const int r = AIndex.row();
    // A name is kept as typed: IDs and names are case-sensitive.
    QObject::connect(LEditor, &QLineEdit::textEdited, LEditor,
                     [this, c, r](const QString& AText) { FOwner->NameEdited(c, r, AText); });
    return LEditor;
  }

  // Enter commits the name and goes on to the next subject, as a barcode
  // scanner's Enter after each ID expects.
  bool eventFilter(QObject* AEditor, QEvent* AEvent) override {
    auto* LEditor = qobject_cast<QLineEdit*>(AEditor);
    if (LEditor && AEvent->type() == QEvent::KeyPress) {
      const int LKey = static_cast<QKeyEvent*>(AEvent)->key();
      if (LKey == Qt::Key_Return || LKey == Qt::Key_Enter) {
        Q_EMIT commitData(LEditor);
        Q_EMIT closeEditor(LEditor, QAbstractItemDelegate::NoHint);
        FOwner->NextSubject(static_cast<QKeyEvent*>(AEvent)->modifiers() & Qt::ShiftModifier ? -1 : 1);
        return true;
      }
    }
    return QStyledItemDelegate::eventFilter(AEditor, AEvent);
  }

  void setEditorData(QWidget* AEditor, const QModelIndex& AIndex) const override {
    static_cast<QLineEdit*>(AEditor)->setText(
        FOwner->CellIDs().value(TMatPoint::Create(AIndex.column(), AIndex.row())));
  }

  void setModelData(QWidget*, QAbstractItemModel* AModel, const QModelIndex& AIndex) const override {
    AModel->setData(AIndex, FOwner->CellIDs().value(TMatPoint::Create(AIndex.column(), AIndex.row())));
    FOwner->EditCompleted();
  }

 private:
  TvViewNames* FOwner;
};

}  // namespace

TvViewNames::TvViewNames(QWidget* AParent) : TvDlg(AParent, staticMetaObject) {
  setObjectName(QStringLiteral("TvViewNames"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  resize(855, 393);
  auto* LLayout = new QVBoxLayout(this);
  LLayout->setContentsMargins(0, 0, 0, 0);
  LLayout->setSpacing(0);
  LLayout->addWidget(Line(this));

  auto* LWhite = new QWidget(this);
  TvFramework::SetBackground(LWhite, Qt::white);
  // Its designed height, or what its texts need at a larger desktop text.
  LWhite->setMinimumHeight(129);
  LWhite->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  auto* LWhiteLayout = new QHBoxLayout(LWhite);
  LWhiteLayout->setContentsMargins(14, 12, 14, 12);
  auto* LPicture = new QLabel(LWhite);
  LPicture->setPixmap(ArtPixmap(TArt::ViewNames, 48));
  LPicture->setAlignment(Qt::AlignTop);
  LPicture->setFixedWidth(64);
  LWhiteLayout->addWidget(LPicture);
  auto* LRight = new QVBoxLayout();
  FLabelDesc = new QLabel(LWhite);
  FLabelDesc->setWordWrap(true);
  FLabelDesc->setTextFormat(Qt::PlainText);
  LRight->addWidget(FLabelDesc);
  FEditPrefix = new QLineEdit(LWhite);
  FEditPrefix->setObjectName(QStringLiteral("EditPrefix"));
  FEditPrefix->setFixedWidth(TvFramework::TextPixels(185));
  FEditPrefix->installEventFilter(this);
  LRight->addWidget(FEditPrefix);
  FHint = new QLabel(LWhite);
  FHint->setStyleSheet(QStringLiteral("color: #777777;"));
  LRight->addWidget(FHint);
  LRight->addStretch(1);
  LWhiteLayout->addLayout(LRight, 1);
  LLayout->addWidget(LWhite);
  LLayout->addWidget(Line(this));

  const TRawdataContainer& LData = GetRawdata();
  FGrid = new QTableWidget(PlateRows, LData.ColCount(), this);
  FGrid->setObjectName(QStringLiteral("Grid"));
  FGrid->setItemDelegate(new TNamesDelegate(this));
  FGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  FGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  FGrid->horizontalHeader()->setDefaultSectionSize(TvFramework::TextPixels(64));
  FGrid->verticalHeader()->setDefaultSectionSize(TvFramework::RowHeight(FGrid, 22));
  FGrid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  FGrid->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
  FGrid->verticalHeader()->setFixedWidth(TvFramework::TextPixels(64));
  FGrid->setStyleSheet(QStringLiteral("QHeaderView::section { background: #F8F8F8; border: none;"
                                      " border-right: 1px solid #D0D0D0; border-bottom: 1px solid #D0D0D0; }"));
  FGrid->setShowGrid(false);
  FGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                         QAbstractItemView::AnyKeyPressed);
  // The arrows move between wells; Tab goes on to OK and Cancel.
  FGrid->setTabKeyNavigation(false);
  FGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  QStringList LCols;
  for (int c = 0; c < LData.ColCount(); ++c) LCols << QString::number(c + 1);
  QStringList LRows;
  for (int r = 0; r < PlateRows; ++r) LRows << QString(QChar(QLatin1Char('A').unicode() + r));
  FGrid->setHorizontalHeaderLabels(LCols);
  FGrid->setVerticalHeaderLabels(LRows);
  for (const auto& [LWell, LName] : GetRawdata().MatIDArray()) FCellIDs.insert(LWell, LName);
  FGrid->setUpdatesEnabled(false);
  for (int r = 0; r < PlateRows; ++r)
    for (int c = 0; c < LData.ColCount(); ++c) {
      // Only a subject's first well holds its name and can be edited.
      const QString LName = FCellIDs.value(TMatPoint::Create(c, r));
      auto* LItem = new QTableWidgetItem(LName);
      Qt::ItemFlags LFlags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
      if (!LName.isEmpty()) LFlags |= Qt::ItemIsEditable;
      LItem->setFlags(LFlags);
      FGrid->setItem(r, c, LItem);
    }
  FGrid->setUpdatesEnabled(true);
  FitColumns();
  LLayout->addWidget(FGrid, 1);
  LLayout->addWidget(Line(this));

  auto* LButtons = new QHBoxLayout();
  LButtons->setContentsMargins(8, 8, 8, 8);
  LButtons->addStretch(1);
  FButtonOk = new QPushButton(this);
  FButtonOk->setObjectName(QStringLiteral("ButtonOk"));
  FButtonCancel = new QPushButton(this);
  FButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
  // Enter on a focused button presses it.
  FButtonOk->setAutoDefault(true);
  FButtonCancel->setAutoDefault(true);
  LButtons->addWidget(FButtonOk);
  LButtons->addWidget(FButtonCancel);
  LLayout->addLayout(LButtons);
  connect(FButtonOk, &QPushButton::clicked, this, [this] {
    if (TMessages::Guarded(this, [this] { WriteNames(); })) accept();
  });
  connect(FButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
  Retranslate();
  FGrid->setFocus();
  // The keys start on the first subject's name.
  for (const auto& [LWell, LName] : GetRawdata().MatIDArray()) {
    FSubjectWells << LWell;
  }
  if (!FSubjectWells.isEmpty()) FGrid->setCurrentCell(FSubjectWells.first().r, FSubjectWells.first().c);
  // Wide enough for every column where the screen allows; the grid scrolls
  // sideways on a smaller one.
  int LWidth = FGrid->verticalHeader()->width() + 2 * FGrid->frameWidth() + 2;
  for (int c = 0; c < FGrid->columnCount(); ++c) LWidth += FGrid->columnWidth(c);
  QSize LSize(std::max(TvFramework::TextPixels(855), LWidth), TvFramework::TextPixels(393));
  if (const QScreen* LScreen = AParent ? AParent->screen() : QGuiApplication::primaryScreen())
    LSize = LSize.boundedTo(LScreen->availableGeometry().size() - QSize(40, 40));
  resize(LSize);
}

void TvViewNames::FitColumns() {
  // Each column as wide as its longest name, never narrower than designed,
  // and never so wide that the plate's columns leave the screen: a longer
  // name is shortened on the plate and whole in its tool tip.
  const QScreen* LScreen = parentWidget() ? parentWidget()->screen() : screen();
  const int LFree = (LScreen ? LScreen->availableGeometry().width() : 1024) - 40 -
                    FGrid->verticalHeader()->width() - 2 * FGrid->frameWidth() -
                    FGrid->verticalScrollBar()->sizeHint().width();
  const int LLeast = TvFramework::TextPixels(64);
  const int LMost = std::max(LLeast, LFree / std::max(1, FGrid->columnCount()));
  QFont LBold = FGrid->font();
  LBold.setBold(true);
  const QFontMetrics LMetrics(LBold);
  for (int c = 0; c < FGrid->columnCount(); ++c) {
    int w = LLeast;
    for (int r = 0; r < FGrid->rowCount(); ++r)
      w = std::max(w, TNamesDelegate::NameSize(LBold, FCellIDs.value(TMatPoint::Create(c, r))).width());
    w = std::min(w, LMost);
    FGrid->setColumnWidth(c, w);
    // The cell says what it shows; its tip and its editor hold the whole name.
    for (int r = 0; r < FGrid->rowCount(); ++r) {
      QTableWidgetItem* LItem = FGrid->item(r, c);
      const QString LName = FCellIDs.value(TMatPoint::Create(c, r));
      if (!LItem || LName.isEmpty()) continue;
      LItem->setText(LMetrics.elidedText(LName, Qt::ElideMiddle, w - NameLeft - NameRight - 2));
      LItem->setToolTip(LName);
    }
  }
  // The dialog as wide as its columns where the screen allows.
  int LNeeds = FGrid->verticalHeader()->width() + 2 * FGrid->frameWidth() + 2;
  for (int c = 0; c < FGrid->columnCount(); ++c) LNeeds += FGrid->columnWidth(c);
  if (isVisible() && LNeeds > FGrid->width()) resize(width() + LNeeds - FGrid->width(), height());
}

void TvViewNames::Retranslate() {
  setWindowTitle(tr("Edit view names"));
  if (FPrefixApplied)
    FLabelDesc->setText(tr("To edit the view names on the each cells, press enter or double click the cell and then "
                           "edit it.\r\nPrefix: %1")
                            .arg(FPrefix));
  else
    FLabelDesc->setText(
        tr("To edit the view names on the each cells, press enter or double click the cell and then edit it."));
  FEditPrefix->setPlaceholderText(FPrefixAsHint ? FPrefix : tr("New prefix"));
  FHint->setText(tr("This will appear on front of each cells. To apply prefix press enter."));
  FEditPrefix->setAccessibleName(tr("Prefix"));
  FGrid->setAccessibleName(tr("View names on the plate"));
  FButtonOk->setText(tr("&OK"));
  FButtonCancel->setText(tr("&Cancel"));
}

QString TvViewNames::ApplyPrefix(const QString& AName, const QString& AOldPrefix, const QString& ANewPrefix) {
  // Only a default name -- the prefix and the subject's number -- takes the
  // new prefix; a name the operator typed is the subject's and stays as is.
  if (!AName.startsWith(AOldPrefix)) return AName;
  const QString LNumber = AName.mid(AOldPrefix.size());
  bool LDigits = !LNumber.isEmpty();
  for (const QChar c : LNumber) LDigits = LDigits && c.isDigit();
  return LDigits ? ANewPrefix + LNumber : AName;
}

void TvViewNames::NameEdited(int c, int r, const QString& AText) {
  // An emptied editor keeps the last name: a name cannot be made empty.
  if (AText.isEmpty()) return;
  FCellIDs.insert(TMatPoint::Create(c, r), AText);
  FitColumns();
  FGrid->viewport()->update();
}

void TvViewNames::EditCompleted() {
  FChanged = true;
  FitColumns();  // the cell shows the name as its column allows
}

void TvViewNames::NextSubject(int AStep) {
  if (FSubjectWells.isEmpty()) return;
  const QModelIndex LNow = FGrid->currentIndex();
  qsizetype i = FSubjectWells.indexOf(TMatPoint::Create(LNow.column(), LNow.row()));
  i = i < 0 ? 0 : std::clamp<qsizetype>(i + AStep, 0, FSubjectWells.size() - 1);
  FGrid->setCurrentCell(FSubjectWells[i].r, FSubjectWells[i].c);
  FGrid->setFocus();
}

void TvViewNames::PrefixEnter() {
  const QString LOld = FPrefix;
  FPrefix = FEditPrefix->text();
  FPrefixApplied = true;
  FGrid->setUpdatesEnabled(false);
  for (auto LIt = FCellIDs.begin(); LIt != FCellIDs.end(); ++LIt) {
    const QString LName = ApplyPrefix(LIt.value(), LOld, FPrefix);
    LIt.value() = LName.isEmpty() ? LIt.value() : LName;
    if (QTableWidgetItem* LItem = FGrid->item(LIt.key().r, LIt.key().c)) LItem->setText(LIt.value());
  }
  FGrid->setUpdatesEnabled(true);
  // Applying a prefix is an edit the operator asked for: OK writes it.
  FChanged = true;
  Retranslate();
  FitColumns();
  FGrid->viewport()->update();
}

bool TvViewNames::eventFilter(QObject* AWatched, QEvent* AEvent) {
  if (AWatched == FEditPrefix) {
    if (AEvent->type() == QEvent::ShortcutOverride) {
      // Esc belongs to the prefix box here, not to the dialog.
      if (static_cast<QKeyEvent*>(AEvent)->key() == Qt::Key_Escape) {
        AEvent->accept();
        return true;
      }
    } else if (AEvent->type() == QEvent::KeyPress) {
      const int LKey = static_cast<QKeyEvent*>(AEvent)->key();
      if (LKey == Qt::Key_Return || LKey == Qt::Key_Enter) {
        PrefixEnter();
        return true;
      }
      if (LKey == Qt::Key_Escape) {
        FEditPrefix->clear();
        FPrefixAsHint = true;
        FEditPrefix->setPlaceholderText(FPrefix);
        return true;
      }
    }
  }
  return TvDlg::eventFilter(AWatched, AEvent);
}

void TvViewNames::WriteNames() {
  if (!FChanged) return;
  TRawdataContainer& LData = GetRawdata();
  // Every name is checked before the first is written, so a refused name
  // leaves all names as they were; a name of blanks keeps the old name.
  QList<QPair<TMatPoint, QString>> LNames;
  for (auto LIt = FCellIDs.cbegin(); LIt != FCellIDs.cend(); ++LIt) {
    const QString LName = CheckedEntry(LIt.value(), QStringLiteral("The name in well %1").arg(WellName(LIt.key().c, LIt.key().r)));
    if (!LName.isEmpty()) LNames << qMakePair(LIt.key(), LName);
  }
  for (const auto& [LWell, LName] : LNames) LData.SetMatIDs(LWell.c, LWell.r, LName);
}

bool TvViewNames::Open(QWidget* AParent) {
  TvViewNames LDialog(AParent);
  return LDialog.exec() == QDialog::Accepted;
}
