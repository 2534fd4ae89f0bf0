/*
 * Lets the user pick the program's language and the date format, and holds two helpers that size
 * the drop-down list of a combo box. Both boxes are filled from the service that GetI18n returns,
 * and the user's choice goes back to it by row index, so the rows must keep the service's order.
 * The sample dates are filled again after each language change, while the language names stay,
 * since each is shown in its own language.
 */
#include "ui/language_dialog.h"

#include "report/drawn_art.h"
#include "ui/dialogs.h"
#include "core/services.h"
#include "core/settings/localisation.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QStyle>

// Widens the list that drops down, not the box itself. A widest text of 100 pixels beside a
// 24-pixel icon needs 100 + 24 + 6 + 8 = 138; a box already that wide returns early and leaves the
// list as it is.
void FitDropDownWidth(QComboBox* ACombo) {
  const QFontMetrics LMetrics(ACombo->font());
  int LWidest = 0;
  for (int i = 0; i < ACombo->count(); ++i) {
    int LWidth = LMetrics.horizontalAdvance(ACombo->itemText(i));
    if (!ACombo->itemIcon(i).isNull()) LWidth += ACombo->iconSize().width() + 6;
    LWidest = std::max(LWidest, LWidth);
  }
  int LNeeded = LWidest + 8;
  if (ACombo->width() >= LNeeded) return;
  if (ACombo->count() > ACombo->maxVisibleItems())
    LNeeded += ACombo->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  ACombo->view()->setMinimumWidth(LNeeded);
}

void FitDropDownCount(QComboBox* ACombo, int ALimit) { ACombo->setMaxVisibleItems(std::min(ACombo->count(), ALimit)); }

TvI18n::TvI18n(QWidget* AParent) : TvForm(AParent, staticMetaObject) {
  setObjectName(QStringLiteral("vI18n"));
  auto* LLayout = new QGridLayout(this);
  LLayout->setContentsMargins(0, 0, 0, 0);
  FLabelLang = new QLabel(this);
  FLabelDate = new QLabel(this);
  for (QLabel* LLabel : {FLabelLang, FLabelDate}) {
    QFont LFont = LLabel->font();
    LFont.setBold(true);
    LLabel->setFont(LFont);
    LLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  FComboLang = new QComboBox(this);
  FComboLang->setObjectName(QStringLiteral("ComboLang"));
  FComboLang->setIconSize(QSize(24, 16));
  FComboDateFmt = new QComboBox(this);
  FComboDateFmt->setObjectName(QStringLiteral("ComboDateFmt"));
  FComboDateFmt->setEditable(false);
  for (QComboBox* LCombo : {FComboLang, FComboDateFmt}) {
    LCombo->setMinimumWidth(175);
    // As wide as its longest choice, in every language and text size.
    LCombo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  }
  LLayout->addWidget(FLabelLang, 0, 0);
  LLayout->addWidget(FComboLang, 0, 1);
  LLayout->addWidget(FLabelDate, 1, 0);
  LLayout->addWidget(FComboDateFmt, 1, 1);
  LLayout->setColumnStretch(1, 1);
  FComboLang->installEventFilter(this);
  FComboDateFmt->installEventFilter(this);
  FillLanguages();
  FActiveCtrl = FComboLang;

  // The activated signal comes only from a choice by the user, so setCurrentIndex in the fill
  // methods does not write back to the service.
  connect(FComboLang, &QComboBox::activated, this, [this](int AIndex) {
    TMessages::Guarded(this, [&] {
      TsvcI18n& LI18n = GetI18n();
      LI18n.SetCulture(LI18n.Localizer().Cultures().at(AIndex));
    });
    FillDateFmts();
  });
  connect(FComboDateFmt, &QComboBox::activated, this,
          [this](int AIndex) { TMessages::Guarded(this, [&] { GetI18n().SetDateFmtIdx(AIndex); }); });
  // Needs the labels and both boxes to exist, and fills the date list for the first time.
  Retranslate();
}

void TvI18n::FillLanguages() {
  TsvcI18n& LI18n = GetI18n();
  FComboLang->clear();
  for (const TCultureInfo& LCulture : LI18n.Localizer().Cultures())
    FComboLang->addItem(QIcon(FlagPixmap(LCulture.Name)), LCulture.NativeLanguageName());
  FComboLang->setCurrentIndex(LI18n.Localizer().CurrentIndex());
}

void TvI18n::FillDateFmts() {
  TsvcI18n& LI18n = GetI18n();
  FComboDateFmt->clear();
  FComboDateFmt->addItems(LI18n.FmtedDates());
  int LIdx = 0;
  try {
    LIdx = LI18n.DateFmtIdx();
  } catch (const std::exception&) {
    LIdx = -1;
  }
  // Only 0, 1 and 2 are accepted; an index that could not be read or lies outside them becomes -1,
  // which leaves nothing selected.
  FComboDateFmt->setCurrentIndex(LIdx >= 0 && LIdx < 3 ? LIdx : -1);
  FitDropDownWidth(FComboDateFmt);
  FitDropDownCount(FComboDateFmt, 8);
}

void TvI18n::Retranslate() {
  FLabelLang->setText(tr("Language:"));
  FLabelDate->setText(tr("Date format:"));
  // The sample dates are written in the new language's way.
  FillDateFmts();
}

void TvI18n::showEvent(QShowEvent* AEvent) {
  TvForm::showEvent(AEvent);
  // The date list comes first in the keyboard order; the language box has
  // the focus when the view opens.
  QWidget::setTabOrder(FComboDateFmt, FComboLang);
  // The first show uses up FActiveCtrl, so showing the view again does not move the focus.
  if (FActiveCtrl) {
    QWidget* LCtrl = FActiveCtrl;
    FActiveCtrl = nullptr;
    if (LCtrl->isEnabled()) LCtrl->setFocus();
  }
}

bool TvI18n::eventFilter(QObject* AWatched, QEvent* AEvent) {
  if ((AWatched == FComboLang || AWatched == FComboDateFmt) && AEvent->type() == QEvent::KeyPress) {
    const int LKey = static_cast<QKeyEvent*>(AEvent)->key();
    // Enter is swallowed only when OnEnter is set; otherwise the key goes on to the box.
    if ((LKey == Qt::Key_Return || LKey == Qt::Key_Enter) && OnEnter) {
      OnEnter();
      return true;
    }
  }
  return TvForm::eventFilter(AWatched, AEvent);
}
