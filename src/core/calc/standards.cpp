/*
 * Judges a run's four standards from their replicate series and fits the lines that relate OD to
 * concentration. Series gathered with Add stay in FSrc until Clear; Execute works from them
 * afresh, checking completeness first, then means and criteria, then the two fits. A missed
 * criterion goes into FErCode, while a run that cannot be judged leaves its reason in FErMsg. The
 * naming functions turn criteria into stored names and readable wording.
 */
#include "core/calc/standards.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double Tolerance = 0.000001;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// A compared with limit B within the tolerance: -1 below, 0 equal, 1 above.
int Compare(double A, double B) {
  // Values within 0.000001 count as equal, so rounding cannot fail a value that sits on its limit:
  // a mean of 0.5999995 passes the 0.6 minimum.
  if (std::fabs(A - B) <= Tolerance) return 0;
  return A < B ? -1 : 1;
}

}  // namespace

// CriteriaText looks stored names up by these strings, so renaming one leaves names already stored
// without their readable text.
QString TStdCalc::ErrorName(TError AError) {
  switch (AError) {
    case ceS1MeanLow: return QStringLiteral("ceS1MeanLow");
    case ceS1CvHigh: return QStringLiteral("ceS1CvHigh");
    case ceS2CvHigh: return QStringLiteral("ceS2CvHigh");
    case ceS3Difference: return QStringLiteral("ceS3Difference");
    case ceS4Difference: return QStringLiteral("ceS4Difference");
    case ceS4MeanLow: return QStringLiteral("ceS4MeanLow");
    case ceCorrCofLow: return QStringLiteral("ceCorrCofLow");
  }
  return {};
}

// The macro only marks the literal for extraction and yields it unchanged; CriteriaText does the
// translating, through ATranslate.
const char* TStdCalc::ErrorText(TError AError) {
  switch (AError) {
    case ceS1MeanLow: return QT_TRANSLATE_NOOP("TStdCalc", "S1 mean OD below 0.600");
    case ceS1CvHigh: return QT_TRANSLATE_NOOP("TStdCalc", "S1 CV above 15 %");
    case ceS2CvHigh: return QT_TRANSLATE_NOOP("TStdCalc", "S2 CV above 15 %");
    case ceS3Difference: return QT_TRANSLATE_NOOP("TStdCalc", "S3 replicates 0.040 OD or more apart");
    case ceS4Difference: return QT_TRANSLATE_NOOP("TStdCalc", "S4 replicates too far apart");
    case ceS4MeanLow: return QT_TRANSLATE_NOOP("TStdCalc", "S4 mean OD above 0.150");
    case ceCorrCofLow: return QT_TRANSLATE_NOOP("TStdCalc", "correlation coefficient 0.98 or below");
  }
  return "";
}

QString TStdCalc::CriteriaText(const QString& ANames, const std::function<QString(const char*)>& ATranslate) {
  QStringList LTexts;
  for (const QString& LName : ANames.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    const QString LTrimmed = LName.trimmed();
    QString LText = LTrimmed;
    // Relies on the criteria being numbered without gaps from ceS1MeanLow to ceCorrCofLow; one
    // added outside that range would never be found.
    for (int e = ceS1MeanLow; e <= ceCorrCofLow; ++e)
      if (ErrorName(static_cast<TError>(e)) == LTrimmed) {
        const char* LEnglish = ErrorText(static_cast<TError>(e));
        LText = ATranslate ? ATranslate(LEnglish) : QString::fromLatin1(LEnglish);
      }
    LTexts << LText;
  }
  return LTexts.join(QStringLiteral(", "));
}

QString TStdCalc::TErrorSet::Text() const {
  return CriteriaText(Names().join(QLatin1Char(',')));
}

QStringList TStdCalc::TErrorSet::Names() const {
  QStringList LNames;
  for (int e = ceS1MeanLow; e <= ceCorrCofLow; ++e)
    if (Contains(static_cast<TError>(e))) LNames << ErrorName(static_cast<TError>(e));
  return LNames;
}

