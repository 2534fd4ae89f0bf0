// Subject results: conversion, the interpretation rules, the display form,
// and which subjects the calculation takes.
#include "core/calc/kits.h"
#include "core/calc/subjects.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// IU/mL = OD: log10(conc) = 0 + 1 * log10(OD).
TFormulaCalc IdentityCurve() {
  TFormulaCalc LFormula;
  // The points are already logarithms, standing for 0.1, 1 and 10, and a line through equal x and
  // y has intercept 0 and slope 1. An OD of 0.5 therefore reads as 0.5 IU/mL, so the tests can
  // write concentrations directly as ODs.
  LFormula.Execute({-1.0, 0.0, 1.0}, {-1.0, 0.0, 1.0}, TFormulaCalc::ftLinearEquation);
  return LFormula;
}

// Makes a readable tube straight from its IU/mL, past the text parsing and the curve, so that a
// case's value carries no conversion error. FSource and FIndex are not set here; ReadingTubes
// checks those paths through TQualitativeValue::Create.
TQualitativeValue Tube(double AIuml) {
  TQualitativeValue LValue;
  LValue.FKind = vkValid;
  LValue.FIuml = AIuml;
  LValue.FValue = AIuml;
  return LValue;
}

// Makes a tube known by its kind and not by a number. An invalid tube still carries 0.0, which
// would be a plausible Nil: Nil 0.0, TB Ag 0.1 and Mitogen 5.0 would give NEGATIVE by the numbers
// alone, but INDETERMINATE is expected, so the kind has to be looked at first. Use it for vkOver
// and vkInvalid; vkValid would give a valid 0.0 with the text N/S.
TQualitativeValue Tube(TValueKind AKind) {
  TQualitativeValue LValue;
  LValue.FKind = AKind;
  LValue.FIuml = AKind == vkOver ? 10.0 : 0.0;
  LValue.FSource = AKind == vkOver ? QStringLiteral("over") : QStringLiteral("N/S");
  return LValue;
}

}  // namespace

// The cases fix the order of the decisions. A Nil above 8.0 ends in INDETERMINATE; then TB Ag -
// Nil must reach both 0.35 and 25 % of Nil for POSITIVE; only after that does Mitogen - Nil count,
// and below 0.5 it turns NEGATIVE into INDETERMINATE. With 4.0, 4.8 and 4.4 the difference 0.8 is
// only 20 % of Nil, so it is not POSITIVE, and the Mitogen's 0.4 makes three tubes INDETERMINATE
// while two stay NEGATIVE.
TEST(MtrlCalc, InterpretationRules) {
  struct TCase {
    const char* Name;
    TQualitativeValue Nil, TBAg, Mitogen;
    TQualitativeResult Two, Three;
  };
  const TCase LCases[] = {
      {"Nil 8.0 goes on to the TB Ag test", Tube(8.0), Tube(8.5), Tube(9.0), qrNegative, qrNegative},
      {"Nil 8.01", Tube(8.01), Tube(12.0), Tube(12.0), qrIndeterminate, qrIndeterminate},
      {"difference 0.35 is not below 0.35", Tube(0.25), Tube(0.6), Tube(3.0), qrPositive, qrPositive},
      {"difference 0.34", Tube(0.25), Tube(0.59), Tube(3.0), qrNegative, qrNegative},
      {"share 20 %", Tube(4.0), Tube(4.8), Tube(4.5), qrNegative, qrNegative},
      {"share 20 %, weak Mitogen", Tube(4.0), Tube(4.8), Tube(4.4), qrNegative, qrIndeterminate},
      {"share 400 %", Tube(0.1), Tube(0.5), Tube(0.1), qrPositive, qrPositive},
      {"Mitogen 0.5 exactly", Tube(0.5), Tube(0.5), Tube(1.0), qrNegative, qrNegative},
      {"Mitogen 0.49", Tube(0.5), Tube(0.5), Tube(0.99), qrNegative, qrIndeterminate},
      {"TB Ag over range", Tube(0.2), Tube(vkOver), Tube(2.0), qrPositive, qrPositive},
      {"Nil of 0 IU/mL", Tube(0.0), Tube(0.4), Tube(2.0), qrPositive, qrPositive},
      {"TB Ag without a reading", Tube(0.1), Tube(vkInvalid), Tube(5.0), qrIndeterminate, qrIndeterminate},
      {"Nil without a reading", Tube(vkInvalid), Tube(0.1), Tube(5.0), qrIndeterminate, qrIndeterminate},
      // The Mitogen only decides between NEGATIVE and INDETERMINATE.
      {"Mitogen without a reading, positive", Tube(0.1), Tube(2.0), Tube(vkInvalid), qrPositive, qrPositive},
      {"Mitogen without a reading, otherwise negative", Tube(0.1), Tube(0.2), Tube(vkInvalid), qrNegative,
       qrIndeterminate},
      {"Mitogen without a reading, high Nil", Tube(8.5), Tube(9.5), Tube(vkInvalid), qrIndeterminate,
       qrIndeterminate},
  };
  for (const TCase& LCase : LCases) {
    // The tubes are passed in the kit's order, Nil first. The same subject runs through both kits,
    // so Two and Three differ only where a weak or unreadable Mitogen replaces NEGATIVE.
    EXPECT_EQ(InterpretSubject(KitOf(cmNil_Antigen), {LCase.Nil, LCase.TBAg}), LCase.Two)
        << LCase.Name << " (2 tubes)";
    EXPECT_EQ(InterpretSubject(KitOf(cmNil_Antigen_Mitogen), {LCase.Nil, LCase.TBAg, LCase.Mitogen}),
              LCase.Three)
        << LCase.Name << " (3 tubes)";
  }
}

