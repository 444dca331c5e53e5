#pragma once

#include <locale>
#include <string>

#include "panels/market/core/AdvertisementLadder.h"
#include "ui/CustomGridTableDT.h"

/// The negotiated advertisements' grid table: rows, texts and colours come
/// from its AdvertisementLadder. Read-only, no summary row. GUI thread only.
class AdvertisementGridTableDT : public CustomGridTableDT
{
public:
    explicit AdvertisementGridTableDT(const std::locale& numbers);

    /// The topic key, "OBNG." + code, or empty.
    void SetKey(const std::string& key) { m_Key = key; }
    const std::string& GetKey() const { return m_Key; }

    AdvertisementLadder& GetLadder() { return m_Ladder; }
    const AdvertisementLadder& GetLadder() const { return m_Ladder; }

    int GetNumberRows() override;
    int GetNumberCols() override;
    bool IsEmptyCell(int row, int col) override;
    wxString GetValue(int row, int col) override;
    void SetValue(int row, int col, const wxString& value) override;
    /// The column's attribute; the broker and price cells get a copy in their own colour (white without one).
    wxGridCellAttr* GetAttr(int row, int col, wxGridCellAttr::wxAttrKind kind) override;

private:
    AdvertisementLadder& m_Ladder;
    std::string m_Key;
};