// The three tables hold the same concentrations of S1 to S3, plain, as natural and as decimal
// logarithms (4 gives 1.386 and 0.602), so they must change together.
TStdCalc::TStdCalc()
    : FZelvan{4.0, 1.0, 0.25},
      FZelvanLn{1.38629436111989, 0, -1.38629436111989},
      FZelvanLog10{0.602059991327962, 0, -0.602059991327962} {
  Clear();
}

int TStdCalc::Add(const QList<double>& AValues) {
  FSrc.append(AValues);
  return static_cast<int>(FSrc.size()) - 1;
}

// Returns the index of the last series held; an empty list added to an empty calculator gives -1.
int TStdCalc::Add(const QList<QList<double>>& AValues) {
  for (const QList<double>& LSet : AValues) FSrc.append(LSet);
  return static_cast<int>(FSrc.size()) - 1;
}

void TStdCalc::Clear() {
  FFormula.Initialize();
  FChartFormula.Initialize();
  FSrc.clear();
  FMean.clear();
  FLn.clear();
  FLog10.clear();
  FStdDev.clear();
  FCV.clear();
  // With every criterion set, Valid stays false until Execute has judged a run.
  FErCode = TErrorSet::All();
  FErMsg.clear();
  FHasResult = false;
  FHasCurve = false;
  if (OnClear) OnClear();
}

double TStdCalc::GetItems(int AStdIdx, int ARow) const {
  if (AStdIdx < 0 || AStdIdx >= FSrc.size() || ARow < 0 || ARow >= FSrc[AStdIdx].size()) return NaN;
  return FSrc[AStdIdx][ARow];
}

bool TStdCalc::GetQcResult(int AIndex) const {
  // A standard that could not be evaluated has not passed.
  if (!HasMeans()) return false;
  switch (AIndex) {
    case 0: return !FErCode.Contains(ceS1MeanLow) && !FErCode.Contains(ceS1CvHigh);
    case 1: return !FErCode.Contains(ceS2CvHigh);
    case 2: return !FErCode.Contains(ceS3Difference);
    case 3: return !FErCode.Contains(ceS4Difference) && !FErCode.Contains(ceS4MeanLow);
    default: return false;
  }
}

