// The test file format (.zvd/.qdf test data, .zvf/.qff plate format): UTF-16
// little-endian INI-style text with a [GeneralInfo] section and one [Cell<n>]
// section per section of the plate.
//
// Reading is all-or-nothing: the whole file is parsed and checked into a new
// plate first, and the current test is replaced only when that succeeded.
#include "core/plate/plate.h"

#include "core/calc/kits.h"

#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>
#include <limits>

namespace {

// Write puts this ahead of the ID of a standard series and LoadFromBytes takes it off again, so a
// series with ID "A" is stored as "ID=Std A" and comes back as "A". Both ends must use the same
// text.
const QString StdPrefix = QStringLiteral("Std ");

// Knows only the line, counted from 1. LoadFromBytes adds the name of the source when it rethrows.
[[noreturn]] void FailAt(int ALine, const QString& AWhat) {
  throw EFileError(QStringLiteral("Line %1: %2").arg(ALine).arg(AWhat));
}

// For errors found while the cell number is at hand: the message then names both the section and
// the line within the whole file.
[[noreturn]] void FailCell(int ACell, int ALine, const QString& AWhat) {
  throw EFileError(QStringLiteral("[Cell%1], line %2: %3").arg(ACell).arg(ALine).arg(AWhat));
}

// A cell field that must be an integer.
int CellInt(const QString& AKey, const QString& AValue, int ALine) {
  // Text that is no number ends in an exception, so a caller can use the result without checking
  // it.
  int LValue = 0;
  if (!TryStrToInt(AValue, LValue))
    FailAt(ALine, QStringLiteral("%1 \"%2\" is not a whole number").arg(AKey, AValue));
  return LValue;
}

}  // namespace

// ---------------------------------------------------------------------------
// Writing

void TGeneralInfo::WriteFmt(TQFmtWriter* ABuf, bool AContainProperty) const {
  TAV_ASSERT(ABuf != nullptr, QStringLiteral("ABuf is not assigned!!"));
  ABuf->WriteLine(QStringLiteral("[GeneralInfo]"));
  ABuf->WriteLine(QStringLiteral("CurveType=%1").arg(FCurveType));
  // Without properties the section holds CurveType alone, and Create then leaves the run fields at
  // their defaults and the date at NoDate.
  if (!AContainProperty || !FHasValue) return;
  // The separators are stored with the data because Create splits RunDate at the recorded date
  // separator, not at that of the reading computer. Leaving out DateSeperator would make the date
  // read as no date.
  const TFormatSettings& LFmt = FormatSettings();
  ABuf->WriteLine(QStringLiteral("RunDate=") + RunDateText());
  ABuf->WriteLine(QStringLiteral("RunNumber=") + FRunNumber);
  ABuf->WriteLine(QStringLiteral("KitBatchNumber=") + FKitBatchNumber);
  ABuf->WriteLine(QStringLiteral("Operator=") + FOperator);
  ABuf->WriteLine(QStringLiteral("DataRows=%1").arg(FDataRows));
  ABuf->WriteLine(QStringLiteral("DataCols=%1").arg(FDataCols));
  ABuf->WriteLine(QStringLiteral("DecimalSeperator=") + LFmt.DecimalSeparator);
  ABuf->WriteLine(QStringLiteral("DateSeperator=") + LFmt.DateSeparator);
}

// Writes one section numbered AIdx, which is the number in the file and not FixedID. A raw cell
// gets just its points and BlockType; the other lines belong to subjects and standard series.
void TSectionCell::Write(int AIdx, TQFmtWriter* ABuf) const {
  TAV_ASSERT(ABuf != nullptr, QStringLiteral("ABuf is not assigned!!"));
  ABuf->WriteLine(QStringLiteral("[Cell%1]").arg(AIdx));
  const bool LRaw = IsEmpty();
  for (int i = 0; i < FPoints.size(); ++i) {
    const TCellPoint& LPoint = FPoints[i];
    // Columns, rows and positions count from 1 in the file. The first point at Col 0, Row 2 with
    // value 0.12 becomes "Point0=1|3|1|0.12", or "Point0=1|3|-1|0.12" in a raw cell. Value has to
    // be the last arg: put in earlier, a "%4" inside it would be taken for a placeholder by the
    // next call.
    ABuf->WriteLine(QStringLiteral("Point%1=%2|%3|%4|%5")
                        .arg(i)
                        .arg(LPoint.Col + 1)
                        .arg(LPoint.Row + 1)
                        .arg(LRaw ? -1 : i + 1)
                        .arg(LPoint.Value));
  }
  if (!LRaw) {
    // The reader accepts 0 to 3, 8 and NamedKitCode here; a code outside these would give a file
    // that cannot be opened again.
    const int LCode = CriteriaTypeCode(CriteriaMaterial);
    ABuf->WriteLine(QStringLiteral("CriteriaType=%1").arg(LCode));
    // Kits beyond the first two are stored by their stable name.
    if (LCode == NamedKitCode) ABuf->WriteLine(QStringLiteral("Kit=") + KitOf(CriteriaMaterial).Name);
    // A subject's own number, which its label and default name carry; it is
    // the cell number + 1 unless subjects were removed or placed out of order.
    ABuf->WriteLine(QStringLiteral("FixedID=%1").arg(BlockType == btMaterial ? FixedID : 0));
    ABuf->WriteLine(QStringLiteral("ID=") + (BlockType == btStandard ? StdPrefix + ID : ID));
    // What a worklist told of the subject; lines only where it told it, so
    // a test without one is written as it always was.
    if (!Info.Name.isEmpty()) ABuf->WriteLine(QStringLiteral("Name=") + Info.Name);
    if (!Info.Order.isEmpty()) ABuf->WriteLine(QStringLiteral("Order=") + Info.Order);
    if (!Info.Collected.isEmpty()) ABuf->WriteLine(QStringLiteral("Collected=") + Info.Collected);
  }
  // Comes after the points although it decides which position they must carry. This works because
  // TSection::Create checks positions only once it has gone through all lines of the section.
  ABuf->WriteLine(QStringLiteral("BlockType=%1").arg(static_cast<int>(BlockType)));
  // The blank line is for people reading the file; the reader skips empty lines.
  if (!LRaw) ABuf->WriteLine();
}

