/*
 * Builds the main window around a TTestDocument, which carries out the operations on the current
 * test and says which commands are possible. A command's handler calls the document, the document
 * answers with signals, and the window redraws itself from the document and from the shared data
 * behind GetRawdata, GetStdCalc and GetMtrlCalculator. Commands are actions looked up by name and
 * shared by menus, command bar and short-cuts, so they are created before both. Releasing,
 * reviewing and sending are chains of checks and dialogs in which a refusal ends the chain.
 */
#include "ui/main_window.h"

#include "core/base/diagnostics.h"
#include "core/calc/standards.h"
#include "core/calc/subjects.h"
#include "core/history/audit.h"
#include "core/lis/hl7_log.h"
#include "core/plate/plate.h"
#include "core/plate/worklist.h"
#include "core/results/hl7_run.h"
#include "core/results/release.h"
#include "core/results/report_data.h"
#include "core/services.h"
#include "core/settings/localisation.h"
#include "core/settings/options.h"
#include "document/test_document.h"
#include "report/drawn_art.h"
#include "ui/about_dialog.h"
#include "ui/dialogs.h"
#include "ui/help_window.h"
#include "ui/history_link.h"
#include "ui/history_window.h"
#include "ui/lis_dialogs.h"
#include "ui/manual_layout_panel.h"
#include "ui/names_editor.h"
#include "ui/options_dialog.h"
#include "ui/plate_grid.h"
#include "ui/plate_import_dialog.h"
#include "ui/report_dialog.h"
#include "ui/shell.h"
#include "ui/sign_dialog.h"
#include "ui/standards_view.h"
#include "ui/subjects_view.h"
#include "ui/test_properties_dialog.h"
#include "ui/test_properties_panel.h"
#include "ui/view_base.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDateEdit>
#include <QDateTime>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QRegularExpression>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyleOptionToolButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUndoCommand>
#include <QUndoStack>
#include <QVBoxLayout>

const char* const TvMain::HomePageKorean = "https://www.corvane.example/ko/";
const char* const TvMain::HomePageEnglish = "https://www.corvane.example/en/";

namespace {

// One row makes one action. Null is allowed in Shortcut, HelpTitle and HelpText and means the
// action goes without.
struct TActionDef {
  // The key that Action() searches for; it also becomes the object name, from which the names of
  // command bar buttons are derived.
  const char* Name;
  const char* Caption;
  const char* Shortcut;
  bool Checkable;
  // Holds only until UpdateActions first runs; the commands listed there follow the document from
  // then on.
  bool Enabled;
  // The bold first line of the tool tip. Where it is null, Retranslate takes the caption without
  // its mnemonic.
  const char* HelpTitle;
  const char* HelpText;
  TArt Art;
  int Tag;
};

// The commands with their captions, short-cuts, help texts and enabled
// state at start.
const TActionDef ActionDefs[] = {
    {"ActionOpen", QT_TRANSLATE_NOOP("TvMain", "&Open"), "Ctrl+O", false, true,
     QT_TRANSLATE_NOOP("TvMain", "Open"), QT_TRANSLATE_NOOP("TvMain", "Open an existing Test."), TArt::Open,
     0},
    {"ActionImport", QT_TRANSLATE_NOOP("TvMain", "&Import plate reader file…"), "Ctrl+I", false, true,
     QT_TRANSLATE_NOOP("TvMain", "Import plate reader file"),
     QT_TRANSLATE_NOOP("TvMain",
                       "Takes the plate from a plate reader's export (text or .xlsx). You can also drop the "
                       "file on the window."),
     TArt::Import, 0},
    {"ActionSave", QT_TRANSLATE_NOOP("TvMain", "&Save"), "Ctrl+S", false, false, nullptr,
     QT_TRANSLATE_NOOP("TvMain", "Save the current test."), TArt::Save, 0},
    {"ActionSaveAs", QT_TRANSLATE_NOOP("TvMain", "Save &As"), "Ctrl+Shift+S", false, false,
     QT_TRANSLATE_NOOP("TvMain", "Save As"), QT_TRANSLATE_NOOP("TvMain", "Saves test under another name."),
     TArt::SaveAs, 0},
    {"ActionClearTest", QT_TRANSLATE_NOOP("TvMain", "&Clear All"), "Shift+Ctrl+Del", false, true,
     QT_TRANSLATE_NOOP("TvMain", "Clear all cells"),
     QT_TRANSLATE_NOOP("TvMain", "The contents of all cells are cleared."), TArt::ClearTest, 0},
    {"ActionOption", QT_TRANSLATE_NOOP("TvMain", "O&ption"), nullptr, false, true, nullptr,
     QT_TRANSLATE_NOOP("TvMain", "Change options"), TArt::Option, 0},
    {"ActionManual", QT_TRANSLATE_NOOP("TvMain", "&Manual"), "F1", false, true, nullptr,
     QT_TRANSLATE_NOOP("TvMain", "Opens the manual at the page of what you are working on."), TArt::About, 0},
    {"ActionAbout", QT_TRANSLATE_NOOP("TvMain", "Abou&t"), nullptr, false, true, nullptr, nullptr,
     TArt::About, 0},
    {"ActionCorvane", QT_TRANSLATE_NOOP("TvMain", "&Corvane"), nullptr, false, true, nullptr, nullptr,
     TArt::HomePage, 0},
    {"ActionExit", QT_TRANSLATE_NOOP("TvMain", "E&xit"), "Ctrl+Q", false, true, nullptr, nullptr, TArt::Exit,
     0},
    {"ActionTabTest", QT_TRANSLATE_NOOP("TvMain", "Test"), nullptr, false, true, nullptr, nullptr,
     TArt::TestTab, 0},
    {"ActionGroupData", QT_TRANSLATE_NOOP("TvMain", "Data"), nullptr, false, true, nullptr, nullptr,
     TArt::TestTab, 0},
    {"ActionPaste", QT_TRANSLATE_NOOP("TvMain", "&Paste"), "Ctrl+V", false, true,
     QT_TRANSLATE_NOOP("TvMain", "Paste"), QT_TRANSLATE_NOOP("TvMain", "Insert clipboard contents"),
     TArt::Paste, 0},
    {"ActionTestProperty", QT_TRANSLATE_NOOP("TvMain", "Propert&y"), "Ctrl+T", true, true, nullptr,
     QT_TRANSLATE_NOOP("TvMain", "Shows the properties of the current test."), TArt::Property, 0},
    {"ActionNewTest", QT_TRANSLATE_NOOP("TvMain", "&New Test"), "Ctrl+N", false, true, nullptr,
     QT_TRANSLATE_NOOP("TvMain", "Create new test"), TArt::NewTest, 0},
    {"ActionManualTest", QT_TRANSLATE_NOOP("TvMain", "&Write-in test"), nullptr, false, true, nullptr,
     QT_TRANSLATE_NOOP("TvMain", "Enter the test manually"), TArt::ManualTest, 0},
    {"ActionGroupDataFmt", QT_TRANSLATE_NOOP("TvMain", "Format"), nullptr, false, false, nullptr, nullptr,
     TArt::FmtDefault, 0},
    {"ActionFmtDefault", QT_TRANSLATE_NOOP("TvMain", "Default"), nullptr, false, false,
     QT_TRANSLATE_NOOP("TvMain", "Default Format"),
     QT_TRANSLATE_NOOP("TvMain", "Converts a cells to a table with its format."), TArt::FmtDefault, 0},
    {"ActionFmt3Item", QT_TRANSLATE_NOOP("TvMain", "In-Tube (Nil, Antigen, &Mitogen)"), "Ctrl+3", false,
     false, nullptr, nullptr, TArt::Fmt3Item, 3},
    {"ActionFmt2Item", QT_TRANSLATE_NOOP("TvMain", "In-Tube (Nil, &Antigen)"), "Ctrl+2", false, false,
     nullptr, nullptr, TArt::Fmt2Item, 2},
    {"ActionFmt4Item", QT_TRANSLATE_NOOP("TvMain", "In-Tube (Nil, TB&1, TB2, Mitogen)"), "Ctrl+4", false,
     false, nullptr, nullptr, TArt::Fmt4Item, 4},
    {"ActionFmtManual", QT_TRANSLATE_NOOP("TvMain", "Ma&nual"), "Ctrl+M", true, false, nullptr,
     QT_TRANSLATE_NOOP("TvMain", "Converts a cells to a table with its own format."), TArt::FmtManual, 0},
    {"ActionFmtLoad", QT_TRANSLATE_NOOP("TvMain", "&Load"), nullptr, false, true, nullptr, nullptr,
     TArt::FmtLoad, 0},
    {"ActionFmtSave", QT_TRANSLATE_NOOP("TvMain", "&Save"), nullptr, false, false, nullptr, nullptr,
     TArt::FmtSave, 0},
    {"ActionFmtViewNames", QT_TRANSLATE_NOOP("TvMain", "&View Names"), "Ctrl+Shift+N", false, false, nullptr,
     nullptr, TArt::ViewNames, 0},
    {"ActionFmtImportNames", QT_TRANSLATE_NOOP("TvMain", "&Import Names List..."), nullptr, false, false,
     nullptr, QT_TRANSLATE_NOOP("TvMain", "Names the subjects from a worklist file (CSV or tab-separated)."),
     TArt::ViewNames, 0},
    {"ActionFmtPasteNames", QT_TRANSLATE_NOOP("TvMain", "Pas&te Names List"), nullptr, false, false, nullptr,
     QT_TRANSLATE_NOOP("TvMain", "Names the subjects from a worklist copied to the clipboard."),
     TArt::ViewNames, 0},
    {"ActionGroupAnalyze", QT_TRANSLATE_NOOP("TvMain", "Analyze"), nullptr, false, true, nullptr, nullptr,
     TArt::Calc, 0},
    {"ActionCalc", QT_TRANSLATE_NOOP("TvMain", "&Calculate"), "F9", false, false, nullptr, nullptr,
     TArt::Calc, 0},
    {"ActionRelease", QT_TRANSLATE_NOOP("TvMain", "&Release Results..."), "Ctrl+R", false, false, nullptr,
     QT_TRANSLATE_NOOP("TvMain",
                       "Releases the results: only released results are sent or reported as final."),
     TArt::Calc, 0},
    {"ActionReview", QT_TRANSLATE_NOOP("TvMain", "Re&view Release..."), nullptr, false, false, nullptr,
     QT_TRANSLATE_NOOP("TvMain",
                       "A second person reviews the released results and signs the review with their own "
                       "account."),
     TArt::Calc, 0},
    {"ActionPrint", QT_TRANSLATE_NOOP("TvMain", "&Print"), "Ctrl+P", false, false, nullptr, nullptr,
     TArt::Print, 0},
    {"ActionExportResult", QT_TRANSLATE_NOOP("TvMain", "&Result Export"), nullptr, false, false, nullptr,
     nullptr, TArt::ExportResult, 0},
    {"ActionResultToClipboard", QT_TRANSLATE_NOOP("TvMain", "To &Clipboard"), "Ctrl+E", false, true, nullptr,
     nullptr, TArt::ToClipboard, 0},
    {"ActionResultToCsv", QT_TRANSLATE_NOOP("TvMain", "To C&SV File"), "Ctrl+Shift+E", false, true, nullptr,
     nullptr, TArt::ToCsv, 0},
    {"ActionExportData", QT_TRANSLATE_NOOP("TvMain", "Export &Data"), nullptr, false, false, nullptr, nullptr,
     TArt::ExportData, 0},
    {"ActionDataToClipboard", QT_TRANSLATE_NOOP("TvMain", "To &Clipboard"), nullptr, false, true, nullptr,
     nullptr, TArt::ToClipboard, 0},
    {"ActionDataToCsv", QT_TRANSLATE_NOOP("TvMain", "To C&SV File"), nullptr, false, true, nullptr, nullptr,
     TArt::ToCsv, 0},
    {"ActionSendLis", QT_TRANSLATE_NOOP("TvMain", "Send to &LIS"), nullptr, false, false,
     QT_TRANSLATE_NOOP("TvMain", "Send to LIS"),
     QT_TRANSLATE_NOOP("TvMain", "Sends the results to the laboratory information system."), TArt::SendLis,
     0},
    {"ActionHistory", QT_TRANSLATE_NOOP("TvMain", "Run &History..."), "Ctrl+H", false, true, nullptr,
     QT_TRANSLATE_NOOP("TvMain", "The runs calculated so far, their QC trends and the audit trail."),
     TArt::ResultTab, 0},
    {"ActionQcTrends", QT_TRANSLATE_NOOP("TvMain", "QC &Trends..."), nullptr, false, true, nullptr,
     QT_TRANSLATE_NOOP("TvMain", "Levey-Jennings charts of the standards per kit batch."), TArt::Calc, 0},
};

// FStatusFields is filled in this order and UpdateStatusBar lists its values in it too.
// StatusRelease has to stay last, because UpdateActions writes the release state into the last
// field.
const struct {
  const char* Name;
  const char* Caption;
} StatusDefs[] = {{"StatusTestDate", QT_TRANSLATE_NOOP("TvMain", "Test Date")},
                  {"StatusTestNum", QT_TRANSLATE_NOOP("TvMain", "Test number")},
                  {"StatusKitBatch", QT_TRANSLATE_NOOP("TvMain", "Kit-Batch number")},
                  {"StatusOperator", QT_TRANSLATE_NOOP("TvMain", "Operator")},
                  {"StatusRelease", QT_TRANSLATE_NOOP("TvMain", "Results")}};

// The file dialogs' filters (description|pattern pairs). The first lists
// both test data extensions in its pattern; its description is kept.
const QString FilterOpen = QStringLiteral(
    "Available Format(*.zvd, *.qdf)|*.zvd;*.qdf|ZELVAN Data File(*.zvd)|*.zvd|QELVAR Data File(*.qdf)|*.qdf");
const QString FilterSave = QStringLiteral("ZELVAN Data File(*.zvd)|*.zvd|QELVAR Data File(*.qdf)|*.qdf");
const QString FilterFmtOpen = QStringLiteral(
    "Available Format(*.zvf, *.qff)|*.zvf;*.qff|ZELVAN Format (UNICODE)|*.zvf|QELVAR Format (UNICODE)|*.qff");
const QString FilterFmtSave = QStringLiteral("ZELVAN Format (UNICODE)|*.zvf|QELVAR Format (UNICODE)|*.qff");
const QString FilterCsv = QStringLiteral("CSV Format(*.csv)|*.csv");
// This narrows the list in the import dialog and nothing more: DropFiles hands a file with another
// suffix to the import as well.
const QString PatternImport = QStringLiteral("*.csv;*.txt;*.tsv;*.asc;*.dat;*.xlsx");

// The tab numbers follow the order of the two addTab calls in the constructor.
constexpr int TabData = 0;
constexpr int TabResult = 1;

QString FolderOf(const QString& AFileName) { return QFileInfo(AFileName).absolutePath(); }

// A caption as the command bar shows it: the menus' mnemonic gone, in the
// Latin form ("&Open") and in the CJK one ("열기(&O)").
QString WithoutMnemonic(QString AText) {
  // The whole bracket goes before single ampersands are looked at; otherwise "(&O)" would leave
  // "(O)" behind.
  static const QRegularExpression LCjk(QStringLiteral("\\(&[^&]\\)"));
  AText.remove(LCjk);
  // After a removal the next character moves to position i and the loop steps past it. In "A && B"
  // the first ampersand goes at position 2, the second takes its place and is skipped, which
  // leaves "A & B".
  for (qsizetype i = 0; i < AText.size(); ++i)
    if (AText.at(i) == QLatin1Char('&')) AText.remove(i, 1);  // "&&" keeps one
  return AText.trimmed();
}

QFrame* Separator(QWidget* AParent, Qt::Orientation AOrientation) {
  auto* LLine = new QFrame(AParent);
  LLine->setFrameShape(AOrientation == Qt::Vertical ? QFrame::VLine : QFrame::HLine);
  LLine->setStyleSheet(QStringLiteral("color: #BFBFBF;"));
  return LLine;
}

// A side panel at least AWidth wide and as wide as its view's texts need in
// the language shown: the view is placed into this layout after the strut.
void AtLeastWide(QWidget* APanel, int AWidth) {
  // The fixed spacer keeps the layout from becoming narrower than AWidth, while a view with wider
  // texts can still push it further.
  auto* LLayout = new QVBoxLayout(APanel);
  LLayout->setContentsMargins(0, 0, 0, 0);
  LLayout->setSpacing(0);
  LLayout->addSpacerItem(new QSpacerItem(AWidth, 0, QSizePolicy::Fixed, QSizePolicy::Fixed));
}

// A command's caption on a button of the command bar: on two lines when it
// is wider than the button's icon would like, split at the blank nearest its
// middle or, in a long compound word, at the soft hyphen the translation
// marks it with ("Ergebnis\u00ADexport"), shown as a hyphen there; the menus
// show it on one line.
QString ButtonCaption(const QString& AText, const QFontMetrics& AMetrics) {
  constexpr int LWide = 56;
  // A caption that fits stays on one line even if it has blanks or a soft hyphen.
  if (AMetrics.horizontalAdvance(AText) <= LWide) return AText;
  // Finds the position of AChar nearest the middle, or -1 if there is none. The strict comparison
  // keeps the first of two equally near ones. "Send to LIS" has 11 characters and its middle at 5;
  // the blanks are at 4 and 7, so it splits as "Send" and "to LIS".
  const auto LNearestMiddle = [&AText](QChar AChar) {
    int LBest = -1;
    for (int i = 0; i < AText.size(); ++i)
      if (AText[i] == AChar &&
          (LBest < 0 || std::abs(i - AText.size() / 2) < std::abs(LBest - AText.size() / 2)))
        LBest = i;
    return LBest;
  };
  if (const int i = LNearestMiddle(QLatin1Char(' ')); i >= 0)
    return AText.left(i) + QLatin1Char('\n') + AText.mid(i + 1);
  // Reached only by captions without a blank. The soft hyphen is dropped and a visible one written
  // before the line break, so the example above becomes "Ergebnis-" and "export".
  if (const int i = LNearestMiddle(QChar(0x00AD)); i >= 0)
    return AText.left(i) + QStringLiteral("-\n") + AText.mid(i + 1);
  // With no place to split, the caption stays whole and TBarButton's size hint makes the button
  // wider.
  return AText;
}

// A button of the command bar: as wide as its icon or its caption and the
// style's margins, at least as wide as designed. (A plain tool button adds
// a blank either side of its caption, which the bar has no room for in the
// longer languages.)
class TBarButton : public QToolButton {
 public:
  using QToolButton::QToolButton;
  // Measures the caption with its line breaks, so a caption wrapped by ButtonCaption makes the
  // button taller instead of wider.
  QSize sizeHint() const override {
    QStyleOptionToolButton LOption;
    initStyleOption(&LOption);
    const QSize LText = fontMetrics().size(Qt::TextShowMnemonic, text());
    // The caption sits under the icon: the wider of the two gives the width, and the heights add
    // up with 4 pixels between them.
    QSize LSize(std::max(LOption.iconSize.width(), LText.width()),
                LOption.iconSize.height() + 4 + LText.height());
    // The rectangle is set before the style is asked for the indicator's width, because a style
    // may work that width out from the button's size.
    LOption.rect.setSize(LSize);
    if (popupMode() == MenuButtonPopup)
      LSize.rwidth() += style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &LOption, this);
    // The style adds its own margins to the content, and after that 58 pixels is the least width.
    return style()->sizeFromContents(QStyle::CT_ToolButton, &LOption, LSize, this).expandedTo(QSize(58, 0));
  }
};

