// The plate of the current test: wells and their values, the sections that
// group wells into standard series and subjects, the test properties, the
// layouts that create sections, and the file format that stores them.
//
// Wells are addressed by column c (0..11) and row r (0..7). Every accessor
// checks the well and the key it is given and raises EListError with a
// readable message instead of touching memory outside the plate.
#pragma once

#include "core/base/diagnostics.h"
#include "core/base/errors.h"
#include "core/base/file_write.h"
#include "core/base/format_settings.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QRecursiveMutex>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

constexpr int PlateCols = 12;
constexpr int PlateRows = 8;
constexpr int PlateWells = PlateCols * PlateRows;

// What a well belongs to; ordinals are stored in files.
enum TBlockType : quint8 { btMaterial = 0, btStandard = 1, btEmpty = 2 };
// The kind of a section: a subject of one kit, a standard series, or none.
enum TCriteriaMaterial : quint8 {
  cmNil_Antigen = 0,
  cmNil_Antigen_Mitogen = 1,
  cmStandard = 2,
  cmNone = 3,
  cmNil_TB1_TB2_Mitogen = 4  // two antigen tubes
};
// Whether a section kind is a subject of some kit.
bool IsSubjectKind(TCriteriaMaterial AMaterial);
// A tube within a subject, by its role (mTBAg: the first antigen tube).
enum TMaterial : quint8 { mNil = 0, mTBAg = 1, mMitogen = 2 };
// How a manual layout walks the plate.
enum TMaterialDirection : quint8 { mdVeritical = 0, mdHorizontal = 1, mdRandom = 2 };

QString BlockTypeName(TBlockType AValue);
QString CriteriaMaterialName(TCriteriaMaterial AValue);
QString MaterialName(TMaterial AValue);
QString DirectionName(TMaterialDirection AValue);

// File conversions; raise EConvertError "Unable to convert %s." outside the range.
TBlockType IntToBlockType(int AValue);
TCriteriaMaterial IntToCriteriaMaterial(int AValue);

int SectionSize(TCriteriaMaterial AMaterial);
TBlockType BlockTypeOf(TCriteriaMaterial AMaterial);
TMaterial MaterialOfIndex(int AIndex);
// A section's CriteriaType= in the test file: 0 and 1 the first two kits, 8
// a standard series, NamedKitCode a kit the section's Kit= line names.
constexpr int NamedKitCode = 9;
int CriteriaTypeCode(TCriteriaMaterial AMaterial);
TMaterialDirection DirectionOf(int AValue);

// A number with the program's decimal separator within single precision, or
// "over" in any case.
bool IsValidValue(const QString& AValue);
// "over" in any letter case, exactly.
bool IsOverValue(const QString& AValue);

// What an operator enters -- a pasted or typed value, a subject name, a test
// property -- is stored trimmed of all Unicode white space, so that what is
// shown, calculated, saved and reopened is one text.
QString NormalizeEntry(const QString& AText);
// Empty when AText may be stored as a value or a name; otherwise why not:
// a tab, a line break, a line or paragraph separator (U+2028, U+2029) or
// another control character, or broken UTF-16, would shift the columns of an
// export or keep a saved test from reopening. Every text taken in -- typed,
// pasted, read from a test file or a reader's export, given to the command --
// goes through this one check.
QString EntryProblem(const QString& AText);
// NormalizeEntry, raising ELogical "AWhat: <problem>" when EntryProblem finds one.
QString CheckedEntry(const QString& AText, const QString& AWhat);

// "A1".."H12".
QString WellName(int c, int r);
// The name the program gives a subject nobody named: "ID <its number>".
QString PlaceholderId(int AFixedID);
bool IsOnPlate(int c, int r);
// Raises EListError when (c, r) is outside the plate.
void CheckWell(int c, int r);

// Platform cursor codes the plate grid compares against.
constexpr int crDefault = 0;
constexpr int crDrag = -12;
constexpr int crNo = -18;
constexpr int crHandPoint = -21;

struct TFontStyles {
  bool Bold = false;
  bool Underline = false;
  friend bool operator==(const TFontStyles&, const TFontStyles&) = default;
};

struct TMatPoint {
  qint32 c = 0;
  qint32 r = 0;
  static TMatPoint Create(int ACol, int ARow) { return TMatPoint{ACol, ARow}; }
  friend bool operator==(const TMatPoint&, const TMatPoint&) = default;
};
size_t qHash(const TMatPoint& AKey, size_t ASeed = 0) noexcept;