// Builds the whole file in memory: general section, release lines, then the cells. LoadFromBytes
// reads the same layout back.
QByteArray TRawdataContainer::SaveToBytes(bool AContainsProperty) const {
  TQFmtWriter LWriter;
  // Must come first, since it writes the [GeneralInfo] header. The release lines below have no
  // header of their own and belong to that section only because no [Cell] header has been written
  // yet.
  F.Properties.WriteFmt(&LWriter, AContainsProperty);
  // A released test says so with its properties (lines only once released).
  if (AContainsProperty && F.Properties.HasValue() && FRelease.IsReleased()) {
    LWriter.WriteLine(QStringLiteral("Release=%1").arg(FRelease.Version));
    // Stored as UTC so that the moment does not depend on the time zone of the computer that reads
    // it. Qt::ISODate writes whole seconds, so fractions are lost on the way.
    LWriter.WriteLine(QStringLiteral("ReleasedAt=") + FRelease.At.toUTC().toString(Qt::ISODate));
    LWriter.WriteLine(QStringLiteral("ReleasedBy=") + FRelease.By);
    if (!FRelease.SignedName.isEmpty()) LWriter.WriteLine(QStringLiteral("SignedBy=") + FRelease.SignedName);
    if (!FRelease.PendingAmendment.isEmpty())
      LWriter.WriteLine(QStringLiteral("Amendment=") + FRelease.PendingAmendment);
    // Written only inside the block for a released test, which matches ReleaseOf: it refuses a
    // review that has no release.
    if (FRelease.IsReviewed()) {
      LWriter.WriteLine(QStringLiteral("ReviewedAt=") + FRelease.ReviewedAt.toUTC().toString(Qt::ISODate));
      LWriter.WriteLine(QStringLiteral("ReviewedBy=") + FRelease.ReviewedBy);
      LWriter.WriteLine(QStringLiteral("ReviewedName=") + FRelease.ReviewedName);
    }
  }
  // One number runs through all three stores. With two subjects, one standard series and three raw
  // wells the sections are Cell0 to Cell5; the reader asks for exactly these numbers and fails on
  // a gap.
  int n = 0;
  for (const int LKey : F.Mtrls.Keys()) F.Mtrls.SectionCells(LKey).Write(n++, &LWriter);
  for (const int LKey : F.Stds.Keys()) F.Stds.SectionCells(LKey).Write(n++, &LWriter);
  for (const int LKey : F.RawData.SortedByPointKeys()) F.RawData.SectionCells(LKey).Write(n++, &LWriter);
  return LWriter.ToBytes(true);
}

void TRawdataContainer::SaveToFile(const QString& AFileName, bool AContainsProperty) const {
  // The bytes are complete before SaveFileBytes is called, so an error while building them leaves
  // the file alone.
  SaveFileBytes(AFileName, SaveToBytes(AContainsProperty));
}

// ---------------------------------------------------------------------------
// Reading

TCellPoint TCellPoint::Create(const QString& ASrc) {
  // Column, row and position, then the value: the value is everything after
  // the third "|" because the format has no escape for it.
  QStringList LParts;
  // Cuts at the first three bars only. "3|1|2|0.5|x" gives the parts "3", "1", "2" and "0.5|x",
  // which become Col 2, Row 0, FIdx 1 and the value "0.5|x".
  qsizetype LStart = 0;
  for (int i = 0; i < 3; ++i) {
    const qsizetype LBar = ASrc.indexOf(QLatin1Char('|'), LStart);
    // Fewer than three bars is an error, but nothing after the third is allowed: "1|1|1|" gives an
    // empty value. Whether the value is acceptable is for the caller to check.
    if (LBar < 0) throw EConvertError(QStringLiteral("Invalid parameter: ") + ShortQuote(ASrc));
    LParts << ASrc.mid(LStart, LBar - LStart);
    LStart = LBar + 1;
  }
  LParts << ASrc.mid(LStart);
  // The file counts from 1; the smallest integer has no predecessor.
  const auto LFromOne = [](const QString& AText) {
    const int LValue = StrToInt(AText);
    if (LValue == std::numeric_limits<int>::min())
      throw EConvertError(QStringLiteral("%1 is out of range").arg(ShortQuote(AText)));
    // The -1 that marks a raw well becomes -2 here; TSection::Create adds the 1 back before it
    // compares. The plate's limits are not checked at this point but in LoadFromBytes.
    return LValue - 1;
  };
  TCellPoint LPoint;
  LPoint.Col = LFromOne(LParts[0]);
  LPoint.Row = LFromOne(LParts[1]);
  LPoint.FIdx = LFromOne(LParts[2]);
  LPoint.Value = LParts[3];
  return LPoint;
}

