/*
 * Builds an HL7 ORU^R01 message for one subject of a run, or gives the reason why it must not go.
 * BuildHl7Result asks Hl7RunRefusal and then Hl7SubjectRefusal before it assembles segments, so
 * the assembly relies on what those two have checked. Free text passes Hl7Escape on its way into a
 * field, while joined components and converted values go in as they are. Hl7ValueOf decides how a
 * displayed reading is understood, and the checks, the message and the digest of Hl7RunHash all
 * share that reading. The only state kept between calls is the last time stamp in NewHl7ControlID,
 * guarded by a mutex.
 */
#include "core/lis/hl7_message.h"

#include <QCryptographicHash>
#include <QMutex>
#include <QMutexLocker>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringList>
#include <QTimeZone>

#include <algorithm>
#include <initializer_list>

namespace {

// The order counts: component, repetition, escape, subcomponent. The sequences written by
// Hl7Escape stand for these characters and for '|', so the two must change together.
const QString kEncodingCharacters = QStringLiteral("^~\\&");

// Blanks for control characters, for free texts and texts shown to the user.
QString WithoutControlChars(const QString& AText) {
  QString LText = AText;
  for (QChar& LChar : LText)
    if (IsHl7ControlChar(LChar)) LChar = QLatin1Char(' ');
  return LText;
}

// A segment assembled field by field. Empty fields at the end are left out,
// as receivers expect.
class TSegment {
 public:
  // The name takes index 0, so in segments other than MSH field n sits at index n.
  explicit TSegment(const QString& AName) : FFields{AName} {}

  // The text is stored as given and must already be escaped. Skipped fields become empty strings
  // and keep their places; setting a field twice keeps the later text.
  TSegment& Set(qsizetype AField, const QString& AText) {
    if (FFields.size() <= AField) FFields.resize(AField + 1);
    FFields[AField] = AText;
    return *this;
  }

  // Trims a copy, so the segment itself stays unchanged, and the name remains even when no field
  // is filled. PID with "1" in field 1, "S1" in field 3 and an empty field 5 gives "PID|1||S1".
  QString Text() const {
    QStringList LFields = FFields;
    while (LFields.size() > 1 && LFields.back().isEmpty()) LFields.removeLast();
    return LFields.join(QLatin1Char('|'));
  }

 private:
  QStringList FFields;
};

// Components that are already escaped, joined; empty ones at the end are
// left out.
QString Components(std::initializer_list<QString> AEscaped) {
  // Empty parts before a filled one keep their place, since receivers count the separators: "A",
  // "", "L" gives "A^^L". With all parts empty the result is empty, and TSegment can then drop the
  // field.
  QStringList LParts(AEscaped);
  while (!LParts.isEmpty() && LParts.back().isEmpty()) LParts.removeLast();
  return LParts.join(QLatin1Char('^'));
}

// The parts are escaped before they are joined; escaping afterwards would turn the separating '^'
// into text.
QString Coded(const THl7Code& ACode) {
  return Components({Hl7Escape(ACode.Code), Hl7Escape(ACode.Text), Hl7Escape(ACode.System)});
}

// The match is exact, including case, and any other word gives null. The pointer leads into
// ASettings and is valid no longer than that object.
const THl7Code* ResultCode(const QString& AResult, const THl7Settings& ASettings) {
  if (AResult == QLatin1String("POSITIVE")) return &ASettings.Positive;
  if (AResult == QLatin1String("NEGATIVE")) return &ASettings.Negative;
  if (AResult == QLatin1String("INDETERMINATE")) return &ASettings.Indeterminate;
  return nullptr;
}

// Control IDs double as file names and are compared with the receiver's
// acknowledgement, so they keep to characters that need no escaping anywhere.
bool IsValidControlID(const QString& AControlID) {
  static const QRegularExpression LPattern(QStringLiteral("^[0-9A-Za-z._-]{1,199}$"));
  return LPattern.match(AControlID).hasMatch();
}

// "+0100": the offset from UTC of a time stamp.
QString UtcOffset(const QDateTime& ATime) {
  // Sign and size are handled apart, because division of a negative number would put a minus into
  // the minutes too: -12600 seconds are -210 minutes and give "-0330".
  const int LOffsetMinutes = ATime.offsetFromUtc() / 60;
  const int LAbsolute = std::abs(LOffsetMinutes);
  return (LOffsetMinutes < 0 ? QLatin1Char('-') : QLatin1Char('+')) +
         QStringLiteral("%1%2")
             .arg(LAbsolute / 60, 2, 10, QLatin1Char('0'))
             .arg(LAbsolute % 60, 2, 10, QLatin1Char('0'));
}

// PID-5: "Family, Given" as family^given, any other name whole as the
// family name.
QString PersonName(const QString& AName) {
  const QString LName = AName.trimmed();
  // The first comma alone divides the name, so "A, B, C" becomes family "A" and given "B, C". Each
  // part is escaped after the split.
  const qsizetype LComma = LName.indexOf(QLatin1Char(','));
  if (LComma < 0) return Hl7Escape(LName);
  return Components({Hl7Escape(LName.left(LComma).trimmed()), Hl7Escape(LName.mid(LComma + 1).trimmed())});
}

QString Quoted(const QString& AText) {
  return QLatin1Char('"') + WithoutControlChars(AText) + QLatin1Char('"');
}

}  // namespace

