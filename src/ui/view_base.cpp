/*
 * Holds what forms and dialogs share: a registry of views by class name, helpers that place, size
 * and search widgets, the two base classes, and a label that shortens its text. The constructors
 * of TvForm and TvDlg register the view, and its first show sets the tab order from the positions
 * of its widgets. A language change reaches Retranslate through changeEvent. Forms also pass
 * shortcuts down to embedded forms and dropped files on to DoDropFiles, while dialogs grow to fit
 * their texts and are kept on the screen.
 */
#include "ui/view_base.h"

#include "report/drawn_art.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHash>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QMimeData>
#include <QScreen>
#include <QSet>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace TvFramework {

namespace {

// The QPointer turns null when its view is destroyed, but the key stays, so a known name can still
// give a null view.
QHash<QString, QPointer<QWidget>>& Registry() {
  static QHash<QString, QPointer<QWidget>> LRegistry;
  return LRegistry;
}

bool IsView(const QWidget* AWidget) {
  return qobject_cast<const TvForm*>(AWidget) != nullptr || qobject_cast<const TvDlg*>(AWidget) != nullptr;
}

}  // namespace

// A second view of the same class replaces the first under that name.
void Register(QWidget* AView, const char* AClassName) {
  Registry().insert(QString::fromLatin1(AClassName), AView);
}

bool ExistsForms(const QString& AClassName) { return Registry().contains(AClassName); }

QWidget* GetVNames(const QString& AClassName) { return Registry().value(AClassName); }

int vCnt() { return static_cast<int>(Registry().size()); }

// Children are ordered by their corners relative to AContainer, so the layouts must have run
// before. Child windows are left out, having a tab chain of their own.
void OrderTabsByPosition(QWidget* AContainer) {
  QList<QWidget*> LChildren = AContainer->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
  LChildren.erase(std::remove_if(LChildren.begin(), LChildren.end(), [](QWidget* w) { return w->isWindow(); }),
                  LChildren.end());
  // Insert each before the first entry that lies lower, or at the same top
  // further right; ties keep their child order.
  QList<QWidget*> LOrdered;
  for (QWidget* LChild : LChildren) {
    const QPoint p = LChild->mapTo(AContainer, QPoint(0, 0));
    qsizetype LAt = LOrdered.size();
    for (qsizetype i = 0; i < LOrdered.size(); ++i) {
      const QPoint q = LOrdered[i]->mapTo(AContainer, QPoint(0, 0));
      // With corners (x, y) at A (100, 10), B (10, 10) and C (10, 40), B goes before A, having the
      // same top but lying further left, and C finds no entry below it and goes last: B, A, C.
      if (q.y() > p.y() || (q.y() == p.y() && q.x() > p.x())) {
        LAt = i;
        break;
      }
    }
    LOrdered.insert(LAt, LChild);
    // A list, table or tree is one stop of the chain: its viewport, headers
    // and scroll bars are its own business.
    if (!qobject_cast<QAbstractItemView*>(LChild)) OrderTabsByPosition(LChild);
  }
  if (LOrdered.size() < 2) return;
  // Qt 6.4 cannot move the first widget of a focus chain unless the container
  // itself takes part in the chain, so it does for the moment. A container
  // that hands its focus to another widget is left alone: its policy is that
  // widget's, and setting it would change that widget's.
  if (AContainer->focusProxy()) return;
  const Qt::FocusPolicy LPolicy = AContainer->focusPolicy();
  if (LPolicy == Qt::NoFocus) AContainer->setFocusPolicy(Qt::TabFocus);
  for (qsizetype i = 1; i < LOrdered.size(); ++i) QWidget::setTabOrder(LOrdered[i - 1], LOrdered[i]);
  if (LPolicy == Qt::NoFocus) AContainer->setFocusPolicy(LPolicy);
}

// AProc sees a widget before its children, and the walk goes on into that widget afterwards, so
// AProc must not delete it.
void EnumControls(QWidget* AContainer, const std::function<void(QWidget*, const QString&)>& AProc) {
  for (QWidget* LChild : AContainer->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    AProc(LChild, LChild->objectName());
    EnumControls(LChild, AProc);
  }
}

QList<QWidget*> EmbeddedViews(QWidget* AView) {
  QList<QWidget*> LViews;
  std::function<void(QWidget*)> LWalk = [&](QWidget* AParent) {
    for (QWidget* LChild : AParent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      if (LChild->isWindow()) continue;
      // A view found here is not searched further; IsShortCut asks it in turn for its own embedded
      // views.
      if (IsView(LChild))
        LViews << LChild;
      else
        LWalk(LChild);
    }
  };
  LWalk(AView);
  return LViews;
}

