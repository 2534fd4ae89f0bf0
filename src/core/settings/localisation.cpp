/*
 * Applies the user's language and derives the program-wide number and date formats from it.
 * TLocalizer holds the sorted list of shipped cultures and the translators of the applied one;
 * TsvcI18n stores the choice and keeps the date order and decimal separator through a change. A
 * change runs in a fixed order: TLocalizer::Apply replaces the shared FormatSettings() from the
 * culture, then AfterCultureChange corrects the separators, parses the short date pattern and sets
 * the display format.
 */
#include "core/settings/localisation.h"

#include "core/base/diagnostics.h"
#include "core/base/errors.h"
#include "core/base/format_settings.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

const QString TsvcI18n::KeyPath = QStringLiteral("Corvane/tavrix/i18n");

namespace {

bool IsPatternLetter(QChar c) {
  return c == QLatin1Char('y') || c == QLatin1Char('M') || c == QLatin1Char('d');
}

// The shipped catalogues, by culture name, in a stable order.
QStringList ShippedCultures() {
  // The build names the catalogues it embeds: listing the resource folder
  // would cost more than the rest of a plain analysis by the command.
  QStringList LNames = QString::fromLatin1(TAVRIX_SHIPPED_CULTURES).split(QLatin1Char(','), Qt::SkipEmptyParts);
  if (!LNames.contains(QStringLiteral("en_US"))) LNames << QStringLiteral("en_US");  // the source language
  // CultureIdx in the store is a position in this list, so adding or removing a catalogue can
  // change which language a stored number means.
  LNames.sort();
  return LNames;
}

}  // namespace

QString TCultureInfo::NativeLanguageName() const {
  QString LName = Locale.nativeLanguageName();
  if (!LName.isEmpty()) LName[0] = LName[0].toUpper();
  return LName;
}

QString TCultureInfo::TwoLetterCountry() const { return Name.section(QLatin1Char('_'), 1, 1); }

QString TCultureInfo::FlagResource() const { return QStringLiteral(":/flags/%1.png").arg(Name); }

TLocalizer::TLocalizer(bool AWithTranslators) : FWithTranslators(AWithTranslators) {
  for (const QString& LName : ShippedCultures()) FCultures << TCultureInfo{LName, QLocale(LName)};
  FCurrent = Nearest(QLocale(QStringLiteral("en_US")));
}

TLocalizer::~TLocalizer() {
  // Qt keeps bare pointers to installed translators, so they are taken out before the list frees
  // them.
  for (auto& LTranslator : FTranslators) QCoreApplication::removeTranslator(LTranslator.get());
}

int TLocalizer::IndexOf(const TCultureInfo& ACulture) const { return static_cast<int>(FCultures.indexOf(ACulture)); }

// Three passes, from the closest match to the last resort: for de_AT with only de_DE shipped, the
// second one finds German. Among several cultures of one language the first in sorted order wins.
// ShippedCultures puts en_US in the list, so the third pass has something to find.
int TLocalizer::Nearest(const QLocale& ALocale) const {
  for (int i = 0; i < FCultures.size(); ++i)
    if (FCultures[i].Name == ALocale.name()) return i;
  for (int i = 0; i < FCultures.size(); ++i)
    if (FCultures[i].Locale.language() == ALocale.language()) return i;
  for (int i = 0; i < FCultures.size(); ++i)
    if (FCultures[i].Name == QLatin1String("en_US")) return i;
  return 0;
}

