// The language and date order picker, embedded in the options dialog.
#pragma once

#include "ui/view_base.h"

#include <functional>

class QComboBox;
class QLabel;

// Drop-down helpers shared with the report dialog.
void FitDropDownWidth(QComboBox* ACombo);
void FitDropDownCount(QComboBox* ACombo, int ALimit);

class TvI18n : public TvForm {
  Q_OBJECT
 public:
  explicit TvI18n(QWidget* AParent = nullptr);
  std::function<void()> OnEnter;
  QComboBox* ComboLang() const { return FComboLang; }
  QComboBox* ComboDateFmt() const { return FComboDateFmt; }
  void FillDateFmts();

 protected:
  void showEvent(QShowEvent* AEvent) override;
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

 private:
  void Retranslate() override;
  void FillLanguages();
  QLabel* FLabelLang;
  QLabel* FLabelDate;
  QComboBox* FComboLang;
  QComboBox* FComboDateFmt;
  QWidget* FActiveCtrl = nullptr;
  bool FFilling = false;
};