namespace {

// A released test's release, from its [GeneralInfo] lines.
TReleaseState ReleaseOf(const QList<TGeneralInfo::TLine>& ALines) {
  // Takes the lines in whatever order they come, so rules that join two fields are checked after
  // the loop. Keys it does not know are passed over, as they belong to TGeneralInfo::Create; if a
  // key is repeated, the last line counts.
  TReleaseState LRelease;
  // The line numbers are kept for the checks after the loop, when the line itself is no longer at
  // hand.
  int LVersionLine = 0;
  int LReviewLine = 0;
  for (const TGeneralInfo::TLine& LLine : ALines) {
    if (LLine.Key == QLatin1String("Release")) {
      // The number is parsed straight into the result; that does no harm on failure, because
      // FailAt throws and the half-filled release is dropped.
      if (!TryStrToInt(LLine.Value, LRelease.Version) || LRelease.Version < 1 || LRelease.Version > 9999)
        FailAt(LLine.LineNo,
               QStringLiteral("Release %1 is not a release number").arg(ShortQuote(LLine.Value)));
      LVersionLine = LLine.LineNo;
    } else if (LLine.Key == QLatin1String("ReleasedAt")) {
      LRelease.At = QDateTime::fromString(LLine.Value, Qt::ISODate);
      if (!LRelease.At.isValid())
        FailAt(LLine.LineNo,
               QStringLiteral("ReleasedAt %1 is not a date and time").arg(ShortQuote(LLine.Value)));
      // Text ending in "Z" is already UTC; text without a zone is taken by Qt as local time and
      // converted here. Either way the stored time is UTC.
      LRelease.At = LRelease.At.toUTC();
    } else if (LLine.Key == QLatin1String("ReviewedAt")) {
      LRelease.ReviewedAt = QDateTime::fromString(LLine.Value, Qt::ISODate);
      if (!LRelease.ReviewedAt.isValid())
        FailAt(LLine.LineNo,
               QStringLiteral("ReviewedAt %1 is not a date and time").arg(ShortQuote(LLine.Value)));
      LRelease.ReviewedAt = LRelease.ReviewedAt.toUTC();
    } else if (QString* LText = LLine.Key == QLatin1String("ReleasedBy")     ? &LRelease.By
                                : LLine.Key == QLatin1String("SignedBy")     ? &LRelease.SignedName
                                : LLine.Key == QLatin1String("Amendment")    ? &LRelease.PendingAmendment
                                : LLine.Key == QLatin1String("ReviewedBy")   ? &LRelease.ReviewedBy
                                : LLine.Key == QLatin1String("ReviewedName") ? &LRelease.ReviewedName
                                                                             : nullptr) {
      // Noted so that a ReviewedBy without a ReviewedAt can be reported at its own line below.
      if (LLine.Key == QLatin1String("ReviewedBy")) LReviewLine = LLine.LineNo;
      const QString LProblem = EntryProblem(LLine.Value);
      if (!LProblem.isEmpty()) FailAt(LLine.LineNo, QStringLiteral("%1: %2").arg(LLine.Key, LProblem));
      *LText = LLine.Value;
    }
  }
  if (LRelease.IsReleased() && !LRelease.At.isValid())
    FailAt(LVersionLine, QStringLiteral("a release needs its ReleasedAt line"));
  // A review is of a release, by a named account.
  if (LRelease.IsReviewed() && (!LRelease.IsReleased() || LRelease.ReviewedBy.isEmpty()))
    FailAt(LVersionLine, QStringLiteral("a review needs its release and its ReviewedBy line"));
  // The opposite case to the check above: an account is named as reviewer, but there is no time
  // that would make the release a reviewed one.
  if (!LRelease.IsReviewed() && LReviewLine > 0)
    FailAt(LReviewLine, QStringLiteral("a review needs its ReviewedAt line"));
  return LRelease;
}

}  // namespace

// Builds the properties from the section's lines and ignores keys it does not know, among them the
// release lines that ReleaseOf reads. Bad counts are forgiven, while texts that fail the entry
// check and impossible dates stop the load.
TGeneralInfo TGeneralInfo::Create(const QList<TLine>& ASectionValues) {
  TGeneralInfo LInfo;
  // The date is held back as text because the separator needed to split it comes later: the writer
  // puts DateSeperator after RunDate.
  QString LRunDate;
  int LRunDateLine = 0;
  for (const TLine& LLine : ASectionValues) {
    const QString& LKey = LLine.Key;
    const QString& LValue = LLine.Value;
    int LInt = 0;
    // The texts a person typed pass the check typed entries pass, so that a
    // file edited by hand cannot bring in what typing could not.
    if (LKey == QLatin1String("RunNumber") || LKey == QLatin1String("KitBatchNumber") ||
        LKey == QLatin1String("Operator")) {
      const QString LProblem = EntryProblem(LValue);
      if (!LProblem.isEmpty()) FailAt(LLine.LineNo, QStringLiteral("%1: %2").arg(LKey, LProblem));
    }
    if (LKey == QLatin1String("CurveType")) {
      // Text that is not a number counts as 0 and does not fail the load; DataRows and DataCols
      // are treated the same way.
      LInfo.FCurveType = TryStrToInt(LValue, LInt) ? LInt : 0;
    } else if (LKey == QLatin1String("DataRows")) {
      LInfo.FDataRows = TryStrToInt(LValue, LInt) ? LInt : 0;
    } else if (LKey == QLatin1String("DataCols")) {
      LInfo.FDataCols = TryStrToInt(LValue, LInt) ? LInt : 0;
    } else if (LKey == QLatin1String("RunNumber")) {
      LInfo.FRunNumber = LValue;
    } else if (LKey == QLatin1String("KitBatchNumber")) {
      LInfo.FKitBatchNumber = LValue;
    } else if (LKey == QLatin1String("Operator")) {
      LInfo.FOperator = LValue;
    } else if (LKey == QLatin1String("DecimalSeperator")) {
      LInfo.FDecimalSeparator = LValue.isEmpty() ? QChar() : LValue.at(0);
    } else if (LKey == QLatin1String("DateSeperator")) {
      // Only the first character is kept. An empty value gives the null character, which the test
      // after the loop takes as "no separator recorded".
      LInfo.FDateSeparator = LValue.isEmpty() ? QChar() : LValue.at(0);
    } else if (LKey == QLatin1String("RunDate")) {
      LRunDate = LValue;
      LRunDateLine = LLine.LineNo;
    }
  }
  // Without a recorded date separator (missing or empty) the date cannot be
  // split and reads as no date.
  LInfo.FRunDate = NoDate;
  if (!LInfo.FDateSeparator.isNull()) {
    // The parts are day, month and year: with separator "/", "19/03/2019" gives 19, 3 and 2019.
    // Text that does not split into exactly three parts, an empty date included, stays NoDate
    // without an error.
    const QStringList LParts = LRunDate.split(LInfo.FDateSeparator);
    if (LParts.size() == 3) {
      int LDay = 0, LMonth = 0, LYear = 0;
      if (!TryStrToInt(LParts[0], LDay) || !TryStrToInt(LParts[1], LMonth) ||
          !TryStrToInt(LParts[2], LYear))
        FailAt(LRunDateLine, QStringLiteral("RunDate \"%1\" is not a date").arg(ShortQuote(LRunDate)));
      // The writer always writes four digits; "19" would otherwise be the
      // year 19.
      if (LParts[2].trimmed().size() < 4)
        FailAt(LRunDateLine, QStringLiteral("RunDate \"%1\" has a year of fewer than four digits; "
                                            "the year must be written in full (for example 2019)")
                                 .arg(ShortQuote(LRunDate)));
      double LDate = 0;
      // Three valid numbers need not form a date, so the encoder has the last word before the
      // value is stored.
      if (!TryEncodeDate(LYear, LMonth, LDay, LDate))
        FailAt(LRunDateLine, QStringLiteral("RunDate \"%1\" is not a possible date").arg(ShortQuote(LRunDate)));
      LInfo.FRunDate = LDate;
    }
  }
  return LInfo;
}

