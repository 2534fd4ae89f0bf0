// The Westgard rules on textbook sequences, and the targets and checks of a
// kit batch's series of runs.
#include "core/history/qc_trend.h"
#include "core/history/westgard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

std::set<QString> RuleNames(const QList<TRuleHit>& AHits) {
  std::set<QString> LNames;
  for (const TRuleHit& LHit : AHits) LNames.insert(WestgardRuleName(LHit.Rule));
  return LNames;
}

}  // namespace

TEST(WestgardTest, TextbookSequences) {
  struct TCase {
    const char* Name;
    QList<double> Z;  // the last point is checked
    std::set<QString> Rules;
  };
  const double X = NAN;
  const TCase LCases[] = {
      {"in control", {0.5, -0.3, 1.0}, {}},
      {"one beyond 2 SD warns", {0.5, 2.5}, {"1-2s"}},
      {"one beyond 3 SD rejects", {0.5, -3.2}, {"1-3s", "1-2s"}},
      {"exactly 2 SD is inside", {0.1, 2.0}, {}},
      {"exactly 3 SD is 1-2s only", {0.1, 3.0}, {"1-2s"}},
      {"two beyond +2 SD", {2.1, 2.3}, {"2-2s", "1-2s"}},
      {"two beyond -2 SD", {-2.4, -2.1}, {"2-2s", "1-2s"}},
      // R-4s is a rule within one run: two runs on opposite sides are two
      // warnings, not a rejection.
      {"two beyond 2 SD on either side across runs is no rule", {2.1, -2.2}, {"1-2s"}},
      {"the point before beyond, this one not", {2.5, 1.5}, {}},
      {"four beyond +1 SD", {1.2, 1.5, 1.1, 1.3}, {"4-1s"}},
      {"four beyond -1 SD", {-1.2, -1.5, -1.1, -1.3}, {"4-1s"}},
      {"one of four inside 1 SD", {1.2, 1.5, 0.9, 1.3}, {}},
      {"four beyond 1 SD ending beyond 2 SD", {1.1, 1.2, 1.3, 2.5}, {"4-1s", "1-2s"}},
      {"ten on one side", {0.2, 0.5, 0.1, 0.8, 0.3, 0.6, 0.4, 0.2, 0.9, 0.1}, {"10-x"}},
      {"ten below the mean", {-0.2, -0.5, -0.1, -0.8, -0.3, -0.6, -0.4, -0.2, -0.9, -0.1}, {"10-x"}},
      {"nine on one side", {-0.4, 0.2, 0.5, 0.1, 0.8, 0.3, 0.6, 0.4, 0.2, 0.9}, {}},
      {"a point on the mean breaks the run", {0.2, 0.5, 0.1, 0.0, 0.3, 0.6, 0.4, 0.2, 0.9, 0.1}, {}},
      {"a shift breaks several at once",
       {0.3, 0.4, 0.6, 0.2, 0.5, 0.7, 2.1, 2.2, 2.3, 2.4},
       {"1-2s", "2-2s", "4-1s", "10-x"}},
      {"runs without a value are skipped", {2.2, X, 2.4}, {"2-2s", "1-2s"}},
      {"a point without a value breaks nothing", {2.2, 2.4, X}, {}},
  };
  for (const TCase& LCase : LCases) {
    std::set<QString> LExpected = LCase.Rules;
    EXPECT_EQ(RuleNames(WestgardHits(LCase.Z, static_cast<int>(LCase.Z.size()) - 1)), LExpected)
        << LCase.Name;
  }
}

