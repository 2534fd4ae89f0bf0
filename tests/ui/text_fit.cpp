/*
 * Measures each visible widget of a window against the room it has and returns one line of text
 * for each place where a text or the window itself is cut off. CutTexts walks the window's
 * descendants and hands each to TCheck::Widget, which picks the check for its class. A check works
 * out what the text needs, mostly by asking the widget's own style or delegate, and compares that
 * with the size the widget has now. Most then follow the rectangle up through the parents to see
 * whether one of them clips it. All faults go to one list that CutTexts owns and TCheck only
 * refers to. The window must already be shown and laid out, because hidden widgets are skipped.
 */
#include "text_fit.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTableView>
#include <QTextDocument>
#include <QToolButton>
#include <QtMath>

namespace {

// The widgets' own style options and measures, as they paint with them
// (protected members, reached through pointers to them).
struct TPushButton : QPushButton {
  using QPushButton::initStyleOption;
};
// The using declaration changes only the access: &TCheckBox::initStyleOption is still a pointer to
// a member of QCheckBox, so it can be applied to any QCheckBox. None of these structs is ever
// constructed.
struct TCheckBox : QCheckBox {
  using QCheckBox::initStyleOption;
};
struct TRadioButton : QRadioButton {
  using QRadioButton::initStyleOption;
};
struct TToolButton : QToolButton {
  using QToolButton::initStyleOption;
};
struct TTabBar : QTabBar {
  using QTabBar::initStyleOption;
};
struct TComboBox : QComboBox {
  using QComboBox::initStyleOption;
};
struct TLineEdit : QLineEdit {
  using QLineEdit::initStyleOption;
};
struct THeaderView : QHeaderView {
  using QHeaderView::sectionSizeFromContents;
};
struct TItemView : QAbstractItemView {
  using QAbstractItemView::initViewItemOption;
};

// Builds a path from the window down to the widget. Unnamed ancestors, and those with a "qt_"
// name, are left out, but the widget itself and its window then appear by class name: an unnamed
// QLabel inside "Panel" in the window "Main" gives "Main/Panel/QLabel".
QString Where(const QWidget* AWidget) {
  QStringList LPath;
  for (const QWidget* w = AWidget; w; w = w->parentWidget()) {
    if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
      LPath.prepend(w->objectName());
    else if (w == AWidget || w->isWindow())
      LPath.prepend(QString::fromLatin1(w->metaObject()->className()));
    // Ends at the widget's own window, so a dialog's path does not run on into the window that is
    // its parent.
    if (w->isWindow()) break;
  }
  return LPath.join(QLatin1Char('/'));
}

class TCheck {
 public:
  // Keeps a reference to the list, which must outlive this object.
  explicit TCheck(QStringList& AFaults) : FFaults(AFaults) {}

  void Fault(const QWidget* AWidget, const QString& AText, const QString& AWhat, int ANeeds, int AHas) {
    // simplified() turns line breaks into blanks, so a fault stays on one line, and the text is
    // cut to 60 characters.
    FFaults << QStringLiteral("%1 \"%2\": %3 needs %4 px, has %5")
                   .arg(Where(AWidget), AText.simplified().left(60), AWhat)
                   .arg(ANeeds)
                   .arg(AHas);
  }
  void Width(const QWidget* AWidget, const QString& AText, int ANeeds, int AHas) {
    // An exact fit passes: 80 needed and 80 there is no fault.
    if (ANeeds > AHas) Fault(AWidget, AText, QStringLiteral("width"), ANeeds, AHas);
  }
  // What of ARect (in AWidget) its parents show: all of it, or it is cut.
  void Shown(const QWidget* AWidget, const QString& AText, QRect ARect) {
    // ARect is moved into the next parent's coordinates at each level. An 80 x 20 rectangle in a
    // widget at (50, 5) becomes (50, 5, 80 x 20), which a parent 100 wide cuts, since it would
    // have to reach 130.
    for (const QWidget* w = AWidget; !w->isWindow(); w = w->parentWidget()) {
      ARect.translate(w->pos());
      const QWidget* LParent = w->parentWidget();
      // The contents of a scroll area move under its viewport.
      if (const auto* LArea = qobject_cast<const QAbstractScrollArea*>(LParent->parentWidget());
          LArea && LArea->viewport() == LParent)
        return;
      if (!LParent->rect().contains(ARect)) {
        FFaults << QStringLiteral("%1 \"%2\": at (%3, %4, %5 x %6) in %7, which shows (0, 0, %8 x %9)")
                       .arg(Where(AWidget), AText.simplified().left(60))
                       .arg(ARect.x())
                       .arg(ARect.y())
                       .arg(ARect.width())
                       .arg(ARect.height())
                       .arg(Where(LParent))
                       .arg(LParent->width())
                       .arg(LParent->height());
        // Only the innermost parent that cuts the rectangle is reported; those further out would
        // mostly repeat the same fault.
        return;
      }
    }
  }

