// Plate vocabulary, sections, stores and the raw data container.
#include "core/plate/plate.h"

#include "core/calc/kits.h"
#include "core/calc/standards.h"

#include <QMutexLocker>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

namespace {

// Stands for a well without a value. LoadSeed writes it into empty fields, MtrlArray pads missing
// tubes with it, and MatCursors compares against it.
const QString NoSample = QStringLiteral("N/S");

// Subject colours by section key: the two-tube kit's, and the three- and
// four-tube kits'.
constexpr std::array<quint32, 48> M2Colors = {
    0xDDA680, 0x808CFF, 0xA6ED93, 0xDDA680, 0xFFB680, 0xA380FF, 0x91ED98, 0xFFB680,
    0xFFE680, 0xCF80FF, 0x91EDB6, 0xFFE680, 0xE6FF80, 0xFF80C9, 0x91EDD5, 0xE6FF80,
    0xB6FF80, 0xFF80AC, 0x91E8EF, 0xB6FF80, 0x91CBEF, 0x86FF80, 0x91ACEF, 0x80FFAC,
    0x86FF80, 0xEB9393, 0x948EEF, 0x80FFDC, 0x80FFAC, 0xEBB593, 0xBA8EEF, 0x80F2FF,
    0x80FFDC, 0xEBD793, 0xEF8EEF, 0x80BFFF, 0x80F2FF, 0xE7ED93, 0xEF8E9C, 0x808CFF,
    0x80BFFF, 0xC6ED93, 0xEF8E9C, 0xA380FF, 0xCF80FF, 0xFF80C9, 0xFF80AC, 0xEB9393};
// A 96-well plate holds at most 32 three-tube subjects, or 48 two-tube subjects for the table
// above. Four-tube subjects, at most 24, share this table.
constexpr std::array<quint32, 32> M3Colors = {
    0xDDA680, 0xE6FF80, 0x80FFAC, 0x80BFFF, 0xCF80FF, 0xEBB593, 0xA6ED93, 0x91E8EF,
    0xFF80C9, 0xEBD793, 0x91ED98, 0x91CBEF, 0xFFB680, 0xB6FF80, 0x80FFDC, 0x808CFF,
    0xFF80AC, 0xE7ED93, 0x91EDB6, 0x91ACEF, 0xFFE680, 0x86FF80, 0x80F2FF, 0xA380FF,
    0xEB9393, 0xC6ED93, 0x91EDD5, 0x948EEF, 0xBA8EEF, 0xEF8EEF, 0xEF8E9C, 0xEF8E9C};
constexpr std::array<quint32, 4> StdColors = {0x8C8C8C, 0xAAAAAA, 0xC8C8C8, 0xE6E6E6};
constexpr quint32 White = 0xFFFFFF;

// Quotes a field only when it holds a quote: a"b becomes "a""b". SplitDelimitedLine undoes this.
QString QuoteField(const QString& AField) {
  if (!AField.contains(QLatin1Char('"'))) return AField;
  QString LQuoted = AField;
  LQuoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
  return QLatin1Char('"') + LQuoted + QLatin1Char('"');
}

}  // namespace

// ---------------------------------------------------------------------------
// Vocabulary

QString BlockTypeName(TBlockType AValue) {
  switch (AValue) {
    case btMaterial: return QStringLiteral("btMaterial");
    case btStandard: return QStringLiteral("btStandard");
    case btEmpty: return QStringLiteral("btEmpty");
  }
  // Reached when the value is none of the enumerators, for example after a cast; its number is
  // then shown.
  return QString::number(static_cast<int>(AValue));
}

QString CriteriaMaterialName(TCriteriaMaterial AValue) {
  switch (AValue) {
    case cmNil_Antigen: return QStringLiteral("cmNil_Antigen");
    case cmNil_Antigen_Mitogen: return QStringLiteral("cmNil_Antigen_Mitogen");
    case cmStandard: return QStringLiteral("cmStandard");
    case cmNone: return QStringLiteral("cmNone");
    case cmNil_TB1_TB2_Mitogen: return QStringLiteral("cmNil_TB1_TB2_Mitogen");
  }
  return QString::number(static_cast<int>(AValue));
}

QString MaterialName(TMaterial AValue) {
  switch (AValue) {
    case mNil: return QStringLiteral("mNil");
    case mTBAg: return QStringLiteral("mTBAg");
    case mMitogen: return QStringLiteral("mMitogen");
  }
  return QString::number(static_cast<int>(AValue));
}

QString DirectionName(TMaterialDirection AValue) {
  switch (AValue) {
    case mdVeritical: return QStringLiteral("mdVeritical");
    case mdHorizontal: return QStringLiteral("mdHorizontal");
    case mdRandom: return QStringLiteral("mdRandom");
  }
  return QString::number(static_cast<int>(AValue));
}

TBlockType IntToBlockType(int AValue) {
  if (AValue < 0 || AValue > 2)
    throw EConvertError(QStringLiteral("Unable to convert %1.").arg(AValue));
  return static_cast<TBlockType>(AValue);
}

TCriteriaMaterial IntToCriteriaMaterial(int AValue) {
  // The bound admits the five kinds that CriteriaMaterialName knows. A kind added to the enum
  // needs it raised.
  if (AValue < 0 || AValue > 4) throw EConvertError(QStringLiteral("Unable to convert %1.").arg(AValue));
  return static_cast<TCriteriaMaterial>(AValue);
}

// The number of wells that a complete section takes. Subject kinds get it from their kit's
// definition, so a new kit needs no case here once BlockTypeOf knows it.
int SectionSize(TCriteriaMaterial AMaterial) {
  if (IsSubjectKind(AMaterial)) return KitOf(AMaterial).TubeCount();
  switch (AMaterial) {
    case cmStandard: return TStdCalc::StdCount;
    case cmNone: return 0;
    default: break;
  }
  TAV_FAIL(QStringLiteral("Handled code not eixists"));
}

bool IsSubjectKind(TCriteriaMaterial AMaterial) {
  return BlockTypeOf(AMaterial) == btMaterial;
}

// The one mapping from kind to category. IsSubjectKind and through it SectionSize and the layout
// labels rely on it, so a kit left out here would be treated as empty wells.
TBlockType BlockTypeOf(TCriteriaMaterial AMaterial) {
  switch (AMaterial) {
    case cmNil_Antigen:
    case cmNil_Antigen_Mitogen:
    case cmNil_TB1_TB2_Mitogen: return btMaterial;
    case cmStandard: return btStandard;
    case cmNone: return btEmpty;
  }
  return btEmpty;
}

TMaterial MaterialOfIndex(int AIndex) {
  // The fourth tube of the four-tube kit (index 3) has no material of its own and fails this
  // check.
  TAV_ASSERT(AIndex >= 0 && AIndex <= 2,
             QStringLiteral("Invalid parameter. It can have only 0 to 2."));
  return static_cast<TMaterial>(AIndex);
}

// These numbers belong to the file and are independent of the enum's values; changing one would
// change what stored files mean.
int CriteriaTypeCode(TCriteriaMaterial AMaterial) {
  switch (AMaterial) {
    case cmNil_Antigen: return 0;
    case cmNil_Antigen_Mitogen: return 1;
    case cmStandard: return 8;
    // A kit beyond the first two is named in the file (its Kit= line).
    case cmNil_TB1_TB2_Mitogen: return NamedKitCode;
    case cmNone: break;
  }
  throw ELogical(QStringLiteral("A section without a kind has no file code"));
}

TMaterialDirection DirectionOf(int AValue) {
  TAV_ASSERT(AValue >= 0 && AValue <= 2, QStringLiteral("Invalid Parameter!!"));
  return static_cast<TMaterialDirection>(AValue);
}

bool IsOverValue(const QString& AValue) {
  return AValue.compare(QLatin1String("over"), Qt::CaseInsensitive) == 0;
}

bool IsValidValue(const QString& AValue) {
  double LValue = 0;
  // A text that reads as a number is decided here and must fit single precision: 1e39 is refused,
  // since the limit is about 3.4e38. Only texts that are not numbers are tried as "over".
  if (TryStrToFloat(AValue, LValue)) return std::fabs(LValue) <= static_cast<double>(FLT_MAX);
  return IsOverValue(AValue);
}

QString NormalizeEntry(const QString& AText) { return AText.trimmed(); }

