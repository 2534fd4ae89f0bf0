// The test properties: run date, run number, kit batch number and operator.
// The side panel shows and changes the current ones; the dialog
// (v.testPropertyDlg) asks for them for a new test.
#pragma once

#include "ui/view_base.h"

#include <functional>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// The four fields both views edit.
class TPropertyFields : public QObject {
  Q_OBJECT
 public:
  explicit TPropertyFields(QWidget* AParent);
  QDateEdit* DatePicker;
  QLineEdit* EditTestNum;
  QLineEdit* EditBatchNum;
  QLineEdit* EditOperator;
  QLabel* LabelDate;
  QLabel* LabelTestNum;
  QLabel* LabelBatchNum;
  QLabel* LabelOperator;

  void Retranslate();
  // The current properties into the fields (today's date when there is none).
  void Fill();
  // All three texts given (blanks count).
  bool AllFilled() const;
  // Stores the fields through the container, keeping its other values.
  void Store() const;
  // Enter in one of the three edits.
  std::function<void()> OnEnter;
  std::function<void()> OnTextChanged;

 protected:
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
};

class TvTestProperty : public TvForm {
  Q_OBJECT
 public:
  explicit TvTestProperty(QWidget* AParent = nullptr);
  void Initialize();
  std::function<void()> OnCloseClick;
  TPropertyFields* Fields() const { return FFields; }
  QPushButton* ButtonSave() const { return FButtonSave; }
  QToolButton* ButtonClose() const { return FButtonClose; }

 private:
  void Retranslate() override;
  void UpdateSave();
  TPropertyFields* FFields;
  QLabel* FTitle;
  QToolButton* FButtonClose;
  QPushButton* FButtonSave;
};
