// The user's trading accounts, loaded after every login.

#include "engine/TIKOProClass.h"

#include <array>
#include <string_view>

#include <rapidjson/document.h>

#include "engine/reference/ReferenceColumns.h"
#include "transport/HttpTransport.h"
#include "transport/ReplyLines.h"

int TIKOProClass::LoadAccList()
{
    const ServerSettings servers = GetServerSettings();
    const HttpReply reply = HttpPost(servers.SecureUrl(servers.m_StatusURL), "request=brokerAccountId",
                                     GetSessionCookies(), GetTransferSettings());
    // A gateway's error page would read as "not JSON" anyway; a refused
    // session must not look like a user without accounts either.
    if (!reply.completed || reply.status != 200)
        return -1;
    return ReadAccountList(reply.body);
}

int TIKOProClass::ReadAccountList(const std::string& reply)
{
    // The four texts of an account line. An element that is not a string
    // keeps what the previous account line had at its position.
    std::array<std::string, 4> fields;
    DataTable& accounts = m_Accounts.m_AccountTable;
    ReplyLines lines(reply);
    std::string_view line;
    while (lines.Next(line))
    {
        rapidjson::Document json;
        json.Parse<rapidjson::kParseIterativeFlag>(line.data(), line.size());
        if (json.HasParseError())
            return -1;
        if (!json.IsArray() || json.Size() < 4)
            continue;
        for (rapidjson::SizeType i = 0; i < 4; ++i)
            if (json[i].IsString())
                fields[i].assign(json[i].GetString(), json[i].GetStringLength());

        const auto& [id, type, display, email] = fields;
        DataTable::ScopedLock lock(accounts);
        DataRow* row = accounts.FindRow(id);
        if (!row)
        {
            row = accounts.BeginRow();
            row->SetString(AccountColumn::Id, id);
        }
        row->SetString(AccountColumn::Type, type);
        row->SetString(AccountColumn::Display, display);
        row->SetInt(AccountColumn::PinValid, 0);
        row->SetString(AccountColumn::Email, email);
        // Inserts a new row (none for an empty id); an existing one was changed in place.
        accounts.CommitRow();
    }
    return 1;
}
