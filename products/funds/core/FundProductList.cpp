/*
 * Declares the fund product table and the grid columns over it, and fills the table from the
 * service's JSON list. DeclareTable has to run first, since DeclareGridColumns looks columns up by
 * key in the schema and Read writes cells by the same keys. For each element Read notes the logo,
 * checks the id, adds the type and manager to the result's lists and writes one row through
 * WriteFundRow. The key strings tie these parts together, so a renamed key must change in the
 * column tables and the row writer alike.
 */
#include "products/funds/core/FundProductList.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <locale>

#include <rapidjson/document.h>
#include <wx/datetime.h>
#include <wx/string.h>

#include "products/core/JsonMembers.h"
#include "products/funds/core/FundFilters.h"
#include "tables/ColumnSchema.h"
#include "tables/DataTable.h"
#include "transport/CacheFileName.h"
#include "ui/core/GridRowView.h"
#include "ui/core/NumberText.h"

namespace
{
namespace T = ColumnType;

constexpr int kFundColumnWidth = 40;
constexpr int kFundFlagColumnWidth = 30;
// The low byte is red: 0x0000FF is red, and 0x00FFFF is red plus green, so yellow. The grey,
// black, violet and green values read the same in either byte order.
constexpr int kFundGrey = 0xCCCCCC;
constexpr int kFundBlack = 0x000000;
constexpr int kFundViolet = 0xEE82EE;
constexpr int kFundYellow = 0x00FFFF;
constexpr int kFundGreen = 0x00FF00;
constexpr int kFundRed = 0x0000FF;
/// The length of "YYYY-MM-DDTHH:MM:SS"; the service may write more after it.
constexpr std::size_t kFundDateLength = 19;

struct FundTableColumn
{
    short type;
    const char* key;
};

// "id" must stay first, because DeclareTable makes column 0 the key. The other columns are found
// by key here, so they depend on spelling rather than place.
constexpr FundTableColumn kFundTableColumns[] = {
    {T::Int, "id"},
    {T::Text, "name"},
    {T::Text, "imName"},
    {T::Int, "type"},
    {T::Text, "type_str"},
    {T::Text, "aum"},
    {T::Double, "nav"},
    {T::Double, "navDayReturn"},
    {T::Double, "ytD"},
    {T::Double, "oneMonth"},
    {T::Double, "threeMonth"},
    {T::Double, "sixMonth"},
    {T::Double, "oneYear"},
    {T::Double, "threeYear"},
    {T::Double, "fiveYear"},
    {T::Double, "tenYear"},
    {T::Text, "logofile"},
    {T::Bool, "isAvailableBuy"},
    {T::Double, "minSub"},
    {T::Double, "minRed"},
    {T::Double, "feeBuy"},
    {T::Double, "feeSell"},
    {T::Text, "sInvestCode"},
    {T::Bool, "info"},
    {T::Text, "custodianName"},
    {T::DateTime, "dateBased"},
};

/// The periods of "retrn", each stored under its own key.
constexpr const char* kFundReturnPeriods[] = {"ytD",     "oneMonth",  "threeMonth", "sixMonth",
                                              "oneYear", "threeYear", "fiveYear",   "tenYear"};
// Each of these names both a member of the reply and a table column, so a new entry needs a
// matching column in kFundTableColumns.
constexpr const char* kFundTexts[] = {"sInvestCode", "name", "imName", "custodianName"};

// Indexed by the service's type code, so a name inserted in the middle would rename all the types
// after it.
constexpr const char* kFundTypeNames[] = {"Campuran",
                                          "Saham",
                                          "Pendapatan Tetap",
                                          "Pasar Uang",
                                          "Terproteksi",
                                          "Penyertaan Terbatas",
                                          "Dana Investasi Real Estate",
                                          "Reksadana Global"};

enum class FundFilterOn
{
    None,
    Name,
    Type,
    Manager,
};

// One shown grid column, handed field by field to GridRowView::AddColumn. `filter` is a tag rather
// than a pointer because the filters belong to the caller and the table is constexpr.
struct FundGridColumn
{
    const char* label;
    /// The table's key; nullptr: the row's position.
    const char* key;
    int width;
    int align;
    int text;
    int back;
    bool ascending;
    int decimals;
    bool showZero;
    bool button;
    FundFilterOn filter;
};

constexpr FundGridColumn kFundGridColumns[] = {
    {"No.", nullptr, 40, wxALIGN_RIGHT, kFundGrey, kFundBlack, true, 0, true, false, FundFilterOn::None},
    {"Name", "name", 80, wxALIGN_LEFT, kFundGrey, kFundBlack, true, 0, false, false, FundFilterOn::Name},
    {"Type", "type_str", 80, wxALIGN_LEFT, kFundGrey, kFundBlack, true, 0, false, false, FundFilterOn::Type},
    {"AUM", "aum", 80, wxALIGN_RIGHT, kFundViolet, kFundBlack, false, 0, true, false, FundFilterOn::None},
    {"NAV", "nav", 60, wxALIGN_RIGHT, kFundYellow, kFundBlack, false, 4, true, false, FundFilterOn::None},
    {"Change1D (%)", "navDayReturn", 80, wxALIGN_RIGHT, kFundYellow, kFundBlack, false, 2, true, false,
     FundFilterOn::None},
    {"YTD (%)", "ytD", 80, wxALIGN_RIGHT, kFundYellow, kFundBlack, false, 2, true, false, FundFilterOn::None},
    {"Return 1M (%)", "oneMonth", 80, wxALIGN_RIGHT, kFundYellow, kFundBlack, false, 2, true, false,
     FundFilterOn::None},
    {"Return 3M (%)", "threeMonth", 80, wxALIGN_RIGHT, kFundYellow, kFundBlack, false, 2, true, false,
     FundFilterOn::None},
    {"Return 6M (%)", "sixMonth", 80, wxALIGN_RIGHT, kFundYellow, kFundBlack, false, 2, true, false,
     FundFilterOn::None},
    {"Return 1Y (%)", "oneYear", 80, wxALIGN_RIGHT, kFundYellow, kFundBlack, false, 2, true, false,
     FundFilterOn::None},
    {"Return 3Y (%)", "threeYear", 80, wxALIGN_RIGHT, kFundYellow, kFundBlack, false, 2, true, false,
     FundFilterOn::None},
    {"Info", "info", 80, wxALIGN_CENTRE, kFundBlack, kFundGrey, false, 0, true, true, FundFilterOn::None},
    {"Beli", "isAvailableBuy", 80, wxALIGN_CENTRE, kFundBlack, kFundGrey, false, 0, true, true,
     FundFilterOn::None},
};

/// A decimal the service writes as a number (integral or not) or as a text
/// whose one decimal mark is "." or "," whatever the user's locale
/// ("1,5" and "1.5" are both 1.5); `dropQuotes` first takes every '"' out
/// of the text. A text holding no number gives 0.
double FundDecimal(const JsonMembers& product, const char* key, bool dropQuotes)
{
    if (!product.HasText(key))
        return product.Number(key);
    std::string text = product.Text(key);
    if (dropQuotes)
        std::erase(text, '"');
    // The classic locale would take a lone "," for a thousands separator and
    // read "1,5" as 15.
    if (std::count(text.begin(), text.end(), ',') == 1 && text.find('.') == std::string::npos)
        std::replace(text.begin(), text.end(), ',', '.');
    // By now "1,5" is "1.5". A text with two commas, or with a "." as well, was left alone, so its
    // commas still count as thousands separators: "1,234,567.5" reads as 1234567.5. A lone comma
    // without a "." is taken as the decimal mark even in "1,234", which reads as 1.234.
    return ParseNumber(text, std::locale::classic());
}

/// Appends `text` unless `list` holds it already, ignoring case.
void FundAppendOnce(std::vector<std::string>& list, const std::string& text)
{
    // Compared as wxString so that case is ignored for letters beyond ASCII too. The first
    // spelling stays: "Saham" followed by "SAHAM" leaves just "Saham".
    const wxString wanted = wxString::FromUTF8(text);
    const bool listed = std::any_of(list.begin(), list.end(),
                                    [&](const std::string& item)
                                    { return wxString::FromUTF8(item).IsSameAs(wanted, false); });
    if (!listed)
        list.push_back(text);
}

/// The row of one fund, every cell written: a row buffer keeps the colours
/// of the row written before it.
void WriteFundRow(DataRow& row, int id, const JsonMembers& product, int type, const std::string& logoFile)
{
    row.SetIntByKey("id", id);
    for (const char* key : kFundTexts)
        row.SetStringByKey(key, product.Text(key));
    row.SetIntByKey("type", type);
    row.SetStringByKey("type_str", FundProductList::TypeText(type));
    // Only a JSON number is abbreviated; a text or a missing member leaves the cell empty instead
    // of showing a 0 the service never sent.
    const rapidjson::Value* aum = product.Find("aum");
    row.SetStringByKey("aum", aum != nullptr && aum->IsNumber() ? AbbreviateNumber(aum->GetDouble()) : "");
    row.SetDoubleByKey("minSub", FundDecimal(product, "minSub", true));
    row.SetDoubleByKey("minRed", FundDecimal(product, "minRed", true));
    row.SetDoubleByKey("feeBuy", FundDecimal(product, "feeBuy", false));
    row.SetDoubleByKey("feeSell", FundDecimal(product, "feeSell", false));
    row.SetDoubleByKey("nav", product.Number("nav"));
    // Cuts off a fraction or offset before parsing: "2024-01-02T09:05:07.123+07:00" becomes
    // "2024-01-02T09:05:07". A shorter or empty text passes whole.
    row.SetDateTimeByKey("dateBased", ReadIsoDateTime(product.Text("dateBased").substr(0, kFundDateLength)));

    // The service's fraction becomes a percentage: 0.0125 is stored as 1.25. The same value
    // colours the NAV cell, so the price shows the day's direction.
    const double dayReturn = product.Number("navDayReturn") * 100;
    row.SetDoubleByKey("navDayReturn", dayReturn);
    row.SetTextColourByKey("navDayReturn", FundProductList::ReturnColour(dayReturn));
    row.SetTextColourByKey("nav", FundProductList::ReturnColour(dayReturn));
    const JsonMembers returns = product.Object("retrn");
    for (const char* period : kFundReturnPeriods)
    {
        // The path is "retrn", the period, then "value": {"retrn":{"oneYear":{"value":-0.032}}}
        // stores -3.2 under oneYear, in red.
        const double value = returns.Object(period).Number("value") * 100;
        row.SetDoubleByKey(period, value);
        row.SetTextColourByKey(period, FundProductList::ReturnColour(value));
    }
    row.SetStringByKey("logofile", logoFile);
    row.SetBoolByKey("isAvailableBuy", product.Bool("isAvailableBuy"));
    // Not read from the reply: every row gets it on, and the "Info" button column is drawn over
    // it.
    row.SetBoolByKey("info", true);
}
} // namespace

