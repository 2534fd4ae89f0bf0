#include "core/calc/poly_fit.h"

#include <cmath>

void GaussJordan2(matrix& A, std::vector<double>& B) {
  const int n = static_cast<int>(A.size());
  // Pivot marks: -1 not used yet, 0 used once; above 0 means a column was
  // chosen twice, which only a singular matrix makes happen.
  std::vector<int> LMark(static_cast<size_t>(n), -1);
  int irow = 0;
  int icol = 0;
  for (int i = 0; i < n; ++i) {
    double LBig = 0.0;
    for (int j = 0; j < n; ++j) {
      if (LMark[j] == 0) continue;
      for (int k = 0; k < n; ++k) {
        if (LMark[k] == -1) {
          if (std::fabs(A[j][k]) > LBig) {
            LBig = std::fabs(A[j][k]);
            irow = j;
            icol = k;
          }
        } else if (LMark[k] > 0) {
          throw EMatricSingluraError(QStringLiteral("Error in GaussJordan2: matrix is singular"));
        }
      }
    }
    ++LMark[icol];
    if (irow != icol) {
      std::swap(A[irow], A[icol]);
      std::swap(B[irow], B[icol]);
    }
    const double LPivot = A[icol][icol];
    if (LPivot == 0.0) throw EMatricSingluraError(QStringLiteral("Error in GaussJordan2: matrix is singular"));
    const double LPivInv = 1.0 / LPivot;
    A[icol][icol] = 1.0;
    for (int l = 0; l < n; ++l) A[icol][l] *= LPivInv;
    B[icol] *= LPivInv;
    for (int ll = 0; ll < n; ++ll) {
      if (ll == icol) continue;
      const double LDum = A[ll][icol];
      A[ll][icol] = 0.0;
      for (int l = 0; l < n; ++l) A[ll][l] -= A[icol][l] * LDum;
      B[ll] -= B[icol] * LDum;
    }
  }
  for (int k = 0; k < n; ++k)
    if (LMark[k] != 0) throw EMatricSingluraError(QStringLiteral("Error in GaussJordan: matrix is singular"));
}

void GaussJordan(matrix& A, std::vector<double>& B) { GaussJordan2(A, B); }

void PolyFit(const std::vector<double>& AX, const std::vector<double>& AY, std::vector<double>& ACoefs,
             int ATerms, int AN, double& AR) {
  if (ATerms < 1) throw EMathError(QStringLiteral("PolyFit called with less than one term"));
  if (AN < 2) throw EMathError(QStringLiteral("PolyFit called with less than two points"));
  if (static_cast<int>(AX.size()) < AN || static_cast<int>(AY.size()) < AN)
    throw EMathError(QStringLiteral("PolyFit called with fewer values than points"));

  const size_t T = static_cast<size_t>(ATerms);
  const size_t N = static_cast<size_t>(AN);
  matrix LDesign(N, std::vector<double>(T, 1.0));
  for (size_t i = 0; i < N; ++i)
    for (size_t j = 1; j < T; ++j) LDesign[i][j] = LDesign[i][j - 1] * AX[i];

  matrix LNormal(T, std::vector<double>(T, 0.0));
  std::vector<double> LRight(T, 0.0);
  for (size_t j = 0; j < T; ++j) {
    for (size_t k = 0; k <= j; ++k) {
      double LSum = 0.0;
      for (size_t i = 0; i < N; ++i) LSum += LDesign[i][j] * LDesign[i][k];
      LNormal[j][k] = LSum;
      LNormal[k][j] = LSum;
    }
    double LSum = 0.0;
    for (size_t i = 0; i < N; ++i) LSum += AY[i] * LDesign[i][j];
    LRight[j] = LSum;
  }

  GaussJordan(LNormal, LRight);
  ACoefs = LRight;

  double LSumY = 0.0;
  for (size_t i = 0; i < N; ++i) LSumY += AY[i];
  const double LMeanY = LSumY / static_cast<double>(N);
  // SST as the sum of squared deviations (the same as Σy² − (Σy)²/N). Equal
  // values leave only rounding dust, which counts as no spread at all.
  double LSse = 0.0, LSst = 0.0, LSumY2 = 0.0;
  for (size_t i = 0; i < N; ++i) {
    double LFit = 0.0;
    for (size_t k = 0; k < T; ++k) LFit += ACoefs[k] * LDesign[i][k];
    LSse += (LFit - AY[i]) * (LFit - AY[i]);
    LSst += (AY[i] - LMeanY) * (AY[i] - LMeanY);
    LSumY2 += AY[i] * AY[i];
  }
  if (LSst <= 1e-24 * LSumY2) LSst = 0.0;
  const double q = LSst != 0.0 ? LSse / LSst : 0.0;
  AR = q < 1.0 ? std::sqrt(1.0 - q) : 0.0;
  // A straight line's R carries the sign of its slope (the ordinary
  // correlation coefficient), so a falling standard curve cannot pass a
  // criterion that asks for R close to 1.
  if (T == 2 && ACoefs[1] < 0) AR = -AR;
}