// The four-tube kit: POSITIVE when either antigen tube makes it, by the
// same cut-offs; NEGATIVE only when both are negative and the Mitogen
// answers; an unreadable tube counts for its role only.
TEST(MtrlCalc, FourTubeInterpretation) {
  const std::optional<TKitDefinition> LKit = FindKit(QStringLiteral("4"));
  // An assertion and not an expectation, because the kit is dereferenced from here on.
  ASSERT_TRUE(LKit);
  EXPECT_EQ(LKit->Name, QStringLiteral("4-tube"));
  EXPECT_EQ(LKit->AntigenCount(), 2);
  struct TCase {
    const char* Name;
    TQualitativeValue Nil, TB1, TB2, Mitogen;
    TQualitativeResult Result;
  };
  // Each antigen tube has to meet both limits by itself: 4.8 and 4.9 against a Nil of 4.0 differ
  // by 0.8 and 0.9, which is 20 % and 22.5 % of Nil, so neither makes it POSITIVE. An unreadable
  // antigen tube beside a negative one gives INDETERMINATE, since the missing reading might have
  // been the positive one, while beside a positive one it changes nothing.
  const TCase LCases[] = {
      {"both negative, Mitogen answers", Tube(0.1), Tube(0.2), Tube(0.3), Tube(5.0), qrNegative},
      {"TB1 0.35 exactly", Tube(0.1), Tube(0.45), Tube(0.1), Tube(5.0), qrPositive},
      {"TB2 0.35 exactly", Tube(0.1), Tube(0.1), Tube(0.45), Tube(5.0), qrPositive},
      {"TB1 0.34, TB2 0.34", Tube(0.1), Tube(0.44), Tube(0.44), Tube(5.0), qrNegative},
      {"TB2 at 25 % of Nil", Tube(2.0), Tube(2.1), Tube(2.5), Tube(5.0), qrPositive},
      {"TB1 and TB2 above 0.35 but under 25 % of Nil", Tube(4.0), Tube(4.8), Tube(4.9), Tube(5.0),
       qrNegative},
      {"under 25 % of Nil, weak Mitogen", Tube(4.0), Tube(4.8), Tube(4.9), Tube(4.4), qrIndeterminate},
      {"Mitogen 0.5 exactly", Tube(0.5), Tube(0.5), Tube(0.5), Tube(1.0), qrNegative},
      {"Mitogen 0.49", Tube(0.5), Tube(0.5), Tube(0.5), Tube(0.99), qrIndeterminate},
      {"positive whatever the Mitogen", Tube(0.1), Tube(0.1), Tube(2.0), Tube(0.1), qrPositive},
      {"Nil 8.0 goes on", Tube(8.0), Tube(8.5), Tube(8.5), Tube(9.0), qrNegative},
      {"Nil 8.01", Tube(8.01), Tube(12.0), Tube(12.0), Tube(12.0), qrIndeterminate},
      {"TB2 over range", Tube(0.2), Tube(0.2), Tube(vkOver), Tube(2.0), qrPositive},
      {"Nil of 0 IU/mL", Tube(0.0), Tube(0.0), Tube(0.4), Tube(2.0), qrPositive},
      {"Nil without a reading", Tube(vkInvalid), Tube(2.0), Tube(2.0), Tube(5.0), qrIndeterminate},
      {"TB1 unreadable, TB2 positive", Tube(0.1), Tube(vkInvalid), Tube(2.0), Tube(5.0), qrPositive},
      {"TB1 positive, TB2 unreadable", Tube(0.1), Tube(2.0), Tube(vkInvalid), Tube(5.0), qrPositive},
      {"TB1 unreadable, TB2 negative", Tube(0.1), Tube(vkInvalid), Tube(0.2), Tube(5.0), qrIndeterminate},
      {"Mitogen unreadable, antigens negative", Tube(0.1), Tube(0.2), Tube(0.2), Tube(vkInvalid),
       qrIndeterminate},
      {"Mitogen unreadable, TB2 positive", Tube(0.1), Tube(0.2), Tube(2.0), Tube(vkInvalid), qrPositive},
  };
  for (const TCase& LCase : LCases)
    EXPECT_EQ(InterpretSubject(*LKit, {LCase.Nil, LCase.TB1, LCase.TB2, LCase.Mitogen}), LCase.Result)
        << LCase.Name;
  // The tubes a subject holds are the kit's, no more, no fewer.
  EXPECT_THROW(InterpretSubject(*LKit, {Tube(0.1), Tube(0.2), Tube(0.3)}), std::exception);
}

