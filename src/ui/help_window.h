// The operator's manual: one window with its contents, index and full-text
// search (Qt Help), in the program's language, and F1 opening it at the page
// of the window or dialog in front.
//
// The manuals are compiled at build time (manual/, qhelpgenerator) into one
// tavrix_<language>.qch each and installed into share/tavrix/help. The
// window reads them through a collection of its own in the user's cache
// folder, which also holds the search index: the installed files are never
// written to.
#pragma once

#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QWidget>

class QHelpEngine;
class QLineEdit;
class QSplitter;
class QTabWidget;

// Shows the pages of a help engine; links inside the manual stay in it.
class THelpBrowser : public QTextBrowser {
  Q_OBJECT
 public:
  THelpBrowser(QHelpEngine* AEngine, QWidget* AParent);
  QVariant loadResource(int AType, const QUrl& AName) override;

 private:
  QHelpEngine* FEngine;
};

class TvHelp : public QWidget {
  Q_OBJECT
 public:
  // The folder of the compiled manuals: share/tavrix/help beside the
  // program's bin folder when installed, help/ beside the program in the
  // build tree. SetFolder picks another (the tests).
  static QString Folder();
  static void SetFolder(const QString& AFolder);
  // The manual's language for the program's: "en", "ko" or "de"; English
  // where the language's manual is missing.
  static QString Language();
  // The page of the manual for AWidget ("plate.html", "lis.html#outcomes"):
  // that of the nearest view or window it lies in that has one.
  static QString PageFor(const QWidget* AWidget);
  // Gives AWidget a page of its own, in place of its class's.
  static void SetPage(QWidget* AWidget, const QString& APage);
  // Opens the manual at APage, in the program's language: the one help
  // window, brought to the front. Null when no manual is installed (the
  // user is told).
  static TvHelp* Show(const QString& APage, QWidget* AFrom = nullptr);
  // F1 anywhere in the program: the manual at the page of the window,
  // dialog or view that has the focus.
  static void InstallContextHelp();
  // The help window now open, if any.
  static TvHelp* Current();

  QHelpEngine* Engine() const { return FEngine; }
  QUrl Source() const;
  QTabWidget* Sides() const { return FSides; }
  THelpBrowser* Browser() const { return FBrowser; }
  // Searches the manual for AText and shows the hits on the search side.
  void Search(const QString& AText);
  // True once the search index of this manual is made.
  bool Indexed() const { return FIndexed; }

 Q_SIGNALS:
  void IndexReady();

 protected:
  void changeEvent(QEvent* AEvent) override;

 private:
  TvHelp(const QString& ALanguage, const QString& ACollection);
  void Open(const QString& APage);
  void Retranslate();
  QString FLanguage;
  QHelpEngine* FEngine;
  QTabWidget* FSides;
  QLineEdit* FIndexFilter;
  THelpBrowser* FBrowser;
  QSplitter* FSplitter;
  bool FIndexed = false;
};
