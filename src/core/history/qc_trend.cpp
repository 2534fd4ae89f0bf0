/*
 * Turns the records of one kit batch into z-scores and names the Westgard rules a run breaks.
 * Build keeps one record per run, fixes a target for every quantity and fills FZ in step with
 * FRuns, so one index addresses a run in both. Check looks up a record's index and goes through
 * Violations, which gathers the rules across runs from Hits and those inside the run from
 * WithinRunHits. The current notes at the end are process-wide state behind a mutex, separate from
 * any series.
 */
#include "core/history/qc_trend.h"

#include <QCoreApplication>
#include <QHash>
#include <QMutex>

#include <algorithm>

QString TTrendViolation::Text() const {
  const QString LRuns = Runs.join(QStringLiteral(", "));
  if (WithinRun()) {
    QStringList LMaterials;
    for (const TQcQuantity LMaterial : Materials) LMaterials << QcQuantityText(LMaterial);
    return QCoreApplication::translate("TQcTrend", "Westgard %1 violated within run %2: %3")
        .arg(WestgardRuleName(Rule), LRuns, LMaterials.join(QStringLiteral(", ")));
  }
  return Warning() ? QCoreApplication::translate("TQcTrend", "Westgard %1 warning: %2, runs %3")
                         .arg(WestgardRuleName(Rule), QcQuantityText(Quantity), LRuns)
                   : QCoreApplication::translate("TQcTrend", "Westgard %1 violated: %2, runs %3")
                         .arg(WestgardRuleName(Rule), QcQuantityText(Quantity), LRuns);
}

bool TTrendCheck::Rejects() const {
  // A 1-2s hit alone does not reject. A z of 3.4 hits both 1-3s and 1-2s, and the 1-3s makes this
  // true.
  return std::any_of(Violations.begin(), Violations.end(),
                     [](const TTrendViolation& v) { return !v.Warning(); });
}

QString TTrendNote::Text() const {
  if (!Source) return {};
  QString LText = QCoreApplication::translate("TQcTrend", Source);
  // Each arg call fills the lowest-numbered marker left, so Args must be in the order %1, %2, %3.
  for (const QString& LArg : Args) LText = LText.arg(LArg);
  return LText;
}

QStringList TTrendCheck::Texts() const {
  QStringList LTexts;
  for (const TTrendViolation& LViolation : Violations) LTexts << LViolation.Text();
  if (LTexts.isEmpty() && !Note.IsEmpty()) LTexts << Note.Text();
  return LTexts;
}

TQcSeries TQcSeries::Build(QList<TRunRecord> ARecords, const QList<TQcTarget>& AManual, int ABaseline) {
  TQcSeries LSeries;
  // A request for 5 runs becomes 10, while 30 stays 30. The floor also keeps the divisor of the
  // sample SD below at 9 or more.
  LSeries.FBaseline = std::max(LeastBaseline, ABaseline);
  // The latest record of every run.
  LSeries.FRuns = LatestVersions(std::move(ARecords));

  for (int q = 0; q < QcQuantityCount; ++q) {
    const auto LQuantity = static_cast<TQcQuantity>(q);
    TQcTarget& LTarget = LSeries.FTargets[static_cast<size_t>(q)];
    LTarget.Quantity = LQuantity;
    LTarget.KitBatch = LSeries.FRuns.isEmpty() ? QString() : LSeries.FRuns.first().KitBatch;
    const auto LManual = std::find_if(AManual.begin(), AManual.end(),
                                      [&](const TQcTarget& t) { return t.Quantity == LQuantity; });
    // A manual target that is not usable is passed over and the baseline is computed instead. A
    // usable one replaces the whole struct, KitBatch and Runs included.
    if (LManual != AManual.end() && LManual->Usable()) {
      LTarget = *LManual;
      LTarget.Manual = true;
    } else {
      // The first valid runs of the batch, mean and sample SD.
      QList<double> LValues;
      for (const TRunRecord& LRun : LSeries.FRuns) {
        // FRuns is in day order, so this takes the earliest runs; those past the baseline do not
        // move the target.
        if (LValues.size() >= LSeries.FBaseline) break;
        const double v = LRun.Quantity(LQuantity);
        if (LRun.Valid && std::isfinite(v)) LValues << v;
      }
      // Set even while the baseline is short, because Check reports it as progress. Mean and Sd
      // then stay NaN, which keeps the target unusable.
      LTarget.Runs = static_cast<int>(LValues.size());
      if (LValues.size() >= LSeries.FBaseline) {
        double LSum = 0;
        for (const double v : LValues) LSum += v;
        const double LMean = LSum / LValues.size();
        double LSq = 0;
        for (const double v : LValues) LSq += (v - LMean) * (v - LMean);
        LTarget.Mean = LMean;
        // Five values of 0.9 and five of 1.1 give a mean of 1.0, squares summing to 0.1 and an SD
        // of sqrt(0.1 / 9), about 0.105.
        LTarget.Sd = std::sqrt(LSq / (LValues.size() - 1));
      }
    }
    QList<double>& LZ = LSeries.FZ[static_cast<size_t>(q)];
    for (const TRunRecord& LRun : LSeries.FRuns) {
      const double v = LRun.Quantity(LQuantity);
      // Every run gets an entry, NaN included, or the indexes of FZ and FRuns would drift apart.
      // Runs that are not valid are scored too. With mean 1.0 and SD 0.1, a value of 1.25 scores
      // 2.5.
      LZ << (LTarget.Usable() && std::isfinite(v) ? (v - LTarget.Mean) / LTarget.Sd : NAN);
    }
  }
  return LSeries;
}

