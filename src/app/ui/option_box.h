#pragma once
// A check box of an option in the export and print windows, named so that the
// window's code and its tests find it.

#include <QCheckBox>
#include <QString>

namespace tactivo {

inline QCheckBox* optionBox(const QString& caption, const QString& name, QWidget* parent)
{
    auto* b = new QCheckBox(caption, parent);
    b->setObjectName(name);
    return b;
}

} // namespace tactivo
