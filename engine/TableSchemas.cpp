// The engine's table schemas. Every writer and reader addresses cells by these
// column positions or field keys (stream records, loaders, panels, pickers), so
// order, keys and types are an interface: the golden test in
// tests/data/engine_schemas.tsv pins them.
#include "engine/TableSchemas.h"

#include <span>

#include "engine/accountdata/AccountData.h"
#include "engine/market/MarketData.h"
#include "engine/reference/ReferenceData.h"
#include "engine/repo/Repo.h"
#include "engine/research/Research.h"

namespace
{
// One column of a schema as constant data. The tables below fill it by position in braces, so
// reordering or inserting a member here silently changes the meaning of each row or stops it
// compiling. DeclareColumns later unpacks the members one for one into DataTable::AddColumn.
struct ColumnSpec
{
    short type;
    // The name used by the ByKey calls, as when SeedNotationTable writes "REMARKSID". Spelling and
    // case differ between schemas, so copy a key from the table it belongs to and not from a
    // similar one. Both strings are literals, so the pointers stay valid for the life of the
    // program.
    const char* key;
    const char* label; ///< empty: the key is the label
    // True shows a zero in the cell, false leaves it blank. In the stock quotes, for example,
    // CHANGE is true so an unchanged price reads 0, while OPEN is false so a stock without an
    // opening price shows an empty cell.
    bool showZero;
    int width;
};

// One line per column, in declaration order.
// clang-format off
const ColumnSpec kStockListColumns[] = {
    {ColumnType::Text, "STOCK_CODE", "Code", false, 100},
    {ColumnType::Text, "STOCK_NAME", "Code", false, 300},
    {ColumnType::Float, "PREVIOUS", "Prev", true, 30},
    {ColumnType::Short, "SECTOR", "Sector", true, 30},
    {ColumnType::Text, "SUBSECTOR", "Sub Sector", true, 30},
    {ColumnType::Int, "COLOR", "COLOR", true, 30},
    {ColumnType::Short, "LQ45", "LQ45", true, 30},
    {ColumnType::Short, "SYARIAH", "SYARIAH", true, 30},
    {ColumnType::Int, "SHARES_LOT", "SHARES_LOT", true, 30},
    {ColumnType::Double, "TOTAL_SHARES", "TOTAL_SHARES", true, 30},
    {ColumnType::Text, "REMARKS", "REMARKS", true, 30},
    {ColumnType::Text, "REMARKS2", "REMARKS2", true, 30},
    {ColumnType::Text, "STOCK_TYPE", "STOCK_TYPE", true, 30},
    {ColumnType::Text, "INDEX", "INDEX", true, 30},
};

// BROKER_CODE has to stay first, because this schema is declared with the default key column 0. A
// column put in front of it would become the row key.
const ColumnSpec kBrokerListColumns[] = {
    {ColumnType::Text, "BROKER_CODE", "Code", false, 50},
    {ColumnType::Text, "BROKER_NAME", "Name", false, 300},
    {ColumnType::Int, "BROKER_TYPE", "Type", false, 40},
    {ColumnType::Int, "BROKER_COLOR", "Color", false, 40},
};

// The keys here are in mixed case, unlike the upper-case keys of the stock and broker lists. Cash
// is Int64 while the unit counts beside it are Int, so a reader should pick the accessor by the
// declared type and not by the neighbouring column.
const ColumnSpec kEtfListColumns[] = {
    {ColumnType::Text, "ETFId", "Code", false, 50},
    {ColumnType::Text, "Description", "Name", false, 200},
    {ColumnType::Text, "BufAccount", "Buffer Acc", false, 80},
    {ColumnType::Text, "DealerId", "DealerId", false, 80},
    {ColumnType::Text, "TradeAccount", "TradeAcc", false, 80},
    {ColumnType::Float, "BUpPrice", "BUpPrice", false, 80},
    {ColumnType::Float, "SDiscPrice", "SDiscPrice", false, 80},
    {ColumnType::Float, "Spread", "Spread", false, 80},
    {ColumnType::Short, "Flags", "Flags", false, 80},
    {ColumnType::Int64, "Cash", "Cash", false, 80},
    {ColumnType::Int, "MaxCU", "MaxCU", false, 80},
    {ColumnType::Int, "UnitSize", "UnitSize", false, 80},
};

// Holds the same six keys as the notation schema below but in another order. DESCRIPTION is
// position 3 here and 0 there, and REMARKSID is 0 here and 1 there, so code that uses positions
// cannot be shared between the two, while code that uses keys can.
const ColumnSpec kRemarkColumns[] = {
    {ColumnType::Text, "REMARKSID", "ID", false, 100},
    {ColumnType::Text, "TYPE", "Type", false, 100},
    {ColumnType::Text, "VALUE", "Val", false, 100},
    {ColumnType::Text, "DESCRIPTION", "Desc", false, 100},
    {ColumnType::Int, "START", "START", true, 30},
    {ColumnType::Int, "END", "END", true, 30},
};

// Shared by the notation table and the notation colour table, so a change here reaches both.
// REMARKSID is in position 1, which is why both declarations pass an explicit key column; if it
// moves, NotationKeyColumn in Declare(ReferenceData&) has to move with it.
const ColumnSpec kNotationColumns[] = {
    {ColumnType::Text, "DESCRIPTION", "Desc", false, 100},
    {ColumnType::Text, "REMARKSID", "ID", false, 100},
    {ColumnType::Text, "TYPE", "Type", false, 100},
    {ColumnType::Text, "VALUE", "Val", false, 100},
    {ColumnType::Int, "START", "START", true, 30},
    {ColumnType::Int, "END", "END", true, 30},
};

// Rows are keyed by ID in position 0, not by STOCK_CODE, and the board has its own cell. Domestic
// figures fill positions 19 to 26 and foreign ones 27 to 34 in the same order, so a foreign column
// is its domestic twin plus 8: DOMSVOL is 23 and FGNSVOL is 31. Buy and sell figures are blank at
// zero, the net ones show it. SECTOR is Text here but Short in the stock list.
const ColumnSpec kStockQuoteColumns[] = {
    {ColumnType::Text, "ID", "ID", false, 40},
    {ColumnType::Text, "STOCK_CODE", "Code", false, 100},
    {ColumnType::Text, "BOARD_CODE", "Mkt", false, 40},
    {ColumnType::Text, "STATUS", "ST", false, 30},
    {ColumnType::Float, "PREVIOUS", "Prev", false, 60},
    {ColumnType::Float, "OPEN", "Open", false, 60},
    {ColumnType::Float, "CLOSE", "Close", false, 60},
    {ColumnType::Float, "HIGH", "High", false, 60},
    {ColumnType::Float, "LOW", "Low", false, 60},
    {ColumnType::Double, "BEST_BID_VOL", "BVol", false, 80},
    {ColumnType::Float, "BEST_BID_PRICE", "Bid", false, 60},
    {ColumnType::Float, "BEST_OFFER_PRICE", "Offer", false, 60},
    {ColumnType::Double, "BEST_OFFER_VOL", "OVol", false, 80},
    {ColumnType::Float, "CHANGE", "Chg", true, 60},
    {ColumnType::Float, "CHANGE_P", "%", true, 60},
    {ColumnType::Double, "LAST_VOL", "Last Vol", false, 80},
    {ColumnType::Int, "FREQUENCY", "Freq", false, 60},
    {ColumnType::Double, "VOLUME", "Vol", false, 80},
    {ColumnType::Double, "VALUE", "Val", false, 100},
    {ColumnType::Int, "DOMBFREQ", "Dom B Freq", false, 80},
    {ColumnType::Double, "DOMBVOL", "Dom B Vol", false, 80},
    {ColumnType::Double, "DOMBVAL", "Dom B Val", false, 100},
    {ColumnType::Int, "DOMSFREQ", "Dom S Freq", false, 80},
    {ColumnType::Double, "DOMSVOL", "Dom S Vol", false, 80},
    {ColumnType::Double, "DOMSVAL", "Dom S Val", false, 100},
    {ColumnType::Double, "DOMNVOL", "Dom N Vol", true, 80},
    {ColumnType::Double, "DOMNVAL", "Dom N Val", true, 100},
    {ColumnType::Int, "FGNBFREQ", "Fgn B Freq", false, 80},
    {ColumnType::Double, "FGNBVOL", "Fgn B Vol", false, 80},
    {ColumnType::Double, "FGNBVAL", "Fgn B Val", false, 100},
    {ColumnType::Int, "FGNSFREQ", "Fgn S Freq", false, 80},
    {ColumnType::Double, "FGNSVOL", "Fgn S Vol", false, 80},
    {ColumnType::Double, "FGNSVAL", "Fgn S Val", false, 100},
    {ColumnType::Double, "FGNNVOL", "Fgn N Vol", true, 80},
    {ColumnType::Double, "FGNNVAL", "Fgn N Val", true, 100},
    {ColumnType::Short, "LQ45", "LQ45", true, 30},
    {ColumnType::Text, "SECTOR", "Sector", false, 100},
    {ColumnType::Text, "SUBSECTOR", "Subsector", false, 100},
    {ColumnType::Text, "STOCK_NAME", "Stock Name", false, 100},
    {ColumnType::Text, "INDEX", "Index", false, 100},
    {ColumnType::Text, "WATCHLIST", "WatchList", false, 100},
    {ColumnType::Float, "IEP", "IEP", false, 60},
    {ColumnType::Double, "IEV", "IEV", false, 80},
    {ColumnType::Double, "MARKET_CAP", "Market Cap", false, 80},
    {ColumnType::Float, "IBP", "IBP", false, 60},
    {ColumnType::Double, "IBV", "IBV", false, 80},
    {ColumnType::Float, "IOP", "IOP", false, 60},
    {ColumnType::Double, "IOV", "IOV", false, 80},
    {ColumnType::Text, "TRADEBOARD", "Board", false, 100},
};

// After code and name come four blocks of 11 columns in the same order: totals from position 2, RG
// from 13, NG from 24 and TN from 35. A position is therefore 2 + 11 * block + offset; NG_SELL_VOL
// is 2 + 11 * 2 + 7 = 31. Adding a column to one block breaks this spacing for those after it. Net
// volume and value have no matching frequency column.
const ColumnSpec kBrokerQuoteColumns[] = {
    {ColumnType::Text, "BROKER_CODE", "BROKER_CODE", false, 40},
    {ColumnType::Text, "BROKER_NAME", "BROKER_NAME", false, 200},
    {ColumnType::Int, "TOTAL_FREQ", "TOTAL_FREQ", false, 80},
    {ColumnType::Double, "TOTAL_VOL", "TOTAL_VOL", false, 80},
    {ColumnType::Double, "TOTAL_VAL", "TOTAL_VAL", false, 100},
    {ColumnType::Int, "BUY_FREQ", "BUY_FREQ", false, 80},
    {ColumnType::Double, "BUY_VOL", "BUY_VOL", false, 80},
    {ColumnType::Double, "BUY_VAL", "BUY_VAL", false, 100},
    {ColumnType::Int, "SELL_FREQ", "SELL_FREQ", false, 80},
    {ColumnType::Double, "SELL_VOL", "SELL_VOL", false, 80},
    {ColumnType::Double, "SELL_VAL", "SELL_VAL", false, 100},
    {ColumnType::Double, "NETT_VOL", "NETT_VOL", true, 80},
    {ColumnType::Double, "NETT_VAL", "NETT_VAL", true, 100},
    {ColumnType::Int, "RG_TOTAL_FREQ", "RG_TOTAL_FREQ", false, 80},
    {ColumnType::Double, "RG_TOTAL_VOL", "RG_TOTAL_VOL", false, 80},
    {ColumnType::Double, "RG_TOTAL_VAL", "RG_TOTAL_VAL", false, 100},
    {ColumnType::Int, "RG_BUY_FREQ", "RG_BUY_FREQ", false, 80},
    {ColumnType::Double, "RG_BUY_VOL", "RG_BUY_VOL", false, 80},
    {ColumnType::Double, "RG_BUY_VAL", "RG_BUY_VAL", false, 100},
    {ColumnType::Int, "RG_SELL_FREQ", "RG_SELL_FREQ", false, 80},
    {ColumnType::Double, "RG_SELL_VOL", "RG_SELL_VOL", false, 80},
    {ColumnType::Double, "RG_SELL_VAL", "RG_SELL_VAL", false, 100},
    {ColumnType::Double, "RG_NETT_VOL", "RG_NETT_VOL", true, 80},
    {ColumnType::Double, "RG_NETT_VAL", "RG_NETT_VAL", true, 100},
    {ColumnType::Int, "NG_TOTAL_FREQ", "NG_TOTAL_FREQ", false, 80},
    {ColumnType::Double, "NG_TOTAL_VOL", "NG_TOTAL_VOL", false, 80},
    {ColumnType::Double, "NG_TOTAL_VAL", "NG_TOTAL_VAL", false, 100},
    {ColumnType::Int, "NG_BUY_FREQ", "NG_BUY_FREQ", false, 80},
    {ColumnType::Double, "NG_BUY_VOL", "NG_BUY_VOL", false, 80},
    {ColumnType::Double, "NG_BUY_VAL", "NG_BUY_VAL", false, 100},
    {ColumnType::Int, "NG_SELL_FREQ", "NG_SELL_FREQ", false, 80},
    {ColumnType::Double, "NG_SELL_VOL", "NG_SELL_VOL", false, 80},
    {ColumnType::Double, "NG_SELL_VAL", "NG_SELL_VAL", false, 100},
    {ColumnType::Double, "NG_NETT_VOL", "NG_NETT_VOL", true, 80},
    {ColumnType::Double, "NG_NETT_VAL", "NG_NETT_VAL", true, 100},
    {ColumnType::Int, "TN_TOTAL_FREQ", "TN_TOTAL_FREQ", false, 80},
    {ColumnType::Double, "TN_TOTAL_VOL", "TN_TOTAL_VOL", false, 80},
    {ColumnType::Double, "TN_TOTAL_VAL", "TN_TOTAL_VAL", false, 100},
    {ColumnType::Int, "TN_BUY_FREQ", "TN_BUY_FREQ", false, 80},
    {ColumnType::Double, "TN_BUY_VOL", "TN_BUY_VOL", false, 80},
    {ColumnType::Double, "TN_BUY_VAL", "TN_BUY_VAL", false, 100},
    {ColumnType::Int, "TN_SELL_FREQ", "TN_SELL_FREQ", false, 80},
    {ColumnType::Double, "TN_SELL_VOL", "TN_SELL_VOL", false, 80},
    {ColumnType::Double, "TN_SELL_VAL", "TN_SELL_VAL", false, 100},
    {ColumnType::Double, "TN_NETT_VOL", "TN_NETT_VOL", true, 80},
    {ColumnType::Double, "TN_NETT_VAL", "TN_NETT_VAL", true, 100},
};

// Positions 0 to 7 carry the same keys and types as the world index schema below. From 8 on they
// part: FREQUENCY is 8 and VOLUME 9 here, while VOLUME is 8 and REGION 9 there. CLOSING comes
// before HIGHEST and LOWEST, so the prices are not in open, high, low, close order.
const ColumnSpec kIndexColumns[] = {
    {ColumnType::Text, "INDEX_CODE", "Code", false, 200},
    {ColumnType::Double, "PREVIOUS", "Prev", false, 30},
    {ColumnType::Double, "OPENING", "Open", false, 30},
    {ColumnType::Double, "CLOSING", "Close", false, 30},
    {ColumnType::Double, "HIGHEST", "High", false, 30},
    {ColumnType::Double, "LOWEST", "Low", false, 30},
    {ColumnType::Double, "CHANGE", "+/-", true, 30},
    {ColumnType::Double, "CHANGE_P", "(%)", true, 30},
    {ColumnType::Int, "FREQUENCY", "Freq", true, 30},
    {ColumnType::Int, "VOLUME", "Vol", true, 30},
    {ColumnType::Double, "VALUE", "Value", true, 30},
};

// Has no FREQUENCY or VALUE column, so code written for the index table can share positions 0 to 7
// at most. Access by key must spell LAST_UDATE exactly as it stands here. That cell is Text, not a
// date type.
const ColumnSpec kWorldIndexColumns[] = {
    {ColumnType::Text, "INDEX_CODE", "Code", true, 30},
    {ColumnType::Double, "PREVIOUS", "Prev", false, 30},
    {ColumnType::Double, "OPENING", "Open", false, 30},
    {ColumnType::Double, "CLOSING", "Close", false, 30},
    {ColumnType::Double, "HIGHEST", "High", false, 30},
    {ColumnType::Double, "LOWEST", "Low", false, 30},
    {ColumnType::Double, "CHANGE", "+/-", true, 30},
    {ColumnType::Double, "CHANGE_P", "(%)", true, 30},
    {ColumnType::Int, "VOLUME", "Vol", true, 30},
    {ColumnType::Text, "REGION", "Region", true, 30},
    {ColumnType::Text, "LAST_UDATE", "Lst Updt", true, 30},
};

// LAST_USD and LAST_IDR, positions 2 and 3, both show the label "Last". Tell them apart by key or
// position, since a search by label would be ambiguous.
const ColumnSpec kCurrencyColumns[] = {
    {ColumnType::Text, "CODE", "Code", true, 30},
    {ColumnType::Text, "BASE", "Base", true, 30},
    {ColumnType::Double, "LAST_USD", "Last", false, 30},
    {ColumnType::Double, "LAST_IDR", "Last", false, 30},
    {ColumnType::Double, "BID", "Bid", false, 30},
    {ColumnType::Double, "ASK", "Ask", false, 30},
};

// The row key is LINE_NUMBER, so the same stock can fill many rows and a lookup by stock code does
// not go through the key. Types differ from related schemas: PREVIOUS and PRICE are Double here
// but Float in the stock quotes, and STOCK_TYPE is Short here but Text in the stock list.
const ColumnSpec kRunningTradeColumns[] = {
    {ColumnType::Short, "LINE_NUMBER", "Line", true, 30},
    {ColumnType::Text, "TRADE_TIME", "Time", true, 30},
    {ColumnType::Text, "STOCK_CODE", "Code", true, 30},
    {ColumnType::Text, "BOARD_CODE", "Mkt", true, 30},
    {ColumnType::Double, "PREVIOUS", "Prv", true, 30},
    {ColumnType::Double, "PRICE", "Prc", true, 30},
    {ColumnType::Int, "VOLUME", "Vol", true, 30},
    {ColumnType::Double, "CHANGE", "+/-", true, 30},
    {ColumnType::Double, "CHANGE_P", "%", true, 30},
    {ColumnType::Char, "BUYER_TYPE", "B", true, 30},
    {ColumnType::Text, "BUYER", "Buy", true, 30},
    {ColumnType::Text, "SELLER", "Sell", true, 30},
    {ColumnType::Char, "SELLER_TYPE", "S", true, 30},
    {ColumnType::Text, "TRADE_TYPE", "Type", true, 30},
    {ColumnType::Short, "STOCK_TYPE", "SType", true, 30},
};

// Keyed by the integer SEQUENCE_NO, so items with the same title or time stay separate rows.
// RECORD_TIME is Text, so code that wants to compute with it has to parse it first.
const ColumnSpec kNewsColumns[] = {
    {ColumnType::Int, "SEQUENCE_NO", "Id", false, 60},
    {ColumnType::Text, "RECORD_TIME", "Time", false, 200},
    {ColumnType::Text, "SOURCE", "Source", false, 30},
    {ColumnType::Text, "TITLE", "Title", false, 200},
};

// Keyed by DATE, which is Text, so a lookup needs the same text form that the loader wrote. The
// prices run open, high, low, close in positions 2 to 5, unlike the stock quotes where CLOSE
// precedes HIGH. The percentage column has the key CHANGE_O here, not CHANGE_P as in the quote and
// index schemas.
const ColumnSpec kPriceHistoryColumns[] = {
    {ColumnType::Text, "DATE", "Date", true, 30},
    {ColumnType::Float, "PREV", "Prev", true, 30},
    {ColumnType::Float, "OPEN", "Open", true, 30},
    {ColumnType::Float, "HIGH", "High", true, 30},
    {ColumnType::Float, "LOW", "Low", true, 30},
    {ColumnType::Float, "CLOSE", "Close", true, 30},
    {ColumnType::Float, "CHANGE", "Chg", true, 30},
    {ColumnType::Float, "CHANGE_O", "(%)", true, 30},
    {ColumnType::Double, "VOLUME", "Vol", true, 30},
    {ColumnType::Int, "FREQUENCY", "Freq", true, 30},
    {ColumnType::Double, "VALUE", "Val", true, 30},
};

// Each of price, volume and time appears twice: PRICE and VOLUME in positions 6 and 7 sit apart
// from PRICE_CONDITION, VOLUME_CONDITION and TIME_CONDITION in 9 to 11. Mixing the pairs up would
// still pass the type checks for the two Int columns, so address them by key where possible. PRICE
// is Int here but Float in the order list.
const ColumnSpec kConditionalOrderColumns[] = {
    {ColumnType::Int, "ID", "ID", false, 80},
    {ColumnType::Text, "TIME_CREATED", "Created Time", false, 80},
    {ColumnType::Text, "TIME_EXECUTED", "Executed Time", false, 80},
    {ColumnType::Text, "STOCK", "Stock", false, 80},
    {ColumnType::Text, "BOARD", "Board", false, 80},
    {ColumnType::Text, "BS", "B/S", false, 80},
    {ColumnType::Int, "PRICE", "Price", false, 80},
    {ColumnType::Int, "VOLUME", "Vol", false, 80},
    {ColumnType::Text, "CONDITION", "Condition", false, 80},
    {ColumnType::Int, "PRICE_CONDITION", "Price Condition", false, 80},
    {ColumnType::Int, "VOLUME_CONDITION", "Volume Condition", false, 80},
    {ColumnType::Text, "TIME_CONDITION", "Time Condition", false, 80},
    {ColumnType::Text, "STATUS", "Status", false, 80},
    {ColumnType::Text, "REF_ID", "Ref Id", false, 80},
    {ColumnType::Bool, "ACTIVE", "Active", false, 80},
    {ColumnType::Text, "DESCRIPTION", "Description", false, 80},
    {ColumnType::Bool, "CHECK", "Chk", true, 30},
};

// CHECK is position 15 here, with BVALUE, SVALUE, AUTO and GROUPID behind it, whereas it closes
// the conditional, GTC and trailing schemas. Code that handles the tick box across order lists
// should find it by key and not take the last column. The exchange number IDXNUMBER is an ordinary
// cell here; the row key is ORDERNUMBER.
const ColumnSpec kOrderListColumns[] = {
    {ColumnType::Text, "ORDERNUMBER", "Order Number", false, 80},
    {ColumnType::Text, "TIME", "Time", false, 80},
    {ColumnType::Text, "IDXNUMBER", "IDX Number", false, 80},
    {ColumnType::Text, "STOCK", "Stock", true, 30},
    {ColumnType::Text, "BUYSELL", "B/S", true, 30},
    {ColumnType::Float, "PRICE", "Price", true, 30},
    {ColumnType::Int, "VOLUME", "Vol", true, 30},
    {ColumnType::Int, "BALANCE", "Bal", true, 30},
    {ColumnType::Int, "TRADED", "Trd", true, 30},
    {ColumnType::Text, "MARKET", "Mkt", true, 30},
    {ColumnType::Text, "STATUS", "Status", true, 30},
    {ColumnType::Text, "USER", "User", true, 30},
    {ColumnType::Text, "EXPIRY", "Expiry", true, 30},
    {ColumnType::Text, "OrderType", "OrderType", true, 30},
    {ColumnType::Text, "REJECT_NOTE", "Note", true, 30},
    {ColumnType::Bool, "CHECK", "Chk", true, 30},
    {ColumnType::Double, "BVALUE", "B Val", true, 30},
    {ColumnType::Double, "SVALUE", "S Val", true, 30},
    {ColumnType::Text, "AUTO", "AUTO", true, 30},
    {ColumnType::Text, "GROUPID", "GROUPID", true, 30},
};

// The lists of orders the server holds for later days: the account's key
// columns are 80 wide and blank at zero, the rest 30 and shown at zero.
const ColumnSpec kGtcOrderListColumns[] = {
    {ColumnType::Text, "GTCancelId", "", false, 80},
    {ColumnType::Text, "CustId", "", false, 80},
    {ColumnType::Text, "BS", "", false, 80},
    {ColumnType::Text, "StockCode", "", false, 80},
    {ColumnType::Text, "MarketCode", "", false, 80},
    {ColumnType::Int, "SessionId", "", true, 30},
    {ColumnType::Int, "Price", "", true, 30},
    {ColumnType::Int64, "OVolume", "", true, 30},
    {ColumnType::Int64, "TVolume", "", true, 30},
    {ColumnType::Text, "SubscribeTime", "", true, 30},
    {ColumnType::Text, "InputUser", "", true, 30},
    {ColumnType::Int, "SourceId", "", true, 30},
    {ColumnType::Text, "EffectiveDate", "", true, 30},
    {ColumnType::Text, "DueDate", "", true, 30},
    {ColumnType::Text, "AutoPriceStep", "", true, 30},
    {ColumnType::Text, "SubscribeStatus", "", true, 30},
    {ColumnType::Text, "CancelUser", "", true, 30},
    {ColumnType::Text, "ExecNote", "", true, 30},
    {ColumnType::Bool, "CHECK", "Chk", true, 30},
};

// Looks like the GTC schema but cannot be read with its positions: 5 and 6 are TriggerPrice and
// StopPrice here, SessionId and Price there. Shared keys also differ in type: SourceId is Text
// here and Int there, while AutoPriceStep is Int here and Text there. The empty labels make the
// keys the visible headings, so renaming a key changes the screen as well.
const ColumnSpec kTrailingOrderListColumns[] = {
    {ColumnType::Text, "OrderId", "", false, 80},
    {ColumnType::Text, "CustId", "", false, 80},
    {ColumnType::Text, "BS", "", false, 80},
    {ColumnType::Text, "StockCode", "", false, 80},
    {ColumnType::Text, "Board", "", false, 80},
    {ColumnType::Int, "TriggerPrice", "", true, 30},
    {ColumnType::Int, "StopPrice", "", true, 30},
    {ColumnType::Int, "ExecutedPrice", "", true, 30},
    {ColumnType::Int64, "Volume", "", true, 30},
    {ColumnType::Text, "InputUser", "", true, 30},
    {ColumnType::Text, "SourceId", "", true, 30},
    {ColumnType::Text, "EffectiveDate", "", true, 30},
    {ColumnType::Text, "DueDate", "", true, 30},
    {ColumnType::Int, "AutoPriceStep", "", true, 30},
    {ColumnType::Text, "Status", "", true, 30},
    {ColumnType::Text, "Description", "", true, 30},
    {ColumnType::Text, "Notes", "", true, 30},
    {ColumnType::Bool, "CHECK", "Chk", true, 30},
};

// TRANS_DATE is a DateTime cell, unlike the Text times of the order and trade lists, so the same
// setter may not fit both. The quantity has two cells, VOLUME and VOLUME_LOT, and whoever writes a
// row has to fill both.
const ColumnSpec kTradeHistoryColumns[] = {
    {ColumnType::Text, "TRADE_NO", "TRADE_NO", false, 80},
    {ColumnType::DateTime, "TRANS_DATE", "TRANS_DATE", false, 60},
    {ColumnType::Text, "STOCK", "STOCK", false, 60},
    {ColumnType::Text, "BUYSELL", "BUYSELL", true, 30},
    {ColumnType::Float, "PRICE", "PRICE", true, 30},
    {ColumnType::Int, "VOLUME", "VOLUME", true, 30},
    {ColumnType::Int, "VOLUME_LOT", "VOLUME_LOT", true, 30},
    {ColumnType::Float, "FEE", "FEE", true, 30},
};

// The row key is IDXNUMBER, which sits in position 2 of the order list. The time column has the
// key OTIME here against TIME there, although both show the label "Time". Buy and sell amounts
// have separate cells, so each side can be totalled by adding up one column.
const ColumnSpec kTradeListColumns[] = {
    {ColumnType::Text, "IDXNUMBER", "IDX Number", false, 80},
    {ColumnType::Text, "OTIME", "Time", false, 80},
    {ColumnType::Text, "STOCK", "Stock", true, 30},
    {ColumnType::Text, "BUYSELL", "B/S", true, 30},
    {ColumnType::Float, "PRICE", "Price", true, 30},
    {ColumnType::Int, "VOLUME", "Vol", true, 30},
    {ColumnType::Double, "BVALUE", "B Val", true, 30},
    {ColumnType::Double, "SVALUE", "S Val", true, 30},
};

// There is no code or name column, so key column 0 falls on CASHT2, an amount. CASHT0 stands last
// in position 4, not beside CASHT2, so the two cash figures are not neighbours.
const ColumnSpec kTransactionLimitColumns[] = {
    {ColumnType::Double, "CASHT2", "Cash T+2", true, 30},
    {ColumnType::Double, "TRANSLIMIT", "Trans Limit", true, 30},
    {ColumnType::Double, "FEEBUY", "Buy Fee", true, 30},
    {ColumnType::Double, "FEESELL", "Sell Fee", true, 30},
    {ColumnType::Double, "CASHT0", "Cash T+0", true, 30},
};

// Two pairs share a label: TVOLUME and TVOLUMELOT (positions 3 and 9) both read "T Vol", RVOLUME
// and RVOLUMELOT (4 and 10) both read "Remaining". Use the key to choose between them. HAIRCUT in
// 8 and HAIRCUTP in 11 are likewise separate cells.
const ColumnSpec kPortfolioColumns[] = {
    {ColumnType::Text, "STOCK_CODE", "Stock", true, 30},
    {ColumnType::Double, "AVG_PRICE", "Avg", true, 30},
    {ColumnType::Double, "LAST_PRICE", "Last", true, 30},
    {ColumnType::Double, "TVOLUME", "T Vol", true, 30},
    {ColumnType::Double, "RVOLUME", "Remaining", true, 30},
    {ColumnType::Double, "VALUE", "Value", true, 30},
    {ColumnType::Double, "GAIN_LOSS", "G/(L)", true, 30},
    {ColumnType::Double, "GAIN_LOSS_PERCENTAGE", "%", true, 30},
    {ColumnType::Double, "HAIRCUT", "Haircut", true, 30},
    {ColumnType::Double, "TVOLUMELOT", "T Vol", true, 30},
    {ColumnType::Double, "RVOLUMELOT", "Remaining", true, 30},
    {ColumnType::Double, "HAIRCUTP", "HaircutP", true, 30},
    {ColumnType::Double, "OBVOLUME", "Open Buy Vol", true, 30},
};

// Keyed by NAME, a Text cell, and followed by Double figures alone. This differs from the
// transaction limit schema, whose first column is already an amount.
const ColumnSpec kTradingLimitColumns[] = {
    {ColumnType::Text, "NAME", "Name", true, 30},
    {ColumnType::Double, "TRADINGLIMIT", "Trading Limit", true, 30},
    {ColumnType::Double, "LIMITRATIO", "Limit Ratio", true, 30},
    {ColumnType::Double, "CASHBALANCE", "Cash Balance", true, 30},
    {ColumnType::Double, "DUEDATEBALANCE", "Due Date Balance", true, 30},
    {ColumnType::Double, "TODAYTRANSACTION", "Today's Transaction", true, 30},
    {ColumnType::Double, "STOCKVALUE", "Stock Value", true, 30},
    {ColumnType::Double, "POINTVALUE", "Point Value", true, 30},
    {ColumnType::Double, "HAIRCUTVALUE", "Haircut Value", true, 30},
};

// Shared by the withdrawable cash table and the receivable/payable table, so a column changed for
// one changes the other. Rows are keyed by the integer DAY, with DATE as plain text beside it.
const ColumnSpec kDayValueColumns[] = {
    {ColumnType::Int, "DAY", "Day", true, 30},
    {ColumnType::Text, "DATE", "Date", true, 30},
    {ColumnType::Double, "VALUE", "Value", true, 30},
};

// ROW is the key, so several entries may have the same due date or description and still be
// distinct rows.
const ColumnSpec kCashFlowColumns[] = {
    {ColumnType::Int, "ROW", "No.", true, 30},
    {ColumnType::Text, "DUE_DATE", "Due Date", true, 30},
    {ColumnType::Text, "DESCRIPTION", "Description", true, 30},
    {ColumnType::Double, "AMOUNT", "Amount", true, 30},
    {ColumnType::Double, "BALANCE", "Balance", true, 30},
};

// ACCOUNT_NO is Text, which keeps leading zeros that a numeric cell would lose. DEFAULT is a Char
// cell and not a Bool, so test it against the character that the loader stores.
const ColumnSpec kBankAccountColumns[] = {
    {ColumnType::Text, "ACCOUNT_NO", "Acc No", false, 80},
    {ColumnType::Text, "NAME", "Name", false, 80},
    {ColumnType::Text, "BANK_NAME", "Bank Name", false, 80},
    {ColumnType::Text, "BRANCH", "Branch", true, 30},
    {ColumnType::Char, "DEFAULT", "Default", true, 30},
    {ColumnType::Text, "ACCOUNT_TYPE", "Type", true, 30},
};

// Both dates are Text cells, so sorting or comparing them follows their text form unless the
// caller parses them. BANKNAME stands after AMOUNT, in position 8, apart from the other bank
// columns in 5 and 6.
const ColumnSpec kWithdrawListColumns[] = {
    {ColumnType::Int, "ID", "ID", false, 80},
    {ColumnType::Text, "RQDATE", "Rq Date", false, 80},
    {ColumnType::Text, "TXDATE", "Tx Date", false, 80},
    {ColumnType::Text, "USER", "Input User", false, 80},
    {ColumnType::Text, "CUSTID", "Cust ID", true, 30},
    {ColumnType::Text, "BANKACC", "Bank Account", true, 30},
    {ColumnType::Text, "ACCNAME", "Bank Account Name", true, 30},
    {ColumnType::Double, "AMOUNT", "Amount", true, 30},
    {ColumnType::Text, "BANKNAME", "Bank Name", true, 30},
    {ColumnType::Text, "STATUS", "Status", true, 30},
    {ColumnType::Text, "TYPE", "RqType", true, 30},
};

// Keys are case-mixed: the identifier is "rightId" here and "rightid" in the per-account rights
// list below. The state has two cells, "status" as an Int and "sstatus" as Text, and a writer must
// set both to keep them in step.
const ColumnSpec kRightsAvailableColumns[] = {
    {ColumnType::Text, "rightId", "rightId", false, 80},
    {ColumnType::Text, "stockId", "stockId", false, 80},
    {ColumnType::Date, "startdate", "startdate", false, 60},
    {ColumnType::Date, "enddate", "enddate", false, 60},
    {ColumnType::Text, "action", "action", false, 60},
    {ColumnType::Float, "exPrice", "exPrice", true, 30},
    {ColumnType::Int, "status", "status", true, 30},
    {ColumnType::Text, "sstatus", "sstatus", true, 30},
    {ColumnType::Double, "fee", "fee", true, 30},
    {ColumnType::Text, "desc", "desc", false, 80},
};

// One table per account; "share" is declared double though its cells are ints.
const ColumnSpec kRightsListColumns[] = {
    {ColumnType::Int, "id", "ID", false, 80},
    {ColumnType::Text, "rightid", "RightsID", false, 80},
    {ColumnType::Double, "share", "Shares", true, 30},
    {ColumnType::Int, "status", "Status", true, 30},
    {ColumnType::Double, "value", "Value", true, 30},
    {ColumnType::Text, "sstatus", "SStatus", true, 30},
    {ColumnType::Int, "transferid", "Transfer ID", true, 30},
    {ColumnType::Text, "custId", "Cust Id", true, 30},
    {ColumnType::Int, "sourceid", "Source Id", true, 30},
    {ColumnType::Int, "serverid", "Server Id", true, 30},
    {ColumnType::Bool, "WITHDRAW", "Withdraw", true, 30},
};

// One schema for the table of each research kind, applied in the loop of Declare(Research&). The
// kind is not a column, so it is known from the table that a row sits in.
const ColumnSpec kResearchColumns[] = {
    {ColumnType::Int, "ID", "ID", false, 80},
    {ColumnType::DateTime, "DATE", "Date", false, 80},
    {ColumnType::Text, "TITLE", "Title", false, 80},
    {ColumnType::Text, "NOTES", "Notes", false, 80},
    {ColumnType::Text, "LINKS", "Links", false, 80},
};

// Keys are lower case and the stock is "stock_code", whereas the other corporate action schemas
// below use upper case and "STOCK". A generic reader for these tables has to allow for that.
const ColumnSpec kRupsColumns[] = {
    {ColumnType::Int, "id", "ID", false, 80},
    {ColumnType::Date, "issued_date", "Issued Date", false, 80},
    {ColumnType::Date, "rups_date", "RUPS Date", false, 80},
    {ColumnType::Text, "stock_code", "Stock", false, 80},
    {ColumnType::Text, "venue", "Venue", false, 80},
    {ColumnType::Text, "perihal", "Perihal", false, 80},
    {ColumnType::Text, "remarks", "Remarks", false, 80},
};

// EX_PRICE is Int here and Float in the rights issue schema below, and STOCK is position 4 here
// against 5 there, so the two tables need separate row code.
const ColumnSpec kWarrantColumns[] = {
    {ColumnType::Int, "ID", "ID", false, 30},
    {ColumnType::Date, "LISTING_DATE", "Listing Date", false, 80},
    {ColumnType::Date, "MATURITY_DATE", "Maturity Date", false, 80},
    {ColumnType::Date, "EXPIRY_DATE", "Expiry Date", false, 80},
    {ColumnType::Text, "STOCK", "Stock", false, 80},
    {ColumnType::Text, "TYPE", "Type", false, 80},
    {ColumnType::Text, "REMARKS", "Remarks", false, 80},
    {ColumnType::Text, "EX_PERIOD", "Ex Period", false, 80},
    {ColumnType::Int, "EX_PRICE", "Ex Price", false, 80},
};

// Four dates come before the stock. STOCKTORIGHTSRATIO is Text, so arithmetic with the ratio has
// to parse it first, while EX_PRICE is a number and can be used as it is.
const ColumnSpec kRightsIssueColumns[] = {
    {ColumnType::Int, "ID", "ID", false, 30},
    {ColumnType::Date, "ISSUED_DATE", "Issued Date", false, 80},
    {ColumnType::Date, "CUM_DATE", "Cum Date", false, 80},
    {ColumnType::Date, "EX_DATE", "Ex Date", false, 80},
    {ColumnType::Date, "REC_DATE", "Rec Date", false, 80},
    {ColumnType::Text, "STOCK", "Stock", false, 80},
    {ColumnType::Text, "TRD_PERIOD", "Trd Period", false, 80},
    {ColumnType::Text, "REMARKS", "Remarks", false, 80},
    {ColumnType::Text, "STOCKTORIGHTSRATIO", "Rights Ratio", false, 80},
    {ColumnType::Float, "EX_PRICE", "Ex Price", false, 80},
};

// Positions 0 to 5 match the cash dividend schema below in key and type, so the ID, the four dates
// and the stock can be handled by the same code. Position 6 is where they part: a Text RATIO here,
// a Double PROCEED there.
const ColumnSpec kStockDividendColumns[] = {
    {ColumnType::Int, "ID", "ID", false, 80},
    {ColumnType::Date, "CUM_DATE", "Cum Date", false, 80},
    {ColumnType::Date, "EX_DATE", "Ex Date", false, 80},
    {ColumnType::Date, "REC_DATE", "Rec Date", false, 80},
    {ColumnType::Date, "PAY_DATE", "Pay Date", false, 80},
    {ColumnType::Text, "STOCK", "Stock", false, 80},
    {ColumnType::Text, "RATIO", "Ratio", false, 80},
    {ColumnType::Double, "DPS", "Div/Shr", true, 80},
};

// Keep the first six columns in step with the stock dividend schema above if code relies on their
// common positions. PROCEED is blank at zero, while DPS in the stock dividends shows its zero.
const ColumnSpec kCashDividendColumns[] = {
    {ColumnType::Int, "ID", "ID", false, 80},
    {ColumnType::Date, "CUM_DATE", "Cum Date", false, 80},
    {ColumnType::Date, "EX_DATE", "Ex Date", false, 80},
    {ColumnType::Date, "REC_DATE", "Rec Date", false, 80},
    {ColumnType::Date, "PAY_DATE", "Pay Date", false, 80},
    {ColumnType::Text, "STOCK", "Stock", false, 80},
    {ColumnType::Double, "PROCEED", "Proceed", false, 80},
};

// Serves both the split and the reverse split table. No column tells which kind a row is, so that
// follows from the table holding it. RATIO is Text, and the prices before and after have their own
// Float cells.
const ColumnSpec kSplitColumns[] = {
    {ColumnType::Int, "ID", "ID", false, 80},
    {ColumnType::Date, "ISSUED_DATE", "Issued Date", false, 80},
    {ColumnType::Date, "OLD_PX_END_DATE", "Old Px End Date", false, 80},
    {ColumnType::Date, "NEW_PX_START_DATE", "New Px Start Date", false, 80},
    {ColumnType::Date, "REC_DATE", "Rec Date", false, 80},
    {ColumnType::Text, "STOCK", "Stock", false, 80},
    {ColumnType::Text, "RATIO", "Ratio", false, 80},
    {ColumnType::Float, "OLD_PRICE", "Old Price", false, 80},
    {ColumnType::Float, "NEW_PRICE", "New Price", false, 80},
};

// VIRTUALACC_BALANCE is Text although it is shown as a balance, while TDUE_AMOUNT is Double.
// Summing or comparing balances therefore needs a conversion that the due amount does not.
const ColumnSpec kRepoCustomerSummaryColumns[] = {
    {ColumnType::Text, "CUSTOMER_NO", "Customer No", false, 80},
    {ColumnType::Text, "CUSTOMER_NAME", "Customer Name", false, 80},
    {ColumnType::Text, "KSEI_NO", "KSEI No", false, 80},
    {ColumnType::Text, "SID_NO", "SID No", false, 80},
    {ColumnType::Text, "VIRTUALACC_NO", "Virtual Acc", false, 80},
    {ColumnType::Text, "VIRTUALACC_BALANCE", "Balance", false, 80},
    {ColumnType::Int, "TOTAL_CONTRACT", "TContract", false, 80},
    {ColumnType::Double, "TDUE_AMOUNT", "T Due Amount", false, 80},
};

// The labels are empty, so the keys themselves appear as headings. DUE_DATE and SETTLEMENT_DATE
// are Text cells, and the contract's two states are kept apart in CONTRACT_STATUS and
// PROGRESS_STATUS.
const ColumnSpec kRepoContractColumns[] = {
    {ColumnType::Text, "CONTRACT_NO", "", false, 80},
    {ColumnType::Text, "REFERENCE", "", false, 80},
    {ColumnType::Text, "DUE_DATE", "", false, 80},
    {ColumnType::Text, "SETTLEMENT_DATE", "", false, 80},
    {ColumnType::Int, "TENOR", "", false, 80},
    {ColumnType::Double, "INTEREST", "", false, 80},
    {ColumnType::Double, "DUE_AMOUNT", "", false, 80},
    {ColumnType::Double, "RECEIVED_AMOUNT", "", false, 80},
    {ColumnType::Double, "COLLATERAL_VALUE", "", false, 80},
    {ColumnType::Double, "RATIO", "", false, 80},
    {ColumnType::Text, "CONTRACT_STATUS", "", false, 80},
    {ColumnType::Text, "PROGRESS_STATUS", "", false, 80},
};

// The key is SOURCESTOCK, not STOCK, so one stock can appear in more than one row. Share counts
// and prices are Double here, but Int64 and Int in the contract collateral schema, so values
// copied between the two tables change type.
const ColumnSpec kRepoCollateralSourceColumns[] = {
    {ColumnType::Text, "SOURCESTOCK", "", false, 80},
    {ColumnType::Text, "SOURCE_NO", "", false, 80},
    {ColumnType::Text, "STOCK", "", false, 80},
    {ColumnType::Double, "AVAILABLESHARE", "", false, 80},
    {ColumnType::Double, "COLL_SHARE", "", false, 80},
    {ColumnType::Double, "PRICE", "", false, 80},
    {ColumnType::Double, "VALUE", "", false, 80},
    {ColumnType::Double, "LIQUIDITY", "", false, 80},
    {ColumnType::Double, "PROPORTIONVALUE", "", false, 80},
    {ColumnType::Double, "COLL_VALUE", "", false, 80},
};

// Keyed by BANKID, so a customer can have several accounts here. The customer column is
// CUSTOMERNO, without the underscore that the customer summary has in CUSTOMER_NO; a join between
// the two must use each table's own spelling.
const ColumnSpec kRepoBankAccountColumns[] = {
    {ColumnType::Text, "BANKID", "ID", false, 80},
    {ColumnType::Text, "CUSTOMERNO", "CustNo", false, 80},
    {ColumnType::Text, "ACCTYPE", "Type", false, 80},
    {ColumnType::Text, "BANKNAME", "BankName", false, 80},
    {ColumnType::Text, "ACC_NUMBER", "AccountNo", false, 80},
    {ColumnType::Text, "UNDER_NAME", "Under Name", false, 80},
    {ColumnType::Text, "DISPLAY", "DestinationBank", false, 80},
};

// CUSTOMERNO is the key, which gives one count per customer and lets a reader fetch it by customer
// number directly.
const ColumnSpec kRepoStockCountColumns[] = {
    {ColumnType::Text, "CUSTOMERNO", "CustNo", false, 80},
    {ColumnType::Int, "STOCKCOUNT", "StockCount", false, 80},
};

// Keyed by ID and not by CONTRACTNO, so a contract can own several collateral rows; to gather
// them, filter on CONTRACTNO. Collateral and portfolio figures come in pairs, shares in positions
// 5 and 6, prices in 7 and 8, and the members of a pair have the same type, so a swap would not
// show up as a type error.
const ColumnSpec kRepoContractCollateralColumns[] = {
    {ColumnType::Text, "ID", "", false, 80},
    {ColumnType::Text, "CONTRACTNO", "", false, 80},
    {ColumnType::Text, "STOCKSOURCE", "", false, 80},
    {ColumnType::Text, "STOCKCODE", "", false, 80},
    {ColumnType::Text, "COLLATERALSTATUS", "", false, 80},
    {ColumnType::Int64, "COLLATERALSHARE", "", false, 80},
    {ColumnType::Int64, "PORTFOLIOSHARE", "", false, 80},
    {ColumnType::Int, "COLLATERALPRICE", "", false, 80},
    {ColumnType::Int, "PORTFOLIOPRICE", "", false, 80},
    {ColumnType::Double, "STOCKVALUE", "", false, 80},
    {ColumnType::Double, "LIQUIDITYVALUE", "", false, 80},
    {ColumnType::Double, "PROPORTIONVALUE", "", false, 80},
    {ColumnType::Double, "COLLATERALVALUE", "", false, 80},
};
// clang-format on

void DeclareColumns(DataTable& table, std::span<const ColumnSpec> columns, int keyColumn = 0)
{
    // Starting from a reset table makes a repeated declaration give the same layout. Without it
    // AddColumn would append behind the columns already there, and the positions that readers use
    // would no longer match.
    table.Reset();
    // The order of the array becomes the column position, counted from 0: for the notation schema
    // DESCRIPTION becomes 0 and REMARKSID 1. The span takes its length from the array, so a new
    // row in a schema needs no count updated. An empty label is passed on unchanged.
    for (const ColumnSpec& c : columns)
        table.AddColumn(c.type, c.key, c.label, c.showZero, c.width);
    // Comes after the loop because the index refers to a column that must exist by then. Callers
    // have to pass an index below the number of columns; those that leave it out get the first
    // column as key.
    table.SetKeyColumn(keyColumn);
}
// Finds or creates one fixed row, then writes its cells by key. The table must already have the
// notation schema, since both the key lookup and the ByKey setters depend on it. The lock is held
// until the function returns, so threads that take the same lock cannot see the row half filled.
void SeedNotationTable(DataTable& table)
{
    // The "ALL" entry lets the quote board's notation filter show every stock;
    // a notation record with the same key later updates it in place.
    DataTable::ScopedLock lock(table);
    // The same string is used for the lookup and for the REMARKSID cell. If the two differed, the
    // next lookup would miss the row and a second "ALL" entry would be added.
    const std::string key = "00.0"; // position 0, character '0' in the remark-key form

    // Searches the key column, which is REMARKSID in position 1 for this table. With the default
    // key column 0 the text would be compared with descriptions instead and not match.
    DataRow* row = table.FindRow(key);
    // A null result means the entry does not exist yet. The identifying cells REMARKSID, TYPE and
    // VALUE are written in this branch alone; a row that was found keeps the ones it has.
    if (!row)
    {
        row = table.BeginRow();
        row->SetStringByKey("REMARKSID", key);
        row->SetIntByKey("TYPE", 0);
        row->SetStringByKey("VALUE", "0");
    }
    // From here on both paths meet, so a row that already existed also gets its description and
    // range set back to the "ALL" values.
    row->SetStringByKey("DESCRIPTION", "ALL");
    row->SetIntByKey("START", 0);
    row->SetIntByKey("END", 0);
    // Ends the edit for the new and the found row alike. It stays last so that the cells are
    // filled before the row is committed, and it still runs under the lock.
    table.CommitRow();
}
} // namespace

