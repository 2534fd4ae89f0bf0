// Settings, working folders, languages and date orders.
#include "core/settings/option_store.h"
#include "core/settings/date_orders.h"
#include "core/settings/localisation.h"
#include "core/settings/options.h"
#include "test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Both stores go, so the next object built sees a first run. QFile::remove just returns false when
// a file is missing, and the result is ignored, so a test that stored nothing can call this too.
void ForgetSettings() {
  QFile::remove(UserStorePath(TsvcOption::KeyPath));
  QFile::remove(UserStorePath(TsvcI18n::KeyPath));
}

// Writes behind the back of any live TsvcOption or TsvcI18n. The QSettings object is local, and
// its destructor flushes to disk, so the value is in the file when this returns.
void Store(const QString& AKeyPath, const QString& AKey, const QString& AValue) {
  QSettings LSettings(UserStorePath(AKeyPath), QSettings::IniFormat);
  LSettings.setValue(AKey, AValue);
}

// GoogleTest builds a new fixture for each test, so every test gets an empty documents folder. The
// members exist before the test body runs, which puts the M/d/yyyy pattern in force before any
// TsvcI18n is built. FFmt also puts back, at the end, the format settings that applying a language
// changes.
class ServicesTest : public ::testing::Test {
 protected:
  QTemporaryDir FDocuments;
  TFormatScope FFmt{QLatin1Char('.'), QLatin1Char('/'), QStringLiteral("M/d/yyyy")};
  void SetUp() override { ForgetSettings(); }
  void TearDown() override { ForgetSettings(); }
};

}  // namespace

TEST_F(ServicesTest, OptionIndexScheme) {
  TOptionIndexer LIdx;
  LIdx.Add(QStringLiteral("common"), {{QStringLiteral("a"), QStringLiteral("1")}});
  LIdx.Add(QStringLiteral("Std"), {{QStringLiteral("b"), QStringLiteral("2")}, {QStringLiteral("c"), QStringLiteral("3")}});
  LIdx.Add(QStringLiteral("Path"), {{QStringLiteral("d"), QStringLiteral("4")}});
  EXPECT_EQ(LIdx.GetName(0), QStringLiteral("a"));
  // An index is the section's position times 256 plus the entry's position, both from zero: 257 is
  // section 1, entry 1, so "Std" and "c"; 512 is section 2, entry 0, so "d" with default "4".
  EXPECT_EQ(LIdx.GetSection(257), QStringLiteral("Std"));
  EXPECT_EQ(LIdx.GetName(257), QStringLiteral("c"));
  EXPECT_EQ(LIdx.GetDefault(512), QStringLiteral("4"));
  // 258 would be a third entry in "Std", which has two, and 768 a fourth section after the three
  // added. Both throw instead of running on into a neighbour.
  EXPECT_THROW(LIdx.GetName(258), EListError);
  EXPECT_THROW(LIdx.GetName(768), EListError);
  try {
    // A section name is taken once, even when the second list is empty. The check looks at the end
    // of the message, so text in front of it does not matter.
    LIdx.Add(QStringLiteral("Std"), {});
    ADD_FAILURE();
  } catch (const EAssertionFailed& e) {
    EXPECT_TRUE(e.Message().endsWith(QStringLiteral("The Std is alreay exists")));
  }
}

// Building the object makes the folders as a side effect, while the getters answer with defaults
// as long as nothing is stored.
TEST_F(ServicesTest, FirstRunDefaultsAndFolders) {
  const QString LBase = QDir(FDocuments.path()).filePath(QStringLiteral("Corvane/Tavrin"));
  TsvcOption LOption(FDocuments.path());
  EXPECT_TRUE(LOption.StartupError().isEmpty());
  EXPECT_FALSE(LOption.i18nAssigned());
  EXPECT_EQ(LOption.MaterialCnt(), 3);
  EXPECT_EQ(LOption.StdDir(), 0);
  EXPECT_EQ(LOption.Mtrl3Dir(), 0);
  EXPECT_EQ(LOption.LoadFmtPath(), LBase + QStringLiteral("/Format"));
  EXPECT_EQ(LOption.SaveFmtPath(), LBase + QStringLiteral("/Format"));
  EXPECT_EQ(LOption.PDFPath(), LBase + QStringLiteral("/PDF"));
  EXPECT_EQ(LOption.OpenDataPath(), LBase + QStringLiteral("/Save"));
  EXPECT_EQ(LOption.ExportDataPath(), LBase + QStringLiteral("/Save"));
  for (const char* LSub : {"Format", "PDF", "Save"}) EXPECT_TRUE(QDir(LBase + QLatin1Char('/') + QLatin1String(LSub)).exists());
  // Reading writes nothing.
  EXPECT_FALSE(QFile::exists(UserStorePath(TsvcOption::KeyPath)));

  LOption.SetMaterialCnt(2);
  // LOption is still alive here, so the 2 can reach LAgain only if the setter stores it at once
  // and not on destruction.
  TsvcOption LAgain(FDocuments.path());
  EXPECT_EQ(LAgain.MaterialCnt(), 2);

  // A missing subfolder is not made again while the base folder exists.
  ASSERT_TRUE(QDir(LBase + QStringLiteral("/PDF")).removeRecursively());
  TsvcOption LThird(FDocuments.path());
  EXPECT_FALSE(QDir(LBase + QStringLiteral("/PDF")).exists());
}