  // Repeats the layout QLabel does for its text, rich or plain, because the label offers no
  // measure of the room its text really takes. Margin and indent come off the room first.
  void Label(QLabel* ALabel) {
    if (ALabel->text().isEmpty()) return;
    const QFontMetrics LMetrics = ALabel->fontMetrics();
    QRect LRect = ALabel->contentsRect();
    const int m = ALabel->margin();
    LRect.adjust(m, m, -m, -m);
    // A negative indent leaves the choice to QLabel: half the width of an "x" if the label has a
    // frame, otherwise none.
    const int LIndent =
        ALabel->indent() >= 0
            ? ALabel->indent()
            : (ALabel->frameWidth() > 0 ? LMetrics.horizontalAdvance(QLatin1Char('x')) / 2 : 0);
    if (ALabel->alignment() & (Qt::AlignLeft | Qt::AlignRight)) LRect.setWidth(LRect.width() - LIndent);
    // With AutoText the label decides by the content, so the same Qt test is used here.
    const bool LRich = ALabel->textFormat() == Qt::RichText ||
                       (ALabel->textFormat() == Qt::AutoText && Qt::mightBeRichText(ALabel->text()));
    int LWidth = 0;
    int LHeight = 0;
    if (LRich) {
      QTextDocument LDoc;
      // A QTextDocument has a margin of its own by default, which would be counted as text.
      LDoc.setDocumentMargin(0);
      LDoc.setDefaultFont(ALabel->font());
      LDoc.setHtml(ALabel->text());
      // A width of -1 means no wrapping, so idealWidth() is then that of the longest line.
      LDoc.setTextWidth(ALabel->wordWrap() ? LRect.width() : -1);
      LWidth = qCeil(LDoc.idealWidth());
      LHeight = qCeil(LDoc.size().height());
    } else {
      // The ampersand marks a shortcut only in a label with a buddy; in others it is shown and
      // takes up width.
      const int LFlags = static_cast<int>(ALabel->alignment()) | (ALabel->wordWrap() ? Qt::TextWordWrap : 0) |
                         (ALabel->buddy() ? Qt::TextShowMnemonic : 0);
      // The 100000 stands for unlimited room. Wrapped text gets the label's real width, so too
      // much of it shows up as height, and as width only when a single word is too long.
      const QRect LBox = LMetrics.boundingRect(
          QRect(0, 0, ALabel->wordWrap() ? LRect.width() : 100000, 100000), LFlags, ALabel->text());
      LWidth = LBox.width();
      LHeight = LBox.height();
    }
    Width(ALabel, ALabel->text(), LWidth, LRect.width());
    // A pixel of rounding between a document's height and the label's.
    if (LHeight > LRect.height() + 1)
      Fault(ALabel, ALabel->text(), QStringLiteral("height"), LHeight, LRect.height());
    Shown(ALabel, ALabel->text(), ALabel->rect());
  }

  // Asks the style for the contents rectangle and counts all that lies outside it as fixed cost.
  // In a button 100 wide with contents of 90, a need of 85 becomes 95 and fits, while 92 becomes
  // 102 and is a fault.
  void PushButton(QPushButton* AButton) {
    if (AButton->text().isEmpty()) return;
    QStyleOptionButton LOption;
    (AButton->*(&TPushButton::initStyleOption))(&LOption);
    QStyle* LStyle = AButton->style();
    const QRect LContents = LStyle->subElementRect(QStyle::SE_PushButtonContents, &LOption, AButton);
    int LNeeds = AButton->fontMetrics().size(Qt::TextShowMnemonic, AButton->text()).width() +
                 LStyle->pixelMetric(QStyle::PM_ButtonMargin, &LOption, AButton);
    // The 4 is the gap between icon and text.
    if (!AButton->icon().isNull()) LNeeds += AButton->iconSize().width() + 4;
    if (AButton->menu()) LNeeds += LStyle->pixelMetric(QStyle::PM_MenuButtonIndicator, &LOption, AButton);
    Width(AButton, AButton->text(), LNeeds + AButton->width() - LContents.width(), AButton->width());
    Shown(AButton, AButton->text(), AButton->rect());
  }

