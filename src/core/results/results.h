// The texts of a calculation as the program shows and writes them: the
// standards table, the subject tables per kit, the two export texts and the
// machine-readable results. Views show these strings and the exports and the
// headless command write them, so screen and files always agree.
#pragma once

#include "core/calc/subjects.h"
#include "core/calc/standards.h"
#include "core/plate/plate.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <array>

// Runs the calculation of the current plate: standards first, then, when the
// standard curve could be fitted, every subject.
void RunAnalysis(const TRawdataContainer& AData, TStdCalc& AStd, TMtrlCalculator& AMtrl);
// The two halves of it, as the result views run them.
bool RunStdAnalysis(const TRawdataContainer& AData, TStdCalc& AStd);
// Without a fitted curve no subject can be converted: the calculator is left
// empty.
bool RunMtrlAnalysis(const TRawdataContainer& AData, const TStdCalc& AStd, TMtrlCalculator& AMtrl);

// A QC criterion's outcome as every output writes it.
inline QString PassFail(bool APass) { return APass ? QStringLiteral("Pass") : QStringLiteral("Fail"); }

struct TStdTable {
  static constexpr std::array<const char*, 4> Columns = {"Conc", "Mean", "%CV", "QC Result"};
  std::array<QString, 4> RowHeaders;  // "S1".."S4"
  std::array<std::array<QString, 4>, 4> Cells;  // [standard][column]
  std::array<bool, 4> Pass{};
  bool HasCurve = false;
  QString Intercept;  // four decimals
  QString Slope;
  QString CorreCoefValue;  // two decimals
  bool CorrePass = false;
  QString CorreLabel() const { return PassFail(CorrePass); }
  // "0.99 (Pass)"
  QString CorreCoef() const;

  static TStdTable Build(const TStdCalc& AStd);
};

struct TMtrlRow {
  int SampleIdx = 0;
  QStringList Cells;  // one per column, in header order
  TQualitativeResult Result = qrNegative;
};

struct TMtrlTable {
  TCriteriaMaterial Kind = cmNil_Antigen;
  QStringList Headers;  // "Subject ID", "Nil", "TB Ag"[, "Mitogen"], "TB Ag-Nil"[, "Mitogen-Nil"], "Result"
  QList<TMtrlRow> Rows;

  static QStringList HeadersOf(TCriteriaMaterial AKind);
  static TMtrlTable Build(TCriteriaMaterial AKind, const TMtrlCalculator& AMtrl, const QStringList& AIDArray);
  // The cell under the header AHeader in row ARow, or empty.
  QString Cell(const QString& AHeader, int ARow) const;
};

// The standards with the plate's raw data (tab-separated, CR LF).
QString StdExportText(const TRawdataContainer& AData, const TStdCalc& AStd);
// The subject results of one kit (tab-separated, CR LF).
QString MtrlExportText(const TRawdataContainer& AData, const TStdCalc& AStd, const TMtrlTable& ATable);
// Export texts as file bytes: UTF-16 little-endian without byte-order mark.
QByteArray ExportBytes(const QString& AText);
// The kit whose results the exports cover when nobody chose: the two-tube kit
// when the plate has any two-tube subject, else the three-tube kit.
TCriteriaMaterial DefaultExportKind(const TMtrlCalculator& AMtrl);

// A subject with a result: its kit's calculator and its place there.
struct TSubjectRef {
  const TSamplesCalculator* Calc = nullptr;
  int Index = 0;
};
// Every subject with a result, by its position on the plate.
QMap<int, TSubjectRef> SubjectsInPlateOrder(const TMtrlCalculator& AMtrl);

// The results for a laboratory information system, as UTF-8 JSON.
QByteArray AnalysisJson(const TRawdataContainer& AData, const TStdCalc& AStd, const TMtrlCalculator& AMtrl);

// The run's validity as the standard view and the report show it (rich
// text): the translated verdict, and why a run could not be judged.
QString RunValidityText(const TStdCalc& AStd);
