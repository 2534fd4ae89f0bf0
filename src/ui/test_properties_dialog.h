// The "Test property" dialog: asks for the properties of a new test.
#pragma once

#include "ui/view_base.h"

class QLabel;
class QPushButton;
class TPropertyFields;

class TvTestPropertyDlg : public TvDlg {
  Q_OBJECT
 public:
  explicit TvTestPropertyDlg(QWidget* AParent = nullptr);
  // Shows the dialog modally; true when it was closed with OK.
  static bool Open(QWidget* AParent = nullptr);
  TPropertyFields* Fields() const { return FFields; }
  QPushButton* ButtonCreate() const { return FButtonCreate; }

 private:
  void Retranslate() override;
  void UpdateCreate();
  TPropertyFields* FFields;
  QLabel* FDescription;
  QPushButton* FButtonCreate;
  QPushButton* FButtonCancel;
};