bool IsHl7ControlChar(QChar AChar) {
  // The line and paragraph separators U+2028 and U+2029 belong to other Unicode categories than
  // the control characters, so they are named one by one.
  return AChar.category() == QChar::Other_Control || AChar == QChar(0x2028) || AChar == QChar(0x2029);
}

bool HasHl7ControlChars(const QString& AText) {
  return std::any_of(AText.begin(), AText.end(), IsHl7ControlChar);
}

// Apply this exactly once per text: a second pass would escape the backslashes of the first.
// "A|B\C" becomes "A\F\B\E\C". A control character becomes a blank, because a carriage return
// would end the segment in the middle of a field.
QString Hl7Escape(const QString& AText) {
  QString LOut;
  LOut.reserve(AText.size());
  for (const QChar LChar : AText) {
    switch (LChar.unicode()) {
      case '|': LOut += QLatin1String("\\F\\"); break;
      case '^': LOut += QLatin1String("\\S\\"); break;
      case '~': LOut += QLatin1String("\\R\\"); break;
      case '\\': LOut += QLatin1String("\\E\\"); break;
      case '&': LOut += QLatin1String("\\T\\"); break;
      default: LOut += IsHl7ControlChar(LChar) ? QLatin1Char(' ') : LChar;
    }
  }
  return LOut;
}

// Takes the separators as a parameter, since another system's message may declare its own. Split a
// message into fields and components first: the result may contain separators as plain text, which
// a later split would mistake for real ones.
QString Hl7Unescape(const QString& AText, const THl7Separators& ASeparators) {
  QString LOut;
  LOut.reserve(AText.size());
  for (qsizetype i = 0; i < AText.size(); ++i) {
    if (AText[i] != ASeparators.Escape) {
      LOut += AText[i];
      continue;
    }
    const qsizetype LEnd = AText.indexOf(ASeparators.Escape, i + 1);
    if (LEnd < 0) {  // an escape character that opens nothing: keep it as text
      LOut += AText.mid(i);
      break;
    }
    // Two escape characters in a row enclose an empty sequence, which matches no case below and
    // adds nothing.
    const QString LSequence = AText.mid(i + 1, LEnd - i - 1);
    if (LSequence == QLatin1String("F")) {
      LOut += ASeparators.Field;
    } else if (LSequence == QLatin1String("S")) {
      LOut += ASeparators.Component;
    } else if (LSequence == QLatin1String("R")) {
      LOut += ASeparators.Repetition;
    } else if (LSequence == QLatin1String("E")) {
      LOut += ASeparators.Escape;
    } else if (LSequence == QLatin1String("T")) {
      LOut += ASeparators.Subcomponent;
    } else if (LSequence == QLatin1String(".br")) {
      LOut += QLatin1Char(' ');
    } else if (LSequence.startsWith(QLatin1Char('X'))) {
      // Whole pairs of hexadecimal digits are required; anything else is dropped. "XC3A9" holds
      // the two UTF-8 bytes of one letter, "é".
      static const QRegularExpression LHex(QStringLiteral("^(?:[0-9A-Fa-f]{2})+$"));
      const QString LDigits = LSequence.mid(1);
      if (LHex.match(LDigits).hasMatch()) LOut += QString::fromUtf8(QByteArray::fromHex(LDigits.toLatin1()));
    }
    // Highlighting, formatting and character-set switches carry no text.
    i = LEnd;
  }
  // This comes last because a hexadecimal sequence can bring in control characters: "X0D0A" ends
  // up as two blanks.
  return WithoutControlChars(LOut);
}