// When a dialog over a window of the program closes, that window comes back
// to the front with its keyboard focus, whether or not a window manager
// hands it back (none does on a bare X server, a kiosk or a remote screen):
// otherwise the next keys go nowhere until a click.
class TDialogReturn : public QObject {
 public:
  using QObject::QObject;

 protected:
  // Installed on the application, so it sees the events of its objects, widgets or not. It returns
  // false on each path: it watches and never swallows an event.
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override {
    // The test for a widget has to come before the cast below, since the object may be no widget
    // at all.
    if (AEvent->type() != QEvent::Hide || !AWatched->isWidgetType()) return false;
    auto* LDialog = static_cast<QWidget*>(AWatched);
    // Pop-ups, tool tips, embedded widgets and windows without a parent do not count as dialogs
    // over a window.
    if (!LDialog->isWindow() || !LDialog->parentWidget() || LDialog->windowType() == Qt::Popup ||
        LDialog->windowType() == Qt::ToolTip)
      return false;
    QPointer<QWidget> LBack = LDialog->parentWidget()->window();
    // Put off until the event loop runs again, because the dialog is still closing when its Hide
    // event arrives. The window may be deleted by then: as the timer's context it cancels the
    // call, and the QPointer guards the use.
    QTimer::singleShot(0, LBack, [LBack] {
      // Unless the window system already brought something to the front.
      if (LBack && LBack->isVisible() && !QApplication::activeWindow()) LBack->activateWindow();
    });
    return false;
  }
};

}  // namespace

// The test's questions, asked with the window's dialogs.
class TvMain::TvPrompts : public TTestPrompts {
 public:
  explicit TvPrompts(TvMain* AMain) : FMain(AMain) {}
  TSaveAnswer AskSaveChanges(const QString& AText) override {
    // Any answer other than Save and Discard ends as Cancel, the one that keeps the test.
    switch (TMessages::AskSave(FMain, AText)) {
      case TMessages::TSaveAnswer::Save: return TSaveAnswer::Save;
      case TMessages::TSaveAnswer::Discard: return TSaveAnswer::Discard;
      case TMessages::TSaveAnswer::Cancel: break;
    }
    return TSaveAnswer::Cancel;
  }
  QString AskSaveFileName(bool AAs, const QString& ASuggested) override {
    QString LFolder;
    // If the folder cannot be read from the options, LFolder stays empty and the dialog is still
    // shown.
    TMessages::Guarded(FMain, [&] { LFolder = GetOption().OpenDataPath(); });
    return TFileDialogs::GetSaveFileName(
        FMain, {AAs ? tr("Save As") : tr("Save"), LFolder, FilterSave, QStringLiteral(".zvd"), ASuggested});
  }
  int ChooseBlock(const TPlateIntake& AIntake, const QString& ASource) override {
    return TvPlateImport::Open(FMain, AIntake, ASource);
  }
  bool Confirm(const QString& AText) override { return TMessages::Question(FMain, AText); }
  void Refuse(const QString& AText) override { TMessages::Error(FMain, AText); }
  QString AskAmendmentReason(const QString& AText) override {
    return TMessages::AskReason(FMain, AText, true);
  }
  QString AskChangeReason(const QString& AText) override { return TMessages::AskReason(FMain, AText, true); }

 private:
  TvMain* FMain;
};