// Works in two steps. The loop reads each line by itself; the checks after it need the whole
// section, such as a kit with its code or points with their block type. Thus the order of lines
// does not matter. Rules between cells and the plate's limits are left to LoadFromBytes. A
// negative ACell means there is no cell number to put in messages.
TQFmtBuf::TSection TQFmtBuf::TSection::Create(const QList<TLine>& ASrc, int AHeaderLine, int ACell) {
  TSection LSection;
  LSection.FList = ASrc;
  LSection.FHeaderLine = AHeaderLine;
  // Both ways through this throw, so it never returns. Code after a call relies on that, for
  // example where LKit is used once the null case has been reported.
  const auto LFail = [&](int ALine, const QString& AWhat) {
    if (ACell < 0) FailAt(ALine, AWhat);
    FailCell(ACell, ALine, AWhat);
  };
  // Keeps each point together with its key and line, so that sorting by key does not separate a
  // point from the line an error must name.
  struct TKeyed {
    int Key;
    TCellPoint Point;
    int Line;
  };
  QList<TKeyed> LPoints;
  int LNamedLine = 0;  // the line of a CriteriaType that names its kit
  // Points into ASrc, which is not changed during the call, so it stays valid until the checks
  // after the loop.
  const TLine* LKitLine = nullptr;
  for (const TLine& LLine : ASrc) {
    if (LLine.Key.startsWith(QLatin1String("Point"))) {
      // "Point<i>": i in plain decimal, so that each key names one position.
      const QString LSuffix = LLine.Key.mid(5);
      // At most four digits, so toInt below cannot overflow.
      bool LOk = !LSuffix.isEmpty() && LSuffix.size() <= 4;
      for (const QChar LChar : LSuffix) LOk = LOk && LChar >= QLatin1Char('0') && LChar <= QLatin1Char('9');
      const int LKey = LOk ? LSuffix.toInt() : -1;
      // Turning the number back into text catches leading zeros: "Point01" gives 1, which prints
      // as "1" and not "01". Otherwise Point1 and Point01 would be two names for one position.
      if (!LOk || QString::number(LKey) != LSuffix)
        LFail(LLine.LineNo, QStringLiteral("\"%1\" is not a point key (Point0, Point1, ...)").arg(ShortQuote(LLine.Key)));
      // Caught here for the sake of the message. After sorting, a second Point0 would fail the gap
      // check and be reported as missing a Point1.
      for (const TKeyed& LSeen : LPoints)
        if (LSeen.Key == LKey) LFail(LLine.LineNo, QStringLiteral("%1 appears twice").arg(LLine.Key));
      // TCellPoint::Create knows neither key nor line, so its error is caught and raised again
      // with both.
      try {
        LPoints << TKeyed{LKey, TCellPoint::Create(LLine.Value), LLine.LineNo};
      } catch (const EAbstractException& e) {
        LFail(LLine.LineNo, QStringLiteral("%1: %2").arg(LLine.Key, e.Message()));
      }
      // The last element is the point just added, since a failed parse has already left through
      // LFail.
      const QString LProblem = EntryProblem(LPoints.constLast().Point.Value);
      if (!LProblem.isEmpty()) LFail(LLine.LineNo, QStringLiteral("the value of %1: %2").arg(LLine.Key, LProblem));
    } else if (LLine.Key == QLatin1String("CriteriaType")) {
      const int LCode = CellInt(LLine.Key, LLine.Value, LLine.LineNo);
      // Set back to 0 when a later CriteriaType line gives another code, so that it always agrees
      // with the FMaterial of the last such line.
      LNamedLine = LCode == NamedKitCode ? LLine.LineNo : 0;
      if (LCode == 8) {
        LSection.FMaterial = cmStandard;
      } else if (LCode == NamedKitCode) {
        LSection.FMaterial = cmNone;  // the Kit= line says which
      } else if (LCode >= 0 && LCode <= 3) {
        // The code is used directly as the enum value, so the members of TCriteriaMaterial with
        // values 0 to 3 must keep them. Whether the kind suits the cell is decided in
        // LoadFromBytes.
        LSection.FMaterial = static_cast<TCriteriaMaterial>(LCode);
      } else {
        LFail(LLine.LineNo, QStringLiteral("Unable to convert %1.").arg(LCode));
      }
      // Needed besides FMaterial to tell a cell without a CriteriaType line from one whose code
      // stands for no kit.
      LSection.FHasMaterial = true;
    } else if (LLine.Key == QLatin1String("Kit")) {
      // Only remembered here, because the CriteriaType it has to go with may stand further down.
      LKitLine = &LLine;
    } else if (LLine.Key == QLatin1String("FixedID")) {
      LSection.FFixedID = CellInt(LLine.Key, LLine.Value, LLine.LineNo);
      // Also serves as the sign that the line was there: lines count from 1, so LoadFromBytes
      // takes 0 as missing.
      LSection.FFixedIDLine = LLine.LineNo;
    } else if (LLine.Key == QLatin1String("ID")) {
      const QString LProblem = EntryProblem(LLine.Value);
      if (!LProblem.isEmpty()) LFail(LLine.LineNo, QStringLiteral("the ID: %1").arg(LProblem));
      // Kept as written, with the "Std " prefix of a standard series; BlockType may not have been
      // read yet, so LoadFromBytes removes it.
      LSection.FID = LLine.Value;
      LSection.FHasID = true;
    } else if (LLine.Key == QLatin1String("Name") || LLine.Key == QLatin1String("Order") ||
               LLine.Key == QLatin1String("Collected")) {
      // A collection time first has to pass the general entry check and then its own; the first
      // problem found is the one reported.
      const QString LProblem = LLine.Key == QLatin1String("Collected") && EntryProblem(LLine.Value).isEmpty()
                                   ? CollectedProblem(LLine.Value)
                                   : EntryProblem(LLine.Value);
      if (!LProblem.isEmpty()) LFail(LLine.LineNo, QStringLiteral("the %1: %2").arg(LLine.Key, LProblem));
      QString& LField = LLine.Key == QLatin1String("Name")    ? LSection.FInfo.Name
                        : LLine.Key == QLatin1String("Order") ? LSection.FInfo.Order
                                                              : LSection.FInfo.Collected;
      LField = LLine.Value;
    } else if (LLine.Key == QLatin1String("BlockType")) {
      const int LCode = CellInt(LLine.Key, LLine.Value, LLine.LineNo);
      if (LCode < 0 || LCode > 2) LFail(LLine.LineNo, QStringLiteral("Unable to convert %1.").arg(LCode));
      LSection.FBlock = static_cast<TBlockType>(LCode);
    }
  }
  // A kit named by its stable name: one this program knows, or the file is
  // not one it can calculate.
  const bool LNamed = LNamedLine > 0;
  // Code and name must come as a pair. A Kit line beside another code would otherwise be ignored
  // in silence, and the code without a name leaves the kind open.
  if (LKitLine && !LNamed)
    LFail(LKitLine->LineNo, QStringLiteral("a Kit line goes with CriteriaType %1 only").arg(NamedKitCode));
  if (LNamed && !LKitLine)
    LFail(LNamedLine, QStringLiteral("CriteriaType %1 needs a Kit line naming the kit").arg(NamedKitCode));
  if (LNamed) {
    const QString LName = LKitLine->Value.trimmed();
    const TKitDefinition* LKit = nullptr;
    // The name must match exactly, and the kit must be one that is stored by name; a kit with its
    // own code is not accepted this way. LKit is used after the loop, so KitDefinitions() must
    // return a lasting list and not a temporary one.
    for (const TKitDefinition& LEach : KitDefinitions())
      if (LEach.Name == LName && CriteriaTypeCode(LEach.Kind) == NamedKitCode) LKit = &LEach;
    if (!LKit) {
      QStringList LKnown;
      for (const TKitDefinition& LEach : KitDefinitions()) LKnown << LEach.Name;
      LFail(LKitLine->LineNo, QStringLiteral("the kit \"%1\" is not one this program knows (%2)")
                                  .arg(ShortQuote(LName), LKnown.join(QStringLiteral(", "))));
    }
    LSection.FMaterial = LKit->Kind;
  }
  // A point's role is its key and its position field, never the order of
  // the lines: Point0 is the Nil of a subject and S1 of a standard series.
  // Both must agree, and the keys must run from Point0 without a gap.
  std::sort(LPoints.begin(), LPoints.end(), [](const TKeyed& a, const TKeyed& b) { return a.Key < b.Key; });
  // Can be decided only now, as BlockType is normally the last line of the section.
  const bool LRaw = LSection.FBlock == btEmpty;
  for (int i = 0; i < LPoints.size(); ++i) {
    const TKeyed& LPoint = LPoints[i];
    // With the keys sorted and free of duplicates, the first gap shows as a key that differs from
    // its index: keys 0 and 2 fail at i = 1 with "Point2 has no Point1 before it".
    if (LPoint.Key != i)
      LFail(LPoint.Line, QStringLiteral("Point%1 has no Point%2 before it; point keys run from Point0 without a gap")
                             .arg(LPoint.Key)
                             .arg(i));
    // Brings the position back to the file's count. Point1 of a subject has FIdx 1, so position 2,
    // and i + 1 is 2 as well; a raw well has FIdx -2, so position -1.
    const qint64 LPosition = static_cast<qint64>(LPoint.Point.FIdx) + 1;
    const qint64 LExpected = LRaw ? -1 : i + 1;
    if (LPosition != LExpected)
      LFail(LPoint.Line, QStringLiteral("Point%1 gives position %2; %3 needs position %4")
                             .arg(i)
                             .arg(LPosition)
                             .arg(LRaw ? QStringLiteral("a raw well") : QStringLiteral("Point%1").arg(i))
                             .arg(LExpected));
    // The two lists grow together, so that an index into FPoints also finds the line of that point
    // in FPointLines.
    LSection.FPoints << LPoint.Point;
    LSection.FPointLines << LPoint.Line;
  }
  return LSection;
}

