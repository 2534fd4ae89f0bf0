// Least-squares fitting and the formula object.
#include "core/calc/poly_fit.h"
#include "core/calc/formula.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace {

// Runs AFn and returns the message it raised, or "(no error)", so a call that wrongly succeeds
// shows up as a readable mismatch. Exceptions outside EAbstractException pass through and fail the
// test.
QString MessageOf(const std::function<void()>& AFn) {
  try {
    AFn();
  } catch (const EAbstractException& e) {
    return e.Message();
  }
  return QStringLiteral("(no error)");
}

}  // namespace

TEST(CurveFit, ExactAndFlatLines) {
  TFormulaCalc LFormula;
  // Execute takes the y values first, then x: 1, 3, 5 at 0, 1, 2 is y = 1 + 2x.
  ASSERT_TRUE(LFormula.Execute({1.0, 3.0, 5.0}, {0.0, 1.0, 2.0}, TFormulaCalc::ftLinearEquation));
  EXPECT_NEAR(LFormula.cX0(), 1.0, 1e-12);
  EXPECT_NEAR(LFormula.bX1(), 2.0, 1e-12);
  EXPECT_NEAR(LFormula.CorrelCoef(), 1.0, 1e-12);
  EXPECT_EQ(LFormula.aX2(), 0.0);

  ASSERT_TRUE(LFormula.Execute({0.7, 0.7, 0.7}, {-1.0, 0.0, 1.0}, TFormulaCalc::ftLinearEquation));
  EXPECT_NEAR(LFormula.cX0(), 0.7, 1e-12);
  EXPECT_NEAR(LFormula.bX1(), 0.0, 1e-12);
  EXPECT_EQ(LFormula.CorrelCoef(), 1.0);  // no spread to explain

  // The best line here is flat at y = 2/3, so it explains none of the spread.
  ASSERT_TRUE(LFormula.Execute({1.0, 0.0, 1.0}, {-1.0, 0.0, 1.0}, TFormulaCalc::ftLinearEquation));
  EXPECT_EQ(LFormula.CorrelCoef(), 0.0);  // no better than the mean: never the root of a negative

  ASSERT_TRUE(LFormula.Execute({1.0, 0.0, 1.0, 4.0}, {-1.0, 0.0, 1.0, 2.0}, TFormulaCalc::ftQuadraticEquation));
  EXPECT_NEAR(LFormula.aX2(), 1.0, 1e-12);
  EXPECT_NEAR(LFormula.CorrelCoef(), 1.0, 1e-12);
}

// With every x equal no slope can be found. Execute then returns false and leaves y = x with a
// correlation of 1 instead of throwing.
TEST(CurveFit, SingularSystemsGiveTheIdentityFormula) {
  TFormulaCalc LFormula;
  EXPECT_FALSE(LFormula.Execute({1.0, 2.0, 3.0}, {0.0, 0.0, 0.0}, TFormulaCalc::ftLinearEquation));
  EXPECT_FALSE(LFormula.HasValue());
  EXPECT_EQ(LFormula.cX0(), 0.0);
  EXPECT_EQ(LFormula.bX1(), 1.0);
  EXPECT_EQ(LFormula.CorrelCoef(), 1.0);

  matrix LLastStep{{1, 1}, {1, 1}};
  std::vector<double> LB{1, 1};
  EXPECT_EQ(MessageOf([&] { GaussJordan(LLastStep, LB); }), QStringLiteral("Error in GaussJordan: matrix is singular"));
  // Each row is a multiple of the first, so elimination runs out of pivots at the second of three
  // steps. The 2 x 2 matrix above fails at its last step, which has its own message.
  matrix LEarly{{1, 2, 3}, {2, 4, 6}, {3, 6, 9}};
  std::vector<double> LB3{1, 2, 3};
  EXPECT_EQ(MessageOf([&] { GaussJordan(LEarly, LB3); }), QStringLiteral("Error in GaussJordan2: matrix is singular"));
}

TEST(CurveFit, ArgumentChecks) {
  std::vector<double> LCoefs;
  double R = 0;
  // This call has too few points as well, so the message shows that the term count is checked
  // first.
  EXPECT_EQ(MessageOf([&] { PolyFit({1}, {1}, LCoefs, 0, 1, R); }), QStringLiteral("PolyFit called with less than one term"));
  EXPECT_EQ(MessageOf([&] { PolyFit({1}, {1}, LCoefs, 2, 1, R); }), QStringLiteral("PolyFit called with less than two points"));

  TFormulaCalc LFormula;
  EXPECT_FALSE(LFormula.Execute({}, {}, TFormulaCalc::ftLinearEquation));
  EXPECT_EQ(LFormula.CorrelCoef(), 1.0);
  EXPECT_TRUE(MessageOf([&] { LFormula.Execute({1.0}, {1.0}, TFormulaCalc::ftLinearEquation); })
                  .endsWith(QStringLiteral("Count of point is too short")));
  EXPECT_EQ(MessageOf([&] { LFormula.Build({1, 2}, {1, 2}, 4); }), QStringLiteral("TFormulaCalc.TTermsHelper.Create "));
  EXPECT_EQ(MessageOf([] { TFormulaCalc::TermsToInt(static_cast<TFormulaCalc::TTerms>(5)); }),
            QStringLiteral("TFormulaCalc.TTermsHelper.ToInteger"));
  EXPECT_TRUE(LFormula.Build({1, 2}, {1, 2}, 2));
}

// Initialize restores y = x but sets the correlation to 0, where a failed fit gives 1. HasValue
// stays true, so it does not tell a reset formula from a fitted one.
TEST(CurveFit, InitializeForgetsTheFit) {
  TFormulaCalc LFormula;
  ASSERT_TRUE(LFormula.Execute({1.0, 3.0, 5.0}, {0.0, 1.0, 2.0}, TFormulaCalc::ftLinearEquation));
  LFormula.Initialize();
  EXPECT_EQ(LFormula.cX0(), 0.0);
  EXPECT_EQ(LFormula.bX1(), 1.0);
  EXPECT_EQ(LFormula.aX2(), 0.0);
  EXPECT_EQ(LFormula.CorrelCoef(), 0.0);
  EXPECT_TRUE(LFormula.HasValue());  // kept until the next fit
}

TEST(CurveFit, FormulasLogUnderTheirOwnCategory) {
  QLoggingCategory::setFilterRules(QStringLiteral("TFormulaCalc*.debug=true"));
  TFormulaCalc LFormula;
  TLogCapture LLog;
  LFormula.Execute({1.0, 3.0, 5.0}, {0.0, 1.0, 2.0}, TFormulaCalc::ftLinearEquation);
  // The rules apply to the whole process, so they are reset before later tests log.
  QLoggingCategory::setFilterRules(QString());
  QStringList LMessages;
  for (const TLogEntry& e : LLog.Entries()) {
    // A prefix is compared because coloured loggers sharing a name get a suffix such as [1].
    EXPECT_TRUE(e.Category.startsWith(QStringLiteral("TFormulaCalc")));
    LMessages << e.Message;
  }
  EXPECT_TRUE(LMessages.contains(QStringLiteral("AStd: 1,3,5")));
  EXPECT_TRUE(LMessages.contains(QStringLiteral("LCntOfPoint: 3, FTerms: : 2")));
  EXPECT_EQ(LFormula.Log().BgColor(), (TLogColor{255, 160, 122}));
}
