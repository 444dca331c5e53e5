#pragma once

#include <string>
#include <vector>

#include "products/core/ProductReply.h"

class ColumnSchema;
class DataTable;
class FundNameFilter;
class FundTypeFilter;
class GridRowView;
class ManagementFilter;

/// A fund logo a product list names: its address and the cache file
/// (relative to the working directory) it is kept in.
struct FundLogoDownload
{
    std::string url;
    std::string file;

    bool operator==(const FundLogoDownload&) const = default;
};

/// What one listProduct reply gave besides the rows it wrote.
struct FundProductListResult
{
    ProductReply reply;
    /// The fund-type texts and investment-manager names of the funds with an
    /// id, in order of first appearance, no two the same ignoring case.
    std::vector<std::string> types;
    std::vector<std::string> managers;
    /// The logos of every fund with a usable logo address, in list order,
    /// each file once; the logos of funds that give no row are among them.
    std::vector<FundLogoDownload> logos;
};

/// The fund panel's product list without a window: the product table, the
/// grid's columns over it, and what a listProduct reply makes of them.
namespace FundProductList
{
/// The folder of the logo cache, in the working directory.
inline constexpr const char* LogoFolder = "retiko";
/// The reply's message when it is no JSON document ("%d": RapidJSON's code).
inline constexpr const char* ParseErrorFormat = "Process retiko List: %d";

/// The product table (key "id", an int): 26 columns with empty labels and
/// width 40 -- id, name, imName, type, type_str, aum, nav, navDayReturn,
/// ytD, oneMonth, threeMonth, sixMonth, oneYear, threeYear, fiveYear,
/// tenYear, logofile, isAvailableBuy (width 30, both byte flags on), minSub,
/// minRed, feeBuy, feeSell, sInvestCode, info, custodianName, dateBased.
void DeclareTable(DataTable& table);

/// The product grid's fourteen shown columns over a table of DeclareTable
/// ("No." ... "Info", "Beli"; the name and type filters on "Name" and
/// "Type"), then a hidden "Investment Manager" column over imName that
/// carries the manager filter. The filters must outlive the view.
void DeclareGridColumns(GridRowView& view, const ColumnSchema& schema, FundNameFilter& nameFilter,
                        FundTypeFilter& typeFilter, ManagementFilter& managementFilter);

/// The name of a fund type code: 0 "Campuran" ... 7 "Reksadana Global",
/// any other code "Lain-lain".
std::string TypeText(int type);

/// The cache file of the logo at `url`: "retiko/" + the text after the last
/// "/"; empty when the URL holds no "/" or that text is no plain file name
/// (empty, ".", "..", holding "\", ":" or a control character).
std::string LogoFile(const std::string& url);

/// The text colour of a return cell (0x00BBGGRR): green above 0, red below,
/// yellow at 0.
int ReturnColour(double value);

/// Reads a listProduct reply into `products`, which it only adds to: a
/// failed transfer or a status other than 200 is not read
/// (ProductReplies::Unread); no JSON document gives ParseErrorFormat under
/// "Message"; JSON other than an array changes nothing and shows nothing.
/// Each object element with an "id" from 1 to the largest int gives a row
/// unless the table already holds that id (the first element of an id
/// wins). A member of another JSON kind than the one read counts as absent.
/// Rows are written in one hold of the table's lock. Any thread.
FundProductListResult Read(int code, const std::string& reply, DataTable& products);
} // namespace FundProductList
