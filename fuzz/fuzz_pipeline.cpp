// libFuzzer target for the whole path of a pasted plate: paste, a built-in
// layout, the calculation and every export. Whatever is pasted, no export
// holds NaN, an infinity or an empty number, and a test saved and opened
// again calculates to the same results.
#include "core/calc/subjects.h"
#include "core/calc/standards.h"
#include "core/plate/plate.h"
#include "core/results/results.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

struct TRun {
  QString Results;
  QString Standards;
  QByteArray Json;
};

TRun Calculate(const TRawdataContainer& AData) {
  TStdCalc LStd;
  TMtrlCalculator LMtrl;
  RunAnalysis(AData, LStd, LMtrl);
  const TMtrlTable LTable = TMtrlTable::Build(DefaultExportKind(LMtrl), LMtrl, AData.IDArray());
  return TRun{MtrlExportText(AData, LStd, LTable), StdExportText(AData, LStd), AnalysisJson(AData, LStd, LMtrl)};
}

void CheckJsonNumbers(const QJsonValue& AValue) {
  if (AValue.isDouble()) {
    const double LValue = AValue.toDouble();
    if (!std::isfinite(LValue) || std::fabs(LValue) > 1e300) std::abort();
  } else if (AValue.isArray()) {
    for (const QJsonValue& LItem : AValue.toArray()) CheckJsonNumbers(LItem);
  } else if (AValue.isObject()) {
    for (const QJsonValue& LItem : AValue.toObject()) CheckJsonNumbers(LItem);
  }
}

void CheckNumbers(const TRun& ARun) {
  for (const QString& LText : {ARun.Results, ARun.Standards}) {
    const QString LLower = LText.toLower();
    if (LLower.contains(QLatin1String("nan")) || LLower.contains(QLatin1String("inf"))) std::abort();
  }
  // Below the header, every subject row has its numbers: Nil, TB Ag,
  // differences and result are never empty.
  const QStringList LRows = ARun.Results.split(QStringLiteral("\r\n"));
  for (int i = 4; i < LRows.size(); ++i) {
    if (LRows[i].isEmpty()) continue;
    const QStringList LCells = LRows[i].split(QLatin1Char('\t'));
    for (int c = 4; c < LCells.size() - 1; ++c)
      if (LCells[c].isEmpty()) std::abort();
  }
  // Every number in the JSON is finite and not the largest double that an
  // infinity is written as; texts (a well as it was pasted) may hold anything.
  const QJsonDocument LJson = QJsonDocument::fromJson(ARun.Json);
  if (LJson.isNull()) std::abort();
  CheckJsonNumbers(LJson.isObject() ? QJsonValue(LJson.object()) : QJsonValue(LJson.array()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize) {
  FormatSettings().DecimalSeparator = QLatin1Char('.');
  FormatSettings().DateSeparator = QLatin1Char('/');
  if (ASize < 1) return 0;
  const TCriteriaMaterial LKit = (AData[0] & 1) ? cmNil_Antigen_Mitogen : cmNil_Antigen;
  QStringDecoder LDecoder(QStringDecoder::Utf8);
  const QString LText = LDecoder(QByteArrayView(reinterpret_cast<const char*>(AData) + 1, static_cast<qsizetype>(ASize - 1)));
  const TPlateTextCheck LCheck = TPlateTextCheck::Check(LText);
  if (LCheck.Problem != TPlateTextCheck::ptNone && LCheck.Problem != TPlateTextCheck::ptTooMany) return 0;
  TRawdataContainer LPlate;
  try {
    LPlate.Paste(LCheck.Lines, LCheck.Expected);
  } catch (const EAbstractException&) {
    return 0;  // refused with the program's own message
  }
  LPlate.AssignDefault(LKit);
  const TRun LFirst = Calculate(LPlate);
  CheckNumbers(LFirst);

  TRawdataContainer LReopened;
  LReopened.LoadFromBytes(LPlate.SaveToBytes(true), QStringLiteral("fuzz.zvd"));  // must not throw
  const TRun LSecond = Calculate(LReopened);
  if (LSecond.Results != LFirst.Results || LSecond.Standards != LFirst.Standards || LSecond.Json != LFirst.Json)
    std::abort();
  return 0;
}
