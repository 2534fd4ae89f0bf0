// The result message builder: escaping, value conversion, the messages
// themselves against golden files, and the runs and subjects it refuses.
#include "core/lis/hl7_message.h"
#include "lis_test_support.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTimeZone>

#include <functional>

#include <gtest/gtest.h>

using namespace lis_test;

// Five delimiters each get an escape of their own, while letters outside ASCII pass unchanged. A
// control character becomes one blank and is not escaped, so blanking loses text and escaping does
// not.
TEST(Hl7Text, EscapesSeparatorsAndBlanksControlCharacters) {
  struct TCase {
    QString Text;
    QString Escaped;
  };
  const TCase LCases[] = {
      {QStringLiteral("S-1001"), QStringLiteral("S-1001")},
      {kAwkwardID, QStringLiteral("A\\F\\B\\S\\C\\R\\D\\E\\E\\T\\F")},
      {QStringLiteral("\\E\\"),
       QStringLiteral("\\E\\E\\E\\")},  // an escape sequence typed as text stays text
      {QStringLiteral("Müller 김"), QStringLiteral("Müller 김")},
      {QStringLiteral("a\rb\nc\td\x1b"
                      "e\x7f"
                      "f") +
           QChar(0x85) + QChar(0x2028) + QLatin1Char('g'),
       QStringLiteral("a b c d e f  g")},
  };
  for (const TCase& LCase : LCases) {
    SCOPED_TRACE(LCase.Text.toStdString());
    EXPECT_EQ(Hl7Escape(LCase.Text), LCase.Escaped);
    // Only text without control characters can make the round trip, since a blank no longer tells
    // which character it replaced.
    if (!HasHl7ControlChars(LCase.Text)) {
      EXPECT_EQ(Hl7Unescape(LCase.Escaped), LCase.Text);
    }
  }
}

TEST(Hl7Text, UnescapesWhatReceiversSend) {
  THl7Separators LOdd;
  LOdd.Field = QLatin1Char('#');
  LOdd.Escape = QLatin1Char('!');
  struct TCase {
    QString Text;
    THl7Separators Separators;
    QString Plain;
  };
  // Hex escapes are gathered as bytes and read as UTF-8: 41 C3 A9 gives A and é, while E2 alone is
  // the start of a longer sequence and gives U+FFFD. Highlighting marks vanish, a line break
  // command becomes a blank, and a backslash without a closing partner is kept.
  const TCase LCases[] = {
      {QStringLiteral("\\X41C3A9\\ and \\Xe2\\"),
       {},
       QStringLiteral("Aé and \uFFFD")},  // a broken byte shows as such
      {QStringLiteral("\\H\\bold\\N\\ text"), {}, QStringLiteral("bold text")},
      {QStringLiteral("line\\.br\\next"), {}, QStringLiteral("line next")},
      {QStringLiteral("\\X0A\\"),
       {},
       QStringLiteral(" ")},  // a control character sent in hex still becomes a blank
      {QStringLiteral("C:\\dir"), {}, QStringLiteral("C:\\dir")},  // an escape that opens nothing
      {QStringLiteral("a !F! b \\F\\"), LOdd, QStringLiteral("a # b \\F\\")},
  };
  for (const TCase& LCase : LCases) {
    SCOPED_TRACE(LCase.Text.toStdString());
    EXPECT_EQ(Hl7Unescape(LCase.Text, LCase.Separators), LCase.Plain);
  }
}