// Declares the reference tables one after another, each from its own reset. Call it before loading
// records, because declaring again starts the tables afresh. Two schemas are used twice here, for
// the stock lists and for the notation tables.
void TableSchemas::Declare(ReferenceData& reference)
{
    // The notation tables are keyed by REMARKSID, their second column.
    constexpr int NotationKeyColumn = 1;

    DeclareColumns(reference.GetStockListTable(), kStockListColumns);
    DeclareColumns(reference.GetBrokerListTable(), kBrokerListColumns);
    DeclareColumns(reference.GetRemarkTable(), kRemarkColumns);
    // Passes 1 as key column, since the default 0 would key the rows by DESCRIPTION, and notations
    // with equal descriptions could not be told apart.
    DeclareColumns(reference.GetNotationTable(), kNotationColumns, NotationKeyColumn);
    // Has to follow the declaration just above: that call resets the table and sets the key
    // column, and the seeding needs both the columns and the key. Run earlier, the row would meet
    // a table without its schema.
    SeedNotationTable(reference.GetNotationTable());
    // Same layout and key as the notation table, but without the "ALL" row, so a lookup of that
    // key here can come back empty until a record supplies it.
    DeclareColumns(reference.GetNotationColourTable(), kNotationColumns, NotationKeyColumn);
    DeclareColumns(reference.GetEtfListTable(), kEtfListColumns);
    // Uses the full stock list's schema, so rows of both lists can be read by the same code with
    // the same positions.
    DeclareColumns(reference.GetOneDayStockListTable(), kStockListColumns);
}

