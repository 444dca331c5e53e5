#pragma once

#include <string>
#include <string_view>

// Keys of the market-data topics and windows, and the small text rules the
// stock panels share to take them apart. A topic key is prefix + "." + code +
// "." + board ("SQ.ABCD.RG"); the engine's tables key a stock's rows by
// code + "." + board or by the code alone. Pure functions; any thread may call them.

/// "SQ." + code + "." + board: the quote box's topic.
std::string QuoteTopicKey(std::string_view code, std::string_view board);
/// "OB." + code + "." + board: the order-book ladder's topic.
std::string OrderBookTopicKey(std::string_view code, std::string_view board);
/// "TB." + code + "." + board: the trade book's topic.
std::string TradeBookTopicKey(std::string_view code, std::string_view board);
/// "STSM." + code + "." + board: the live broker summary's topic.
std::string StockSummaryTopicKey(std::string_view code, std::string_view board);
/// "T." + code: the time-and-sales topic, every board's trades of the stock.
std::string TradeTopicKey(std::string_view code);
/// "OBNG." + code: the negotiated market's advertisements of a stock.
std::string NegotiatedBookTopicKey(std::string_view code);

/// The order queue window's parameter: code + "." + board + "." + side + "."
/// + the price without decimals ("ABCD.TN.B.980").
std::string OrderQueueKey(std::string_view code, std::string_view board, std::string_view side, double price);

/// The price as the keys write it: no decimals, rounded, no grouping.
std::string PriceKeyText(double price);

/// A topic key's row key in the engine's quote-like tables: the text after
/// the first "." ("SQ.ABCD.RG" gives "ABCD.RG"); empty without a ".".
std::string RowKeyOfTopic(std::string_view key);
/// The stock code of a key: the text between the first and the last "."
/// ("SQ.ABCD.RG" gives "ABCD"); empty when the key has fewer than two dots.
std::string CodeOfKey(std::string_view key);
/// The board of a key: the text after the last "." ("SQ.ABCD.RG" gives
/// "RG"); empty without a ".".
std::string BoardOfKey(std::string_view key);

/// The text up to its first blank (the whole text without one): the code of
/// a picker's "ABCD  Company name" text.
std::string TextUpToFirstBlank(std::string_view text);
/// The text before the first `separator`; the whole text when it is absent.
std::string TextBefore(std::string_view text, std::string_view separator);
/// The text after the first `separator`; empty when it is absent.
std::string TextAfter(std::string_view text, std::string_view separator);
