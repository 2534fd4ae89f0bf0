/*
 * Shows the manual in a single window, opened at the page that belongs to the widget with the
 * focus. The context help filter catches F1, PageFor finds the page by walking up the widget's
 * parents, and Show makes or reuses the window and opens the page in it. The window reads a
 * compiled manual through Qt's help engine, whose collection file and search index live in the
 * user's cache. Contents, index, search and page links all end in the browser's setSource, which
 * fetches the page from the engine. Show picks the language anew at each call and replaces a
 * window that was made for another one.
 */
#include "ui/help_window.h"

#include "core/base/diagnostics.h"
#include "core/services.h"
#include "core/settings/localisation.h"
#include "ui/dialogs.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QHelpSearchQueryWidget>
#include <QHelpSearchResultWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QStandardPaths>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The dynamic property through which SetPage leaves a page on a widget for PageFor to find.
const char* const PageProperty = "tavrixHelpPage";

QString& FolderOverride() {
  static QString LFolder;
  return LFolder;
}

// The pointer turns null by itself when the window is destroyed, which happens on closing, so the
// next Show knows it has to make a new one.
QPointer<TvHelp>& OpenWindow() {
  static QPointer<TvHelp> LWindow;
  return LWindow;
}

// Has to equal the namespace compiled into the manual of that language: registration is looked up
// by it and every page address starts with it.
QString Namespace(const QString& ALanguage) {
  return QStringLiteral("example.corvane.tavrix.") + ALanguage;
}

QString ManualFile(const QString& ALanguage) {
  return QDir(TvHelp::Folder()).filePath(QStringLiteral("tavrix_%1.qch").arg(ALanguage));
}

// The page of each view and dialog by its class; a window's page when the
// focus is on none of its views.
QString PageOfClass(const char* AClass) {
  // Matched by the exact class name, so a derived class needs an entry of its own. An unknown
  // class gives an empty string, which sends PageFor on to the parent.
  static const QHash<QByteArray, QString> LPages = {
      {"TvMain", QStringLiteral("workflow.html")},
      {"TvRawdata", QStringLiteral("plate.html")},
      {"TvRawdataFmt", QStringLiteral("layout.html#manual")},
      {"TvTestProperty", QStringLiteral("starting.html")},
      {"TvTestPropertyDlg", QStringLiteral("starting.html")},
      {"TvCalcStd", QStringLiteral("qc.html")},
      {"TvCalcMtrl", QStringLiteral("results.html")},
      {"TvViewNames", QStringLiteral("layout.html#names")},
      {"TvPlateImport", QStringLiteral("plate.html#import")},
      {"TvReport", QStringLiteral("reports.html")},
      {"TvLisReport", QStringLiteral("lis.html#outcomes")},
      {"TvOption", QStringLiteral("options.html")},
      {"TvI18n", QStringLiteral("options.html#language")},
      {"TvLisOptions", QStringLiteral("lis.html#setup")},
      {"TvHistoryOptions", QStringLiteral("history.html#store")},
      {"TvHistory", QStringLiteral("history.html")},
      {"TvAbout", QStringLiteral("index.html")},
      {"TvSign", QStringLiteral("release.html#sign")},
  };
  return LPages.value(QByteArray(AClass));
}

// F1, wherever the focus is.
class TContextHelp : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override {
    // The filter sits on the application and sees the events of every object. Qt hands a key press
    // to the native window object before the widget, and that object is skipped here because it
    // has no parents to search for a page.
    if (AEvent->type() != QEvent::KeyPress || !AWatched->isWidgetType()) return false;
    const auto* LKey = static_cast<QKeyEvent*>(AEvent);
    if (LKey->key() != Qt::Key_F1 || LKey->modifiers() != Qt::NoModifier) return false;
    auto* LWidget = static_cast<QWidget*>(AWatched);
    // The help window answers F1 itself (its own first page).
    if (qobject_cast<TvHelp*>(LWidget->window())) return false;
    // The widget goes along so that an error box can open over its window. Returning true
    // afterwards ends the key press, so neither the widget nor its parents act on F1 as well.
    TvHelp::Show(TvHelp::PageFor(LWidget), LWidget);
    return true;
  }
};

}  // namespace

