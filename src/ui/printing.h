// The system's printer dialogs for a chosen printer.
#pragma once

#include <QString>

class QPrinter;
class QWidget;

namespace TPrinterProperties {
// Makes APrinterName the printer of APrinter and shows its settings.
void Open(QWidget* AParent, QPrinter& APrinter, const QString& APrinterName);
// The same for the document's settings; confirmed settings stay with APrinter.
void DocOpen(QWidget* AParent, QPrinter& APrinter, const QString& APrinterName);
}  // namespace TPrinterProperties
