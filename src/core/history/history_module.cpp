// The module side of history_module.h.
#include "core/history/history_module.h"

#include "core/history/history_recorder.h"

#include <QFileInfo>

extern "C" {

Q_DECL_EXPORT void TavrixRecordRun(const THistoryRecordCall* ACall, THistoryRecordOutcome* AOutcome) {
  if (!ACall || !AOutcome) return;
  THistoryRecorder LRecorder(ACall->Store,
                             ACall->OutboxPath.isEmpty() ? THistoryRecorder::DefaultOutboxPath() : ACall->OutboxPath,
                             ACall->BaselineRuns);
  QObject::connect(&LRecorder, &THistoryRecorder::StoreDown,
                   [AOutcome](const QString& AWhy) { AOutcome->StoreDown = AWhy; });
  const auto LDone = [AOutcome](const TTrendCheck& ACheck) {
    for (const TTrendViolation& v : ACheck.Violations) {
      AOutcome->TrendBroken << v.Text();
      if (!v.Warning()) AOutcome->TrendRejects << v.Text();
    }
    if (!ACheck.Checked) AOutcome->TrendNote = ACheck.Note.Text();
  };
  if (ACall->CheckOnly) {
    LRecorder.CheckRun(ACall->Run, LDone);
  } else {
    LRecorder.Record(ACall->Event);
    if (ACall->WithRun) LRecorder.RecordRun(ACall->Run, LDone);
  }
  LRecorder.Wait();
}

Q_DECL_EXPORT void TavrixAuditTrail(const THistoryAuditCall* ACall, THistoryAuditOutcome* AOutcome) {
  if (!ACall || !AOutcome) return;
  THistoryStore LStore(ACall->Store);
  try {
    // A check never makes a store where there was none.
    if (LStore.Config().Kind == TStoreConfig::skSqlite &&
        !QFileInfo::exists(LStore.Config().EffectiveSqlitePath()))
      throw EHistoryError(QStringLiteral("there is no run history at %1").arg(LStore.Config().Describe()));
    LStore.Open();
    if (ACall->Verify)
      AOutcome->Check = LStore.VerifyChain();
    else
      AOutcome->Events = LStore.Events(ACall->Filter);
  } catch (const EAbstractException& e) {
    AOutcome->Error = e.Message();
  }
}
}
