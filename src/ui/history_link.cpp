/*
 * Turns what happens to the open test into audit events and run records and hands them to a
 * recorder. Document signals and direct calls build an event, which is stamped with session, test
 * and file before it goes on. A calculation sends its run together with a callback; the trend
 * check that comes back is shown in the standards view and its findings become the program-wide
 * trend notes. In the other direction, the recorder's signals drive the label in the status bar. A
 * file-wide pointer names the link that takes events from the global audit sink, and a calculation
 * counter turns away checks that come back too late.
 */
#include "ui/history_link.h"

#include "core/results/release.h"

#include "core/history/qc_trend.h"
#include "core/results/report_data.h"
#include "core/services.h"
#include "core/settings/options.h"
#include "document/test_document.h"
#include "ui/dialogs.h"
#include "ui/standards_view.h"
#include "ui/view_base.h"

#include <QLabel>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>

namespace {

// The window whose test the program's audit events belong to.
TvHistoryLink* GActive = nullptr;

// An empty side is spelled out, so a cleared value reads "0.512 -> (empty)" and not as a bare
// arrow. Both texts go into one arg call, so a "%1" typed into a value stays as it is.
QString Arrow(const QString& ABefore, const QString& AAfter) {
  auto LQuoted = [](const QString& AText) { return AText.isEmpty() ? QStringLiteral("(empty)") : AText; };
  return QStringLiteral("%1 -> %2").arg(LQuoted(ABefore), LQuoted(AAfter));
}

}  // namespace

// The label and the timer come first because Reconfigure hides the label, and the recorder's
// signals use both. The document is connected after Reconfigure, so its first signal already finds
// a recorder. AWindow is the QObject parent and deletes the link with itself.
TvHistoryLink::TvHistoryLink(QWidget* AWindow, TTestDocument* ADocument, QStatusBar* AStatusBar,
                             TvCalcStd* AStd)
    : QObject(AWindow), FWindow(AWindow), FDocument(ADocument), FStd(AStd) {
  FStoreState = new QLabel(AStatusBar);
  FStoreState->setObjectName(QStringLiteral("StatusHistory"));
  FStoreState->setStyleSheet(QStringLiteral("QLabel { color: #B00000; font-weight: bold; }"));
  // There is nothing to report yet: only the recorder's signals show the label.
  FStoreState->hide();
  AStatusBar->addPermanentWidget(FStoreState);
  FBackShown = new QTimer(this);
  FBackShown->setSingleShot(true);
  FBackShown->setInterval(10000);
  connect(FBackShown, &QTimer::timeout, FStoreState, &QWidget::hide);
  Reconfigure();
  connect(ADocument, &TTestDocument::Created, this, &TvHistoryLink::NewTest);
  connect(ADocument, &TTestDocument::Opened, this, &TvHistoryLink::Opened);
  connect(ADocument, &TTestDocument::Saved, this, &TvHistoryLink::Saved);
  // Releases and amendments, with who, when, what and why.
  connect(ADocument, &TTestDocument::Released, this,
          [this](const TReleaseState& ARelease, const QString& AOverride) {
            Record(TAuditEvent::Make(QString::fromLatin1(TAuditEvent::Release),
                                     ReleaseAuditText(ARelease, AOverride)));
          });
  connect(ADocument, &TTestDocument::Amended, this, [this](const QString& AReason) {
    Record(TAuditEvent::Make(QString::fromLatin1(TAuditEvent::Amend), QStringLiteral("reason: ") + AReason));
  });
  connect(ADocument, &TTestDocument::Reviewed, this, [this](const TReleaseState& ARelease) {
    Record(TAuditEvent::Make(QString::fromLatin1(TAuditEvent::Review), ReviewAuditText(ARelease)));
  });
  connect(ADocument, &TTestDocument::StepRecorded, this, &TvHistoryLink::Changed);
  connect(ADocument, &TTestDocument::PlateTaken, this, [this](const QString& ASource) {
    Record(TAuditEvent::Make(QString::fromLatin1(TAuditEvent::Import), ASource));
  });
  connect(ADocument, &TTestDocument::StepReplayed, this, &TvHistoryLink::UndoRedo);
  connect(ADocument, &TTestDocument::RunCalculated, this, &TvHistoryLink::Calculated);
  // Acts only when the document has no result left; new results are dealt with in Calculated.
  connect(ADocument, &TTestDocument::ResultsChanged, this, [this] {
    if (!FDocument->HasResult()) ResultsDiscarded();
  });
  GActive = this;
  // The lambda looks up GActive when it is called, not when it is set. It may therefore outlive
  // this link: once the destructor has cleared the pointer, an event is dropped and does not reach
  // a deleted object. With several links, the one made last takes the events.
  SetAuditSink([](const TAuditEvent& AEvent) {
    if (GActive) GActive->Record(AEvent);
  });
}

