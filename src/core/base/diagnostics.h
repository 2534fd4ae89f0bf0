// Diagnostic log: a default logger and named category loggers on top of Qt's
// logging. Trace entries (method entry/exit, messages, name/value pairs) are
// debug messages of the logger's category and therefore off unless enabled
// with QT_LOGGING_RULES (for example "TFormulaCalc.debug=true"); error
// entries are critical messages. Where they end up is Qt's default message
// handler unless the embedding program installs another.
#pragma once

#include <QByteArray>
#include <QLoggingCategory>
#include <QString>
#include <QStringList>

#include <memory>

struct TLogColor {
  quint8 Red = 255;
  quint8 Green = 255;
  quint8 Blue = 255;
  friend bool operator==(const TLogColor&, const TLogColor&) = default;
};

class TCodeSiteLogger {
 public:
  explicit TCodeSiteLogger(const QString& ACategory);
  TCodeSiteLogger(const TCodeSiteLogger&) = delete;
  TCodeSiteLogger& operator=(const TCodeSiteLogger&) = delete;

  const QString& Category() const { return FName; }
  const QLoggingCategory& QtCategory() const { return *FCategory; }

  TLogColor BgColor() const { return FBgColor; }
  TLogColor FontColor() const { return FFontColor; }
  void SetColors(TLogColor ABg, TLogColor AFont) {
    FBgColor = ABg;
    FFontColor = AFont;
  }

  // Whether trace entries are written; costly entries are built only then.
  bool TraceEnabled() const { return FCategory->isDebugEnabled(); }

  void EnterMethod(const QString& AMethod) const;
  void ExitMethod(const QString& AMethod) const;
  void ExitMethod(const QString& AMethod, const QString& AResult) const;
  void ExitMethod(const QString& AMethod, bool AResult) const;
  void Send(const QString& AMsg) const;
  void SendNameValue(const QString& AName, const QString& AValue) const;
  void SendError(const QString& AMsg) const;

 private:
  QString FName;
  QByteArray FNameUtf8;  // QLoggingCategory keeps the pointer
  std::unique_ptr<QLoggingCategory> FCategory;
  TLogColor FBgColor{255, 255, 255};
  TLogColor FFontColor{0, 0, 0};
};

// Registry of category loggers keyed by name; owns them until exit.
class TCodeSiteLoggerFactory {
 public:
  // The process-wide default logger (category "tavrix").
  static TCodeSiteLogger& DefaultLogger();

  // A logger under exactly ACategory; the name must not be taken.
  static TCodeSiteLogger& CreateCodeSiteLogger(const QString& ACategory);
  // A logger under ACategory, or "ACategory[n]" for the first free n >= 1.
  static TCodeSiteLogger& CreateCodeSiteLogger(const QString& ACategory, TLogColor ABgColor,
                                               TLogColor AFontColor);
  // The registered logger of that name (colours unchanged), else a new one.
  static TCodeSiteLogger& CreateOrSelectLogger(const QString& ACategory, TLogColor ABgColor,
                                               TLogColor AFontColor);

  static TCodeSiteLogger* Find(const QString& ACategory);
  static QStringList Categories();
};

// Gives an object its own logger; falls back to the default logger.
class ICodeSiteLog {
 public:
  virtual ~ICodeSiteLog() = default;
  virtual TCodeSiteLogger& Log() const = 0;
  virtual void SetLog(TCodeSiteLogger* ALogger) = 0;
};

class TCodeSiteLogClass : public ICodeSiteLog {
 public:
  TCodeSiteLogger& Log() const override {
    return FLogger ? *FLogger : TCodeSiteLoggerFactory::DefaultLogger();
  }
  void SetLog(TCodeSiteLogger* ALogger) override { FLogger = ALogger; }

 private:
  TCodeSiteLogger* FLogger = nullptr;
};

// Shorthand for the default logger.
inline TCodeSiteLogger& CodeSite() { return TCodeSiteLoggerFactory::DefaultLogger(); }