// Returns a text for the first offending character, or an empty one when the entry is acceptable.
// An empty entry is acceptable.
QString EntryProblem(const QString& AText) {
  for (qsizetype i = 0; i < AText.size(); ++i) {
    const QChar LChar = AText.at(i);
    // A proper surrogate pair is one character outside the basic plane and is stepped over whole,
    // so the next test meets only lone halves.
    if (LChar.isHighSurrogate() && i + 1 < AText.size() && AText.at(i + 1).isLowSurrogate()) {
      ++i;
      continue;
    }
    if (LChar.isSurrogate()) return QStringLiteral("it holds broken UTF-16 text (a lone surrogate)");
    // U+2028 and U+2029 end a line for many readers of text (spreadsheets,
    // editors, the LIS), so they are refused like a line feed.
    const bool LSeparator = LChar == QChar(0x2028) || LChar == QChar(0x2029);
    if (LChar.category() == QChar::Other_Control || LSeparator) {
      const QString LWhat = LChar == QLatin1Char('\t') ? QStringLiteral("a tab")
                            : LChar == QLatin1Char('\n') || LChar == QLatin1Char('\r')
                                ? QStringLiteral("a line break")
                            : LChar == QChar(0x2028) ? QStringLiteral("a line separator")
                            : LChar == QChar(0x2029) ? QStringLiteral("a paragraph separator")
                                                     : QStringLiteral("a control character");
      // The code is padded to four hexadecimal digits, so a tab is shown as U+0009.
      return QStringLiteral(
                 "it holds %1 (U+%2); values and names cannot hold tabs, line breaks, line separators or "
                 "control characters")
          .arg(LWhat)
          .arg(LChar.unicode(), 4, 16, QLatin1Char('0'));
    }
  }
  return {};
}

// Trims before checking, so a line break at either end is removed while one inside is refused:
// "5\n" gives "5", but "5\n6" throws. AWhat names the entry in the message.
QString CheckedEntry(const QString& AText, const QString& AWhat) {
  const QString LText = NormalizeEntry(AText);
  const QString LProblem = EntryProblem(LText);
  if (!LProblem.isEmpty()) throw ELogical(QStringLiteral("%1: %2").arg(AWhat, LProblem));
  return LText;
}

QString CollectedProblem(const QString& ACollected) {
  // An empty collection time means unknown and is allowed.
  if (ACollected.isEmpty()) return {};
  const bool LDate = QDate::fromString(ACollected, Qt::ISODate).isValid();
  const bool LMoment = QDateTime::fromString(ACollected, Qt::ISODate).isValid();
  if (LDate || LMoment) return {};
  return QStringLiteral("\"%1\" is not an ISO 8601 date or date and time (2026-12-14 or 2026-12-14T08:30)")
      .arg(ACollected.left(40));
}

QString WellName(int c, int r) {
  // Column index 11, row index 7 gives "H12". A row off the plate has no letter, so it is written
  // out in words for error messages.
  if (r >= 0 && r < PlateRows) return QChar(QLatin1Char('A').unicode() + r) + QString::number(c + 1);
  return QStringLiteral("(column %1, row %2)").arg(c + 1).arg(r + 1);
}

bool IsOnPlate(int c, int r) { return c >= 0 && c < PlateCols && r >= 0 && r < PlateRows; }

void CheckWell(int c, int r) {
  if (!IsOnPlate(c, r))
    throw EListError(QStringLiteral("Well (column index %1, row index %2) is outside the 12 x 8 plate")
                         .arg(c)
                         .arg(r));
}

// Column and row fill the two halves of a 64-bit number. Going through quint32 keeps the sign bits
// of a negative row out of the column's half.
size_t qHash(const TMatPoint& AKey, size_t ASeed) noexcept {
  return ::qHash((static_cast<quint64>(static_cast<quint32>(AKey.c)) << 32) |
                     static_cast<quint32>(AKey.r),
                 ASeed);
}

// ---------------------------------------------------------------------------
// Points and sections

void TQFmtWriter::WriteLine(const QString& ALine) {
  FText += ALine;
  // CR LF on each platform, independent of the system's own line ending.
  FText += QStringLiteral("\r\n");
}

// Writes each UTF-16 unit low byte first, whatever the machine's byte order: "A" becomes 41 00. A
// character outside the basic plane comes out as its two surrogates.
QByteArray Utf16LeBytes(const QString& AText, bool AWithBom) {
  QByteArray LBytes;
  LBytes.reserve(AText.size() * 2 + 2);
  if (AWithBom) LBytes.append("\xFF\xFE", 2);
  for (const QChar LChar : AText) {
    const char16_t LUnit = LChar.unicode();
    LBytes.append(static_cast<char>(LUnit & 0xFF));
    LBytes.append(static_cast<char>(LUnit >> 8));
  }
  return LBytes;
}

TCellPoint TCellPoint::Create(int ACol, int ARow, int AIdx, const QString& AValue) {
  // The structure starts with the index while the parameters give it third, so the order here must
  // not be "tidied" to match.
  return TCellPoint{AIdx, ACol, ARow, AValue};
}

// The text itself carries meaning: OnlyFillsIn compares an ID with it to tell whether a subject is
// still unnamed. Changing the wording would break that for stored plates.
QString PlaceholderId(int AFixedID) {
  return QStringLiteral("ID %1").arg(AFixedID);
}

// Standards all get the fixed number 0, yet their ID is made from the number passed in. Only
// subjects start with the place-holder "ID n".
TSectionCell::TSectionCell(int AFixedID, TBlockType ABlock, TCriteriaMaterial AMaterial)
    : CriteriaMaterial(AMaterial),
      FixedID(ABlock == btStandard ? 0 : AFixedID),
      ID(ABlock == btMaterial ? PlaceholderId(AFixedID) : QString::number(AFixedID)),
      BlockType(ABlock) {}

TSectionCell::TSectionCell(int AFixedID, TBlockType ABlock, TCriteriaMaterial AMaterial,
                           const TCellPoint& APoint)
    : TSectionCell(AFixedID, ABlock, AMaterial) {
  AddPoint(APoint);
}

// A raw well's point has index -1, as it has no place in a kit or a standard row. It is appended
// directly because AddPoint would number it.
TSectionCell TSectionCell::CreateEmpty(int AFixedIdx, int c, int r, const QString& AValue) {
  TSectionCell LCell;
  LCell.FixedID = AFixedIdx;
  LCell.CriteriaMaterial = cmNone;
  LCell.BlockType = btEmpty;
  LCell.FPoints.append(TCellPoint::Create(c, r, -1, AValue));
  return LCell;
}

void TSectionCell::AddPoint(const TCellPoint& AValue) {
  TCellPoint LPoint = AValue;
  // Numbers points from 1 in the order they are added and overrides the index the caller's point
  // had. A well moved from another section therefore gets its place in this one.
  LPoint.FIdx = PointLen() + 1;
  FPoints.append(LPoint);
}

TCellPoint TSectionCell::AddPoint(int c, int r, const QString& AValue) {
  const TCellPoint LPoint = TCellPoint::Create(c, r, IsEmpty() ? -1 : PointLen(), AValue);
  FPoints.append(LPoint);
  return LPoint;
}

// The section must have a point. The reference is into the point list and does not survive a
// change to that list.
const TCellPoint& TSectionCell::LastPoint() const {
  TAV_ASSERT(!FPoints.isEmpty(), QStringLiteral("CellPoint array is empty"));
  return FPoints.constLast();
}

// Gives the position in the list, counted from 0, which is not the point's own FIdx; -1 when the
// section lacks the well.
int TSectionCell::PointIdxOf(int c, int r) const {
  for (int i = 0; i < FPoints.size(); ++i)
    if (FPoints[i].Col == c && FPoints[i].Row == r) return i;
  return -1;
}

void TSectionCell::SetPointsByMat(const TMatPoint& AMatPoint, const TCellPoint& AValue) {
  const int LIdx = PointIdxOf(AMatPoint.c, AMatPoint.r);
  // Replaces the whole point, index included, so the caller passes the existing point with its new
  // value. A well that is not in the section is ignored.
  if (LIdx >= 0) FPoints[LIdx] = AValue;
}

QStringList TSectionCell::ToStringArray() const {
  QStringList LValues;
  for (const TCellPoint& LPoint : FPoints) LValues << LPoint.Value;
  return LValues;
}

// Values that are neither a number nor "over" are left out, so the list can be shorter than the
// section and positions can shift: "0.5", "abc", "over" gives 0.5 and 10. StdArray keeps the
// places instead.
QList<double> TSectionCell::ToDoubleArray() const {
  QList<double> LValues;
  for (const TCellPoint& LPoint : FPoints) {
    if (!LPoint.IsValidValue()) continue;
    if (IsOverValue(LPoint.Value)) {
      LValues << 10.0;
    } else {
      double LValue = 0;
      TryStrToFloat(LPoint.Value, LValue);
      LValues << LValue;
    }
  }
  return LValues;
}