// A per-well matrix, well (c, r) at index c * 8 + r.
template <typename T>
class TMat {
 public:
  static int IndexOf(int c, int r) {
    CheckWell(c, r);
    return c * PlateRows + r;
  }
  T& operator()(int c, int r) { return FItems[static_cast<size_t>(IndexOf(c, r))]; }
  const T& operator()(int c, int r) const { return FItems[static_cast<size_t>(IndexOf(c, r))]; }
  const T& At(int AIndex) const {
    if (AIndex < 0 || AIndex >= PlateWells)
      throw EListError(QStringLiteral("Well index %1 is outside the plate (0..95)").arg(AIndex));
    return FItems[static_cast<size_t>(AIndex)];
  }
  void Fill(const T& AValue) { FItems.fill(AValue); }
  friend bool operator==(const TMat&, const TMat&) = default;

 private:
  std::array<T, PlateWells> FItems{};
};

// Text as UTF-16 little-endian bytes, with or without the byte-order mark.
QByteArray Utf16LeBytes(const QString& AText, bool AWithBom);

// Collects the lines of a test file as UTF-16 little-endian text with CR LF.
class TQFmtWriter {
 public:
  void WriteLine(const QString& ALine = QString());
  const QString& Text() const { return FText; }
  QByteArray ToBytes(bool AWithBom) const { return Utf16LeBytes(FText, AWithBom); }

 private:
  QString FText;
};

// One well with its text value.
struct TCellPoint {
  qint32 FIdx = -1;  // 1-based position in its section; -1 for raw wells
  qint32 Col = 0;
  qint32 Row = 0;
  QString Value;

  static TCellPoint Create(int ACol, int ARow, int AIdx, const QString& AValue);
  // The file form "col|row|position|value" (1-based column and row). The value
  // is everything after the third "|", so a value may itself hold "|".
  static TCellPoint Create(const QString& ASrc);
  TMatPoint MatPoint() const { return TMatPoint::Create(Col, Row); }
  bool IsValidValue() const { return ::IsValidValue(Value); }
  friend bool operator==(const TCellPoint&, const TCellPoint&) = default;
};

// A subject (its tubes), one standard series (S1..S4) or one raw well.
// What a worklist or the laboratory system tells of a subject besides its
// ID: the person's name, the laboratory's own order (accession) number, and
// when the blood was collected (ISO 8601, as given). Empty when unknown.
struct TSubjectInfo {
  QString Name;
  QString Order;
  QString Collected;
  bool IsEmpty() const { return Name.isEmpty() && Order.isEmpty() && Collected.isEmpty(); }
  friend bool operator==(const TSubjectInfo&, const TSubjectInfo&) = default;
};

// Empty when ACollected reads as an ISO 8601 date or date and time; else why not.
QString CollectedProblem(const QString& ACollected);

// A run's release: Version 1 is its first release, each amendment released
// after it one more. A change made after a release waits as an amendment
// (its reason) until it is released in turn.
struct TReleaseState {
  int Version = 0;           // 0: never released
  QDateTime At;              // UTC, of the last release
  QString By;                // the account that released it
  QString SignedName;        // its printed name, when the release was signed with its password
  QString PendingAmendment;  // the reason of a change not yet released
  // The review of this release by a second person, signed with their
  // password (none: ReviewedAt invalid).
  QDateTime ReviewedAt;  // UTC
  QString ReviewedBy;    // the reviewer's account
  QString ReviewedName;  // the reviewer's printed name
  bool IsReleased() const { return Version > 0; }
  bool IsReviewed() const { return ReviewedAt.isValid(); }
  bool IsAmending() const { return IsReleased() && !PendingAmendment.isEmpty(); }
  friend bool operator==(const TReleaseState&, const TReleaseState&) = default;
};

class TSectionCell {
 public:
  TSectionCell() = default;
  TSectionCell(int AFixedID, TBlockType ABlock, TCriteriaMaterial AMaterial);
  TSectionCell(int AFixedID, TBlockType ABlock, TCriteriaMaterial AMaterial, const TCellPoint& APoint);
  static TSectionCell CreateEmpty(int AFixedIdx, int c, int r, const QString& AValue);

