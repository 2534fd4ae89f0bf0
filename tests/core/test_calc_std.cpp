// The standard curve and its QC criteria.
#include "core/calc/standards.h"
#include "core/results/results.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// A sound run: S1..S4 around 2.8, 1.1, 0.4 and 0.04, duplicates close.
QList<QList<double>> GoodRun() {
  // The outer list holds the series, the inner one S1 to S4, so [1][2] is S3 of the second series.
  // The means are 2.78, 1.0865, 0.405 and 0.0395. Each call returns a new list, which a test may
  // change freely.
  return {{2.815, 1.102, 0.398, 0.041}, {2.745, 1.071, 0.412, 0.038}};
}

// Two replicates with mean AMean and coefficient of variation ACv (%).
QPair<double, double> PairWithCv(double AMean, double ACv) {
  // Two values at mean + d and mean - d have a standard deviation of d * sqrt(2) with divisor n -
  // 1, hence the division. For mean 1.1 and CV 15 % the deviation is 0.165 and d about 0.1167,
  // giving 1.2167 and 0.9833.
  const double d = AMean * ACv / 100.0 / std::sqrt(2.0);
  return {AMean + d, AMean - d};
}

// Clears first, so that a calculator used twice, as in DeviationsAndReplicates, is judged on the
// new series alone. It returns the failed criteria and not the verdict, so a test can look for one
// of them.
TStdCalc::TErrorSet RunStd(TStdCalc& ACalc, const QList<QList<double>>& ASets) {
  ACalc.Clear();
  ACalc.Add(ASets);
  ACalc.Execute();
  return ACalc.ErCode();
}

}  // namespace

TEST(StdCalc, ASoundRunIsValid) {
  TStdCalc LCalc;
  EXPECT_FALSE(LCalc.Valid());  // all criteria count as failed until a run
  EXPECT_EQ(LCalc.ErCode(), TStdCalc::TErrorSet::All());
  LCalc.Add(GoodRun());
  EXPECT_TRUE(LCalc.Execute());
  EXPECT_TRUE(LCalc.Valid());
  EXPECT_TRUE(LCalc.HasResult());
  EXPECT_NEAR(LCalc.Means()[0], 2.78, 1e-12);
  EXPECT_TRUE(LCalc.Formula().HasValue());
  EXPECT_GT(LCalc.Formula().bX1(), 1.0);
  EXPECT_GT(LCalc.ChartFormula().CorrelCoef(), 0.98);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(LCalc.GetQcResult(i));
  // Only 0 to 3 name a standard; an index past S4 answers false and does not raise.
  EXPECT_FALSE(LCalc.GetQcResult(4));
  // Series first, then standard, both counted from 0.
  EXPECT_EQ(LCalc.GetItems(1, 2), 0.412);
}

TEST(StdCalc, ToleranceBoundaries) {
  struct TCase {
    const char* Name;
    int Std;       // which standard to set
    double A, B;   // its two replicates
    TStdCalc::TError Criterion;
    bool Fails;
  };
  const auto Cv15 = PairWithCv(1.1, 15.0);
  const auto Cv15p = PairWithCv(1.1, 15.000002);
  const auto Cv15s1 = PairWithCv(2.8, 15.0);
  const auto Cv15ps1 = PairWithCv(2.8, 15.000002);
  // The limits carry a tolerance of around 1E-6: an S1 mean of 0.5999995 still passes as 0.6,
  // while 0.599998 fails. For S3 the limit itself fails, so the tolerance works the other way: a
  // spread of 0.0399995 counts as 0.04 and fails, and 0.039998 passes.
  const TCase LCases[] = {
      {"S1 mean 0.6", 0, 0.6, 0.6, TStdCalc::ceS1MeanLow, false},
      {"S1 mean 0.5999995", 0, 0.5999995, 0.5999995, TStdCalc::ceS1MeanLow, false},
      {"S1 mean 0.599998", 0, 0.599998, 0.599998, TStdCalc::ceS1MeanLow, true},
      {"S1 CV 15", 0, Cv15s1.first, Cv15s1.second, TStdCalc::ceS1CvHigh, false},
      {"S1 CV 15.000002", 0, Cv15ps1.first, Cv15ps1.second, TStdCalc::ceS1CvHigh, true},
      {"S2 CV 15", 1, Cv15.first, Cv15.second, TStdCalc::ceS2CvHigh, false},
      {"S2 CV 15.000002", 1, Cv15p.first, Cv15p.second, TStdCalc::ceS2CvHigh, true},
      {"S3 spread 0.04", 2, 0.42, 0.38, TStdCalc::ceS3Difference, true},
      {"S3 spread 0.0399995", 2, 0.4199995, 0.38, TStdCalc::ceS3Difference, true},
      {"S3 spread 0.039998", 2, 0.419998, 0.38, TStdCalc::ceS3Difference, false},
      {"S4 mean 0.15", 3, 0.15, 0.15, TStdCalc::ceS4MeanLow, false},
      {"S4 mean 0.150002", 3, 0.150002, 0.150002, TStdCalc::ceS4MeanLow, true},
      {"S4 spread is not a criterion", 3, 0.0, 0.3, TStdCalc::ceS4Difference, false},
  };
  for (const TCase& LCase : LCases) {
    QList<QList<double>> LSets = GoodRun();
    LSets[0][LCase.Std] = LCase.A;
    LSets[1][LCase.Std] = LCase.B;
    TStdCalc LCalc;
    // Only the case's own criterion is looked at, since changing one standard can upset others: an
    // S1 mean of 0.6 lies below the 1.0865 of S2 and spoils the curve as well.
    EXPECT_EQ(RunStd(LCalc, LSets).Contains(LCase.Criterion), LCase.Fails) << LCase.Name;
  }
}

