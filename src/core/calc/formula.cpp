/*
 * Fits a line or a parabola through paired points and keeps the inputs, the coefficients and the
 * correlation for later reading. Build checks a plain term count and hands over to Execute, which
 * validates the points and calls PolyFit. When no fit can be made, the coefficients read as y = x,
 * so HasValue has to be asked to tell a real fit from that fallback.
 */
#include "core/calc/formula.h"

#include "core/calc/poly_fit.h"

#include <QStringList>

#include <cmath>

namespace {

QString Join(const std::vector<double>& AValues) {
  QStringList LParts;
  for (const double v : AValues) LParts << QString::number(v, 'g', 15);
  return LParts.join(QLatin1Char(','));
}

}  // namespace

TFormulaCalc::TTerms TFormulaCalc::TermsFromInt(int AValue) {
  switch (AValue) {
    case 2: return ftLinearEquation;
    case 3: return ftQuadraticEquation;
    default: break;
  }
  throw EAbstractException(QStringLiteral("TFormulaCalc.TTermsHelper.Create "));
}

int TFormulaCalc::TermsToInt(TTerms AValue) {
  switch (AValue) {
    case ftLinearEquation: return 2;
    case ftQuadraticEquation: return 3;
  }
  throw EAbstractException(QStringLiteral("TFormulaCalc.TTermsHelper.ToInteger"));
}

QString TFormulaCalc::TermsName(TTerms AValue) {
  switch (AValue) {
    case ftLinearEquation: return QStringLiteral("ftLinearEquation");
    case ftQuadraticEquation: return QStringLiteral("ftQuadraticEquation");
  }
  TAV_FAIL(QStringLiteral("Handled code not exists!!"));
}

TFormulaCalc::TFormulaCalc() {
  SetLog(&TCodeSiteLoggerFactory::CreateCodeSiteLogger(QStringLiteral("TFormulaCalc"), TLogColor{255, 160, 122},
                                                        TLogColor{0, 0, 0}));
}

void TFormulaCalc::Initialize() {
  FTarget.clear();
  FStd.clear();
  FCoefs.clear();
  FCorrelCoef = 0.0;
}

bool TFormulaCalc::Build(const std::vector<double>& AStd, const std::vector<double>& ATarget, int ATerms) {
  if (ATerms != 2 && ATerms != 3) {
    // Reported as a broken rule first, then raised with the helper's message.
    try {
      TAV_FAIL(QStringLiteral("Invalid term count %1").arg(ATerms));
    } catch (const EAssertionFailed&) {
    }
  }
  return Execute(AStd, ATarget, TermsFromInt(ATerms));
}

// Three coefficients are stored whatever the term count, giving y = x with a correlation of 1.
void TFormulaCalc::SetIdentity() {
  FCoefs = {0.0, 1.0, 0.0};
  FCorrelCoef = 1.0;
}

bool TFormulaCalc::Execute(const std::vector<double>& AStd, const std::vector<double>& ATarget, TTerms ATerms) {
  const bool LTrace = Log().TraceEnabled();
  if (LTrace) {
    Log().EnterMethod(QStringLiteral("Execute"));
    Log().Send(QStringLiteral("AStd: %1").arg(Join(AStd)));
    Log().Send(QStringLiteral("ATarget: %1").arg(Join(ATarget)));
    Log().SendNameValue(QStringLiteral("ATerms"), TermsName(ATerms));
  }
  FStd = AStd;
  FTarget = ATarget;
  // Cleared before the checks, so that an early return or an exception below cannot leave the
  // success of an earlier fit standing.
  FHasValue = false;
  // Tested ahead of the point count assertion, so an empty series ends in the identity and false
  // instead of breaking that rule.
  if (FStd.empty()) {
    SetIdentity();
    Log().ExitMethod(QStringLiteral("Execute"), false);
    return false;
  }
  TAV_ASSERT(FStd.size() >= 2, QStringLiteral("Count of point is too short"));
  TAV_ASSERT(FTarget.size() == FStd.size(), QStringLiteral("AStd and ATarget differ in length"));
  // One NaN or infinity would enter PolyFit's sums, so the points are refused beforehand. The
  // emptied coefficients make Coef answer with the identity.
  for (size_t i = 0; i < FStd.size(); ++i) {
    if (!std::isfinite(FStd[i]) || !std::isfinite(FTarget[i])) {
      Log().SendError(QStringLiteral("A point of the fit is not a finite number"));
      FCoefs.clear();
      Log().ExitMethod(QStringLiteral("Execute"), false);
      return false;
    }
  }
  FTerms = ATerms;
  FCoefs.assign(static_cast<size_t>(TermsToInt(ATerms)), 0.0);
  if (LTrace) Log().Send(QStringLiteral("LCntOfPoint: %1, FTerms: : %2").arg(FStd.size()).arg(TermsToInt(ATerms)));
  try {
    // The targets are passed as x and the standards as y, so the formula leads from a target value
    // back to a standard. Standards 1, 2, 3 with targets 10, 20, 30 give a slope of 0.1.
    PolyFit(FTarget, FStd, FCoefs, TermsToInt(ATerms), static_cast<int>(FStd.size()), FCorrelCoef);
  } catch (const EMatricSingluraError& e) {
    Log().Send(e.Message());
    SetIdentity();
    Log().ExitMethod(QStringLiteral("Execute"), false);
    return false;
  } catch (const EAbstractException& e) {
    Log().SendError(e.Message());
    FCoefs.clear();
    Log().ExitMethod(QStringLiteral("Execute"), false);
    return false;
  }
  if (LTrace) Log().Send(QStringLiteral("FCoefs: %1, FCorrelCof: %2").arg(Join(FCoefs)).arg(FCorrelCoef, 0, 'f', 6));
  FHasValue = true;
  Log().ExitMethod(QStringLiteral("Execute"), true);
  return true;
}

double TFormulaCalc::Coef(int AIndex) const {
  if (AIndex < 0 || AIndex > 2) throw EAbstractException(QStringLiteral("Logical Error"));
  if (FCoefs.empty()) return AIndex == 1 ? 1.0 : 0.0;
  // A linear fit holds two coefficients; its x² term is zero.
  return static_cast<size_t>(AIndex) < FCoefs.size() ? FCoefs[static_cast<size_t>(AIndex)] : 0.0;
}