  void AddPoint(const TCellPoint& AValue);
  TCellPoint AddPoint(int c, int r, const QString& AValue);
  void ClearPoint() { FPoints.clear(); }
  int PointLen() const { return static_cast<int>(FPoints.size()); }
  bool IsEmpty() const { return BlockType == btEmpty; }
  const TCellPoint& LastPoint() const;
  const QList<TCellPoint>& Points() const { return FPoints; }
  int PointIdxOf(int c, int r) const;
  void SetPointsByMat(const TMatPoint& AMatPoint, const TCellPoint& AValue);
  QStringList ToStringArray() const;
  QList<double> ToDoubleArray() const;
  void Write(int AIdx, TQFmtWriter* ABuf) const;

  TCriteriaMaterial CriteriaMaterial = cmNone;
  qint32 FixedID = 0;
  QString ID;
  TSubjectInfo Info;  // subjects only
  TBlockType BlockType = btEmpty;

  friend bool operator==(const TSectionCell&, const TSectionCell&) = default;

 private:
  QList<TCellPoint> FPoints;
};

// The test properties.
class TGeneralInfo {
 public:
  static constexpr double NoDate = -657434.0;  // 1 January 0100

  bool HasValue() const { return FHasValue; }
  int CurveType() const { return FCurveType; }
  double RunDate() const { return FRunDate; }
  const QString& RunNumber() const { return FRunNumber; }
  const QString& KitBatchNumber() const { return FKitBatchNumber; }
  const QString& Operator() const { return FOperator; }
  int DataRows() const { return FDataRows; }
  int DataCols() const { return FDataCols; }
  QChar DecimalSeparator() const { return FDecimalSeparator; }
  QChar DateSeparator() const { return FDateSeparator; }

  // Each of these also marks the record as holding values.
  void SetRunDate(double AValue);
  void SetRunNumber(const QString& AValue);
  void SetKitBatchNumber(const QString& AValue);
  void SetOperator(const QString& AValue);
  void SetData(int AIndex, int AValue);  // 1 = rows, 2 = columns
  void SetDataRows(int AValue) { SetData(1, AValue); }
  void SetDataCols(int AValue) { SetData(2, AValue); }
  void SetCurveType(int AValue) { FCurveType = AValue; }
  void SetSeparators(QChar ADecimal, QChar ADate) {
    FDecimalSeparator = ADecimal;
    FDateSeparator = ADate;
  }

  void Clear();
  // Copies every field; the record holds values exactly when run number, kit
  // batch number or operator is not empty. Returns that flag.
  bool Assign(const TGeneralInfo& AValue);
  // "dd/mm/yyyy" with the program's date separator, or empty: the file form.
  QString RunDateText() const;
  // The run date as every screen, report and export shows it: in the order
  // the user chose (FormatSettings().DisplayDateFormat), or empty.
  QString RunDateDisplay() const;

  // Reads the [GeneralInfo] section of a file; AKeyValues are (key, value,
  // line) in file order. Raises EFileError for an impossible run date.
  struct TLine {
    QString Key;
    QString Value;
    int LineNo = 0;
  };
  static TGeneralInfo Create(const QList<TLine>& ASectionValues);
  void WriteFmt(TQFmtWriter* ABuf, bool AContainProperty) const;

  friend bool operator==(const TGeneralInfo&, const TGeneralInfo&) = default;

 private:
  bool FHasValue = false;
  qint32 FCurveType = 0;
  double FRunDate = 0.0;
  QString FRunNumber;
  QString FKitBatchNumber;
  QString FOperator;
  qint32 FDataRows = 0;
  qint32 FDataCols = 0;
  QChar FDecimalSeparator;
  QChar FDateSeparator;
};

// The layout label of each well ("7A", "S3", " ").
class TMaterialTextDic {
 public:
  // A subject's tubes: N (Nil), A (the antigen tube, TB1 of a kit with two,
  // whose TB2 is B), M (Mitogen).
  static QString TextOf(TBlockType ABlock, int AFixedId, int APointIdx, TCriteriaMaterial AKind = cmNone);
  void Add(TBlockType ABlock, int AFixedId, int APointIdx, const TCellPoint& APoint, TCriteriaMaterial AKind);
  void AddOrSetValue(TBlockType ABlock, int AFixedId, int APointIdx, const TCellPoint& APoint,
                     TCriteriaMaterial AKind);
  void Remove(const TMatPoint& AKey) { FDic[static_cast<size_t>(TMat<int>::IndexOf(AKey.c, AKey.r))] = QString(); }
  void Clear() { FDic.fill(QString()); }
  bool Contains(const TMatPoint& AKey) const {
    return !FDic[static_cast<size_t>(TMat<int>::IndexOf(AKey.c, AKey.r))].isNull();
  }
  QString Items(int c, int r) const;
  friend bool operator==(const TMaterialTextDic&, const TMaterialTextDic&) = default;