void FundProductList::DeclareTable(DataTable& table)
{
    table.Reset();
    for (const auto& [type, key] : kFundTableColumns)
    {
        // Compared as string_view because == on two const char* would test addresses, not text.
        const bool flag = std::string_view(key) == "isAvailableBuy";
        table.AddColumn(type, key, "", 0, flag ? 1 : 0, flag ? 1 : 0,
                        flag ? kFundFlagColumnWidth : kFundColumnWidth);
    }
    table.SetKeyColumn(0);
}

void FundProductList::DeclareGridColumns(GridRowView& view, const ColumnSchema& schema,
                                         FundNameFilter& nameFilter, FundTypeFilter& typeFilter,
                                         ManagementFilter& managementFilter)
{
    for (const FundGridColumn& column : kFundGridColumns)
    {
        CustomGridFilter* filter = nullptr;
        if (column.filter == FundFilterOn::Name)
            filter = &nameFilter;
        else if (column.filter == FundFilterOn::Type)
            filter = &typeFilter;
        view.AddColumn(column.label, true, column.width,
                       column.key != nullptr ? schema.GetIndex(column.key) : -1, column.align,
                       wxALIGN_CENTRE_VERTICAL, column.text, column.back, column.ascending, column.decimals,
                       true, column.showZero, column.button ? RendererKind::Button : RendererKind::Default, 0,
                       SummaryType::None, nullptr, filter, true);
    }
    // No shown column holds the manager, yet the manager list narrows the
    // funds: its filter sits on a column of its own that stays hidden.
    view.AddColumn("Investment Manager", false, 80, schema.GetIndex("imName"), wxALIGN_LEFT,
                   wxALIGN_CENTRE_VERTICAL, kFundGrey, kFundBlack, true, 0, true, false,
                   RendererKind::Default, 0, SummaryType::None, nullptr, &managementFilter, true);
}