TEST(StdCalc, CorrelationLimitIsStrict) {
  // Unlike the other limits this one has no tolerance: 0.98 itself fails and the very next double
  // passes.
  EXPECT_FALSE(TStdCalc::CorrelationPasses(0.98));
  EXPECT_TRUE(TStdCalc::CorrelationPasses(std::nextafter(0.98, 1.0)));
  // A curve that bends: every standard passes on its own, the run does not.
  TStdCalc LCalc;
  // From S3 to S2 the OD grows 6.5 times, from S2 to S1 only about 1.08 times, so the logarithms
  // do not lie on a line. The equal replicates keep every CV and spread at 0.
  const TStdCalc::TErrorSet LErrors = RunStd(LCalc, {{2.8, 2.6, 0.40, 0.04}, {2.8, 2.6, 0.40, 0.04}});
  EXPECT_EQ(LErrors.Names(), QStringList{QStringLiteral("ceCorrCofLow")});
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(LCalc.GetQcResult(i)) << i;
  EXPECT_FALSE(LCalc.Valid());
}

TEST(StdCalc, FallingCurveFailsTheCorrelation) {
  // OD falling as the concentration rises: a straight line fits well, but
  // with a negative slope, and R carries that sign.
  TStdCalc LCalc;
  // 0.7, 0.99 and 1.4 grow by nearly the same factor, so their logarithms are almost exactly on a
  // line. S4 at 0.050 is far off it and does not lower R, as the fit takes S1 to S3 only. The
  // criterion compares R with its sign; its size alone would pass.
  const TStdCalc::TErrorSet LErrors = RunStd(LCalc, {{0.700, 0.990, 1.400, 0.050}, {0.700, 0.990, 1.400, 0.050}});
  EXPECT_EQ(LErrors.Names(), QStringList{QStringLiteral("ceCorrCofLow")});
  EXPECT_LT(LCalc.ChartFormula().bX1(), 0);
  EXPECT_NEAR(LCalc.ChartFormula().CorrelCoef(), -0.9999999964, 1e-9);
  EXPECT_FALSE(LCalc.Valid());
  // The same points rising give the same R with a positive sign.
  TStdCalc LRising;
  EXPECT_TRUE(RunStd(LRising, {{1.400, 0.990, 0.700, 0.050}, {1.400, 0.990, 0.700, 0.050}}).IsEmpty());
  EXPECT_NEAR(LRising.ChartFormula().CorrelCoef(), 0.9999999964, 1e-9);
}

TEST(StdCalc, DeviationsAndReplicates) {
  TStdCalc LCalc;
  QList<QList<double>> LSets = GoodRun();
  LSets[0][1] = 1.0;
  LSets[1][1] = 1.2;
  RunStd(LCalc, LSets);
  // The mean is 1.1 and the squares add up to 0.02; dividing by n would give 0.1 instead.
  EXPECT_NEAR(LCalc.StdDevs()[1], 0.1414213562373095, 1e-12);  // divisor n - 1

  QList<QList<double>> LThree = GoodRun();
  LThree << QList<double>{2.9, 1.2, 0.45, 0.05};
  RunStd(LCalc, LThree);
  EXPECT_NEAR(LCalc.Means()[3], (0.041 + 0.038 + 0.05) / 3, 1e-12);
  // The spread runs over all replicates: the first two are only 0.014 apart, and the third brings
  // it to 0.052.
  EXPECT_TRUE(LCalc.ErCode().Contains(TStdCalc::ceS3Difference));  // 0.398 .. 0.45
}