// A link that is no longer the active one leaves the pointer and the trend notes alone, since they
// now belong to the newer link.
TvHistoryLink::~TvHistoryLink() {
  if (GActive != this) return;
  GActive = nullptr;
  SetCurrentTrendNotes({});
}

// Builds the recorder from the options as they are now. Should a read fail, the values not yet
// assigned keep their defaults: a default store, 20 baseline runs and no anchor folder.
void TvHistoryLink::Reconfigure() {
  TStoreConfig LConfig;
  int LBaseline = 20;
  QString LAnchors;
  TMessages::Guarded(FWindow, [&] {
    LConfig = GetOption().HistoryStore();
    LBaseline = GetOption().QcBaselineRuns();
    LAnchors = GetOption().AnchorFolder();
  });
  // Emptied before the new recorder is made. Assigning straight away would build the new one while
  // the old one still held its entries.
  FRecorder.reset();  // sends or keeps what the old one had
  FStoreState->hide();
  FRecorder = std::make_unique<THistoryRecorder>(LConfig, THistoryRecorder::DefaultOutboxPath(LConfig),
                                                 LBaseline, LAnchors);
  // The head known so far came from the previous recorder; it stays empty until the new one
  // reports its first write.
  SetCurrentAuditHead({});
  // The old recorder's connections ended with it, so all of them have to be made again here.
  connect(FRecorder.get(), &THistoryRecorder::Written, this,
          [](const TAnchor& AHead) { SetCurrentAuditHead(AHead); });
  connect(FRecorder.get(), &THistoryRecorder::NotAnchored, this, [this](const QString& AReason) {
    TMessages::Error(FWindow,
                     tr("The release is in the audit trail, but its anchor could not be written to the "
                        "anchor folder:\n%1\n\nTell the person who looks after the audit trail.")
                         .arg(AReason));
  });
  connect(FRecorder.get(), &THistoryRecorder::StoreDown, this, &TvHistoryLink::StoreDown);
  connect(FRecorder.get(), &THistoryRecorder::NotKept, this, &TvHistoryLink::NotKept);
  connect(FRecorder.get(), &THistoryRecorder::StoreBack, this, &TvHistoryLink::StoreBack);
}

void TvHistoryLink::StoreDown(const QString& AReason) {
  // A "history is back" text may still be counting down. If the store fails again 4 seconds into
  // those ten, the timer would hide the new warning 6 seconds later.
  FBackShown->stop();
  FStoreState->setStyleSheet(QStringLiteral("QLabel { color: #B00000; font-weight: bold; }"));
  FStoreState->setText(tr("Run history offline – kept locally"));
  FStoreState->setToolTip(TvFramework::WrappedTip(AReason));
  FStoreState->show();
  // Said once for the outage; the status bar keeps saying it.
  TMessages::Information(FWindow,
                         tr("The run history cannot be reached:\n%1\n\nTavrin keeps working. Runs and audit "
                            "entries are kept on this computer and sent when the history is back.")
                             .arg(AReason));
}

// Worse than StoreDown: the entries now live in memory only, so the label changes its wording and
// the user gets an error, not just information.
void TvHistoryLink::NotKept(const QString& AReason) {
  FStoreState->setStyleSheet(QStringLiteral("QLabel { color: #B00000; font-weight: bold; }"));
  FStoreState->setText(tr("Run history offline – NOT kept"));
  FStoreState->setToolTip(TvFramework::WrappedTip(AReason));
  FStoreState->show();
  TMessages::Error(
      FWindow,
      tr("The run history cannot be reached, and this computer cannot keep its entries either:\n%1\n\n"
         "Runs and audit entries are held only until Tavrin is closed. Keep Tavrin open, and free "
         "space in your data folder or bring the history store back.")
          .arg(AReason));
}

