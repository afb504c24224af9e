#pragma once
// The result of a save query: the column names and the rows as text cells, as SQLite gives them.
// Rows are counted from 0, columns in the order of the table's definition. A NULL cell reads as "" and
// as 0; a cell outside the result reads the same way.

#include "save/UTMathStrings.h"

#include <cstdlib>
#include <string>
#include <vector>

class UTSaveTable {
public:
    UTSaveTable() = default;
    UTSaveTable(std::vector<std::string> columns, std::vector<std::string> cells, std::vector<bool> nulls,
                bool succeeded)
        : columns_(std::move(columns)), cells_(std::move(cells)), nulls_(std::move(nulls)), ok_(succeeded) {}

    // False when the query itself failed (missing table, unreadable file); such a result has no rows.
    bool ok() const { return ok_; }
    int columnCount() const { return static_cast<int>(columns_.size()); }
    int rowCount() const { return columns_.empty() ? 0 : static_cast<int>(cells_.size() / columns_.size()); }
    const std::vector<std::string>& columnNames() const { return columns_; }

    const std::string& text(int row, int column) const {
        static const std::string none;
        std::size_t at = index(row, column);
        return at < cells_.size() ? cells_[at] : none;
    }
    bool isNull(int row, int column) const {
        std::size_t at = index(row, column);
        return at >= nulls_.size() || nulls_[at];
    }
    // The leading whole number of the cell, clamped to the type's range; 0 when there is none.
    int intValue(int row, int column) const { return utmath::toInt(text(row, column)); }
    long long longValue(int row, int column) const { return std::strtoll(text(row, column).c_str(), nullptr, 10); }
    bool boolValue(int row, int column) const { return intValue(row, column) > 0; }

private:
    std::size_t index(int row, int column) const {
        if (row < 0 || column < 0 || column >= columnCount()) return cells_.size();
        return static_cast<std::size_t>(row) * columns_.size() + static_cast<std::size_t>(column);
    }

    std::vector<std::string> columns_;
    std::vector<std::string> cells_;
    std::vector<bool> nulls_;
    bool ok_ = false;
};
