#include "core/calc/subjects.h"

#include "core/calc/kits.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
const QString NoSample = QStringLiteral("N/S");

bool IsNoSample(const QString& AText) { return AText.trimmed() == NoSample; }

}  // namespace

QString QualitativeResultText(TQualitativeResult AValue) {
  switch (AValue) {
    case qrNegative: return QStringLiteral("NEGATIVE");
    case qrPositive: return QStringLiteral("POSITIVE");
    case qrIndeterminate: return QStringLiteral("INDETERMINATE");
  }
  return {};
}

bool IumlSame(double A, double B) {
  // Only the rounding of the computation itself (the curve, the subtraction
  // of Nil) is absorbed: a few units in the last place of the operands.
  constexpr double LUlps = 8 * std::numeric_limits<double>::epsilon();
  return std::fabs(A - B) <= LUlps * std::max({1.0, std::fabs(A), std::fabs(B)});
}

bool IumlLess(double A, double B) { return A < B && !IumlSame(A, B); }
bool IumlGreater(double A, double B) { return A > B && !IumlSame(A, B); }

QString DisplayIuml(double AValue) {
  if (!std::isfinite(AValue)) return QStringLiteral("N/A");
  // The display and the interpretation compare with the same tolerance, so
  // a value shown as a cut-off is one the rules counted as reaching it, and
  // a value below a cut-off never shows as the cut-off.
  if (!IumlLess(AValue, 10.0)) return QStringLiteral("> 10");
  // Far beyond any concentration the hundredths no longer exist in a double.
  if (std::fabs(AValue) >= 1e12) return FormatFixed(std::trunc(AValue), 2);
  // Cut toward zero to two decimals: the largest k with k/100 not above the
  // magnitude, the sign put back after.
  const double LMagnitude = std::fabs(AValue);
  double k = std::floor(LMagnitude * 100.0);
  while (k > 0 && IumlLess(LMagnitude, k / 100.0)) k -= 1.0;
  while (!IumlLess(LMagnitude, (k + 1.0) / 100.0)) k += 1.0;
  return FormatFixed(std::copysign(k / 100.0, AValue), 2);
}

TQualitativeValue TQualitativeValue::Create(const QString& ASource, int ASampleIdx, const TFormulaCalc& AFormula) {
  TAV_ASSERT(AFormula.HasValue(), QStringLiteral("Parameter error, AFormula has not value!!"));
  TAV_ASSERT(AFormula.Terms() == TFormulaCalc::ftLinearEquation,
             QStringLiteral("Parameter error, AFormula equation is not linear!!"));
  TQualitativeValue LValue;
  LValue.FSource = ASource;
  LValue.FIndex = ASampleIdx;
  QStringView LTrimmed(ASource);
  while (!LTrimmed.isEmpty() && LTrimmed.front().unicode() < 33) LTrimmed = LTrimmed.mid(1);
  while (!LTrimmed.isEmpty() && LTrimmed.back().unicode() < 33) LTrimmed.chop(1);
  double LOd = 0.0;
  if (LTrimmed.compare(QLatin1String("over"), Qt::CaseInsensitive) == 0) {
    LValue.FKind = vkOver;
    LValue.FValue = 10.0;
    LValue.FIuml = 10.0;
    LValue.FLog10 = 10.0;
  } else if (TryStrToFloat(ASource, LOd) && std::fabs(LOd) <= static_cast<double>(FLT_MAX)) {
    // One range for every OD, the standards' too: beyond it a well is not a
    // reading.
    LValue.FKind = vkValid;
    LValue.FValue = LOd;
    if (LOd > 0) {
      LValue.FLog10 = std::log10(LOd);
      LValue.FIuml = std::pow(10.0, AFormula.bX1() * LValue.FLog10 + AFormula.cX0());
      if (!std::isfinite(LValue.FIuml)) LValue.FIuml = std::numeric_limits<double>::max();
    } else {
      LValue.FLog10 = NaN;
      LValue.FIuml = 0.0;
    }
  } else {
    LValue.FKind = vkInvalid;
    LValue.FLog10 = NaN;
    LValue.FIuml = 0.0;
  }
  return LValue;
}

QString TQualitativeValue::DisplayText() const { return HasReading() ? DisplayIuml(FIuml) : FSource; }

TSamplesCalculator::TSamplesCalculator(TCriteriaMaterial AKind) : FKit(&KitOf(AKind)) {
  FSources.resize(FKit->TubeCount());
}

TCriteriaMaterial TSamplesCalculator::Kind() const {
  return FKit->Kind;
}

void TSamplesCalculator::Clear() {
  for (auto& LList : FSources) LList.clear();
  FResults.clear();
}

bool TSamplesCalculator::Execute(const QStringList& ASamples, int ASampleIdx, const TFormulaCalc& ACurveFormula) {
  if (ASamples.size() != FKit->TubeCount())
    throw ELogical(
        QStringLiteral("A subject of %1 tubes for the %2 kit").arg(ASamples.size()).arg(FKit->Name));
  // Every tube is read before any is stored, so a tube that cannot be read
  // leaves the calculator as it was.
  QList<TQualitativeValue> LTubes;
  for (const QString& LSample : ASamples)
    LTubes << TQualitativeValue::Create(LSample, ASampleIdx, ACurveFormula);
  for (int i = 0; i < LTubes.size(); ++i) FSources[i].append(LTubes[i]);
  return Calculate();
}