// Turns the bytes into text or throws. The marks of other encodings are looked for first, since
// such files would otherwise fail later with a less helpful message or be read as wrong
// characters.
QString TQFmtBuf::Decode(const QByteArray& AData) {
  if (AData.startsWith("\xEF\xBB\xBF"))
    throw EFileError(QStringLiteral("The file is UTF-8 text; test files are UTF-16 little-endian"));
  if (AData.startsWith("\xFE\xFF"))
    throw EFileError(QStringLiteral("The file is UTF-16 big-endian text; test files are little-endian"));
  // Each UTF-16 unit takes two bytes, so an odd length means the data is cut short or in another
  // encoding.
  if (AData.size() % 2 != 0)
    throw EFileError(QStringLiteral("The file is not UTF-16 little-endian text (odd number of bytes)"));
  QStringDecoder LDecoder(QStringDecoder::Utf16LE, QStringDecoder::Flag::Stateless);
  QString LText = LDecoder(AData);
  if (LDecoder.hasError())
    throw EFileError(QStringLiteral("The file is not valid UTF-16 little-endian text"));
  // Trimming would not remove the byte order mark. Left in, the first line would not start with
  // "[", and the [GeneralInfo] header would be skipped as text before the first section.
  if (LText.startsWith(QChar(0xFEFF))) LText.remove(0, 1);
  if (LText.contains(QChar(0)))
    throw EFileError(QStringLiteral("The file is not UTF-16 little-endian text (it holds NUL characters)"));
  // The decoder lets a lone surrogate through; such text could not be
  // written back as it was read.
  for (qsizetype i = 0; i < LText.size(); ++i) {
    const QChar LChar = LText.at(i);
    // A proper pair is stepped over as a whole. What reaches the next branch is a high half
    // without its low half, or a low half with nothing before it.
    if (LChar.isHighSurrogate() && i + 1 < LText.size() && LText.at(i + 1).isLowSurrogate()) {
      ++i;
    } else if (LChar.isSurrogate()) {
      // The line number is the count of line feeds before this character, plus 1.
      throw EFileError(QStringLiteral("The file is not valid UTF-16 text (a lone surrogate on line %1)")
                           .arg(LText.left(i).count(QLatin1Char('\n')) + 1));
    }
  }
  return LText;
}

