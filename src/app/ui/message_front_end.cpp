/*
 * Implements FrontEnd with modal message boxes built in run(). Each call maps a message kind to an
 * icon, caption and button set, then turns the pressed button into a bool or a Choice. The printer
 * name comes from QPrinterInfo, and import conflicts go to an ImportDialog that shares this front
 * end's parent and help callback.
 */
#include "message_front_end.h"

#include "import_dialog.h"

#include <QMessageBox>
#include <QPrinterInfo>

namespace tactivo {

namespace {

QString displayed(QString text)
{
    // Messages break lines with CR alone.
    text.replace("\r\n", "\n");
    text.replace('\r', '\n');
    return text;
}

} // namespace

void MessageFrontEnd::information(const QString& text)
{
    message(MessageKind::Information, text);
}

void MessageFrontEnd::message(MessageKind kind, const QString& text)
{
    switch (kind) {
    case MessageKind::Warning:
        run(QMessageBox::Warning, "Warning", text, QMessageBox::Ok);
        break;
    case MessageKind::Error:
        run(QMessageBox::Critical, "Error", text, QMessageBox::Ok);
        break;
    // Information and any other kind not named above show as information.
    default:
        run(QMessageBox::Information, "Information", text, QMessageBox::Ok);
        break;
    }
}

bool MessageFrontEnd::ask(MessageKind kind, const QString& text)
{
    if (kind == MessageKind::Confirmation)
        return run(QMessageBox::Question, "Confirm", text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    // Closing the box counts as No or Cancel, so the result is false.
    return run(QMessageBox::Warning, "Warning", text, QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

FrontEnd::Choice MessageFrontEnd::askYesNoCancel(MessageKind kind, const QString& text)
{
    const auto buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    const QString caption = kind == MessageKind::Information ? "Information" : "Confirm";
    const auto icon = kind == MessageKind::Information ? QMessageBox::Information : QMessageBox::Question;
    switch (run(icon, caption, text, buttons)) {
    case QMessageBox::Yes:
        return Choice::Yes;
    case QMessageBox::No:
        return Choice::No;
    // Escape or closing the box gives Cancel.
    default:
        return Choice::Cancel;
    }
}

int MessageFrontEnd::run(QMessageBox::Icon icon, const QString& caption, const QString& text,
                          QMessageBox::StandardButtons buttons)
{
    // With no parent widget the box is a top-level window.
    QMessageBox box(icon, caption, displayed(text), buttons, parent_);
    // Messages quote play, category and file names, which are never markup.
    box.setTextFormat(Qt::PlainText);
    return box.exec();
}

QString MessageFrontEnd::selectedPrinterName()
{
    // The system's default printer, else the first one it knows; empty without any.
    const QString chosen = QPrinterInfo::defaultPrinterName();
    // value(0) is empty when the system knows no printer.
    return chosen.isEmpty() ? QPrinterInfo::availablePrinterNames().value(0) : chosen;
}

ImportAnswer MessageFrontEnd::resolveImportConflict(const ImportConflict& conflict)
{
    ImportDialog dialog(conflict, help_, parent_);
    // The exec result is not needed: the dialog's answer is Cancel unless a button set it
    // otherwise.
    dialog.exec();
    return dialog.answer();
}

} // namespace tactivo
