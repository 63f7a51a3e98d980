#include "message_front_end.h"

#include <QMessageBox>

namespace tactivo {

void MessageFrontEnd::information(const QString& text)
{
    QMessageBox::information(parent_, QStringLiteral("Tactivo"), text);
}

QString MessageFrontEnd::selectedPrinterName()
{
    // Printing arrives with its own window; until then no printer is selected.
    return {};
}

} // namespace tactivo