TEST_F(ServicesTest, ValueEncodings) {
  TsvcOption LOption(FDocuments.path());
  LOption.Seti18nAssigned(true);
  QSettings LRaw(UserStorePath(TsvcOption::KeyPath), QSettings::IniFormat);
  EXPECT_EQ(LRaw.value(QStringLiteral("common/i18nAssigned")).toString(), QStringLiteral("1"));
  EXPECT_TRUE(LOption.i18nAssigned());
  LOption.SetStdDir(1);
  // LRaw was opened before SetStdDir wrote; sync() takes in what has reached the file since.
  LRaw.sync();
  EXPECT_EQ(LRaw.value(QStringLiteral("Std/StdDir")).toString(), QStringLiteral("1"));

  struct TCase {
    const char* Stored;
    bool Expected;
  };
  // Booleans are read as whole numbers: zero is false, any other number such as 7 is true. Words
  // give false without an exception, even "True".
  const TCase LCases[] = {{"0", false}, {"1", true}, {"7", true}, {"True", false}, {"yes", false}};
  for (const TCase& LCase : LCases) {
    Store(TsvcOption::KeyPath, QStringLiteral("common/i18nAssigned"), QString::fromUtf8(LCase.Stored));
    EXPECT_EQ(LOption.i18nAssigned(), LCase.Expected) << LCase.Stored;
  }
  // An integer option is stricter than a boolean one: unreadable text throws and does not fall
  // back to the default of 3.
  Store(TsvcOption::KeyPath, QStringLiteral("Std/MaterialCnt"), QStringLiteral("two"));
  try {
    LOption.MaterialCnt();
    ADD_FAILURE();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("'two' is not a valid integer value"));
  }
}

// The constructor keeps the folder error in StartupError() and does not throw, so defaults and
// paths can still be read even though the folders could not be made.
TEST_F(ServicesTest, FolderFailureLeavesOptionsReadable) {
  // A plain file with the name of the first folder blocks mkpath for every user, root included,
  // which taking away write permission would not do.
  QFile LBlocker(QDir(FDocuments.path()).filePath(QStringLiteral("Corvane")));
  ASSERT_TRUE(LBlocker.open(QIODevice::WriteOnly));  // a file where the folder should go
  LBlocker.close();
  TsvcOption LOption(FDocuments.path());
  EXPECT_FALSE(LOption.StartupError().isEmpty());
  EXPECT_EQ(LOption.MaterialCnt(), 3);
  EXPECT_TRUE(LOption.PDFPath().endsWith(QStringLiteral("Corvane/Tavrin/PDF")));
}

