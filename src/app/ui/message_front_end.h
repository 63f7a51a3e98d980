#pragma once
// The core's messages and questions as message boxes.

#include "frontend.h"

class QWidget;

namespace tactivo {

class MessageFrontEnd : public FrontEnd {
public:
    explicit MessageFrontEnd(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }

    void information(const QString& text) override;
    void message(MessageKind kind, const QString& text) override;
    bool ask(MessageKind kind, const QString& text) override;
    Choice askYesNoCancel(MessageKind kind, const QString& text) override;
    QString selectedPrinterName() override;

private:
    QWidget* parent_;
};

} // namespace tactivo