  // T is the widget's class and TOpen the struct above that opens its initStyleOption. What lies
  // outside the contents rectangle includes the indicator, so its room is counted without being
  // measured separately.
  template <typename T, typename TOpen>
  void CheckButton(T* AButton, QStyle::SubElement AContents) {
    if (AButton->text().isEmpty()) return;
    QStyleOptionButton LOption;
    (AButton->*(&TOpen::initStyleOption))(&LOption);
    const QRect LContents = AButton->style()->subElementRect(AContents, &LOption, AButton);
    int LNeeds = AButton->fontMetrics().size(Qt::TextShowMnemonic, AButton->text()).width();
    if (!AButton->icon().isNull()) LNeeds += AButton->iconSize().width() + 4;
    Width(AButton, AButton->text(), LNeeds + AButton->width() - LContents.width(), AButton->width());
    Shown(AButton, AButton->text(), AButton->rect());
  }

  void ToolButton(QToolButton* AButton) {
    QStyleOptionToolButton LOption;
    (AButton->*(&TToolButton::initStyleOption))(&LOption);
    // The style is read from the option and not from the button, since the option holds what the
    // button is painted with. A button that shows only its icon has no text to cut.
    if (AButton->text().isEmpty() || LOption.toolButtonStyle == Qt::ToolButtonIconOnly) return;
    // The contents as the button sizes itself, its text without the blanks
    // it adds for looks.
    const QSize LText = AButton->fontMetrics().size(Qt::TextShowMnemonic, AButton->text());
    QSize LContents = LText;
    const QSize LIcon = LOption.iconSize;
    // With an icon of 16 x 16 and a text of 40 x 14, text under the icon takes 40 x 34 and text
    // beside it 60 x 16.
    if (LOption.toolButtonStyle == Qt::ToolButtonTextUnderIcon)
      LContents = QSize(std::max(LIcon.width(), LText.width()), LIcon.height() + 4 + LText.height());
    else if (LOption.toolButtonStyle == Qt::ToolButtonTextBesideIcon)
      LContents = QSize(LIcon.width() + 4 + LText.width(), std::max(LIcon.height(), LText.height()));
    // Must come before the style is asked, because the width of the menu indicator can depend on
    // the height of this rectangle.
    LOption.rect.setSize(LContents);
    if (AButton->popupMode() == QToolButton::MenuButtonPopup)
      LContents.rwidth() += AButton->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &LOption, AButton);
    const QSize LNeeds =
        AButton->style()->sizeFromContents(QStyle::CT_ToolButton, &LOption, LContents, AButton);
    Width(AButton, AButton->text(), LNeeds.width(), AButton->width());
    if (LNeeds.height() > AButton->height())
      Fault(AButton, AButton->text(), QStringLiteral("height"), LNeeds.height(), AButton->height());
    Shown(AButton, AButton->text(), AButton->rect());
  }

  void TabBar(QTabBar* ABar) {
    for (int i = 0; i < ABar->count(); ++i) {
      if (!ABar->isTabVisible(i) || ABar->tabText(i).isEmpty()) continue;
      QStyleOptionTab LOption;
      (ABar->*(&TTabBar::initStyleOption))(&LOption, i);
      // The part of the tab the style leaves for the text, after icon and close button.
      const QRect LText = ABar->style()->subElementRect(QStyle::SE_TabBarTabText, &LOption, ABar);
      Width(ABar, ABar->tabText(i), ABar->fontMetrics().size(Qt::TextShowMnemonic, ABar->tabText(i)).width(),
            LText.width());
      // A tab scrolled or pushed out of the bar has no useful measure, so the 1 and 0 only mark
      // the fault.
      if (!ABar->rect().contains(ABar->tabRect(i)))
        Fault(ABar, ABar->tabText(i), QStringLiteral("room"), 1, 0);
      Shown(ABar, ABar->tabText(i), ABar->tabRect(i));
    }
  }

  // Checks the entry now shown; the others in the list are not measured.
  void ComboBox(QComboBox* ACombo) {
    if (ACombo->currentText().isEmpty()) return;
    QStyleOptionComboBox LOption;
    (ACombo->*(&TComboBox::initStyleOption))(&LOption);
    const QRect LEdit =
        ACombo->style()->subControlRect(QStyle::CC_ComboBox, &LOption, QStyle::SC_ComboBoxEditField, ACombo);
    int LNeeds = ACombo->fontMetrics().horizontalAdvance(ACombo->currentText()) + 2;
    if (!ACombo->itemIcon(ACombo->currentIndex()).isNull()) LNeeds += ACombo->iconSize().width() + 4;
    Width(ACombo, ACombo->currentText(), LNeeds, LEdit.width());
    Shown(ACombo, ACombo->currentText(), ACombo->rect());
  }

