// The module side of history_module.h.
#include "core/history/history_module.h"

#include "core/history/history_recorder.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

extern "C" {

// Runs one recorder from start to finish inside the call: its signals and the trend callback fill
// AOutcome, and its destructor ends the thread. A null argument returns with nothing done.
Q_DECL_EXPORT void TavrixRecordRun(const THistoryRecordCall* ACall, THistoryRecordOutcome* AOutcome) {
  if (!ACall || !AOutcome) return;
  THistoryRecorder LRecorder(
      ACall->Store,
      ACall->OutboxPath.isEmpty() ? THistoryRecorder::DefaultOutboxPath(ACall->Store) : ACall->OutboxPath,
      ACall->BaselineRuns, ACall->AnchorFolder);
  QObject::connect(&LRecorder, &THistoryRecorder::StoreDown,
                   [AOutcome](const QString& AWhy) { AOutcome->StoreDown = AWhy; });
  QObject::connect(&LRecorder, &THistoryRecorder::NotKept,
                   [AOutcome](const QString& AWhy) { AOutcome->NotKept = AWhy; });
  QObject::connect(&LRecorder, &THistoryRecorder::NotAnchored,
                   [AOutcome](const QString& AWhy) { AOutcome->NotAnchored = AWhy; });
  QObject::connect(&LRecorder, &THistoryRecorder::Written,
                   [AOutcome](const TAnchor& AHead) { AOutcome->Head = AHead; });
  // A warning goes into TrendBroken alone; a rule that rejects the run goes into both lists.
  const auto LDone = [AOutcome](const TTrendCheck& ACheck) {
    for (const TTrendViolation& v : ACheck.Violations) {
      AOutcome->TrendBroken << v.Text();
      if (!v.Warning()) AOutcome->TrendRejects << v.Text();
    }
    if (!ACheck.Checked) AOutcome->TrendNote = ACheck.Note.Text();
  };
  // CheckOnly is tested first because WithRun is true by default and would otherwise record the
  // run.
  if (ACall->CheckOnly) {
    LRecorder.CheckRun(ACall->Run, LDone);
  } else if (ACall->WithRun) {
    LRecorder.RecordRun(ACall->Run, ACall->Event, LDone);
  } else {
    LRecorder.Record(ACall->Event);
  }
  // The outcome is filled while this waits. Without it the function could return with results
  // still queued for the recorder, and its destruction would drop them.
  LRecorder.Wait();
}

Q_DECL_EXPORT void TavrixAuditTrail(const THistoryAuditCall* ACall, THistoryAuditOutcome* AOutcome) {
  if (!ACall || !AOutcome) return;
  TStoreConfig LConfig = ACall->Store;
  // Declared outside the try so that LStore, inside it, closes its files before the folder is
  // removed.
  QTemporaryDir LCopy;
  try {
    if (LConfig.Kind == TStoreConfig::skSqlite) {
      // A check never makes a store where there was none.
      const QString LPath = LConfig.EffectiveSqlitePath();
      if (!QFileInfo::exists(LPath))
        throw EHistoryError(QStringLiteral("there is no run history at %1").arg(LConfig.Describe()));
      // A store on a read-only mount, or an archived copy without write
      // rights, is read from a copy of its files: the store itself is never
      // changed by a check.
      const QFileInfo LFile(LPath);
      // The folder counts too, since SQLite makes its -wal and -shm files beside the database.
      if (!LFile.isWritable() || !QFileInfo(LFile.absolutePath()).isWritable()) {
        if (!LCopy.isValid()) throw EHistoryError(QStringLiteral("no room for a copy of %1").arg(LPath));
        const QString LTarget = LCopy.filePath(QStringLiteral("history.sqlite"));
        // Changes already committed may still be only in the -wal file, so it is copied under the
        // matching name; the -shm file can be rebuilt from it.
        for (const QString& LSuffix : {QString(), QStringLiteral("-wal")})
          if (QFileInfo::exists(LPath + LSuffix) && !QFile::copy(LPath + LSuffix, LTarget + LSuffix))
            throw EHistoryError(QStringLiteral("%1 cannot be read").arg(LPath + LSuffix));
        LConfig.SqlitePath = LTarget;
        AOutcome->FromCopy = true;
      }
    }
    THistoryStore LStore(LConfig);
    LStore.Open();
    switch (ACall->What) {
      case THistoryAuditCall::awVerify: AOutcome->Check = LStore.VerifyChain(ACall->Anchors); break;
      case THistoryAuditCall::awExport: AOutcome->Events = LStore.Events(ACall->Filter); break;
      case THistoryAuditCall::awAnchor: AOutcome->Head = LStore.Head(); break;
    }
  } catch (const EAbstractException& e) {
    AOutcome->Error = e.Message();
  }
}

Q_DECL_EXPORT void TavrixStoreInit(const THistoryInitCall* ACall, THistoryInitOutcome* AOutcome) {
  if (!ACall || !AOutcome) return;
  try {
    // Printing needs only Owner and App: no store is opened and ACall->Store is not read.
    if (ACall->Print) {
      AOutcome->Script = THistoryStore::ServerScript(ACall->Owner, ACall->App);
    } else {
      THistoryStore LStore(ACall->Store);
      LStore.InitServer(ACall->Owner, ACall->App);
      // Named only once InitServer has returned, so a failed set-up leaves Store empty beside
      // Error.
      AOutcome->Store = ACall->Store.Describe();
    }
  } catch (const EAbstractException& e) {
    AOutcome->Error = e.Message();
  }
}
}
