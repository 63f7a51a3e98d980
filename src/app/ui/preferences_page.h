#pragma once
// A page of the preferences window: it shows its settings, says what it shows
// now so the window can tell a change, and saves itself.

#include <QVariantList>
#include <QWidget>

namespace tactivo {

class PreferencesPage : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    // Everything the page shows that it would save, in a fixed order.
    virtual QVariantList values() const = 0;
    // Stores the page's settings; false (with the coach told why) keeps the window open.
    virtual bool save() = 0;
    // The help topic of the page.
    virtual QString helpTopic() const = 0;

signals:
    // Any control of the page changed.
    void edited();
};

} // namespace tactivo