 private:
  std::array<QString, PlateWells> FDic;  // a null text: no label
};

// Sections keyed by number, with per-well indexes.
class TSectionCellContainer {
 public:
  TSectionCell& AddSectionCell(int ADstIdx, const TSectionCell& AValue);
  const TSectionCell& AddPoint(int ADstIdx, const TCellPoint& AValue);
  bool Extract(int AIdx, TSectionCell& AValue);
  bool Contains(int AIdx) const {
    return AIdx >= 0 && AIdx < static_cast<int>(FCells.size()) && FCells[static_cast<size_t>(AIdx)].has_value();
  }
  int Count() const { return FCount; }
  const TSectionCell& Last() const;
  void Clear();
  QList<int> Keys() const { return FOrderedByAddedSeq; }
  QList<int> SortedByPointKeys() const;
  // Orders Keys ascending (the default layouts number subjects in plate order).
  void SortKeys();
  // The number a new section under AKey gets: a subject the next number after
  // every subject's FixedID (so no two subjects share one, whatever was
  // removed or loaded), a standard series AKey + 1.
  int NextNumber(int AKey) const;
  // The largest key in use, or -1.
  int MaxKey() const { return static_cast<int>(FCells.size()) - 1; }

  const TSectionCell& SectionCells(int AIdx) const;
  void SetSectionCells(int AIdx, const TSectionCell& AValue);

  bool HasPoint(int c, int r) const { return IsOnPlate(c, r) && Well(c, r).Key >= 0; }
  int KeyOf(int c, int r) const;
  const TCellPoint& MatPoints(int c, int r) const;
  QString MatMaterialText(int c, int r) const;
  QString MatValues(int c, int r) const;
  void SetMatValues(int c, int r, const QString& AValue);
  QString MatIDs(int c, int r) const;
  void SetMatIDs(int c, int r, const QString& AValue);
  void SetMatInfo(int c, int r, const TSubjectInfo& AValue);

  // By hand: QList<int>'s own == hands memcmp a null pointer when both
  // lists are empty, which the sanitizers rightly report.
  friend bool operator==(const TSectionCellContainer& A, const TSectionCellContainer& B) {
    return std::equal(A.FOrderedByAddedSeq.cbegin(), A.FOrderedByAddedSeq.cend(),
                      B.FOrderedByAddedSeq.cbegin(), B.FOrderedByAddedSeq.cend()) &&
           A.FWells == B.FWells && A.FMtrlText == B.FMtrlText && A.FCells == B.FCells && A.FCount == B.FCount;
  }

 protected:
  // What the store knows of one well: the key of its section (-1 when the
  // well is not a point of this store), its point as added, and the section's
  // name when the well is the section's first.
  struct TWell {
    qint32 Key = -1;
    TCellPoint Point;
    QString ID;
    bool HasID = false;
    friend bool operator==(const TWell&, const TWell&) = default;
  };
  const TWell& Well(int c, int r) const { return FWells[static_cast<size_t>(TMat<int>::IndexOf(c, r))]; }
  TWell& Well(int c, int r) { return FWells[static_cast<size_t>(TMat<int>::IndexOf(c, r))]; }
  void IndexPoint(int AKey, const TCellPoint& APoint);
  void CheckIndexed(int c, int r) const;

  QList<int> FOrderedByAddedSeq;
  std::array<TWell, PlateWells> FWells;
  TMaterialTextDic FMtrlText;
  // Sections by key; keys are small non-negative numbers, so a vector indexed
  // by key keeps them in key order without a node per section. The last slot
  // is always in use.
  std::vector<std::optional<TSectionCell>> FCells;
  int FCount = 0;
};