// Tells a missing reading, a plain number and a number with a comparator apart; other text gives a
// default THl7Value. Digits are copied as text and not converted to a floating-point number, so
// nothing is rounded and "0.50" keeps its last zero.
THl7Value Hl7ValueOf(const QString& ADisplay) {
  const QString LText = ADisplay.trimmed();
  if (LText.compare(QLatin1String("N/A"), Qt::CaseInsensitive) == 0)
    return {THl7Value::vkNoReading, QStringLiteral("NM"), QString()};
  QString LComparator;
  // The two-character comparators come first. Otherwise ">=10" would match ">" and leave "=10",
  // which is not a number.
  for (const char* LCandidate : {">=", "<=", ">", "<"}) {
    if (LText.startsWith(QLatin1String(LCandidate))) {
      LComparator = QLatin1String(LCandidate);
      break;
    }
  }
  // The program writes fixed notation without thousands separators, so a
  // single '.' or ',' is always the decimal separator.
  static const QRegularExpression LNumber(QStringLiteral("^([+-]?)([0-9]+)(?:[.,]([0-9]+))?$"));
  const QRegularExpressionMatch LMatch = LNumber.match(LText.mid(LComparator.size()).trimmed());
  if (!LMatch.hasMatch()) return {};
  // A plus sign is dropped and a decimal comma becomes a point: "+0,35" gives "0.35".
  QString LValue = LMatch.captured(1) == QLatin1String("-") ? QStringLiteral("-") : QString();
  LValue += LMatch.captured(2);
  if (LMatch.hasCaptured(3)) LValue += QLatin1Char('.') + LMatch.captured(3);
  if (LComparator.isEmpty()) return {THl7Value::vkNumber, QStringLiteral("NM"), LValue};
  // The '^' separates the two components of the SN type, so "> 10" becomes ">^10". The value must
  // reach the field without a further Hl7Escape.
  return {THl7Value::vkComparator, QStringLiteral("SN"), LComparator + QLatin1Char('^') + LValue};
}

QString Hl7DateTime(const QDateTime& ATime) {
  if (!ATime.isValid()) return {};
  return ATime.toString(QStringLiteral("yyyyMMddHHmmss")) + UtcOffset(ATime);
}

QString Hl7Date(const QDate& ADate) {
  return ADate.isValid() ? ADate.toString(QStringLiteral("yyyyMMdd")) : QString();
}

// Keeps the precision of the input instead of filling it up. Text that cannot be read as a date or
// time gives an empty string, which leaves the field empty and does not stop the message.
QString Hl7TimeOfIso(const QString& AIso) {
  const QString LText = AIso.trimmed();
  // Ten characters are a date alone; it is sent without a time, so no midnight is made up.
  if (LText.size() == 10) return Hl7Date(QDate::fromString(LText, Qt::ISODate));
  const QDateTime LTime = QDateTime::fromString(LText, Qt::ISODate);
  if (!LTime.isValid()) return {};
  static const QRegularExpression LZone(QStringLiteral("(Z|[+-]\\d\\d:?\\d\\d)$"));
  // Without a zone the time is the laboratory's local time, as written.
  const bool LHasSeconds = LText.size() >= 19 && LText.at(16) == QLatin1Char(':');
  // Length alone does not prove that there are seconds: "2024-05-01T08:30+02:00" has 22
  // characters, but index 16 holds '+', so it gives "202405010830+0200".
  const QString LStamp =
      LTime.toString(LHasSeconds ? QStringLiteral("yyyyMMddHHmmss") : QStringLiteral("yyyyMMddHHmm"));
  return LZone.match(LText).hasMatch() ? LStamp + UtcOffset(LTime) : LStamp;
}