// The kits by name or number of tubes, as the command and the files name
// them; the built-in kinds of the test file are the first two.
TEST(MtrlCalc, KitDefinitionsAreFoundByNameOrTubes) {
  // The search ignores case and outer spaces but wants the whole name: "tube" is part of every
  // name listed here and still finds nothing.
  const struct {
    const char* Wanted;
    const char* Name;  // empty: none
  } LCases[] = {{"2", "2-tube"},      {"3", "3-tube"}, {"4", "4-tube"}, {" 4-TUBE ", "4-tube"},
                {"3-tube", "3-tube"}, {"5", ""},       {"", ""},        {"tube", ""}};
  for (const auto& LCase : LCases) {
    const std::optional<TKitDefinition> LKit = FindKit(QString::fromUtf8(LCase.Wanted));
    // A kit that is not found becomes an empty QString, which equals the empty Name of the cases
    // that expect none.
    EXPECT_EQ(LKit ? LKit->Name : QString(), QString::fromUtf8(LCase.Name)) << LCase.Wanted;
  }
  EXPECT_EQ(KitOf(cmNil_Antigen).Name, QStringLiteral("2-tube"));
  EXPECT_EQ(KitOf(cmNil_Antigen_Mitogen).Name, QStringLiteral("3-tube"));
  // Standards are wells of the curve and not a subject's tubes, so their kind has no kit and
  // asking for one throws.
  EXPECT_THROW(KitOf(cmStandard), std::exception);
  // This holds for each kit in the list, so a newly added one is checked too: Nil comes first, as
  // the tube lists in these tests assume, and there is at least one antigen tube to interpret.
  for (const TKitDefinition& LKit : KitDefinitions()) {
    EXPECT_EQ(LKit.IndexOf(TTubeRole::Nil), 0) << LKit.Name.toStdString();
    EXPECT_GE(LKit.AntigenCount(), 1) << LKit.Name.toStdString();
  }
}

TEST(MtrlCalc, LimitComparisonTolerance) {
  // Rounding noise of a few units in the last place is absorbed, and
  // nothing more: 1E-10 is a real difference.
  EXPECT_TRUE(IumlSame(8.0, 8.0));
  // The next double above 8.0 is about 1.8E-15 away and counts as equal, while 1E-12 above 8.0
  // already counts as greater, so the tolerance at this cut-off lies between the two.
  EXPECT_TRUE(IumlSame(std::nextafter(8.0, 9.0), 8.0));
  // In binary 2.0 - 1.65 misses 0.35 by about 1E-16. Without the tolerance such a difference could
  // fall on either side of the limit, depending on the values it came from.
  EXPECT_TRUE(IumlSame(2.0 - 1.65, 0.35));
  EXPECT_FALSE(IumlSame(0.35 - 1e-10, 0.35));
  EXPECT_TRUE(IumlGreater(8.0 + 1e-12, 8.0));
  // A tolerance that only scaled with the limit would be nothing at 0, so noise around zero needs
  // this case of its own.
  EXPECT_TRUE(IumlSame(1e-17, 0.0));
  EXPECT_FALSE(IumlLess(0.35, 0.35));
}

