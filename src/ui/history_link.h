// The main window's link to the run history: it observes the open test and
// records every change of it and every release of its results in the audit
// trail, records each new run and shows the run's QC trend beside its own QC,
// and tells the user once when the store cannot be reached (everything is
// kept and sent later). It never calls the window back.
#pragma once

#include "core/history/history_recorder.h"
#include "core/plate/plate.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <memory>
#include <optional>

class QLabel;
class QStatusBar;
class TTestDocument;
class TvCalcStd;

class TvHistoryLink : public QObject {
  Q_OBJECT
 public:
  // ADocument: the test whose life is recorded; AStatusBar gets the
  // store's state; AStd shows the trend of a run.
  TvHistoryLink(QWidget* AWindow, TTestDocument* ADocument, QStatusBar* AStatusBar, TvCalcStd* AStd);
  ~TvHistoryLink() override;

  // The recorder of the store chosen in Options, made again when the choice
  // changes.
  THistoryRecorder* Recorder() const { return FRecorder.get(); }
  void Reconfigure();

  // The creation of the test the window starts with (later ones come from
  // the document).
  void NewTest();
  void Exported(const QString& AWhat, const QString& AFileName);
  // The trend beside the run's QC again, in the language now chosen.
  void Retranslate();
  // The QC trend check of the results on screen, once it came back.
  const std::optional<TTrendCheck>& ShownCheck() const { return FShownCheck; }
  // The trend texts of the results on screen.
  const QStringList& TrendTexts() const { return FTrend; }
  // Completes an event with the test it belongs to and hands it on.
  void Record(TAuditEvent AEvent);
  // AEvent with the open test's session, identity and file.
  TAuditEvent Stamped(TAuditEvent AEvent) const;
  // What the change from ABefore to AAfter was, for the trail: the action
  // and its details ("B3: 0.512 -> 0.521").
  static QPair<QString, QString> Describe(const TPlateSnapshot& ABefore, const TPlateSnapshot& AAfter);

 private:
  // The document's events.
  void Opened(const QString& AFileName);
  void Saved(const QString& AFileName);
  void Changed(const TPlateSnapshot& ABefore, const TPlateSnapshot& AAfter, const QString& AReason);
  void UndoRedo(bool AUndo, const QString& AStep, const TPlateSnapshot& AFrom, const TPlateSnapshot& ATo,
                const QString& AReason);
  // After Calculate: a new run is recorded with its event; the run of an
  // opened test is only checked. Either way its trend check is shown when it
  // comes back.
  void Calculated(bool ANewRun);
  // The results are gone: so is their trend.
  void ResultsDiscarded();
  void ShowTrend(const TTrendCheck& ACheck);
  void StoreDown(const QString& AReason);
  void StoreBack(int ASent);
  void NotKept(const QString& AReason);
  QString TestId() const;

  QPointer<QWidget> FWindow;
  TTestDocument* FDocument;
  TvCalcStd* FStd;
  QLabel* FStoreState;
  class QTimer* FBackShown;
  std::unique_ptr<THistoryRecorder> FRecorder;
  QStringList FTrend;
  std::optional<TTrendCheck> FShownCheck;  // the check whose trend is shown
  int FCalculation = 0;  // a trend that comes back for an older calculation is not shown
};