std::string FundProductList::TypeText(int type)
{
    // Both bounds matter: Read passes -1 for a fund without an integer type, and a code such as 8
    // lies past the last name.
    return type >= 0 && type < static_cast<int>(std::size(kFundTypeNames)) ? kFundTypeNames[type]
                                                                           : "Lain-lain";
}

std::string FundProductList::LogoFile(const std::string& url)
{
    return CacheFileOfUrl(url, LogoFolder);
}

int FundProductList::ReturnColour(double value)
{
    // A NaN fails both comparisons and comes out yellow, like 0.
    if (value > 0)
        return kFundGreen;
    return value < 0 ? kFundRed : kFundYellow;
}

FundProductListResult FundProductList::Read(int code, const std::string& reply, DataTable& products)
{
    FundProductListResult result;
    if (std::optional<ProductReply> unread = ProductReplies::Unread(code, reply))
    {
        result.reply = *unread;
        return result;
    }
    rapidjson::Document list;
    if (const int error = ProductReplies::Parse(reply, list))
    {
        result.reply = ProductReplies::NotJson(error, ParseErrorFormat, "Message");
        return result;
    }
    result.reply = ProductReplies::Read(list.IsArray());
    if (!list.IsArray())
        return result;
    // Taken only after parsing, so a long reply does not keep the table locked while it is parsed,
    // and held until the return, so another holder of the lock never finds half a list.
    DataTable::ScopedLock lock(products);
    for (const rapidjson::Value& value : list.GetArray())
    {
        if (!value.IsObject())
            continue;
        const JsonMembers product(value);
        // The logo comes first: a fund that gives no row still has its
        // logo cached for the dialogs.
        std::string logoFile;
        if (product.HasText("logoUrl"))
        {
            const std::string url = product.Text("logoUrl");
            logoFile = LogoFile(url);
            if (!logoFile.empty())
            {
                const FundLogoDownload logo{url, logoFile};
                // Matched by file, not by address: ".../a/1.png" and ".../b/1.png" both map to
                // "retiko/1.png", and the first address is kept. Otherwise two entries would name
                // the same cache file.
                if (std::none_of(result.logos.begin(), result.logos.end(),
                                 [&](const FundLogoDownload& known) { return known.file == logo.file; }))
                    result.logos.push_back(logo);
            }
        }
        // The table keys by int: an id beyond it would land on another fund's key.
        const std::int64_t id = product.Int64("id");
        // Tested in 64 bits before the cast below, which would turn 4294967297 into 1 and so into
        // another fund's id. An id of 0 or less is skipped as well.
        if (id <= 0 || id > std::numeric_limits<int>::max())
            continue;
        // Int alone gives 0 for a missing type, which would read as "Campuran"; -1 leads to
        // "Lain-lain" instead.
        const int type = product.HasInt("type") ? product.Int("type") : -1;
        FundAppendOnce(result.types, TypeText(type));
        // A fund without a manager name adds an empty text, once. Both lists are filled before the
        // row is written, so an element that repeats an id still counts here.
        FundAppendOnce(result.managers, product.Text("imName"));
        WriteFundRow(*products.BeginRow(), static_cast<int>(id), product, type, logoFile);
        products.CommitRow();
    }
    return result;
}
