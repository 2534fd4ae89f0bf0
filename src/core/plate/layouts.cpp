// Plate layouts: the two built-in layouts, manual placement by section or by
// well, and returning a section to raw wells.
#include "core/plate/plate.h"

#include "core/calc/kits.h"
#include "core/calc/standards.h"

#include <QMutexLocker>
#include <QPoint>

#include <array>

namespace {

[[noreturn]] void FailKind(TCriteriaMaterial AKit) {
  TAV_FAIL(QStringLiteral("Exception occured when process the ") + CriteriaMaterialName(AKit));
}

// Where a kit's default layout puts each well: whether it is a standard, and
// the section index of its standard series or subject. Subjects take the wells
// left by the standards in the kit's walk order, as many wells each as the
// kit has tubes.
struct TDefaultPlan {
  std::array<std::array<int, PlateRows>, PlateCols> Section{};
  std::array<std::array<bool, PlateRows>, PlateCols> Std{};
};

TDefaultPlan DefaultPlan(const TKitDefinition& AKit) {
  TDefaultPlan LPlan;
  const TKitLayout& LLayout = AKit.Layout;
  const int LTubes = AKit.TubeCount();
  QList<QPoint> LOrder;
  if (LLayout.Walk == mdHorizontal) {
    for (int b = 0; b < PlateCols; b += LTubes)
      for (int r = 0; r < PlateRows; ++r)
        for (int c = b; c < b + LTubes && c < PlateCols; ++c) LOrder << QPoint(c, r);
  } else {
    for (int c = 0; c < PlateCols; ++c)
      for (int r = 0; r < PlateRows; ++r) LOrder << QPoint(c, r);
  }
  int LWell = 0;
  for (const QPoint& p : LOrder) {
    const int c = p.x();
    const int r = p.y();
    const bool LStd =
        c >= LLayout.StdFirstCol && c < LLayout.StdFirstCol + LLayout.StdCols && r < TStdCalc::StdCount;
    LPlan.Std[c][r] = LStd;
    LPlan.Section[c][r] = LStd ? c - LLayout.StdFirstCol : LWell++ / LTubes;
  }
  return LPlan;
}

}  // namespace

void TRawdataContainer::AssignDefault(TCriteriaMaterial AMaterial) {
  if (!IsSubjectKind(AMaterial)) FailKind(AMaterial);
  const TDefaultPlan LPlan = DefaultPlan(KitOf(AMaterial));
  {
    QMutexLocker LLock(&FLock);
    if (!HasData()) throw ELogical(QStringLiteral("There is no plate data to lay out"));
    // Every pasted well is placed, so the wells go straight from the pasted
    // rows into their sections; the raw store ends empty.
    F.RawData.Clear();
    F.Mtrls.Clear();
    F.Stds.Clear();
    SetDataShape(F);
    for (int r = 0; r < PlateRows && r < F.Seed.Count(); ++r) {
      const QStringList& LRow = F.Seed.Row(r);
      for (int c = 0; c < F.ColCount && c < LRow.size(); ++c) {
        const bool LStd = LPlan.Std[c][r];
        const int k = LPlan.Section[c][r];
        TSectionCellContainer& LStore = LStd ? F.Stds : F.Mtrls;
        const TBlockType LBlock = LStd ? btStandard : btMaterial;
        const TCellPoint LPoint = TCellPoint::Create(c, r, -1, LRow.at(c));
        if (LStore.Contains(k)) {
          LStore.AddPoint(k, LPoint);
        } else {
          LStore.AddSectionCell(k, TSectionCell(k + 1, LBlock, LStd ? cmStandard : AMaterial, LPoint));
        }
        F.BlockTypes(c, r) = LBlock;
        F.CellIdx(c, r) = k;
      }
    }
    F.Mtrls.SortKeys();
  }
  FireChange();
  FireModified();
}

bool TRawdataContainer::AssignManual(int c, int r, TCriteriaMaterial AMaterial, TMaterialDirection ADir) {
  if (F.RawData.Count() == 0) return false;
  const int LLoop = SectionSize(AMaterial);
  bool LPlaced = false;
  {
    QMutexLocker LLock(&FLock);
    CodeSite().EnterMethod(QStringLiteral("AssignManual"));
    CodeSite().Send(QStringLiteral("%1, %2: %3, %4, Loop: %5")
                        .arg(c)
                        .arg(r)
                        .arg(CriteriaMaterialName(AMaterial), DirectionName(ADir))
                        .arg(LLoop));
    const TBlockType LBlock = BlockTypeOf(AMaterial);
    TSectionCellContainer& LStore = LBlock == btMaterial ? F.Mtrls : F.Stds;
    const int k = LStore.Count();
    if (LStore.Contains(k)) {
      // A section removed from the middle left a gap; nothing is placed until
      // the last section of this store is removed too.
      CodeSite().ExitMethod(QStringLiteral("AssignManual"), false);
      return false;
    }
    LStore.AddSectionCell(k, TSectionCell(LStore.NextNumber(k), LBlock, AMaterial));
    int x = c;
    int y = r;
    for (int i = 0; i < LLoop; ++i) {
      CodeSite().Send(QStringLiteral("MatPoint: %1, %2").arg(x).arg(y));
      TMatPoint LPt = TMatPoint::Create(x, y);
      TSectionCell LRaw;
      if (!F.RawData.FindEmptyPoint(ADir, LPt, LRaw)) continue;
      LStore.AddPoint(k, LRaw.LastPoint());
      F.BlockTypes(LPt.c, LPt.r) = LBlock;
      F.CellIdx(LPt.c, LPt.r) = k;
      LPlaced = true;
      if (ADir == mdHorizontal) ++x;
      if (ADir == mdVeritical) ++y;
    }
    if (!LPlaced) {
      // No valid raw well was left in reach: a section without wells would
      // still count towards Calculate, so it is not kept.
      TSectionCell LDropped;
      LStore.Extract(k, LDropped);
    }
    CodeSite().ExitMethod(QStringLiteral("AssignManual"), LPlaced);
  }
  if (LPlaced) {
    FireChange();
    FireModified();
  }
  return LPlaced;
}