// ---------------------------------------------------------------------------
// Test properties

void TGeneralInfo::SetRunDate(double AValue) {
  FRunDate = AValue;
  // Each setter here marks the properties as present, even when it is given an empty text.
  // RunDateText shows nothing until the mark is set.
  FHasValue = true;
}

void TGeneralInfo::SetRunNumber(const QString& AValue) {
  FRunNumber = AValue;
  FHasValue = true;
}

void TGeneralInfo::SetKitBatchNumber(const QString& AValue) {
  FKitBatchNumber = AValue;
  FHasValue = true;
}

void TGeneralInfo::SetOperator(const QString& AValue) {
  FOperator = AValue;
  FHasValue = true;
}

void TGeneralInfo::SetData(int AIndex, int AValue) {
  if (AIndex == 1) {
    FDataRows = AValue;
  } else if (AIndex == 2) {
    FDataCols = AValue;
  } else {
    throw EListError(QStringLiteral("Data index %1 is neither rows (1) nor columns (2)").arg(AIndex));
  }
  FHasValue = true;
}

void TGeneralInfo::Clear() { *this = TGeneralInfo(); }

bool TGeneralInfo::Assign(const TGeneralInfo& AValue) {
  *this = AValue;
  // Presence is worked out anew from the three texts. A source with only a run date is copied but
  // counts as having no value.
  FHasValue = !FRunNumber.isEmpty() || !FKitBatchNumber.isEmpty() || !FOperator.isEmpty();
  return FHasValue;
}

QString TGeneralInfo::RunDateText() const {
  // Day numbers from 0 up to but not including 1 hold no more than a time of day, so they count as
  // no date, like NoDate.
  if (!FHasValue || FRunDate == NoDate || (FRunDate >= 0 && FRunDate < 1)) return {};
  const QDate LDate = DayNumberToDate(FRunDate);
  if (!LDate.isValid()) return {};
  const QChar LSep = FormatSettings().DateSeparator;
  // Day, month, year with leading zeros and the current date separator: with "/" 14 December 2026
  // is "14/12/2026".
  return QStringLiteral("%1%2%3%4%5")
      .arg(LDate.day(), 2, 10, QLatin1Char('0'))
      .arg(LSep)
      .arg(LDate.month(), 2, 10, QLatin1Char('0'))
      .arg(LSep)
      .arg(LDate.year(), 4, 10, QLatin1Char('0'));
}

QString TGeneralInfo::RunDateDisplay() const {
  // Borrows the test for a missing or invalid date, so both texts are empty in the same cases.
  if (RunDateText().isEmpty()) return {};
  return DayNumberToDate(FRunDate).toString(FormatSettings().DisplayDateFormat);
}

// ---------------------------------------------------------------------------
// Material texts

QString TMaterialTextDic::TextOf(TBlockType ABlock, int AFixedId, int APointIdx, TCriteriaMaterial AKind) {
  switch (ABlock) {
    case btMaterial: {
      // A section of no kind yet (a file being read) has the first kits'
      // letters.
      const TKitDefinition& LKit = KitOf(IsSubjectKind(AKind) ? AKind : cmNil_Antigen_Mitogen);
      QString LText = QString::number(AFixedId);
      // A tube index outside the kit gives the subject's number alone, without a letter.
      if (APointIdx >= 0 && APointIdx < LKit.TubeCount()) LText += KitTubeLetter(LKit, APointIdx);
      return LText;
    }
    // Point indexes count from 0 here and labels from 1, so index 0 is "S1".
    case btStandard: return QLatin1Char('S') + QString::number(APointIdx + 1);
    case btEmpty: break;
  }
  return QStringLiteral(" ");
}

void TMaterialTextDic::Add(TBlockType ABlock, int AFixedId, int APointIdx, const TCellPoint& APoint,
                           TCriteriaMaterial AKind) {
  // Refuses to relabel a well, which catches two sections claiming the same one. AddOrSetValue
  // overwrites without asking.
  if (Contains(APoint.MatPoint()))
    throw EListError(QStringLiteral("Well %1 already has a layout label").arg(WellName(APoint.Col, APoint.Row)));
  AddOrSetValue(ABlock, AFixedId, APointIdx, APoint, AKind);
}

void TMaterialTextDic::AddOrSetValue(TBlockType ABlock, int AFixedId, int APointIdx, const TCellPoint& APoint,
                                     TCriteriaMaterial AKind) {
  FDic[static_cast<size_t>(TMat<int>::IndexOf(APoint.Col, APoint.Row))] =
      TextOf(ABlock, AFixedId, APointIdx, AKind);
}

QString TMaterialTextDic::Items(int c, int r) const {
  const QString& LText = FDic[static_cast<size_t>(TMat<int>::IndexOf(c, r))];
  // A null text marks a well without a label. That differs from a blank label, which is what an
  // empty block gets.
  if (LText.isNull()) throw EListError(QStringLiteral("Well %1 has no layout label").arg(WellName(c, r)));
  return LText;
}

// ---------------------------------------------------------------------------
// Section stores

void TSectionCellContainer::IndexPoint(int AKey, const TCellPoint& APoint) {
  // Keeps a copy of the point beside the section's own, so a lookup by well needs no search. Code
  // that changes a point must update both copies.
  TWell& LWell = Well(APoint.Col, APoint.Row);
  LWell.Key = AKey;
  LWell.Point = APoint;
}

// Files a section under a key and registers its last point in the well index, the labels and the
// order of addition. Give it a section with at most one point and add the others through AddPoint;
// earlier points would not be indexed.
TSectionCell& TSectionCellContainer::AddSectionCell(int ADstIdx, const TSectionCell& AValue) {
  // Keys stay far below this; a larger one is a programming error.
  constexpr int LMaxKey = 1 << 16;
  if (ADstIdx < 0 || ADstIdx > LMaxKey)
    throw EListError(QStringLiteral("Section key %1 is out of range").arg(ADstIdx));
  if (Contains(ADstIdx)) throw EListError(QStringLiteral("Section key %1 already exists").arg(ADstIdx));
  // Checked before anything is stored, so a point off the plate leaves the store as it was.
  if (AValue.PointLen() > 0) CheckWell(AValue.LastPoint().Col, AValue.LastPoint().Row);
  // Keys are positions in this list. Key 5 in an empty store makes six slots, five of them empty.
  if (ADstIdx >= static_cast<int>(FCells.size())) FCells.resize(static_cast<size_t>(ADstIdx) + 1);
  std::optional<TSectionCell>& LSlot = FCells[static_cast<size_t>(ADstIdx)];
  LSlot = AValue;
  ++FCount;
  TSectionCell& LStored = *LSlot;
  if (LStored.PointLen() > 0) {
    const TCellPoint& LPoint = LStored.LastPoint();
    FMtrlText.Add(LStored.BlockType, LStored.FixedID, LStored.PointLen() - 1, LPoint,
                  LStored.CriteriaMaterial);
    IndexPoint(ADstIdx, LPoint);
    TWell& LWell = Well(LPoint.Col, LPoint.Row);
    // The ID is kept at the well of the section's first point; MatIDs returns a blank for the
    // others.
    LWell.ID = LStored.ID;
    LWell.HasID = true;
    FOrderedByAddedSeq.append(ADstIdx);
  }
  return LStored;
}

// Adds the point to the section first, which numbers it, and then indexes the numbered copy.
// Indexing AValue itself would record the caller's index.
const TSectionCell& TSectionCellContainer::AddPoint(int ADstIdx, const TCellPoint& AValue) {
  if (!Contains(ADstIdx)) throw EListError(QStringLiteral("Section key %1 does not exist").arg(ADstIdx));
  CheckWell(AValue.Col, AValue.Row);
  TSectionCell& LCell = *FCells[static_cast<size_t>(ADstIdx)];
  LCell.AddPoint(AValue);
  const TCellPoint& LPoint = LCell.LastPoint();
  IndexPoint(ADstIdx, LPoint);
  FMtrlText.AddOrSetValue(LCell.BlockType, LCell.FixedID, LCell.PointLen() - 1, LPoint,
                          LCell.CriteriaMaterial);
  // A section that was stored without points gets its ID and its place in the order only now, with
  // its first one.
  if (LCell.PointLen() == 1) {
    TWell& LWell = Well(LPoint.Col, LPoint.Row);
    LWell.ID = LCell.ID;
    LWell.HasID = true;
    FOrderedByAddedSeq.append(ADstIdx);
  }
  return LCell;
}

