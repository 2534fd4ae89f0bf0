/*
 * Builds a fixed-size modal dialog that shows a picture, the program's name and version, and one
 * OK button that closes it. The constructor makes the widgets without texts and leaves the wording
 * to Retranslate, so that a change of language can go through the same method. The version comes
 * from the running executable and is put into words by VersionText.
 */
#include "ui/about_dialog.h"

#include "report/drawn_art.h"
#include "core/services.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

TvAbout::TvAbout(QWidget* AParent) : TvDlg(AParent, staticMetaObject) {
  setObjectName(QStringLiteral("TvAbout"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  auto* LLayout = new QVBoxLayout(this);
  LLayout->setContentsMargins(16, 16, 12, 12);
  auto* LRow = new QHBoxLayout();
  auto* LPicture = new QLabel(this);
  LPicture->setPixmap(ArtPixmap(TArt::TestTab, 32));
  LPicture->setAlignment(Qt::AlignTop);
  LRow->addWidget(LPicture);
  LRow->addSpacing(12);
  FLabelVer = new QLabel(this);
  FLabelVer->setObjectName(QStringLiteral("LabelVer"));
  FLabelVer->setMinimumSize(350, 81);
  FLabelVer->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  FLabelVer->setWordWrap(true);
  LRow->addWidget(FLabelVer, 1);
  LLayout->addLayout(LRow, 1);
  auto* LButtons = new QHBoxLayout();
  LButtons->addStretch(1);
  FButtonOk = new QPushButton(this);
  FButtonOk->setObjectName(QStringLiteral("Button1"));
  FButtonOk->setDefault(true);
  LButtons->addWidget(FButtonOk);
  LLayout->addLayout(LButtons);
  connect(FButtonOk, &QPushButton::clicked, this, &QDialog::accept);
  // Needs the label and the button to exist, as it writes to both, and has to come before the
  // sizing below, which measures the wrapped text.
  Retranslate();
  // Its designed size, taller where the desktop's text needs it.
  const int LWidth = TvFramework::TextPixels(446);
  setFixedSize(LWidth, std::max(TvFramework::TextPixels(235), heightForWidth(LWidth)));
}

// Parts past the fourth are ignored, and a version without dots is returned as it stands: "7"
// gives "7".
QString TvAbout::VersionText(const QString& AFileVersion) {
  const QStringList LParts = AFileVersion.split(QLatin1Char('.'));
  QString LText = LParts.value(0);
  if (LParts.size() > 1) LText += QLatin1Char('.') + LParts[1];
  QStringList LExtra;
  if (LParts.size() > 2) LExtra << QCoreApplication::translate("TvAbout", "Release: ") + LParts[2];
  if (LParts.size() > 3) LExtra << QCoreApplication::translate("TvAbout", "Build: ") + LParts[3];
  // The brackets need both numbers, so a release number without a build number is left out.
  if (LExtra.size() > 1) LText += QStringLiteral(" (") + LExtra.join(QLatin1Char(',')) + QLatin1Char(')');
  return LText;
}

void TvAbout::Retranslate() {
  setWindowTitle(tr("About Tavrin"));
  FButtonOk->setText(tr("&OK"));
  FLabelVer->setText(tr("Tavrin\n\nVersion %1\nA report tool for interferon-gamma release assays.")
                         .arg(VersionText(GetExeFileVersion())));
}

void TvAbout::Open(QWidget* AParent) {
  TvAbout LDialog(AParent);
  LDialog.exec();
}
