#include "ui/options_dialog.h"

#include "ui/dialogs.h"
#include "core/services.h"
#include "core/settings/options.h"
#include "ui/history_options_page.h"
#include "ui/language_dialog.h"
#include "ui/lis_options.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

TvOption::TvOption(QWidget* AParent) : TvDlg(AParent, staticMetaObject) {
  setObjectName(QStringLiteral("TvOption"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  TsvcI18n& LI18n = GetI18n();
  FCulture = LI18n.Culture();
  try {
    FDateFmtIdx = LI18n.DateFmtIdx();
  } catch (const std::exception&) {
    FDateFmtIdx = 0;
  }
  auto* LLayout = new QVBoxLayout(this);
  LLayout->setContentsMargins(0, 0, 0, 8);
  FPages = new QTabBar(this);
  FPages->setObjectName(QStringLiteral("Pages"));
  FPages->setExpanding(false);
  FPages->addTab(QString());
  FPages->addTab(QString());
  FPages->addTab(QString());
  FStack = new QStackedWidget(this);
  auto* LWhite = new QFrame(FStack);
  LWhite->setFrameShape(QFrame::StyledPanel);
  LWhite->setFrameShadow(QFrame::Sunken);
  TvFramework::SetBackground(LWhite, Qt::white);
  auto* LWhiteLayout = new QVBoxLayout(LWhite);
  LWhiteLayout->setContentsMargins(8, 12, 12, 9);
  auto* LPanelI18n = new QWidget(LWhite);
  LPanelI18n->setObjectName(QStringLiteral("PanelI18n"));
  LWhiteLayout->addWidget(LPanelI18n);
  LWhiteLayout->addStretch(1);
  FStack->addWidget(LWhite);
  FI18n = new TvI18n(LPanelI18n);
  TvForm::PlaceOn(FI18n, LPanelI18n, false);
  FLis = new TvLisOptions(FStack);
  FStack->addWidget(FLis);
  FHistory = new TvHistoryOptions(FStack);
  FStack->addWidget(FHistory);
  LLayout->addWidget(FPages);
  LLayout->addWidget(FStack, 1);
  TMessages::Guarded(this, [this] { FLis->Load(GetOption().LisDelivery(), GetOption().Hl7Settings()); });

  auto* LButtons = new QHBoxLayout();
  LButtons->setContentsMargins(8, 0, 8, 0);
  LButtons->addStretch(1);
  FButtonOk = new QPushButton(this);
  FButtonOk->setObjectName(QStringLiteral("ButtonOk"));
  FButtonCancel = new QPushButton(this);
  FButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
  // Enter presses the focused button, and OK from anywhere else.
  for (QPushButton* b : {FButtonOk, FButtonCancel}) {
    b->setMinimumSize(75, 25);
    b->setAutoDefault(true);
  }
  FButtonOk->setDefault(true);
  LButtons->addWidget(FButtonOk);
  LButtons->addWidget(FButtonCancel);
  LLayout->addLayout(LButtons);

  FI18n->OnEnter = [this] { FButtonOk->click(); };
  connect(FButtonOk, &QPushButton::clicked, this, [this] {
    // The laboratory system's settings are stored only when all of them are
    // sound; the page says what is not.
    const QString LProblem = FLis->Check();
    if (!LProblem.isEmpty()) {
      FPages->setCurrentIndex(pgLis);
      TMessages::Error(this, LProblem);
      return;
    }
    // So are the run history's: a store that cannot be used changes nothing.
    if (const QString LStoreProblem = FHistory->Config().Problem(); !LStoreProblem.isEmpty()) {
      FPages->setCurrentIndex(pgHistory);
      TMessages::Error(this, LStoreProblem);
      return;
    }
    if (TMessages::Guarded(this, [this] {
          TsvcOption& LOption = GetOption();
          LOption.SetLisDelivery(FLis->Delivery());
          LOption.SetHl7Settings(FLis->Settings());
          LOption.Seti18nAssigned(true);
        }) &&
        FHistory->Apply())
      accept();
  });
  connect(FButtonCancel, &QPushButton::clicked, this, [this] {
    // Back to the language and date order in force when the dialog opened.
    TMessages::Guarded(this, [this] {
      TsvcI18n& LI18n = GetI18n();
      LI18n.SetCulture(FCulture);
      LI18n.SetDateFmtIdx(FDateFmtIdx);
    });
    reject();
  });
  // The dialog takes the size of the page shown: the language page stays
  // as small as it always was, the laboratory system's page gets its room.
  connect(FPages, &QTabBar::currentChanged, this, [this](int AIndex) {
    FStack->setCurrentIndex(AIndex);
    for (int i = 0; i < FStack->count(); ++i) {
      const QSizePolicy::Policy LPolicy = i == AIndex ? QSizePolicy::Preferred : QSizePolicy::Ignored;
      FStack->widget(i)->setSizePolicy(LPolicy, LPolicy);
    }
    layout()->activate();
    adjustSize();
    resize(std::max(357, sizeHint().width()), std::max(115, sizeHint().height()));
    // A larger page must not push OK and Cancel off the screen.
    if (isVisible()) TvFramework::KeepOnScreen(this, true);
  });
  Retranslate();
  Q_EMIT FPages->currentChanged(FPages->currentIndex());
}

void TvOption::Retranslate() {
  setWindowTitle(tr("Tavrin Option"));
  FPages->setTabText(pgLanguage, tr("Language"));
  FPages->setTabText(pgLis, tr("Laboratory system"));
  FPages->setTabText(pgHistory, tr("Run history"));
  FButtonOk->setText(tr("&OK"));
  FButtonCancel->setText(tr("&Cancel"));
}

void TvOption::Open(QWidget* AParent, TPage APage) {
  TvOption LDialog(AParent);
  LDialog.Pages()->setCurrentIndex(APage);
  LDialog.exec();
}