// The kind decides the HL7 type: plain numbers and missing readings are NM, a comparator with a
// number is SN with the two parts split by ^. Invalid text leaves both type and value empty, which
// sets it apart from N/A, where the type is still NM.
TEST(Hl7Value, ReadsDisplayedValues) {
  struct TCase {
    QString Display;
    THl7Value::TKind Kind;
    QString Type;
    QString Value;
  };
  // A comma counts as the decimal sign, so 1,234.5 has two of them and is refused, not read as a
  // thousand. Digits are kept as displayed: >10,0 becomes >^10.0 and does not lose its zero. Outer
  // blanks and a leading plus are dropped.
  const TCase LCases[] = {
      {QStringLiteral("0.35"), THl7Value::vkNumber, QStringLiteral("NM"), QStringLiteral("0.35")},
      {QStringLiteral("0,35"), THl7Value::vkNumber, QStringLiteral("NM"), QStringLiteral("0.35")},
      {QStringLiteral(" -0,12 "), THl7Value::vkNumber, QStringLiteral("NM"), QStringLiteral("-0.12")},
      {QStringLiteral("+7"), THl7Value::vkNumber, QStringLiteral("NM"), QStringLiteral("7")},
      {QStringLiteral("> 10"), THl7Value::vkComparator, QStringLiteral("SN"), QStringLiteral(">^10")},
      {QStringLiteral(">10,0"), THl7Value::vkComparator, QStringLiteral("SN"), QStringLiteral(">^10.0")},
      {QStringLiteral("<= 0.01"), THl7Value::vkComparator, QStringLiteral("SN"), QStringLiteral("<=^0.01")},
      {QStringLiteral("N/A"), THl7Value::vkNoReading, QStringLiteral("NM"), QString()},
      {QStringLiteral("n/a"), THl7Value::vkNoReading, QStringLiteral("NM"), QString()},
      {QString(), THl7Value::vkInvalid, QString(), QString()},
      {QStringLiteral("1,234.5"), THl7Value::vkInvalid, QString(), QString()},
      {QStringLiteral("0.35|x"), THl7Value::vkInvalid, QString(), QString()},
      {QStringLiteral("1e3"), THl7Value::vkInvalid, QString(), QString()},
      {QStringLiteral("٣"), THl7Value::vkInvalid, QString(),
       QString()},  // only ASCII digits are numbers in HL7
      {QStringLiteral(">"), THl7Value::vkInvalid, QString(), QString()},
  };
  for (const TCase& LCase : LCases) {
    SCOPED_TRACE(LCase.Display.toStdString());
    const THl7Value LValue = Hl7ValueOf(LCase.Display);
    EXPECT_EQ(LValue.Kind, LCase.Kind);
    EXPECT_EQ(LValue.Type, LCase.Type);
    // QString treats null and empty as equal, so the rows with QString() accept either.
    EXPECT_EQ(LValue.Value, LCase.Value);
  }
}

TEST(Hl7Value, TimeStampsCarryTheirOffset) {
  const QDate LDay(2025, 3, 14);
  // The clock time is written as it stands with its offset behind it; it is not converted to UTC.
  EXPECT_EQ(Hl7DateTime(QDateTime(LDay, QTime(9, 30, 5), QTimeZone(3600))),
            QStringLiteral("20250314093005+0100"));
  // The offset is -12600 seconds, which is 3 hours and 30 minutes behind UTC. The sign must appear
  // once, in front of hours and minutes that are both positive.
  EXPECT_EQ(Hl7DateTime(QDateTime(LDay, QTime(23, 0), QTimeZone(-(3 * 3600 + 1800)))),
            QStringLiteral("20250314230000-0330"));
  EXPECT_EQ(Hl7DateTime(QDateTime(LDay, QTime(0, 0), QTimeZone::utc())),
            QStringLiteral("20250314000000+0000"));
  // An invalid time gives an empty string, not a made-up date.
  EXPECT_EQ(Hl7DateTime(QDateTime()), QString());
  EXPECT_EQ(Hl7Date(LDay), QStringLiteral("20250314"));
  // A collection time as a worklist gives it, at the precision given.
  const std::pair<const char*, const char*> LIso[] = {
      {"2025-03-14", "20250314"},
      {"2025-03-14T07:45", "202503140745"},
      {"2025-03-14T07:45:09", "20250314074509"},
      {"2025-03-14T07:45:09Z", "20250314074509+0000"},
      {"2025-03-14T07:45-05:00", "202503140745-0500"},
      {"14/03/2025", ""},
      {"", ""},
  };
  // Seconds and offset appear in the output only when the input has them, so nothing is invented
  // for a time given to the day or minute. Text that is not in ISO form gives an empty string.
  for (const auto& [LIn, LOut] : LIso)
    EXPECT_EQ(Hl7TimeOfIso(QLatin1String(LIn)), QLatin1String(LOut)) << LIn;
}

// Golden messages, byte for byte. TAVRIX_REGEN_GOLDEN=1 rewrites them.
struct TGoldenCase {
  const char* File;
  THl7Subject Subject;
  bool Correction = false;  // an amendment's release: C in OBR-25 and OBX-11
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TGoldenCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const TGoldenCase& ACase, std::ostream* AOut) {
  *AOut << ACase.File;
}

class Hl7Golden : public ::testing::TestWithParam<TGoldenCase> {};

