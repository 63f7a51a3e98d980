/*
 * Edits one play's stored info in a form. The constructor reads the record for the given category
 * and name into info_, then fills a type box, three number fields, three sub-category boxes and
 * five quality buttons from it. Nothing is written while the form is open. accept copies the
 * controls back into info_ and stores the whole record; Cancel leaves the store untouched. The
 * number fields use clampedNumber both when a field is left and again at accept, so a value typed
 * but never left is still brought into range.
 */
#include "play_info_dialog.h"

#include "store/data1.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

namespace tactivo {

PlayInfoDialog::PlayInfoDialog(TData1& data, HelpOpener help, const QString& category, const QString& name,
                               QWidget* parent)
    : QDialog(parent), data_(data), help_(std::move(help)), category_(category), name_(name)
{
    setWindowTitle("Edit Play Info");
    data_.GetPlayInfo(category, name, info_);
    auto* form = new QFormLayout(this);

    type_ = new QComboBox(this);
    const QStringList types{"Drill", "Play", "Template", "Other", "Unknown"};
    type_->addItems(types);
    // A stored type that matches no entry, ignoring case, shows as the last one, "Unknown"; for
    // example, "play" picks index 1.
    int typeIndex = types.size() - 1;
    for (int i = 0; i < types.size(); ++i)
        if (types[i].compare(info_.Type, Qt::CaseInsensitive) == 0)
            typeIndex = i;
    type_->setCurrentIndex(typeIndex);
    form->addRow("Type:", type_);

    const char* numberLabels[] = {"Nr of players:", "Nr of balls:", "Minimum age:"};
    const int values[] = {info_.Nrplayers, info_.Nrballs, info_.Agegroup};
    for (int i = 0; i < 3; ++i) {
        numbers_[i] = new QLineEdit(QString::number(values[i]), this);
        // Digits and a full stop only; the value is brought into range on leaving.
        numbers_[i]->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9.]*"), numbers_[i]));
        QLineEdit* field = numbers_[i];
        // Each lambda captures its own field pointer, so it rewrites only that field.
        connect(field, &QLineEdit::editingFinished, this, [field] { field->setText(clampedNumber(field->text())); });
        form->addRow(numberLabels[i], field);
    }

    const QString stored[] = {info_.Subcat1, info_.Subcat2, info_.Subcat3};
    for (int i = 0; i < 3; ++i) {
        subcats_[i] = new QComboBox(this);
        QStringList entries = data_.CategoryList();
        // A stored sub-category missing from the current category list is added so it is shown and
        // kept rather than lost. "None" is added once at the end, so an empty stored value shows
        // as "None".
        if (!stored[i].isEmpty() && stored[i] != "None" && !entries.contains(stored[i]))
            entries << stored[i];
        entries << "None";
        subcats_[i]->addItems(entries);
        subcats_[i]->setCurrentText(stored[i].isEmpty() ? "None" : stored[i]);
        form->addRow(QString("Sub category %1:").arg(i + 1), subcats_[i]);
    }

    auto* qualityRow = new QHBoxLayout;
    quality_ = new QButtonGroup(this);
    for (int q = 1; q <= 5; ++q) {
        auto* b = new QRadioButton(QString::number(q), this);
        quality_->addButton(b, q);
        // A stored quality outside 1 to 5 leaves no button checked.
        b->setChecked(info_.Quality == q);
        qualityRow->addWidget(b);
    }
    form->addRow("Quality", qualityRow);

    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton("OK", this);
    ok->setDefault(true);
    auto* cancel = new QPushButton("Cancel", this);
    auto* helpButton = new QPushButton("&Help", this);
    for (QPushButton* b : {ok, cancel, helpButton})
        buttons->addWidget(b);
    form->addRow(buttons);
    connect(ok, &QPushButton::clicked, this, &PlayInfoDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(helpButton, &QPushButton::clicked, this, [this] { help_("editplayinfo"); });
}

QString PlayInfoDialog::clampedNumber(const QString& text)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    // Unreadable text, such as "1.2.3" or an empty field, gives 0. Text within range is returned
    // as typed, so "007" stays "007".
    if (!ok || v < 0)
        return "0";
    if (v > 100)
        return "100";
    return text;
}

void PlayInfoDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        help_("editplayinfo");
        return;
    }
    QDialog::keyPressEvent(event);
}

void PlayInfoDialog::accept()
{
    info_.Type = type_->currentText();
    // checkedId is -1 when no button is checked, so an unset quality keeps the stored value.
    if (quality_->checkedId() > 0)
        info_.Quality = quality_->checkedId();
    info_.Subcat1 = subcats_[0]->currentText();
    info_.Subcat2 = subcats_[1]->currentText();
    info_.Subcat3 = subcats_[2]->currentText();
    int* targets[] = {&info_.Nrplayers, &info_.Nrballs, &info_.Agegroup};
    for (int i = 0; i < 3; ++i)
        *targets[i] = int(clampedNumber(numbers_[i]->text()).toDouble());
    data_.SetPlayInfo(category_, name_, info_);
    QDialog::accept();
}

} // namespace tactivo