TvMain::TvMain(QWidget* AParent) : QMainWindow(AParent) {
  setObjectName(QStringLiteral("vMain"));
  TvFramework::Register(this, staticMetaObject.className());
  setWindowIcon(ArtIcon(TArt::Application));
  // The prompts come first, as the document is constructed with a reference to them and asks its
  // questions through it.
  FPrompts = std::make_unique<TvPrompts>(this);
  // The filter watches the whole application but is a child of this window, so it goes when the
  // window goes.
  qApp->installEventFilter(new TDialogReturn(this));
  FDocument = new TTestDocument(*FPrompts, this);
  // Needs the document, whose undo stack it connects to, and must precede the menu bar and the
  // command bar, which look their actions up by name.
  CreateActions();
  CreateMenuBar();

  auto* LCentral = new QWidget(this);
  LCentral->setObjectName(QStringLiteral("Central"));
  TvFramework::SetBackground(LCentral, QColor(0xDF, 0xDF, 0xDF));
  auto* LLayout = new QVBoxLayout(LCentral);
  LLayout->setContentsMargins(0, 0, 0, 0);
  LLayout->setSpacing(0);
  LLayout->addWidget(CreateCommandBar());

  // The banner that warns of missing test properties.
  FPanelNoProp = new QWidget(LCentral);
  FPanelNoProp->setObjectName(QStringLiteral("PanelNoProp"));
  FPanelNoProp->setFixedHeight(28);
  auto* LBannerLayout = new QVBoxLayout(FPanelNoProp);
  LBannerLayout->setContentsMargins(8, 0, 0, 0);
  LBannerLayout->setSpacing(0);
  FLabelNoProp = new QLabel(FPanelNoProp);
  FLabelNoProp->setObjectName(QStringLiteral("LabelProperty"));
  FLabelNoProp->setTextFormat(Qt::RichText);
  LBannerLayout->addWidget(FLabelNoProp, 1);
  LBannerLayout->addWidget(Separator(FPanelNoProp, Qt::Horizontal));
  // The link's target is the word Retranslate writes into the banner's text; the two must stay
  // equal. The banner shows only while the property action is unchecked, so triggering it here
  // checks it and opens the panel.
  connect(FLabelNoProp, &QLabel::linkActivated, this, [this](const QString& ALink) {
    if (ALink != QLatin1String("OnPropertiesClick")) return;
    FPanelNoProp->hide();
    Action(QStringLiteral("ActionTestProperty"))->trigger();
  });
  FPanelNoProp->hide();
  LLayout->addWidget(FPanelNoProp);

  auto* LBody = new QHBoxLayout();
  LBody->setContentsMargins(0, 0, 0, 0);
  LBody->setSpacing(0);
  FPanelProperty = new QWidget(LCentral);
  FPanelProperty->setObjectName(QStringLiteral("PanelProperty"));
  FPanelProperty->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  AtLeastWide(FPanelProperty, 217);
  FPanelProperty->hide();
  FSplitterProperty = Separator(LCentral, Qt::Vertical);
  FSplitterProperty->setObjectName(QStringLiteral("SplitterProperty"));
  FSplitterProperty->hide();
  LBody->addWidget(FPanelProperty);
  LBody->addWidget(FSplitterProperty);

  FPageControl = new QTabWidget(LCentral);
  FPageControl->setObjectName(QStringLiteral("PageControl"));
  FPageControl->setTabPosition(QTabWidget::South);
  FPageControl->setStyleSheet(QStringLiteral("QTabBar::tab:selected { font-weight: bold; }"));
  auto* LDataTab = new QSplitter(Qt::Horizontal, FPageControl);
  LDataTab->setObjectName(QStringLiteral("TabSheetRawData"));
  LDataTab->setHandleWidth(5);
  LDataTab->setChildrenCollapsible(false);
  auto* LGridHost = new QWidget(LDataTab);
  // What the last import took, above the plate it filled.
  auto* LGridLayout = new QVBoxLayout(LGridHost);
  LGridLayout->setContentsMargins(0, 0, 0, 0);
  LGridLayout->setSpacing(0);
  FImportNote = new QLabel(LGridHost);
  FImportNote->setObjectName(QStringLiteral("LabelImportNote"));
  FImportNote->setWordWrap(true);
  FImportNote->setTextFormat(Qt::PlainText);
  FImportNote->setStyleSheet(
      QStringLiteral("QLabel { background: #E8F0FB; color: #1E4A8A; padding: 4px 8px;"
                     " border-bottom: 1px solid #BFCFE6; }"));
  FImportNote->hide();
  // A run that failed its QC says so above its plate too: the plate is what
  // an opened test shows first.
  FInvalidNote = new QLabel(LGridHost);
  FInvalidNote->setObjectName(QStringLiteral("LabelInvalidRun"));
  FInvalidNote->setWordWrap(true);
  FInvalidNote->setTextFormat(Qt::PlainText);
  FInvalidNote->setStyleSheet(
      QStringLiteral("QLabel { background: #C00000; color: white; font-weight: bold; padding: 4px 8px; }"));
  FInvalidNote->hide();
  LGridLayout->addWidget(FInvalidNote);
  LGridLayout->addWidget(FImportNote);
  FPanelFmt = new QWidget(LDataTab);
  FPanelFmt->setObjectName(QStringLiteral("PanelFmt"));
  FPanelFmt->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  auto* LFmtLayout = new QHBoxLayout(FPanelFmt);
  LFmtLayout->setContentsMargins(0, 0, 0, 0);
  LFmtLayout->setSpacing(0);
  auto* LShapeFmt = Separator(FPanelFmt, Qt::Vertical);
  LShapeFmt->setObjectName(QStringLiteral("ShapeFmt"));
  LFmtLayout->addWidget(LShapeFmt);
  auto* LFmtHost = new QWidget(FPanelFmt);
  AtLeastWide(LFmtHost, 223);
  LFmtLayout->addWidget(LFmtHost, 1);
  FPanelFmt->hide();
  FPageControl->addTab(LDataTab, ArtIcon(TArt::TestTab), QString());

  auto* LResultTab = new QWidget(FPageControl);
  LResultTab->setObjectName(QStringLiteral("TabSheetStdResult"));
  auto* LResultLayout = new QHBoxLayout(LResultTab);
  LResultLayout->setContentsMargins(0, 0, 0, 0);
  LResultLayout->setSpacing(0);
  // The standards take a third of a wider window, up to what their chart
  // and table can use; the subjects the rest.
  auto* LPanelCalcStd = new QWidget(LResultTab);
  LPanelCalcStd->setObjectName(QStringLiteral("PanelCalcStd"));
  AtLeastWide(LPanelCalcStd, 300);
  LPanelCalcStd->setMaximumWidth(480);
  auto* LPanelCalcMtrl = new QWidget(LResultTab);
  LPanelCalcMtrl->setObjectName(QStringLiteral("PanelCalcMtrl"));
  LResultLayout->addWidget(LPanelCalcStd, 1);
  LResultLayout->addWidget(Separator(LResultTab, Qt::Vertical));
  LResultLayout->addWidget(LPanelCalcMtrl, 2);
  FPageControl->addTab(LResultTab, ArtIcon(TArt::ResultTab), QString());
  // Both pages get a white background of their own; without it the grey of the central widget
  // could show through.
  for (int i = 0; i < 2; ++i) {
    FPageControl->widget(i)->setAutoFillBackground(true);
    QPalette LWhite = FPageControl->widget(i)->palette();
    LWhite.setColor(QPalette::Window, Qt::white);
    FPageControl->widget(i)->setPalette(LWhite);
  }
  LBody->addWidget(FPageControl, 1);
  LLayout->addLayout(LBody, 1);
  setCentralWidget(LCentral);

  // The embedded views, made once and kept.
  FvRawdata = TvForm::PlaceOn<TvRawdata>(LGridHost);
  FvRawdataFmt = TvForm::PlaceOn<TvRawdataFmt>(LFmtHost);
  FvTestProperty = TvForm::PlaceOn<TvTestProperty>(FPanelProperty);
  FvCalcStd = TvForm::PlaceOn<TvCalcStd>(LPanelCalcStd);
  FvCalcMtrl = TvForm::PlaceOn<TvCalcMtrl>(LPanelCalcMtrl);
  // The plate takes the width gained when the window grows; the format panel keeps its own.
  LDataTab->setStretchFactor(0, 1);

  // Status bar.
  for (const auto& LDef : StatusDefs) {
    auto* LField = new QWidget(statusBar());
    LField->setObjectName(QString::fromLatin1(LDef.Name));
    auto* LFieldLayout = new QHBoxLayout(LField);
    LFieldLayout->setContentsMargins(4, 0, 8, 0);
    LFieldLayout->setSpacing(4);
    auto* LCaption = new QLabel(LField);
    LCaption->setStyleSheet(QStringLiteral("color: #808080;"));
    auto* LValue = new QLabel(LField);
    LValue->setObjectName(QString::fromLatin1(LDef.Name) + QStringLiteral("Value"));
    LFieldLayout->addWidget(LCaption);
    LFieldLayout->addWidget(LValue);
    statusBar()->addWidget(LField);
    // The caption label goes first and the value label second: Retranslate writes the first,
    // UpdateStatusBar the second.
    FStatusFields << qMakePair(LCaption, LValue);
  }
  // Built this late because it takes the status bar and the standards view, which have to exist by
  // now.
  FHistory = new TvHistoryLink(this, FDocument, statusBar(), FvCalcStd);
  FStatusVersion = new QLabel(statusBar());
  FStatusVersion->setObjectName(QStringLiteral("StatusVersion"));
  statusBar()->addPermanentWidget(FStatusVersion);
  statusBar()->setSizeGripEnabled(true);

  // The window shows the document and calls its operations.
  TRawdataContainer& LData = GetRawdata();
  // The raw data is not owned by the window, so the destructor has to take this callback back.
  LData.OnPropertyChange = [this] { UpdateStatusBar(); };
  // The signals differ in how much is redrawn: this one changes title and commands, PlateChanged
  // also the plate, import note and status bar, ResultsChanged the result views and the invalid
  // run note.
  connect(FDocument, &TTestDocument::StateChanged, this, [this] {
    UpdateTitle();
    UpdateActions();
  });
  connect(FDocument, &TTestDocument::PlateChanged, this, [this] { ShowPlate(); });
  connect(FDocument, &TTestDocument::ResultsChanged, this, [this] { ShowResults(); });
  // An opened test shows its plate first, wherever it was opened from.
  connect(FDocument, &TTestDocument::Opened, this, [this] { FPageControl->setCurrentIndex(TabData); });
  FvRawdata->OnGridChange = [this] { UpdateActions(); };
  // A change to a calculated test asks its reason first: its results stay
  // on screen until the document records the change (or it is taken back).
  FvRawdata->OnPlateChange = [this] {
    if (!FDocument->ChangeNeedsReason()) FDocument->DiscardResults();
  };
  // A file dropped on the plate or anywhere else in the window is taken
  // once the drop is over, so no dialog runs inside the drag.
  FvRawdata->OnDropFiles = [this](const QStringList& AFiles) {
    QTimer::singleShot(0, this, [this, AFiles] { DropFiles(AFiles); });
  };
  setAcceptDrops(true);
  // The panel's close button triggers the same checkable action as the menu, so the check mark and
  // the panel cannot drift apart. The property panel does likewise below.
  FvRawdataFmt->OnCloseClick = [this] {
    Action(QStringLiteral("ActionFmtManual"))->trigger();
    UpdatePropertyBanner();
  };
  FvRawdataFmt->OnClearSamples = [this] {
    FvRawdata->ClearSamples();
    UpdateActions();
  };
  FvRawdataFmt->OnClearStds = [this] {
    FvRawdata->ClearStds();
    UpdateActions();
  };
  FvTestProperty->OnCloseClick = [this] { Action(QStringLiteral("ActionTestProperty"))->trigger(); };

  FTimerInit = new QTimer(this);
  FTimerInit->setObjectName(QStringLiteral("TimerInit"));
  // Runs once, started by the first showEvent. The half second lets the window appear before
  // StartupSequence opens modal dialogs over it.
  FTimerInit->setSingleShot(true);
  FTimerInit->setInterval(500);
  connect(FTimerInit, &QTimer::timeout, this, [this] { StartupSequence(); });

  // Comes after the last widget, since it writes the texts of nearly everything made above, and
  // before the size is worked out, since the least width of the command bar depends on its
  // captions.
  Retranslate();
  FPageControl->setCurrentIndex(TabData);
  UpdateActions();
  QSize LSize(993, 680 + statusBar()->sizeHint().height());
  if (const QScreen* LScreen = QApplication::primaryScreen()) {
    // Never larger than the screen, nor narrower than the command bar.
    LSize = LSize.expandedTo(minimumSizeHint()).boundedTo(LScreen->availableGeometry().size());
    resize(LSize);
    move(LScreen->availableGeometry().center() - rect().center());
  } else {
    resize(LSize);
  }
}

TvMain::~TvMain() {
  // The callback captures this window, while the raw data can be changed after the window is gone.
  GetRawdata().OnPropertyChange = nullptr;
  // The document, a child, goes when the children go, after the actions it
  // would retitle are gone: it must not call back into this window by then.
  disconnect(FDocument, nullptr, this, nullptr);
  // The undo stack sends its own signals, which the line above does not cut. Its text signals
  // would call RetranslateUndo, which needs the undo and redo actions.
  disconnect(FDocument->UndoStack(), nullptr, this, nullptr);
}

