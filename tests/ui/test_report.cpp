// The report dialog: the report type and subject chosen, previewed and saved.
#include "ui/dialogs.h"
#include "core/calc/subjects.h"
#include "core/calc/standards.h"
#include "core/plate/plate.h"
#include "core/results/report_data.h"
#include "core/services.h"
#include "core/settings/localisation.h"
#include "core/settings/options.h"
#include "ui_support.h"
#include "ui/subjects_view.h"
#include "ui/standards_view.h"
#include "ui/plate_grid.h"
#include "ui/report_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Checks the report dialog from a plate carrying two kits through to a PDF on disk. The fixture
// resets the program and builds fresh views before each test, while the plate itself sits in the
// container that GetRawdata() returns. A test fills that container first, then initializes FStd
// and FMtrl, and only then hands FMtrl to the dialog. From there it works the dialog's combo
// boxes, reads the outcome back through Document(), and inspects the text of the saved file.
class ReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProgram();
    FRawdata = std::make_unique<TvRawdata>();
    FStd = std::make_unique<TvCalcStd>();
    FMtrl = std::make_unique<TvCalcMtrl>();
  }
  void Calculate(const QString& APlate, TCriteriaMaterial AKit, const QString& AOperator = QStringLiteral("J. Park")) {
    GetRawdata().Paste(ReadPlate(APlate));
    GetRawdata().AssignDefault(AKit);
    SetRunProperties(GetRawdata(), 2026, 12, 1, QStringLiteral("R-2612"), QStringLiteral("K7731"), AOperator);
    FStd->Initialize();
    FMtrl->Initailize();
    FRawdata->BuildGridBmp();
  }
  std::unique_ptr<TvRawdata> FRawdata;
  std::unique_ptr<TvCalcStd> FStd;
  std::unique_ptr<TvCalcMtrl> FMtrl;
};

}  // namespace







TEST_F(ReportTest, DialogPreviewsAndSavesTheChosenSubject) {
  // Both kits on one plate: a two-tube page on top, a three-tube subject chosen.
  GetRawdata().Paste(ReadPlate(QStringLiteral("plate_3tube.txt")));
  TRawdataContainer& LData = GetRawdata();
  LData.AssignManual(3, 0, cmStandard, mdVeritical);
  LData.AssignManual(4, 0, cmStandard, mdVeritical);
  LData.AssignRandom(TMatPoint{0, 4}, cmNil_Antigen);
  LData.AssignRandom(TMatPoint{1, 4}, cmNil_Antigen);
  LData.AssignManual(0, 0, cmNil_Antigen_Mitogen, mdHorizontal);
  // The IDs go to the same coordinates as the assignments above: 0, 0 is the three-tube subject
  // and 0, 4 the first two-tube one.
  LData.SetMatIDs(0, 0, QStringLiteral("THREE"));
  LData.SetMatIDs(0, 4, QStringLiteral("TWO"));
  FStd->Initialize();
  FMtrl->Initailize();
  // The dialog must start on the two-tube kit, otherwise the later change to cmNil_Antigen_Mitogen
  // would prove nothing.
  ASSERT_EQ(FMtrl->CrtrMtrl(), cmNil_Antigen);

  TvReport LDialog(nullptr, FMtrl.get());
  EXPECT_EQ(LDialog.EditCopies()->minimum(), 1);
  EXPECT_EQ(LDialog.EditCopies()->maximum(), 99);
  EXPECT_EQ(LDialog.ComboReportType()->count(), 3);
  EXPECT_FALSE(LDialog.ComboSubID()->isEnabled());
  EXPECT_EQ(LDialog.Thumbnails()->count(), LDialog.Document()->PageCount());
  EXPECT_EQ(LDialog.Document()->Data().Kind, cmNil_Antigen);

  LDialog.ComboReportType()->setCurrentIndex(TReportOptions::rtSingle);
  // Qt emits activated only for a user's choice, not for setCurrentIndex, so the signal is raised
  // by hand.
  Q_EMIT LDialog.ComboReportType()->activated(TReportOptions::rtSingle);
  EXPECT_TRUE(LDialog.ComboSubID()->isEnabled());
  const int LThree = LDialog.ComboSubID()->findText(QStringLiteral("THREE"));
  // findText gives -1 when the ID is not listed; stopping here keeps that from being used as a
  // selection.
  ASSERT_GE(LThree, 0);
  LDialog.ComboSubID()->setCurrentIndex(LThree);
  Q_EMIT LDialog.ComboSubID()->activated(LThree);
  const TReportDocument* LDocument = LDialog.Document();
  EXPECT_EQ(LDocument->Data().Kind, cmNil_Antigen_Mitogen);
  // Options().Subject is an index into Data().Subjects, so the two must agree after the kit has
  // changed.
  EXPECT_EQ(LDocument->Data().Subjects[LDocument->Options().Subject].SubjectID, QStringLiteral("THREE"));

  const QStringList LFiles = LDialog.SavePdf();
  // Fatal on purpose, as every check below reads LFiles[0].
  ASSERT_EQ(LFiles.size(), 1);
  EXPECT_EQ(QFileInfo(LFiles[0]).absolutePath(), QFileInfo(GetOption().PDFPath()).absoluteFilePath());
  // Named after the subject (this test has no run number).
  EXPECT_EQ(QFileInfo(LFiles[0]).fileName(), QStringLiteral("THREE.pdf"));
  const QString LText = PdfText(LFiles[0]);
  EXPECT_TRUE(LText.contains(QStringLiteral("THREE")));
  EXPECT_TRUE(LText.contains(QStringLiteral("Mitogen-Nil")));
  // Failed EXPECT checks do not end the test, so the PDF is still removed from the configured
  // folder.
  QFile::remove(LFiles[0]);
}