  void LineEdit(QLineEdit* AEdit) {
    // A value shown (read-only, or a spin box's) must show whole; typed
    // text scrolls in its box.
    const bool LSpin = qobject_cast<QAbstractSpinBox*>(AEdit->parentWidget()) != nullptr;
    // The edit inside a spin box is usually not read-only, so it has to be let through by its
    // parent's class.
    if (AEdit->text().isEmpty() || (!AEdit->isReadOnly() && !LSpin)) return;
    QStyleOptionFrame LOption;
    (AEdit->*(&TLineEdit::initStyleOption))(&LOption);
    const QRect LContents = AEdit->style()
                                ->subElementRect(QStyle::SE_LineEditContents, &LOption, AEdit)
                                .marginsRemoved(AEdit->textMargins());
    // The line edit keeps two pixels to either side of its text.
    Width(AEdit, AEdit->text(), AEdit->fontMetrics().horizontalAdvance(AEdit->text()) + 4, LContents.width());
    // For a spin box the whole box is followed up the parents, so that its buttons and frame count
    // too.
    Shown(LSpin ? AEdit->parentWidget() : AEdit, AEdit->text(),
          LSpin ? AEdit->parentWidget()->rect() : AEdit->rect());
  }

  // A horizontal header is checked section by section against the column widths; a vertical one
  // has a single width that every row's text must fit.
  void Header(QHeaderView* AHeader) {
    if (!AHeader->model()) return;
    const auto* LView = qobject_cast<const QAbstractItemView*>(AHeader->parentWidget());
    for (int i = 0; i < AHeader->count(); ++i) {
      if (AHeader->isSectionHidden(i)) continue;
      const QString LText = AHeader->model()->headerData(i, AHeader->orientation()).toString();
      if (LText.isEmpty()) continue;
      const QSize LNeeds = (AHeader->*(&THeaderView::sectionSizeFromContents))(i);
      if (AHeader->orientation() == Qt::Horizontal) {
        Width(AHeader, LText, LNeeds.width(), AHeader->sectionSize(i));
        // Where the table cannot scroll sideways, a column beyond its edge is lost.
        const bool LFixed = LView && LView->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff;
        // A section at 180 that is 60 wide ends at 240, which is lost in a viewport of 200 if
        // there is no way to scroll.
        const int LRight = AHeader->sectionViewportPosition(i) + AHeader->sectionSize(i);
        if (LFixed && LRight > AHeader->viewport()->width())
          Fault(AHeader, LText, QStringLiteral("column end"), LRight, AHeader->viewport()->width());
      } else {
        Width(AHeader, LText, LNeeds.width(), AHeader->width());
      }
    }
  }

  // Compares the delegate's size hint for each cell with the cell's real size. Only the rows
  // directly under the root index are visited, so children in a tree are not.
  void ItemView(QAbstractItemView* AView) {
    const QAbstractItemModel* LModel = AView->model();
    if (!LModel) return;
    const auto* LList = qobject_cast<QListView*>(AView);
    if (LList && LList->viewMode() == QListView::IconMode) return;  // pictures, numbered
    QStyleOptionViewItem LOption;
    (AView->*(&TItemView::initViewItemOption))(&LOption);
    auto* LTable = qobject_cast<QTableView*>(AView);
    for (int r = 0; r < LModel->rowCount(AView->rootIndex()); ++r) {
      if (LTable && LTable->isRowHidden(r)) continue;
      for (int c = 0; c < LModel->columnCount(AView->rootIndex()); ++c) {
        if (LTable && LTable->isColumnHidden(c)) continue;
        const QModelIndex LIndex = LModel->index(r, c, AView->rootIndex());
        const QString LText = LIndex.data().toString();
        if (LText.isEmpty()) continue;
        const QSize LHas =
            LTable ? QSize(LTable->columnWidth(c), LTable->rowHeight(r)) : AView->visualRect(LIndex).size();
        // A list that wraps its lines needs the height of the wrapped text
        // in the width it has.
        const bool LWraps = LList && LList->wordWrap();
        // A fresh copy for each item, so that the wrapping set below does not carry over to the
        // next.
        QStyleOptionViewItem LItemOption = LOption;
        if (LWraps) {
          LItemOption.features |= QStyleOptionViewItem::WrapText;
          LItemOption.rect = QRect(QPoint(), QSize(LHas.width(), 100000));
        }
        const QSize LNeeds = AView->itemDelegateForIndex(LIndex)->sizeHint(LItemOption, LIndex);
        // Wrapped text breaks to fit the width, so for it only the height can tell that something
        // is cut.
        if (!LWraps) Width(AView, LText, LNeeds.width(), LHas.width());
        if (LNeeds.height() > LHas.height())
          Fault(AView, LText, QStringLiteral("height"), LNeeds.height(), LHas.height());
        if (LTable && LTable->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff &&
            LTable->columnViewportPosition(c) + LTable->columnWidth(c) > LTable->viewport()->width())
          Fault(AView, LText, QStringLiteral("column end"),
                LTable->columnViewportPosition(c) + LTable->columnWidth(c), LTable->viewport()->width());
      }
    }
  }