// Returns null for an unknown name, and callers in this window use the result without testing it.
// A name in a menu or button list must therefore be one from ActionDefs, or ActionUndo or
// ActionRedo, which exist only after CreateActions has finished.
QAction* TvMain::Action(const QString& AName) const {
  for (QAction* LAction : FActions)
    if (LAction->objectName() == AName) return LAction;
  return nullptr;
}

void TvMain::CreateActions() {
  // The actions are appended in the order of ActionDefs, since Retranslate pairs the two lists by
  // index.
  for (const TActionDef& LDef : ActionDefs) {
    auto* LAction = new QAction(this);
    LAction->setObjectName(QString::fromLatin1(LDef.Name));
    LAction->setIcon(ArtIcon(LDef.Art));
    LAction->setCheckable(LDef.Checkable);
    LAction->setEnabled(LDef.Enabled);
    LAction->setData(LDef.Tag);
    if (LDef.Shortcut) LAction->setShortcut(QKeySequence(QString::fromLatin1(LDef.Shortcut)));
    // Adding the action to the window makes its short-cut work wherever the focus is in the
    // window, even for a command that stands in no visible menu.
    addAction(LAction);
    FActions << LAction;
  }
  // Qt passes the checked state to a handler that takes a bool, as the two for the panels do, and
  // drops it for the others.
  auto LOn = [this](const char* AName, auto AHandler) {
    connect(Action(QString::fromLatin1(AName)), &QAction::triggered, this, AHandler);
  };
  LOn("ActionOpen", [this] { DoOpen(); });
  LOn("ActionImport", [this] { DoImport(); });
  LOn("ActionSendLis", [this] { DoSendLis(); });
  LOn("ActionSave", [this] { FDocument->Save(); });
  LOn("ActionSaveAs", [this] { FDocument->SaveAs(); });
  LOn("ActionClearTest", [this] { FDocument->Clear(); });
  LOn("ActionOption", [this] {
    TvOption::Open(this);
    FHistory->Reconfigure();  // the history may have moved
  });
  LOn("ActionManual", [this] {
    // The manual opens at the page for the focused widget, but only if that widget is in this
    // window; otherwise the window itself decides the page.
    QWidget* LFocus = QApplication::focusWidget();
    TvHelp::Show(TvHelp::PageFor(LFocus && LFocus->window() == this ? LFocus : this), this);
  });
  LOn("ActionAbout", [this] { TvAbout::Open(this); });
  LOn("ActionCorvane", [this] { DoHomePage(); });
  LOn("ActionExit", [this] { close(); });
  LOn("ActionTabTest", [this] { CodeSite().Send(Action(QStringLiteral("ActionTabTest"))->text()); });
  LOn("ActionGroupAnalyze", [this] { CodeSite().Send(Action(QStringLiteral("ActionGroupAnalyze"))->text()); });
  LOn("ActionPaste", [this] {
    // The tab changes only when the document took the data, so a refused or cancelled paste leaves
    // the view as it was. The other commands with a ShowTab work the same way.
    if (FDocument->Paste(TvRawdata::ClipboardIntake())) ShowTab(TabData);
  });
  LOn("ActionTestProperty", [this](bool AChecked) { DoTestProperty(AChecked); });
  LOn("ActionNewTest", [this] { DoNewTest(); });
  LOn("ActionManualTest", [this] {
    if (FDocument->WriteIn()) ShowTab(TabData);
  });
  // The number is how many tubes a subject has: 3 for Nil, Antigen and Mitogen, 2 without Mitogen,
  // 4 for Nil, TB1, TB2 and Mitogen.
  LOn("ActionFmt3Item", [this] {
    if (FDocument->ApplyDefaultLayout(3)) ShowTab(TabData);
  });
  LOn("ActionFmt2Item", [this] {
    if (FDocument->ApplyDefaultLayout(2)) ShowTab(TabData);
  });
  LOn("ActionFmt4Item", [this] {
    if (FDocument->ApplyDefaultLayout(4)) ShowTab(TabData);
  });
  LOn("ActionFmtManual", [this](bool AChecked) { DoFmtManual(AChecked); });
  LOn("ActionFmtLoad", [this] { DoFmtLoad(); });
  LOn("ActionFmtSave", [this] { DoFmtSave(); });
  LOn("ActionFmtViewNames", [this] { DoViewNames(); });
  // False reads the list from a file, true from the clipboard.
  LOn("ActionFmtImportNames", [this] { DoImportNames(false); });
  LOn("ActionFmtPasteNames", [this] { DoImportNames(true); });
  LOn("ActionRelease", [this] { DoRelease(); });
  LOn("ActionReview", [this] { DoReview(); });
  LOn("ActionCalc", [this] {
    if (FDocument->Calculate()) ShowTab(TabResult);
  });
  LOn("ActionPrint", [this] { DoPrint(); });
  // The first argument chooses the subjects' results or the standards, the second a file or the
  // clipboard.
  LOn("ActionResultToClipboard", [this] { DoExport(true, false); });
  LOn("ActionResultToCsv", [this] { DoExport(true, true); });
  LOn("ActionDataToClipboard", [this] { DoExport(false, false); });
  LOn("ActionDataToCsv", [this] { DoExport(false, true); });
  LOn("ActionHistory", [this] { TvHistory::Show(this, FDocument, FHistory, false); });
  LOn("ActionQcTrends", [this] { TvHistory::Show(this, FDocument, FHistory, true); });

  // Undo and redo of the test's changes, named after the step.
  QUndoStack* LUndos = FDocument->UndoStack();
  // These two are appended after the ActionDefs rows, so the pairing by index in Retranslate still
  // holds; RetranslateUndo gives them their texts.
  for (const bool LUndo : {true, false}) {
    auto* LAction = new QAction(this);
    LAction->setObjectName(LUndo ? QStringLiteral("ActionUndo") : QStringLiteral("ActionRedo"));
    LAction->setIcon(ArtIcon(TArt::ClearTest));
    LAction->setShortcuts(LUndo ? QKeySequence::keyBindings(QKeySequence::Undo)
                                : QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Shift+Z")),
                                                      QKeySequence(QStringLiteral("Ctrl+Y"))});
    LAction->setEnabled(false);
    addAction(LAction);
    FActions << LAction;
    // A calculated test asks why first.
    connect(LAction, &QAction::triggered, this, [this, LUndo] {
      if (LUndo)
        FDocument->Undo();
      else
        FDocument->Redo();
    });
  }
  // The stack itself enables the two actions, which is why UpdateActions does not list them.
  connect(LUndos, &QUndoStack::canUndoChanged, Action(QStringLiteral("ActionUndo")), &QAction::setEnabled);
  connect(LUndos, &QUndoStack::canRedoChanged, Action(QStringLiteral("ActionRedo")), &QAction::setEnabled);
  connect(LUndos, &QUndoStack::undoTextChanged, this, [this] { RetranslateUndo(); });
  connect(LUndos, &QUndoStack::redoTextChanged, this, [this] { RetranslateUndo(); });
}

void TvMain::RetranslateUndo() {
  QAction* LUndo = Action(QStringLiteral("ActionUndo"));
  QAction* LRedo = Action(QStringLiteral("ActionRedo"));
  const QUndoStack* LUndos = FDocument->UndoStack();
  // A step whose text is "Rename subjects" gives "Undo Rename subjects". With nothing to undo the
  // bare word stands alone, as the action still has to be readable while disabled.
  LUndo->setText(LUndos->canUndo() ? tr("&Undo %1").arg(LUndos->undoText()) : tr("&Undo"));
  LRedo->setText(LUndos->canRedo() ? tr("&Redo %1").arg(LUndos->redoText()) : tr("&Redo"));
}

void TvMain::CreateMenuBar() {
  // Every command by keyboard: Alt and a letter opens a menu, F10 the first.
  struct TMenuDef {
    const char* Title;
    QList<const char*> Items;  // nullptr: a separator; "Sub:" a submenu of the next two
  };
  const TMenuDef LMenus[] = {
      {QT_TR_NOOP("&File"),
       {"ActionNewTest", "ActionOpen", "ActionImport", "ActionSave", "ActionSaveAs", nullptr,
        "ActionClearTest", nullptr, "ActionOption", nullptr, "ActionExit"}},
      {QT_TR_NOOP("&Edit"),
       {"ActionUndo", "ActionRedo", nullptr, "ActionPaste", "ActionManualTest", "ActionTestProperty"}},
      {QT_TR_NOOP("F&ormat"),
       {"ActionFmt3Item", "ActionFmt2Item", "ActionFmt4Item", "ActionFmtManual", nullptr, "ActionFmtLoad",
        "ActionFmtSave", nullptr, "ActionFmtViewNames", "ActionFmtImportNames", "ActionFmtPasteNames"}},
      {QT_TR_NOOP("&Analyze"),
       {"ActionCalc", "ActionRelease", "ActionReview", nullptr, "ActionHistory", "ActionQcTrends"}},
      {QT_TR_NOOP("&Report"),
       {"ActionPrint", nullptr, "Sub:ActionExportResult", "ActionResultToClipboard", "ActionResultToCsv",
        "Sub:ActionExportData", "ActionDataToClipboard", "ActionDataToCsv", nullptr, "ActionSendLis"}},
      {QT_TR_NOOP("&Help"), {"ActionManual", nullptr, "ActionAbout", "ActionCorvane"}},
  };
  for (const TMenuDef& LDef : LMenus) {
    QMenu* LMenu = menuBar()->addMenu(QString());
    // The object name comes from the untranslated title, so "&File" gives MenuFile in each
    // language.
    LMenu->setObjectName(QStringLiteral("Menu") + QString::fromLatin1(LDef.Title).remove(QLatin1Char('&')));
    // The table is gone when this function returns, but its titles are string literals, so the
    // pointers kept here stay valid for Retranslate.
    FMenus << qMakePair(LMenu, LDef.Title);
    for (int i = 0; i < LDef.Items.size(); ++i) {
      const char* LItem = LDef.Items[i];
      if (!LItem) {
        LMenu->addSeparator();
        continue;
      }
      const QString LName = QString::fromLatin1(LItem);
      // Such an entry uses up the next two items of the list through the two increments below, so
      // exactly two command names have to follow it.
      if (LName.startsWith(QLatin1String("Sub:"))) {
        QAction* LHead = Action(LName.mid(4));
        QMenu* LSub = LMenu->addMenu(QString());
        // Skips the 4 characters of "Sub:" and the 6 of "Action": "Sub:ActionExportData" gives
        // MenuExportData, and its menu action is called ActionExportDataMenu.
        LSub->setObjectName(QStringLiteral("Menu") + LName.mid(4 + 6));
        LSub->menuAction()->setObjectName(LName.mid(4) + QStringLiteral("Menu"));
        // The pair lets Retranslate take the submenu's title from the command's translated
        // caption.
        FSubMenus << qMakePair(LSub, LHead);
        // The submenu is as available as its command.
        connect(LHead, &QAction::enabledChanged, LSub->menuAction(), &QAction::setEnabled);
        // The signal reports only later changes, so the state at start is copied once.
        LSub->menuAction()->setEnabled(LHead->isEnabled());
        LSub->addAction(Action(QString::fromLatin1(LDef.Items[++i])));
        LSub->addAction(Action(QString::fromLatin1(LDef.Items[++i])));
        continue;
      }
      LMenu->addAction(Action(LName));
    }
  }
  // Focus alone would open nothing; making the first menu's action the active one is what drops it
  // down.
  auto* LF10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
  connect(LF10, &QShortcut::activated, this, [this] {
    if (!FMenus.isEmpty()) {
      menuBar()->setFocus(Qt::ShortcutFocusReason);
      menuBar()->setActiveAction(FMenus.first().first->menuAction());
    }
  });
}