QList<double> TQcSeries::ZScores(TQcQuantity AQuantity) const {
  return FZ[static_cast<size_t>(AQuantity)];
}

QList<TRuleHit> TQcSeries::Hits(TQcQuantity AQuantity, int AIndex) const {
  if (AQuantity == qqR) return {};
  return WestgardHits(FZ[static_cast<size_t>(AQuantity)], AIndex);
}

QList<TTrendViolation> TQcSeries::Violations(int AIndex) const {
  QList<TTrendViolation> LViolations;
  if (AIndex < 0 || AIndex >= FRuns.size()) return LViolations;
  for (int q = 0; q < QcQuantityCount; ++q) {
    const auto LQuantity = static_cast<TQcQuantity>(q);
    for (const TRuleHit& LHit : Hits(LQuantity, AIndex)) {
      TTrendViolation LViolation{LHit.Rule, LQuantity, {}, {}};
      // Points across runs are indexes into FZ, and so into FRuns.
      for (const int LPoint : LHit.Points) LViolation.Runs << FRuns[LPoint].Label();
      LViolations << LViolation;
    }
  }
  for (const TRuleHit& LHit : WithinRunHits(AIndex)) {
    TTrendViolation LViolation{
        LHit.Rule, static_cast<TQcQuantity>(LHit.Points.constFirst()), {FRuns[AIndex].Label()}, {}};
    // Here the points are places in the list S1 to S4, which equal the enum values: points 1 and 3
    // become qqS2 and qqS4.
    for (const int LMaterial : LHit.Points) LViolation.Materials << static_cast<TQcQuantity>(LMaterial);
    LViolations << LViolation;
  }
  return LViolations;
}

QList<TRuleHit> TQcSeries::WithinRunHits(int AIndex) const {
  if (AIndex < 0 || AIndex >= FRuns.size()) return {};
  QList<double> LZ;
  // The order must stay that of the enum, and a missing value must stay in place as NaN, since
  // Violations casts positions back to quantities.
  for (const TQcQuantity LStandard : {qqS1, qqS2, qqS3, qqS4})
    LZ << FZ[static_cast<size_t>(LStandard)].value(AIndex, NAN);
  return WestgardWithinRun(LZ);
}

int TQcSeries::IndexOfRecord(qint64 AId) const {
  // Only the latest record of a run is in FRuns, so the Id of an earlier version gives -1.
  for (int i = 0; i < FRuns.size(); ++i)
    if (FRuns[i].Id == AId) return i;
  return -1;
}

TTrendCheck TQcSeries::Check(qint64 AId) const {
  TTrendCheck LCheck;
  const int LIndex = IndexOfRecord(AId);
  if (LIndex < 0) {
    LCheck.Note = {QT_TRANSLATE_NOOP("TQcTrend", "QC trend: the run is not in the history."), {}};
    return LCheck;
  }
  if (FRuns[LIndex].KitBatch.trimmed().isEmpty()) {
    LCheck.Note = {QT_TRANSLATE_NOOP("TQcTrend", "QC trend not checked: the run has no kit batch number."),
                   {}};
    return LCheck;
  }
  int LWaiting = -1;
  for (int q = 0; q < QcQuantityCount; ++q) {
    const auto LQuantity = static_cast<TQcQuantity>(q);
    if (!Target(LQuantity).Usable()) {
      // Keeps the count of the quantity furthest along: 7 and 5 values collected are reported as
      // 7.
      LWaiting = std::max(LWaiting, Target(LQuantity).Runs);
      continue;
    }
    // One usable target is enough. Quantities without one have only NaN scores and add no hits.
    LCheck.Checked = true;
  }
  LCheck.Violations = Violations(LIndex);
  if (!LCheck.Checked)
    LCheck.Note = {
        QT_TRANSLATE_NOOP("TQcTrend",
                          "QC trend: collecting the baseline of kit batch %1 (%2 of %3 valid runs)."),
        {FRuns[LIndex].KitBatch, QString::number(std::max(0, LWaiting)), QString::number(FBaseline)}};
  else if (LCheck.Violations.isEmpty())
    LCheck.Note = {QT_TRANSLATE_NOOP("TQcTrend", "QC trend: no Westgard rule broken."), {}};
  return LCheck;
}

namespace {
QMutex GNotesLock;
QStringList GNotes;
}  // namespace

void SetCurrentTrendNotes(const QStringList& ANotes) {
  QMutexLocker LLock(&GNotesLock);
  GNotes = ANotes;
}

QStringList CurrentTrendNotes() {
  // The return value is copied before the lock is released, so the caller holds a list of its own.
  QMutexLocker LLock(&GNotesLock);
  return GNotes;
}