bool TRawdataContainer::AssignRandom(const TMatPoint& APoint, TCriteriaMaterial AMaterial) {
  if (F.RawData.Count() == 0) return false;
  QMutexLocker LLock(&FLock);
  CodeSite().EnterMethod(QStringLiteral("AssignManualRandom"));
  const TBlockType LBlock = BlockTypeOf(AMaterial);
  TSectionCellContainer& LStore = LBlock == btMaterial ? F.Mtrls : F.Stds;
  const int LSize = SectionSize(AMaterial);
  bool LPlaced = false;
  TSectionCell LRaw;
  if (F.RawData.Extract(APoint, LRaw)) {
    // The section being filled is the one added last (the highest key). It is
    // continued only while it is of the same kind and not yet full: a change
    // of kind always starts a new section, so a subject never receives more
    // wells than its kit has tubes.
    const int LLastKey = LStore.MaxKey();
    int k = LLastKey + 1;
    if (LLastKey >= 0) {
      const TSectionCell& LLast = LStore.SectionCells(LLastKey);
      if (LLast.CriteriaMaterial == AMaterial && LLast.PointLen() < LSize) k = LLastKey;
    }
    // Numbered like every other layout: from 1, never a number in use.
    if (!LStore.Contains(k)) LStore.AddSectionCell(k, TSectionCell(LStore.NextNumber(k), LBlock, AMaterial));
    CodeSite().Send(QStringLiteral("[%1] %2, %3: %4")
                        .arg(k)
                        .arg(APoint.c)
                        .arg(APoint.r)
                        .arg(CriteriaMaterialName(AMaterial)));
    LStore.AddPoint(k, LRaw.LastPoint());
    F.BlockTypes(APoint.c, APoint.r) = LBlock;
    F.CellIdx(APoint.c, APoint.r) = k;
    LPlaced = true;
  }
  CodeSite().ExitMethod(QStringLiteral("AssignManualRandom"), LPlaced);
  LLock.unlock();
  if (LPlaced) FireModified();
  return LPlaced;
}

void TRawdataContainer::RemoveFmt(int c, int r) {
  CodeSite().EnterMethod(QStringLiteral("RemoveFmt"));
  {
    QMutexLocker LLock(&FLock);
    CodeSite().Send(QStringLiteral("%1, %2").arg(c).arg(r));
    CheckWell(c, r);
    const TBlockType LBlock = F.BlockTypes(c, r);
    if (LBlock == btMaterial || LBlock == btStandard) {
      TSectionCellContainer& LStore = LBlock == btMaterial ? F.Mtrls : F.Stds;
      TSectionCell LSection;
      if (LStore.HasPoint(c, r) && LStore.Extract(LStore.KeyOf(c, r), LSection))
        ReturnSectionToRawData(F, LSection);
    }
  }
  CodeSite().ExitMethod(QStringLiteral("RemoveFmt"));
  FireChange();
  FireModified();
}

bool TRawDataCellContainer::Extract(const TMatPoint& AKey, TSectionCell& AValue) {
  if (!HasPoint(AKey.c, AKey.r)) return false;
  const TWell& LWell = Well(AKey.c, AKey.r);
  if (!LWell.Point.IsValidValue()) return false;
  return TSectionCellContainer::Extract(LWell.Key, AValue);
}

bool TRawDataCellContainer::FindEmptyPoint(TMaterialDirection ADir, TMatPoint& APt, TSectionCell& AValue) {
  const int c0 = APt.c;
  const int r0 = APt.r;
  auto LTry = [&](int c, int r) {
    const TMatPoint LPt = TMatPoint::Create(c, r);
    if (!Extract(LPt, AValue)) return false;
    APt = LPt;
    return true;
  };
  switch (ADir) {
    case mdVeritical:
      for (int c = c0; c < PlateCols; ++c)
        for (int r = c == c0 ? r0 : 0; r < PlateRows; ++r)
          if (LTry(c, r)) return true;
      for (int c = 0; c <= c0; ++c)
        for (int r = 0; r <= r0; ++r)
          if (LTry(c, r)) return true;
      return false;
    case mdHorizontal: {
      for (int r = r0; r < PlateRows; ++r)
        for (int c = r == r0 ? c0 : 0; c < PlateCols; ++c)
          if (LTry(c, r)) return true;
      const int LLastCol = c0 == 0 ? PlateCols - 1 : c0 - 1;
      for (int r = 0; r <= r0; ++r)
        for (int c = 0; c <= LLastCol; ++c)
          if (LTry(c, r)) return true;
      return false;
    }
    case mdRandom: return LTry(c0, r0);
  }
  return false;
}