TEST_F(ServicesTest, ShortDatePatterns) {
  struct TCase {
    const char* Pattern;
    const char* Separator;
    const char* Y;
    const char* M;
    const char* D;
    const char* Tail;
  };
  // The separator is whatever stands between the parts, so it may be longer than one character (".
  // "). A mark after the last part, as in "yyyy.MM.dd.", goes to the tail instead.
  const TCase LCases[] = {{"yyyy-MM-dd", "-", "yyyy", "MM", "dd", ""},
                          {"M/d/yyyy", "/", "yyyy", "M", "d", ""},
                          {"yyyy.MM.dd.", ".", "yyyy", "MM", "dd", "."},
                          {"yyyy. MM. dd", ". ", "yyyy", "MM", "dd", ""}};
  // One object takes all the patterns in turn, so each parse must also clear what the last one
  // left: the third case sets the tail to ".", and the fourth expects it empty.
  TsvcI18n LI18n;
  for (const TCase& LCase : LCases) {
    LI18n.ParseShortDateFormat(QString::fromUtf8(LCase.Pattern));
    EXPECT_EQ(LI18n.DateSeparator(), QString::fromUtf8(LCase.Separator)) << LCase.Pattern;
    EXPECT_EQ(LI18n.FmtY(), QString::fromUtf8(LCase.Y)) << LCase.Pattern;
    EXPECT_EQ(LI18n.FmtM(), QString::fromUtf8(LCase.M)) << LCase.Pattern;
    EXPECT_EQ(LI18n.FmtD(), QString::fromUtf8(LCase.D)) << LCase.Pattern;
    EXPECT_EQ(LI18n.TailDateSeparator(), QString::fromUtf8(LCase.Tail)) << LCase.Pattern;
  }
  // A pattern without a separator keeps what was there.
  LI18n.ParseShortDateFormat(QStringLiteral("yyyyMMdd"));
  EXPECT_EQ(LI18n.DateSeparator(), QStringLiteral(". "));
}

TEST_F(ServicesTest, DateOrders) {
  TsvcI18n LI18n;
  LI18n.ParseShortDateFormat(QStringLiteral("M/d/yyyy"));
  // The order moves the parts but keeps their widths and the separator from the parsed pattern.
  // M/d/yyyy put year first gives yyyy/M/d, hence 2019/5/14 without padding; yyyy-MM-dd below
  // gives 2019-05-14.
  EXPECT_EQ(LI18n.FmtToFmtString(dfYYYYMMDD), QStringLiteral("yyyy/M/d"));
  EXPECT_EQ(LI18n.FmtToFmtString(dfMMDDYYYY), QStringLiteral("M/d/yyyy"));
  EXPECT_EQ(LI18n.FmtToFmtString(dfDDMMYYYY), QStringLiteral("d/M/yyyy"));
  const QDate L14May2019(2019, 5, 14);
  EXPECT_EQ(LI18n.FmtedDate(dfYYYYMMDD, L14May2019), QStringLiteral("Year/Month/Day (2019/5/14)"));
  EXPECT_EQ(LI18n.FmtedDate(dfMMDDYYYY, L14May2019), QStringLiteral("Month/Day/Year (5/14/2019)"));
  EXPECT_EQ(LI18n.FmtedDate(dfDDMMYYYY, L14May2019), QStringLiteral("Day/Month/Year (14/5/2019)"));
  LI18n.ParseShortDateFormat(QStringLiteral("yyyy-MM-dd"));
  EXPECT_EQ(LI18n.FmtedDate(dfYYYYMMDD, L14May2019), QStringLiteral("Year-Month-Day (2019-05-14)"));

  // The order follows how the pattern begins, and case counts: "Yyyy" is not taken as year first
  // but gets month first, the same fallback as an empty pattern.
  const QPair<const char*, TDateFmt> LPatterns[] = {
      {"dd.MM.yyyy", dfDDMMYYYY}, {"yyyy-MM-dd", dfYYYYMMDD}, {"M/d/yyyy", dfMMDDYYYY}, {"Yyyy", dfMMDDYYYY}, {"", dfMMDDYYYY}};
  for (const auto& [LPattern, LFmt] : LPatterns) EXPECT_EQ(DateFmtOfPattern(QString::fromUtf8(LPattern)), LFmt) << LPattern;
  EXPECT_EQ(DateFmtToStr(dfMMDDYYYY), QStringLiteral("MMDDYYYY"));
  EXPECT_THROW(IntToDateFmt(3), EAssertionFailed);
  // The stamp pattern is written in capitals, unlike the lower-case ones above, and the time of
  // day is left out.
  EXPECT_EQ(FormatDateStamp(QDateTime(L14May2019, QTime(9, 0)), QStringLiteral("YYYYMMDD")), QStringLiteral("20190514"));
}

TEST_F(ServicesTest, FirstRunDateOrderFollowsTheSystemPattern) {
  TsvcI18n LI18n;  // the system pattern in force is M/d/yyyy
  // Nothing is stored yet, so the index comes from the system pattern; month first is index 1.
  EXPECT_EQ(LI18n.DateFmtIdx(), 1);
  LI18n.SetDateFmtIdx(2);
  EXPECT_EQ(LI18n.DateFmt(), QStringLiteral("DDMMYYYY"));
  // The same object must see this value, so the index is read from the store on each call and not
  // kept from construction.
  Store(TsvcI18n::KeyPath, QStringLiteral("Common/DateFmtIdx"), QStringLiteral("7"));
  EXPECT_EQ(LI18n.DateFmt(), QStringLiteral("MMDDYYYY"));  // out of range: the system's order
}

