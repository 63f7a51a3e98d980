#pragma once
// An ordered in-memory table of plain row structs.
//
// Rows are kept in key order; every key is unique and a second row with the same
// key is refused. Rows go in and come out as copies: callers never hold on to a
// row inside the table, so a later change cannot pull a row out from under them.

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace tactivo {

template <class Row>
class Table {
public:
    using Key = typename Row::Key;
    using Less = typename Row::KeyLess;

    // Adds a row; false (and no change) when its key is already present.
    bool insert(Row row)
    {
        row.fitWidths();
        const Key key = row.key();
        return rows_.emplace(key, std::move(row)).second;
    }

    // Adds the row or replaces the row with the same key.
    void upsert(Row row)
    {
        row.fitWidths();
        const Key key = row.key();
        rows_.insert_or_assign(key, std::move(row));
    }

    // Replaces the row stored under `key` (whose key fields may change).
    // False when there is no such row or the new key is taken by another row.
    bool update(const Key& key, Row row)
    {
        auto it = rows_.find(fitted(key));
        if (it == rows_.end())
            return false;
        row.fitWidths();
        const Key newKey = row.key();
        if (!equalKeys(it->first, newKey)) {
            if (rows_.count(newKey))
                return false;
            rows_.erase(it);
            rows_.emplace(newKey, std::move(row));
        } else {
            it->second = std::move(row);
        }
        return true;
    }

    std::optional<Row> find(const Key& key) const
    {
        auto it = rows_.find(fitted(key));
        if (it == rows_.end())
            return std::nullopt;
        return it->second;
    }

    bool contains(const Key& key) const { return rows_.count(fitted(key)) != 0; }
    bool remove(const Key& key) { return rows_.erase(fitted(key)) != 0; }

    // Removes every row for which `pred` holds; returns how many went.
    int removeIf(const std::function<bool(const Row&)>& pred)
    {
        int n = 0;
        for (auto it = rows_.begin(); it != rows_.end();) {
            if (pred(it->second)) {
                it = rows_.erase(it);
                ++n;
            } else {
                ++it;
            }
        }
        return n;
    }

    // Visits the rows in key order; the visitor sees a row only for the call.
    void forEach(const std::function<void(const Row&)>& visit) const
    {
        for (const auto& [key, row] : rows_)
            visit(row);
    }

    // Visits rows with lo <= key < hi in key order.
    void forRange(const Key& lo, const Key& hi, const std::function<void(const Row&)>& visit) const
    {
        for (auto it = rows_.lower_bound(lo); it != rows_.end() && Less()(it->first, hi); ++it)
            visit(it->second);
    }

    std::vector<Row> rows() const
    {
        std::vector<Row> out;
        out.reserve(rows_.size());
        for (const auto& [key, row] : rows_)
            out.push_back(row);
        return out;
    }

    std::optional<Row> first() const
    {
        if (rows_.empty())
            return std::nullopt;
        return rows_.begin()->second;
    }
    std::optional<Row> last() const
    {
        if (rows_.empty())
            return std::nullopt;
        return rows_.rbegin()->second;
    }

    int count() const { return int(rows_.size()); }
    bool isEmpty() const { return rows_.empty(); }
    void clear() { rows_.clear(); }

private:
    // Rows are stored under their fitted key, so a key asked for is fitted the same way.
    static Key fitted(Key key)
    {
        if constexpr (requires { Row::fitKey(key); })
            Row::fitKey(key);
        return key;
    }
    static bool equalKeys(const Key& a, const Key& b) { return !Less()(a, b) && !Less()(b, a); }

    std::map<Key, Row, Less> rows_;
};

} // namespace tactivo
