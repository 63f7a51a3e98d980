/*
 * Builds a fixed-size information window with an icon, two plain-text lines and an OK button. Each
 * time it is shown, a single-shot timer accepts it after kShownMs, 1200 ms, unless OK closes it
 * first.
 */
#include "info_window.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

namespace tactivo {

InfoWindow::InfoWindow(const QString& first, const QString& second, QWidget* parent) : QDialog(parent)
{
    setWindowTitle("Information");
    // Closing deletes the window, so it can be shown without the caller keeping it.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    first_ = new QLabel(first, this);
    second_ = new QLabel(second, this);
    // The lines carry play and category names, which are never markup.
    first_->setTextFormat(Qt::PlainText);
    second_->setTextFormat(Qt::PlainText);
    auto* ok = new QPushButton("OK", this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    first_->setMinimumWidth(180);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(16, 14, 16, 12);
    layout->setHorizontalSpacing(14);
    layout->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(first_, 0, 1);
    layout->addWidget(second_, 1, 1);
    layout->addWidget(ok, 2, 0, 1, 2, Qt::AlignHCenter);
    // The window takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QString InfoWindow::firstLine() const
{
    return first_->text();
}

QString InfoWindow::secondLine() const
{
    return second_->text();
}

void InfoWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The window is the timer's context object, so a window deleted earlier drops the pending
    // accept.
    QTimer::singleShot(kShownMs, this, &QDialog::accept);
}

} // namespace tactivo