// The quote, index, currency, trade and news accessors return an object whose Table member is the
// DataTable to declare. Price history is the exception: its accessor's result goes straight to the
// helper that also serves tables elsewhere.
void TableSchemas::Declare(MarketData& market)
{
    DeclareColumns(market.GetStockQuoteTable().Table, kStockQuoteColumns);
    DeclareColumns(market.GetBrokerQuoteTable().Table, kBrokerQuoteColumns);
    DeclareColumns(market.GetIndexTable().Table, kIndexColumns);
    DeclareColumns(market.GetWorldIndexTable().Table, kWorldIndexColumns);
    DeclareColumns(market.GetCurrencyTable().Table, kCurrencyColumns);
    DeclareColumns(market.GetRunningTradeTable().Table, kRunningTradeColumns);
    DeclareColumns(market.GetNewsTable().Table, kNewsColumns);
    // Goes through the public method, so this table and the ones that other callers declare get
    // the same columns from one place.
    DeclarePriceHistory(market.GetPriceHistoryTable());
}

// Takes a bare DataTable, so a caller with its own history table can give it the same layout as
// the market's. The table is reset first, so declare it before filling it.
void TableSchemas::DeclarePriceHistory(DataTable& table)
{
    DeclareColumns(table, kPriceHistoryColumns);
}