// Stacks three rows from the shared actions: quick access, the application button with the single
// tab, and the groups of large buttons. The captions stay empty here; the label, tab and button
// lists filled on the way let Retranslate and FitCommandBar set them.
QWidget* TvMain::CreateCommandBar() {
  auto* LBar = new QWidget(this);
  LBar->setObjectName(QStringLiteral("Ribbon"));
  // As tall as its buttons with their captions, on one line or two.
  LBar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  TvFramework::SetBackground(LBar, QColor(0xF3, 0xF3, 0xF3));
  auto* LLayout = new QVBoxLayout(LBar);
  LLayout->setContentsMargins(0, 0, 0, 0);
  LLayout->setSpacing(0);

  // Quick access row.
  auto* LQuick = new QToolBar(LBar);
  LQuick->setObjectName(QStringLiteral("QuickAccess"));
  LQuick->setIconSize(QSize(16, 16));
  LQuick->setFixedHeight(22);
  LQuick->setStyleSheet(QStringLiteral("QToolBar { border: none; background: #2B579A; spacing: 2px; }"
                                       "QToolButton { color: white; }"));
  for (const char* LName : {"ActionClearTest", "ActionOpen", "ActionSave", "ActionSaveAs", "ActionOption"})
    LQuick->addAction(Action(QString::fromLatin1(LName)));
  LLayout->addWidget(LQuick);

  // The application menu button and the one tab.
  auto* LTabRow = new QWidget(LBar);
  LTabRow->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  LTabRow->setStyleSheet(QStringLiteral("background: #2B579A;"));
  auto* LTabRowLayout = new QHBoxLayout(LTabRow);
  LTabRowLayout->setContentsMargins(0, 0, 0, 0);
  LTabRowLayout->setSpacing(6);
  FFileButton = new QToolButton(LTabRow);
  FFileButton->setObjectName(QStringLiteral("ApplicationMenu"));
  // The button has no action of its own, so a press opens its menu at once.
  FFileButton->setPopupMode(QToolButton::InstantPopup);
  FFileButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
  // As tall as its caption in the desktop's text size.
  FFileButton->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  FFileButton->setMinimumSize(60, 24);
  FFileButton->setStyleSheet(QStringLiteral("QToolButton { color: white; background: #1E4A8A; border: none; padding: 0 14px; }"
                                            "QToolButton::menu-indicator { image: none; }"));
  auto* LMenu = new QMenu(FFileButton);
  LMenu->setObjectName(QStringLiteral("ApplicationMenuList"));
  const QList<QList<const char*>> LGroups = {
      {"ActionClearTest", "ActionOpen", "ActionImport", "ActionSave", "ActionSaveAs"},
      {"ActionOption"},
      {"ActionAbout", "ActionCorvane"},
      {"ActionExit"}};
  for (int g = 0; g < LGroups.size(); ++g) {
    if (g > 0) LMenu->addSeparator();
    for (const char* LName : LGroups[g]) LMenu->addAction(Action(QString::fromLatin1(LName)));
  }
  FFileButton->setMenu(LMenu);
  LTabRowLayout->addWidget(FFileButton);
  FRibbonTabs = new QTabBar(LTabRow);
  FRibbonTabs->setObjectName(QStringLiteral("RibbonTabs"));
  FRibbonTabs->addTab(QString());
  FRibbonTabs->setDrawBase(false);
  FRibbonTabs->setStyleSheet(QStringLiteral("QTabBar::tab { color: black; background: #F3F3F3; border: none;"
                                            " padding: 4px 16px; margin-top: 3px; }"));
  // With a single tab the current index does not change on a click, so the click itself is what is
  // listened for.
  connect(FRibbonTabs, &QTabBar::tabBarClicked, this, [this] { Action(QStringLiteral("ActionTabTest"))->trigger(); });
  LTabRowLayout->addWidget(FRibbonTabs);
  LTabRowLayout->addStretch(1);
  LLayout->addWidget(LTabRow);

  // The groups of the tab.
  auto* LGroupsRow = new QWidget(LBar);
  auto* LGroupsLayout = new QHBoxLayout(LGroupsRow);
  LGroupsLayout->setContentsMargins(4, 2, 4, 0);
  LGroupsLayout->setSpacing(4);
  // An empty Menu makes a plain button; otherwise the names become the drop-down of a split
  // button.
  struct TItem {
    const char* Name;
    QList<const char*> Menu;
  };
  // The first name of a pair is an action used for the group's caption, not a button; the list
  // after it holds the buttons from left to right.
  const QList<QPair<const char*, QList<TItem>>> LLayoutDef = {
      {"ActionGroupData",
       {{"ActionPaste", {}},
        {"ActionTestProperty", {}},
        {"ActionNewTest", {}},
        {"ActionManualTest", {}},
        {"ActionClearTest", {}}}},
      {"ActionGroupDataFmt",
       {{"ActionFmtDefault", {"ActionFmt3Item", "ActionFmt2Item", "ActionFmt4Item"}},
        {"ActionFmtManual", {}},
        {"ActionFmtLoad", {}},
        {"ActionFmtSave", {}},
        {"ActionFmtViewNames", {}}}},
      {"ActionGroupAnalyze",
       {{"ActionCalc", {}},
        {"ActionPrint", {}},
        {"ActionExportResult", {"ActionResultToClipboard", "ActionResultToCsv"}},
        {"ActionExportData", {"ActionDataToClipboard", "ActionDataToCsv"}},
        {"ActionSendLis", {}}}}};
  for (int g = 0; g < LLayoutDef.size(); ++g) {
    if (g > 0) LGroupsLayout->addWidget(Separator(LGroupsRow, Qt::Vertical));
    auto* LGroup = new QWidget(LGroupsRow);
    // The word Action is replaced and the rest kept, so ActionGroupData gives GroupGroupData.
    LGroup->setObjectName(QString::fromLatin1(LLayoutDef[g].first).replace(QStringLiteral("Action"), QStringLiteral("Group")));
    auto* LGroupLayout = new QVBoxLayout(LGroup);
    LGroupLayout->setContentsMargins(0, 0, 0, 1);
    LGroupLayout->setSpacing(0);
    auto* LButtons = new QHBoxLayout();
    LButtons->setSpacing(1);
    for (const TItem& LItem : LLayoutDef[g].second) {
      auto* LButton = new TBarButton(LGroup);
      // Without the 6 characters of "Action", ActionPaste gives ButtonPaste.
      LButton->setObjectName(QStringLiteral("Button") + QString::fromLatin1(LItem.Name).mid(6));
      LButton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
      LButton->setIconSize(QSize(28, 28));
      LButton->setAutoRaise(true);
      LButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
      // From here on the button takes its icon, caption and enabled state from the action; the
      // caption it shows is the action's icon text, which FitCommandBar sets.
      LButton->setDefaultAction(Action(QString::fromLatin1(LItem.Name)));
      if (!LItem.Menu.isEmpty()) {
        // A split button: its work is in its drop-down commands.
        auto* LDrop = new QMenu(LButton);
        for (const char* LName : LItem.Menu) LDrop->addAction(Action(QString::fromLatin1(LName)));
        LButton->setMenu(LDrop);
        LButton->setPopupMode(QToolButton::MenuButtonPopup);
        // The commands with a drop-down have no handler in CreateActions, so pressing the main
        // part of the button opens the list, the same as its arrow.
        connect(Action(QString::fromLatin1(LItem.Name)), &QAction::triggered, LButton, &QToolButton::showMenu);
      }
      LButtons->addWidget(LButton);
      FBarButtons << LButton;
    }
    LGroupLayout->addLayout(LButtons, 1);
    auto* LCaption = new QLabel(LGroup);
    LCaption->setAlignment(Qt::AlignCenter);
    LCaption->setStyleSheet(QStringLiteral("color: #666666; font-size: 11px;"));
    LGroupLayout->addWidget(LCaption);
    FGroupCaptions << qMakePair(LCaption, LLayoutDef[g].first);
    LGroupsLayout->addWidget(LGroup);
  }
  LGroupsLayout->addStretch(1);
  LLayout->addWidget(LGroupsRow, 1);
  LLayout->addWidget(Separator(LBar, Qt::Horizontal));
  return LBar;
}

// Sets the window's texts again, at start and on each change of language. The actions come first,
// because submenus, the tab and the group captions copy theirs from them.
void TvMain::Retranslate() {
  UpdateTitle();
  // Row i of the table belongs to FActions[i]. The loop ends with the table, before the undo and
  // redo actions, whose texts depend on the stack.
  for (int i = 0; i < static_cast<int>(std::size(ActionDefs)); ++i) {
    const TActionDef& LDef = ActionDefs[i];
    QAction* LAction = FActions[i];
    LAction->setText(tr(LDef.Caption));
    // With the icon text cleared, iconText() derives the caption from the text just set, without
    // its mnemonic. Left alone, the tool tip below could show the previous language, wrapped on
    // two lines.
    LAction->setIconText(QString());  // the plain caption until the command bar fits it
    QString LTip = LDef.HelpTitle ? QStringLiteral("<b>%1</b>").arg(tr(LDef.HelpTitle)) : QStringLiteral("<b>%1</b>").arg(LAction->iconText());
    // For ActionOpen in English the tip is Open in bold, and on the next line "Open an existing
    // Test. (Ctrl+O)".
    if (LDef.HelpText) {
      LTip += QStringLiteral("<br>") + tr(LDef.HelpText);
      LAction->setStatusTip(tr(LDef.HelpText));
    }
    if (!LAction->shortcut().isEmpty())
      LTip += QStringLiteral(" (%1)").arg(LAction->shortcut().toString(QKeySequence::NativeText));
    LAction->setToolTip(LTip);
  }
  FFileButton->setText(tr("File"));
  for (const auto& [LMenu, LTitle] : FMenus) LMenu->setTitle(tr(LTitle));
  for (const auto& [LSub, LHead] : FSubMenus) LSub->setTitle(LHead->text());
  RetranslateUndo();
  // After the loop has cleared the icon texts, since it is what writes the wrapped captions into
  // them.
  FitCommandBar();
  FRibbonTabs->setTabText(0, Action(QStringLiteral("ActionTabTest"))->text());
  for (const auto& [LCaption, LName] : FGroupCaptions) LCaption->setText(Action(QString::fromLatin1(LName))->text());
  FPageControl->setTabText(TabData, tr("Data"));
  FPageControl->setTabText(TabResult, tr("Analyze Result"));
  // The label shows rich text, so the translated sentences are escaped before they are put into
  // it. The link's target must stay the word that the handler in the constructor compares with.
  FLabelNoProp->setText(QStringLiteral("<span style=\"font-size:13px; color:black;\"><b><font color=\"#E90309\">%1</font></b> "
                                       "<a href=\"OnPropertiesClick\" style=\"color:#0080C0;\">%2</a></span>")
                            .arg(tr("No properties have been defined.").toHtmlEscaped(),
                                 tr("Click here to edit.").toHtmlEscaped()));
  for (int i = 0; i < FStatusFields.size(); ++i) FStatusFields[i].first->setText(tr(StatusDefs[i].Caption));
  FStatusVersion->setText(tr("ver") + QLatin1Char(' ') + GetExeFileVersion());
  // This note and the release field are put together from translated parts, so they are rebuilt as
  // well.
  ShowInvalidNote();
  UpdateStatusBar();
}

// Wraps from the action's full text and not from its icon text, so a second call does not wrap a
// caption already wrapped. The menus show the text itself and keep their single line.
void TvMain::FitCommandBar() {
  for (QToolButton* LButton : FBarButtons) {
    QAction* LAction = LButton->defaultAction();
    LAction->setIconText(ButtonCaption(WithoutMnemonic(LAction->text()), LButton->fontMetrics()));
  }
}

void TvMain::changeEvent(QEvent* AEvent) {
  // Qt sends this event when a translator is installed or removed.
  if (AEvent->type() == QEvent::LanguageChange) {
    Retranslate();
    FHistory->Retranslate();
    // The separators recorded with the data follow the language.
    GetRawdata().AssignFmtSet(FormatSettings());
  }
  QMainWindow::changeEvent(AEvent);
}