bool TriggerOwnShortcut(QWidget* AWidget, const QKeySequence& AKey) {
  for (QAction* LAction : AWidget->actions()) {
    // Disabled actions are passed over, so a later enabled action with the same key can still run.
    if (!LAction->isEnabled() || !LAction->shortcuts().contains(AKey)) continue;
    LAction->trigger();
    return true;
  }
  return false;
}

void SetBackground(QWidget* AWidget, const QColor& AColour) {
  // Without this a plain child widget leaves its parent's background showing and the colour has no
  // effect.
  AWidget->setAutoFillBackground(true);
  QPalette LPalette = AWidget->palette();
  LPalette.setColor(QPalette::Window, AColour);
  AWidget->setPalette(LPalette);
}

QHBoxLayout* CreatePanelTitle(QWidget* AParent, QLabel*& ATitle, QToolButton*& AClose) {
  ATitle = new QLabel(AParent);
  ATitle->setObjectName(QStringLiteral("PanelTitle"));
  QFont LFont = ATitle->font();
  LFont.setBold(true);
  LFont.setPixelSize(TextPixels(13));
  ATitle->setFont(LFont);
  ATitle->setStyleSheet(QStringLiteral("color: #5F6368;"));
  AClose = new QToolButton(AParent);
  AClose->setObjectName(QStringLiteral("ButtonClose"));
  AClose->setAutoRaise(true);
  AClose->setIcon(ArtIcon(TArt::Close));
  auto* LRow = new QHBoxLayout();
  LRow->addWidget(ATitle, 1);
  LRow->addWidget(AClose);
  return LRow;
}

void PlaceOn(QWidget* AChild, QWidget* ATarget, bool AResizeHeight) {
  if (!ATarget) return;
  AChild->setParent(ATarget);
  // Changing the parent or the window flags hides a widget, hence the show() further down.
  AChild->setWindowFlags(Qt::Widget);
  if (AResizeHeight) ATarget->setFixedHeight(AChild->sizeHint().height());
  auto* LLayout = qobject_cast<QVBoxLayout*>(ATarget->layout());
  // A widget can have one layout, so one of another type is deleted first. An existing QVBoxLayout
  // is kept, and the child joins below whatever it holds.
  if (!LLayout) {
    delete ATarget->layout();
    LLayout = new QVBoxLayout(ATarget);
    LLayout->setContentsMargins(0, 0, 0, 0);
    LLayout->setSpacing(0);
  }
  LLayout->addWidget(AChild);
  AChild->show();
  AChild->raise();
  // The panel's size as its parent's layout knew it was that of an empty
  // panel.
  ATarget->updateGeometry();
  if (auto* LView = qobject_cast<TvForm*>(AChild); LView && LView->OnPlaceOn) LView->OnPlaceOn();
}

QStringList FilterDroppedFiles(const QStringList& AFiles, const QString& AExt) {
  QStringList LFiles;
  for (const QString& LFile : AFiles) {
    const QString LName = QFileInfo(LFile).absoluteFilePath();
    const QString LSuffix = QFileInfo(LFile).suffix();
    // AExt carries its dot: with ".csv" the file "plate.old.csv" passes, since suffix() is what
    // follows the last dot, and a file without a suffix gives "." and is dropped. An empty AExt
    // lets everything through.
    if (!AExt.isEmpty() && QStringLiteral(".") + LSuffix != AExt) continue;
    if (!LFiles.contains(LName)) LFiles << LName;
  }
  LFiles.sort();
  return LFiles;
}

// The paragraph tag makes Qt treat the tip as rich text, which it wraps; escaping keeps angle
// brackets readable, and pre-wrap keeps the line breaks.
QString WrappedTip(const QString& AText) {
  if (AText.isEmpty()) return {};
  return QStringLiteral("<p style=\"white-space: pre-wrap;\">%1</p>").arg(AText.toHtmlEscaped());
}

