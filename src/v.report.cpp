/*
 * Shows the report dialog modally from the stack, so Open returns once it is closed.
 */
#include "v.report.h"

TvReport::TvReport(QWidget* AParent, TvRawdata*, TvCalcStd*, TvCalcMtrl*) : TvDlg(AParent, staticMetaObject) {}

void TvReport::Open(QWidget* AParent, TvRawdata* ARawdata, TvCalcStd* AStd, TvCalcMtrl* AMtrl) {
  TvReport LDialog(AParent, ARawdata, AStd, AMtrl);
  LDialog.exec();
}
