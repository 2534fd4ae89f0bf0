/*
 * Asks for a reason in a small form that can be accepted only while Reason() gives text. Each edit
 * or choice runs Update, which enables OK from the same Reason() the caller reads, so button and
 * result agree. With choices, the reason is composed from the list's position and the details;
 * without them FComboReason stays null and the edit field alone counts. Retranslate touches all
 * these widgets, so the constructor builds them before calling it.
 */
#include "ui/reason_dialog.h"

#include "core/results/release.h"
#include "ui/help_window.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TvReason::TvReason(QWidget* AParent, const QString& AText, bool AChoices)
    : TvDlg(AParent, staticMetaObject), FText(AText) {
  setObjectName(QStringLiteral("dlgReason"));
  auto* LLayout = new QVBoxLayout(this);
  FLabelText = new QLabel(this);
  FLabelText->setObjectName(QStringLiteral("LabelText"));
  FLabelText->setWordWrap(true);
  FLabelText->setTextFormat(Qt::PlainText);
  LLayout->addWidget(FLabelText);
  auto* LForm = new QFormLayout();
  if (AChoices) {
    // F1 explains the reasons asked for a change; other reasons belong to
    // the page of the window that asks them.
    TvHelp::SetPage(this, QStringLiteral("release.html#reasons"));
    FLabelChoice = new QLabel(this);
    FComboReason = new QComboBox(this);
    FComboReason->setObjectName(QStringLiteral("ComboReason"));
    FLabelChoice->setBuddy(FComboReason);
    LForm->addRow(FLabelChoice, FComboReason);
    connect(FComboReason, &QComboBox::currentIndexChanged, this, &TvReason::Update);
  }
  FLabelDetails = new QLabel(this);
  FEditReason = new QLineEdit(this);
  FEditReason->setObjectName(QStringLiteral("EditReason"));
  FEditReason->setMaxLength(500);
  FLabelDetails->setBuddy(FEditReason);
  if (AChoices)
    LForm->addRow(FLabelDetails, FEditReason);
  else {
    // The question is the field's label.
    FLabelText->setBuddy(FEditReason);
    FLabelDetails->hide();
    LForm->addRow(FEditReason);
  }
  LLayout->addLayout(LForm);
  auto* LButtons = new QDialogButtonBox(this);
  FButtonOk = LButtons->addButton(QDialogButtonBox::Ok);
  FButtonOk->setObjectName(QStringLiteral("ButtonOk"));
  FButtonCancel = LButtons->addButton(QDialogButtonBox::Cancel);
  connect(LButtons, &QDialogButtonBox::accepted, this, [this] {
    // Asked again here, so a signal that arrives without a usable reason leaves the dialog open.
    if (!Reason().isEmpty()) accept();
  });
  connect(LButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(FEditReason, &QLineEdit::textChanged, this, &TvReason::Update);
  LLayout->addWidget(LButtons);
  Retranslate();
  if (FComboReason) FComboReason->setCurrentIndex(-1);
  Update();
  setMinimumWidth(480);
}

void TvReason::Retranslate() {
  setWindowTitle(QStringLiteral("Tavrin"));
  FLabelText->setText(FText);
  FLabelDetails->setText(tr("&Details:"));
  FEditReason->setAccessibleName(FComboReason ? tr("Details of the reason") : tr("Reason"));
  FButtonOk->setText(tr("OK"));
  FButtonCancel->setText(tr("Cancel"));
  if (FComboReason) {
    FLabelChoice->setText(tr("&Reason:"));
    FComboReason->setAccessibleName(tr("Reason"));
    // Clearing the list loses the choice, and filling an empty one selects its first entry, so the
    // position is kept and put back; -1 stays no choice.
    const int LWas = FComboReason->currentIndex();
    FComboReason->clear();
    FComboReason->addItems(ChangeReasonChoices());
    FComboReason->setPlaceholderText(tr("Choose a reason"));
    FComboReason->setCurrentIndex(LWas);
  }
  // Settles the placeholder after the refill: while the list is empty, index -1 equals count 0
  // minus 1 and would pass for "Other".
  Update();
}

QString TvReason::Reason() const {
  if (FComboReason) return ComposeChangeReason(FComboReason->currentIndex(), FEditReason->text());
  // Outer blanks go and inner runs shrink to one, so "  wrong   lot " becomes "wrong lot". Text
  // that EntryProblem objects to gives an empty result, as blanks alone do.
  const QString LReason = FEditReason->text().simplified();
  return EntryProblem(LReason).isEmpty() ? LReason : QString();
}

void TvReason::Update() {
  if (FComboReason) {
    // Words are what "Other" is; for the others they add detail.
    const bool LOther = FComboReason->currentIndex() == FComboReason->count() - 1;
    FEditReason->setPlaceholderText(LOther ? tr("Required: say what happened") : tr("Optional"));
  }
  FButtonOk->setEnabled(!Reason().isEmpty());
}
