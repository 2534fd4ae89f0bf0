/*
 * Builds the four model objects once, hands them out by reference, holds the pointers to the
 * option and localisation services, and reads version numbers out of program files. The model
 * accessors go through Models(), so the first one called builds everything if InitializeModels has
 * not run. The two services come from outside: SetServices must have run before GetOption or
 * GetI18n, which otherwise throw std::logic_error.
 */
#include "core/services.h"

#include "core/calc/subjects.h"
#include "core/calc/standards.h"
#include "core/plate/plate.h"
#include "tavrix_version.h"

#include <QCoreApplication>
#include <QFile>

#include <cctype>
#include <memory>

namespace {

// The version block every program file built from this source carries; the
// version of another file is read from its copy of it.
#if defined(__GNUC__)
__attribute__((used))
#endif
const char VersionBlock[] = "TAVRIX-FILE-VERSION=" TAVRIX_VERSION_STRING;

struct TModels {
  TServiceRegistry Registry;
  std::unique_ptr<TRawdataContainer> Rawdata;
  std::unique_ptr<TRawdataFormater> Formater;
  std::unique_ptr<TStdCalc> StdCalc;
  std::unique_ptr<TMtrlCalculator> MtrlCalc;
};

TModels& Models() {
  // The constructors of the four objects must not call the accessors below: that would enter
  // Models() again while its static is still being initialised.
  static TModels LModels = [] {
    TModels m;
    m.Rawdata = std::make_unique<TRawdataContainer>();
    m.Formater = std::make_unique<TRawdataFormater>();
    m.StdCalc = std::make_unique<TStdCalc>();
    m.MtrlCalc = std::make_unique<TMtrlCalculator>();
    m.Registry.RegisterInstance(m.Rawdata.get());
    m.Registry.RegisterInstance(m.Formater.get());
    m.Registry.RegisterInstance(m.StdCalc.get());
    m.Registry.RegisterInstance(m.MtrlCalc.get());
    m.Registry.Seal();
    // The objects live on the heap, so the pointers in the registry stay valid when m is moved
    // out.
    return m;
  }();
  return LModels;
}

TsvcOption* GOption = nullptr;
TsvcI18n* GI18n = nullptr;

}  // namespace

void InitializeModels() { (void)Models(); }

TRawdataContainer& GetRawdata() { return Models().Registry.Resolve<TRawdataContainer>(); }
TRawdataFormater& GetRawdataFormater() { return Models().Registry.Resolve<TRawdataFormater>(); }
TStdCalc& GetStdCalc() { return Models().Registry.Resolve<TStdCalc>(); }
TMtrlCalculator& GetMtrlCalculator() { return Models().Registry.Resolve<TMtrlCalculator>(); }

void SetServices(TsvcOption* AOption, TsvcI18n* AI18n) {
  GOption = AOption;
  GI18n = AI18n;
}

TsvcOption& GetOption() {
  if (!GOption) throw std::logic_error("The option service does not exist yet");
  return *GOption;
}

TsvcI18n& GetI18n() {
  if (!GI18n) throw std::logic_error("The localisation service does not exist yet");
  return *GI18n;
}

bool HasServices() { return GOption && GI18n; }

QString GetExeFileVersion(const QString& AFileName) {
  if (AFileName.isEmpty()) {
    const char* LBlock = VersionBlock;  // keeps the block in the program file
    // sizeof counts the closing zero of the literal: 21 - 1 = 20 skips exactly the marker.
    return QString::fromLatin1(LBlock + sizeof("TAVRIX-FILE-VERSION=") - 1);
  }
  QFile LFile(AFileName);
  if (!LFile.open(QIODevice::ReadOnly)) return {};
  constexpr qint64 LMaxSize = 512LL * 1024 * 1024;
  if (LFile.size() > LMaxSize) return {};
  const QByteArray LData = LFile.readAll();
  const QByteArray LMarker("TAVRIX-FILE-VERSION=");
  // The marker also appears where this function looks for it; the block is
  // the copy followed by a version number.
  for (qsizetype LPos = LData.indexOf(LMarker); LPos >= 0; LPos = LData.indexOf(LMarker, LPos + 1)) {
    qsizetype i = LPos + LMarker.size();
    qsizetype j = i;
    // The cast is needed because std::isdigit is undefined for negative char values.
    while (j < LData.size() && j - i < 32 && (std::isdigit(static_cast<unsigned char>(LData[j])) || LData[j] == '.'))
      ++j;
    if (j > i && j < LData.size() && LData[j] == '\0') return QString::fromLatin1(LData.mid(i, j - i));
  }
  return {};
}
