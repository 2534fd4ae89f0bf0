/*
 * Sends a run's results to the laboratory system while a progress window is up, and shows what
 * became of each subject. Deliver runs the sending on a worker thread, waits for it in a local
 * event loop and returns the report; Open then takes such a report and shows it in a modal dialog.
 * The dialog's constructor makes one row per subject, with its colour and tooltip, and Retranslate
 * writes the translated texts into those rows by index, so rows and subjects must stay in the same
 * order.
 */
#include "ui/lis_dialogs.h"

#include "report/drawn_art.h"

#include <QCloseEvent>
#include <QDir>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QThread>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>

namespace {

// The values are the column positions in the outcome list, so their order must match the header
// labels set in Retranslate, and their number the column count.
enum TColumn { colSubject, colOutcome, colDetail };

// The progress of a delivery cannot be cancelled halfway -- a message on
// the wire is either acknowledged or runs into the time-out -- so neither
// Esc nor the window's close button ends it.
class TDeliveryProgress : public QProgressDialog {
 public:
  using QProgressDialog::QProgressDialog;

 protected:
  void keyPressEvent(QKeyEvent* AEvent) override {
    // Escape has to stop here, because the base dialog would take it as a cancel.
    if (AEvent->key() == Qt::Key_Escape) return;
    QProgressDialog::keyPressEvent(AEvent);
  }
  // Deliver takes the window down with hide(), which sends no close event and so is not held up by
  // this.
  void closeEvent(QCloseEvent* AEvent) override { AEvent->ignore(); }
};

}  // namespace