// The store of raw (unassigned) wells, one section per well.
class TRawDataCellContainer : public TSectionCellContainer {
 public:
  using TSectionCellContainer::Extract;
  // Takes the raw well out when it exists here and its value is valid.
  bool Extract(const TMatPoint& AKey, TSectionCell& AValue);
  // Searches from APt in direction ADir for the first well Extract accepts.
  bool FindEmptyPoint(TMaterialDirection ADir, TMatPoint& APt, TSectionCell& AValue);
};

// The pasted rows as text fields, one row per plate row.
class TRawDataSeed {
 public:
  bool Cols(int r, QStringList& ACols) const;
  QString Mats(int c, int r) const;
  void SetMats(int c, int r, const QString& AValue);
  int Count() const { return static_cast<int>(FRows.size()); }
  void Clear() { FRows.clear(); }
  void AddRow(const QStringList& AFields) { FRows.append(AFields); }
  QStringList& Row(int r) { return FRows[r]; }
  const QStringList& Row(int r) const { return FRows[r]; }
  // Rows as TAB-joined lines, fields holding a double quote quoted.
  QString Text() const;
  friend bool operator==(const TRawDataSeed&, const TRawDataSeed&) = default;

 private:
  QList<QStringList> FRows;
};

// A text split at CR LF, CR or LF (mixed ends allowed); a text ending in a
// line end has no empty last line.
QStringList SplitLines(const QString& AText);

// One pasted line split into fields the way the clipboard's tab-separated
// text is read: at every TAB, a field that begins with a double quote read as
// a quoted string. An empty line has no field.
QStringList SplitDelimitedLine(const QString& ALine);

// The shape check a plate text gets before it is pasted: 8 lines of equal
// field counts, at least 2 fields; more lines or more than 12 fields need the
// user's consent.
struct TPlateTextCheck {
  enum TProblem { ptNone, ptNoText, ptTooFew, ptMismatch, ptTooMany };
  TProblem Problem = ptNone;
  QStringList Lines;  // the text split at CR, LF or CR LF
  int Expected = 0;   // the first line's field count
  static TPlateTextCheck Check(const QString& AText);
  // What the operator is told (English; the window shows it translated in
  // the context "TvRawdata"). ptTooMany asks whether to go on.
  static const char* ProblemText(TProblem AProblem);
};

class TRawdataContainer;

// A copy of the whole test at one moment (values, layout, names,
// properties), for undo and for knowing whether anything changed. Cheap to
// copy: the state is shared.
class TPlateSnapshot {
 public:
  TPlateSnapshot() = default;
  bool IsNull() const { return !FState; }
  friend bool operator==(const TPlateSnapshot& A, const TPlateSnapshot& B);

  // What differs from AOther to this snapshot, to name an undo step.
  struct TChange {
    enum TKind { ckNone, ckValue, ckValues, ckLayout, ckNames, ckProperties, ckPlate };
    TKind Kind = ckNone;
    int c = -1;  // the well of a single value
    int r = -1;
  };
  TChange ChangeFrom(const TPlateSnapshot& AOther) const;
  // True when this snapshot only fills in what ABefore left blank: a
  // subject's identifier where it had none or the place-holder the program
  // gave it ("ID 3"), its name, order or collection time where empty, a
  // property where empty. Values, layout and anything already entered are
  // the same.
  bool OnlyFillsIn(const TPlateSnapshot& ABefore) const;
  // What the audit trail records of a change: a well's text, the
  // properties, the subjects' names by section key.
  QString Value(int c, int r) const;
  TGeneralInfo Properties() const;
  QMap<int, QString> Names() const;

 private:
  friend class TRawdataContainer;
  struct TImpl;
  std::shared_ptr<const TImpl> FState;
};

// The model of the current test.
class TRawdataContainer {
 public:
  TRawdataContainer();
  TRawdataContainer(const TRawdataContainer&) = delete;
  TRawdataContainer& operator=(const TRawdataContainer&) = delete;

  // Data entry. A paste that fails leaves the container as it was.
  void Paste(const QStringList& ASrc, int AColCount = 0);
  void Clear(bool AClearWithProp);
  void ClearStds();
  void ClearSamples();

