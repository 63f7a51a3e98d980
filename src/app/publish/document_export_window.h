#pragma once
// The export window: a small modal window with a status line and a progress
// bar that makes the documents of one request as soon as it is shown, then
// closes itself 750 ms later.

#include "publish/document_request.h"

#include <QDialog>
#include <QTimer>

class QLabel;
class QProgressBar;

namespace tactivo {

class FrontEnd;

class DocumentExportWindow : public QDialog {
    Q_OBJECT
public:
    DocumentExportWindow(TData1& data, TInterface1& files, RenderState& state, FrontEnd& frontEnd,
                         QWidget* parent = nullptr);

    // The request and the play of the next run; they stay set between runs.
    void setRequest(const DocumentRequest& request, const QString& category, const QString& play);
    // The outcome of the last run.
    const DocumentResult& outcome() const { return result_; }

    static QString captionFor(const DocumentRequest& request);

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void work();
    void finished();

    TData1& data_;
    TInterface1& files_;
    RenderState& state_;
    FrontEnd& front_;
    DocumentRequest request_;
    QString category_, play_;
    DocumentResult result_;
    bool armed_ = false;
    QLabel* status_;
    QProgressBar* progress_;
    QTimer closeTimer_;
};

} // namespace tactivo
