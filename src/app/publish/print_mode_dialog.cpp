/*
 * Lets the user pick one of four print modes, each a radio button with a describing label. The
 * buttons sit in a button group whose ids are the mode numbers 1 to 4. The caller passes the
 * current mode in and reads mode() once exec returns Accepted.
 */
#include "print_mode_dialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

namespace tactivo {

PrintModeDialog::PrintModeDialog(int mode, HelpOpener help, QWidget* parent)
    : QDialog(parent), help_(std::move(help)), modes_(new QButtonGroup(this))
{
    setWindowTitle("Choose printmode");
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    const char* const descriptions[] = {
        "Images will be printed in default color depth",
        "Images will be printed in 24bit color depth",
        "Images will be printed in 8bit color depth",
        "Images will be printed in 4bit color depth",
    };
    // Button ids are m rather than m - 1, so checkedId gives the mode directly, while descriptions
    // is indexed from 0.
    for (int m = 1; m <= 4; ++m) {
        auto* button = new QRadioButton(QString("Printmode %1").arg(m), this);
        button->setObjectName(QString("mode%1").arg(m));
        modes_->addButton(button, m);
        layout->addWidget(button);
        auto* text = new QLabel(descriptions[m - 1], this);
        text->setIndent(24);
        layout->addWidget(text);
    }
    setMode(mode);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* helpButton = buttons->addButton("&Help", QDialogButtonBox::HelpRole);
    helpButton->setObjectName("help");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(helpButton, &QPushButton::clicked, this, [this] { help_("printmode"); });
    layout->addWidget(buttons);
}

int PrintModeDialog::mode() const
{
    // checkedId is -1 when no button is checked, and max turns that into mode 1.
    return std::max(1, modes_->checkedId());
}

void PrintModeDialog::setMode(int mode)
{
    // Modes out of range are clamped, so 0 checks mode 1 and 9 checks mode 4.
    if (QAbstractButton* b = modes_->button(std::clamp(mode, 1, 4)))
        b->setChecked(true);
}

void PrintModeDialog::keyPressEvent(QKeyEvent* event)
{
    // F1 opens the same help page as the Help button and is not passed on to QDialog.
    if (event->key() == Qt::Key_F1) {
        help_("printmode");
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace tactivo