// ---------------------------------------------------------------------------

THelpBrowser::THelpBrowser(QHelpEngine* AEngine, QWidget* AParent) : QTextBrowser(AParent), FEngine(AEngine) {
  // Links are followed inside the browser, while addresses outside the manual are not handed to
  // the desktop.
  setOpenExternalLinks(false);
  setOpenLinks(true);
}

QVariant THelpBrowser::loadResource(int AType, const QUrl& AName) {
  // The pictures and style sheets of a page come through here too, not just the page itself.
  // Without this the base class would look for them as files.
  if (AName.scheme() == QLatin1String("qthelp")) return FEngine->fileData(AName);
  return QTextBrowser::loadResource(AType, AName);
}

// ---------------------------------------------------------------------------

QString TvHelp::Folder() {
  // The order is a folder set by SetFolder, then the installed one, then "help" beside the
  // program. The last is returned without checking that it exists; Show tests for the manual file
  // itself.
  if (!FolderOverride().isEmpty()) return FolderOverride();
  const QDir LBin(QCoreApplication::applicationDirPath());
  const QString LInstalled = LBin.filePath(QStringLiteral("../share/tavrix/help"));
  if (QFileInfo::exists(LInstalled)) return QDir::cleanPath(LInstalled);
  return LBin.filePath(QStringLiteral("help"));
}

void TvHelp::SetFolder(const QString& AFolder) {
  FolderOverride() = AFolder;
}

QString TvHelp::Language() {
  // A culture named "de-DE" asks for the "de" manual. When that file is not in the folder the
  // English one is used, so a translated program still has help.
  const QString LLanguage = GetI18n().Culture().Name.left(2);
  if (LLanguage != QLatin1String("en") && QFileInfo::exists(ManualFile(LLanguage))) return LLanguage;
  return QStringLiteral("en");
}

QString TvHelp::PageFor(const QWidget* AWidget) {
  // The nearest widget with a page wins, and on one widget a page set by SetPage comes before that
  // of its class. The walk also crosses from a dialog to the window that owns it. A null widget,
  // or one with no match up the chain, gets the first page.
  for (const QWidget* w = AWidget; w; w = w->parentWidget()) {
    const QString LOwn = w->property(PageProperty).toString();
    if (!LOwn.isEmpty()) return LOwn;
    const QString LClass = PageOfClass(w->metaObject()->className());
    if (!LClass.isEmpty()) return LClass;
  }
  return QStringLiteral("index.html");
}

void TvHelp::SetPage(QWidget* AWidget, const QString& APage) {
  AWidget->setProperty(PageProperty, APage);
}

TvHelp* TvHelp::Current() {
  return OpenWindow();
}

void TvHelp::InstallContextHelp() {
  static TContextHelp* LFilter = nullptr;
  // Installs one filter for the process however often it is called; a second one would be of no
  // use, as the first already ends the key press.
  if (LFilter) return;
  LFilter = new TContextHelp(qApp);
  qApp->installEventFilter(LFilter);
}