  // The order matters for QHeaderView, which is itself a QAbstractItemView and would otherwise be
  // measured as cells. Widgets of classes not named here are passed over.
  void Widget(QWidget* AWidget) {
    if (auto* w = qobject_cast<QLabel*>(AWidget))
      Label(w);
    else if (auto* w = qobject_cast<QPushButton*>(AWidget))
      PushButton(w);
    else if (auto* w = qobject_cast<QCheckBox*>(AWidget))
      CheckButton<QCheckBox, TCheckBox>(w, QStyle::SE_CheckBoxContents);
    else if (auto* w = qobject_cast<QRadioButton*>(AWidget))
      CheckButton<QRadioButton, TRadioButton>(w, QStyle::SE_RadioButtonContents);
    else if (auto* w = qobject_cast<QToolButton*>(AWidget))
      ToolButton(w);
    else if (auto* w = qobject_cast<QTabBar*>(AWidget))
      TabBar(w);
    else if (auto* w = qobject_cast<QComboBox*>(AWidget))
      ComboBox(w);
    else if (auto* w = qobject_cast<QLineEdit*>(AWidget))
      LineEdit(w);
    else if (auto* w = qobject_cast<QHeaderView*>(AWidget))
      Header(w);
    else if (auto* w = qobject_cast<QAbstractItemView*>(AWidget))
      ItemView(w);
    else if (auto* w = qobject_cast<QGraphicsView*>(AWidget))
      Chart(w);
  }

  // A chart shortens the texts it has no room for ("…"): its axes' numbers
  // and titles must all be whole.
  void Chart(QGraphicsView* AView) {
    if (!AView->scene()) return;
    // The items hold the text already shortened, so the dots are the only sign of it. A text that
    // has dots of its own is reported as well.
    for (const QGraphicsItem* LItem : AView->scene()->items()) {
      QString LText;
      if (const auto* t = dynamic_cast<const QGraphicsTextItem*>(LItem))
        LText = t->toPlainText();
      else if (const auto* t = dynamic_cast<const QGraphicsSimpleTextItem*>(LItem))
        LText = t->text();
      if (LItem->isVisible() && (LText.contains(QChar(0x2026)) || LText.contains(QStringLiteral("..."))))
        FFaults << QStringLiteral("%1 \"%2\": shortened in the chart").arg(Where(AView), LText);
    }
  }

 private:
  QStringList& FFaults;
};

}  // namespace

// AScreen must be in the same global coordinates as the window's frame. An empty list means that
// no fault was found.
QStringList CutTexts(QWidget* AWindow, const QRect& AScreen) {
  QStringList LFaults;
  if (!AScreen.contains(AWindow->frameGeometry()))
    LFaults << QStringLiteral("%1: the window (%2, %3, %4 x %5) leaves its screen (%6 x %7)")
                   .arg(Where(AWindow))
                   .arg(AWindow->frameGeometry().x())
                   .arg(AWindow->frameGeometry().y())
                   .arg(AWindow->frameGeometry().width())
                   .arg(AWindow->frameGeometry().height())
                   .arg(AScreen.width())
                   .arg(AScreen.height());
  TCheck LCheck(LFaults);
  for (QWidget* LWidget : AWindow->findChildren<QWidget*>()) {
    // findChildren also returns the contents of dialogs that belong to this window; those have a
    // window of their own and are left out.
    if (LWidget->window() != AWindow || !LWidget->isVisible() || LWidget->width() <= 0 ||
        LWidget->height() <= 0)
      continue;
    LCheck.Widget(LWidget);
  }
  // Equal texts in equal cells of one table give the same line, which is then kept once.
  LFaults.removeDuplicates();
  return LFaults;
}
