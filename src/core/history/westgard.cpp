#include "core/history/westgard.h"

#include <cmath>

QString WestgardRuleName(TWestgardRule ARule) {
  switch (ARule) {
    case TWestgardRule::r12s: return QStringLiteral("1-2s");
    case TWestgardRule::r13s: return QStringLiteral("1-3s");
    case TWestgardRule::r22s: return QStringLiteral("2-2s");
    case TWestgardRule::rR4s: return QStringLiteral("R-4s");
    case TWestgardRule::r41s: return QStringLiteral("4-1s");
    case TWestgardRule::r10x: return QStringLiteral("10-x");
  }
  return {};
}

QList<TRuleHit> WestgardHits(const QList<double>& AZ, int AIndex) {
  QList<TRuleHit> LHits;
  if (AIndex < 0 || AIndex >= AZ.size() || !std::isfinite(AZ[AIndex])) return LHits;
  // The point checked and up to nine with values before it, newest first.
  QList<int> LRecent;
  for (int i = AIndex; i >= 0 && LRecent.size() < 10; --i)
    if (std::isfinite(AZ[i])) LRecent << i;
  auto LZ = [&](int k) { return AZ[LRecent[k]]; };
  // The last ACount points, oldest first, when all lie on one side of ALimit
  // (above +ALimit or below -ALimit).
  auto LRun = [&](int ACount, double ALimit, TWestgardRule ARule) {
    if (LRecent.size() < ACount) return;
    for (const int LSign : {1, -1}) {
      bool LAll = true;
      for (int k = 0; k < ACount && LAll; ++k) LAll = LSign * LZ(k) > ALimit;
      if (!LAll) continue;
      TRuleHit LHit{ARule, {}};
      for (int k = ACount - 1; k >= 0; --k) LHit.Points << LRecent[k];
      LHits << LHit;
    }
  };
  const double z = LZ(0);
  if (std::fabs(z) > 3) LHits << TRuleHit{TWestgardRule::r13s, {AIndex}};
  if (std::fabs(z) > 2) LHits << TRuleHit{TWestgardRule::r12s, {AIndex}};
  LRun(2, 2, TWestgardRule::r22s);
  LRun(4, 1, TWestgardRule::r41s);
  LRun(10, 0, TWestgardRule::r10x);
  return LHits;
}

QList<TRuleHit> WestgardWithinRun(const QList<double>& AZ) {
  QList<TRuleHit> LHits;
  for (const int LSign : {1, -1}) {
    QList<int> LBeyond;
    for (int k = 0; k < AZ.size(); ++k)
      if (std::isfinite(AZ[k]) && LSign * AZ[k] > 2) LBeyond << k;
    if (LBeyond.size() >= 2) LHits << TRuleHit{TWestgardRule::r22s, LBeyond};
  }
  // The highest and the lowest material, when they lie beyond 2 SD on
  // opposite sides: a range of more than 4 SD.
  int LHigh = -1;
  int LLow = -1;
  for (int k = 0; k < AZ.size(); ++k) {
    if (!std::isfinite(AZ[k])) continue;
    if (LHigh < 0 || AZ[k] > AZ[LHigh]) LHigh = k;
    if (LLow < 0 || AZ[k] < AZ[LLow]) LLow = k;
  }
  if (LHigh >= 0 && AZ[LHigh] > 2 && AZ[LLow] < -2)
    LHits << TRuleHit{TWestgardRule::rR4s, {std::min(LHigh, LLow), std::max(LHigh, LLow)}};
  return LHits;
}
