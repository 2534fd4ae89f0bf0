// The "Laboratory system" page of the options: where the result messages go
// (a folder the receiver watches, or MLLP over TCP), the names in their
// header, and the laboratory's codes. Nothing secret is asked for or kept.
#pragma once

#include "core/lis/hl7_message.h"
#include "core/settings/options.h"
#include "ui/view_base.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;

class TvLisOptions : public TvForm {
  Q_OBJECT
 public:
  explicit TvLisOptions(QWidget* AParent = nullptr);

  // Fills the page from the options.
  void Load(TsvcOption::TLisDelivery AHow, const THl7Settings& ASettings);
  // What the page holds; an empty text when it may be stored, else why not
  // (and the offending field has the focus).
  QString Check();
  TsvcOption::TLisDelivery Delivery() const;
  THl7Settings Settings() const;

  QRadioButton* RadioFolder() const { return FRadioFolder; }
  QRadioButton* RadioMllp() const { return FRadioMllp; }
  QLineEdit* EditFolder() const { return FEditFolder; }
  QLineEdit* EditHost() const { return FEditHost; }
  QSpinBox* SpinPort() const { return FSpinPort; }
  QSpinBox* SpinTimeout() const { return FSpinTimeout; }
  QLineEdit* EditSendingApplication() const { return FHeader[0]; }
  QTableWidget* Codes() const { return FCodes; }

 private:
  void Retranslate() override;
  void UpdateEnabled();
  QGroupBox* FGroupDelivery;
  QRadioButton* FRadioFolder;
  QRadioButton* FRadioMllp;
  QLabel* FLabelFolder;
  QLineEdit* FEditFolder;
  QPushButton* FButtonBrowse;
  QLabel* FLabelHost;
  QLineEdit* FEditHost;
  QLabel* FLabelPort;
  QSpinBox* FSpinPort;
  QLabel* FLabelTimeout;
  QSpinBox* FSpinTimeout;
  QGroupBox* FGroupHeader;
  QLabel* FHeaderLabels[4];
  QLineEdit* FHeader[4];  // sending application, sending facility, receiving application, receiving facility
  QGroupBox* FGroupCodes;
  QTableWidget* FCodes;
};