// Used for the account's own table and open to callers with a separate list. Both then agree on
// positions, which lets them share code for reading rows.
void TableSchemas::DeclareConditionalOrderList(DataTable& table)
{
    DeclareColumns(table, kConditionalOrderColumns);
}

// Sets up the tables that AccountData holds, partly through the public methods below and partly
// straight from a schema. The order, GTC, trailing, trade, withdrawal and rights lists are not
// declared here; whoever holds such a table calls its own Declare method before using it.
void TableSchemas::Declare(AccountData& account)
{
    DeclareConditionalOrderList(account.GetConditionalOrderTable());
    DeclareTradeHistory(account.GetTradeHistoryTable());
    // Uses the same schema as DeclareRightsAvailable, so both ways give an identical table; a
    // change to the columns belongs in the schema, not in one of the two calls.
    DeclareColumns(account.GetRightsAvailableTable(), kRightsAvailableColumns);
    DeclareTransactionLimit(account.GetTransactionLimitTable());
    DeclareTradingLimit(account.GetTradingLimitTable());
    DeclareReceivablePayable(account.GetReceivablePayableTable());
    // Shares the day, date and value columns with the receivable/payable table declared just
    // before. The two differ in content, not in layout.
    DeclareColumns(account.GetWithdrawableCashTable(), kDayValueColumns);
    DeclarePortfolio(account.GetPortfolioTable());
    DeclareCashFlow(account.GetCashFlowTable());
    DeclareBankAccountList(account.GetBankAccountTable());
}