int RowHeight(const QAbstractItemView* AView, int ADesigned) {
  QStyleOptionViewItem LOption;
  LOption.initFrom(AView);
  LOption.font = AView->font();
  LOption.fontMetrics = QFontMetrics(LOption.font);
  LOption.features = QStyleOptionViewItem::HasDisplay;
  // Latin, digits and Hangul: the tallest of the languages' fonts.
  LOption.text = QStringLiteral("Ag 0.125 \uACB0\uACFC");
  const QSize LNeeds = AView->style()->sizeFromContents(QStyle::CT_ItemViewItem, &LOption, QSize(), AView);
  return std::max(ADesigned, LNeeds.height());
}

int TextPixels(int ADesigned) {
  // The usual text of the desktops the window is drawn for.
  constexpr qreal UsualPoints = 9;
  // At 12 points a designed 13 becomes 13 * 12 / 9 = 17.3, rounded to 17; at 8 points the factor
  // stays 1. A font set in pixels reports -1 points and also gets the factor 1.
  return qRound(ADesigned * std::max<qreal>(1, QApplication::font().pointSizeF() / UsualPoints));
}

void KeepOnScreen(QWidget* AWindow, bool ACentre) {
  const QWidget* LParent = AWindow->parentWidget() ? AWindow->parentWidget()->window() : nullptr;
  const QScreen* LScreen = LParent ? LParent->screen() : AWindow->screen();
  if (!LScreen) return;
  const QRect LFree = LScreen->availableGeometry();
  // The frame around the window as the window system draws it.
  const QMargins LFrame(AWindow->geometry().left() - AWindow->frameGeometry().left(),
                        AWindow->geometry().top() - AWindow->frameGeometry().top(),
                        AWindow->frameGeometry().right() - AWindow->geometry().right(),
                        AWindow->frameGeometry().bottom() - AWindow->geometry().bottom());
  const QSize LMost = LFree.size().shrunkBy(LFrame);
  if (AWindow->width() > LMost.width() || AWindow->height() > LMost.height())
    AWindow->resize(AWindow->size().boundedTo(LMost));
  QRect LPlace = AWindow->frameGeometry();
  if (ACentre && LParent) LPlace.moveCenter(LParent->frameGeometry().center());
  // right() is the last pixel inside, hence the + 1: on a free area from 0 to 1919 a window 500
  // wide may start at 1420 at most. If the window is still wider than the area, the inner max
  // keeps clamp's bounds in order and the left edge wins.
  LPlace.moveLeft(
      std::clamp(LPlace.left(), LFree.left(), std::max(LFree.left(), LFree.right() - LPlace.width() + 1)));
  LPlace.moveTop(
      std::clamp(LPlace.top(), LFree.top(), std::max(LFree.top(), LFree.bottom() - LPlace.height() + 1)));
  AWindow->move(LPlace.topLeft());
}

}  // namespace TvFramework

// AClass is passed in because metaObject() called in a base constructor would name the base class.
TvForm::TvForm(QWidget* AParent, const QMetaObject& AClass) : QWidget(AParent) {
  FEnableDropdownFiles = false;
  DropDownFileExt.clear();
  TvFramework::Register(this, AClass.className());
}

void TvForm::PlaceOn(QWidget* AChild, QWidget* ATarget, bool AResizeHeight) {
  TvFramework::PlaceOn(AChild, ATarget, AResizeHeight);
}

void TvForm::PlaceOnParent(QWidget* ATarget) {
  PlaceOn(this, ATarget, false);
  DoPlaceOnParent();
}

void TvForm::DoPlaceOnParent() {
  if (OnPlaceOnParent) OnPlaceOnParent();
}

void TvForm::DoDropFiles(int, const QStringList&) {}

// Calls do not nest: a second one does nothing, and the first EndUpdate repaints. A hidden or
// disabled form is not locked, and its EndUpdate then does nothing.
void TvForm::BeginUpdate() {
  if (!isEnabled() || !isVisible() || FLockWindowsUpdate) return;
  setUpdatesEnabled(false);
  FLockWindowsUpdate = true;
}

void TvForm::EndUpdate() {
  if (!FLockWindowsUpdate) return;
  setUpdatesEnabled(true);
  FLockWindowsUpdate = false;
  update();
}

bool TvForm::IsShortCut(const QKeySequence& AKey) {
  if (TvFramework::TriggerOwnShortcut(this, AKey)) return true;
  for (QWidget* LView : TvFramework::EmbeddedViews(this)) {
    auto* LForm = qobject_cast<TvForm*>(LView);
    if (LForm && LForm->isVisible() && LForm->IsShortCut(AKey)) return true;
  }
  return false;
}

