/*
 * Builds a dialog that shows the product name in bold at twice the label's default point size, a
 * version line, and a default OK button that accepts and closes it.
 */
#include "about_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tactivo {

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("About");
    auto* layout = new QVBoxLayout(this);
    auto* product = new QLabel("Tactivo", this);
    QFont big = product->font();
    big.setPointSize(big.pointSize() * 2);
    big.setBold(true);
    product->setFont(big);
    layout->addWidget(product);
    layout->addWidget(new QLabel("Version 010 ", this));
    auto* ok = new QPushButton("OK", this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok);
}

} // namespace tactivo
