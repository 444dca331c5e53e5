#pragma once

#include <locale>
#include <string>

#include "panels/market/core/OrderBookLadder.h"
#include "ui/CustomGridTableDT.h"

/// The order-book ladder's grid table: rows, texts and the price cells'
/// colours come from its OrderBookLadder (row r pairs offer r with the bid
/// counted from the top). The ladder shows no summary row. GUI thread only,
/// as every grid table.
class OrderBookGridTableDT : public CustomGridTableDT
{
public:
    explicit OrderBookGridTableDT(const std::locale& numbers);

    /// The topic key, "OB." + code + "." + board, or empty.
    void SetKey(const std::string& key) { m_Key = key; }
    const std::string& GetKey() const { return m_Key; }

    OrderBookLadder& GetLadder() { return m_Ladder; }
    const OrderBookLadder& GetLadder() const { return m_Ladder; }

    /// The data cell behind a grid position as a double; unchanged for an
    /// empty position or a column above 5.
    void GetCellPrice(int row, int col, double* price) const { m_Ladder.GetCellPrice(row, col, price); }

    int GetNumberRows() override;
    int GetNumberCols() override;
    bool IsEmptyCell(int row, int col) override;
    wxString GetValue(int row, int col) override;
    /// The ladder is read-only.
    void SetValue(int row, int col, const wxString& value) override;
    /// The column's attribute; the Bid and Offer cells get a copy in the
    /// level's price colours. None below the ladder's rows.
    wxGridCellAttr* GetAttr(int row, int col, wxGridCellAttr::wxAttrKind kind) override;

private:
    OrderBookLadder& m_Ladder;
    std::string m_Key;
};