// Goes through the text twice: first it groups the lines by section, then it interprets each
// section, because both Create functions and ReleaseOf need all lines of a section at once.
TQFmtBuf::TQFmtBuf(const QString& AText) {
  const QStringList LLines = SplitLines(AText);
  struct TRawSection {
    QString Name;
    int HeaderLine = 0;
    QList<TLine> Lines;
  };
  QList<TRawSection> LSections;
  for (int i = 0; i < LLines.size(); ++i) {
    // Counted before empty and comment lines are skipped, so that messages give the line an editor
    // shows.
    const int LLineNo = i + 1;
    const QString LLine = LLines[i].trimmed();
    if (LLine.isEmpty() || LLine.startsWith(QLatin1Char(';'))) continue;
    if (LLine.startsWith(QLatin1Char('['))) {
      if (!LLine.endsWith(QLatin1Char(']')))
        FailAt(LLineNo, QStringLiteral("section header \"%1\" has no closing \"]\"").arg(ShortQuote(LLine)));
      // Spaces inside the brackets are dropped: "[ Cell3 ]" is the section Cell3.
      LSections.append(TRawSection{LLine.mid(1, LLine.size() - 2).trimmed(), LLineNo, {}});
      continue;
    }
    if (LSections.isEmpty()) continue;  // lines before the first section
    // Splits at the first "=", so a value may hold more of them: "Operator=a=b" gives the value
    // "a=b". Spaces around key and value are not kept.
    const qsizetype LEq = LLine.indexOf(QLatin1Char('='));
    if (LEq < 0) FailAt(LLineNo, QStringLiteral("\"%1\" is not a key=value line").arg(ShortQuote(LLine)));
    LSections.last().Lines.append(
        TLine{LLine.left(LEq).trimmed(), LLine.mid(LEq + 1).trimmed(), LLineNo});
  }

  for (const TRawSection& LRaw : LSections) {
    // Sections of other names are listed here but not read, and they do not stop the load.
    FSecNames << LRaw.Name;
    if (LRaw.Name == QLatin1String("GeneralInfo")) {
      if (FHasGeneralInfo) FailAt(LRaw.HeaderLine, QStringLiteral("[GeneralInfo] appears twice"));
      FProperties = TGeneralInfo::Create(LRaw.Lines);
      // Reads the same lines a second time; each of the two functions passes over the keys of the
      // other.
      FRelease = ReleaseOf(LRaw.Lines);
      FHasGeneralInfo = true;
    } else if (LRaw.Name.startsWith(QLatin1String("Cell"))) {
      int n = 0;
      // The comparison with the trimmed text refuses "[Cell 3]", where a space stands before the
      // number.
      if (!TryStrToInt(LRaw.Name.mid(4), n) || LRaw.Name.mid(4).trimmed() != LRaw.Name.mid(4))
        FailAt(LRaw.HeaderLine, QStringLiteral("[%1] is not a cell number").arg(ShortQuote(LRaw.Name)));
      // Compares the number and not the text of the header, so two spellings of one number still
      // count as a repeat.
      if (FSections.contains(n))
        FailAt(LRaw.HeaderLine, QStringLiteral("[%1] repeats cell number %2").arg(ShortQuote(LRaw.Name)).arg(n));
      FSections.insert(n, TSection::Create(LRaw.Lines, LRaw.HeaderLine, n));
      ++FCellCnt;
    }
  }
}

