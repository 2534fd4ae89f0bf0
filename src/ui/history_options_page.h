// The run history's part of the Options: where the history is kept (this
// computer, or a PostgreSQL database the lab shares) and how many valid runs
// of a kit batch its QC targets come from.
#pragma once

#include "core/history/store_config.h"

#include <QWidget>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

class TvHistoryOptions : public QWidget {
  Q_OBJECT
 public:
  explicit TvHistoryOptions(QWidget* AParent = nullptr);
  // The settings as entered.
  TStoreConfig Config() const;
  // Stores the settings; false, with the reason shown and nothing stored,
  // when they cannot be used.
  bool Apply();
  // Tries to open the store as entered and says how it went.
  void TestConnection();

  QRadioButton* RadioLocal() const { return FLocal; }
  QRadioButton* RadioShared() const { return FShared; }
  QLineEdit* EditHost() const { return FHost; }
  QSpinBox* EditPort() const { return FPort; }
  QLineEdit* EditDatabase() const { return FDatabase; }
  QLineEdit* EditUser() const { return FUser; }
  QLineEdit* EditOptions() const { return FOptions; }
  QSpinBox* EditBaseline() const { return FBaseline; }
  QLineEdit* EditAnchorFolder() const { return FAnchorFolder; }
  QLabel* TestResult() const { return FTestResult; }

 protected:
  void changeEvent(QEvent* AEvent) override;

 private:
  void Retranslate();
  void UpdateEnabled();
  QGroupBox* FGroup;
  QRadioButton* FLocal;
  QRadioButton* FShared;
  QLabel* FLocalPath;
  QLabel* FCaptions[7];
  QLineEdit* FHost;
  QSpinBox* FPort;
  QLineEdit* FDatabase;
  QLineEdit* FUser;
  QLineEdit* FOptions;
  QLabel* FNoPassword;
  QSpinBox* FBaseline;
  QLineEdit* FAnchorFolder;
  QPushButton* FButtonAnchorFolder;
  QPushButton* FButtonTest;
  QLabel* FTestResult;
};
