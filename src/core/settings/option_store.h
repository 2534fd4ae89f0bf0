// Option stores: settings addressed by a numeric index (section number in
// bits 8-15, key position in bits 0-7), kept as named text values per
// section in the current user's store. Every read goes to the store and every
// write is stored at once.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>

class QSettings;

using TNameDefaults = QList<QPair<QString, QString>>;

class TOptionIndexer {
 public:
  // Returns the section's number (bits 8-15 of its options' indexes).
  int Add(const QString& ASection, const TNameDefaults& ANameDefault);
  QString GetSection(int AIdx) const;
  QString GetName(int AIdx) const;
  QString GetDefault(int AIdx) const;

 private:
  const QPair<QString, QString>& Pair(int AIdx) const;
  QStringList FSections;
  std::map<QString, TNameDefaults> FSecNameDefaults;
};

// The per-user store for a key path such as "Corvane/tavrix/option": the
// registry key under HKEY_CURRENT_USER on Windows, an INI file under the
// user's configuration folder elsewhere.
std::unique_ptr<QSettings> OpenUserStore(const QString& AKeyPath);
// Where the store of AKeyPath lives (a file path, or the registry key).
QString UserStorePath(const QString& AKeyPath);

class TRegOption {
 public:
  explicit TRegOption(const QString& AKeyPath);
  virtual ~TRegOption();

  int GetIntOption(int AIdx) const;
  void SetIntOption(int AIdx, int AValue);
  QString GetStrOption(int AIdx) const;
  void SetStrOption(int AIdx, const QString& AValue);
  bool GetBoolOption(int AIdx) const;
  void SetBoolOption(int AIdx, bool AValue);
  int AddSection(const QString& ASection, const TNameDefaults& ANameDefault);

 private:
  QString Key(int AIdx) const;
  // The stored text, or the default when the value is absent.
  QString Read(int AIdx, bool* AStored = nullptr) const;
  void Write(int AIdx, const QString& AValue);

  std::unique_ptr<QSettings> FReg;
  TOptionIndexer FIdx;
};

// "True"/"False" and numbers as a boolean word, as defaults are written.
bool StrToBoolDefault(const QString& AText);