// Within one run, across its standards (each against its own target).
TEST(WestgardTest, WithinTheRunAcrossTheStandards) {
  struct TCase {
    const char* Name;
    QList<double> Z;  // S1..S4
    std::set<QString> Rules;
    QList<int> R4sPoints;
  };
  const double X = NAN;
  const TCase LCases[] = {
      {"in control", {0.5, -0.3, 1.0, 0.2}, {}, {}},
      {"one beyond 2 SD is no rule within the run", {2.5, 0.3, -1.0, 0.2}, {}, {}},
      {"S1 at +2.5 SD and S2 at -2.5 SD: R-4s", {2.5, -2.5, 0.1, 0.0}, {"R-4s"}, {0, 1}},
      {"two beyond +2 SD: 2-2s", {2.1, 2.3, 0.0, 0.0}, {"2-2s"}, {}},
      {"two beyond -2 SD: 2-2s", {0.0, -2.4, 0.0, -2.1}, {"2-2s"}, {}},
      {"two above and one below: both", {2.1, 2.3, -2.2, 0.0}, {"2-2s", "R-4s"}, {1, 2}},
      {"a range of 4.4 SD within 2 SD of the mean is no R-4s", {1.9, -1.9, 0.0, 0.0}, {}, {}},
      {"exactly 2 SD is inside", {2.0, -2.0, 2.0, 0.0}, {}, {}},
      {"a standard without a target is left out", {2.2, X, X, -2.2}, {"R-4s"}, {0, 3}},
  };
  for (const TCase& LCase : LCases) {
    const QList<TRuleHit> LHits = WestgardWithinRun(LCase.Z);
    EXPECT_EQ(RuleNames(LHits), LCase.Rules) << LCase.Name;
    for (const TRuleHit& LHit : LHits) {
      if (LHit.Rule == TWestgardRule::rR4s) {
        EXPECT_EQ(LHit.Points, LCase.R4sPoints) << LCase.Name;
      }
    }
  }
}