// What is shown beside a result never contradicts it: at every cut-off the
// display and the interpretation make the same decision.
TEST(MtrlCalc, DisplayAgreesWithTheResultAtEveryCutOff) {
  // The display takes its decimal separator from the format in force, as DisplayForm shows with a
  // comma. The scope keeps it fixed while the expected texts here, written with a point, are
  // compared.
  TFormatScope LFmt;
  struct TCase {
    const char* Name;
    double Nil, TBAg, Mitogen;
    const char* NilShown;
    const char* TBAgShown;  // TB Ag - Nil as displayed
    const char* MitogenShown;
    TQualitativeResult Three;
  };
  // The relative step between neighbouring doubles. Multiplying by 1 + LUlp or 1 - LUlp moves a
  // value by rounding noise only, which must change neither the text nor the result.
  const double LUlp = std::numeric_limits<double>::epsilon();
  // The digits after the second are cut off and not rounded. 0.4499999999 - 0.1 is just under 0.35
  // and shows 0.34 beside NEGATIVE; rounding would show 0.35, which reads as a positive
  // difference. A value within noise of the limit shows the limit itself, as 1.65 - 1.3 does with
  // 0.35.
  const TCase LCases[] = {
      {"0.35 exactly", 0.1, 0.45, 2.0, "0.10", "0.35", "1.90", qrPositive},
      {"0.35 up to rounding noise", 1.3, 1.65, 3.0, "1.30", "0.35", "1.70", qrPositive},  // 0.34999999999999987
      {"just below 0.35", 0.1, 0.4499999999, 2.0, "0.10", "0.34", "1.90", qrNegative},
      {"share 25 % exactly", 2.0, 2.5, 4.0, "2.00", "0.50", "2.00", qrPositive},
      {"share just below 25 %", 2.0, 2.4999999, 4.0, "2.00", "0.49", "2.00", qrNegative},
      {"Mitogen - Nil 0.5 exactly", 0.1, 0.1, 0.6, "0.10", "0.00", "0.50", qrNegative},
      {"Mitogen - Nil 0.5 up to rounding noise", 0.1, 0.1, 0.6 * (1 - LUlp), "0.10", "0.00", "0.50", qrNegative},
      {"Mitogen - Nil just below 0.5", 0.1, 0.1, 0.5999999999, "0.10", "0.00", "0.49", qrIndeterminate},
      {"Nil 8.0 exactly", 8.0, 8.123, 9.456, "8.00", "0.12", "1.45", qrNegative},
      {"Nil 8.0 up to rounding noise", 8.0 * (1 + LUlp), 8.123, 9.456, "8.00", "0.12", "1.45", qrNegative},
      {"Nil above 8.0", 8.01, 9.0, 9.0, "8.01", "0.99", "0.99", qrIndeterminate},
      {"just below 10", 0.0, 9.999999999, 9.999999999, "0.00", "9.99", "9.99", qrPositive},
      {"10 up to rounding noise", 0.0, 10.0 * (1 - LUlp), 2.0, "0.00", "> 10", "2.00", qrPositive},
  };
  for (const TCase& LCase : LCases) {
    // One set of tubes feeds both the display and the interpretation, so a mismatch can only come
    // from the two treating the same numbers differently.
    const TQualitativeValue LNil = Tube(LCase.Nil), LTBAg = Tube(LCase.TBAg), LMitogen = Tube(LCase.Mitogen);
    EXPECT_EQ(DisplayIuml(LNil.FIuml), QString::fromUtf8(LCase.NilShown)) << LCase.Name;
    EXPECT_EQ(DisplayIuml(TSamplesCalculator::Delta(LTBAg, LNil)), QString::fromUtf8(LCase.TBAgShown)) << LCase.Name;
    EXPECT_EQ(DisplayIuml(TSamplesCalculator::Delta(LMitogen, LNil)), QString::fromUtf8(LCase.MitogenShown))
        << LCase.Name;
    EXPECT_EQ(InterpretSubject(KitOf(cmNil_Antigen_Mitogen), {LNil, LTBAg, LMitogen}), LCase.Three)
        << LCase.Name;
  }
  // No value displays as "10.00": below 10 it is at most 9.99, from 10 "> 10".
  for (double v = 9.99; v < 10.0; v += 1e-6) ASSERT_NE(DisplayIuml(v), QStringLiteral("10.00")) << v;
  EXPECT_EQ(DisplayIuml(std::nextafter(10.0, 0.0)), QStringLiteral("> 10"));  // rounding noise of 10
  EXPECT_TRUE(DisplayIuml(-1e300).startsWith(QStringLiteral("-1000")));        // ends, whatever the size
}