void TvHistoryLink::StoreBack(int ASent) {
  // Said for a while in the same place, beside the test's properties (a
  // status bar message would hide them).
  FStoreState->setStyleSheet(QStringLiteral("QLabel { color: #1E6B1E; }"));
  FStoreState->setText(tr("The run history is back; %1 kept entries were sent.").arg(ASent));
  // Otherwise the reason for the outage would still pop up over the good news.
  FStoreState->setToolTip(QString());
  FStoreState->show();
  // Starting a running timer begins it anew, so a second recovery within ten seconds is shown for
  // its full time too.
  FBackShown->start();
}

// Reads the program's current plate, not the document. The result is empty as long as the plate
// has no properties, and the event then carries no test identity.
QString TvHistoryLink::TestId() const {
  const TGeneralInfo LInfo = GetRawdata().Properties();
  if (!GetRawdata().HasProperties()) return {};
  return QStringLiteral("%1 / %2 / %3").arg(LInfo.RunDateText(), LInfo.RunNumber(), LInfo.KitBatchNumber());
}

// Fills in only what is empty, so an event that already names its session, test or file keeps
// them.
TAuditEvent TvHistoryLink::Stamped(TAuditEvent AEvent) const {
  if (AEvent.Session.isEmpty()) AEvent.Session = FDocument->Session();
  if (AEvent.TestId.isEmpty()) AEvent.TestId = TestId();
  if (AEvent.TestFile.isEmpty()) AEvent.TestFile = FDocument->FileName();
  return AEvent;
}

// The way into the trail for all events built here but the one of a new calculation, which travels
// with its run. Without a recorder, as for a moment inside Reconfigure, the event is dropped.
void TvHistoryLink::Record(TAuditEvent AEvent) {
  if (FRecorder) FRecorder->Record(Stamped(std::move(AEvent)));
}

void TvHistoryLink::NewTest() {
  Record(TAuditEvent::Make(QString::fromLatin1(TAuditEvent::Create)));
}

// The hash ties the entry to the file's content: if it equals the one of an earlier save, the file
// was opened with the same bytes.
void TvHistoryLink::Opened(const QString& AFileName) {
  Record(TAuditEvent::Make(QString::fromLatin1(TAuditEvent::Open),
                           QStringLiteral("SHA-256 ") + FileSha256(AFileName)));
}

void TvHistoryLink::Saved(const QString& AFileName) {
  Record(TAuditEvent::Make(QString::fromLatin1(TAuditEvent::Save),
                           QStringLiteral("SHA-256 ") + FileSha256(AFileName)));
}