// Moves the section out and frees its wells and labels, so that another store can take them. Empty
// slots at the end of the list are dropped, but those in the middle stay, so the other sections
// keep their keys. Returns false and leaves AValue alone when the key is not there.
bool TSectionCellContainer::Extract(int AIdx, TSectionCell& AValue) {
  if (!Contains(AIdx)) return false;
  AValue = std::move(*FCells[static_cast<size_t>(AIdx)]);
  FCells[static_cast<size_t>(AIdx)].reset();
  --FCount;
  while (!FCells.empty() && !FCells.back().has_value()) FCells.pop_back();
  for (const TCellPoint& LPoint : AValue.Points()) {
    Well(LPoint.Col, LPoint.Row) = TWell();
    FMtrlText.Remove(LPoint.MatPoint());
  }
  FOrderedByAddedSeq.removeAll(AIdx);
  return true;
}

// Takes the key Count() - 1, which is the last section only while the keys run from 0 without
// gaps.
const TSectionCell& TSectionCellContainer::Last() const { return SectionCells(Count() - 1); }

void TSectionCellContainer::Clear() {
  FOrderedByAddedSeq.clear();
  FWells.fill(TWell());
  FMtrlText.Clear();
  FCells.clear();
  FCount = 0;
}

// Orders the sections by where their last well lies on the plate, not by key or by time of
// addition. Each section must have a point, since LastPoint fails on an empty one.
QList<int> TSectionCellContainer::SortedByPointKeys() const {
  QList<QPair<int, int>> LOrder;  // (well index, key): well index is column-major
  for (int LKey = 0; LKey < static_cast<int>(FCells.size()); ++LKey) {
    if (!FCells[static_cast<size_t>(LKey)]) continue;
    const TCellPoint& LLast = FCells[static_cast<size_t>(LKey)]->LastPoint();
    LOrder << qMakePair(TMat<int>::IndexOf(LLast.Col, LLast.Row), LKey);
  }
  std::stable_sort(LOrder.begin(), LOrder.end(),
                   [](const QPair<int, int>& a, const QPair<int, int>& b) { return a.first < b.first; });
  QList<int> LKeys;
  LKeys.reserve(LOrder.size());
  for (const auto& LPair : LOrder) LKeys << LPair.second;
  return LKeys;
}

// One more than the highest subject number in use; gaps are not filled, so 1, 2 and 5 give 6. With
// no subject in the store the number follows the key, and key 0 gives 1.
int TSectionCellContainer::NextNumber(int AKey) const {
  int LMax = 0;
  bool LSubjects = false;
  for (const std::optional<TSectionCell>& LCell : FCells) {
    if (!LCell || LCell->BlockType != btMaterial) continue;
    LSubjects = true;
    LMax = std::max(LMax, static_cast<int>(LCell->FixedID));
  }
  return LSubjects ? LMax + 1 : AKey + 1;
}

// Replaces the order of addition by ascending keys; the earlier order is lost.
void TSectionCellContainer::SortKeys() { std::sort(FOrderedByAddedSeq.begin(), FOrderedByAddedSeq.end()); }

const TSectionCell& TSectionCellContainer::SectionCells(int AIdx) const {
  if (!Contains(AIdx)) throw EListError(QStringLiteral("Section key %1 does not exist").arg(AIdx));
  return *FCells[static_cast<size_t>(AIdx)];
}

// Replaces the section without touching the well index or the labels. The new section must cover
// the same wells, and a changed value or ID has to be written to the index by the caller.
void TSectionCellContainer::SetSectionCells(int AIdx, const TSectionCell& AValue) {
  if (!Contains(AIdx)) throw EListError(QStringLiteral("Section key %1 does not exist").arg(AIdx));
  *FCells[static_cast<size_t>(AIdx)] = AValue;
}

void TSectionCellContainer::CheckIndexed(int c, int r) const {
  CheckWell(c, r);
  // A negative key marks a well that no section of this store covers. A well of the plate can well
  // be in another store.
  if (Well(c, r).Key < 0)
    throw EListError(QStringLiteral("Well %1 belongs to no section of this store").arg(WellName(c, r)));
}

int TSectionCellContainer::KeyOf(int c, int r) const {
  CheckIndexed(c, r);
  return Well(c, r).Key;
}

const TCellPoint& TSectionCellContainer::MatPoints(int c, int r) const {
  CheckIndexed(c, r);
  return Well(c, r).Point;
}

QString TSectionCellContainer::MatMaterialText(int c, int r) const {
  CheckIndexed(c, r);
  return FMtrlText.Items(c, r);
}

QString TSectionCellContainer::MatValues(int c, int r) const { return MatPoints(c, r).Value; }

void TSectionCellContainer::SetMatValues(int c, int r, const QString& AValue) {
  CheckIndexed(c, r);
  TWell& LWell = Well(c, r);
  // The value is held twice, in the well index and in the section. Both are written here, the
  // section by changing a copy and putting it back.
  LWell.Point.Value = AValue;
  TSectionCell LCell = SectionCells(LWell.Key);
  LCell.SetPointsByMat(TMatPoint::Create(c, r), LWell.Point);
  SetSectionCells(LWell.Key, LCell);
}

QString TSectionCellContainer::MatIDs(int c, int r) const {
  CheckIndexed(c, r);
  const TWell& LWell = Well(c, r);
  return LWell.HasID ? LWell.ID : QStringLiteral(" ");
}

void TSectionCellContainer::SetMatInfo(int c, int r, const TSubjectInfo& AValue) {
  CheckIndexed(c, r);
  const TWell& LWell = Well(c, r);
  TSectionCell LCell = SectionCells(LWell.Key);
  // The details belong to the whole subject and are accepted at its first well only, the same rule
  // as for the ID.
  if (LCell.PointLen() == 0 || LCell.Points().constFirst().MatPoint() != TMatPoint::Create(c, r))
    throw EListError(QStringLiteral("Well %1 is not the first well of its section").arg(WellName(c, r)));
  LCell.Info = AValue;
  SetSectionCells(LWell.Key, LCell);
}

void TSectionCellContainer::SetMatIDs(int c, int r, const QString& AValue) {
  CheckIndexed(c, r);
  TWell& LWell = Well(c, r);
  TSectionCell LCell = SectionCells(LWell.Key);
  if (LCell.PointLen() == 0 || LCell.Points().constFirst().MatPoint() != TMatPoint::Create(c, r))
    throw EListError(
        QStringLiteral("Well %1 is not the first well of its section; only the first well carries the name")
            .arg(WellName(c, r)));
  LCell.ID = AValue;
  SetSectionCells(LWell.Key, LCell);
  // The index keeps its own copy of the ID, which MatIDs reads, so it must follow the section's.
  LWell.ID = AValue;
  LWell.HasID = true;
}

// ---------------------------------------------------------------------------
// Seed

QStringList SplitLines(const QString& AText) {
  QStringList LLines;
  qsizetype LStart = 0;
  const qsizetype n = AText.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = AText.at(i);
    if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) continue;
    LLines << AText.mid(LStart, i - LStart);
    // CR LF counts as one line break; without the skip each Windows line would be followed by an
    // empty one.
    if (c == QLatin1Char('\r') && i + 1 < n && AText.at(i + 1) == QLatin1Char('\n')) ++i;
    LStart = i + 1;
  }
  // A break at the very end adds no empty line: "a\r\nb\n" gives two lines. Empty lines in between
  // are kept.
  if (LStart < n) LLines << AText.mid(LStart);
  return LLines;
}

