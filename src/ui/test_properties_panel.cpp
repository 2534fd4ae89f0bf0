/*
 * Moves the run date, run number, kit batch number and operator between the raw data container and
 * a set of edit widgets, and shows them in a side panel. TPropertyFields creates the widgets on
 * the parent it is given but leaves the layout to its host, and it reports typing and Enter
 * through two callbacks that the host sets. In the panel those callbacks keep the save button in
 * step with the texts. The panel shows the container's values after Initialize; before that it has
 * today's date and empty texts.
 */
#include "ui/test_properties_panel.h"

#include "ui/dialogs.h"
#include "core/plate/plate.h"
#include "core/services.h"

#include <QDateEdit>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TPropertyFields::TPropertyFields(QWidget* AParent) : QObject(AParent) {
  DatePicker = new QDateEdit(AParent);
  DatePicker->setObjectName(QStringLiteral("DatePicker"));
  DatePicker->setCalendarPopup(true);
  DatePicker->setDisplayFormat(FormatSettings().DisplayDateFormat);
  DatePicker->setDate(QDate::currentDate());
  EditTestNum = new QLineEdit(AParent);
  EditTestNum->setObjectName(QStringLiteral("EditTestNum"));
  EditBatchNum = new QLineEdit(AParent);
  EditBatchNum->setObjectName(QStringLiteral("EditBatchNum"));
  EditOperator = new QLineEdit(AParent);
  EditOperator->setObjectName(QStringLiteral("EditOperator"));
  LabelDate = new QLabel(AParent);
  LabelTestNum = new QLabel(AParent);
  LabelBatchNum = new QLabel(AParent);
  LabelOperator = new QLabel(AParent);
  LabelTestNum->setBuddy(EditTestNum);
  LabelBatchNum->setBuddy(EditBatchNum);
  LabelOperator->setBuddy(EditOperator);
  LabelDate->setBuddy(DatePicker);
  // The date picker is left out: AllFilled does not depend on it, and changing the date calls no
  // callback.
  for (QLineEdit* LEdit : {EditTestNum, EditBatchNum, EditOperator}) {
    LEdit->installEventFilter(this);
    connect(LEdit, &QLineEdit::textChanged, this, [this] {
      if (OnTextChanged) OnTextChanged();
    });
  }
  Retranslate();
}

void TPropertyFields::Retranslate() {
  LabelDate->setText(tr("Test Date:"));
  LabelTestNum->setText(tr("&Test Number:"));
  LabelBatchNum->setText(tr("&Kit Batch Number:"));
  LabelOperator->setText(tr("O&perator:"));
  DatePicker->setToolTip(tr("select a date"));
  DatePicker->setDisplayFormat(FormatSettings().DisplayDateFormat);
}

// setText emits textChanged when a text really changes, so OnTextChanged may run up to three times
// while the fields are partly filled.
void TPropertyFields::Fill() {
  // In the order the user chose, which may have changed since.
  DatePicker->setDisplayFormat(FormatSettings().DisplayDateFormat);
  const TRawdataContainer& LData = GetRawdata();
  const TGeneralInfo LInfo = LData.Properties();
  const bool LHas = LData.HasProperties();
  // A run date of 0 or less counts as not set and shows as today, even when the container has
  // properties.
  DatePicker->setDate(LHas && LInfo.RunDate() > 0 ? DayNumberToDate(LInfo.RunDate()) : QDate::currentDate());
  EditTestNum->setText(LHas ? LInfo.RunNumber() : QString());
  EditBatchNum->setText(LHas ? LInfo.KitBatchNumber() : QString());
  EditOperator->setText(LHas ? LInfo.Operator() : QString());
}

bool TPropertyFields::AllFilled() const {
  return !EditTestNum->text().isEmpty() && !EditBatchNum->text().isEmpty() && !EditOperator->text().isEmpty();
}

// Does not check the texts itself; both hosts reach it through a button that is enabled only while
// AllFilled holds.
void TPropertyFields::Store() const {
  TRawdataContainer& LData = GetRawdata();
  TGeneralInfo LInfo = LData.Properties();
  LInfo.SetRunDate(DateToDayNumber(DatePicker->date()));
  LInfo.SetRunNumber(EditTestNum->text());
  LInfo.SetKitBatchNumber(EditBatchNum->text());
  LInfo.SetOperator(EditOperator->text());
  LData.AssignProperties(LInfo);
}

bool TPropertyFields::eventFilter(QObject* AWatched, QEvent* AEvent) {
  if (AEvent->type() == QEvent::KeyPress) {
    const int LKey = static_cast<QKeyEvent*>(AEvent)->key();
    // Returning true keeps the key from the edit and from a dialog's default button, so Enter acts
    // once. Without OnEnter the key takes Qt's usual path.
    if ((LKey == Qt::Key_Return || LKey == Qt::Key_Enter) && OnEnter) {
      OnEnter();
      return true;
    }
  }
  return QObject::eventFilter(AWatched, AEvent);
}

TvTestProperty::TvTestProperty(QWidget* AParent) : TvForm(AParent, staticMetaObject) {
  setObjectName(QStringLiteral("vTestProperty"));
  TvFramework::SetBackground(this, QColor(0xDF, 0xDF, 0xDF));
  auto* LLayout = new QVBoxLayout(this);
  LLayout->setContentsMargins(8, 4, 8, 8);
  LLayout->setSpacing(4);

  LLayout->addLayout(TvFramework::CreatePanelTitle(this, FTitle, FButtonClose));

  FButtonSave = new QPushButton(this);
  FButtonSave->setObjectName(QStringLiteral("ButtonSave"));
  FButtonSave->setMinimumSize(121, 25);
  FButtonSave->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  FButtonSave->setEnabled(false);
  LLayout->addWidget(FButtonSave);
  LLayout->addSpacing(8);

  FFields = new TPropertyFields(this);
  // Top to bottom, each label directly above its field.
  for (QWidget* w : std::initializer_list<QWidget*>{FFields->LabelDate, FFields->DatePicker, FFields->LabelTestNum,
                                                    FFields->EditTestNum, FFields->LabelBatchNum, FFields->EditBatchNum,
                                                    FFields->LabelOperator, FFields->EditOperator})
    LLayout->addWidget(w);
  LLayout->addStretch(1);

  FFields->OnTextChanged = [this] { UpdateSave(); };
  FFields->OnEnter = [this] {
    UpdateSave();
    if (FButtonSave->isEnabled()) FButtonSave->click();
  };
  // Guarded's result is not used, as the panel stays open either way.
  connect(FButtonSave, &QPushButton::clicked, this, [this] { TMessages::Guarded(this, [this] { FFields->Store(); }); });
  connect(FButtonClose, &QToolButton::clicked, this, [this] {
    if (OnCloseClick) OnCloseClick();
  });
  Retranslate();
}

void TvTestProperty::Retranslate() {
  FTitle->setText(tr("Test Property"));
  FButtonSave->setText(tr("Save to change"));
  FFields->Retranslate();
}

void TvTestProperty::UpdateSave() { FButtonSave->setEnabled(FFields->AllFilled()); }

// UpdateSave is called directly because Fill emits no signal for texts that stay the same, for
// example when all three were and remain empty.
void TvTestProperty::Initialize() {
  FFields->Fill();
  UpdateSave();
}
