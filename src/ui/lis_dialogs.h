// Results to the laboratory information system from the window: the sending
// itself, on a worker thread behind a modal progress dialog so the window
// keeps painting, and "Sent to LIS", the outcome of each subject.
#pragma once

#include "core/results/hl7_run.h"
#include "ui/view_base.h"

class QLabel;
class QPushButton;
class QTreeWidget;

class TvLisReport : public TvDlg {
  Q_OBJECT
 public:
  // ATarget: where the messages went, as the operator set it (a folder, or
  // host:port).
  TvLisReport(QWidget* AParent, const THl7DeliveryReport& AReport, const QString& ARunNumber,
              const QString& ATarget);
  static void Open(QWidget* AParent, const THl7DeliveryReport& AReport, const QString& ARunNumber,
                   const QString& ATarget);

  // Delivers ARun with the time-out of ASettings while a modal progress
  // dialog shows; returns when the delivery is done.
  static THl7DeliveryReport Deliver(QWidget* AParent, const THl7Run& ARun, const THl7Settings& ASettings,
                                    THl7Delivery AHow, const QString& ALogPath, const QString& ATarget,
                                    THl7SendMode AMode = THl7SendMode::All);

  QTreeWidget* Outcomes() const { return FOutcomes; }
  QLabel* Counts() const { return FCounts; }
  QPushButton* ButtonClose() const { return FButtonClose; }
  // "Sent", "Refused", "Not sent" in the program's language.
  static QString OutcomeText(THl7Outcome AOutcome);

 private:
  void Retranslate() override;
  const THl7DeliveryReport& FReport;
  QString FRunNumber;
  QString FTarget;
  QLabel* FHeading;
  QLabel* FCounts;
  QLabel* FRefusal;
  QTreeWidget* FOutcomes;
  QPushButton* FButtonClose;
};