TEST(StdCalc, RunsThatCannotBeJudgedAreNotValid) {
  const double NaN = std::numeric_limits<double>::quiet_NaN();
  struct TCase {
    const char* Name;
    QList<QList<double>> Sets;
    const char* Reason;
  };
  // Messages count series from 1. A mean of zero or below has no logarithm, and three equal ODs
  // give a line without slope, from which no concentration can be read back; the differing S4 does
  // not help, being outside the fit.
  const TCase LCases[] = {
      {"one series", {GoodRun()[0]}, "at least two"},
      {"no series", {}, "at least two"},
      {"missing S3", {GoodRun()[0], {2.745, 1.071, NaN, 0.038}}, "S3 of standard series 2 has no valid OD"},
      {"short series", {GoodRun()[0], {2.745, 1.071, 0.412}}, "Standard series 2 has 3 of the 4"},
      {"zero S2", {{2.8, 0.0, 0.4, 0.04}, {2.8, 0.0, 0.4, 0.04}}, "mean OD of S2 is zero or below"},
      {"negative S1", {{-0.1, 1.1, 0.4, 0.04}, {-0.1, 1.1, 0.4, 0.04}}, "mean OD of S1 is zero or below"},
      {"flat curve", {{1.1, 1.1, 1.1, 0.04}, {1.1, 1.1, 1.1, 0.04}}, "could not be fitted"},
  };
  for (const TCase& LCase : LCases) {
    TStdCalc LCalc;
    LCalc.Add(LCase.Sets);
    EXPECT_FALSE(LCalc.Execute()) << LCase.Name;
    EXPECT_FALSE(LCalc.Valid()) << LCase.Name;
    EXPECT_TRUE(LCalc.ErMsg().contains(QString::fromUtf8(LCase.Reason))) << LCase.Name << ": " << LCalc.ErMsg().toStdString();
    // Nothing shown for the run holds a number that is not one.
    const TStdTable LTable = TStdTable::Build(LCalc);
    for (const auto& LRow : LTable.Cells)
      for (const QString& LText : LRow) {
        EXPECT_FALSE(LText.contains(QStringLiteral("nan"), Qt::CaseInsensitive)) << LCase.Name;
        EXPECT_FALSE(LText.contains(QStringLiteral("inf"), Qt::CaseInsensitive)) << LCase.Name;
      }
    // A single series must not show S1 as passed, although its 2.815 alone is well above the 0.6
    // limit.
    EXPECT_FALSE(LTable.Pass[0] && LCase.Sets.size() < 2) << LCase.Name;
  }
}

// Failed criteria are stored by name and read by a person in words; a name
// a later version may add stays as it is.
TEST(StdCalc, FailedCriteriaReadAsWords) {
  // Names are split at the comma with or without a space after it, as the next case shows, and the
  // words are always joined with both.
  EXPECT_EQ(TStdCalc::CriteriaText(QStringLiteral("ceS1CvHigh, ceCorrCofLow")),
            QStringLiteral("S1 CV above 15 %, correlation coefficient 0.98 or below"));
  EXPECT_EQ(TStdCalc::CriteriaText(QStringLiteral("ceS4MeanLow,ceSomethingNew")),
            QStringLiteral("S4 mean OD above 0.150, ceSomethingNew"));
  EXPECT_EQ(TStdCalc::CriteriaText(QString()), QString());
  // The optional function supplies the wording for a known criterion in place of the built-in
  // English.
  EXPECT_EQ(
      TStdCalc::CriteriaText(QStringLiteral("ceS1MeanLow"), [](const char*) { return QStringLiteral("x"); }),
      QStringLiteral("x"));
  TStdCalc LCalc;
  // The error set's own Text gives the same words as CriteriaText does for the stored name.
  EXPECT_EQ(RunStd(LCalc, {{2.8, 2.6, 0.40, 0.04}, {2.8, 2.6, 0.40, 0.04}}).Text(),
            QStringLiteral("correlation coefficient 0.98 or below"));
}
