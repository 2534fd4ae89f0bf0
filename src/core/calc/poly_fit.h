// Least-squares polynomial fitting with a correlation coefficient.
#pragma once

#include "core/base/errors.h"

#include <vector>

using matrix = std::vector<std::vector<double>>;

// The normal equations of a fit are singular.
class EMatricSingluraError : public EAbstractException {
 public:
  using EAbstractException::EAbstractException;
};

// Fits Y as a polynomial of X with ATerms coefficients (ACoefs[k] multiplies
// x^k) over the first AN points; AR receives the correlation coefficient.
void PolyFit(const std::vector<double>& AX, const std::vector<double>& AY, std::vector<double>& ACoefs,
             int ATerms, int AN, double& AR);

// Solves A·c = B in place by Gauss-Jordan elimination with full pivoting;
// B receives c.
void GaussJordan(matrix& A, std::vector<double>& B);
void GaussJordan2(matrix& A, std::vector<double>& B);