// The snapshots decide what kind of change it was, and each kind has its own wording. The details
// are not translated, so the trail reads the same in whichever language the program runs.
QPair<QString, QString> TvHistoryLink::Describe(const TPlateSnapshot& ABefore, const TPlateSnapshot& AAfter) {
  const TPlateSnapshot::TChange LChange = AAfter.ChangeFrom(ABefore);
  switch (LChange.Kind) {
    // The empty action tells Changed to record nothing.
    case TPlateSnapshot::TChange::ckNone: return {};
    case TPlateSnapshot::TChange::ckValue:
      return {QString::fromLatin1(TAuditEvent::EditValue),
              QStringLiteral("%1: %2").arg(
                  WellName(LChange.c, LChange.r),
                  Arrow(ABefore.Value(LChange.c, LChange.r), AAfter.Value(LChange.c, LChange.r)))};
    case TPlateSnapshot::TChange::ckValues:
    // Both kinds list each well that differs, column by column, and differ only in their heading.
    case TPlateSnapshot::TChange::ckPlate: {
      QStringList LWells;
      for (int c = 0; c < PlateCols; ++c)
        for (int r = 0; r < PlateRows; ++r)
          if (ABefore.Value(c, r) != AAfter.Value(c, r))
            LWells << QStringLiteral("%1: %2").arg(WellName(c, r),
                                                   Arrow(ABefore.Value(c, r), AAfter.Value(c, r)));
      const QString LHead = LChange.Kind == TPlateSnapshot::TChange::ckPlate
                                ? QStringLiteral("plate replaced")
                                : QStringLiteral("values changed");
      // The wells are filled in last, so a "%1" within a value cannot be taken for a placeholder
      // by a later arg. A plate replaced by one with equal values gives "plate replaced (0
      // wells)", without the colon.
      return {
          QString::fromLatin1(TAuditEvent::EditValues),
          QStringLiteral("%1 (%2 wells)%3%4")
              .arg(LHead)
              .arg(LWells.size())
              .arg(LWells.isEmpty() ? QString() : QStringLiteral(": "), LWells.join(QStringLiteral("; ")))};
    }
    case TPlateSnapshot::TChange::ckNames: {
      const QMap<int, QString> LOld = ABefore.Names();
      const QMap<int, QString> LNew = AAfter.Names();
      QStringList LChanges;
      // Compares the subjects found in both snapshots. Keys count from 0 and the text from 1, so
      // key 4 is written as "subject 5".
      for (auto i = LNew.cbegin(); i != LNew.cend(); ++i)
        if (LOld.contains(i.key()) && LOld.value(i.key()) != i.value())
          LChanges
              << QStringLiteral("subject %1: %2").arg(i.key() + 1).arg(Arrow(LOld.value(i.key()), i.value()));
      return {QString::fromLatin1(TAuditEvent::Names), LChanges.join(QStringLiteral("; "))};
    }
    case TPlateSnapshot::TChange::ckProperties: {
      const TGeneralInfo A = ABefore.Properties();
      const TGeneralInfo B = AAfter.Properties();
      QStringList LChanges;
      const QList<std::tuple<const char*, QString, QString>> LFields = {
          {"run date", A.RunDateText(), B.RunDateText()},
          {"run number", A.RunNumber(), B.RunNumber()},
          {"kit batch", A.KitBatchNumber(), B.KitBatchNumber()},
          {"operator", A.Operator(), B.Operator()}};
      for (const auto& [LName, LOld, LNew] : LFields)
        if (LOld != LNew)
          LChanges << QStringLiteral("%1: %2").arg(QString::fromLatin1(LName), Arrow(LOld, LNew));
      return {QString::fromLatin1(TAuditEvent::Properties), LChanges.join(QStringLiteral("; "))};
    }
    // Leaves the switch for the return below. There is no default case, so a compiler that checks
    // enum switches can point out a kind added later.
    case TPlateSnapshot::TChange::ckLayout: break;
  }
  return {QString::fromLatin1(TAuditEvent::Layout), QStringLiteral("standards and subjects laid out anew")};
}

namespace {

// A change's detail, and why it was made when a reason was asked.
QString WithReason(const QString& ADetail, const QString& AReason) {
  return AReason.isEmpty() ? ADetail : ADetail + QStringLiteral("; reason: ") + AReason;
}

}  // namespace

void TvHistoryLink::Changed(const TPlateSnapshot& ABefore, const TPlateSnapshot& AAfter,
                            const QString& AReason) {
  const auto [LAction, LDetail] = Describe(ABefore, AAfter);
  if (!LAction.isEmpty()) Record(TAuditEvent::Make(LAction, WithReason(LDetail, AReason)));
}

void TvHistoryLink::UndoRedo(bool AUndo, const QString& AStep, const TPlateSnapshot& AFrom,
                             const TPlateSnapshot& ATo, const QString& AReason) {
  const auto [LAction, LDetail] = Describe(AFrom, ATo);
  Record(TAuditEvent::Make(QString::fromLatin1(AUndo ? TAuditEvent::Undo : TAuditEvent::Redo),
                           WithReason(QStringLiteral("%1 (%2: %3)").arg(AStep, LAction, LDetail), AReason)));
}

// An empty file name stands for the clipboard.
void TvHistoryLink::Exported(const QString& AWhat, const QString& AFileName) {
  Record(TAuditEvent::Make(QString::fromLatin1(TAuditEvent::Export),
                           AFileName.isEmpty() ? AWhat + QStringLiteral(" to the clipboard")
                                               : AWhat + QStringLiteral(" to ") + AFileName));
}

