/*
 * Merges this program's changes to the settings into what another program may have saved
 * meanwhile: it starts from `onDisk` and applies only the differences between `asRead` and `mine`.
 * Settings rows are matched by key, one at a time. Per-user rows are first grouped into values by
 * kind, login and computer with a case-insensitive order, and a value that differs in any way
 * replaces all of its rows at once.
 */
#include "settings_merge.h"

#include "../store/text_key.h"

#include <map>
#include <tuple>
#include <vector>

namespace tactivo {

namespace {

// Only the data fields are compared; both rows were already matched by key().
bool sameSetting(const ParamRow& a, const ParamRow& b)
{
    return a.Htext == b.Htext && a.Filled == b.Filled && a.Color == b.Color;
}

// One per-user value: its kind, login and computer; its chunks are its rows.
using ValueKey = std::tuple<QString, QString, QString>;
using ValueRows = std::map<ValueKey, std::vector<ControlRow>, CaseInsensitiveLess>;

ValueRows byValue(const Table<ControlRow>& table)
{
    ValueRows values;
    // Each value's rows keep the table's forEach order, which sameChunks relies on when it
    // compares chunks by position.
    table.forEach([&](const ControlRow& r) { values[{r.Type, r.LoginName, r.ComputerName}].push_back(r); });
    return values;
}

bool sameChunks(const std::vector<ControlRow>& a, const std::vector<ControlRow>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].TypeCount != b[i].TypeCount || a[i].InfoString != b[i].InfoString
            || a[i].InfoValue != b[i].InfoValue)
            return false;
    return true;
}

} // namespace

Table<ParamRow> mergeParamChanges(const Table<ParamRow>& onDisk, const Table<ParamRow>& asRead,
                                  const Table<ParamRow>& mine)
{
    Table<ParamRow> merged = onDisk;
    asRead.forEach([&](const ParamRow& r) {
        // A row this program deleted since `asRead` is removed from the disk version, even if the
        // other program changed it.
        if (!mine.contains(r.key()))
            merged.remove(r.key());
    });
    mine.forEach([&](const ParamRow& r) {
        const auto before = asRead.find(r.key());
        // Only new or changed rows overwrite; if this program left a row as read while the other
        // program changed it on disk, the disk version survives.
        if (!before || !sameSetting(*before, r))
            merged.upsert(r);
    });
    return merged;
}

Table<ControlRow> mergeControlChanges(const Table<ControlRow>& onDisk, const Table<ControlRow>& asRead,
                                      const Table<ControlRow>& mine)
{
    const ValueRows before = byValue(asRead);
    const ValueRows now = byValue(mine);
    std::vector<ValueKey> changed;
    for (const auto& [key, rows] : before)
        if (!now.count(key))
            changed.push_back(key);
    for (const auto& [key, rows] : now) {
        const auto was = before.find(key);
        if (was == before.end() || !sameChunks(was->second, rows))
            changed.push_back(key);
    }
    Table<ControlRow> merged = onDisk;
    for (const ValueKey& key : changed) {
        // Every disk row of the changed value is removed, including chunks that only the other
        // program wrote, so its old and new chunks never mix.
        merged.removeIf([&](const ControlRow& r) {
            return textEquals(r.Type, std::get<0>(key)) && textEquals(r.LoginName, std::get<1>(key))
                && textEquals(r.ComputerName, std::get<2>(key));
        });
        const auto rows = now.find(key);
        // A deleted value finds no rows here and ends up absent.
        if (rows != now.end())
            for (const ControlRow& r : rows->second)
                merged.upsert(r);
    }
    return merged;
}

} // namespace tactivo