TEST(MtrlCalc, ReadingTubes) {
  TFormatScope LFmt;
  const TFormulaCalc LCurve = IdentityCurve();
  struct TCase {
    const char* Text;
    TValueKind Kind;
    const char* Shown;
  };
  // Text is trimmed and "over" is matched in any case. An OD of 0 or below has no logarithm for
  // the curve, yet it is a real reading: it stays valid and shows 0.00. Text that is no number,
  // "0,5" included, is invalid and is shown as it was written.
  const TCase LCases[] = {
      {"over", vkOver, "> 10"},     {"OVER", vkOver, "> 10"},   {" Over\t", vkOver, "> 10"},
      {"0.5", vkValid, "0.50"},     {"N/S", vkInvalid, "N/S"},  {"abc", vkInvalid, "abc"},
      {"0", vkValid, "0.00"},       {"-0.02", vkValid, "0.00"}, {"0,5", vkInvalid, "0,5"},
  };
  for (const TCase& LCase : LCases) {
    const TQualitativeValue LValue = TQualitativeValue::Create(QString::fromUtf8(LCase.Text), 3, LCurve);
    EXPECT_EQ(LValue.FKind, LCase.Kind) << LCase.Text;
    EXPECT_EQ(LValue.DisplayText(), QString::fromUtf8(LCase.Shown)) << LCase.Text;
    EXPECT_EQ(LValue.FIndex, 3);
    // Checked for invalid and over-range tubes too, so that later differences never meet an
    // infinity or a NaN.
    EXPECT_TRUE(std::isfinite(LValue.FIuml)) << LCase.Text;
  }
  TFormulaCalc LNoCurve;
  // A curve that was never fitted cannot convert anything, so reading a tube against it raises an
  // error instead of yielding a concentration.
  EXPECT_THROW(TQualitativeValue::Create(QStringLiteral("0.5"), 0, LNoCurve), EAssertionFailed);
}

TEST(MtrlCalc, DisplayForm) {
  struct TCase {
    double Value;
    char Sep;
    const char* Text;
  };
  // Digits are cut towards zero on both sides, so -0.127 gives -0.12, and -0.001 loses its sign
  // with its digits. 0.29 and 0.57 guard the cut itself: 0.29 * 100 is 28.999999999999996 in
  // binary, and a plain truncation would show 0.28.
  const TCase LCases[] = {
      {0.358, '.', "0.35"}, {-0.127, '.', "-0.12"}, {9.999, '.', "9.99"}, {2.0, '.', "2.00"},
      {10.0, '.', "> 10"},  {1e300, '.', "> 10"},   {0.29, '.', "0.29"},  {0.57, '.', "0.57"},
      {-0.001, '.', "0.00"}, {0.358, ',', "0,35"},  {-0.05, '.', "-0.05"}, {std::nan(""), '.', "N/A"},
      {9.999999999, '.', "9.99"}, {0.3499999999, '.', "0.34"}, {-0.3499999999, '.', "-0.34"},
  };
  for (const TCase& LCase : LCases) {
    // Made inside the loop, so each case's separator ends with the case.
    TFormatScope LFmt(QLatin1Char(LCase.Sep));
    EXPECT_EQ(DisplayIuml(LCase.Value), QString::fromUtf8(LCase.Text)) << LCase.Value;
  }
}

