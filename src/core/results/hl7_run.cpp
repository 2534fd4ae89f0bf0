/*
 * Collects a calculated plate into one THl7Run and hands such a run to the folder writer or the
 * MLLP sender. Hl7RunOf copies test properties, verdict and audit position first, then adds one
 * entry per subject, joining the calculators' result texts with the plate's ID and section data by
 * the sample index. It refuses nothing: an uncalculated test still gives a run, with QcValid
 * false, so callers must check the run themselves.
 */
#include "core/results/hl7_run.h"

#include "core/base/format_settings.h"
#include "core/calc/kits.h"
#include "core/history/audit.h"
#include "core/results/results.h"
#include "core/services.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>

QString Hl7QcVerdict(const TStdCalc& AStd) {
  // Asked first, so that a test not yet calculated is told apart from one whose QC failed.
  if (!AStd.HasResult()) return QStringLiteral("Not calculated");
  if (AStd.Valid()) return QStringLiteral("Valid");
  // The specific message wins; the error code's text is the fallback when there is none.
  const QString LWhy = AStd.ErMsg().isEmpty() ? AStd.ErCode().Text() : AStd.ErMsg();
  return QStringLiteral("QC criteria not met: %1").arg(LWhy);
}

THl7Run Hl7RunOf(const TRawdataContainer& AData, const TStdCalc& AStd, const TMtrlCalculator& AMtrl,
                 const QDateTime& AAnalysisTime) {
  THl7Run LRun;
  const TGeneralInfo LInfo = AData.Properties();
  if (AData.HasProperties()) {
    LRun.RunNumber = LInfo.RunNumber();
    LRun.KitBatch = LInfo.KitBatchNumber();
    LRun.Operator = LInfo.Operator();
    // Without a date text RunDate keeps its default, rather than a date converted from a day
    // number nobody entered.
    if (!LInfo.RunDateText().isEmpty()) LRun.RunDate = DayNumberToDate(LInfo.RunDate());
  }
  LRun.AnalysisTime = AAnalysisTime;
  LRun.ProgramName = QStringLiteral("Tavrin");
  LRun.ProgramVersion = GetExeFileVersion();
  LRun.QcValid = AStd.HasResult() && AStd.Valid();
  LRun.QcVerdict = Hl7QcVerdict(AStd);
  // Sequence numbers above 0 denote an entry; for others AuditEntry stays unset. The hash is cut
  // to its first 12 characters.
  if (const TAnchor LHead = CurrentAuditHead(); LHead.Seq > 0)
    LRun.AuditEntry = TAnchor{LHead.Seq, LHead.Hash.left(12)}.Text();

  // Subjects in the plate's order, whichever kit's calculator holds them.
  const QMap<int, TSubjectRef> LBySample = SubjectsInPlateOrder(AMtrl);
  const QStringList LIDs = AData.IDArray();
  const QList<TSectionCell> LSections = AData.MtrlSections();
  // The first release goes out as final results, every later one (after an
  // amendment) as their correction.
  LRun.Correction = AData.Release().Version > 1;
  for (auto LIt = LBySample.cbegin(); LIt != LBySample.cend(); ++LIt) {
    const TSubjectRef& LRef = LIt.value();
    const TKitDefinition& LKit = LRef.Calc->Kit();
    THl7Subject LSubject;
    // The map's key is the sample's index on the plate; value() gives an empty ID when it is out
    // of range.
    LSubject.ID = LIDs.value(LIt.key());
    if (LIt.key() >= 0 && LIt.key() < LSections.size()) {
      const TSectionCell& LSection = LSections[LIt.key()];
      LSubject.Number = LSection.FixedID;
      LSubject.Name = LSection.Info.Name;
      LSubject.Order = LSection.Info.Order;
      LSubject.Collected = LSection.Info.Collected;
    }
    LSubject.Kit = LKit.TubeCount();
    LSubject.Result = LRef.Calc->GetResultTexts(LRef.Index);
    // The Nil column shows a well's own text when it holds no reading; the
    // message says "no reading" the way the differences do.
    const TQualitativeValue& LNil = LRef.Calc->GetSrcs(mNil, LRef.Index);
    LSubject.Nil = LNil.HasReading() ? LNil.DisplayText() : DisplayIuml(qQNaN());
    LSubject.TBAgNil = LRef.Calc->GetIumlDeltaTBAgTexts(LRef.Index);
    // The antigen index counts from 0, so 1 is the second antigen; kits with a single one leave
    // TB2Nil unset.
    if (LKit.AntigenCount() > 1)
      LSubject.TB2Nil = DisplayIuml(LRef.Calc->DeltaAt(LKit.IndexOf(TTubeRole::Antigen, 1), LRef.Index));
    // Without a mitogen tube the field stays at its default.
    if (LRef.Calc->Exists(mMitogen, LRef.Index))
      LSubject.MitogenNil = LRef.Calc->GetIumlDeltaMtzTexts(LRef.Index);
    LRun.Subjects << LSubject;
  }
  return LRun;
}

THl7DeliveryReport DeliverHl7Run(const THl7Run& ARun, const THl7Settings& ASettings, THl7Delivery AHow,
                                 const QString& ALogPath, THl7SendMode AMode) {
  // A log folder that cannot be made shows as the log's own refusal.
  if (!ALogPath.isEmpty()) QDir().mkpath(QFileInfo(ALogPath).absolutePath());
  return AHow == THl7Delivery::Folder ? WriteHl7ToFolder(ARun, ASettings, ALogPath, AMode)
                                      : SendHl7OverMllp(ARun, ASettings, ALogPath, AMode);
}