QString NewHl7ControlID() {
  static QMutex LMutex;
  static qint64 LLastMs = 0;
  static const char LAlphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  // Held until the return, since reading and advancing LLastMs must be one step when several
  // threads ask for IDs.
  QMutexLocker LLock(&LMutex);
  // The time part never repeats within the process, even for many IDs in
  // one millisecond; the random part keeps two computers apart.
  LLastMs = std::max(QDateTime::currentMSecsSinceEpoch(), LLastMs + 1);
  // Fifteen digits in UTC, so the hour repeated at the end of daylight saving time does not repeat
  // here. If the clock is set back, LLastMs still goes up by one per ID.
  QString LID =
      QDateTime::fromMSecsSinceEpoch(LLastMs, QTimeZone::utc()).toString(QStringLiteral("yyMMddHHmmsszzz"));
  // The bound of 36 leaves out the terminating null of LAlphabet. Five characters give 36^5, about
  // 60 million, combinations, and the whole ID has 20 characters.
  for (int i = 0; i < 5; ++i) LID += QLatin1Char(LAlphabet[QRandomGenerator::system()->bounded(36)]);
  return LID;
}

// Checks what concerns the run as a whole; an empty string means no objection. Failed quality
// control is reported first, whatever else is wrong.
QString Hl7RunRefusal(const THl7Run& ARun) {
  if (!ARun.QcValid) {
    const QString LVerdict = WithoutControlChars(ARun.QcVerdict).trimmed();
    return QStringLiteral("The run failed quality control%1; its results are not sent as final results.")
        .arg(LVerdict.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(LVerdict));
  }
  if (ARun.RunNumber.trimmed().isEmpty())
    return QStringLiteral(
        "The run has no run number; the receiver needs it to tell the results of one run "
        "from another.");
  if (HasHl7ControlChars(ARun.RunNumber))
    return QStringLiteral("The run number %1 holds control characters.").arg(Quoted(ARun.RunNumber));
  return {};
}