TvLisReport::TvLisReport(QWidget* AParent, const THl7DeliveryReport& AReport, const QString& ARunNumber,
                         const QString& ATarget)
    : TvDlg(AParent, staticMetaObject), FReport(AReport), FRunNumber(ARunNumber), FTarget(ATarget) {
  setObjectName(QStringLiteral("TvLisReport"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  auto* LLayout = new QVBoxLayout(this);
  LLayout->setContentsMargins(0, 0, 0, 0);
  LLayout->setSpacing(0);
  auto* LWhite = new QWidget(this);
  TvFramework::SetBackground(LWhite, Qt::white);
  auto* LWhiteLayout = new QHBoxLayout(LWhite);
  LWhiteLayout->setContentsMargins(14, 14, 14, 10);
  auto* LPicture = new QLabel(LWhite);
  LPicture->setPixmap(ArtPixmap(TArt::SendLis, 48));
  LPicture->setAlignment(Qt::AlignTop);
  LWhiteLayout->addWidget(LPicture);
  auto* LRight = new QVBoxLayout();
  LRight->setSpacing(6);
  FHeading = new QLabel(LWhite);
  FHeading->setObjectName(QStringLiteral("LabelHeading"));
  FHeading->setWordWrap(true);
  // Plain text keeps a run number or target containing characters such as < from being read as
  // markup.
  FHeading->setTextFormat(Qt::PlainText);
  LRight->addWidget(FHeading);
  FCounts = new QLabel(LWhite);
  FCounts->setObjectName(QStringLiteral("LabelCounts"));
  QFont LBold = FCounts->font();
  LBold.setBold(true);
  FCounts->setFont(LBold);
  LRight->addWidget(FCounts);
  FRefusal = new QLabel(LWhite);
  FRefusal->setObjectName(QStringLiteral("LabelRefusal"));
  FRefusal->setWordWrap(true);
  FRefusal->setTextFormat(Qt::PlainText);
  FRefusal->setStyleSheet(QStringLiteral("color: #C62828;"));
  // Whether the refusal shows is settled once, here; Retranslate writes its text either way, even
  // when there is no reason to show.
  FRefusal->setVisible(!FReport.RunRefusal.isEmpty());
  LRight->addWidget(FRefusal);
  FOutcomes = new QTreeWidget(LWhite);
  FOutcomes->setObjectName(QStringLiteral("ListOutcomes"));
  FOutcomes->setRootIsDecorated(false);
  FOutcomes->setColumnCount(3);
  FOutcomes->setWordWrap(true);
  FOutcomes->header()->setStretchLastSection(true);
  FOutcomes->header()->setSectionResizeMode(colSubject, QHeaderView::ResizeToContents);
  FOutcomes->header()->setSectionResizeMode(colOutcome, QHeaderView::ResizeToContents);
  for (const THl7SubjectOutcome& LOutcome : FReport.Subjects) {
    auto* LItem = new QTreeWidgetItem(FOutcomes);
    LItem->setText(colSubject, LOutcome.SubjectID);
    // The receiver's or the system's own words, on one line.
    QString LDetail = LOutcome.Reason;
    LDetail.replace(QLatin1Char('\n'), QLatin1Char(' '));
    LItem->setToolTip(colDetail, TvFramework::WrappedTip(LDetail));
    // Hl7Delivered is asked first and gives green; of the outcomes left, Refused is red and the
    // others are amber.
    const QColor LColour = Hl7Delivered(LOutcome.Outcome)             ? QColor(0x2E, 0x7D, 0x32)
                           : LOutcome.Outcome == THl7Outcome::Refused ? QColor(0xC6, 0x28, 0x28)
                                                                      : QColor(0xB2, 0x6A, 0x00);
    LItem->setForeground(colOutcome, LColour);
  }
  LRight->addWidget(FOutcomes, 1);
  LWhiteLayout->addLayout(LRight, 1);
  LLayout->addWidget(LWhite, 1);

  auto* LButtons = new QHBoxLayout();
  LButtons->setContentsMargins(8, 8, 8, 8);
  LButtons->addStretch(1);
  FButtonClose = new QPushButton(this);
  FButtonClose->setObjectName(QStringLiteral("ButtonClose"));
  FButtonClose->setDefault(true);
  LButtons->addWidget(FButtonClose);
  LLayout->addLayout(LButtons);
  connect(FButtonClose, &QPushButton::clicked, this, &QDialog::accept);
  // Must come after the rows are made, since it fills them, and before the resize, so that the
  // size hint is taken with the texts in place.
  Retranslate();
  resize(std::max(620, sizeHint().width()), 420);
}

QString TvLisReport::OutcomeText(THl7Outcome AOutcome) {
  switch (AOutcome) {
    case THl7Outcome::Sent: return tr("Sent");
    case THl7Outcome::Received: return tr("Received");
    case THl7Outcome::Refused: return tr("Refused");
    case THl7Outcome::NotSent: return tr("Not sent");
    case THl7Outcome::Unknown: return tr("Delivery unknown");
  }
  // Reached only by a value outside the cases above, which then shows as an empty cell.
  return {};
}

void TvLisReport::Retranslate() {
  setWindowTitle(tr("Sent to LIS"));
  // Both values go into one arg() call, so a "%2" inside the run number is not itself replaced by
  // the target.
  FHeading->setText(tr("Results of test %1 to %2").arg(FRunNumber, FTarget));
  QString LCounts = tr("Sent: %1    Refused: %2    Not sent: %3")
                        .arg(FReport.Count(THl7Outcome::Sent))
                        .arg(FReport.Count(THl7Outcome::Refused))
                        .arg(FReport.Count(THl7Outcome::NotSent));
  // Received and unknown outcomes are added only when there are some: 5 sent, 1 refused and 2
  // received read "Sent: 5    Refused: 1    Not sent: 0    Received: 2".
  if (const qsizetype LReceived = FReport.Count(THl7Outcome::Received); LReceived > 0)
    LCounts += QStringLiteral("    ") + tr("Received: %1").arg(LReceived);
  if (const qsizetype LUnknown = FReport.Count(THl7Outcome::Unknown); LUnknown > 0)
    LCounts += QStringLiteral("    ") + tr("Delivery unknown: %1").arg(LUnknown);
  FCounts->setText(LCounts);
  FRefusal->setText(tr("Nothing was sent:") + QLatin1Char(' ') + FReport.RunRefusal);
  FOutcomes->setHeaderLabels({tr("Subject ID"), tr("Outcome"), tr("Details")});
  for (int i = 0; i < FReport.Subjects.size(); ++i) {
    const THl7SubjectOutcome& LOutcome = FReport.Subjects[i];
    QTreeWidgetItem* LItem = FOutcomes->topLevelItem(i);
    LItem->setText(colOutcome, OutcomeText(LOutcome.Outcome));
    QString LDetail;
    // A sent result shows its file path when it has one and the acknowledgement code otherwise.
    // Refused and unsent results get no lead text, so their reason stands alone.
    if (LOutcome.Outcome == THl7Outcome::Sent)
      LDetail = LOutcome.FileName.isEmpty() ? tr("accepted (%1)").arg(LOutcome.AckCode)
                                            : QDir::toNativeSeparators(LOutcome.FileName);
    else if (LOutcome.Outcome == THl7Outcome::Received)
      LDetail = tr("taken for processing (CA); the laboratory system checks it later");
    else if (LOutcome.Outcome == THl7Outcome::Unknown)
      LDetail =
          tr("sent, but no answer came: the laboratory system may have it. Send again the results "
             "that did not arrive: the same message goes, so it cannot be taken twice.");
    // The reason follows any lead text after a semicolon: code AA with the reason "late" gives
    // "accepted (AA); late".
    if (!LOutcome.Reason.isEmpty())
      LDetail += (LDetail.isEmpty() ? QString() : QStringLiteral("; ")) + LOutcome.Reason;
    // Done after the reason is joined on, so that line breaks in it are replaced too and the
    // detail stays on one line.
    LDetail.replace(QLatin1Char('\n'), QLatin1Char(' '));
    LItem->setText(colDetail, LDetail);
  }
  FButtonClose->setText(tr("&Close"));
}

void TvLisReport::Open(QWidget* AParent, const THl7DeliveryReport& AReport, const QString& ARunNumber,
                       const QString& ATarget) {
  TvLisReport LDialog(AParent, AReport, ARunNumber, ATarget);
  LDialog.exec();
}

// Blocks the caller until the delivery is over, yet events are still handled meanwhile. The
// worker's lambda holds references to LReport and the arguments, which is sound only because this
// method does not return before the thread has ended.
THl7DeliveryReport TvLisReport::Deliver(QWidget* AParent, const THl7Run& ARun, const THl7Settings& ASettings,
                                        THl7Delivery AHow, const QString& ALogPath, const QString& ATarget,
                                        THl7SendMode AMode) {
  THl7DeliveryReport LReport;
  // The delivery blocks on the network for up to the time-out per message;
  // it runs on its own thread while this one keeps the window painted.
  std::unique_ptr<QThread> LThread(
      QThread::create([&] { LReport = DeliverHl7Run(ARun, ASettings, AHow, ALogPath, AMode); }));
  // A range of 0 to 0 gives a busy bar with no percentage, as no progress is reported back from
  // the worker.
  TDeliveryProgress LProgress(tr("Sending the results of test %1 to %2 …").arg(ARun.RunNumber, ATarget),
                              QString(), 0, 0, AParent);
  LProgress.setWindowTitle(QStringLiteral("Tavrin"));
  // Blocks input to the parent window while the local loop runs, so the user cannot work in it
  // during the delivery.
  LProgress.setWindowModality(Qt::WindowModal);
  LProgress.setMinimumDuration(0);
  LProgress.setAutoClose(false);
  LProgress.setAutoReset(false);
  LProgress.setCancelButton(nullptr);
  QEventLoop LLoop;
  // Connected before the thread starts, so the signal cannot be missed. It is queued to this
  // thread, so even a delivery that ends before exec() is entered still ends the loop.
  QObject::connect(LThread.get(), &QThread::finished, &LLoop, &QEventLoop::quit);
  LThread->start();
  LProgress.show();
  LLoop.exec();
  // The finished signal comes shortly before the thread has really ended. Waiting makes LReport
  // complete before it is read, and keeps the QThread from being destroyed while still running,
  // which Qt treats as fatal.
  LThread->wait();
  LProgress.hide();
  return LReport;
}