TvHelp* TvHelp::Show(const QString& APage, QWidget* AFrom) {
  const QString LLanguage = Language();
  QPointer<TvHelp>& LWindow = OpenWindow();
  // The language is fixed when the window is made, so a change needs a new window. Closing merely
  // schedules the deletion; deleting at once empties the shared pointer, and the test below then
  // builds the new window.
  if (LWindow && LWindow->FLanguage != LLanguage) {
    LWindow->close();
    delete LWindow;
  }
  if (!LWindow) {
    const QString LManual = ManualFile(LLanguage);
    const QString LCache =
        QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/help");
    // The engine writes its collection file into the cache folder, so that folder has to be there
    // before the window is made.
    if (!QFileInfo::exists(LManual) || !QDir().mkpath(LCache)) {
      TMessages::Error(
          AFrom ? AFrom->window() : nullptr,
          tr("The manual is not installed: %1 is missing.").arg(QDir::toNativeSeparators(LManual)));
      return nullptr;
    }
    LWindow = new TvHelp(LLanguage, LCache + QStringLiteral("/tavrix_%1.qhc").arg(LLanguage));
  }
  // A modal dialog blocks every window but its own: from one, the manual
  // opens as the dialog's window, and goes back to its own when it closes.
  QWidget* LModal = QApplication::activeModalWidget();
  // Skipped when the window already belongs to this dialog, which keeps a second F1 from
  // connecting the handler below again.
  if (LModal && LModal != LWindow && LWindow->parentWidget() != LModal) {
    // The window flag has to be given again, or the manual would become a child drawn inside the
    // dialog. Changing the parent also hides the window; the show() further down brings it back.
    LWindow->setParent(LModal, Qt::Window);
    if (auto* LDialog = qobject_cast<QDialog*>(LModal)) {
      QPointer<TvHelp> LHelp = LWindow.data();
      connect(LDialog, &QDialog::finished, LHelp, [LHelp] {
        // The user may have closed the manual before the dialog, and then there is nothing to hand
        // back.
        if (!LHelp) return;
        // Read before the parent changes, since that hides the window. Without a parent again, the
        // manual is not destroyed along with the dialog.
        const bool LShown = LHelp->isVisible();
        LHelp->setParent(nullptr, Qt::Window);
        if (LShown) LHelp->show();
      });
    }
  }
  LWindow->Open(APage);
  LWindow->show();
  LWindow->raise();
  LWindow->activateWindow();
  return LWindow;
}

namespace {

// The manual is a window of its own to a screen reader, not a pane.
QAccessibleInterface* HelpWindowAccessible(const QString& AClass, QObject* AObject) {
  // The factory is asked about other classes too; null leaves those to Qt's own.
  if (AClass == QLatin1String("TvHelp") && AObject && AObject->isWidgetType())
    return new QAccessibleWidget(static_cast<QWidget*>(AObject), QAccessible::Window);
  return nullptr;
}

}  // namespace