// LoadFromBytes calls this for 0 up to the count of cells minus 1. As the numbers are distinct,
// success for each of them proves that they run from 0 without a gap: with Cell0 and Cell2 the
// count is 2, and Cells(1) throws. The reference points into this buffer and must not outlive it.
const TQFmtBuf::TSection& TQFmtBuf::Cells(int AIdx) const {
  const auto LIt = FSections.constFind(AIdx);
  if (LIt == FSections.cend())
    throw EFileError(QStringLiteral("[Cell%1] is missing; the file holds %2 cell section(s), numbered from 0")
                         .arg(AIdx)
                         .arg(FCellCnt));
  return LIt.value();
}

const TCellPoint& TQFmtBuf::Points(int i, int j) const {
  const TSection& LSection = Cells(i);
  if (j < 0 || j >= LSection.FPoints.size())
    throw EListError(QStringLiteral("[Cell%1] has no point %2").arg(i).arg(j));
  return LSection.FPoints[j];
}

// Rebuilds the grid of well texts from the cells. The stores, BlockTypes and CellIdx must be
// complete before the call, since every well is looked up through them.
void TRawdataContainer::RebuildSeed(TState& AState) {
  AState.Seed.Clear();
  // -1 means that no row has been seen yet. Row A then sets the width, and each later row must
  // match it, empty ones included. Without any cells all rows have 0 wells and ColCount becomes 0.
  int LCount = -1;
  for (int r = 0; r < PlateRows; ++r) {
    QStringList LRow;
    for (int c = 0; c < PlateCols; ++c) {
      if (AState.CellIdx(c, r) == -1) continue;
      // Wells must fill the rows from column 1 without holes, so that the
      // grid's columns and the rows' fields stay aligned.
      if (c != LRow.size())
        throw EFileError(QStringLiteral("Row %1 has no well in column %2 but one in column %3; "
                                        "the wells do not form a plate")
                             .arg(QChar(QLatin1Char('A').unicode() + r))
                             .arg(LRow.size() + 1)
                             .arg(c + 1));
      // The block type says which store holds the well, in the same way as LoadFromBytes filled
      // them; the two must stay in step.
      const TBlockType LBlock = AState.BlockTypes(c, r);
      const TSectionCellContainer& LStore =
          LBlock == btMaterial ? AState.Mtrls : (LBlock == btStandard ? AState.Stds : AState.RawData);
      LRow << LStore.MatValues(c, r);
    }
    if (LCount >= 0 && LRow.size() != LCount)
      throw EFileError(QStringLiteral("Row %1 has %2 well(s) but row A has %3; the wells do not form a plate")
                           .arg(QChar(QLatin1Char('A').unicode() + r))
                           .arg(LRow.size())
                           .arg(LCount));
    LCount = static_cast<int>(LRow.size());
    AState.Seed.AddRow(LRow);
  }
  AState.ColCount = LCount;
}

