/*
 * Implements the settings and per-user accessors. A setting is one row per key holding a text, a
 * flag and a number. A per-user value is spread over numbered chunk rows of up to 255 characters
 * under one key, login and computer, and the getter joins them back together from chunk 1.
 */
#include "data1.h"

namespace tactivo {

namespace {
constexpr int kChunk = 255;
}

ParamValue TData1::GetParam(const QString& key) const
{
    const auto row = ParamDataSet1.find(key);
    // An unknown key yields an empty text, a false flag and 0.
    if (!row)
        return {};
    return {row->Htext, row->Filled, row->Color};
}

void TData1::SetParam(const QString& key, const QString& text, bool flag, int number)
{
    // An existing row keeps the spelling of its key.
    ParamRow row = ParamDataSet1.find(key).value_or(ParamRow{key});
    row.Htext = text;
    row.Filled = flag;
    row.Color = number;
    ParamDataSet1.upsert(row);
}

void TData1::AddParam(const QString& key, const QString& text, bool flag, int number)
{
    ParamRow row;
    row.Type = key;
    row.Htext = text;
    row.Filled = flag;
    row.Color = number;
    ParamDataSet1.insert(row);
}

void TData1::DeleteParam(const QString& key)
{
    ParamDataSet1.remove(key);
}

void TData1::GetPlugin(QString& name, int& number) const
{
    const ParamValue p = GetParam(QStringLiteral("Plugin"));
    // The plug-in counts as in use only while its flag is set. Otherwise name and number come back
    // empty and 0, even when text is stored.
    if (p.flag) {
        name = p.text;
        number = p.number;
    } else {
        name.clear();
        number = 0;
    }
}

QString TData1::ActivePluginText() const
{
    QString name;
    int number = 0;
    GetPlugin(name, number);
    // Example: plug-in name "Pro" with number 2 gives "Pro2".
    return name.isEmpty() ? QString() : name + QString::number(number);
}

PrintParams TData1::GetPrintParams() const
{
    PrintParams p;
    p.Rows = GetParam("Rows").flag;
    p.A4 = GetParam("A4").flag;
    p.Fontsize = GetParam("Fontsize").number;
    p.Quality = GetParam("Quality").number;
    p.Printmod = GetParam("Printmod").number;
    p.Headtext = GetParam("Headtext").text;
    p.Fullpage = GetParam("Fullpage").flag;
    return p;
}

void TData1::SetPrintParams(const PrintParams& p)
{
    // Each key keeps the slots it does not use.
    auto set = [this](const char* key, const QString* text, const bool* flag, const int* number) {
        ParamValue v = GetParam(key);
        SetParam(key, text ? *text : v.text, flag ? *flag : v.flag, number ? *number : v.number);
    };
    set("Rows", nullptr, &p.Rows, nullptr);
    set("A4", nullptr, &p.A4, nullptr);
    set("Fontsize", nullptr, nullptr, &p.Fontsize);
    set("Quality", nullptr, nullptr, &p.Quality);
    set("Printmod", nullptr, nullptr, &p.Printmod);
    set("Headtext", &p.Headtext, nullptr, nullptr);
    set("Fullpage", nullptr, &p.Fullpage, nullptr);
}

QString TData1::GetControlText(const QString& key, const QString& login, const QString& computer) const
{
    QString out;
    // Chunks are read from 1 upward until one is missing, so a gap ends the text there and later
    // chunks are ignored.
    for (int chunk = 1;; ++chunk) {
        const auto row = ControlDataSet1.find({key, chunk, login, computer});
        if (!row)
            break;
        out += row->InfoString;
    }
    return out;
}

int TData1::GetControlNumber(const QString& key, const QString& login, const QString& computer) const
{
    const auto row = ControlDataSet1.find({key, 1, login, computer});
    if (!row)
        return 0;
    bool ok = false;
    // Only chunk 1's number is read; a value that is not an integer counts as 0.
    const int n = row->InfoValue.trimmed().toInt(&ok);
    return ok ? n : 0;
}

void TData1::SetControl(const QString& key, const QString& login, const QString& computer, int number,
                        const QString& text)
{
    // Empty text writes nothing, so neither the stored text nor the number changes.
    if (text.isEmpty())
        return;
    // Example: 600 characters give (600 + 254) / 255 = 3 chunks of 255, 255 and 90 characters.
    // Each chunk row holds the same number.
    const int chunks = int((text.size() + kChunk - 1) / kChunk);
    for (int i = 0; i < chunks; ++i) {
        ControlRow row;
        row.Type = key;
        row.TypeCount = i + 1;
        row.LoginName = login;
        row.ComputerName = computer;
        row.InfoString = text.mid(i * kChunk, kChunk);
        row.InfoValue = QString::number(number);
        ControlDataSet1.upsert(row);
    }
    // Chunks beyond the new count, left over from a longer earlier text, are removed so
    // GetControlText does not append them.
    ControlDataSet1.removeIf([&](const ControlRow& r) {
        return r.TypeCount > chunks && textEquals(r.Type, key) && textEquals(r.LoginName, login)
            && textEquals(r.ComputerName, computer);
    });
}

} // namespace tactivo