TEST_P(Hl7Golden, MatchesTheFile) {
  const TGoldenCase& LCase = GetParam();
  // The run holds just the subject under test, which is why the builder is asked for index 0.
  THl7Run LRun = SampleRun({LCase.Subject});
  LRun.Correction = LCase.Correction;
  // The time, its offset and the control ID are fixed so that the bytes depend on neither the
  // clock nor the time zone of the machine.
  const QDateTime LTime(QDate(2025, 3, 14), QTime(9, 41, 0), QTimeZone(3600));
  const THl7Message LMessage = BuildHl7Result(LRun, 0, SampleSettings(), QStringLiteral("CTRL0001"), LTime);
  // This has to stop the test before the rewriting step below, or a refused message would replace
  // a golden file with nothing.
  ASSERT_TRUE(LMessage.IsValid()) << LMessage.Error.toStdString();

  // Whatever the texts held, only segment ends are control bytes.
  for (const char LByte : LMessage.Bytes)
    EXPECT_TRUE(static_cast<unsigned char>(LByte) >= 0x20 || LByte == '\r') << int(LByte);

  const QString LPath = QStringLiteral(TAVRIX_LIS_DATA "/") + QLatin1String(LCase.File);
  QFile LFile(LPath);
  // The variable counts as set whatever its value, even 0 or empty. The file is then rewritten
  // first and compared with what was just written, so such a run cannot show a wrong message; the
  // changed files have to be read by a person.
  if (qEnvironmentVariableIsSet("TAVRIX_REGEN_GOLDEN")) {
    ASSERT_TRUE(LFile.open(QIODevice::WriteOnly));
    LFile.write(LMessage.Bytes);
    // The same QFile is opened again for reading below, and open fails on a file that is still
    // open.
    LFile.close();
  }
  ASSERT_TRUE(LFile.open(QIODevice::ReadOnly)) << LPath.toStdString();
  EXPECT_EQ(QString::fromUtf8(LMessage.Bytes), QString::fromUtf8(LFile.readAll()));
}

INSTANTIATE_TEST_SUITE_P(
    Messages, Hl7Golden,
    ::testing::Values(TGoldenCase{"oru_two_tube.hl7", TwoTube()},
                      TGoldenCase{"oru_three_tube.hl7", ThreeTube()},
                      TGoldenCase{"oru_four_tube.hl7", FourTube()},
                      TGoldenCase{"oru_escaped_no_reading.hl7", Awkward()},
                      TGoldenCase{"oru_correction.hl7", TwoTube(), true}),
    [](const ::testing::TestParamInfo<TGoldenCase>& AInfo) {
      // GoogleTest allows only letters, digits and underscores in these names, and they must
      // differ. Cutting at the first dot turns oru_two_tube.hl7 into oru_two_tube.
      return QString::fromLatin1(AInfo.param.File).section(QLatin1Char('.'), 0, 0).toStdString();
    });

// Each case spoils one thing in a sample run and expects an error that names it, with no bytes to
// send.
TEST(Hl7Builder, RefusesWhatCannotBeSentSafely) {
  struct TCase {
    const char* What;
    std::function<void(THl7Run&)> Change;
    const char* Expected;  // a piece of the reason
  };
  // The message is always built for subject 0, yet a repeated ID set on subject 1 refuses it too:
  // IDs are checked across the run, ignoring case and outer blanks. A trailing carriage return
  // must be reported as a control character, so it may not be trimmed away before that check. The
  // kit decides which values are required: subject 0 builds without Mitogen until its kit is set
  // to 3.
  const TCase LCases[] = {
      {"QC failed", [](THl7Run& R) { R.QcValid = false, R.QcVerdict = QStringLiteral("S1 out of range"); },
       "failed quality control (S1 out of range)"},
      {"no run number", [](THl7Run& R) { R.RunNumber = QStringLiteral("  "); }, "no run number"},
      {"run number with a line break", [](THl7Run& R) { R.RunNumber = QStringLiteral("R1\nR2"); },
       "control characters"},
      {"no ID", [](THl7Run& R) { R.Subjects[0].ID = QStringLiteral(" "); }, "has no ID"},
      {"ID with a carriage return", [](THl7Run& R) { R.Subjects[0].ID = QStringLiteral("S-1001\r"); },
       "control characters"},
      {"ID twice", [](THl7Run& R) { R.Subjects[1].ID = QStringLiteral("s-1001 "); }, "more than once"},
      {"no result", [](THl7Run& R) { R.Subjects[0].Result.clear(); }, "has no result"},
      {"unknown result", [](THl7Run& R) { R.Subjects[0].Result = QStringLiteral("Positive"); },
       "unknown result"},
      {"unknown kit", [](THl7Run& R) { R.Subjects[0].Kit = 5; }, "5 tubes"},
      {"four tubes without TB2", [](THl7Run& R) { R.Subjects = {FourTube()}, R.Subjects[0].TB2Nil.clear(); },
       "the TB2 - Nil value \"\""},
      {"Nil not a number", [](THl7Run& R) { R.Subjects[0].Nil = QStringLiteral("abc"); },
       "Nil value \"abc\""},
      {"three tubes without Mitogen", [](THl7Run& R) { R.Subjects[0].Kit = 3; }, "Mitogen - Nil value \"\""},
  };
  for (const TCase& LCase : LCases) {
    SCOPED_TRACE(LCase.What);
    // A fresh run for each case keeps one change from hiding the reason expected of the next.
    THl7Run LRun = SampleRun();
    LCase.Change(LRun);
    const THl7Message LMessage =
        BuildHl7Result(LRun, 0, SampleSettings(), QStringLiteral("CTRL0001"), QDateTime::currentDateTime());
    EXPECT_FALSE(LMessage.IsValid());
    EXPECT_TRUE(LMessage.Bytes.isEmpty());
    EXPECT_TRUE(LMessage.Error.contains(QLatin1String(LCase.Expected))) << LMessage.Error.toStdString();
  }
  // The same run without the change builds, and a two-tube subject needs no
  // Mitogen value.
  EXPECT_TRUE(BuildHl7Result(SampleRun(), 0, SampleSettings(), QStringLiteral("CTRL0001"),
                             QDateTime::currentDateTime())
                  .IsValid());
  // The control ID is checked as well: one holding a field separator is refused.
  EXPECT_FALSE(
      BuildHl7Result(SampleRun(), 0, SampleSettings(), QStringLiteral("a|b"), QDateTime::currentDateTime())
          .IsValid());
}