TvHelp::TvHelp(const QString& ALanguage, const QString& ACollection)
    : QWidget(nullptr, Qt::Window), FLanguage(ALanguage) {
  // The initialiser of a static runs once, so the factory is installed with the first manual
  // window and not again for later ones.
  static const bool LWindowRole = [] {
    QAccessible::installFactory(HelpWindowAccessible);
    return true;
  }();
  Q_UNUSED(LWindowRole);
  setObjectName(QStringLiteral("Help"));
  setAttribute(Qt::WA_DeleteOnClose);
  // Closed from the keyboard as a reader's window is: Escape or the
  // desktop's close keys.
  QList<QKeySequence> LCloseKeys = QKeySequence::keyBindings(QKeySequence::Close);
  LCloseKeys << QKeySequence(Qt::Key_Escape);
  for (const QKeySequence& LKey : LCloseKeys)
    connect(new QShortcut(LKey, this), &QShortcut::activated, this, &QWidget::close);
  FEngine = new QHelpEngine(ACollection, this);
  // Registering the manual and storing its stamp write to the collection file, which a read-only
  // engine refuses. It is set before setupData opens the file.
  FEngine->setReadOnly(false);
  // A failure is logged and the window is still built, so the user may see a manual without
  // content.
  if (!FEngine->setupData()) CodeSite().SendError(QStringLiteral("Help: ") + FEngine->error());
  // The manual of this build, registered anew when it moved or changed (an
  // update installs a new manual in the same place).
  const QString LNamespace = Namespace(ALanguage);
  const QFileInfo LManual(ManualFile(ALanguage));
  // Time and size together tell a new manual at an unchanged path from the one registered earlier.
  const QString LStamp =
      LManual.lastModified().toString(Qt::ISODateWithMs) + QLatin1Char(' ') + QString::number(LManual.size());
  const QString LStampKey = QStringLiteral("manualStamp");
  if (FEngine->documentationFileName(LNamespace) != LManual.absoluteFilePath() ||
      FEngine->customValue(LStampKey).toString() != LStamp) {
    // A namespace can be registered once, so the old entry has to go before the new file is
    // accepted. On the first run there is none, and the result is ignored.
    FEngine->unregisterDocumentation(LNamespace);
    // The stamp is stored after a success only, so a failed registration is tried again when the
    // window is next made.
    if (FEngine->registerDocumentation(LManual.absoluteFilePath()))
      FEngine->setCustomValue(LStampKey, LStamp);
    else
      CodeSite().SendError(QStringLiteral("Help: ") + FEngine->error());
  }

  FSplitter = new QSplitter(Qt::Horizontal, this);
  FSides = new QTabWidget(FSplitter);
  FSides->setObjectName(QStringLiteral("HelpSides"));

  QHelpContentWidget* LContents = FEngine->contentWidget();
  LContents->setObjectName(QStringLiteral("HelpContents"));
  // The tabs are added without titles, and Retranslate names them by position. Contents, index and
  // search have to stay at 0, 1 and 2, as Search also selects its tab by number.
  FSides->addTab(LContents, QString());

  auto* LIndexPage = new QWidget(FSides);
  auto* LIndexLayout = new QVBoxLayout(LIndexPage);
  LIndexLayout->setContentsMargins(4, 4, 4, 4);
  FIndexFilter = new QLineEdit(LIndexPage);
  FIndexFilter->setObjectName(QStringLiteral("HelpIndexFilter"));
  FIndexFilter->setClearButtonEnabled(true);
  QHelpIndexWidget* LIndex = FEngine->indexWidget();
  LIndex->setObjectName(QStringLiteral("HelpIndex"));
  LIndexLayout->addWidget(FIndexFilter);
  LIndexLayout->addWidget(LIndex, 1);
  FSides->addTab(LIndexPage, QString());

  QHelpSearchEngine* LSearch = FEngine->searchEngine();
  auto* LSearchPage = new QWidget(FSides);
  auto* LSearchLayout = new QVBoxLayout(LSearchPage);
  LSearchLayout->setContentsMargins(4, 4, 4, 4);
  LSearch->queryWidget()->setObjectName(QStringLiteral("HelpQuery"));
  LSearch->resultWidget()->setObjectName(QStringLiteral("HelpResults"));
  LSearchLayout->addWidget(LSearch->queryWidget());
  LSearchLayout->addWidget(LSearch->resultWidget(), 1);
  FSides->addTab(LSearchPage, QString());

  FBrowser = new THelpBrowser(FEngine, FSplitter);
  FBrowser->setObjectName(QStringLiteral("HelpPage"));
  FSplitter->addWidget(FSides);
  FSplitter->addWidget(FBrowser);
  // Extra width from resizing goes to the page, while the side panel keeps its own.
  FSplitter->setStretchFactor(1, 1);
  auto* LLayout = new QVBoxLayout(this);
  LLayout->setContentsMargins(0, 0, 0, 0);
  LLayout->addWidget(FSplitter);

  connect(LContents, &QHelpContentWidget::linkActivated, FBrowser,
          [this](const QUrl& AUrl) { FBrowser->setSource(AUrl); });
  connect(FIndexFilter, &QLineEdit::textChanged, LIndex,
          [LIndex](const QString& AText) { LIndex->filterIndices(AText); });
  connect(FIndexFilter, &QLineEdit::returnPressed, LIndex, &QHelpIndexWidget::activateCurrentItem);
  connect(LIndex, &QHelpIndexWidget::documentActivated, FBrowser,
          [this](const QHelpLink& ALink, const QString&) { FBrowser->setSource(ALink.url); });
  connect(LIndex, &QHelpIndexWidget::documentsActivated, FBrowser,
          [this](const QList<QHelpLink>& ALinks, const QString&) {
            // A keyword that leads to several pages opens the first of them instead of asking
            // which.
            if (!ALinks.isEmpty()) FBrowser->setSource(ALinks.first().url);
          });
  connect(LSearch->queryWidget(), &QHelpSearchQueryWidget::search, LSearch,
          [LSearch] { LSearch->search(LSearch->queryWidget()->searchInput()); });
  connect(LSearch->resultWidget(), &QHelpSearchResultWidget::requestShowLink, FBrowser,
          [this](const QUrl& AUrl) { FBrowser->setSource(AUrl); });
  // The search index lives in the user's cache, made again for this build's
  // manual, once. The engine would also index again by itself whenever its
  // set-up finishes (after the registration above, at the first use of its
  // models), and a search made while that second pass rewrites the index
  // finds nothing: the one pass here is the only one.
  disconnect(FEngine, &QHelpEngineCore::setupFinished, LSearch, nullptr);
  // Connected before indexing is started below, so that neither the start nor the end of that pass
  // is missed.
  connect(LSearch, &QHelpSearchEngine::indexingStarted, this, [this] { FIndexed = false; });
  connect(LSearch, &QHelpSearchEngine::indexingFinished, this, [this] {
    FIndexed = true;
    Q_EMIT IndexReady();
  });
  // Returns while the indexing is still running; FIndexed and IndexReady tell when searches can
  // find everything.
  LSearch->reindexDocumentation();

  Retranslate();
  QSize LSize(1000, 700);
  if (const QScreen* LScreen = QApplication::primaryScreen())
    LSize = LSize.boundedTo(LScreen->availableGeometry().size() * 0.9);
  resize(LSize);
  // A quarter for the side panel and the rest for the page: a width of 1000 gives 250 and 750.
  FSplitter->setSizes({LSize.width() / 4, LSize.width() * 3 / 4});
}