bool TStdCalc::Execute() {
  FHasResult = true;
  FHasCurve = false;
  FErCode = TErrorSet();
  FErMsg.clear();
  FMean.clear();
  FLn.clear();
  FLog10.clear();
  FStdDev.clear();
  FCV.clear();

  // The deviation below divides by n - 1, which a single series would make zero.
  if (FSrc.size() < 2) {
    FErMsg = QStringLiteral("The layout holds %1 standard series; at least two are needed.").arg(FSrc.size());
    return false;
  }
  // Every series must give all four standards in place; a missing one is
  // never filled by the next standard's value.
  for (int s = 0; s < FSrc.size(); ++s) {
    if (FSrc[s].size() != StdCount) {
      FErMsg = QStringLiteral("Standard series %1 has %2 of the 4 standards S1 to S4.").arg(s + 1).arg(FSrc[s].size());
      return false;
    }
    for (int i = 0; i < StdCount; ++i) {
      if (!std::isfinite(FSrc[s][i])) {
        FErMsg = QStringLiteral("S%1 of standard series %2 has no valid OD (the well is empty or not a number).")
                     .arg(i + 1)
                     .arg(s + 1);
        return false;
      }
    }
  }

  const double n = static_cast<double>(FSrc.size());
  for (int i = 0; i < StdCount; ++i) {
    double LSum = 0.0;
    for (const QList<double>& LSet : FSrc) LSum += LSet[i];
    const double LMean = LSum / n;
    double LSq = 0.0;
    for (const QList<double>& LSet : FSrc) LSq += (LSet[i] - LMean) * (LSet[i] - LMean);
    // Sample deviation: ODs 1.0 and 1.2 have mean 1.1 and squares summing to 0.02, so the
    // deviation is 0.141 and the CV 12.9 %, inside the 15 % limit.
    const double LDev = std::sqrt(LSq / (n - 1.0));
    FMean.push_back(LMean);
    // NaN keeps each standard at its own index when its mean has no logarithm.
    FLn.push_back(LMean > 0 ? std::log(LMean) : NaN);
    FLog10.push_back(LMean > 0 ? std::log10(LMean) : NaN);
    FStdDev.push_back(LDev);
    if (i < 2) FCV.push_back(LMean > 0 ? LDev / LMean * 100.0 : NaN);
  }

  if (Compare(FMean[0], 0.6) < 0) FErCode.Include(ceS1MeanLow);
  if (!std::isfinite(FCV[0]) || Compare(FCV[0], 15.0) > 0) FErCode.Include(ceS1CvHigh);
  if (!std::isfinite(FCV[1]) || Compare(FCV[1], 15.0) > 0) FErCode.Include(ceS2CvHigh);
  double LMin = FSrc[0][2];
  double LMax = FSrc[0][2];
  for (const QList<double>& LSet : FSrc) {
    LMin = std::min(LMin, LSet[2]);
    LMax = std::max(LMax, LSet[2]);
  }
  // The spread between the highest and lowest S3 of all series. Exactly 0.04 fails, unlike a mean
  // or CV on its limit, and the tolerance makes 0.350 against 0.310 fail however the subtraction
  // rounds.
  if (Compare(std::fabs(LMax - LMin), 0.04) >= 0) FErCode.Include(ceS3Difference);
  if (Compare(FMean[3], 0.15) > 0) FErCode.Include(ceS4MeanLow);

  // The criteria on means, CVs and spread are settled before this exit, so GetQcResult still
  // answers for each standard when no curve can be fitted.
  for (int i = 0; i < 3; ++i) {
    if (!(FMean[i] > 0)) {
      FErMsg = QStringLiteral("The mean OD of S%1 is zero or below, so the standard curve cannot be fitted.").arg(i + 1);
      return false;
    }
  }

  const std::vector<double> LLn(FLn.begin(), FLn.begin() + 3);
  const std::vector<double> LLog10(FLog10.begin(), FLog10.begin() + 3);
  try {
    // The two fits take OD and concentration in opposite order. FFormula must yield log10
    // concentration from log10 OD, as TQualitativeValue::Create applies it; swapping its arguments
    // would invert the line.
    FChartFormula.Execute(LLn, FZelvanLn, TFormulaCalc::ftLinearEquation);
    FFormula.Execute(FZelvanLog10, LLog10, TFormulaCalc::ftLinearEquation);
  } catch (const EAbstractException& e) {
    CodeSite().SendError(e.Message());
    FErMsg = QStringLiteral("The standard curve could not be fitted: %1").arg(e.Message());
    return false;
  }
  const bool LFlat = LLog10[0] == LLog10[1] && LLog10[1] == LLog10[2];
  const bool LFinite = std::isfinite(FFormula.cX0()) && std::isfinite(FFormula.bX1());
  if (LFlat || !LFinite || !FFormula.HasValue() || !FChartFormula.HasValue()) {
    // Equal mean ODs give no line to convert subjects with.
    FErMsg = QStringLiteral("The standard curve could not be fitted: S1 to S3 do not give a line.");
    CodeSite().SendError(FErMsg);
    return false;
  }

  // Set before the correlation check, so a run rejected for its correlation still has its curve.
  FHasCurve = true;
  if (!CorrelationPasses(FChartFormula.CorrelCoef())) {
    FErCode.Include(ceCorrCofLow);
    return false;
  }
  // False with an empty FErMsg means a criterion failed, not that the run went unjudged.
  return FErCode.IsEmpty();
}
