#pragma once

#include <atomic>
#include <string>

#include "transport/HttpTransport.h"

class Replies;
class Servers;
class Session;

/// The broker's tax-report service: a JSON POST to its full address (the
/// server settings' m_TaxReportUrl) with the session's cookies, which asks
/// for a yearly report to be e-mailed to the account's registered address.
/// The reply is one JSON object per line with the text "msg" for the user.
namespace TaxReportRequests
{
/// {"reportYear":Y,"reportType":t,"customerNo":N,"orderType":o} without
/// white space; an empty `orderType` is sent as " " (the reports without one).
std::string Body(int customerNo, int reportType, int reportYear, const std::string& orderType);

/// The "msg" of the reply's last line into `message`, emptied first; 1 when
/// there is one. -1 for a failed transfer, another status than 200, a line
/// that is not an object with a text "msg" or a reply without lines, with
/// the reason in `failure`.
int ReadReply(const HttpReply& reply, std::string& message, std::string& failure);

/// Sends the request and waits for the reply (a worker's thread). Its
/// message goes to the tax-report reply of `replies`, emptied before the
/// request, so a failure never leaves an earlier answer there; the reason
/// of a failure goes to `failure` when given. `stop`, once set, ends the transfer.
int RequestTaxReport(const Servers& servers, const Session& session, Replies& replies, int customerNo,
                     int reportType, int reportYear, const std::string& orderType,
                     std::string* failure = nullptr, const std::atomic<bool>* stop = nullptr);
} // namespace TaxReportRequests
