// "Tavrin Option": the language and the date order.
#pragma once

#include "ui/view_base.h"
#include "core/settings/localisation.h"

class QPushButton;
class TvI18n;
class TvHistoryOptions;

class TvOption : public TvDlg {
  Q_OBJECT
 public:
  explicit TvOption(QWidget* AParent = nullptr);
  static void Open(QWidget* AParent = nullptr);
  TvI18n* I18n() const { return FI18n; }
  TvHistoryOptions* HistoryPage() const { return FHistory; }
  QPushButton* ButtonOk() const { return FButtonOk; }
  QPushButton* ButtonCancel() const { return FButtonCancel; }

 private:
  void Retranslate() override;
  TCultureInfo FCulture;
  int FDateFmtIdx = 0;
  TvI18n* FI18n;
  TvHistoryOptions* FHistory;
  QPushButton* FButtonOk;
  QPushButton* FButtonCancel;
};
