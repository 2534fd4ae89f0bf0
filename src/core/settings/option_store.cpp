/*
 * Maps numeric option indexes to named text values and keeps them in a QSettings store of the
 * current user. TOptionIndexer turns an index into section, name and default; TRegOption builds
 * the store key from them and does its reading and writing in Read and Write, on which the typed
 * getters and setters rest. Sections must be added before their options are used, since an index
 * without a section or key throws EListError.
 */
#include "core/settings/option_store.h"

#include "core/base/errors.h"
#include "core/base/format_settings.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace {

constexpr int SectionShift = 8;
constexpr int KeyMask = 0xFF;

}  // namespace

int TOptionIndexer::Add(const QString& ASection, const TNameDefaults& ANameDefault) {
  TAV_ASSERT(!FSections.contains(ASection), QStringLiteral("The %1 is alreay exists").arg(ASection));
  // Both limits come from the 8 bits each number has in an index: sections and keys run from 0 to
  // 255.
  TAV_ASSERT(FSections.size() < 256 && ANameDefault.size() <= 256, QStringLiteral("Too many option sections or keys"));
  FSections << ASection;
  FSecNameDefaults[ASection] = ANameDefault;
  return static_cast<int>(FSections.size()) - 1;
}

QString TOptionIndexer::GetSection(int AIdx) const {
  // Index 770 is 3 * 256 + 2, so section 3 and key 2.
  const int LSection = (AIdx >> SectionShift) & KeyMask;
  if (AIdx < 0 || LSection >= FSections.size())
    throw EListError(QStringLiteral("Option index %1 names no section").arg(AIdx));
  return FSections[LSection];
}

// The reference points into FSecNameDefaults and stays valid when Add inserts further sections, as
// a std::map does not move its entries.
const QPair<QString, QString>& TOptionIndexer::Pair(int AIdx) const {
  const TNameDefaults& LPairs = FSecNameDefaults.at(GetSection(AIdx));
  const int LKey = AIdx & KeyMask;
  if (LKey >= LPairs.size()) throw EListError(QStringLiteral("Option index %1 names no key").arg(AIdx));
  return LPairs[LKey];
}

QString TOptionIndexer::GetName(int AIdx) const { return Pair(AIdx).first; }
QString TOptionIndexer::GetDefault(int AIdx) const { return Pair(AIdx).second; }

QString UserStorePath(const QString& AKeyPath) {
#if defined(Q_OS_WIN)
  return QStringLiteral("HKEY_CURRENT_USER\\") + QString(AKeyPath).replace(QLatin1Char('/'), QLatin1Char('\\'));
#else
  return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
      .filePath(AKeyPath + QStringLiteral(".ini"));
#endif
}

std::unique_ptr<QSettings> OpenUserStore(const QString& AKeyPath) {
#if defined(Q_OS_WIN)
  return std::make_unique<QSettings>(UserStorePath(AKeyPath), QSettings::NativeFormat);
#else
  return std::make_unique<QSettings>(UserStorePath(AKeyPath), QSettings::IniFormat);
#endif
}

bool StrToBoolDefault(const QString& AText) {
  const QString LText = AText.trimmed();
  if (LText.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
  if (LText.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
  int LValue = 0;
  return TryStrToInt(LText, LValue) && LValue != 0;
}

TRegOption::TRegOption(const QString& AKeyPath) : FReg(OpenUserStore(AKeyPath)) {}

// Defined here because the unique_ptr needs the complete QSettings type, which the header only
// declares forward.
TRegOption::~TRegOption() = default;

int TRegOption::AddSection(const QString& ASection, const TNameDefaults& ANameDefault) {
  return FIdx.Add(ASection, ANameDefault);
}

// The slash makes the section a QSettings group.
QString TRegOption::Key(int AIdx) const { return FIdx.GetSection(AIdx) + QLatin1Char('/') + FIdx.GetName(AIdx); }

QString TRegOption::Read(int AIdx, bool* AStored) const {
  FReg->sync();  // another copy of the program may have written meanwhile
  const QString LKey = Key(AIdx);
  const bool LStored = FReg->contains(LKey);
  if (AStored) *AStored = LStored;
  // A value stored as empty text counts as stored and hides the default.
  return LStored ? FReg->value(LKey).toString() : FIdx.GetDefault(AIdx);
}

void TRegOption::Write(int AIdx, const QString& AValue) {
  FReg->setValue(Key(AIdx), AValue);
  // setValue alone only changes the copy in memory; sync brings write errors into status().
  FReg->sync();
  if (FReg->status() != QSettings::NoError)
    throw EFileError(QStringLiteral("The setting %1 could not be stored in %2").arg(Key(AIdx), FReg->fileName()));
}

// The default covers an absent value only; stored text reaches StrToInt as it is.
int TRegOption::GetIntOption(int AIdx) const { return StrToInt(Read(AIdx)); }
void TRegOption::SetIntOption(int AIdx, int AValue) { Write(AIdx, QString::number(AValue)); }
QString TRegOption::GetStrOption(int AIdx) const { return Read(AIdx); }
void TRegOption::SetStrOption(int AIdx, const QString& AValue) { Write(AIdx, AValue); }

bool TRegOption::GetBoolOption(int AIdx) const {
  bool LStored = false;
  const QString LText = Read(AIdx, &LStored);
  int LValue = 0;
  // Stored values count as numbers only, the form SetBoolOption writes; other text gives the
  // default.
  if (LStored && TryStrToInt(LText, LValue)) return LValue != 0;
  return StrToBoolDefault(FIdx.GetDefault(AIdx));
}

void TRegOption::SetBoolOption(int AIdx, bool AValue) {
  Write(AIdx, AValue ? QStringLiteral("1") : QStringLiteral("0"));
}