void TableSchemas::DeclareBankAccountList(DataTable& table)
{
    DeclareColumns(table, kBankAccountColumns);
}

// The schema's empty labels reach the table as they are, apart from the labelled CHECK column, so
// the list's headings are its keys. Rows are keyed by GTCancelId in position 0.
void TableSchemas::DeclareGtcOrderList(DataTable& table)
{
    DeclareColumns(table, kGtcOrderListColumns);
}

// Rows are keyed by OrderId, not by the GTC list's GTCancelId. Keep the two declarations apart
// although the first columns look alike, since positions from 5 on hold different data.
void TableSchemas::DeclareTrailingOrderList(DataTable& table)
{
    DeclareColumns(table, kTrailingOrderListColumns);
}

void TableSchemas::DeclareTradingLimit(DataTable& table)
{
    DeclareColumns(table, kTradingLimitColumns);
}

// Draws on the general day-value schema. To add a column for receivables alone, give this method a
// schema of its own first, or the withdrawable cash table changes too.
void TableSchemas::DeclareReceivablePayable(DataTable& table)
{
    DeclareColumns(table, kDayValueColumns);
}

void TableSchemas::DeclareCashFlow(DataTable& table)
{
    DeclareColumns(table, kCashFlowColumns);
}

void TableSchemas::DeclareTransactionLimit(DataTable& table)
{
    DeclareColumns(table, kTransactionLimitColumns);
}

