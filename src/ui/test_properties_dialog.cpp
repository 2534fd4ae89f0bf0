/*
 * Builds a modal dialog around the shared property fields and saves them when the user confirms. A
 * text change runs UpdateCreate, which enables the OK button once the fields report that they are
 * filled. A click on that button stores the fields and closes the dialog if Guarded returns true,
 * and Open turns the outcome into true or false. Nothing here calls Fill, so a new dialog starts
 * with empty texts and the date the fields set themselves.
 */
#include "ui/test_properties_dialog.h"

#include "report/drawn_art.h"
#include "ui/dialogs.h"
#include "ui/test_properties_panel.h"

#include <QApplication>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TvTestPropertyDlg::TvTestPropertyDlg(QWidget* AParent) : TvDlg(AParent, staticMetaObject) {
  setObjectName(QStringLiteral("TvTestPropertyDlg"));
  resize(432, 267);
  auto* LLayout = new QVBoxLayout(this);
  LLayout->setContentsMargins(0, 0, 0, 0);
  LLayout->setSpacing(0);

  auto* LWhite = new QWidget(this);
  TvFramework::SetBackground(LWhite, Qt::white);
  auto* LWhiteLayout = new QHBoxLayout(LWhite);
  LWhiteLayout->setContentsMargins(14, 14, 20, 14);
  auto* LPicture = new QLabel(LWhite);
  LPicture->setPixmap(ArtPixmap(TArt::Property, 48));
  LPicture->setAlignment(Qt::AlignTop);
  LWhiteLayout->addWidget(LPicture);
  auto* LRight = new QVBoxLayout();
  FDescription = new QLabel(LWhite);
  FDescription->setWordWrap(true);
  LRight->addWidget(FDescription);
  LRight->addSpacing(8);
  FFields = new TPropertyFields(LWhite);
  auto* LForm = new QFormLayout();
  LForm->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
  LForm->setVerticalSpacing(6);
  LForm->addRow(FFields->LabelDate, FFields->DatePicker);
  LForm->addRow(FFields->LabelTestNum, FFields->EditTestNum);
  LForm->addRow(FFields->LabelBatchNum, FFields->EditBatchNum);
  LForm->addRow(FFields->LabelOperator, FFields->EditOperator);
  FFields->EditTestNum->setAlignment(Qt::AlignRight);
  FFields->EditBatchNum->setAlignment(Qt::AlignRight);
  LRight->addLayout(LForm);
  LRight->addStretch(1);
  LWhiteLayout->addLayout(LRight, 1);
  LLayout->addWidget(LWhite, 1);

  auto* LButtons = new QHBoxLayout();
  LButtons->setContentsMargins(8, 8, 8, 8);
  LButtons->addStretch(1);
  FButtonCreate = new QPushButton(this);
  FButtonCreate->setObjectName(QStringLiteral("ButtonCreate"));
  // Off at first because the texts start empty and no change signal has come yet.
  FButtonCreate->setEnabled(false);
  FButtonCreate->setDefault(true);
  FButtonCancel = new QPushButton(this);
  FButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
  LButtons->addWidget(FButtonCreate);
  LButtons->addWidget(FButtonCancel);
  LLayout->addLayout(LButtons);

  FFields->OnTextChanged = [this] { UpdateCreate(); };
  // The fields' event filter consumes Enter, so the default button does not see it and the click
  // is made here. The state is recomputed after the pending events have run, so the check uses the
  // texts as they then stand.
  FFields->OnEnter = [this] {
    QApplication::processEvents();
    UpdateCreate();
    if (FButtonCreate->isEnabled()) FButtonCreate->click();
  };
  // When Guarded returns false the dialog stays open with what was typed.
  connect(FButtonCreate, &QPushButton::clicked, this, [this] {
    if (TMessages::Guarded(this, [this] { FFields->Store(); })) accept();
  });
  connect(FButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
  FFields->EditTestNum->setFocus();
  Retranslate();
}

void TvTestPropertyDlg::Retranslate() {
  setWindowTitle(tr("Test property"));
  FDescription->setText(
      tr("Type the information of the test which contains Test Date, Test Number, Kit batch Number and an Operator."));
  FButtonCreate->setText(tr("&OK"));
  FButtonCancel->setText(tr("&Cancel"));
  FFields->Retranslate();
}

void TvTestPropertyDlg::UpdateCreate() { FButtonCreate->setEnabled(FFields->AllFilled()); }

// exec() blocks until the dialog closes, so it can live on the stack; Cancel and Escape both end
// in reject() and give false.
bool TvTestPropertyDlg::Open(QWidget* AParent) {
  TvTestPropertyDlg LDialog(AParent);
  return LDialog.exec() == QDialog::Accepted;
}