void TvMain::showEvent(QShowEvent* AEvent) {
  QMainWindow::showEvent(AEvent);
  // Qt also sends a show event when the window is restored or shown again; size, focus and start
  // sequence are a matter of the first one.
  if (FShownOnce) return;
  FShownOnce = true;
  // On a screen with no room for the window and a frame around it, it opens
  // maximised: the window manager then fits its title bar and its status bar
  // in (a window as tall as the screen would have its status bar below the
  // edge).
  if (const QScreen* LScreen = screen(); LScreen && !(windowState() & Qt::WindowMaximized)) {
    constexpr int LFrameAllowance = 48;
    const QSize LFree = LScreen->availableGeometry().size();
    // The allowances stand for the frame. A window 710 high on 720 free pixels gives 758 and is
    // maximised; on 800 it stays as it is. For the width, 993 needs at least 1009.
    if (height() + LFrameAllowance > LFree.height() || width() + 16 > LFree.width())
      setWindowState(windowState() | Qt::WindowMaximized);
  }
  // Gives the keyboard to the plate, so typing and pasting work without a click.
  FvRawdata->Grid()->setFocus();
  // The timer starts only when StartupSequence has something to do: the dialogs of a normal start,
  // a file to open, or the answer of a copy taken over.
  if (FStartupDialogs || !FStartFileName.isEmpty() || !FTakeoverAnswer.isEmpty()) FTimerInit->start();
}

// Reached by keys that neither the focused widget nor an action's short-cut used up. The first
// visible view that accepts the key ends the search; a hidden one is passed over, so it cannot act
// unseen.
void TvMain::keyPressEvent(QKeyEvent* AEvent) {
  // A short-cut this window does not handle goes to its visible views.
  const QKeySequence LKey(AEvent->keyCombination());
  for (QWidget* LView : TvFramework::EmbeddedViews(this)) {
    auto* LForm = qobject_cast<TvForm*>(LView);
    if (LForm && LForm->isVisible() && LForm->IsShortCut(LKey)) return;
  }
  QMainWindow::keyPressEvent(AEvent);
}

// Only stores the two values. They decide in showEvent whether the timer starts, so the call
// belongs before the window is first shown.
void TvMain::SetStart(const QString& AFileName, const QString& ATakeoverAnswer) {
  FStartFileName = AFileName;
  FTakeoverAnswer = ATakeoverAnswer;
}

// Order matters here: the language question first, then the file named at start, then the news
// from a copy taken over, and the property dialog of a new test only if no test came from either.
void TvMain::StartupSequence() {
  FTimerInit->stop();
  if (FStartupDialogs) {
    // Starts as true, so options that cannot be read do not lead to the options dialog being
    // opened.
    bool LAssigned = true;
    TMessages::Guarded(this, [&] { LAssigned = GetOption().i18nAssigned(); });
    if (!LAssigned) TvOption::Open(this);
    // A later copy may have taken over while the dialog was open.
    if (FClosingWithoutAsking) return;
  }
  // With a start file given, what the other copy saved is only reported afterwards and not
  // offered, so it cannot replace the test just opened.
  if (!FStartFileName.isEmpty()) FDocument->Open(FStartFileName, true);
  // True only when the saved test of the other copy was really opened. Declined or failed, the
  // start goes on as for a new test.
  const bool LRecovered =
      !FTakeoverAnswer.isEmpty() && ReportTakeover(FTakeoverAnswer, FStartFileName.isEmpty());
  if (FStartupDialogs && FStartFileName.isEmpty() && !LRecovered) {
    FHistory->NewTest();
    TvTestPropertyDlg::Open(this);
  }
  UpdatePropertyBanner();
}

QString TvMain::ReleaseFieldText() const {
  const TReleaseState& LRelease = FDocument->ReleaseState();
  // Amending is tested first: a release can be in place and its test changed since, and that must
  // not read as released.
  if (LRelease.IsAmending()) return tr("amended, not released");
  if (LRelease.IsReleased()) return LRelease.IsReviewed() ? tr("released, reviewed") : tr("released");
  // Without results there is nothing to release, and the field stays empty.
  return FDocument->HasResult() ? tr("not released") : QString();
}

// Looks the field up by its name in StatusDefs and returns the text as shown; a name not known
// gives an empty text.
QString TvMain::StatusText(const QString& AField) const {
  for (int i = 0; i < FStatusFields.size(); ++i)
    if (QLatin1String(StatusDefs[i].Name) == AField) return FStatusFields[i].second->text();
  return AField == QLatin1String("StatusVersion") ? FStatusVersion->text() : QString();
}

bool TvMain::AnalyzeTabShown() const { return FPageControl->isTabVisible(TabResult); }

// Brings a tab to the front unless it is hidden. The result tab becomes visible in UpdateActions,
// so after a calculation the document's signal has to arrive before this call. With the format
// panel open the focus is left where it is, as the operator is working there.
void TvMain::ShowTab(int AIndex) {
  if (!FPageControl->isTabVisible(AIndex)) return;
  FPageControl->setCurrentIndex(AIndex);
  // A plate just brought in or laid out is worked on by keyboard at once.
  if (AIndex == TabData && !FPanelFmt->isVisible()) FvRawdata->Grid()->setFocus();
}

// ---------------------------------------------------------------------------
// What the window shows of the document

void TvMain::UpdateActions() {
  // One rule per command, the document's: the menus, the command bar and
  // the short-cuts are the same actions.
  const auto LSet = [this](std::initializer_list<const char*> ANames, bool AEnabled) {
    // Action() may return null, so each name in the lists below has to exist in ActionDefs.
    for (const char* LName : ANames) Action(QString::fromLatin1(LName))->setEnabled(AEnabled);
  };
  LSet({"ActionSave"}, FDocument->Can(TTestCommand::Save));
  LSet({"ActionSaveAs"}, FDocument->Can(TTestCommand::SaveAs));
  LSet({"ActionGroupDataFmt", "ActionFmtDefault", "ActionFmtManual", "ActionFmt3Item", "ActionFmt2Item",
        "ActionFmt4Item", "ActionFmtSave", "ActionFmtViewNames", "ActionFmtImportNames",
        "ActionFmtPasteNames"},
       FDocument->Can(TTestCommand::Layout));
  LSet({"ActionCalc"}, FDocument->Can(TTestCommand::Calculate));
  // One condition covers printing, export, sending and release; what else a release or a sending
  // needs is examined in DoRelease and DoSendLis, where the reason can be told.
  LSet({"ActionPrint", "ActionExportResult", "ActionExportData", "ActionSendLis", "ActionRelease"},
       FDocument->Can(TTestCommand::Results));
  // A release on screen, unchanged and not reviewed yet.
  const TReleaseState& LRelease = FDocument->ReleaseState();
  LSet({"ActionReview"}, FDocument->Can(TTestCommand::Results) && LRelease.IsReleased() &&
                             !LRelease.IsAmending() && !LRelease.IsReviewed());
  // Where the results stand, beside the test's properties.
  if (!FStatusFields.isEmpty()) FStatusFields.last().second->setText(ReleaseFieldText());
  // The result tab disappears with the results, and with it the way to show old figures beside a
  // changed plate.
  FPageControl->setTabVisible(TabResult, FDocument->HasResult());
}

void TvMain::UpdateTitle() {
  // "[*]" is where Qt shows the modified mark.
  setWindowTitle(QStringLiteral("%1[*] \u2013 Tavrin").arg(FDocument->DisplayName()));
  setWindowModified(FDocument->IsModified());
}

// Redraws whatever depends on the plate. An empty import note hides its label, so a test not
// imported shows none.
void TvMain::ShowPlate() {
  FvRawdata->Refresh();
  const QString LNote = FDocument->ImportNote();
  FImportNote->setText(LNote);
  FImportNote->setVisible(!LNote.isEmpty());
  // Refilled only while it is open; DoTestProperty fills it anyway when it is opened.
  if (FPanelProperty->isVisible()) FvTestProperty->Initialize();
  UpdateStatusBar();
  UpdateActions();
}

void TvMain::ShowResults() {
  // Without a result the views are emptied, so figures of the previous calculation do not stay in
  // them.
  if (FDocument->HasResult()) {
    FvCalcStd->ShowResult();
    FvCalcMtrl->ShowResult();
  } else {
    FvCalcStd->Clear();
    FvCalcMtrl->Clear();
  }
  ShowInvalidNote();
  UpdateActions();
}

void TvMain::ShowInvalidNote() {
  const TStdCalc& LStd = GetStdCalc();
  // Both halves are needed: the standards' state says something about this test only once it has
  // been calculated.
  const bool LInvalid = FDocument->HasResult() && !LStd.Valid();
  if (LInvalid) {
    // The message of the calculation wins. Without one, the codes of the failed criteria are
    // joined with commas and turned into text, translated through the lambda in the context of
    // TStdCalc.
    const QString LWhy =
        !LStd.ErMsg().isEmpty()
            ? LStd.ErMsg()
            : TStdCalc::CriteriaText(LStd.ErCode().Names().join(QLatin1Char(',')), [](const char* AText) {
                return QCoreApplication::translate("TStdCalc", AText);
              });
    FInvalidNote->setText(tr("INVALID RUN \u2013 NOT FOR REPORTING") + QLatin1Char('\n') +
                          tr("The run failed its quality control: %1.").arg(LWhy));
  }
  FInvalidNote->setVisible(LInvalid);
}

void TvMain::UpdatePropertyBanner() {
  // The banner asks for properties only while the test has none and the property panel is closed;
  // an open panel is answer enough.
  FPanelNoProp->setVisible(!GetRawdata().HasProperties() && !Action(QStringLiteral("ActionTestProperty"))->isChecked());
}

// Fills the fields, then updates banner and commands too, so a change of the properties needs no
// other call.
void TvMain::UpdateStatusBar() {
  const TRawdataContainer& LData = GetRawdata();
  const TGeneralInfo LInfo = LData.Properties();
  const bool LHas = LData.HasProperties();
  QStringList LValues;
  // One value for each row of StatusDefs, in the same order. Without properties the first four are
  // empty, while the release state does not depend on them.
  LValues << (LHas ? LInfo.RunDateDisplay() : QString()) << (LHas ? LInfo.RunNumber() : QString())
          << (LHas ? LInfo.KitBatchNumber() : QString()) << (LHas ? LInfo.Operator() : QString())
          << ReleaseFieldText();
  for (int i = 0; i < FStatusFields.size(); ++i) FStatusFields[i].second->setText(LValues[i]);
  UpdatePropertyBanner();
  UpdateActions();
}

QString TvMain::ImportNote() const {
  // Qt counts a widget as visible only if its parents are, so this is also empty while the result
  // tab is in front.
  return FImportNote->isVisible() ? FImportNote->text() : QString();
}

// ---------------------------------------------------------------------------
// Commands

void TvMain::DoOpen() {
  // An opened test replaces the current one: ask before anything happens.
  if (!FDocument->ConfirmDiscard()) return;
  const QString LName = TFileDialogs::GetOpenFileName(
      this, {tr("Open"), GetOption().OpenDataPath(), FilterOpen, QStringLiteral(".zvd"), QString()});
  // Cancelling here leaves the current test as it was, although the question about its changes has
  // been answered.
  if (LName.isEmpty()) return;
  // The folder is remembered before the file is opened, so it is kept even if the file turns out
  // to be unusable.
  TMessages::Guarded(this, [&] { GetOption().SetOpenDataPath(FolderOf(LName)); });
  // The question about unsaved changes was asked above. DropFiles asks none itself and leaves the
  // second argument out.
  FDocument->Open(LName, true);
}