TEST(WestgardTest, HitsNameTheirPoints) {
  struct TCase {
    QList<double> Z;
    TWestgardRule Rule;
    QList<int> Points;
  };
  const TCase LCases[] = {
      {{2.2, NAN, 2.4}, TWestgardRule::r22s, {0, 2}},
      {{0.0, 1.2, 1.5, 1.1, 1.3}, TWestgardRule::r41s, {1, 2, 3, 4}},
      {{-1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, TWestgardRule::r10x, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {{0.0, -3.5}, TWestgardRule::r13s, {1}},
  };
  for (const TCase& LCase : LCases) {
    const QList<TRuleHit> LHits = WestgardHits(LCase.Z, static_cast<int>(LCase.Z.size()) - 1);
    const auto LHit =
        std::find_if(LHits.begin(), LHits.end(), [&](const TRuleHit& h) { return h.Rule == LCase.Rule; });
    ASSERT_NE(LHit, LHits.end()) << WestgardRuleName(LCase.Rule).toStdString();
    EXPECT_EQ(LHit->Points, LCase.Points) << WestgardRuleName(LCase.Rule).toStdString();
  }
}

namespace {

TRunRecord MakeRun(qint64 AId, int ADay, const QString& ANumber, double AS1, bool AValid = true) {
  TRunRecord LRun;
  LRun.Id = AId;
  LRun.RunDate = QDate(2026, 11, 1).addDays(ADay);
  LRun.RunNumber = ANumber;
  LRun.KitBatch = QStringLiteral("K1");
  LRun.Valid = AValid;
  LRun.Means = {AS1, 0.5, 0.25, 0.05};
  LRun.R = 0.995;
  LRun.CurveSlope = 1.0;
  return LRun;
}

}  // namespace

// The S1 means of ten quiet runs: mean 1.0, SD sqrt(0.06 / 9).
const double QuietS1[] = {1.0, 1.1, 0.9, 1.0, 1.1, 0.9, 1.0, 1.1, 0.9, 1.0};

TEST(QcSeriesTest, BaselineFromTheFirstValidRunsAndTheRulesAfterIt) {
  // An invalid run before the baseline does not enter it; the run recorded
  // twice (calculated again) counts once, with its latest values.
  QList<TRunRecord> LRecords = {MakeRun(1, 0, QStringLiteral("R0"), 5.0, false),
                                MakeRun(2, 2, QStringLiteral("R2"), 1.6)};
  for (int i = 0; i < 10; ++i)
    LRecords << MakeRun(3 + i, 1 + i, QStringLiteral("R%1").arg(i + 1), QuietS1[i]);
  LRecords << MakeRun(13, 11, QStringLiteral("R11"), 1.2) << MakeRun(14, 12, QStringLiteral("R12"), 1.22);
  // Fewer than ten runs are never a baseline, whatever is asked.
  const TQcSeries LSeries = TQcSeries::Build(LRecords, {}, 3);
  EXPECT_EQ(LSeries.Baseline(), 10);
  ASSERT_EQ(LSeries.Runs().size(), 13);
  const TQcTarget& LTarget = LSeries.Target(qqS1);
  ASSERT_TRUE(LTarget.Usable());
  EXPECT_NEAR(LTarget.Mean, 1.0, 1e-12);
  EXPECT_NEAR(LTarget.Sd, std::sqrt(0.06 / 9), 1e-12);
  EXPECT_EQ(LTarget.Runs, 10);

  const TTrendCheck LCheck = LSeries.Check(14);
  EXPECT_TRUE(LCheck.Checked);
  EXPECT_TRUE(LCheck.Rejects());
  // S2 never moved: its SD is zero, so it has no usable target and no rule.
  QStringList LTexts = LCheck.Texts();
  EXPECT_EQ(LTexts,
            (QStringList{
                QStringLiteral("Westgard 1-2s warning: S1 mean, runs R12 (13/11/2026)"),
                QStringLiteral("Westgard 2-2s violated: S1 mean, runs R11 (12/11/2026), R12 (13/11/2026)")}));
  // The run before had only a warning.
  EXPECT_FALSE(LSeries.Check(13).Rejects());
  EXPECT_EQ(LSeries.Check(13).Violations.size(), 1);
}

// The correlation r is charted, never judged; S1 and S2 far apart in one
// run reject it.
TEST(QcSeriesTest, WithinTheRunAndNeverOnR) {
  QList<TRunRecord> LRecords;
  for (int i = 0; i < 10; ++i) {
    LRecords << MakeRun(1 + i, i, QStringLiteral("R%1").arg(i + 1), QuietS1[i]);
    LRecords.last().Means[1] = QuietS1[(i + 3) % 10] * 0.5;  // S2: mean 0.5, SD half of S1's
    LRecords.last().R = 0.99 + 0.001 * (i % 3);
  }
  const double LSd = std::sqrt(0.06 / 9);
  LRecords << MakeRun(11, 10, QStringLiteral("R11"), 1.0 + 2.5 * LSd);
  LRecords.last().Means[1] = 0.5 - 2.5 * LSd * 0.5;
  LRecords.last().R = 0.90;  // far below its runs: still no rule
  const TTrendCheck LCheck = TQcSeries::Build(LRecords, {}, 10).Check(11);
  EXPECT_TRUE(LCheck.Rejects());
  QStringList LTexts = LCheck.Texts();
  EXPECT_TRUE(
      LTexts.contains(QStringLiteral("Westgard R-4s violated within run R11 (11/11/2026): S1 mean, S2 mean")))
      << LTexts.join(QLatin1Char('|')).toStdString();
  for (const TTrendViolation& LViolation : LCheck.Violations) EXPECT_NE(LViolation.Quantity, qqR);
}

TEST(QcSeriesTest, TargetsByHandOrAWaitForTheBaseline) {
  const QList<TRunRecord> LRecords = {MakeRun(1, 0, QStringLiteral("R1"), 1.0),
                                      MakeRun(2, 1, QStringLiteral("R2"), 1.35)};
  // Too few runs for a baseline of 20: the check says how far it got.
  TTrendCheck LCheck = TQcSeries::Build(LRecords, {}, 20).Check(2);
  EXPECT_FALSE(LCheck.Checked);
  EXPECT_EQ(
      LCheck.Texts(),
      QStringList{QStringLiteral("QC trend: collecting the baseline of kit batch K1 (2 of 20 valid runs).")});
  // A target entered by hand is used at once.
  TQcTarget LTarget;
  LTarget.KitBatch = QStringLiteral("K1");
  LTarget.Quantity = qqS1;
  LTarget.Mean = 1.0;
  LTarget.Sd = 0.1;
  LCheck = TQcSeries::Build(LRecords, {LTarget}, 20).Check(2);
  EXPECT_TRUE(LCheck.Checked);
  ASSERT_EQ(LCheck.Violations.size(), 2);
  EXPECT_EQ(LCheck.Violations[0].Rule, TWestgardRule::r13s);
  EXPECT_EQ(LCheck.Violations[0].Runs, QStringList{QStringLiteral("R2 (02/11/2026)")});
}
