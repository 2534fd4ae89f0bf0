// The run's standard curve and quality control: means, deviations and CVs of
// the four standards over their replicate series, the QC criteria, and the
// two fitted lines (OD to concentration, and the chart's line).
#pragma once

#include "core/calc/formula.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class TStdCalc {
 public:
  enum TError {
    ceS1MeanLow,
    ceS1CvHigh,
    ceS2CvHigh,
    ceS3Difference,
    ceS4Difference,
    ceS4MeanLow,
    ceCorrCofLow
  };
  static QString ErrorName(TError AError);
  // What a failed criterion means, as a person reads it ("S1 CV above 15 %"):
  // English, marked for translation in the context "TStdCalc".
  static const char* ErrorText(TError AError);
  // Stored names ("ceS1CvHigh, ceCorrCofLow") as a person reads them, each
  // through ATranslate (English when none); an unknown name stays as it is.
  static QString CriteriaText(const QString& ANames,
                              const std::function<QString(const char*)>& ATranslate = {});

  class TErrorSet {
   public:
    static TErrorSet All() {
      TErrorSet s;
      s.FBits = 0x7F;
      return s;
    }
    bool Contains(TError e) const { return (FBits >> e) & 1u; }
    void Include(TError e) { FBits = static_cast<quint8>(FBits | (1u << e)); }
    bool IsEmpty() const { return FBits == 0; }
    QStringList Names() const;
    // As CriteriaText says them, joined with ", ".
    QString Text() const;
    friend bool operator==(const TErrorSet&, const TErrorSet&) = default;

   private:
    quint8 FBits = 0;
  };

  static constexpr int StdCount = 4;  // S1..S4

  // The correlation criterion: the coefficient must be above 0.98; 0.98
  // itself fails.
  static bool CorrelationPasses(double ACorrelCoef) { return ACorrelCoef > 0.98; }

  TStdCalc();

  int Add(const QList<double>& AValues);
  int Add(const QList<QList<double>>& AValues);
  bool Execute();
  void Clear();

  // The OD of standard ARow (0..3) in replicate series AStdIdx; NaN when the
  // series has no valid value there.
  double GetItems(int AStdIdx, int ARow) const;
  bool GetQcResult(int AIndex) const;

  bool HasResult() const { return FHasResult; }
  const TFormulaCalc& ChartFormula() const { return FChartFormula; }
  const TFormulaCalc& Formula() const { return FFormula; }
  int SrcCnt() const { return static_cast<int>(FSrc.size()); }
  const std::vector<double>& Zelvans() const { return FZelvan; }
  const std::vector<double>& ZelvanLns() const { return FZelvanLn; }
  // Empty until a run had four complete standards; S4's logarithms are NaN
  // when its mean is zero or below (S4 is never fitted).
  const std::vector<double>& Means() const { return FMean; }
  const std::vector<double>& StdDevs() const { return FStdDev; }
  const std::vector<double>& CVs() const { return FCV; }  // S1 and S2; NaN for a mean of zero or below
  const std::vector<double>& Lns() const { return FLn; }
  bool HasMeans() const { return FMean.size() == StdCount; }
  // True when this run fitted both lines. The formulas keep HasValue from an
  // earlier run, so this, not HasValue, says whether a curve belongs to it.
  bool HasCurve() const { return FHasCurve; }
  // True when no criterion failed and nothing kept the run from being judged.
  bool Valid() const { return FErCode.IsEmpty() && FErMsg.isEmpty(); }
  // Why the run could not be judged (too few series, a missing standard, a
  // mean OD of zero or below, a failed fit); empty when it could.
  const QString& ErMsg() const { return FErMsg; }
  TErrorSet ErCode() const { return FErCode; }

  std::function<void()> OnClear;

 private:
  TFormulaCalc FChartFormula;
  TFormulaCalc FFormula;
  std::vector<double> FZelvan;
  std::vector<double> FZelvanLn;
  std::vector<double> FZelvanLog10;
  std::vector<double> FLn;
  std::vector<double> FLog10;
  QList<QList<double>> FSrc;
  std::vector<double> FMean;
  std::vector<double> FStdDev;
  std::vector<double> FCV;
  TErrorSet FErCode;
  QString FErMsg;
  bool FHasResult = false;
  bool FHasCurve = false;
};
