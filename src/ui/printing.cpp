/*
 * Points the given printer at the named one, then runs a Qt dialog on that printer itself or on a
 * copy of it.
 */
#include "ui/printing.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace TPrinterProperties {

void Open(QWidget* AParent, QPrinter& APrinter, const QString& APrinterName) {
  APrinter.setPrinterName(APrinterName);
  QPageSetupDialog LDialog(&APrinter, AParent);
  LDialog.exec();
}

void DocOpen(QWidget* AParent, QPrinter& APrinter, const QString& APrinterName) {
  APrinter.setPrinterName(APrinterName);
  // The dialog edits a copy, so cancelling keeps APrinter's page layout, though its printer name
  // has already been set.
  QPrinter LCopy(QPrinter::HighResolution);
  LCopy.setPrinterName(APrinterName);
  LCopy.setPageLayout(APrinter.pageLayout());
  QPrintDialog LDialog(&LCopy, AParent);
  if (LDialog.exec() == QDialog::Accepted) APrinter.setPageLayout(LCopy.pageLayout());
}

}  // namespace TPrinterProperties