QStringList SplitDelimitedLine(const QString& ALine) {
  QStringList LFields;
  // An empty line has no fields at all, not one empty field.
  if (ALine.isEmpty()) return LFields;
  qsizetype i = 0;
  const qsizetype n = ALine.size();
  while (true) {
    QString LField;
    if (i < n && ALine.at(i) == QLatin1Char('"')) {
      // A quoted field: up to the closing quote, "" standing for one quote;
      // anything after the closing quote up to the TAB is kept as is.
      ++i;
      while (i < n) {
        if (ALine.at(i) == QLatin1Char('"')) {
          // A doubled quote is one quote in the text. With a TAB between them, "a""b" and c are
          // read as a"b and c. A quote that is never closed takes in the rest of the line, TABs
          // included.
          if (i + 1 < n && ALine.at(i + 1) == QLatin1Char('"')) {
            LField += QLatin1Char('"');
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        LField += ALine.at(i++);
      }
      while (i < n && ALine.at(i) != QLatin1Char('\t')) LField += ALine.at(i++);
    } else {
      // A field that does not start with a quote is taken as it stands, so quotes further inside
      // it have no meaning.
      qsizetype LTab = ALine.indexOf(QLatin1Char('\t'), i);
      if (LTab < 0) LTab = n;
      LField = ALine.mid(i, LTab - i);
      i = LTab;
    }
    LFields << LField;
    if (i >= n) break;
    ++i;  // the TAB
    // A TAB at the end of the line means one more, empty field: "a" and a TAB are two fields.
    if (i == n) {
      LFields << QString();
      break;
    }
  }
  return LFields;
}

const char* TPlateTextCheck::ProblemText(TProblem AProblem) {
  switch (AProblem) {
    case ptNone: break;
    // The macro only marks the text for translation and returns it in English; the caller must
    // translate it in the context "TvRawdata".
    case ptNoText: return QT_TRANSLATE_NOOP("TvRawdata", "Invalid format on clipboard. Failed to paste into grid.");
    case ptTooFew: return QT_TRANSLATE_NOOP("TvRawdata", "The clipboard source does not match the expected column or row.");
    case ptMismatch:
      return QT_TRANSLATE_NOOP("TvRawdata", "The clipboard source has different columns count. Failed to paste into grid.");
    case ptTooMany:
      return QT_TRANSLATE_NOOP(
          "TvRawdata", "The clipboard source contains more items than the column or row. Do you wish to proceed?");
  }
  return "";
}

// Examines a pasted text without changing a plate. The worst finding wins: too few, then uneven
// lines, then too many. The last one is worded as a question, since LoadSeed can cut the surplus.
TPlateTextCheck TPlateTextCheck::Check(const QString& AText) {
  TPlateTextCheck LCheck;
  if (AText.isEmpty()) {
    LCheck.Problem = ptNoText;
    return LCheck;
  }
  LCheck.Lines = SplitLines(AText);
  // Eight lines are needed. Nine lines of 12 fields end as too many, and so do eight lines of 13.
  bool LTooFew = LCheck.Lines.size() < PlateRows;
  bool LTooMany = LCheck.Lines.size() > PlateRows;
  bool LMismatch = false;
  if (!LTooFew) {
    for (int i = 0; i < LCheck.Lines.size(); ++i) {
      const int LCount = static_cast<int>(SplitDelimitedLine(LCheck.Lines[i]).size());
      // The first line sets the width that the others must match.
      if (i == 0) LCheck.Expected = LCount;
      // A line with fewer than two fields is no row of a plate, whatever the number of lines; this
      // also applies to lines past the eighth.
      if (LCount < 2) {
        LTooFew = true;
        break;
      }
      if (LCount != LCheck.Expected) {
        LMismatch = true;
        break;
      }
      if (!LTooMany && LCount > PlateCols) LTooMany = true;
    }
  }
  if (LTooFew)
    LCheck.Problem = ptTooFew;
  else if (LMismatch)
    LCheck.Problem = ptMismatch;
  else if (LTooMany)
    LCheck.Problem = ptTooMany;
  return LCheck;
}

bool TRawDataSeed::Cols(int r, QStringList& ACols) const {
  if (r < 0 || r >= FRows.size()) return false;
  ACols = FRows[r];
  return true;
}

QString TRawDataSeed::Mats(int c, int r) const {
  // Reading outside the text gives an empty value rather than an error. ChangeFrom depends on this
  // when it walks all 96 wells of a narrower plate.
  if (r < 0 || r >= FRows.size() || c < 0 || c >= FRows[r].size()) return {};
  return FRows[r][c];
}

void TRawDataSeed::SetMats(int c, int r, const QString& AValue) {
  // A missing row is ignored, whereas a missing field in an existing row throws.
  if (r < 0 || r >= FRows.size()) return;
  if (c < 0 || c >= FRows[r].size())
    throw EListError(QStringLiteral("Row %1 of the plate text has no field %2").arg(r + 1).arg(c + 1));
  FRows[r][c] = AValue;
}

// Writes the rows so that SplitLines and SplitDelimitedLine read them back; the last line gets no
// line break.
QString TRawDataSeed::Text() const {
  QStringList LLines;
  for (const QStringList& LRow : FRows) {
    QStringList LFields;
    for (const QString& LField : LRow) LFields << QuoteField(LField);
    LLines << LFields.join(QLatin1Char('\t'));
  }
  return LLines.join(QLatin1Char('\n'));
}

// ---------------------------------------------------------------------------
// Container

TRawdataContainer::TState::TState() {
  BlockTypes.Fill(btEmpty);
  // -1 says that no section holds the well. 0 cannot serve, as it is the first key.
  CellIdx.Fill(-1);
}

TRawdataContainer::TRawdataContainer() { Clear(true); }

// Reads the first eight lines into AState.Seed and ignores further ones. It throws on the first
// bad entry, so it must be given a state that can be thrown away.
void TRawdataContainer::LoadSeed(TState& AState, const QStringList& ASrc) {
  if (ASrc.size() < PlateRows)
    throw EListError(QStringLiteral("The plate text has %1 line(s); a plate needs %2 lines")
                         .arg(ASrc.size())
                         .arg(PlateRows));
  // Lower than any field count, so the first row sets the width even when it has no fields.
  AState.ColCount = -1;
  AState.Seed.Clear();
  for (int r = 0; r < PlateRows; ++r) {
    QStringList LFields = SplitDelimitedLine(ASrc.at(r));
    while (LFields.size() > PlateCols) LFields.removeLast();
    // The checks run after the surplus fields are cut, so a bad entry beyond column 12 does not
    // refuse the plate.
    for (int c = 0; c < LFields.size(); ++c)
      LFields[c] = CheckedEntry(LFields[c], QStringLiteral("Well %1").arg(WellName(c, r)));
    const int LCount = static_cast<int>(LFields.size());
    // Widths may grow from row to row but not shrink: 10 fields and then 12 are accepted and the
    // first row is padded below, while 12 and then 10 are refused.
    if (LCount > AState.ColCount) {
      AState.ColCount = LCount;
    } else if (LCount != AState.ColCount) {
      throw ELogical(QStringLiteral("The src columns not match"));
    }
    AState.Seed.AddRow(LFields);
  }
  // A row shorter than a later, longer row would leave wells without a
  // section inside the plate's width; they read as empty cells.
  for (int r = 0; r < PlateRows; ++r) {
    QStringList& LRow = AState.Seed.Row(r);
    while (LRow.size() < AState.ColCount) LRow << QString();
    // Runs after the padding, so fields that were empty in the text and fields added here both
    // become "N/S".
    for (QString& LField : LRow)
      if (LField.isEmpty()) LField = NoSample;
  }
}

void TRawdataContainer::SeedToRawData(TState& AState) {
  AState.RawData.Clear();
  // Keys run along the rows: with 12 columns A1 is 0, A12 is 11 and B1 is 12.
  // ReturnSectionToRawData works out the same key from column and row, so the two must agree.
  int k = 0;
  for (int r = 0; r < AState.Seed.Count() && r < PlateRows; ++r) {
    QStringList LCols;
    AState.Seed.Cols(r, LCols);
    for (int c = 0; c < LCols.size() && c < PlateCols; ++c) {
      // Each well starts as a raw section of its own, and the three records of it (store, block
      // type, key) are set together.
      AState.RawData.AddSectionCell(k, TSectionCell::CreateEmpty(k, c, r, LCols.at(c)));
      AState.BlockTypes(c, r) = btEmpty;
      AState.CellIdx(c, r) = k;
      ++k;
    }
  }
  SetDataShape(AState);
}

void TRawdataContainer::SetDataShape(TState& AState) {
  // Both counts are one more than the wells: 9 rows, and 13 columns for a full plate.
  AState.Properties.SetDataRows(PlateRows + 1);
  AState.Properties.SetDataCols(AState.ColCount + 1);
}

void TRawdataContainer::Paste(const QStringList& ASrc, int /*AColCount*/) {
  {
    QMutexLocker LLock(&FLock);
    // Only reading the text can fail; it is read into a scratch state first
    // so that a rejected paste leaves the plate as it was. A paste replaces
    // the plate, its layout included; the test's properties stay.
    TState LSeed;
    LoadSeed(LSeed, ASrc);
    // Carried over before the swap, since the scratch state starts with blank properties.
    LSeed.Properties = F.Properties;
    F = std::move(LSeed);
    SeedToRawData(F);
  }
  // Called after the lock is released, because a handler may ask for a Snapshot, which takes the
  // same lock.
  FireChange();
  FireModified();
}

// ---------------------------------------------------------------------------
// Snapshots

struct TPlateSnapshot::TImpl {
  TRawdataContainer::TState State;
};

bool operator==(const TPlateSnapshot& A, const TPlateSnapshot& B) {
  // Copies of a snapshot share one state, so the same pointer settles it without comparing plates.
  // Two null snapshots are equal as well.
  if (A.FState == B.FState) return true;
  if (!A.FState || !B.FState) return false;
  return A.FState->State == B.FState->State;
}

// Names the kind of step that leads from AOther to this snapshot. A null snapshot on one side, or
// a different size, counts as a new plate and needs no closer look.
TPlateSnapshot::TChange TPlateSnapshot::ChangeFrom(const TPlateSnapshot& AOther) const {
  TChange LChange;
  if (*this == AOther) return LChange;
  if (!FState || !AOther.FState) {
    LChange.Kind = TChange::ckPlate;
    return LChange;
  }
  const TRawdataContainer::TState& A = AOther.FState->State;
  const TRawdataContainer::TState& B = FState->State;
  if (A.ColCount != B.ColCount || A.Seed.Count() != B.Seed.Count()) {
    LChange.Kind = TChange::ckPlate;
    return LChange;
  }
  // Compares which block and key each well has and which sections exist, not their values.
  const bool LLayout = !(A.BlockTypes == B.BlockTypes) || !(A.CellIdx == B.CellIdx) || A.Stds.Keys() != B.Stds.Keys() ||
                       A.Mtrls.Keys() != B.Mtrls.Keys();
  int LValues = 0;
  bool LNames = false;
  for (int c = 0; c < PlateCols; ++c)
    for (int r = 0; r < PlateRows; ++r) {
      if (A.Seed.Mats(c, r) != B.Seed.Mats(c, r)) {
        // Remembers the position of the first difference only and goes on counting.
        if (++LValues == 1) {
          LChange.c = c;
          LChange.r = r;
        }
      }
    }
  // Compares the subjects present in both snapshots; one that was added or removed already shows
  // as a layout change.
  for (const int LKey : B.Mtrls.Keys())
    if (A.Mtrls.Contains(LKey) && (A.Mtrls.SectionCells(LKey).ID != B.Mtrls.SectionCells(LKey).ID ||
                                   !(A.Mtrls.SectionCells(LKey).Info == B.Mtrls.SectionCells(LKey).Info)))
      LNames = true;
  // The order ranks the findings. Two or more changed values outrank changed names, but a single
  // changed value together with a changed name is reported as names.
  if (LLayout)
    LChange.Kind = TChange::ckLayout;
  else if (LValues == 1 && !LNames)
    LChange.Kind = TChange::ckValue;
  else if (LValues > 1)
    LChange.Kind = TChange::ckValues;
  else if (LNames)
    LChange.Kind = TChange::ckNames;
  else if (!(A.Properties == B.Properties))
    LChange.Kind = TChange::ckProperties;
  else
    LChange.Kind = TChange::ckLayout;  // sections renumbered or regrouped
  // The position has a meaning for a single changed value only and is cleared for the other kinds.
  if (LChange.Kind != TChange::ckValue) LChange.c = LChange.r = -1;
  return LChange;
}

// True when this snapshot differs from the earlier ABefore by nothing more than entries that were
// blank then. Two equal snapshots pass too.
bool TPlateSnapshot::OnlyFillsIn(const TPlateSnapshot& ABefore) const {
  if (!FState || !ABefore.FState) return false;
  const TRawdataContainer::TState& A = ABefore.FState->State;
  const TRawdataContainer::TState& B = FState->State;
  // Values, standards, layout and the set of subjects must be the same; only names, details and
  // properties may differ.
  if (A.ColCount != B.ColCount || !(A.Seed == B.Seed) || !(A.RawData == B.RawData) || !(A.Stds == B.Stds) ||
      !(A.BlockTypes == B.BlockTypes) || !(A.CellIdx == B.CellIdx) || A.Mtrls.Keys() != B.Mtrls.Keys())
    return false;
  const auto LBlank = [](const QString& AText) { return AText.trimmed().isEmpty(); };
  for (const int LKey : B.Mtrls.Keys()) {
    const TSectionCell& LWas = A.Mtrls.SectionCells(LKey);
    // The later section with what it filled in taken back must be the
    // earlier one.
    TSectionCell LNow = B.Mtrls.SectionCells(LKey);
    // If the ID was "ID 3" and is now "A-17", it is put back to "ID 3" and the sections match. If
    // it was "A-16", it stays "A-17" and the comparison below fails.
    if (LBlank(LWas.ID) || LWas.ID == PlaceholderId(LWas.FixedID)) LNow.ID = LWas.ID;
    if (LBlank(LWas.Info.Name)) LNow.Info.Name = LWas.Info.Name;
    if (LBlank(LWas.Info.Order)) LNow.Info.Order = LWas.Info.Order;
    if (LBlank(LWas.Info.Collected)) LNow.Info.Collected = LWas.Info.Collected;
    // Compares the whole section, so a change to its wells, its kind or its number is found here
    // as well.
    if (!(LNow == LWas)) return false;
  }
  const TGeneralInfo& P = A.Properties;
  const TGeneralInfo& Q = B.Properties;
  const auto LFilled = [&LBlank](const QString& AWas, const QString& ANow) {
    return AWas == ANow || LBlank(AWas);
  };
  // A run date of 0 or NoDate counts as blank. Curve type, data shape and separators have no blank
  // state and must be equal.
  return (P.RunDate() == Q.RunDate() || P.RunDate() == 0.0 || P.RunDate() == TGeneralInfo::NoDate) &&
         LFilled(P.RunNumber(), Q.RunNumber()) && LFilled(P.KitBatchNumber(), Q.KitBatchNumber()) &&
         LFilled(P.Operator(), Q.Operator()) && P.CurveType() == Q.CurveType() &&
         P.DataRows() == Q.DataRows() && P.DataCols() == Q.DataCols() &&
         P.DecimalSeparator() == Q.DecimalSeparator() && P.DateSeparator() == Q.DateSeparator();
}

QString TPlateSnapshot::Value(int c, int r) const {
  // The well is checked even for a null snapshot, which otherwise gives an empty value.
  CheckWell(c, r);
  return FState ? FState->State.Seed.Mats(c, r) : QString();
}

TGeneralInfo TPlateSnapshot::Properties() const {
  return FState ? FState->State.Properties : TGeneralInfo();
}

// Keyed by section key, not by the subject's number.
QMap<int, QString> TPlateSnapshot::Names() const {
  QMap<int, QString> LNames;
  if (FState)
    for (const int LKey : FState->State.Mtrls.Keys())
      LNames.insert(LKey, FState->State.Mtrls.SectionCells(LKey).ID);
  return LNames;
}

TPlateSnapshot TRawdataContainer::Snapshot() const {
  TPlateSnapshot LSnapshot;
  auto LImpl = std::make_shared<TPlateSnapshot::TImpl>();
  {
    QMutexLocker LLock(&FLock);
    // Copied under the lock, so the snapshot does not catch a paste halfway through.
    LImpl->State = F;
  }
  LSnapshot.FState = std::move(LImpl);
  return LSnapshot;
}

// Puts back the whole state, properties included. The release state is not part of it and stays as
// it is, and FireModified is not called, unlike after a paste.
void TRawdataContainer::Restore(const TPlateSnapshot& ASnapshot) {
  if (ASnapshot.IsNull()) throw ELogical(QStringLiteral("An empty snapshot cannot be restored"));
  {
    QMutexLocker LLock(&FLock);
    F = ASnapshot.FState->State;
  }
  FireChange();
  if (OnPropertyChange) OnPropertyChange();
}

// Takes sections, names and keys from ALayout, and values and properties from this plate. Both
// must have the same number of columns.
void TRawdataContainer::ApplyLayout(const TRawdataContainer& ALayout) {
  if (!HasData()) throw ELogical(QStringLiteral("There is no plate to lay out; paste or import the plate's values first"));
  if (ALayout.ColCount() != ColCount())
    throw ELogical(QStringLiteral("The layout is for a plate of %1 columns; this plate has %2")
                       .arg(ALayout.ColCount())
                       .arg(ColCount()));
  // Built aside and moved in at the end, so a layout that does not fit throws with the plate
  // unchanged.
  TState LNew;
  {
    QMutexLocker LLock(&FLock);
    LNew = ALayout.F;
    LNew.Properties = F.Properties;
    LNew.Seed = F.Seed;
    // Every well of the layout takes this plate's value; only the values
    // come from here, only the layout from there.
    for (TSectionCellContainer* LStore : {static_cast<TSectionCellContainer*>(&LNew.RawData), &LNew.Stds, &LNew.Mtrls})
      for (int c = 0; c < PlateCols; ++c)
        for (int r = 0; r < PlateRows; ++r) {
          if (!LStore->HasPoint(c, r)) continue;
          if (c >= F.ColCount || r >= F.Seed.Count() || c >= F.Seed.Row(r).size())
            throw ELogical(QStringLiteral("The layout places well %1, which this plate does not have").arg(WellName(c, r)));
          // Overwrites the layout plate's value in the section and in the well index. Without this
          // the seed would show one plate's numbers and the sections another's.
          LStore->SetMatValues(c, r, F.Seed.Row(r).at(c));
        }
    F = std::move(LNew);
  }
  FireChange();
  if (OnPropertyChange) OnPropertyChange();
  FireModified();
}

// Empties the plate and sets the width back to 12 columns. Properties and release state go
// together, and only when AClearWithProp is set.
void TRawdataContainer::Clear(bool AClearWithProp) {
  F.ColCount = PlateCols;
  F.CellIdx.Fill(-1);
  F.BlockTypes.Fill(btEmpty);
  if (AClearWithProp) {
    F.Properties.Clear();
    FRelease = TReleaseState();
  }
  F.Seed.Clear();
  F.RawData.Clear();
  F.Stds.Clear();
  F.Mtrls.Clear();
  FireChange();
  FireModified();
}

void TRawdataContainer::ReturnSectionToRawData(TState& AState, const TSectionCell& ASection) {
  for (const TCellPoint& LPoint : ASection.Points()) {
    // The usual key, as SeedToRawData gave it: with 12 columns, column index 2 in row index 1 is 2
    // + 12 = 14. A substitute key starts at 96 or above, out of the range of the usual ones.
    int k = LPoint.Col + LPoint.Row * AState.ColCount;
    // After a load the raw keys follow the file's order, so the usual key may
    // be taken by another raw well; then the next key past all others is used.
    if (k < 0 || AState.RawData.Contains(k)) k = std::max(AState.RawData.MaxKey() + 1, PlateWells);
    while (AState.RawData.Contains(k)) ++k;
    // Each well goes back as a raw section of its own, with its value but without number or kind.
    // Block type and key follow, so that StoreOf finds it in the raw store.
    AState.RawData.AddSectionCell(k, TSectionCell(-1, btEmpty, cmNone, LPoint));
    AState.BlockTypes(LPoint.Col, LPoint.Row) = btEmpty;
    AState.CellIdx(LPoint.Col, LPoint.Row) = k;
  }
}

// A section is extracted before its wells are added to the raw store, so no well belongs to two
// stores.
void TRawdataContainer::ReturnToRawData(TState& AState, TSectionCellContainer& AContainer) {
  for (const int LKey : AContainer.Keys()) {
    TSectionCell LSection;
    if (AContainer.Extract(LKey, LSection)) ReturnSectionToRawData(AState, LSection);
  }
}

void TRawdataContainer::ClearStds() {
  {
    QMutexLocker LLock(&FLock);
    // Takes the standards' assignment away; the measured values stay on the plate as raw wells.
    ReturnToRawData(F, F.Stds);
  }
  FireChange();
  FireModified();
}

void TRawdataContainer::ClearSamples() {
  {
    QMutexLocker LLock(&FLock);
    // Dissolves the subjects the same way. Their names and details go with the sections, as raw
    // wells carry none.
    ReturnToRawData(F, F.Mtrls);
  }
  FireChange();
  FireModified();
}

// The block type tells which store should hold the well, and the store confirms it. On a plate of
// 10 columns a well in column 12 is on the plate but not in use.
bool TRawdataContainer::IsWellInUse(int c, int r) const {
  if (!IsOnPlate(c, r)) return false;
  switch (F.BlockTypes(c, r)) {
    case btMaterial: return F.Mtrls.HasPoint(c, r);
    case btStandard: return F.Stds.HasPoint(c, r);
    case btEmpty: return F.RawData.HasPoint(c, r);
  }
  return false;
}

// Chooses by block type alone and does not check that the store holds the well. Callers that must
// not throw ask HasPoint first.
const TSectionCellContainer& TRawdataContainer::StoreOf(int c, int r) const {
  switch (F.BlockTypes(c, r)) {
    case btMaterial: return F.Mtrls;
    case btStandard: return F.Stds;
    case btEmpty: break;
  }
  return F.RawData;
}

TSectionCellContainer& TRawdataContainer::StoreOf(int c, int r) {
  // Lets both versions share one choice. Removing const is allowed here, as the object itself is
  // not const in this call.
  return const_cast<TSectionCellContainer&>(std::as_const(*this).StoreOf(c, r));
}

QString TRawdataContainer::MatValues(int c, int r) const {
  CheckWell(c, r);
  // Without a plate a blank is shown. With one, a well beyond its columns throws in the store.
  if (!HasData()) return QStringLiteral(" ");
  return StoreOf(c, r).MatValues(c, r);
}

void TRawdataContainer::SetMatValues(int c, int r, const QString& AValue) {
  CheckWell(c, r);
  if (!HasData()) return;
  const QString LValue = CheckedEntry(AValue, QStringLiteral("Well %1").arg(WellName(c, r)));
  TSectionCellContainer& LStore = StoreOf(c, r);
  // Tested before the first write, so seed and store are changed together or not at all.
  if (!LStore.HasPoint(c, r))
    throw EListError(QStringLiteral("Well %1 is outside the plate's data").arg(WellName(c, r)));
  // The value lives in the seed and in the section. Text and ApplyLayout read the seed,
  // calculations the sections.
  F.Seed.SetMats(c, r, LValue);
  LStore.SetMatValues(c, r, LValue);
  if (OnCellChange) OnCellChange(c, r);
  FireModified();
}

QString TRawdataContainer::MatMaterials(int c, int r) const {
  CheckWell(c, r);
  if (!HasData() || F.BlockTypes(c, r) == btEmpty) return QStringLiteral(" ");
  return StoreOf(c, r).MatMaterialText(c, r);
}

QString TRawdataContainer::MatIDs(int c, int r) const {
  CheckWell(c, r);
  if (!HasData() || F.BlockTypes(c, r) != btMaterial) return {};
  return F.Mtrls.MatIDs(c, r);
}

// Ignored for wells that hold no subject. Within a subject only the first well takes the name;
// another one throws.
void TRawdataContainer::SetMatIDs(int c, int r, const QString& AValue) {
  CheckWell(c, r);
  if (!HasData() || F.BlockTypes(c, r) != btMaterial) return;
  F.Mtrls.SetMatIDs(c, r, CheckedEntry(AValue, QStringLiteral("The name of the subject in well %1").arg(WellName(c, r))));
  FireModified();
}

TCriteriaMaterial TRawdataContainer::MatKind(int c, int r) const {
  CheckWell(c, r);
  if (!HasData() || F.BlockTypes(c, r) != btMaterial || !F.Mtrls.HasPoint(c, r)) return cmNone;
  return F.Mtrls.SectionCells(F.Mtrls.KeyOf(c, r)).CriteriaMaterial;
}

TSubjectInfo TRawdataContainer::MatInfo(int c, int r) const {
  CheckWell(c, r);
  if (!HasData() || F.BlockTypes(c, r) != btMaterial || !F.Mtrls.HasPoint(c, r)) return {};
  return F.Mtrls.SectionCells(F.Mtrls.KeyOf(c, r)).Info;
}

void TRawdataContainer::SetMatInfo(int c, int r, const TSubjectInfo& AValue) {
  CheckWell(c, r);
  if (!HasData() || F.BlockTypes(c, r) != btMaterial) return;
  const QString LWell = WellName(c, r);
  // The checked texts are gathered here first, so a bad collection time does not leave a new name
  // behind.
  TSubjectInfo LInfo;
  LInfo.Name = CheckedEntry(AValue.Name, QStringLiteral("The name of the subject in well %1").arg(LWell));
  LInfo.Order =
      CheckedEntry(AValue.Order, QStringLiteral("The order number of the subject in well %1").arg(LWell));
  LInfo.Collected = CheckedEntry(AValue.Collected,
                                 QStringLiteral("The collection time of the subject in well %1").arg(LWell));
  if (const QString LProblem = CollectedProblem(LInfo.Collected); !LProblem.isEmpty())
    throw ELogical(QStringLiteral("The collection time of the subject in well %1: %2").arg(LWell, LProblem));
  F.Mtrls.SetMatInfo(c, r, LInfo);
  FireModified();
}

void TRawdataContainer::SetRelease(const TReleaseState& AValue) {
  // An unchanged state raises no event. A changed one is announced as a property change and does
  // not call FireModified.
  if (AValue == FRelease) return;
  FRelease = AValue;
  if (OnPropertyChange) OnPropertyChange();
}

int TRawdataContainer::MatStdPosition(int c, int r) const {
  CheckWell(c, r);
  // 0 means that the well holds no standard; otherwise the point's index in its section is
  // returned.
  if (!HasData() || F.BlockTypes(c, r) != btStandard || !F.Stds.HasPoint(c, r)) return 0;
  return F.Stds.MatPoints(c, r).FIdx;
}

quint32 TRawdataContainer::MatColors(int c, int r) const {
  CheckWell(c, r);
  if (!HasData()) return White;
  switch (F.BlockTypes(c, r)) {
    case btStandard: {
      if (!F.Stds.HasPoint(c, r)) return White;
      // Point indexes 1 to 4 pick the four greys; the clamp keeps another index inside the table.
      const int LIdx = std::clamp(F.Stds.MatPoints(c, r).FIdx - 1, 0, 3);
      return StdColors[static_cast<size_t>(LIdx)];
    }
    case btMaterial: {
      if (!F.Mtrls.HasPoint(c, r)) return White;
      const int k = F.CellIdx(c, r);
      if (k < 0) return White;
      switch (F.Mtrls.SectionCells(k).CriteriaMaterial) {
        // The section key picks the colour, so it stays with the subject. Keys above 47 share the
        // last entry, as keys above 31 do below.
        case cmNil_Antigen: return M2Colors[static_cast<size_t>(std::min(k, 47))];
        // Their subjects on a plate each have a colour of their own.
        case cmNil_Antigen_Mitogen:
        case cmNil_TB1_TB2_Mitogen: return M3Colors[static_cast<size_t>(std::min(k, 31))];
        default: return White;
      }
    }
    case btEmpty: break;
  }
  return White;
}

int TRawdataContainer::MatCursors(int c, int r) const {
  CheckWell(c, r);
  if (!HasData() || !IsWellInUse(c, r)) return crDefault;
  switch (F.BlockTypes(c, r)) {
    case btMaterial:
    case btStandard: return crDrag;
    // A raw well without a value shows that it cannot be picked; the others can be.
    case btEmpty: return F.RawData.MatValues(c, r) == NoSample ? crNo : crHandPoint;
  }
  return crDefault;
}

TFontStyles TRawdataContainer::MatFontStyles(int c, int r) const {
  CheckWell(c, r);
  if (HasData() && F.BlockTypes(c, r) == btStandard) return TFontStyles{true, true};
  return {};
}

// One list per standard section with one entry per well. A value that cannot be read stays as NaN,
// so positions still match the wells: "0.5", "abc", "over" gives 0.5, NaN, 10.
QList<QList<double>> TRawdataContainer::StdArray() const {
  QList<QList<double>> LResult;
  for (const int LKey : F.Stds.Keys()) {
    QList<double> LValues;
    for (const TCellPoint& LPoint : F.Stds.SectionCells(LKey).Points()) {
      double LValue = std::numeric_limits<double>::quiet_NaN();
      if (IsOverValue(LPoint.Value)) {
        LValue = 10.0;
      } else if (LPoint.IsValidValue()) {
        TryStrToFloat(LPoint.Value, LValue);
      }
      LValues << LValue;
    }
    LResult << LValues;
  }
  return LResult;
}

QList<QStringList> TRawdataContainer::MtrlArray() const {
  QList<QStringList> LResult;
  for (const int LKey : F.Mtrls.Keys()) {
    const TSectionCell& LCell = F.Mtrls.SectionCells(LKey);
    QStringList LValues = LCell.ToStringArray();
    // An incomplete section is padded to its kit's size: a three-tube subject with two wells gets
    // one "N/S" at the end.
    const int LSize = LCell.CriteriaMaterial == cmNone ? 0 : SectionSize(LCell.CriteriaMaterial);
    while (LValues.size() < LSize) LValues << NoSample;
    LResult << LValues;
  }
  return LResult;
}

QStringList TRawdataContainer::IDArray() const {
  QStringList LIDs;
  const QList<int> LKeys = F.Mtrls.Keys();
  // The list has CellCount() entries. Those past the last subject are empty.
  for (int i = 0; i < CellCount(); ++i)
    LIDs << (i < LKeys.size() ? F.Mtrls.SectionCells(LKeys[i]).ID : QString());
  return LIDs;
}

// AIdx is a section key, not a position in IDArray; an unknown key throws.
QString TRawdataContainer::IDs(int AIdx) const { return F.Mtrls.SectionCells(AIdx).ID; }

QList<TCellPoint> TRawdataContainer::PointsByIds(int AIdx) const {
  return F.Mtrls.SectionCells(AIdx).Points();
}

QList<QPair<TMatPoint, QString>> TRawdataContainer::MatIDArray() const {
  QList<QPair<TMatPoint, QString>> LPairs;
  for (const int LKey : F.Mtrls.Keys()) {
    const TSectionCell& LCell = F.Mtrls.SectionCells(LKey);
    // The first well stands for the subject, so each section here must have at least one point.
    LPairs << qMakePair(LCell.Points().constFirst().MatPoint(), LCell.ID);
  }
  return LPairs;
}

QList<TSectionCell> TRawdataContainer::MtrlSections() const {
  QList<TSectionCell> LCells;
  for (const int LKey : F.Mtrls.Keys()) LCells << F.Mtrls.SectionCells(LKey);
  return LCells;
}

QList<TSectionCell> TRawdataContainer::StdSections() const {
  QList<TSectionCell> LCells;
  for (const int LKey : F.Stds.Keys()) LCells << F.Stds.SectionCells(LKey);
  return LCells;
}

void TRawdataContainer::AssignProperties(const TGeneralInfo& AProperty) {
  // Checked whole before anything changes: a refused text leaves the
  // properties as they were.
  TGeneralInfo LChecked = AProperty;
  // The setters mark the properties as present, so blank properties skip them and stay blank.
  if (AProperty.HasValue()) {
    LChecked.SetRunNumber(CheckedEntry(AProperty.RunNumber(), QStringLiteral("The run number")));
    LChecked.SetKitBatchNumber(CheckedEntry(AProperty.KitBatchNumber(), QStringLiteral("The kit batch number")));
    LChecked.SetOperator(CheckedEntry(AProperty.Operator(), QStringLiteral("The operator")));
  }
  F.Properties = LChecked;
  if (OnPropertyChange) OnPropertyChange();
  FireModified();
}

void TRawdataContainer::AssignFmtSet(const TFormatSettings& AValue) {
  // Changes the separators kept with the plate and raises no event.
  F.Properties.SetSeparators(AValue.DecimalSeparator, AValue.DateSeparator);
}

// ---------------------------------------------------------------------------
// Formatter

TRawdataFormater::TRawdataFormater() {
  Initialize(cmStandard, mdVeritical);
  // Initialize switches the formatter on. It is switched off again so that it stays idle until a
  // kind is chosen.
  FEnabled = false;
}

// Remembers the kind and direction, which the version without parameters uses again for each
// further section.
void TRawdataFormater::Initialize(TCriteriaMaterial ASeed, TMaterialDirection ADir) {
  CodeSite().EnterMethod(QStringLiteral("Initialize"));
  CodeSite().SendNameValue(QStringLiteral("Material"), CriteriaMaterialName(ASeed));
  CodeSite().SendNameValue(QStringLiteral("Direction"), DirectionName(ADir));
  TAV_ASSERT(ASeed != cmNone, QStringLiteral("Handled code not exists!!"));
  FSeed = ASeed;
  FDir = ADir;
  Initialize();
  CodeSite().ExitMethod(QStringLiteral("Initialize"));
}

void TRawdataFormater::Initialize() {
  TAV_ASSERT(FSeed != cmNone, QStringLiteral("Handled code not exists!!"));
  FRemainCnt = SectionSize(FSeed);
  // The wells placed in one step. In random direction a three-tube subject takes three steps of
  // one well; in the other directions one step of three.
  FCapacity = FDir == mdRandom ? 1 : FRemainCnt;
  FEnabled = true;
  if (OnChange) OnChange(FRemainCnt);
}

// When the section is complete, the handler is told 0 or less and then, through Initialize, the
// full count of the next section. A random three-tube subject reports 2, 1, 0, 3.
void TRawdataFormater::StepIt() {
  FRemainCnt -= FCapacity;
  if (OnChange) OnChange(FRemainCnt);
  if (FRemainCnt <= 0) Initialize();
}

bool TRawdataFormater::CanInit() const {
  if (FSeed == cmNone) return false;
  // True only between sections, with nothing or everything placed. Halfway through, a change of
  // kind would leave an incomplete section.
  return FRemainCnt == 0 || FRemainCnt == SectionSize(FSeed);
}
