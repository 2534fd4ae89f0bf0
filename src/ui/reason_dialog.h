// A written reason: for an amendment, a change of a calculated test, an
// override, a changed target. Where the usual reasons are offered, the
// operator chooses one and may add words (words are needed for "Other");
// elsewhere the reason is the operator's words alone. OK stays disabled
// until there is a reason the trail can keep.
#pragma once

#include "ui/view_base.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TvReason : public TvDlg {
  Q_OBJECT
 public:
  // AText asks for the reason; AChoices: offer the usual reasons for a
  // change (see ChangeReasonChoices()).
  TvReason(QWidget* AParent, const QString& AText, bool AChoices);

  // The reason as the trail keeps it; empty while there is none.
  QString Reason() const;

  QComboBox* ComboReason() const { return FComboReason; }  // null without choices
  QLineEdit* EditReason() const { return FEditReason; }
  QPushButton* ButtonOk() const { return FButtonOk; }

 private:
  void Retranslate() override;
  void Update();

  QString FText;
  QLabel* FLabelText;
  QLabel* FLabelChoice = nullptr;
  QLabel* FLabelDetails;
  QComboBox* FComboReason = nullptr;
  QLineEdit* FEditReason;
  QPushButton* FButtonOk;
  QPushButton* FButtonCancel;
};