  bool HasData() const { return F.Seed.Count() > 0; }
  bool HasProperties() const { return F.Properties.HasValue(); }
  TGeneralInfo Properties() const { return F.Properties; }
  bool HasStd() const { return F.Stds.Count() > 0; }
  bool CanCalc() const { return F.Mtrls.Count() > 0 && F.Stds.Count() > 1; }
  int ColCount() const { return F.ColCount; }
  int CellCount() const { return F.Mtrls.Count(); }
  int StdCount() const { return F.Stds.Count(); }
  const TMat<TBlockType>& MatBlockTypes() const { return F.BlockTypes; }
  // True when the well belongs to a section (raw, standard or subject).
  bool IsWellInUse(int c, int r) const;
  int MatCellIdx(int c, int r) const { return F.CellIdx(c, r); }

  QString MatValues(int c, int r) const;
  void SetMatValues(int c, int r, const QString& AValue);
  QString MatMaterials(int c, int r) const;
  QString MatIDs(int c, int r) const;
  void SetMatIDs(int c, int r, const QString& AValue);
  quint32 MatColors(int c, int r) const;  // 0xRRGGBB
  int MatCursors(int c, int r) const;
  TFontStyles MatFontStyles(int c, int r) const;
  // The 1-based position of a standard well in its series (1 = S1), else 0.
  int MatStdPosition(int c, int r) const;

  // Per standard series, the ODs of S1..S4 in position; a well that holds no
  // valid value is NaN so that later standards keep their places.
  QList<QList<double>> StdArray() const;
  // Per subject, its tube texts in tube order; a subject the layout cut short
  // is padded with "N/S" up to its kit's tube count.
  QList<QStringList> MtrlArray() const;
  QStringList IDArray() const;
  QString IDs(int AIdx) const;
  QList<TCellPoint> PointsByIds(int AIdx) const;
  QList<QPair<TMatPoint, QString>> MatIDArray() const;
  // A subject's name, order number and collection time, by its first well;
  // checked as typed entries are (a collection time must read as ISO 8601),
  // raising ELogical and changing nothing otherwise.
  // The kind (kit) of the subject a well belongs to; cmNone for any other well.
  TCriteriaMaterial MatKind(int c, int r) const;
  TSubjectInfo MatInfo(int c, int r) const;
  void SetMatInfo(int c, int r, const TSubjectInfo& AValue);
  // The test's release. It is not part of a snapshot: undo never takes a
  // release back. Saved with the properties; cleared with them.
  const TReleaseState& Release() const { return FRelease; }
  void SetRelease(const TReleaseState& AValue);
  // The subject and standard sections in Keys order.
  QList<TSectionCell> MtrlSections() const;
  QList<TSectionCell> StdSections() const;

  void AssignProperties(const TGeneralInfo& AProperty);
  void AssignFmtSet(const TFormatSettings& AValue);

  // Layouts.
  void AssignDefault(TCriteriaMaterial AMaterial);
  // True when a section with at least one well was placed.
  bool AssignManual(int c, int r, TCriteriaMaterial AMaterial, TMaterialDirection ADir);
  // True when the well was placed.
  bool AssignRandom(const TMatPoint& APoint, TCriteriaMaterial AMaterial);
  void RemoveFmt(int c, int r);

  // The whole test, and the test put back as it was (fires OnChange and
  // OnPropertyChange, not OnModified).
  TPlateSnapshot Snapshot() const;
  void Restore(const TPlateSnapshot& ASnapshot);

  // Applies the layout of ALayout (sections, kinds, names) to this plate,
  // keeping this plate's values and properties. Raises ELogical, changing
  // nothing, when the layout does not fit this plate (no plate, another
  // number of columns, a layout well this plate has no value for).
  void ApplyLayout(const TRawdataContainer& ALayout);

  // Files. Saving is atomic; a load that fails leaves the container as it was.
  void SaveToFile(const QString& AFileName, bool AContainsProperty) const;
  QByteArray SaveToBytes(bool AContainsProperty) const;
  void LoadFromFile(const QString& AFileName);
  void LoadFromBytes(const QByteArray& AData, const QString& ASourceName);

  // The seed as text lines (the log entry of a load).
  QString SeedText() const { return F.Seed.Text(); }

  std::function<void()> OnChange;
  std::function<void(int, int)> OnCellChange;
  std::function<void()> OnPropertyChange;
  // After every change a user can make (a value, the layout, a name, the
  // properties, a paste, a load), once per change.
  std::function<void()> OnModified;

