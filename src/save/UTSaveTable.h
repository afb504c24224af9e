#pragma once
// The result of a save query: the column names and the rows as text cells, as SQLite gives them.
// Rows are counted from 0; a column is named (as in the table's definition, in any letter case) or
// counted from 0 in the order of the result. Loaders read by name, so a save whose table was rebuilt
// with its columns in another order reads the same. A NULL cell reads as "" and as 0; a cell outside the
// result (or of a column the result does not have) reads the same way.

#include "save/UTMathStrings.h"

#include "engine/Log.h"

#include <cctype>
#include <cstdlib>
#include <string>
#include <string_view>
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
    // The position of a named column, or -1.
    int columnIndex(std::string_view name) const {
        for (std::size_t c = 0; c < columns_.size(); ++c)
            if (sameName(columns_[c], name)) return static_cast<int>(c);
        return -1;
    }
    bool hasColumn(std::string_view name) const { return columnIndex(name) >= 0; }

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
    // The cell's whole number held to [lo, hi]: a value outside, or no number at all, is logged and
    // read as the nearest bound (no number: as 0 held to the range).
    int intIn(int row, std::string_view column, int lo, int hi) const {
        const std::string& cell = text(row, column);
        const long long raw = std::strtoll(cell.c_str(), nullptr, 10);
        const int value = raw < lo ? lo : raw > hi ? hi : static_cast<int>(raw);
        if (value != raw || !isWholeNumber(cell))
            pel::log("Save: %.*s \"%s\" is not a number in %d..%d; read as %d", static_cast<int>(column.size()),
                     column.data(), cell.c_str(), lo, hi, value);
        return value;
    }
    // True for the text of a whole decimal number, as SQLite writes an integer cell.
    static bool isWholeNumber(std::string_view cell) {
        std::size_t at = !cell.empty() && cell[0] == '-';
        if (at == cell.size()) return false;
        for (; at < cell.size(); ++at)
            if (!std::isdigit(static_cast<unsigned char>(cell[at]))) return false;
        return true;
    }

    const std::string& text(int row, std::string_view column) const { return text(row, columnIndex(column)); }
    bool isNull(int row, std::string_view column) const { return isNull(row, columnIndex(column)); }
    int intValue(int row, std::string_view column) const { return intValue(row, columnIndex(column)); }
    long longValue(int row, std::string_view column) const { return longValue(row, columnIndex(column)); }
    bool boolValue(int row, std::string_view column) const { return boolValue(row, columnIndex(column)); }

private:
    static bool sameName(std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
                return false;
        return true;
    }
    std::size_t index(int row, int column) const {
        if (row < 0 || column < 0 || column >= columnCount()) return cells_.size();
        return static_cast<std::size_t>(row) * columns_.size() + static_cast<std::size_t>(column);
    }

    std::vector<std::string> columns_;
    std::vector<std::string> cells_;
    std::vector<bool> nulls_;
    bool ok_ = false;
};
