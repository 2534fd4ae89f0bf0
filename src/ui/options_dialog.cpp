#include "ui/options_dialog.h"

#include "ui/dialogs.h"
#include "core/services.h"
#include "core/settings/options.h"
#include "ui/language_dialog.h"
#include "ui/history_options_page.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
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
  auto* LWhite = new QFrame(this);
  LWhite->setFrameShape(QFrame::StyledPanel);
  LWhite->setFrameShadow(QFrame::Sunken);
  TvFramework::SetBackground(LWhite, Qt::white);
  auto* LWhiteLayout = new QVBoxLayout(LWhite);
  LWhiteLayout->setContentsMargins(8, 12, 12, 9);
  auto* LPanelI18n = new QWidget(LWhite);
  LPanelI18n->setObjectName(QStringLiteral("PanelI18n"));
  LWhiteLayout->addWidget(LPanelI18n);
  LLayout->addWidget(LWhite);
  FI18n = new TvI18n(LPanelI18n);
  TvForm::PlaceOn(FI18n, LPanelI18n, false);
  FHistory = new TvHistoryOptions(LWhite);
  LWhiteLayout->addWidget(FHistory);

  auto* LButtons = new QHBoxLayout();
  LButtons->setContentsMargins(8, 0, 8, 0);
  LButtons->addStretch(1);
  FButtonOk = new QPushButton(this);
  FButtonOk->setObjectName(QStringLiteral("ButtonOk"));
  FButtonCancel = new QPushButton(this);
  FButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
  for (QPushButton* b : {FButtonOk, FButtonCancel}) {
    b->setFixedSize(75, 25);
    b->setAutoDefault(false);
  }
  LButtons->addWidget(FButtonOk);
  LButtons->addWidget(FButtonCancel);
  LLayout->addLayout(LButtons);

  FI18n->OnEnter = [this] { FButtonOk->click(); };
  connect(FButtonOk, &QPushButton::clicked, this, [this] {
    if (!FHistory->Apply()) return;
    if (TMessages::Guarded(this, [] { GetOption().Seti18nAssigned(true); })) accept();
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
  Retranslate();
  setFixedSize(std::max(357, sizeHint().width()), std::max(115, sizeHint().height()));
}

void TvOption::Retranslate() {
  setWindowTitle(tr("Tavrin Option"));
  FButtonOk->setText(tr("&OK"));
  FButtonCancel->setText(tr("&Cancel"));
}

void TvOption::Open(QWidget* AParent) {
  TvOption LDialog(AParent);
  LDialog.exec();
}