void TvForm::SetEnableDropdownFiles(bool AValue) {
  if (AValue == FEnableDropdownFiles) return;
  FEnableDropdownFiles = AValue;
  setAcceptDrops(AValue);
}

void TvForm::changeEvent(QEvent* AEvent) {
  if (AEvent->type() == QEvent::LanguageChange) Retranslate();
  QWidget::changeEvent(AEvent);
}

void TvForm::showEvent(QShowEvent* AEvent) {
  if (!FTabsOrdered) {
    // Positions are known once the layouts have run.
    FTabsOrdered = true;
    TvFramework::OrderTabsByPosition(this);
  }
  QWidget::showEvent(AEvent);
}

// Qt sends no drop for a drag that was not accepted, so dropEvent does not test the switch again.
void TvForm::dragEnterEvent(QDragEnterEvent* AEvent) {
  if (FEnableDropdownFiles && AEvent->mimeData()->hasUrls()) AEvent->acceptProposedAction();
}

void TvForm::dropEvent(QDropEvent* AEvent) {
  QStringList LFiles;
  for (const QUrl& LUrl : AEvent->mimeData()->urls())
    if (LUrl.isLocalFile()) LFiles << LUrl.toLocalFile();
  const QStringList LAccepted = TvFramework::FilterDroppedFiles(LFiles, DropDownFileExt);
  AEvent->acceptProposedAction();
  // Called even when no file passed the filter, with a count of 0.
  DoDropFiles(static_cast<int>(LAccepted.size()), LAccepted);
}

TvDlg::TvDlg(QWidget* AParent, const QMetaObject& AClass) : QDialog(AParent) {
  TvFramework::Register(this, AClass.className());
  auto* LClose = new QAction(this);
  LClose->setObjectName(QStringLiteral("_ActionList_"));
  LClose->setShortcut(QKeySequence(Qt::Key_Escape));
  // As a window shortcut, Escape works whichever of the dialog's widgets has the focus.
  LClose->setShortcutContext(Qt::WindowShortcut);
  connect(LClose, &QAction::triggered, this, &QDialog::reject);
  addAction(LClose);
}

void TvDlg::changeEvent(QEvent* AEvent) {
  if (AEvent->type() == QEvent::LanguageChange) Retranslate();
  QDialog::changeEvent(AEvent);
}

void TvDlg::showEvent(QShowEvent* AEvent) {
  // Where the desktop's text is larger than a dialog was drawn for, its
  // wrapped texts take more lines: the dialog grows to hold them.
  if (layout() && layout()->hasHeightForWidth()) {
    const int LNeeds = layout()->totalHeightForWidth(width());
    // Only the height grows: a dialog of 432 by 267 whose texts need 300 becomes 432 by 300.
    if (LNeeds > height()) resize(width(), LNeeds);
  }
  if (!FTabsOrdered) {
    FTabsOrdered = true;
    TvFramework::OrderTabsByPosition(this);
  }
  QDialog::showEvent(AEvent);
  TvFramework::KeepOnScreen(this);
}

void TvDlg::resizeEvent(QResizeEvent* AEvent) {
  QDialog::resizeEvent(AEvent);
  // Before the first show the position is left to showEvent. A resize made by KeepOnScreen comes
  // back here, which ends once the size no longer changes.
  if (isVisible()) TvFramework::KeepOnScreen(this);
}

// ---------------------------------------------------------------------------

TElidingLabel::TElidingLabel(QWidget* AParent) : QLabel(AParent) {
  setTextFormat(Qt::PlainText);
  setWordWrap(false);
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void TElidingLabel::SetFullText(const QString& AText) {
  // One line: a driver's message may hold several.
  FFullText = QString(AText).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified();
  setToolTip(TvFramework::WrappedTip(AText));
  Elide();
}

// Width 0 keeps a long text from widening the layout; the height is still the label's.
QSize TElidingLabel::minimumSizeHint() const {
  return QSize(0, QLabel::minimumSizeHint().height());
}

QSize TElidingLabel::sizeHint() const {
  return QSize(0, QLabel::sizeHint().height());
}

void TElidingLabel::resizeEvent(QResizeEvent* AEvent) {
  QLabel::resizeEvent(AEvent);
  Elide();
}

void TElidingLabel::Elide() {
  const int LRoom = contentsRect().width() - 2 * margin() - 2;
  // Cuts from FFullText rather than from the shown text, so that widening the label brings words
  // back.
  setText(fontMetrics().elidedText(FFullText, Qt::ElideRight, std::max(0, LRoom)));
}
