// A fitted polynomial (straight line or parabola) with its inputs, its
// coefficients, its correlation coefficient and whether the fit succeeded.
#pragma once

#include "core/base/diagnostics.h"
#include "core/base/errors.h"

#include <QString>

#include <vector>

class TFormulaCalc : public TCodeSiteLogClass {
 public:
  enum TTerms { ftLinearEquation = 2, ftQuadraticEquation = 3 };
  static TTerms TermsFromInt(int AValue);
  static int TermsToInt(TTerms AValue);
  static QString TermsName(TTerms AValue);

  TFormulaCalc();

  void Initialize();
  bool Build(const std::vector<double>& AStd, const std::vector<double>& ATarget, int ATerms);
  bool Execute(const std::vector<double>& AStd, const std::vector<double>& ATarget, TTerms ATerms);

  // y = aX2·x² + bX1·x + cX0; the identity formula (0, 1, 0) while no fit holds.
  double cX0() const { return Coef(0); }
  double bX1() const { return Coef(1); }
  double aX2() const { return Coef(2); }
  double CorrelCoef() const { return FCorrelCoef; }
  bool HasValue() const { return FHasValue; }
  TTerms Terms() const { return FTerms; }
  const std::vector<double>& Std() const { return FStd; }
  const std::vector<double>& Target() const { return FTarget; }

 private:
  double Coef(int AIndex) const;
  void SetIdentity();

  bool FHasValue = false;
  std::vector<double> FCoefs;
  std::vector<double> FStd;
  std::vector<double> FTarget;
  double FCorrelCoef = 0.0;
  TTerms FTerms = ftLinearEquation;
};