// Everything is built in LNew and LRelease, which are local. An error before the swap at the end
// therefore leaves the current test as it was and sends no notification.
void TRawdataContainer::LoadFromBytes(const QByteArray& AData, const QString& ASourceName) {
  TState LNew;
  TReleaseState LRelease;
  try {
    const TQFmtBuf LBuf(TQFmtBuf::Decode(AData));
    if (!LBuf.HasGeneralInfo())
      throw EFileError(QStringLiteral("There is no [GeneralInfo] section; this is not a test or plate format file"));
    LNew.Properties.Assign(LBuf.Properties());
    LRelease = LBuf.Release();

    QHash<TMatPoint, int> LOwner;  // well -> cell number, to catch a well used twice
    QHash<int, int> LNumbers;       // subject number -> cell number: a number names one subject
    // Asks for the cells by number and not by their order in the file, so sections may stand in
    // the file in another order.
    for (int LIdx = 0; LIdx < LBuf.CellCnt(); ++LIdx) {
      const TQFmtBuf::TSection& LCell = LBuf.Cells(LIdx);
      // Must come first: the code below takes the first point of the cell without asking whether
      // there is one.
      if (LCell.FPoints.isEmpty()) FailCell(LIdx, LCell.FHeaderLine, QStringLiteral("the cell has no Point line"));
      const bool LRaw = LCell.FBlock == btEmpty;
      const bool LSubject = LCell.FBlock == btMaterial;
      if (LRaw && LCell.FPoints.size() != 1)
        FailCell(LIdx, LCell.FHeaderLine,
                 QStringLiteral("a raw cell holds exactly one point, this one holds %1").arg(LCell.FPoints.size()));
      if (!LRaw) {
        // A subject needs a kit kind, a standard series the standard kind.
        if (!LCell.FHasMaterial)
          FailCell(LIdx, LCell.FHeaderLine, QStringLiteral("the cell has no CriteriaType line"));
        if (LSubject && !IsSubjectKind(LCell.FMaterial))
          FailCell(
              LIdx, LCell.FHeaderLine,
              QStringLiteral("a subject cell needs CriteriaType 0 (Nil, TB Antigen), 1 (Nil, TB Antigen, "
                             "Mitogen) or %1 (a kit named on its Kit line), not %2")
                  .arg(NamedKitCode)
                  .arg(LCell.FMaterial == cmStandard ? 8 : static_cast<int>(LCell.FMaterial)));
        if (!LSubject && LCell.FMaterial != cmStandard)
          FailCell(LIdx, LCell.FHeaderLine,
                   QStringLiteral("a standard cell needs CriteriaType 8, not %1").arg(static_cast<int>(LCell.FMaterial)));
        if (LSubject) {
          if (LCell.FFixedIDLine == 0) FailCell(LIdx, LCell.FHeaderLine, QStringLiteral("the cell has no FixedID line"));
          // Numbers come from places on one plate; far larger ones are damage.
          if (LCell.FFixedID < 1 || LCell.FFixedID > 65536)
            FailCell(LIdx, LCell.FFixedIDLine,
                     QStringLiteral("FixedID %1 is not a subject number (1 to 65536)").arg(LCell.FFixedID));
          if (LNumbers.contains(LCell.FFixedID))
            FailCell(LIdx, LCell.FFixedIDLine,
                     QStringLiteral("subject number %1 is already used by [Cell%2]").arg(LCell.FFixedID).arg(LNumbers.value(LCell.FFixedID)));
          LNumbers.insert(LCell.FFixedID, LIdx);
        }
        const int LSize = SectionSize(LCell.FMaterial);
        // Too many wells are refused, but a cell with fewer than its kind has is accepted.
        if (LCell.FPoints.size() > LSize)
          FailCell(LIdx, LCell.FHeaderLine,
                   QStringLiteral("the cell holds %1 wells; its kind has %2").arg(LCell.FPoints.size()).arg(LSize));
      }
      // Range first, then use: Col and Row serve as indexes into BlockTypes and CellIdx further
      // down. The messages add 1 to return to the file's count.
      for (int j = 0; j < LCell.FPoints.size(); ++j) {
        const TCellPoint& LPoint = LCell.FPoints[j];
        const int LLine = LCell.FPointLines[j];
        if (LPoint.Col < 0 || LPoint.Col >= PlateCols)
          FailCell(LIdx, LLine, QStringLiteral("column %1 is outside the plate (1 to 12)").arg(LPoint.Col + 1));
        if (LPoint.Row < 0 || LPoint.Row >= PlateRows)
          FailCell(LIdx, LLine, QStringLiteral("row %1 is outside the plate (1 to 8)").arg(LPoint.Row + 1));
        const TMatPoint LWell = LPoint.MatPoint();
        // Catches a well used twice within one cell as well as in two cells, because each point is
        // entered as soon as it has been checked.
        if (LOwner.contains(LWell))
          FailCell(LIdx, LLine,
                   QStringLiteral("well %1 is already used by [Cell%2]").arg(WellName(LWell.c, LWell.r)).arg(LOwner.value(LWell)));
        LOwner.insert(LWell, LIdx);
      }

      if (LRaw) {
        const TCellPoint& LPoint = LCell.FPoints.constFirst();
        // Cells are numbered anew within their store and lose the number from the file. CellIdx
        // holds this index, which has a meaning only together with BlockTypes, as that names the
        // store.
        const int k = LNew.RawData.Count();
        LNew.RawData.AddSectionCell(k, TSectionCell::CreateEmpty(k, LPoint.Col, LPoint.Row, LPoint.Value));
        LNew.BlockTypes(LPoint.Col, LPoint.Row) = btEmpty;
        LNew.CellIdx(LPoint.Col, LPoint.Row) = k;
        continue;
      }

      TSectionCellContainer& LStore = LSubject ? LNew.Mtrls : LNew.Stds;
      // Counts subjects and standard series apart: if Cell0 and Cell1 are subjects and Cell2 is a
      // series, their indexes are 0, 1 and again 0.
      const int k = LStore.Count();
      TSectionCell LSection(LCell.FFixedID, LCell.FBlock, LCell.FMaterial);
      // The names given in the names editor come back; a standard series
      // drops the prefix the writer adds.
      if (LCell.FHasID && !LCell.FID.isEmpty()) {
        LSection.ID = LCell.FID;
        // Removed once only, so a series whose own name begins with "Std " keeps that part: "Std
        // Std A" comes back as "Std A".
        if (!LSubject && LSection.ID.startsWith(StdPrefix)) LSection.ID.remove(0, StdPrefix.size());
      }
      if (LSubject) LSection.Info = LCell.FInfo;
      // FPoints is in key order, so Point0 goes in before the section enters the store and the
      // others follow through the store in their order.
      LSection.AddPoint(LCell.FPoints.constFirst());
      LStore.AddSectionCell(k, LSection);
      for (int j = 1; j < LCell.FPoints.size(); ++j) LStore.AddPoint(k, LCell.FPoints[j]);
      for (const TCellPoint& LPoint : LCell.FPoints) {
        LNew.BlockTypes(LPoint.Col, LPoint.Row) = LCell.FBlock;
        LNew.CellIdx(LPoint.Col, LPoint.Row) = k;
      }
    }
    // Done after the last cell, as it needs the whole plate, but still inside the try block: wells
    // that form no plate are then reported with the source name and before anything is replaced.
    RebuildSeed(LNew);
  } catch (const EAbstractException& e) {
    throw EFileError(QStringLiteral("Cannot open \"%1\": %2").arg(ASourceName, e.Message()));
  }

  {
    // Held only for the swap, not for the parsing. Test data and release change under one lock, so
    // that code holding FLock does not see the new data with the old release.
    QMutexLocker LLock(&FLock);
    F = std::move(LNew);
    FRelease = LRelease;
  }
  CodeSite().Send(F.Seed.Text());
  // Called after the lock has been released, so that a listener may take it without waiting for
  // this thread.
  FireChange();
  FireModified();
}

void TRawdataContainer::LoadFromFile(const QString& AFileName) {
  QFile LFile(AFileName);
  // Tested apart from open to give a plain message for the most common failure.
  if (!LFile.exists())
    throw EFileError(QStringLiteral("Cannot open \"%1\": the file does not exist").arg(AFileName));
  if (!LFile.open(QIODevice::ReadOnly))
    throw EFileError(QStringLiteral("Cannot open \"%1\": %2").arg(AFileName, LFile.errorString()));
  // A test file is a few kilobytes; anything far larger is not one.
  constexpr qint64 LMaxSize = 16 * 1024 * 1024;
  // Checked before reading, so that a huge file is not loaded into memory first.
  if (LFile.size() > LMaxSize)
    throw EFileError(QStringLiteral("Cannot open \"%1\": the file is too large to be a test file").arg(AFileName));
  const QByteArray LData = LFile.readAll();
  // Errors in the content name the file without its folder, while the errors above give the path
  // as it was passed in.
  LoadFromBytes(LData, QFileInfo(AFileName).fileName());
}
