// "Print Preview": the group, individual and single-subject reports, shown,
// printed or saved as PDF.
#pragma once

#include "baselib/source/utils/mvw.vForm.h"

class TvRawdata;
class TvCalcStd;
class TvCalcMtrl;

class TvReport : public TvDlg {
  Q_OBJECT
 public:
  TvReport(QWidget* AParent, TvRawdata* ARawdata, TvCalcStd* AStd, TvCalcMtrl* AMtrl);
  static void Open(QWidget* AParent, TvRawdata* ARawdata, TvCalcStd* AStd, TvCalcMtrl* AMtrl);
};