TEST_F(ServicesTest, LanguagesAndTheDecimalSeparator) {
  TsvcI18n LI18n;
  QStringList LNames;
  for (const TCultureInfo& c : LI18n.Localizer().Cultures()) LNames << c.Name;
  // The order matters, as the positions 0, 1 and 2 are used below and are what CultureIdx()
  // reports.
  EXPECT_EQ(LNames, (QStringList{QStringLiteral("de_DE"), QStringLiteral("en_US"), QStringLiteral("ko_KR")}));
  EXPECT_EQ(LI18n.Culture().Name, QStringLiteral("en_US"));  // the system's language is not shipped here
  // -1 means that no language has been stored, although en_US is in force.
  EXPECT_EQ(LI18n.CultureIdx(), -1);

  // Applying the language already in force writes nothing.
  LI18n.SetCulture(LI18n.Culture());
  EXPECT_FALSE(QFile::exists(UserStorePath(TsvcI18n::KeyPath)));

  const TCultureInfo LGerman = LI18n.Localizer().Cultures()[0];
  EXPECT_EQ(LGerman.NativeLanguageName(), QStringLiteral("Deutsch"));
  LI18n.SetCulture(LGerman);
  EXPECT_EQ(LI18n.CultureIdx(), 0);
  // A language brings its own date separator and pattern, but the decimal separator stays a point.
  // German groups thousands with a point, so that separator has to give way, or the two could not
  // be told apart in a number.
  EXPECT_EQ(FormatSettings().DecimalSeparator, QLatin1Char('.'));  // German would use a comma
  EXPECT_EQ(LI18n.DecimalSeparator(), QLatin1Char('.'));
  EXPECT_NE(FormatSettings().ThousandSeparator, QLatin1Char('.'));
  EXPECT_EQ(FormatSettings().DateSeparator, QLatin1Char('.'));
  EXPECT_EQ(FormatSettings().ShortDateFormat, QStringLiteral("dd.MM.yyyy"));
  EXPECT_EQ(QCoreApplication::translate("TsvcI18n", "Year"), QStringLiteral("Jahr"));

  const TCultureInfo LKorean = LI18n.Localizer().Cultures()[2];
  EXPECT_EQ(LKorean.TwoLetterCountry(), QStringLiteral("KR"));
  LI18n.SetCulture(LKorean);
  EXPECT_EQ(QCoreApplication::translate("TsvcI18n", "Month"), QStringLiteral("월"));

  // The next start applies the stored language.
  TsvcI18n LNext;
  EXPECT_EQ(LNext.Culture().Name, QStringLiteral("ko_KR"));
  // Translations work for the whole process, and TearDown removes just the setting files, so the
  // test itself goes back to English for those that follow.
  LNext.SetCulture(LI18n.Localizer().Cultures()[1]);
}

// A number beyond the shipped languages and a text that is no number both end in en_US without an
// exception. The value is stored before the object is built because the constructor applies the
// language.
TEST_F(ServicesTest, UnknownStoredLanguageFallsBack) {
  Store(TsvcI18n::KeyPath, QStringLiteral("Common/CultureIdx"), QStringLiteral("42"));
  TsvcI18n LI18n;
  EXPECT_EQ(LI18n.Culture().Name, QStringLiteral("en_US"));
  Store(TsvcI18n::KeyPath, QStringLiteral("Common/CultureIdx"), QStringLiteral("x"));
  TsvcI18n LAgain;
  EXPECT_EQ(LAgain.Culture().Name, QStringLiteral("en_US"));
}

// StdResult is static, so no fixture, folder or store is needed. The failing text is compared
// whole, markup included.
TEST(StdResult, Texts) {
  EXPECT_EQ(TsvcI18n::StdResult(true), QStringLiteral("Valid ELISA test run."));
  EXPECT_EQ(TsvcI18n::StdResult(false),
            QStringLiteral("<font color=\"#E90309\"><B>Warning:</B> QC Criteria not met. Refer to the Package "
                           "Insert; \"Quality Control of Test\". ELISA is invalid and must be repeated.</font>"));
}
