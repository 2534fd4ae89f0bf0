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
  // The range of two consecutive runs exceeds 4 SD: one above +2 SD, the
  // other below -2 SD.
  if (LRecent.size() >= 2 && ((LZ(0) > 2 && LZ(1) < -2) || (LZ(0) < -2 && LZ(1) > 2)))
    LHits << TRuleHit{TWestgardRule::rR4s, {LRecent[1], LRecent[0]}};
  LRun(4, 1, TWestgardRule::r41s);
  LRun(10, 0, TWestgardRule::r10x);
  return LHits;
}
