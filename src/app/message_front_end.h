#pragma once
// The core's messages as message boxes over the main window.

#include "frontend.h"

class QWidget;

namespace tactivo {

class MessageFrontEnd : public FrontEnd {
public:
    explicit MessageFrontEnd(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }

    void information(const QString& text) override;
    QString selectedPrinterName() override;

private:
    QWidget* parent_;
};

} // namespace tactivo