// Reads the answer by its first word: "saved " and a file name, or "failed " and a reason.
// Anything else is passed over in silence. Returns true only if the saved test was opened here,
// which tells StartupSequence that no new test is needed.
bool TvMain::ReportTakeover(const QString& AAnswer, bool AOfferToOpen) {
  if (AAnswer.startsWith(QLatin1String("saved "))) {
    // Cuts the 6 characters of "saved ", so "saved /tmp/x.zvd" leaves /tmp/x.zvd; for "failed " it
    // is 7.
    const QString LFile = AAnswer.mid(6);
    if (!AOfferToOpen) {
      TMessages::Information(
          this, tr("The copy of Tavrin that was running had an unsaved test. It was saved to\n%1")
                    .arg(QDir::toNativeSeparators(LFile)));
      return false;
    }
    if (TMessages::Question(this, tr("The copy of Tavrin that was running had an unsaved test. It was saved to\n%1\n\n"
                                     "Open it now?")
                                      .arg(QDir::toNativeSeparators(LFile))))
      return FDocument->Open(LFile, true);
  } else if (AAnswer.startsWith(QLatin1String("failed "))) {
    TMessages::Error(this, tr("The copy of Tavrin that was running had an unsaved test, and it could not be "
                              "saved:\n%1")
                               .arg(AAnswer.mid(7)));
  }
  return false;
}

void TvMain::DoNewTest() {
  // The property dialog belongs to the new test, so it must not open when the old one was kept.
  if (!FDocument->NewTest()) return;
  TvTestPropertyDlg::Open(this);
}

void TvMain::DoImport() {
  // A new plate replaces the current test: ask before anything happens, as
  // Open does.
  if (!FDocument->ConfirmDiscard()) return;
  // Pairs of description and pattern divided by a bar. Only the descriptions are translated, and a
  // translation must not contain a bar of its own.
  const QString LFilter = tr("Plate reader export (*.csv, *.txt, *.xlsx)") + QLatin1Char('|') +
                          PatternImport + QLatin1Char('|') + tr("All files (*)") + QStringLiteral("|*");
  const QString LName = TFileDialogs::GetOpenFileName(
      this, {tr("Import plate reader file"), GetOption().ImportPath(), LFilter, QString(), QString()});
  if (LName.isEmpty()) return;
  TMessages::Guarded(this, [&] { GetOption().SetImportPath(FolderOf(LName)); });
  if (FDocument->Import(LName, true)) ShowTab(TabData);
}

void TvMain::DropFiles(const QStringList& AFiles) {
  // Several files could not share one plate, so they are refused together instead of the first
  // being taken.
  if (AFiles.size() != 1) {
    TMessages::Error(this, tr("Drop one file at a time: a plate reader's export, or a saved test."));
    return;
  }
  const QString LFile = AFiles.constFirst();
  // The suffix decides the way: a saved test is opened, a layout is loaded onto the plate, and
  // anything else is tried as a plate reader's export. In lower case, so X.ZVD counts as zvd.
  const QString LSuffix = QFileInfo(LFile).suffix().toLower();
  bool LTaken = false;
  if (LSuffix == QLatin1String("zvd") || LSuffix == QLatin1String("qdf"))
    LTaken = FDocument->Open(LFile);
  else if (LSuffix == QLatin1String("zvf") || LSuffix == QLatin1String("qff"))
    LTaken = FDocument->LoadLayout(LFile);
  else
    LTaken = FDocument->Import(LFile);
  // Shows the plate only if the file was taken; otherwise the operator stays on the tab in use.
  if (LTaken) ShowTab(TabData);
}

void TvMain::dragEnterEvent(QDragEnterEvent* AEvent) {
  // Any link is accepted while dragging; whether it is a local file is found out in dropEvent.
  if (AEvent->mimeData()->hasUrls())
    AEvent->acceptProposedAction();
  else
    QMainWindow::dragEnterEvent(AEvent);
}

// Qt asks again with each movement, so the same test is repeated here for the drop to stay allowed
// over the window.
void TvMain::dragMoveEvent(QDragMoveEvent* AEvent) {
  if (AEvent->mimeData()->hasUrls())
    AEvent->acceptProposedAction();
  else
    QMainWindow::dragMoveEvent(AEvent);
}

void TvMain::dropEvent(QDropEvent* AEvent) {
  QStringList LFiles;
  // Addresses that are not local files are left out; if nothing remains, the base class gets the
  // event.
  for (const QUrl& LUrl : AEvent->mimeData()->urls())
    if (LUrl.isLocalFile()) LFiles << LUrl.toLocalFile();
  if (LFiles.isEmpty()) {
    QMainWindow::dropEvent(AEvent);
    return;
  }
  AEvent->acceptProposedAction();
  // The lambda holds its own copy of the names, since the event and its data are gone when it
  // runs.
  QTimer::singleShot(0, this, [this, LFiles] { DropFiles(LFiles); });
}

void TvMain::DoTestProperty(bool AChecked) {
  // Filled before it is shown, because ShowPlate does not refresh the panel while it is hidden.
  FvTestProperty->Initialize();
  FPanelProperty->setVisible(AChecked);
  FSplitterProperty->setVisible(AChecked);
  // Opened from the keyboard or the menu, the panel takes the keys: its
  // first field has the focus.
  if (AChecked) FvTestProperty->Fields()->DatePicker->setFocus(Qt::ShortcutFocusReason);
  // The banner depends on whether the action is checked, and this call is what brings it up to
  // date.
  UpdateStatusBar();
}

void TvMain::DoFmtManual(bool AChecked) {
  // Subjects are added in the kit the plate already has.
  const QList<TSectionCell> LSubjects = GetRawdata().MtrlSections();
  // Done only on opening, and the last subject of the list decides the kit. With no subjects on
  // the plate the panel keeps its own choice.
  if (AChecked && !LSubjects.isEmpty()) FvRawdataFmt->FollowKit(LSubjects.constLast().CriteriaMaterial);
  // Layout editing and its panel go on and off together, so the plate is not left in editing mode
  // without the panel.
  GetRawdataFormater().SetEnabled(AChecked);
  FPanelFmt->setVisible(AChecked);
  UpdateActions();
  FPageControl->setCurrentIndex(TabData);
}

void TvMain::DoFmtLoad() {
  // The plate is brought to the front before the dialog opens, so the operator sees what the
  // layout will change.
  FPageControl->setCurrentIndex(TabData);
  const QString LName = TFileDialogs::GetOpenFileName(
      this, {tr("Load"), GetOption().LoadFmtPath(), FilterFmtOpen, QStringLiteral(".zvf"), QString()});
  if (LName.isEmpty()) return;
  TMessages::Guarded(this, [&] { GetOption().SetLoadFmtPath(FolderOf(LName)); });
  FDocument->LoadLayout(LName);
}

void TvMain::DoFmtSave() {
  FPageControl->setCurrentIndex(TabData);
  const QString LName = TFileDialogs::GetSaveFileName(
      this, {tr("Save"), GetOption().SaveFmtPath(), FilterFmtSave, QStringLiteral(".zvf"), FLastFmtName});
  // Name and folder are remembered only after the layout was written; a cancelled or failed save
  // leaves the earlier proposal in place.
  if (LName.isEmpty() || !FDocument->SaveLayout(LName)) return;
  FLastFmtName = LName;
  TMessages::Guarded(this, [&] { GetOption().SetSaveFmtPath(FolderOf(LName)); });
}

void TvMain::DoViewNames() {
  // The step lives until the function ends, so the whole dialog lies within it and its changes
  // belong to one named step.
  TTestDocument::TStep LStep(*FDocument, tr("Rename subjects"));
  if (TvViewNames::Open(this) && FDocument->HasResult()) FvCalcMtrl->ShowResult();  // the new names
}

// File and clipboard differ only in how the text is got; both hand it to the document's
// ImportNames in the same way.
void TvMain::DoImportNames(bool AFromClipboard) {
  QString LText;
  if (AFromClipboard) {
    LText = QGuiApplication::clipboard()->text();
  } else {
    QString LFolder;
    TMessages::Guarded(this, [&] { LFolder = GetOption().OpenDataPath(); });
    const QString LFile = TFileDialogs::GetOpenFileName(
        this, {tr("Import Names List"), LFolder,
               tr("Worklists (*.csv;*.tsv;*.txt)") + QStringLiteral("|*.csv;*.tsv;*.txt|") +
                   tr("All files (*.*)") + QStringLiteral("|*.*"),
               QStringLiteral(".csv"), QString()});
    if (LFile.isEmpty()) return;
    QFile LList(LFile);
    // The limit of 4194304 bytes is tested before the file is opened, since the whole of it is
    // read into memory further down.
    if (LList.size() > 4 * 1024 * 1024) {
      TMessages::Error(this, tr("\"%1\" is too large for a worklist.").arg(QDir::toNativeSeparators(LFile)));
      return;
    }
    if (!LList.open(QIODevice::ReadOnly)) {
      TMessages::Error(
          this, tr("\"%1\" cannot be read: %2").arg(QDir::toNativeSeparators(LFile), LList.errorString()));
      return;
    }
    // Turning the bytes into text may fail; then the plate's names have not been touched yet.
    if (!TMessages::Guarded(this, [&] { LText = WorklistText(LList.readAll()); })) return;
  }
  // The table of subjects shows the names, so it is drawn again, but only if the names were taken
  // and there are results to show.
  if (FDocument->ImportNames(LText) && FDocument->HasResult()) FvCalcMtrl->ShowResult();
}

// Returns true when the results stand released at the end, also if they were already; DoSendLis
// goes on only then. Each step that fails or is cancelled returns false before the document is
// changed.
bool TvMain::DoRelease() {
  if (!FDocument->HasResult()) return false;
  // Kept as a copy, so that the version and state used below are those from before the signing.
  const TReleaseState LBefore = FDocument->ReleaseState();
  // Released and unchanged since: nothing to sign again, so the state is shown and counts as
  // success. An amended test goes on to a new release.
  if (LBefore.IsReleased() && !LBefore.IsAmending()) {
    TMessages::Information(this, ReleaseStateText(LBefore));
    return true;
  }
  // The reasons are gathered and shown together, so the operator can settle them in one go.
  const QStringList LProblems = ReleaseRefusals(GetRawdata(), GetStdCalc(), GetMtrlCalculator());
  if (!LProblems.isEmpty()) {
    TMessages::Error(
        this, tr("The results cannot be released:") + QLatin1Char('\n') + LProblems.join(QLatin1Char('\n')));
    return false;
  }
  // A rule of the QC trend that rejects the run keeps its results in the
  // laboratory unless someone writes why they go anyway.
  QString LOverride;
  // The trend check may still be on its way: it is waited for.
  if (FHistory->Recorder() && !FHistory->ShownCheck()) FHistory->Recorder()->Wait();
  // No check, or one with nothing worse than warnings, asks for no reason.
  if (const std::optional<TTrendCheck> LCheck = FHistory->ShownCheck(); LCheck && LCheck->Rejects()) {
    QStringList LRules;
    // Warnings are left out: the operator has to answer only for the rules that reject the run.
    for (const TTrendViolation& v : LCheck->Violations)
      if (!v.Warning()) LRules << v.Text();
    LOverride = TMessages::AskReason(
        this, tr("The QC trend rejects this run:\n%1\n\nIts results are released only with a written reason, "
                 "which the audit trail keeps. Why are they released?")
                  .arg(LRules.join(QLatin1Char('\n'))));
    // Without a written reason the release ends here, before a signature is asked for.
    if (LOverride.isEmpty()) return false;
    // The rules are stored beside the reason, so the record shows what was overridden as well as
    // why.
    LOverride = TrendOverride(LRules, LOverride);
  }
  // The release is signed: the signer's account and password, checked by
  // the system, with what the signature means.
  const int LVersion = LBefore.Version + 1;
  const QString LRun = GetRawdata().Properties().RunNumber().trimmed();
  // The number shown is one less than the version: a test at version 0 is signed as the first
  // release, and one at version 1 becomes version 2, "correction 1".
  const QString LWhat =
      LVersion == 1
          ? tr("Release of the results of run %1").arg(LRun)
          : tr("Release of the amended results of run %1 (correction %2)").arg(LRun).arg(LVersion - 1);
  QStringList LRefused;
  // No value means nobody signed. Accounts whose signature was refused are collected in LRefused
  // meanwhile.
  const std::optional<TSignature> LSigner = AskSignature(this, LWhat, SignatureMeaning(LVersion), &LRefused);
  if (!LSigner) {
    RecordRefusedSignature(QStringLiteral("release %1").arg(LVersion), LRefused);
    return false;
  }
  return FDocument->Release(LSigner->Account, LSigner->PrintedName, LOverride);
}

