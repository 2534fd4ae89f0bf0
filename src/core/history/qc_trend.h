// The standards' course across the runs of one kit batch: the target mean
// and SD of every watched quantity (from the batch's first valid runs, or
// entered by hand), each run's distance from it, and the Westgard rules a
// run breaks.
#pragma once

#include "core/history/run_record.h"
#include "core/history/westgard.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>

struct TQcTarget {
  QString KitBatch;
  TQcQuantity Quantity = qqS1;
  double Mean = NAN;
  double Sd = NAN;
  bool Manual = false;  // entered by hand, not taken from the first runs
  int Runs = 0;         // the runs a baseline was taken from
  // An SD of rounding noise (a quantity that never moved) is no SD.
  bool Usable() const {
    return std::isfinite(Mean) && std::isfinite(Sd) && Sd > 1e-9 * std::max(1.0, std::fabs(Mean));
  }
};

struct TTrendViolation {
  TWestgardRule Rule = TWestgardRule::r12s;
  TQcQuantity Quantity = qqS1;
  QStringList Runs;  // the runs involved, oldest first, as TRunRecord::Label names them
  // A rule broken within one run, across its standards: the standards
  // involved (Quantity is then the first of them, Runs the one run).
  QList<TQcQuantity> Materials;
  bool WithinRun() const { return !Materials.isEmpty(); }
  bool Warning() const { return Rule == TWestgardRule::r12s; }
  // "Westgard 2-2s violated: S2 mean, runs R-11 (2026-12-01), R-12 (2026-12-02)" (translated).
  QString Text() const;
};

// A note of the trend check, kept in its source language and translated
// when it is read, so that it follows a language chosen later.
struct TTrendNote {
  const char* Source = nullptr;  // marked with QT_TRANSLATE_NOOP("TQcTrend", ...)
  QStringList Args;              // for %1, %2, ...
  bool IsEmpty() const { return !Source; }
  QString Text() const;
};

struct TTrendCheck {
  bool Checked = false;  // false: no target yet, or the history could not be read
  TTrendNote Note;       // why it was not checked
  QList<TTrendViolation> Violations;
  bool Rejects() const;
  // One line per violation; the note when there is nothing else to say.
  QStringList Texts() const;
};

class TQcSeries {
 public:
  // ARecords: the records of one kit batch in any order. A run calculated
  // more than once counts once, with its latest record; runs are ordered by
  // run date, then by when they were recorded. Targets entered by hand
  // (AManual) take the place of the baseline of the first ABaseline valid
  // runs.
  static TQcSeries Build(QList<TRunRecord> ARecords, const QList<TQcTarget>& AManual, int ABaseline);

  const QList<TRunRecord>& Runs() const { return FRuns; }
  const TQcTarget& Target(TQcQuantity AQuantity) const { return FTargets[static_cast<size_t>(AQuantity)]; }
  int Baseline() const { return FBaseline; }
  // Per run, its distance from the target in SDs; NaN without a value or
  // without a usable target.
  QList<double> ZScores(TQcQuantity AQuantity) const;
  // The rules across runs that the run at AIndex breaks for AQuantity. The
  // correlation r is charted but never judged: it is bounded above by 1 and
  // skewed, not a Gaussian quantity.
  QList<TRuleHit> Hits(TQcQuantity AQuantity, int AIndex) const;
  // The rules within the run at AIndex, across the standards S1-S4.
  QList<TRuleHit> WithinRunHits(int AIndex) const;
  // Every rule the run at AIndex breaks, across runs and within it.
  QList<TTrendViolation> Violations(int AIndex) const;
  // The fewest valid runs a baseline is taken from, whatever is asked.
  static constexpr int LeastBaseline = 10;
  int IndexOfRecord(qint64 AId) const;
  // What the run recorded as AId breaks (with the runs before it).
  TTrendCheck Check(qint64 AId) const;

 private:
  QList<TRunRecord> FRuns;
  std::array<TQcTarget, QcQuantityCount> FTargets;
  std::array<QList<double>, QcQuantityCount> FZ;
  int FBaseline = 20;
};

// The trend notes of the results on screen, for the group report: set when
// a calculation's trend check comes back, cleared with the results.
void SetCurrentTrendNotes(const QStringList& ANotes);
QStringList CurrentTrendNotes();