 private:
  struct TState {
    TGeneralInfo Properties;
    TRawDataSeed Seed;
    TRawDataCellContainer RawData;
    TSectionCellContainer Stds;
    TSectionCellContainer Mtrls;
    TMat<TBlockType> BlockTypes;
    TMat<qint32> CellIdx;
    qint32 ColCount = PlateCols;
    TState();
    friend bool operator==(const TState&, const TState&) = default;
  };
  friend class TPlateSnapshot;

  TReleaseState FRelease;
  static void LoadSeed(TState& AState, const QStringList& ASrc);
  static void SeedToRawData(TState& AState);
  static void SetDataShape(TState& AState);
  static void ReturnToRawData(TState& AState, TSectionCellContainer& AContainer);
  static void ReturnSectionToRawData(TState& AState, const TSectionCell& ASection);
  static void RebuildSeed(TState& AState);
  const TSectionCellContainer& StoreOf(int c, int r) const;
  TSectionCellContainer& StoreOf(int c, int r);
  void FireChange() const {
    if (OnChange) OnChange();
  }
  void FireModified() const {
    if (OnModified) OnModified();
  }

  TState F;
  mutable QRecursiveMutex FLock;
};

// Reader of the test file format: an INI-style text split into
// [GeneralInfo] and [Cell<n>] sections. Everything is checked while parsing;
// errors name the line and, for cell sections, the cell.
class TQFmtBuf {
 public:
  using TLine = TGeneralInfo::TLine;

  struct TSection {
    QList<TLine> FList;
    QList<TCellPoint> FPoints;  // in key order: Point0, Point1, ...
    QList<int> FPointLines;     // file line of each point
    TCriteriaMaterial FMaterial = cmNone;
    bool FHasMaterial = false;
    TBlockType FBlock = btMaterial;
    qint32 FFixedID = -1;
    QString FID;
    bool FHasID = false;
    TSubjectInfo FInfo;
    int FHeaderLine = 0;
    int FFixedIDLine = 0;
    // ACell: the cell's number, named in errors (-1: none).
    static TSection Create(const QList<TLine>& ASrc, int AHeaderLine, int ACell = -1);
  };

  // Parses decoded text; raises EFileError naming the line of a fault.
  explicit TQFmtBuf(const QString& AText);
  // UTF-16 little-endian bytes (with or without byte-order mark) to text.
  static QString Decode(const QByteArray& AData);

  const TGeneralInfo& Properties() const { return FProperties; }
  const TReleaseState& Release() const { return FRelease; }
  bool HasGeneralInfo() const { return FHasGeneralInfo; }
  int CellCnt() const { return FCellCnt; }
  const QStringList& SecNames() const { return FSecNames; }
  bool HasCell(int AIdx) const { return FSections.contains(AIdx); }
  const TSection& Cells(int AIdx) const;
  TBlockType BlockType(int AIdx) const { return Cells(AIdx).FBlock; }
  TCriteriaMaterial Material(int AIdx) const { return Cells(AIdx).FMaterial; }
  int FixedID(int AIdx) const { return Cells(AIdx).FFixedID; }
  int PointCnt(int AIdx) const { return static_cast<int>(Cells(AIdx).FPoints.size()); }
  const TCellPoint& Points(int i, int j) const;
  int Cols(int i, int j) const { return Points(i, j).Col; }
  int Rows(int i, int j) const { return Points(i, j).Row; }
  QString Values(int i, int j) const { return Points(i, j).Value; }

 private:
  TGeneralInfo FProperties;
  TReleaseState FRelease;
  bool FHasGeneralInfo = false;
  QStringList FSecNames;
  QMap<int, TSection> FSections;
  int FCellCnt = 0;
};

// Which section kind and direction the manual layout is placing, and how many
// wells of the current section are still to be placed.
class TRawdataFormater {
 public:
  TRawdataFormater();

  void Initialize(TCriteriaMaterial ASeed, TMaterialDirection ADir);
  void Initialize();
  void StepIt();

  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool AValue) { FEnabled = AValue; }
  bool CanInit() const;
  TCriteriaMaterial Seed() const { return FSeed; }
  TMaterialDirection Direction() const { return FDir; }
  int Capacity() const { return FCapacity; }
  int RemainCnt() const { return FRemainCnt; }

  std::function<void(int)> OnChange;

 private:
  TMaterialDirection FDir = mdVeritical;
  TCriteriaMaterial FSeed = cmStandard;
  qint32 FCapacity = 0;
  qint32 FRemainCnt = 0;
  bool FEnabled = false;
};
