/*
 * Declares a FrontEnd that shows everything as modal dialogs. It holds a parent widget it does not
 * own, which may be null, and a help callback; both can be replaced after construction and apply
 * to the boxes and import dialogs opened after that.
 */
#pragma once
// The core's messages and questions as message boxes.

#include "frontend.h"

#include <QMessageBox>
#include <functional>

namespace tactivo {

class MessageFrontEnd : public FrontEnd {
public:
    explicit MessageFrontEnd(QWidget* parent = nullptr) : parent_(parent) {}
    // Boxes opened after this call use the new parent; one already open keeps its own.
    void setParent(QWidget* parent) { parent_ = parent; }

    void information(const QString& text) override;
    void message(MessageKind kind, const QString& text) override;
    bool ask(MessageKind kind, const QString& text) override;
    Choice askYesNoCancel(MessageKind kind, const QString& text) override;
    QString selectedPrinterName() override;
    ImportAnswer resolveImportConflict(const ImportConflict& conflict) override;
    // The callback reaches each ImportDialog; left empty, its Help button and F1 do nothing.
    void setHelp(std::function<void(const QString&)> help) { help_ = std::move(help); }

private:
    // The message box, modal; the button pressed.
    int run(QMessageBox::Icon icon, const QString& caption, const QString& text, QMessageBox::StandardButtons buttons);

    QWidget* parent_;
    std::function<void(const QString&)> help_;
};

} // namespace tactivo
