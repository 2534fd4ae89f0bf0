// "Tavrin Option": the language and the date order, where the results go
// to the laboratory information system, and where the run history is kept.
#pragma once

#include "core/settings/localisation.h"
#include "ui/view_base.h"

class QPushButton;
class QStackedWidget;
class QTabBar;
class TvI18n;
class TvLisOptions;
class TvHistoryOptions;

class TvOption : public TvDlg {
  Q_OBJECT
 public:
  // The pages, in tab order.
  enum TPage { pgLanguage = 0, pgLis = 1, pgHistory = 2 };
  explicit TvOption(QWidget* AParent = nullptr);
  // Shows the dialog modally, on page APage.
  static void Open(QWidget* AParent = nullptr, TPage APage = pgLanguage);
  TvI18n* I18n() const { return FI18n; }
  TvLisOptions* Lis() const { return FLis; }
  TvHistoryOptions* HistoryPage() const { return FHistory; }
  QTabBar* Pages() const { return FPages; }
  QPushButton* ButtonOk() const { return FButtonOk; }
  QPushButton* ButtonCancel() const { return FButtonCancel; }

 private:
  void Retranslate() override;
  TCultureInfo FCulture;
  int FDateFmtIdx = 0;
  QTabBar* FPages;
  QStackedWidget* FStack;
  TvI18n* FI18n;
  TvLisOptions* FLis;
  TvHistoryOptions* FHistory;
  QPushButton* FButtonOk;
  QPushButton* FButtonCancel;
};
