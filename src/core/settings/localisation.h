// The user's language and date order: the shipped translations, applying a
// culture (translations, date formats; the decimal separator stays as it was
// at start), the date orders as display texts, and the run validity texts.
#pragma once

#include "core/settings/option_store.h"
#include "core/settings/date_orders.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QTranslator;

struct TCultureInfo {
  QString Name;  // "ko_KR"
  QLocale Locale;
  QString NativeLanguageName() const;  // "한국어"
  QString TwoLetterCountry() const;    // "KR"
  QString FlagResource() const;        // ":/flags/ko_KR.png"
  friend bool operator==(const TCultureInfo& a, const TCultureInfo& b) { return a.Name == b.Name; }
};

// The cultures the translation catalogue "tavrix.i18n" provides, and the
// translators of the one applied.
class TLocalizer {
 public:
  // AWithTranslators false: formats only, no catalogue loaded (for the
  // command's plain analysis, which prints no translated text).
  explicit TLocalizer(bool AWithTranslators = true);
  ~TLocalizer();
  const QList<TCultureInfo>& Cultures() const { return FCultures; }
  int IndexOf(const TCultureInfo& ACulture) const;
  int CurrentIndex() const { return FCurrent; }
  const TCultureInfo& Current() const { return FCultures[FCurrent]; }
  // The shipped culture nearest to ALocale: the same name, else the same
  // language, else English.
  int Nearest(const QLocale& ALocale) const;
  // Installs the culture's translators (Qt's own first, then ours) and sets
  // the program-wide formats from it; every window re-translates.
  void Apply(int AIndex);

 private:
  QList<TCultureInfo> FCultures;
  std::vector<std::unique_ptr<QTranslator>> FTranslators;
  int FCurrent = 0;
  bool FWithTranslators = true;
};

class TsvcI18n : public TRegOption {
 public:
  enum : int { idxCultureIdx = 0, idxDateFmtIdx = 1 };
  static const QString KeyPath;

  // AWithTranslators false: the chosen language's formats without loading
  // its translation catalogue.
  explicit TsvcI18n(bool AWithTranslators = true);

  TLocalizer& Localizer() { return FLocalizer; }
  const TCultureInfo& Culture() const { return FLocalizer.Current(); }
  void SetCulture(const TCultureInfo& AValue);
  int CultureIdx() const { return GetIntOption(idxCultureIdx); }
  void SetCultureIdx(int AValue) { SetIntOption(idxCultureIdx, AValue); }
  int DateFmtIdx() const { return GetIntOption(idxDateFmtIdx); }
  // Stores the chosen date order and shows every date in it from now on.
  void SetDateFmtIdx(int AValue);

  QStringList FmtedDates() const;
  QString FmtedDate(TDateFmt AFmt, const QDate& AToday) const;
  // The stored order's name ("YYYYMMDD"); a stored value outside 0..2 reads
  // as the system's order.
  QString DateFmt() const;
  // Sets the program-wide display date pattern from the chosen order.
  void ApplyDateOrder();
  TDateFmt CurrentDateFmt() const;
  QChar DecimalSeparator() const { return FDecimalSeparator; }

  QString FmtToFmtString(TDateFmt AFmt) const;
  QString FmtToString(TDateFmt AFmt) const;
  static QString StdResult(bool AValid);

  // Reads the separators and the letter runs of a short date pattern; keeps
  // the previous ones when the pattern has no separator.
  void ParseShortDateFormat(const QString& APattern);
  const QString& FmtY() const { return FFmtY; }
  const QString& FmtM() const { return FFmtM; }
  const QString& FmtD() const { return FFmtD; }
  const QString& DateSeparator() const { return FDateSeparator; }
  const QString& TailDateSeparator() const { return FTailDateSeparator; }

 private:
  void AfterCultureChange();
  // Year, month and day in the order AFmt with the current separators.
  QString Arrange(TDateFmt AFmt, const QString& Y, const QString& M, const QString& D) const;

  TLocalizer FLocalizer;
  TDateFmt FSystemDateFmt = dfMMDDYYYY;
  QString FFmtY;
  QString FFmtM;
  QString FFmtD;
  QString FDateSeparator;
  QString FTailDateSeparator;
  QChar FDecimalSeparator;
};
