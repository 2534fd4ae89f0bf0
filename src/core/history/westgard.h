// The Westgard rules over one control quantity's values in run order, each
// value given as its distance from the target mean in standard deviations.
#pragma once

#include <QList>
#include <QString>

enum class TWestgardRule { r12s, r13s, r22s, rR4s, r41s, r10x };

// "1-2s", "1-3s", "2-2s", "R-4s", "4-1s", "10-x".
QString WestgardRuleName(TWestgardRule ARule);

struct TRuleHit {
  TWestgardRule Rule = TWestgardRule::r12s;
  // The positions (into the values given) of the points that break the rule,
  // oldest first; the last is the point checked.
  QList<int> Points;
  // 1-2s only warns: it asks for the other rules, it rejects nothing.
  bool Warning() const { return Rule == TWestgardRule::r12s; }
  friend bool operator==(const TRuleHit&, const TRuleHit&) = default;
};

// Across runs: the rules the point at AIndex breaks together with the points
// before it -- 1-3s, 2-2s, 4-1s, 10-x, and 1-2s as a warning. (R-4s is a
// rule within one run, across its control materials: see below.)
// A value beyond a limit counts only when strictly beyond it (a point at
// exactly +2 SD does not break 1-2s); a point on the mean is on neither side.
// Points that are not finite (no value) are skipped, as if absent.
QList<TRuleHit> WestgardHits(const QList<double>& AZ, int AIndex);

// Within one run, across its control materials (the standards' distances
// from their own targets, AZ[k] for material k): 2-2s, two materials beyond
// 2 SD on the same side; R-4s, one beyond +2 SD and another beyond -2 SD.
// Points are the materials involved, in their order.
QList<TRuleHit> WestgardWithinRun(const QList<double>& AZ);
