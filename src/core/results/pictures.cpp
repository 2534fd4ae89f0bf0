#include "core/results/pictures.h"

#include "core/calc/standards.h"
#include "core/plate/plate.h"

#include <cmath>

TWellPicture TPlatePicture::WellOf(const TRawdataContainer& AData, int c, int r, bool AWithNames) {
  TWellPicture LWell;
  LWell.Colour = AData.MatColors(c, r);
  LWell.Shown = !AData.HasData() || AData.IsWellInUse(c, r);
  if (!LWell.Shown) return LWell;
  LWell.Label = AData.MatMaterials(c, r);
  LWell.Value = AData.HasData() ? AData.MatValues(c, r) : QString();
  // The subject's name on each of its wells, so that an operator can check
  // the placement against the worksheet.
  if (AWithNames && AData.HasData() && AData.MatBlockTypes()(c, r) == btMaterial) {
    LWell.Name = AData.IDs(AData.MatCellIdx(c, r));
    // A default name only repeats the label's number.
    if (LWell.Name == QStringLiteral("ID ") + LWell.Label.chopped(1)) LWell.Name.clear();
  }
  const TFontStyles LStyle = AData.MatFontStyles(c, r);
  LWell.Bold = LStyle.Bold;
  LWell.Underline = LStyle.Underline;
  return LWell;
}

TPlatePicture TPlatePicture::Build(const TRawdataContainer& AData, bool AWithNames) {
  TPlatePicture LPicture;
  LPicture.ColCount = AData.ColCount();
  for (int c = 0; c < PlateCols; ++c)
    for (int r = 0; r < PlateRows; ++r) LPicture.Wells[static_cast<size_t>(c * PlateRows + r)] = WellOf(AData, c, r, AWithNames);
  return LPicture;
}

TCurvePicture TCurvePicture::Build(const TStdCalc& AStd) {
  TCurvePicture LPicture;
  if (!AStd.HasMeans()) return LPicture;
  for (int i = 0; i < 3; ++i) {
    const double y = AStd.Lns()[static_cast<size_t>(i)];
    if (std::isfinite(y)) LPicture.Points << QPointF(AStd.ZelvanLns()[static_cast<size_t>(i)], y);
  }
  if (AStd.HasCurve()) {
    // Four points, one unit apart, from the lowest concentration up.
    const TFormulaCalc& LFormula = AStd.ChartFormula();
    const double LStart = -1.38629436111989;
    for (int i = 0; i < 4; ++i) LPicture.Line << QPointF(LStart + i, LFormula.bX1() * (LStart + i) + LFormula.cX0());
  }
  return LPicture;
}