void TLocalizer::Apply(int AIndex) {
  if (AIndex < 0 || AIndex >= FCultures.size())
    throw EListError(QStringLiteral("Culture %1 is not one of the %2 shipped").arg(AIndex).arg(FCultures.size()));
  const TCultureInfo& LCulture = FCultures[AIndex];
  for (auto& LTranslator : FTranslators) QCoreApplication::removeTranslator(LTranslator.get());
  FTranslators.clear();
  const QString LLanguage = LCulture.Name.section(QLatin1Char('_'), 0, 0);
  auto LQt = std::make_unique<QTranslator>();
  // English needs no Qt catalogue, as Qt's own source texts are English. For ko_KR the file is
  // qtbase_ko.
  if (FWithTranslators && LLanguage != QLatin1String("en") &&
      LQt->load(QStringLiteral("qtbase_") + LLanguage, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    FTranslators.push_back(std::move(LQt));
  // Qt asks the translator installed last first, so a text found in both catalogues comes from
  // this one.
  auto LOwn = std::make_unique<QTranslator>();
  if (FWithTranslators && LOwn->load(QStringLiteral(":/i18n/tavrix_") + LCulture.Name))
    FTranslators.push_back(std::move(LOwn));
  if (QCoreApplication::instance())
    for (auto& LTranslator : FTranslators) QCoreApplication::installTranslator(LTranslator.get());
  QLocale::setDefault(LCulture.Locale);
  const QChar LDecimal = FormatSettings().DecimalSeparator;
  FormatSettings() = TFormatSettings::FromLocale(LCulture.Locale);
  FormatSettings().DecimalSeparator = LDecimal;
  FCurrent = AIndex;
}

TsvcI18n::TsvcI18n(bool AWithTranslators) : TRegOption(KeyPath), FLocalizer(AWithTranslators) {
  // Both values must be taken before Apply below overwrites FormatSettings() with the chosen
  // culture's formats.
  FDecimalSeparator = FormatSettings().DecimalSeparator;
  FSystemDateFmt = DateFmtOfPattern(FormatSettings().ShortDateFormat);
  AddSection(QStringLiteral("Common"), {{QStringLiteral("CultureIdx"), QStringLiteral("-1")},
                                        {QStringLiteral("DateFmtIdx"), QString::number(FSystemDateFmt)}});
  // -1 stands for no stored choice; a failed read leaves it in place.
  int LStored = -1;
  try {
    LStored = CultureIdx();
  } catch (const EAbstractException& e) {
    CodeSite().SendError(QStringLiteral("The stored language cannot be read: %1").arg(e.Message()));
  }
  int LIndex = LStored;
  if (LStored < -1 || LStored >= FLocalizer.Cultures().size()) {
    CodeSite().SendError(QStringLiteral("The stored language %1 is not shipped; the default applies").arg(LStored));
    LIndex = -1;
  }
  // Without a stored choice the language follows the system's, where shipped.
  FLocalizer.Apply(LIndex >= 0 ? LIndex : FLocalizer.Nearest(QLocale::system()));
  AfterCultureChange();
}

void TsvcI18n::SetCulture(const TCultureInfo& AValue) {
  const int LIndex = FLocalizer.IndexOf(AValue);
  if (LIndex < 0) throw EListError(QStringLiteral("The language %1 is not shipped").arg(AValue.Name));
  // Choosing the current language writes nothing, so a stored -1 goes on following the system.
  if (LIndex == FLocalizer.CurrentIndex()) return;
  FLocalizer.Apply(LIndex);
  SetCultureIdx(LIndex);
  AfterCultureChange();
}

// Runs after Apply, whose formats it corrects. If the decimal separator is ',' and the culture
// also groups with ',', the grouping becomes '.'; a clash on another character makes it ','.
void TsvcI18n::AfterCultureChange() {
  FormatSettings().DecimalSeparator = FDecimalSeparator;
  // The grouping separator must not be the decimal one.
  if (FormatSettings().ThousandSeparator == FDecimalSeparator)
    FormatSettings().ThousandSeparator = FDecimalSeparator == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
  ParseShortDateFormat(FormatSettings().ShortDateFormat);
  ApplyDateOrder();
}

void TsvcI18n::SetDateFmtIdx(int AValue) {
  // The value is stored as given; CurrentDateFmt replaces one outside 0..2 by the system's order.
  SetIntOption(idxDateFmtIdx, AValue);
  ApplyDateOrder();
}

// Works from FormatSettings().DateSeparator, not from the parsed FDateSeparator: day first with
// '.' gives "dd.MM.yyyy" and the label "DD.MM.YYYY".
void TsvcI18n::ApplyDateOrder() {
  const TDateFmt LOrder = CurrentDateFmt();
  const QChar s = FormatSettings().DateSeparator.isNull() ? QLatin1Char('/') : FormatSettings().DateSeparator;
  const auto LArrange = [&](const QString& Y, const QString& M, const QString& D) {
    switch (LOrder) {
      case dfYYYYMMDD: return Y + s + M + s + D;
      case dfMMDDYYYY: return M + s + D + s + Y;
      case dfDDMMYYYY: break;
    }
    return D + s + M + s + Y;
  };
  FormatSettings().DisplayDateFormat = LArrange(QStringLiteral("yyyy"), QStringLiteral("MM"), QStringLiteral("dd"));
  FormatSettings().DisplayDateLabel = LArrange(QStringLiteral("YYYY"), QStringLiteral("MM"), QStringLiteral("DD"));
}

void TsvcI18n::ParseShortDateFormat(const QString& APattern) {
  int p = -1;
  int L = 0;
  // Finds the first run of characters between the letters: in "yyyy. M. d." p becomes 4 and L
  // becomes 2, then the M ends the loop, so the separator is ". ".
  for (int i = 0; i < APattern.size(); ++i) {
    const QChar c = APattern.at(i);
    if (IsPatternLetter(c)) {
      if (p > 0) break;
      continue;
    }
    if (p < 0) {
      p = i;
      L = 1;
    } else if (c != APattern.at(p)) {
      ++L;
    }
  }
  if (p < 0) return;
  FDateSeparator = APattern.mid(p, L);
  FFmtY.clear();
  FFmtM.clear();
  FFmtD.clear();
  for (const QChar c : APattern) {
    if (c == QLatin1Char('y')) FFmtY += c;
    if (c == QLatin1Char('M')) FFmtM += c;
    if (c == QLatin1Char('d')) FFmtD += c;
  }
  // Arrange appends the tail in every order, so a pattern that closes with the separator keeps
  // closing with it.
  FTailDateSeparator = APattern.endsWith(FDateSeparator) ? FDateSeparator : QString();
}

QString TsvcI18n::Arrange(TDateFmt AFmt, const QString& Y, const QString& M, const QString& D) const {
  const QString& s = FDateSeparator;
  switch (AFmt) {
    case dfYYYYMMDD: return Y + s + M + s + D + FTailDateSeparator;
    case dfMMDDYYYY: return M + s + D + s + Y + FTailDateSeparator;
    case dfDDMMYYYY: return D + s + M + s + Y + FTailDateSeparator;
  }
  return {};
}

QString TsvcI18n::FmtToFmtString(TDateFmt AFmt) const { return Arrange(AFmt, FFmtY, FFmtM, FFmtD); }

QString TsvcI18n::FmtToString(TDateFmt AFmt) const {
  return Arrange(AFmt, QCoreApplication::translate("TsvcI18n", "Year"), QCoreApplication::translate("TsvcI18n", "Month"),
                 QCoreApplication::translate("TsvcI18n", "Day"));
}

QString TsvcI18n::FmtedDate(TDateFmt AFmt, const QDate& AToday) const {
  const QString LPattern = FmtToFmtString(AFmt);
  // The pattern is empty as long as no short date pattern with a separator has been parsed; the
  // plain text date then stands in.
  const QString LDate = LPattern.isEmpty() ? QDateTime(AToday, QTime::currentTime()).toString(Qt::TextDate)
                                           : AToday.toString(LPattern);
  return FmtToString(AFmt) + QStringLiteral(" (") + LDate + QLatin1Char(')');
}

QStringList TsvcI18n::FmtedDates() const {
  const QDate LToday = QDate::currentDate();
  // The order matches the TDateFmt values, so a position in this list can serve as DateFmtIdx.
  return {FmtedDate(dfYYYYMMDD, LToday), FmtedDate(dfMMDDYYYY, LToday), FmtedDate(dfDDMMYYYY, LToday)};
}

QString TsvcI18n::DateFmt() const { return DateFmtToStr(CurrentDateFmt()); }

// Falls back to the system's order in two cases, a failed read and a number outside 0..2, so that
// the assertion in IntToDateFmt holds.
TDateFmt TsvcI18n::CurrentDateFmt() const {
  int LIdx = static_cast<int>(FSystemDateFmt);
  try {
    LIdx = DateFmtIdx();
  } catch (const EAbstractException& e) {
    CodeSite().SendError(e.Message());
  }
  if (LIdx < 0 || LIdx > 2) {
    CodeSite().SendError(QStringLiteral("The stored date order %1 is not one of 0..2; the system's applies").arg(LIdx));
    LIdx = static_cast<int>(FSystemDateFmt);
  }
  return IntToDateFmt(LIdx);
}

QString TsvcI18n::StdResult(bool AValid) {
  // Read on screen and in the report only, so in the user's language; the
  // exports say "Yes" or "No" under "Valid Test" in every language.
  if (AValid) return QCoreApplication::translate("TsvcI18n", "Valid ELISA test run.");
  // The result is markup, so whatever shows it has to treat it as rich text.
  return QStringLiteral("<font color=\"#E90309\">%1</font>")
      .arg(QCoreApplication::translate(
          "TsvcI18n",
          "<B>Warning:</B> QC Criteria not met. Refer to the Package Insert; \"Quality "
          "Control of Test\". ELISA is invalid and must be repeated."));
}