TEST(MtrlCalc, InvalidTubesKeepTheirOwnText) {
  TFormatScope LFmt;
  TMtrlCalculator LCalc;
  // One subject with two tubes, which puts it in the two-tube kit as subject 0.
  ASSERT_TRUE(LCalc.Execute({{QStringLiteral("0.3"), QStringLiteral("N/S")}}, IdentityCurve()));
  const TSamplesCalculator& LM2 = LCalc.M2();
  EXPECT_EQ(LM2.GetSrcs(mTBAg, 0).DisplayText(), QStringLiteral("N/S"));  // not the Nil's 0.30
  EXPECT_EQ(LM2.GetIumlDeltaTBAgTexts(0), QStringLiteral("N/A"));
  EXPECT_EQ(LM2.GetResultTexts(0), QStringLiteral("INDETERMINATE"));
  // The field number is checked: 0 is accepted below, 3 raises.
  EXPECT_THROW(LM2.GetSrcField(mNil, 0, 3), EAssertionFailed);
  EXPECT_EQ(LM2.GetSrcField(mNil, 0, 0), 0.3);
}

TEST(MtrlCalc, SubjectsGoToTheirKitsInPlateOrder) {
  TFormatScope LFmt;
  TMtrlCalculator LCalc;
  const QString N = QStringLiteral("N/S");
  // The number of entries chooses the kit: two go to M2, three to M3, four to M4. Positions 0 and
  // 3 land in M2, 1 in M3 and 4 in M4; position 5 fits no kit and ends the run, so the sound
  // subject at position 6 is never taken and the count is 4.
  const QList<QStringList> LSamples = {
      {QStringLiteral("0.1"), QStringLiteral("0.9")},
      {QStringLiteral("0.1"), QStringLiteral("0.1"), QStringLiteral("3")},
      {N, N},  // no sample: skipped, but it still takes its position
      {QStringLiteral("0.2"), QStringLiteral("over")},
      {QStringLiteral("0.1"), QStringLiteral("0.9"), QStringLiteral("0.1"), QStringLiteral("3")},
      {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"),
       QStringLiteral("1")},
      {QStringLiteral("0.1"), QStringLiteral("0.2")},
  };
  // Has to exist before Execute, or the error logged there would be missed.
  TLogCapture LLog;
  LCalc.Execute(LSamples, IdentityCurve());
  EXPECT_EQ(LCalc.Count(), 4);
  // These counts are assertions because the lines below index into each kit.
  ASSERT_EQ(LCalc.M2().Count(), 2);
  ASSERT_EQ(LCalc.M3().Count(), 1);
  ASSERT_EQ(LCalc.M4().Count(), 1);
  EXPECT_EQ(LCalc.M4().GetSrcIdxs(0), 4);
  EXPECT_EQ(LCalc.KindOfSample(4), cmNil_TB1_TB2_Mitogen);
  // TB1 makes it POSITIVE; the Mitogen is the fourth tube, not TB2.
  EXPECT_EQ(LCalc.M4().GetResultTexts(0), QStringLiteral("POSITIVE"));
  // The Mitogen's 3 less the Nil's 0.1. Taking the third tube, TB2, by mistake would give 0.00,
  // which is what the next line expects for tube 2.
  EXPECT_EQ(DisplayIuml(LCalc.M4().GetIumlDeltaMtz(0)), QStringLiteral("2.90"));
  EXPECT_EQ(DisplayIuml(LCalc.M4().DeltaAt(2, 0)), QStringLiteral("0.00"));
  EXPECT_FALSE(LCalc.M2().Exists(mMitogen, 0));
  EXPECT_EQ(LCalc.M2().GetSrcIdxs(0), 0);
  EXPECT_EQ(LCalc.M2().GetSrcIdxs(1), 3);
  EXPECT_EQ(LCalc.M3().GetSrcIdxs(0), 1);
  // An over-range tube has no exact concentration, so its difference from the Nil of 0.2 is shown
  // as over range as well.
  EXPECT_EQ(LCalc.M2().GetIumlDeltaTBAgTexts(1), QStringLiteral("> 10"));
  EXPECT_EQ(LCalc.M3().GetResultTexts(0), QStringLiteral("NEGATIVE"));
  // The five-tube entry stops the run with a logged error.
  ASSERT_EQ(LLog.Count(QtCriticalMsg), 1);
  EXPECT_TRUE(LLog.Entries()[0].Message.startsWith(QStringLiteral("Invalid parameter, TMtrlCalculator.Execute")));
  // Clearing has to empty the kits along with the total, or subjects of one plate would show up in
  // the next.
  LCalc.Clear();
  EXPECT_EQ(LCalc.Count(), 0);
  EXPECT_EQ(LCalc.M2().Count(), 0);
}