// ASubject counts from 0, while the texts for the user count from 1. The first failed check
// decides the reason, and the index is checked before the subject is touched.
QString Hl7SubjectRefusal(const THl7Run& ARun, qsizetype ASubject) {
  if (ASubject < 0 || ASubject >= ARun.Subjects.size())
    return QStringLiteral("The run has no subject %1.").arg(ASubject + 1);
  const THl7Subject& LSubject = ARun.Subjects[ASubject];
  const QString LID = LSubject.ID.trimmed();
  if (LID.isEmpty()) return QStringLiteral("Subject %1 has no ID.").arg(ASubject + 1);
  // The program names an unnamed subject "ID <its number>".
  if (LSubject.Number > 0 && LID == QStringLiteral("ID %1").arg(LSubject.Number))
    return QStringLiteral("Subject %1 has no identifier: %2 is the place-holder the program gave it.")
        .arg(LSubject.Number)
        .arg(Quoted(LID));
  // An ID is sent exactly as entered or not at all: a changed ID could
  // attach the result to another patient.
  if (HasHl7ControlChars(LSubject.ID))
    return QStringLiteral("Subject %1: the ID holds control characters.").arg(Quoted(LSubject.ID));
  // Blanks at the ends and case are ignored, so "ab1" and "AB1 " count as the same ID. The subject
  // matches itself, which is why only a count above 1 is a duplicate.
  const auto LSame = [&LID](const THl7Subject& AOther) {
    return AOther.ID.trimmed().compare(LID, Qt::CaseInsensitive) == 0;
  };
  if (std::count_if(ARun.Subjects.begin(), ARun.Subjects.end(), LSame) > 1)
    return QStringLiteral("Subject %1 appears more than once in the run; its results cannot be told apart.")
        .arg(Quoted(LSubject.ID));
  if (LSubject.Result.isEmpty()) return QStringLiteral("Subject %1 has no result.").arg(Quoted(LSubject.ID));
  // Default settings will do here: the settings supply the codes, but the known result words are
  // fixed in ResultCode.
  if (!ResultCode(LSubject.Result, THl7Settings{}))
    return QStringLiteral("Subject %1: unknown result %2.").arg(Quoted(LSubject.ID), Quoted(LSubject.Result));
  if (LSubject.Kit < 2 || LSubject.Kit > 4)
    return QStringLiteral("Subject %1: unknown kit with %2 tubes.")
        .arg(Quoted(LSubject.ID))
        .arg(LSubject.Kit);
  // Pointers are kept rather than copies, so that the loop can recognise a value by its address
  // and skip those the kit does not have.
  const std::initializer_list<std::pair<const char*, const QString*>> LValues = {
      {"Nil", &LSubject.Nil},
      {LSubject.Kit == 4 ? "TB1 - Nil" : "TB Ag - Nil", &LSubject.TBAgNil},
      {"TB2 - Nil", &LSubject.TB2Nil},
      {"Mitogen - Nil", &LSubject.MitogenNil}};
  for (const auto& [LName, LText] : LValues) {
    // A two-tube kit has no mitogen value and only a four-tube kit has a second antigen tube; what
    // stands in the unused fields is not looked at.
    if (LText == &LSubject.MitogenNil && LSubject.Kit == 2) continue;
    if (LText == &LSubject.TB2Nil && LSubject.Kit != 4) continue;
    if (Hl7ValueOf(*LText).Kind == THl7Value::vkInvalid)
      return QStringLiteral("Subject %1: the %2 value %3 is neither a number, \"> 10\" nor \"N/A\".")
          .arg(Quoted(LSubject.ID), QLatin1String(LName), Quoted(*LText));
  }
  return {};
}

