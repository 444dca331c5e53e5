// The engine's remark and notation helpers, and the user manual.
#include <array>
#include <climits>
#include <cstdlib>
#include <string_view>

#include <wx/filename.h>
#include <wx/utils.h>

#include "engine/TIKOProClass.h"
#include "engine/reference/ReferenceColumns.h"
#include "engine/reference/ReferenceData.h"
#include "engine/reference/RemarkIndices.h"
#include "stream/RemarkKey.h"

namespace
{
/// The remark table's key of a position of a remark string and the character there.
std::string RemarkKeyAt(const std::string& remarks, std::size_t position)
{
    return RemarkKey(static_cast<int>(position), std::string_view(remarks).substr(position, 1));
}

/// The DESCRIPTION of a remark-table row; false when there is no such row.
bool FindRemarkDescription(const DataTable& remarks, const std::string& key, std::string& description)
{
    DataTable::ScopedLock lock(remarks);
    const DataRow* row = remarks.FindRow(key);
    if (row == nullptr)
        return false;
    row->GetString(RemarkColumn::Description, description);
    return true;
}

/// The REMARKS2 text of a stock, empty when the stock list lacks it.
std::string StockRemarks2(const DataTable& stocks, const std::string& code)
{
    std::string remarks2;
    DataTable::ScopedLock lock(stocks);
    if (const DataRow* row = stocks.FindRow(code))
        row->GetString(StockListColumn::Remarks2, remarks2);
    return remarks2;
}

/// Appends the character at each position of REMARKS2 whose remark row has a
/// description, each followed by the separator.
std::string NotationCodes(const DataTable& remarks, const std::string& remarks2, std::size_t first,
                          std::size_t last, const std::string& separator)
{
    std::string result;
    for (std::size_t p = first; p <= last && p < remarks2.size(); ++p)
    {
        std::string description;
        if (FindRemarkDescription(remarks, RemarkKeyAt(remarks2, p), description) && !description.empty())
        {
            result += remarks2[p];
            result += separator;
        }
    }
    return result;
}
} // namespace

std::string TIKOProClass::DecodeRemarks(const std::string& remarks, const std::string& /*code*/) const
{
    return DecodeRemarkIndices(*m_Reference, remarks);
}

std::string TIKOProClass::GetNotationCodes(const std::string& code, const std::string& separator) const
{
    const std::string remarks2 = StockRemarks2(m_Reference->GetStockListTable(), code);
    if (remarks2.size() <= 24)
        return {};
    return NotationCodes(m_Reference->GetRemarkTable(), remarks2, 18, 28, separator);
}

std::string TIKOProClass::GetNotationCodeAt29(const std::string& code, const std::string& separator) const
{
    const std::string remarks2 = StockRemarks2(m_Reference->GetStockListTable(), code);
    if (remarks2.size() <= 24)
        return {};
    return NotationCodes(m_Reference->GetRemarkTable(), remarks2, 29, 29, separator);
}

void TIKOProClass::OpenUserManual() const
{
    const wxString path = wxFileName("TIKOProVer3.pdf").GetAbsolutePath();
    // An argument vector, not a command line: the path is never split or
    // interpreted by a shell.
    const wchar_t* const argv[] = {L"xdg-open", path.wc_str(), nullptr};
    wxExecute(argv, wxEXEC_ASYNC);
}