void TableSchemas::DeclarePortfolio(DataTable& table)
{
    DeclareColumns(table, kPortfolioColumns);
}

// For a rights table outside AccountData; the account's own one gets the same columns directly in
// Declare(AccountData&).
void TableSchemas::DeclareRightsAvailable(DataTable& table)
{
    DeclareColumns(table, kRightsAvailableColumns);
}

// Called once for each account's table, as the schema describes one account's rights. Key column 0
// is the integer "id", while "rightid" is an ordinary Text cell.
void TableSchemas::DeclareRightsList(DataTable& table)
{
    DeclareColumns(table, kRightsListColumns);
}

void TableSchemas::DeclareTradeList(DataTable& table)
{
    DeclareColumns(table, kTradeListColumns);
}

void TableSchemas::DeclareTradeHistory(DataTable& table)
{
    DeclareColumns(table, kTradeHistoryColumns);
}

void TableSchemas::DeclareWithdrawList(DataTable& table)
{
    DeclareColumns(table, kWithdrawListColumns);
}

// Applied to each research kind's table by Declare(Research&), and usable for a separate table of
// the same layout.
void TableSchemas::DeclareResearch(DataTable& table)
{
    DeclareColumns(table, kResearchColumns);
}

// Splits the research tables into two groups: those looked up by kind share one schema through the
// loop, while the corporate action tables are named one by one because their columns differ.
void TableSchemas::Declare(Research& research)
{
    // A kind added to kResearchKinds is declared here without further change, provided GetTable
    // returns a table for it. A kind left out of that list would not get its columns from this
    // loop.
    for (const ResearchKind kind : kResearchKinds)
        DeclareResearch(research.GetTable(kind));
    DeclareColumns(research.GetRupsTable(), kRupsColumns);
    DeclareColumns(research.GetStockSplitTable(), kSplitColumns);
    // Reuses the split schema on purpose of layout: the direction of the split lies in which table
    // is filled, so a loader must choose the right one of the two.
    DeclareColumns(research.GetReverseSplitTable(), kSplitColumns);
    DeclareColumns(research.GetRightsIssueTable(), kRightsIssueColumns);
    DeclareColumns(research.GetWarrantTable(), kWarrantColumns);
    DeclareColumns(research.GetStockDividendTable(), kStockDividendColumns);
    DeclareColumns(research.GetCashDividendTable(), kCashDividendColumns);
}

// Declares the repo tables, each with the default key column 0, so the first entry of each repo
// schema is its row key. The tables are independent of one another, so the order of the calls does
// not matter.
void TableSchemas::Declare(Repo& repo)
{
    DeclareColumns(repo.GetCustomerSummaryTable(), kRepoCustomerSummaryColumns);
    DeclareColumns(repo.GetContractTable(), kRepoContractColumns);
    DeclareColumns(repo.GetCollateralSourceTable(), kRepoCollateralSourceColumns);
    DeclareColumns(repo.GetBankAccountTable(), kRepoBankAccountColumns);
    DeclareColumns(repo.GetStockCountTable(), kRepoStockCountColumns);
    DeclareColumns(repo.GetContractCollateralTable(), kRepoContractCollateralColumns);
}

// Not reached from Declare(AccountData&), so the holder of an order list must call it before
// writing or reading rows. Calling it on a list in use resets that list.
void TableSchemas::DeclareOrderList(DataTable& table)
{
    DeclareColumns(table, kOrderListColumns);
}