// The IDs are drawn in a tight loop, so a source that changes only with the clock would soon
// repeat and fail here.
TEST(Hl7Builder, ControlIDsAreUniqueAndPlain) {
  QSet<QString> LSeen;
  static const QRegularExpression LPlain(QStringLiteral("^[0-9A-Z]{20}$"));
  for (int i = 0; i < 2000; ++i) {
    const QString LID = NewHl7ControlID();
    ASSERT_TRUE(LPlain.match(LID).hasMatch()) << LID.toStdString();
    ASSERT_FALSE(LSeen.contains(LID)) << LID.toStdString();
    LSeen.insert(LID);
  }
}

TEST(Hl7Builder, RunHashFollowsTheResultsOnly) {
  struct TCase {
    const char* What;
    std::function<void(THl7Run&)> Change;
    bool Same;
  };
  // Values are hashed in normalised form, so 0.21 equals its comma spelling, and a value the kit
  // does not use is left out. Moving the operator's text to the end of the kit batch leaves the
  // joined text alike if the fields are neighbours, so the hash must also mark where each field
  // ends.
  const TCase LCases[] = {
      {"calculated again later", [](THl7Run& R) { R.AnalysisTime = R.AnalysisTime.addSecs(3600); }, true},
      {"other program version", [](THl7Run& R) { R.ProgramVersion = QStringLiteral("1.2"); }, true},
      {"decimal point instead of comma", [](THl7Run& R) { R.Subjects[1].Nil = QStringLiteral("0.21"); },
       true},
      {"Mitogen of a two-tube subject", [](THl7Run& R) { R.Subjects[0].MitogenNil = QStringLiteral("3"); },
       true},
      {"a result changed", [](THl7Run& R) { R.Subjects[0].Result = QStringLiteral("POSITIVE"); }, false},
      {"a value changed", [](THl7Run& R) { R.Subjects[2].Nil = QStringLiteral("0.10"); }, false},
      {"another run number", [](THl7Run& R) { R.RunNumber += QLatin1Char('b'); }, false},
      {"IDs swapped", [](THl7Run& R) { std::swap(R.Subjects[0].ID, R.Subjects[1].ID); }, false},
      {"text moved between fields", [](THl7Run& R) { R.KitBatch += R.Operator, R.Operator.clear(); }, false},
  };
  const QString LBase = Hl7RunHash(SampleRun());
  EXPECT_EQ(LBase.size(), 64);
  for (const TCase& LCase : LCases) {
    SCOPED_TRACE(LCase.What);
    THl7Run LRun = SampleRun();
    LCase.Change(LRun);
    // Comparing against Same tests both directions: a hash that takes in too much fails the first
    // four rows, one that takes in too little fails the others.
    EXPECT_EQ(Hl7RunHash(LRun) == LBase, LCase.Same);
  }
}