// Takes the list by value because it shortens it. Called only when the signing ended without a
// signature.
void TvMain::RecordRefusedSignature(const QString& AWhat, QStringList ARefused) {
  // Passwords refused are kept in the trail: for which accounts, how often,
  // signing what.
  if (ARefused.isEmpty()) return;
  // Counted before the duplicates go: refusals for accounts a, a and b are recorded as 3
  // signatures, for a and b.
  const qsizetype LCount = ARefused.size();
  ARefused.removeDuplicates();
  FHistory->Record(TAuditEvent::Make(QString::fromLatin1(TAuditEvent::SignRefused),
                                     QStringLiteral("%1 not signed: %2 signature(s) refused, for %3")
                                         .arg(AWhat)
                                         .arg(LCount)
                                         .arg(ARefused.join(QStringLiteral(", ")))));
}

void TvMain::DoReview() {
  if (!FDocument->HasResult()) return;
  // A copy, so the question, the refusal below and the record speak of the same release even while
  // the dialog is open.
  const TReleaseState LRelease = FDocument->ReleaseState();
  // Asked first without an account, so a release that cannot be reviewed is refused before anyone
  // types a password.
  if (const QString LRefusal = ReviewRefusal(LRelease, QString()); !LRefusal.isEmpty()) {
    TMessages::Error(this, LRefusal);
    return;
  }
  // The reviewer signs with their own account: the releaser's is refused.
  const QString LRun = GetRawdata().Properties().RunNumber().trimmed();
  // As in DoRelease, version 1 is the plain release and version 3 would read "correction 2".
  const QString LWhat = LRelease.Version == 1
                            ? tr("Review of the results of run %1, released by %2").arg(LRun, LRelease.By)
                            : tr("Review of the amended results of run %1 (correction %2), released by %3")
                                  .arg(LRun)
                                  .arg(LRelease.Version - 1)
                                  .arg(LRelease.By);
  QStringList LRefused;
  // The callback puts the same question again for the account being signed with, which is how the
  // releaser is turned away inside the dialog.
  const std::optional<TSignature> LSigner =
      AskSignature(this, LWhat, QStringLiteral("reviewed"), &LRefused,
                   [LRelease](const QString& AAccount) { return ReviewRefusal(LRelease, AAccount); });
  if (!LSigner) {
    RecordRefusedSignature(QStringLiteral("review of release %1").arg(LRelease.Version), LRefused);
    return;
  }
  FDocument->Review(LSigner->Account, LSigner->PrintedName);
}

void TvMain::DoPrint() {
  // The report gets the subjects view, so it can draw on what that view holds.
  TvReport::Open(this, FvCalcMtrl);
}

void TvMain::DoExport(bool AResults, bool AToFile) {
  if (!FDocument->HasResult()) return;
  // The whole export runs guarded, and each return inside leaves only the lambda.
  TMessages::Guarded(this, [&] {
    // The word for the history is not translated, so the records read the same in each language.
    const QString LWhat = AResults ? QStringLiteral("results") : QStringLiteral("standards");
    if (!AToFile) {
      AResults ? FvCalcMtrl->ExportToClilpboard() : FvCalcStd->ExportToClipboard();
      // Recorded after the copy has been made: an exception on the way leaves the lambda first,
      // and nothing is recorded. The file export below keeps the same order.
      FHistory->Exported(LWhat, QString());
      return;
    }
    const QString LName = TFileDialogs::GetSaveFileName(
        this, {tr("To CSV File"), GetOption().ExportDataPath(), FilterCsv, QStringLiteral(".csv"), QString()});
    if (LName.isEmpty()) return;
    GetOption().SetExportDataPath(FolderOf(LName));
    AResults ? FvCalcMtrl->ExportToCsvFile(LName) : FvCalcStd->ExportToFile(LName);
    FHistory->Exported(LWhat, LName);
  });
}

// Runs the checks from the cheapest to the most binding: results, QC and test number, subjects,
// delivery settings, release, then the log of earlier sendings. Each may stop the sending, and no
// message goes out before all have passed.
void TvMain::DoSendLis() {
  if (!FDocument->HasResult()) return;
  // Serves the checks only; what is sent is built again after the release.
  const THl7Run LRun = Hl7RunOf(GetRawdata(), GetStdCalc(), GetMtrlCalculator(), FDocument->CalculatedAt());
  // A run that fails QC is never sent as final results; the core says why
  // in its words, after the operator's.
  const QString LRefusal = Hl7RunRefusal(LRun);
  if (!LRefusal.isEmpty()) {
    // The lead names the cause the operator can act on, QC before a missing test number; any other
    // refusal gets the general sentence.
    const QString LLead =
        !LRun.QcValid
            ? tr("This test does not meet its QC criteria. Its results are not sent to the laboratory "
                 "system.")
        : LRun.RunNumber.trimmed().isEmpty()
            ? tr("The test has no test number. Enter it in the test's properties, then send the results.")
            : tr("The results cannot be sent.");
    TMessages::Error(this, LLead + QStringLiteral("\n\n") + LRefusal);
    return;
  }
  if (LRun.Subjects.isEmpty()) {
    TMessages::Information(this, tr("No subject of this test has a result to send."));
    return;
  }
  TsvcOption::TLisDelivery LHow = TsvcOption::ldFolder;
  THl7Settings LSettings;
  // The two values are used only if both could be read; otherwise their defaults would pass for
  // the operator's choice.
  if (!TMessages::Guarded(this, [&] {
        LHow = GetOption().LisDelivery();
        LSettings = GetOption().Hl7Settings();
      }))
    return;
  const bool LFolder = LHow == TsvcOption::ldFolder;
  // Only the way chosen has to be set up: a missing host does not matter to a folder, nor the
  // reverse. The options page accepts an empty folder or host, so it is caught here.
  if (LFolder ? LSettings.Folder.trimmed().isEmpty() : LSettings.MllpHost.isEmpty()) {
    TMessages::Error(this,
                     tr("No laboratory system is set up yet. Choose where the results go in Option, on the "
                        "page \"Laboratory system\"."));
    return;
  }
  // Only released results leave the laboratory: sending releases them.
  const TReleaseState LRelease = FDocument->ReleaseState();
  // An amended test counts as not released, because its release was for the earlier results.
  if (!LRelease.IsReleased() || LRelease.IsAmending()) {
    if (!TMessages::Question(this, tr("The results are not released yet. Release them and send them?"), true))
      return;
    // Signing refused or cancelled, or a QC trend without a reason, ends the sending as well.
    if (!DoRelease()) return;
  }
  // The release is in the trail before the messages name the trail's end.
  if (FHistory->Recorder() && FHistory->Recorder()->Reachable()) FHistory->Recorder()->Wait();
  // Built again because LRun dates from before the release, and a release made just now would be
  // missing from it.
  const THl7Run LReleased =
      Hl7RunOf(GetRawdata(), GetStdCalc(), GetMtrlCalculator(), FDocument->CalculatedAt());
  // Only for display and the audit trail, for example "lis:5000"; the delivery itself works from
  // LSettings.
  const QString LTarget = LFolder ? QDir::toNativeSeparators(LSettings.Folder)
                                  : QStringLiteral("%1:%2").arg(LSettings.MllpHost).arg(LSettings.MllpPort);
  const QString LLog = DefaultHl7LogPath();
  THl7RunHistory LHistory;
  QString LError;
  // The run number finds earlier sendings of this test, and the hash of its contents tells the
  // same results from others sent under that number. If the log cannot be read, nothing is sent,
  // as a repetition would go unnoticed.
  if (!ReadHl7RunHistory(LLog, LReleased.RunNumber, Hl7RunHash(LReleased), LHistory, &LError)) {
    TMessages::Error(this, tr("The log of the results sent cannot be read, so a second sending could not be "
                              "recognised. Nothing was sent.") +
                               QStringLiteral("\n\n") + LError);
    return;
  }
  // Once sent, what did not arrive goes again as it was; the whole run
  // only when the operator asks for it.
  THl7SendMode LMode = THl7SendMode::All;
  // A correction replaces the results sent before: that is what it is for.
  const bool LCorrectionOnly = LReleased.Correction && LHistory.SameDelivered + LHistory.SameUnanswered == 0;
  // No question for a test never sent, nor for a correction whose present results have not been
  // delivered or left unanswered before. A correction already sent in this form is asked about
  // like any other repetition.
  if (LHistory.WasSent() && !LCorrectionOnly) {
    const QString LWhen = DisplayDateTime(LHistory.LastSent.toLocalTime());
    int LFailed = 0;
    // Counts the subjects of this run that the log does not show as settled; they are the ones
    // offered to be sent again.
    for (const THl7Subject& LSubject : LReleased.Subjects)
      if (!LHistory.Settled(LSubject.ID)) ++LFailed;
    const bool LSame = LHistory.SameDelivered + LHistory.SameUnanswered > 0;
    // With 20 subjects and 17 settled, the question speaks of 3 of 20, and yes sends in FailedOnly
    // mode. A no does not end the command: it leads to the question about the whole test below,
    // and a second no sends nothing.
    if (LSame && LFailed > 0 &&
        TMessages::Question(
            this,
            tr("%1 of %2 results of test %3 did not arrive or got no answer (last sent on %4). "
               "Send those again?")
                .arg(LFailed)
                .arg(LReleased.Subjects.size())
                .arg(LReleased.RunNumber, LWhen),
            true)) {
      LMode = THl7SendMode::FailedOnly;
    } else {
      // LSame separates a repetition of these results from a first sending of changed ones under
      // the same test number.
      const QString LQuestion =
          LSame ? tr("The results of test %1 were sent before (last on %2). Send the whole test again?")
                      .arg(LReleased.RunNumber, LWhen)
                : tr("Other results of test %1 were sent before (last on %2). Send these results as well?")
                      .arg(LReleased.RunNumber, LWhen);
      if (!TMessages::Question(this, LQuestion, false)) return;
    }
  }
  // Returns once the delivery is over, so the audit entry below can state the outcome.
  const THl7DeliveryReport LReport = TvLisReport::Deliver(
      this, LReleased, LSettings, LFolder ? THl7Delivery::Folder : THl7Delivery::Mllp, LLog, LTarget, LMode);
  // Results released to the laboratory system, and what became of them.
  RecordAudit(QString::fromLatin1(TAuditEvent::SendToLis),
              Hl7DeliverySummary(LReleased.RunNumber, LTarget, LReport) +
                  (LMode == THl7SendMode::FailedOnly ? QStringLiteral(" (again, those that did not arrive)")
                                                     : QString()));
  // TvLisReport keeps a reference to the report and no copy, so LReport has to outlive the dialog.
  TvLisReport::Open(this, LReport, LReleased.RunNumber, LTarget);
}

void TvMain::DoHomePage() {
  // Stays false if the culture cannot be read, and then the English page opens, as for each
  // country other than KR.
  bool LKorean = false;
  TMessages::Guarded(this, [&] { LKorean = GetI18n().Culture().TwoLetterCountry() == QLatin1String("KR"); });
  ShellOpen(QString::fromLatin1(LKorean ? HomePageKorean : HomePageEnglish));
}

bool TvMain::event(QEvent* AEvent) {
  // A command's help is in its tool tip; shown in the status bar, it would
  // hide the test's properties there while the mouse rests on a button.
  if (AEvent->type() == QEvent::StatusTip) return true;
  return QMainWindow::event(AEvent);
}

// Saves nothing itself: whoever calls it must have dealt with unsaved changes. The flag stays set,
// and StartupSequence reads it too, to stop if the window was closed behind its dialog.
void TvMain::CloseWithoutAsking() {
  FClosingWithoutAsking = true;
  close();
}

void TvMain::closeEvent(QCloseEvent* AEvent) {
  // With the flag set the question is skipped. Otherwise a refusal to give up the test ignores the
  // event, and Qt keeps the window open.
  if (!FClosingWithoutAsking && !FDocument->ConfirmDiscard()) {
    AEvent->ignore();
    return;
  }
  AEvent->accept();
}
