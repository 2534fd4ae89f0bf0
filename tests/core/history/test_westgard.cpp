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
      {"two beyond 2 SD on either side is R-4s, not 2-2s", {2.1, -2.2}, {"R-4s", "1-2s"}},
      {"R-4s the other way round", {-2.5, 2.6}, {"R-4s", "1-2s"}},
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

TEST(WestgardTest, HitsNameTheirPoints) {
  struct TCase {
    QList<double> Z;
    TWestgardRule Rule;
    QList<int> Points;
  };
  const TCase LCases[] = {
      {{2.2, NAN, 2.4}, TWestgardRule::r22s, {0, 2}},
      {{0.0, 2.5, -2.1}, TWestgardRule::rR4s, {1, 2}},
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

TEST(QcSeriesTest, BaselineFromTheFirstValidRunsAndTheRulesAfterIt) {
  // An invalid run before the baseline does not enter it; the run recorded
  // twice (calculated again) counts once, with its latest values.
  const QList<TRunRecord> LRecords = {
      MakeRun(1, 0, QStringLiteral("R0"), 5.0, false), MakeRun(2, 1, QStringLiteral("R1"), 1.0),
      MakeRun(3, 2, QStringLiteral("R2"), 1.3),        MakeRun(4, 3, QStringLiteral("R3"), 0.9),
      MakeRun(5, 2, QStringLiteral("R2"), 1.1),        MakeRun(6, 4, QStringLiteral("R4"), 1.25),
      MakeRun(7, 5, QStringLiteral("R5"), 1.22)};
  const TQcSeries LSeries = TQcSeries::Build(LRecords, {}, 3);
  ASSERT_EQ(LSeries.Runs().size(), 6);
  const TQcTarget& LTarget = LSeries.Target(qqS1);
  ASSERT_TRUE(LTarget.Usable());
  EXPECT_NEAR(LTarget.Mean, 1.0, 1e-12);
  EXPECT_NEAR(LTarget.Sd, 0.1, 1e-12);
  EXPECT_EQ(LTarget.Runs, 3);

  const TTrendCheck LCheck = LSeries.Check(7);
  EXPECT_TRUE(LCheck.Checked);
  EXPECT_TRUE(LCheck.Rejects());
  // S2 never moved: its SD is zero, so it has no usable target and no rule.
  QStringList LTexts = LCheck.Texts();
  EXPECT_EQ(LTexts,
            (QStringList{
                QStringLiteral("Westgard 1-2s warning: S1 mean, runs R5 (06/11/2026)"),
                QStringLiteral("Westgard 2-2s violated: S1 mean, runs R4 (05/11/2026), R5 (06/11/2026)")}));
  // The run before had only a warning.
  EXPECT_FALSE(LSeries.Check(6).Rejects());
  EXPECT_EQ(LSeries.Check(6).Violations.size(), 1);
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
