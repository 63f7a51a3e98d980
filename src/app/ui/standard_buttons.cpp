/*
 * Adds the five-button row to a dialog and returns the buttons the dialog still has to connect
 * itself.
 */
#include "standard_buttons.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

namespace tactivo {

StandardButtons addStandardButtons(QDialog* dialog)
{
    auto* box = new QDialogButtonBox(dialog);
    box->addButton("OK", QDialogButtonBox::AcceptRole);
    box->addButton("Cancel", QDialogButtonBox::RejectRole);
    // Only the accept and reject roles drive the connections below. The two reset-role buttons and
    // Help do nothing until the caller connects their clicked signals.
    StandardButtons b{box, box->addButton("Default", QDialogButtonBox::ResetRole),
                      box->addButton("Reset", QDialogButtonBox::ResetRole),
                      box->addButton("&Help", QDialogButtonBox::HelpRole)};
    QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return b;
}

} // namespace tactivo
