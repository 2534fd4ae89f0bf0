// "About Tavrin": the product and its version.
#pragma once

#include "ui/view_base.h"

class QLabel;
class QPushButton;

class TvAbout : public TvDlg {
  Q_OBJECT
 public:
  explicit TvAbout(QWidget* AParent = nullptr);
  static void Open(QWidget* AParent = nullptr);
  // "1.1 (Release: 5,Build: 62)" for 1.1.5.62; "1.1" for 1.1.5.
  static QString VersionText(const QString& AFileVersion);
  QLabel* LabelVer() const { return FLabelVer; }

 private:
  void Retranslate() override;
  QLabel* FLabelVer;
  QPushButton* FButtonOk;
};