void TvHelp::Open(const QString& APage) {
  const QString LPage = APage.isEmpty() ? QStringLiteral("index.html") : APage;
  // The page may carry an anchor: "layout.html#names" opens layout.html at that place. "manual"
  // has to be the virtual folder the manual was compiled with.
  FBrowser->setSource(QUrl(QStringLiteral("qthelp://%1/manual/%2").arg(Namespace(FLanguage), LPage)));
}

QUrl TvHelp::Source() const {
  return FBrowser->source();
}

void TvHelp::Search(const QString& AText) {
  FSides->setCurrentIndex(2);
  QHelpSearchEngine* LSearch = FEngine->searchEngine();
  // This just shows the text in the query field, so the search has to be started separately on the
  // next line.
  LSearch->queryWidget()->setSearchInput(AText);
  LSearch->search(AText);
}

// Run at the end of the constructor, as it touches every part of the window, and again on each
// change of language.
void TvHelp::Retranslate() {
  setWindowTitle(tr("Tavrin Manual"));
  FSides->setTabText(0, tr("Contents"));
  FSides->setTabText(1, tr("Index"));
  FSides->setTabText(2, tr("Search"));
  FIndexFilter->setPlaceholderText(tr("Look for a word of the index"));
  FIndexFilter->setAccessibleName(tr("Look for"));
  FEngine->contentWidget()->setAccessibleName(tr("Contents"));
  FEngine->indexWidget()->setAccessibleName(tr("Index"));
  FBrowser->setAccessibleName(tr("Manual page"));
  // The search results' page buttons are pictures only, made in this order.
  const QStringList LPages = {tr("First page of results"), tr("Previous page of results"),
                              tr("Next page of results"), tr("Last page of results")};
  // Direct children only, so that buttons deeper inside the results are not counted.
  const QList<QToolButton*> LPageButtons =
      FEngine->searchEngine()->resultWidget()->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly);
  // Names are given by position, so they are set only if there are exactly as many buttons as
  // names; with another number the buttons stay as they are.
  for (int i = 0; i < LPageButtons.size() && LPageButtons.size() == LPages.size(); ++i) {
    LPageButtons[i]->setAccessibleName(LPages[i]);
    LPageButtons[i]->setToolTip(LPages[i]);
  }
  // The clear buttons the fields show once something is typed in them.
  for (QAbstractButton* LButton : findChildren<QAbstractButton*>())
    if (LButton->text().isEmpty() && qobject_cast<QLineEdit*>(LButton->parent()))
      LButton->setAccessibleName(tr("Clear"));
}

void TvHelp::changeEvent(QEvent* AEvent) {
  // Renews the window's own texts; the pages stay in the language the window was made for until
  // Show is called again.
  if (AEvent->type() == QEvent::LanguageChange) Retranslate();
  QWidget::changeEvent(AEvent);
}
