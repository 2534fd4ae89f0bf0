// The program's settings and its working folders under the user's documents
// folder: Corvane/Tavrin with "Format", "PDF" and "Save".
#pragma once

#include "core/lis/hl7_message.h"
#include "core/history/store_config.h"
#include "core/settings/option_store.h"

#include <QString>

class TsvcOption : public TRegOption {
 public:
  // The option indexes; StdDir, Mtrl2Dir and Mtrl3Dir are consecutive.
  enum : int {
    idxI18nAssigned = 0,
    idxMaterialCnt = 256,
    idxStdDir = 261,
    idxMtrl2Dir = 262,
    idxMtrl3Dir = 263,
    idxMtrl4Dir = 264,
    idxLoadFmtPath = 512,
    idxSaveFmtPath = 513,
    idxPDFPath = 514,
    idxOpenDataPath = 515,
    idxExportDataPath = 516,
    idxImportPath = 517,
    // Results to the laboratory information system. Nothing secret is kept
    // here: a folder, a host and the laboratory's codes.
    idxLisDelivery = 768,
    idxLisFolder = 769,
    idxLisHost = 770,
    idxLisPort = 771,
    idxLisTimeoutSeconds = 772,
    idxLisSendingApplication = 773,
    idxLisSendingFacility = 774,
    idxLisReceivingApplication = 775,
    idxLisReceivingFacility = 776,
    idxLisCodes = 777,  // code, text and coding system of each THl7CodeSlot, in slot order
  };
  // How the results reach the laboratory information system.
  enum TLisDelivery : int { ldFolder = 0, ldMllp = 1 };
  static const QString KeyPath;

  // ADocuments: the user's documents folder (empty: ask the system).
  // AMakeFolders: make the working folders when missing (the command reads
  // settings without making anything).
  explicit TsvcOption(const QString& ADocuments = QString(), bool AMakeFolders = true);

  bool i18nAssigned() const { return GetBoolOption(idxI18nAssigned); }
  void Seti18nAssigned(bool AValue) { SetBoolOption(idxI18nAssigned, AValue); }
  int MaterialCnt() const { return GetIntOption(idxMaterialCnt); }
  void SetMaterialCnt(int AValue) { SetIntOption(idxMaterialCnt, AValue); }
  int StdDir() const { return GetIntOption(idxStdDir); }
  void SetStdDir(int AValue) { SetIntOption(idxStdDir, AValue); }
  int Mtrl2Dir() const { return GetIntOption(idxMtrl2Dir); }
  void SetMtrl2Dir(int AValue) { SetIntOption(idxMtrl2Dir, AValue); }
  int Mtrl3Dir() const { return GetIntOption(idxMtrl3Dir); }
  void SetMtrl3Dir(int AValue) { SetIntOption(idxMtrl3Dir, AValue); }
  int Mtrl4Dir() const { return GetIntOption(idxMtrl4Dir); }
  void SetMtrl4Dir(int AValue) { SetIntOption(idxMtrl4Dir, AValue); }
  QString LoadFmtPath() const { return GetStrOption(idxLoadFmtPath); }
  void SetLoadFmtPath(const QString& AValue) { SetStrOption(idxLoadFmtPath, AValue); }
  QString SaveFmtPath() const { return GetStrOption(idxSaveFmtPath); }
  void SetSaveFmtPath(const QString& AValue) { SetStrOption(idxSaveFmtPath, AValue); }
  QString PDFPath() const { return GetStrOption(idxPDFPath); }
  QString OpenDataPath() const { return GetStrOption(idxOpenDataPath); }
  void SetOpenDataPath(const QString& AValue) { SetStrOption(idxOpenDataPath, AValue); }
  QString ExportDataPath() const { return GetStrOption(idxExportDataPath); }
  void SetExportDataPath(const QString& AValue) { SetStrOption(idxExportDataPath, AValue); }
  QString ImportPath() const { return GetStrOption(idxImportPath); }
  void SetImportPath(const QString& AValue) { SetStrOption(idxImportPath, AValue); }

  TLisDelivery LisDelivery() const { return GetIntOption(idxLisDelivery) == ldMllp ? ldMllp : ldFolder; }
  void SetLisDelivery(TLisDelivery AValue) { SetIntOption(idxLisDelivery, AValue); }
  // Where and how the result messages go, and the laboratory's codes.
  THl7Settings Hl7Settings() const;
  void SetHl7Settings(const THl7Settings& AValue);

  // The run history: where it is kept, and how many valid runs of a kit
  // batch its QC targets are taken from (20 unless set; 2 to 200).
  TStoreConfig HistoryStore() const;
  void SetHistoryStore(const TStoreConfig& AConfig);
  int QcBaselineRuns() const;
  void SetQcBaselineRuns(int AValue);
  // The folder (a server share, say) where each release's audit entry is
  // anchored outside the store; empty: none.
  QString AnchorFolder() const { return GetStrOption(HistoryIdx(8)); }
  void SetAnchorFolder(const QString& AFolder) { SetStrOption(HistoryIdx(8), AFolder); }

  const QString& DataPath() const { return FDataPath; }
  // What went wrong while the working folders were set up; empty when nothing.
  const QString& StartupError() const { return FStartupError; }

 private:
  QString FPath;
  QString FFmtPath;
  QString FPdfPath;
  QString FDataPath;
  QString FStartupError;
  // The history's section number, whatever place it was added at.
  int FHistorySection = 0;
  int HistoryIdx(int AKey) const { return FHistorySection << 8 | AKey; }
};

// The coded values a laboratory maps to its own, in the order the options
// list them.
enum THl7CodeSlot : int {
  hcService,
  hcInterpretation,
  hcTBAgNil,
  hcMitogenNil,
  hcNil,
  hcPositive,
  hcNegative,
  hcIndeterminate,
  hcTB1Nil,  // the kits with two antigen tubes
  hcTB2Nil,
  hcCount
};
THl7Code& Hl7CodeOf(THl7Settings& ASettings, THl7CodeSlot ASlot);
const THl7Code& Hl7CodeOf(const THl7Settings& ASettings, THl7CodeSlot ASlot);