THl7Message BuildHl7Result(const THl7Run& ARun, qsizetype ASubject, const THl7Settings& ASettings,
                           const QString& AControlID, const QDateTime& AMessageTime) {
  THl7Message LMessage;
  LMessage.ControlID = AControlID;
  // Filled in before the checks, so that a refused message still tells whose it was.
  if (ASubject >= 0 && ASubject < ARun.Subjects.size()) LMessage.SubjectID = ARun.Subjects[ASubject].ID;
  LMessage.Error = Hl7RunRefusal(ARun);
  if (LMessage.Error.isEmpty()) LMessage.Error = Hl7SubjectRefusal(ARun, ASubject);
  if (LMessage.Error.isEmpty() && !IsValidControlID(AControlID))
    LMessage.Error = QStringLiteral("The message control ID %1 is not valid.").arg(Quoted(AControlID));
  if (LMessage.Error.isEmpty() && !AMessageTime.isValid())
    LMessage.Error = QStringLiteral("The message has no time.");
  // Past this point the subject index is in range, the result word is known and the values for the
  // kit can be read; the code below does not check again.
  if (!LMessage.IsValid()) return LMessage;

  const THl7Subject& LSubject = ARun.Subjects[ASubject];
  QStringList LSegments;

  // MSH-1 is the field separator itself, so MSH-n sits at index n - 1.
  TSegment LMsh(QStringLiteral("MSH"));
  // The encoding characters go in without Hl7Escape, which would rewrite them. By the shifted
  // index the control ID, MSH-10, is set at 9. The character set at index 17 must agree with the
  // toUtf8 call at the end.
  LMsh.Set(1, kEncodingCharacters)
      .Set(2, Hl7Escape(ASettings.SendingApplication))
      .Set(3, Hl7Escape(ASettings.SendingFacility))
      .Set(4, Hl7Escape(ASettings.ReceivingApplication))
      .Set(5, Hl7Escape(ASettings.ReceivingFacility))
      .Set(6, Hl7DateTime(AMessageTime))
      .Set(8, QStringLiteral("ORU^R01^ORU_R01"))
      .Set(9, AControlID)
      .Set(10, QStringLiteral("P"))
      .Set(11, QStringLiteral("2.5.1"))
      .Set(17, QStringLiteral("UNICODE UTF-8"));
  LSegments << LMsh.Text();

  LSegments << TSegment(QStringLiteral("PID"))
                   .Set(1, QStringLiteral("1"))
                   .Set(3, Hl7Escape(LSubject.ID))
                   .Set(5, PersonName(LSubject.Name))
                   .Text();

  const QString LStatus = ARun.Correction ? QStringLiteral("C") : QStringLiteral("F");
  // Run number and subject number together identify the result: run "R12" and subject 3 give
  // "R12-3". A subject without a positive number uses its place in the run, counted from 1.
  const QString LFillerNumber =
      Components({Hl7Escape(QStringLiteral("%1-%2")
                                .arg(ARun.RunNumber.trimmed())
                                .arg(LSubject.Number > 0 ? LSubject.Number : ASubject + 1)),
                  Hl7Escape(ASettings.SendingApplication)});
  const QString LAnalysisTime = Hl7DateTime(ARun.AnalysisTime);
  LSegments << TSegment(QStringLiteral("OBR"))
                   .Set(1, QStringLiteral("1"))
                   .Set(2, Hl7Escape(LSubject.Order.trimmed()))
                   .Set(3, LFillerNumber)
                   .Set(4, Coded(ASettings.UniversalService))
                   .Set(7, Hl7TimeOfIso(LSubject.Collected))
                   .Set(22, LAnalysisTime)
                   .Set(25, LStatus)
                   .Text();

  QStringList LNotes;
  const QString LVerdict = ARun.QcVerdict.trimmed();
  // An empty verdict can be written as "Valid" because Hl7RunRefusal has already stopped runs that
  // failed quality control.
  LNotes << QStringLiteral("Run QC: ") + (LVerdict.isEmpty() ? QStringLiteral("Valid") : LVerdict);
  if (!ARun.KitBatch.trimmed().isEmpty()) LNotes << QStringLiteral("Kit batch: ") + ARun.KitBatch.trimmed();
  if (!ARun.Operator.trimmed().isEmpty()) LNotes << QStringLiteral("Operator: ") + ARun.Operator.trimmed();
  if (!ARun.AuditEntry.isEmpty()) LNotes << QStringLiteral("Audit trail entry: ") + ARun.AuditEntry;
  for (qsizetype i = 0; i < LNotes.size(); ++i)
    LSegments << TSegment(QStringLiteral("NTE"))
                     .Set(1, QString::number(i + 1))
                     .Set(2, QStringLiteral("L"))
                     .Set(3, Hl7Escape(LNotes[i]))
                     .Text();

  const QString LProgram =
      Hl7Escape((ARun.ProgramName.trimmed() + QLatin1Char(' ') + ARun.ProgramVersion.trimmed()).trimmed());
  // Shared by all calls of LObx, so the OBX segments are numbered in the order of the calls below:
  // a four-tube kit gets 1 to 5, with the interpretation first.
  int LSetID = 0;
  const auto LObx = [&](const QString& AType, const THl7Code& AObservation, const QString& AValue,
                        const QString& AUnits, const QString& AFlag, const QString& AStatus) {
    LSegments << TSegment(QStringLiteral("OBX"))
                     .Set(1, QString::number(++LSetID))
                     .Set(2, AType)
                     .Set(3, Coded(AObservation))
                     .Set(5, AValue)
                     .Set(6, AUnits)
                     .Set(8, AFlag)
                     .Set(11, AStatus)
                     .Set(14, LAnalysisTime)
                     .Set(18, LProgram)
                     .Set(19, LAnalysisTime)
                     .Text();
  };

  // An indeterminate result is flagged as abnormal too, not just a positive one.
  const bool LAbnormal = LSubject.Result != QLatin1String("NEGATIVE");
  LObx(QStringLiteral("CWE"), ASettings.Interpretation, Coded(*ResultCode(LSubject.Result, ASettings)),
       QString(), LAbnormal ? QStringLiteral("A") : QString(), LStatus);

  // Already joined components, so this text must not pass through Hl7Escape.
  const QString LUnits = QStringLiteral("[IU]/mL^IU/mL^UCUM");
  // "N/A" gives an NM observation with an empty value and status X, so the receiver sees that the
  // quantity is missing; the other quantities carry the status of the report.
  const auto LQuantity = [&](const THl7Code& AObservation, const QString& ADisplay) {
    const THl7Value LValue = Hl7ValueOf(ADisplay);
    const bool LNoReading = LValue.Kind == THl7Value::vkNoReading;
    LObx(LValue.Type, AObservation, LValue.Value, LUnits, QString(),
         LNoReading ? QStringLiteral("X") : LStatus);
  };
  // With four tubes TBAgNil holds the first antigen tube's difference and is sent under the TB1
  // code.
  if (LSubject.Kit == 4) {
    LQuantity(ASettings.TB1MinusNil, LSubject.TBAgNil);
    LQuantity(ASettings.TB2MinusNil, LSubject.TB2Nil);
  } else {
    LQuantity(ASettings.TBAgMinusNil, LSubject.TBAgNil);
  }
  if (LSubject.Kit != 2) LQuantity(ASettings.MitogenMinusNil, LSubject.MitogenNil);
  LQuantity(ASettings.Nil, LSubject.Nil);

  // The join puts carriage returns between segments only; the last segment needs its own.
  LMessage.Bytes = (LSegments.join(QLatin1Char('\r')) + QLatin1Char('\r')).toUtf8();
  return LMessage;
}