int TSamplesCalculator::PositionOf(TMaterial AKey) const {
  switch (AKey) {
    case mNil: return FKit->IndexOf(TTubeRole::Nil);
    case mTBAg: return FKit->IndexOf(TTubeRole::Antigen);
    case mMitogen: return FKit->IndexOf(TTubeRole::Mitogen);
  }
  return -1;
}

bool TSamplesCalculator::Exists(TMaterial AKey, int AIdx) const {
  const int LPos = PositionOf(AKey);
  return LPos >= 0 && AIdx >= 0 && AIdx < FSources[LPos].size();
}

const TQualitativeValue& TSamplesCalculator::GetSrcs(TMaterial AKey, int AIdx) const {
  if (!Exists(AKey, AIdx))
    throw EListError(QStringLiteral("Subject %1 has no %2 tube").arg(AIdx).arg(MaterialName(AKey)));
  return FSources[PositionOf(AKey)][AIdx];
}

const TQualitativeValue& TSamplesCalculator::Tube(int APosition, int AIdx) const {
  if (APosition < 0 || APosition >= FSources.size() || AIdx < 0 || AIdx >= FSources[APosition].size())
    throw EListError(QStringLiteral("Subject %1 has no tube %2").arg(AIdx).arg(APosition + 1));
  return FSources[APosition][AIdx];
}

double TSamplesCalculator::GetSrcField(TMaterial AKey, int AIdx, int AField) const {
  const TQualitativeValue& LValue = GetSrcs(AKey, AIdx);
  switch (AField) {
    case 0: return LValue.FValue;
    case 1: return LValue.FIuml;
    case 2: return LValue.FLog10;
    default: break;
  }
  TAV_FAIL(QStringLiteral("Handled code not exists!!"));
}

double TSamplesCalculator::Delta(const TQualitativeValue& ATube, const TQualitativeValue& ANil) {
  if (!ATube.HasReading() || !ANil.HasReading()) return NaN;
  if (ATube.FKind == vkOver) return 10.0;
  return ATube.FIuml - ANil.FIuml;
}

double TSamplesCalculator::GetIumlDeltaTBAg(int AIdx) const {
  return Delta(GetSrcs(mTBAg, AIdx), GetSrcs(mNil, AIdx));
}

double TSamplesCalculator::GetIumlDeltaMtz(int AIdx) const {
  return Delta(GetSrcs(mMitogen, AIdx), GetSrcs(mNil, AIdx));
}

double TSamplesCalculator::DeltaAt(int APosition, int AIdx) const {
  return Delta(Tube(APosition, AIdx), GetSrcs(mNil, AIdx));
}

QString TSamplesCalculator::GetIumlDeltaTBAgTexts(int AIdx) const { return DisplayIuml(GetIumlDeltaTBAg(AIdx)); }
QString TSamplesCalculator::GetIumlDeltaMtzTexts(int AIdx) const { return DisplayIuml(GetIumlDeltaMtz(AIdx)); }

TQualitativeResult TSamplesCalculator::GetResults(int AIdx) const {
  if (AIdx < 0 || AIdx >= FResults.size()) throw EListError(QStringLiteral("Subject %1 has no result").arg(AIdx));
  return FResults[AIdx];
}

bool TSamplesCalculator::Calculate() {
  // A subject's result depends on its own tubes only, so the results held
  // stay valid and only subjects entered since are interpreted.
  try {
    for (int k = static_cast<int>(FResults.size()); k < Count(); ++k) {
      QList<TQualitativeValue> LTubes;
      for (const auto& LTube : FSources) LTubes << LTube[k];
      FResults << InterpretSubject(*FKit, LTubes);
    }
  } catch (const std::exception& e) {
    CodeSite().SendError(QStringLiteral("ErMsg on the %1 kit's calculation").arg(FKit->Name) +
                         ExceptionMessage(e));
    return false;
  }
  return true;
}

void TMtrlCalculator::Clear() {
  FCount = 0;
  for (TSamplesCalculator* LCalc : Each()) LCalc->Clear();
}

bool TMtrlCalculator::Execute(const QList<QStringList>& ASamples, const TFormulaCalc& ACurveFormula) {
  bool LResult = false;
  for (int i = 0; i < ASamples.size(); ++i) {
    const QStringList& LSample = ASamples[i];
    if (std::all_of(LSample.begin(), LSample.end(), IsNoSample)) continue;
    // A subject's kit is told by its number of tubes.
    TSamplesCalculator* LCalc = nullptr;
    for (TSamplesCalculator* LEach : Each())
      if (LEach->Kit().TubeCount() == LSample.size()) LCalc = LEach;
    if (!LCalc) {
      CodeSite().SendError(
          QStringLiteral("Invalid parameter, TMtrlCalculator.Execute has no kit of %1 tubes.")
              .arg(LSample.size()));
      break;
    }
    LResult = LCalc->Execute(LSample, i, ACurveFormula);
    ++FCount;
  }
  return LResult;
}

TCriteriaMaterial TMtrlCalculator::KindOfSample(int ASampleIdx) const {
  for (const TSamplesCalculator* LCalc : Calculators())
    for (int k = 0; k < LCalc->Count(); ++k)
      if (LCalc->GetSrcIdxs(k) == ASampleIdx) return LCalc->Kind();
  return cmNone;
}

const TSamplesCalculator& TMtrlCalculator::Calculator(TCriteriaMaterial AKind) const {
  for (const TSamplesCalculator* LCalc : Calculators())
    if (LCalc->Kind() == AKind) return *LCalc;
  TAV_FAIL(QStringLiteral("Invalid parameter!!"));
}
