// Subject results: every tube converted from OD to IU/mL through the standard
// curve, the differences to Nil, and each subject's interpretation by its
// kit's rules. Also the display form of concentrations.
#pragma once

#include "core/calc/formula.h"
#include "core/plate/plate.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

struct TKitDefinition;

enum TValueKind { vkOver, vkValid, vkInvalid };
enum TQualitativeResult { qrNegative, qrPositive, qrIndeterminate };

// "NEGATIVE", "POSITIVE", "INDETERMINATE".
QString QualitativeResultText(TQualitativeResult AValue);

// A concentration or difference as shown: "> 10" from 10 up, otherwise cut
// (not rounded) to two decimals with the program's decimal separator. Values
// within IumlSame of a two-decimal number show that number, so the display
// agrees with the interpretation at every cut-off.
QString DisplayIuml(double AValue);

// The tolerant comparisons of the interpretation rules and the display: equal
// when the values differ by no more than a few units in the last place of the
// larger magnitude (at least 1), the rounding noise of the computation.
bool IumlSame(double A, double B);
bool IumlLess(double A, double B);     // A < B and not the same
bool IumlGreater(double A, double B);  // A > B and not the same

// One tube of one subject.
struct TQualitativeValue {
  QString FSource;      // the well's text
  double FValue = 0.0;  // the OD; 10.0 when over range
  int FIndex = 0;       // the subject's position in the plate's subject list
  TValueKind FKind = vkInvalid;
  // IU/mL. An invalid tube has no concentration (0 here, never shown); an OD
  // of zero or below lies under the curve and reads 0 IU/mL.
  double FIuml = 0.0;
  // log10 of the OD (10.0 when over range); NaN for an OD of zero or below
  // and for an invalid tube.
  double FLog10 = 0.0;

  static TQualitativeValue Create(const QString& ASource, int ASampleIdx, const TFormulaCalc& AFormula);
  bool HasReading() const { return FKind != vkInvalid; }
  // The text a grid shows: the concentration, or the well's own text.
  QString DisplayText() const;
};

// The subjects of one kit: their tubes in the kit's order, the differences
// to Nil and the interpretations.
class TSamplesCalculator {
 public:
  explicit TSamplesCalculator(TCriteriaMaterial AKind);
  virtual ~TSamplesCalculator() = default;

  void Clear();
  // Enters one subject; its tubes must be as many as the kit has.
  bool Execute(const QStringList& ASamples, int ASampleIdx, const TFormulaCalc& ACurveFormula);
  const TKitDefinition& Kit() const { return *FKit; }
  TCriteriaMaterial Kind() const;
  int Count() const { return static_cast<int>(FSources[0].size()); }
  // A tube by its role: mTBAg is the first antigen tube; a kit without a
  // Mitogen has none.
  bool Exists(TMaterial AKey, int AIdx) const;

  const TQualitativeValue& GetSrcs(TMaterial AKey, int AIdx) const;
  // A tube by its position in the kit's order.
  const TQualitativeValue& Tube(int APosition, int AIdx) const;
  double GetSrcField(TMaterial AKey, int AIdx, int AField) const;
  int GetSrcIdxs(int AIdx) const { return GetSrcs(mNil, AIdx).FIndex; }
  // Differences to Nil; NaN when either tube has no reading.
  double GetIumlDeltaTBAg(int AIdx) const;
  double GetIumlDeltaMtz(int AIdx) const;
  double DeltaAt(int APosition, int AIdx) const;
  QString GetIumlDeltaTBAgTexts(int AIdx) const;
  QString GetIumlDeltaMtzTexts(int AIdx) const;
  TQualitativeResult GetResults(int AIdx) const;
  QString GetResultTexts(int AIdx) const { return QualitativeResultText(GetResults(AIdx)); }

  // A tube's difference to Nil: 10 when the tube is over range, NaN when
  // either has no reading.
  static double Delta(const TQualitativeValue& ATube, const TQualitativeValue& ANil);

 private:
  bool Calculate();
  int PositionOf(TMaterial AKey) const;

  const TKitDefinition* FKit;
  QList<QList<TQualitativeValue>> FSources;  // by tube position, then subject
  QList<TQualitativeResult> FResults;
};

class TM2Calculator : public TSamplesCalculator {
 public:
  TM2Calculator() : TSamplesCalculator(cmNil_Antigen) {}
};

class TM3Calculator : public TSamplesCalculator {
 public:
  TM3Calculator() : TSamplesCalculator(cmNil_Antigen_Mitogen) {}
};

class TM4Calculator : public TSamplesCalculator {
 public:
  TM4Calculator() : TSamplesCalculator(cmNil_TB1_TB2_Mitogen) {}
};

class TMtrlCalculator {
 public:
  void Clear();
  // Enters every subject; a subject whose wells all read "N/S" holds no
  // sample and is skipped (its position still counts as a sample index).
  bool Execute(const QList<QStringList>& ASamples, const TFormulaCalc& ACurveFormula);
  int Count() const { return FCount; }
  const TM3Calculator& M3() const { return FM3Calc; }
  const TM2Calculator& M2() const { return FM2Calc; }
  const TM4Calculator& M4() const { return FM4Calc; }
  const TSamplesCalculator& Calculator(TCriteriaMaterial AKind) const;
  // Every kit's calculator, in the order of KitDefinitions().
  QList<const TSamplesCalculator*> Calculators() const { return {&FM2Calc, &FM3Calc, &FM4Calc}; }
  // The kit of the subject at plate position ASampleIdx; cmNone when it has
  // no result.
  TCriteriaMaterial KindOfSample(int ASampleIdx) const;

 private:
  QList<TSamplesCalculator*> Each() { return {&FM2Calc, &FM3Calc, &FM4Calc}; }

  TM3Calculator FM3Calc;
  TM2Calculator FM2Calc;
  TM4Calculator FM4Calc;
  int FCount = 0;
};