// Covers the run's data and the subjects in their order. Analysis time, audit entry, program
// version and the correction mark stay out, so a change in those alone leaves the digest as it
// was.
QString Hl7RunHash(const THl7Run& ARun) {
  // Unit and record separators cannot occur in the texts' meaning, so the
  // joined text has one reading only.
  const QChar LUnit(0x1F);
  const QChar LRecord(0x1E);
  // Readings count by their meaning, not their spelling: "0,35" and "0.35" both become "NM:0.35".
  // A text that is no reading counts as displayed.
  const auto LValue = [](const QString& ADisplay) {
    const THl7Value LHl7 = Hl7ValueOf(ADisplay);
    return LHl7.Kind == THl7Value::vkInvalid ? ADisplay : LHl7.Type + QLatin1Char(':') + LHl7.Value;
  };
  // Any change to this prefix or to the order of the parts changes the digests, and runs already
  // in the log would no longer be recognised as sent.
  QString LText = QStringLiteral("hl7-run-1");
  for (const QString& LPart : {ARun.RunNumber, ARun.RunDate.toString(Qt::ISODate), ARun.KitBatch,
                               ARun.Operator, QString::number(ARun.QcValid ? 1 : 0), ARun.QcVerdict})
    LText += LUnit + LPart;
  for (const THl7Subject& LSubject : ARun.Subjects) {
    LText += LRecord + LSubject.ID;
    // A two-tube kit contributes an empty part for mitogen, so the number of parts stays the same
    // and whatever stands in that field has no effect.
    for (const QString& LPart :
         {QString::number(LSubject.Kit), LSubject.Result, LValue(LSubject.Nil), LValue(LSubject.TBAgNil),
          LSubject.Kit != 2 ? LValue(LSubject.MitogenNil) : QString()})
      LText += LUnit + LPart;
    // The second antigen tube's difference only where there is one, so the
    // digest of a two- or three-tube run is what it always was.
    if (LSubject.Kit == 4) LText += LUnit + LValue(LSubject.TB2Nil);
    // What a worklist told counts only when it told something, so the
    // digest of a run without one is what it always was.
    if (!LSubject.Name.isEmpty() || !LSubject.Order.isEmpty() || !LSubject.Collected.isEmpty())
      for (const QString& LPart : {LSubject.Name, LSubject.Order, LSubject.Collected}) LText += LUnit + LPart;
  }
  return QString::fromLatin1(QCryptographicHash::hash(LText.toUtf8(), QCryptographicHash::Sha256).toHex());
}
