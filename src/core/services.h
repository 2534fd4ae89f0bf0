// Shared objects of the process and the program's version.
//
// The four model objects live in a type-keyed registry created on first use
// and sealed at once; every part reaches them only through the accessors.
#pragma once

#include <QString>

#include <any>
#include <map>
#include <stdexcept>
#include <typeindex>

class TRawdataContainer;
class TRawdataFormater;
class TStdCalc;
class TMtrlCalculator;
class TsvcOption;
class TsvcI18n;

// A registry of ready-made instances keyed by their class.
class TServiceRegistry {
 public:
  template <typename T>
  void RegisterInstance(T* AInstance) {
    if (FSealed) throw std::logic_error("The service registry is sealed");
    FItems[std::type_index(typeid(T))] = AInstance;
  }
  void Seal() { FSealed = true; }
  template <typename T>
  T& Resolve() const {
    const auto LIt = FItems.find(std::type_index(typeid(T)));
    if (LIt == FItems.end()) throw std::logic_error("No service registered for this class");
    return *std::any_cast<T*>(LIt->second);
  }

 private:
  std::map<std::type_index, std::any> FItems;
  bool FSealed = false;
};

// Creates the four model objects (container, formatter, standard calculator,
// subject calculator) and seals the registry; later calls do nothing.
void InitializeModels();

TRawdataContainer& GetRawdata();
TRawdataFormater& GetRawdataFormater();
TStdCalc& GetStdCalc();
TMtrlCalculator& GetMtrlCalculator();

// The two services, owned by the application object and handed over here at
// start-up (and by tests).
void SetServices(TsvcOption* AOption, TsvcI18n* AI18n);
TsvcOption& GetOption();
TsvcI18n& GetI18n();
bool HasServices();

// The file version of AFileName ("1.1.5.62"), of the running program when the
// name is empty; empty for a file that does not exist or carries no version.
QString GetExeFileVersion(const QString& AFileName = QString());