void TvHistoryLink::Calculated(bool ANewRun) {
  const TStdCalc& LStd = GetStdCalc();
  if (!LStd.HasResult()) return;
  // Each calculation takes a number that its callback remembers. If calculation 4 starts while the
  // check of 3 is on its way, the check of 3 finds 4 in the counter and is not shown.
  const int LCalculation = ++FCalculation;
  const TRunRecord LRun =
      TRunRecord::FromCalculation(GetRawdata(), LStd, GetMtrlCalculator(), FDocument->FileName(),
                                  FDocument->IsModified() || FDocument->FileName().isEmpty());
  // The previous run's trend goes at once, so that it neither stands beside the new results nor
  // stays in the notes while the check is running.
  FShownCheck.reset();
  FTrend = {tr("QC trend: checking…")};
  SetCurrentTrendNotes({});
  if (FStd) FStd->SetTrendText(FTrend.constFirst(), false);
  // The check may come back after the window has closed; the guarded pointer is null by then, and
  // it is tested before anything else.
  QPointer<TvHistoryLink> LSelf(this);
  const auto LDone = [LSelf, LCalculation](const TTrendCheck& ACheck) {
    if (LSelf && LSelf->FCalculation == LCalculation && GetStdCalc().HasResult()) LSelf->ShowTrend(ACheck);
  };
  if (!ANewRun) {
    // The plate is the one calculated or opened before: the same run.
    if (FRecorder) FRecorder->CheckRun(LRun, LDone);
    return;
  }
  // Stamped here because RecordRun takes the event directly, past Record.
  const TAuditEvent LEvent = Stamped(
      TAuditEvent::Make(QString::fromLatin1(TAuditEvent::Calculate),
                        LRun.Valid ? QStringLiteral("valid run")
                                   : QStringLiteral("invalid run: %1")
                                         .arg(TStdCalc::CriteriaText(LRun.FailedCriteria) + LRun.Problem)));
  if (FRecorder) FRecorder->RecordRun(LRun, LEvent, LDone);
}

// The texts are kept ready-made, so a new language means building them again: from the check if it
// came back, or as the waiting text. An empty trend means no results, and nothing is shown.
void TvHistoryLink::Retranslate() {
  if (FShownCheck) {
    // Passes the member to a method that assigns it to itself. ShowTrend must therefore not clear
    // FShownCheck before it has read ACheck.
    ShowTrend(*FShownCheck);
  } else if (!FTrend.isEmpty() && FStd) {
    FTrend = {tr("QC trend: checking…")};
    FStd->SetTrendText(FTrend.constFirst(), false);
  }
}

void TvHistoryLink::ShowTrend(const TTrendCheck& ACheck) {
  FShownCheck = ACheck;
  // Beside the run's QC: the first rule that rejects (else the warning),
  // and how many more, so that the standard curve below keeps its room; all
  // of them are listed in the history window and on the group report.
  // A 1-2s warning says nothing more where a rule on the same quantity
  // already rejects the run.
  QList<TTrendViolation> LShown;
  for (const TTrendViolation& v : ACheck.Violations) {
    const bool LRejectedAnyway =
        v.Warning() && std::any_of(ACheck.Violations.cbegin(), ACheck.Violations.cend(), [&v](const TTrendViolation& w) {
          return !w.Warning() && w.Quantity == v.Quantity;
        });
    if (!LRejectedAnyway) LShown << v;
  }
  // Rejections move ahead of warnings, and otherwise the check's order stays. With a warning and a
  // rejection on one quantity and a warning on another, two are left: the rejection is shown,
  // followed by "… and 1 more".
  std::stable_sort(LShown.begin(), LShown.end(), [](const TTrendViolation& A, const TTrendViolation& B) {
    return !A.Warning() && B.Warning();
  });
  FTrend.clear();
  if (!LShown.isEmpty()) FTrend << LShown.first().Text();
  if (LShown.size() > 1) FTrend << tr("… and %1 more; see Run History, QC Trends.").arg(LShown.size() - 1);
  // No rule was broken, so the check's own texts are shown.
  if (FTrend.isEmpty()) FTrend = ACheck.Texts();
  // The group report prints what the rules found, not the waiting notes.
  QStringList LNotes;
  // Takes all violations, including the warnings left out beside the run's QC.
  for (const TTrendViolation& v : ACheck.Violations) LNotes << v.Text();
  SetCurrentTrendNotes(LNotes);
  if (FStd) FStd->SetTrendText(FTrend.join(QLatin1Char('\n')), ACheck.Rejects() || !LNotes.isEmpty());
}

// Raising the counter turns away a check still on its way, and the emptied trend keeps Retranslate
// from bringing back the waiting text.
void TvHistoryLink::ResultsDiscarded() {
  ++FCalculation;
  FShownCheck.reset();
  FTrend.clear();
  SetCurrentTrendNotes({});
  if (FStd) FStd->SetTrendText(QString(), false);
}
