/*
 * Carries the device list from the service's JSON to the table behind the grid.
 * ReadTrustedDeviceList sorts a reply into one of four kinds and collects the devices, and
 * FillTrustedDeviceTable stores them by id, turning millisecond counts into date-times. The table
 * has to be declared before it is filled, because cells are set by column index. The request
 * bodies for listing and removing are built here too.
 */
#include "panels/account/core/TrustedDevices.h"

#include <limits>

#include <rapidjson/document.h>

#include "engine/requests/JsonTextObject.h"
#include "tables/ColumnSchema.h"
#include "tables/DataTable.h"

namespace
{
// `object` must be a JSON object, as FindMember requires; the callers check that first. The length
// is passed along, so a text with a NUL inside is not cut short.
std::string Text(const rapidjson::Value& object, const char* key)
{
    const auto member = object.FindMember(key);
    if (member == object.MemberEnd() || !member->value.IsString())
        return std::string();
    return std::string(member->value.GetString(), member->value.GetStringLength());
}

// IsUint64 refuses negative numbers, fractions and quoted numbers, so -1, 1.5 and "1000" all give
// 0.
std::uint64_t Milliseconds(const rapidjson::Value& object, const char* key)
{
    const auto member = object.FindMember(key);
    return member != object.MemberEnd() && member->value.IsUint64() ? member->value.GetUint64() : 0;
}
} // namespace

void DeclareTrustedDeviceTable(DataTable& table)
{
    // The order has to match the TrustedDeviceColumn enum, since FillTrustedDeviceTable addresses
    // the cells by those values.
    table.AddColumn(ColumnType::Text, "ID", "ID", false, 0);
    table.AddColumn(ColumnType::Text, "BRAND", "BRAND", false, 0);
    table.AddColumn(ColumnType::Text, "Name", "Name", false, 0);
    table.AddColumn(ColumnType::Text, "MODEL", "MODEL", false, 0);
    table.AddColumn(ColumnType::Text, "USERAGENT", "USERAGENT", false, 0);
    table.AddColumn(ColumnType::Text, "OSVERSION", "OSVERSION", false, 0);
    table.AddColumn(ColumnType::DateTime, "CREATEDAT", "CREATEDAT", false, 0);
    table.AddColumn(ColumnType::DateTime, "LASTUSED", "LASTUSED", false, 0);
    table.SetKeyColumn(TrustedDeviceColumn::Id);
}

std::string ListTrustedDeviceBody(const std::string& userId)
{
    return JsonTextObject({{"userId", &userId}});
}

std::string RemoveTrustedDeviceBody(const std::string& userId, const std::string& deviceId)
{
    return JsonTextObject({{"userId", &userId}, {"deviceId", &deviceId}});
}

TrustedDeviceListReply ReadTrustedDeviceList(const std::string& body)
{
    TrustedDeviceListReply reply;
    rapidjson::Document json;
    json.Parse(body.c_str(), body.size());
    if (json.HasParseError())
    {
        // `kind` is left at its default, ParseError.
        reply.message = kFailedToListTrustedDevices;
        return reply;
    }
    // Valid JSON can also be an array or a bare value, on which FindMember must not be called.
    if (!json.IsObject())
    {
        reply.kind = TrustedDeviceListReply::Kind::NotAnObject;
        return reply;
    }
    // Having a boolean "error" is what decides, not its value: false also ends here, with the
    // standard text. An "error" of another type, such as a string, is ignored and the devices are
    // read.
    const auto error = json.FindMember("error");
    if (error != json.MemberEnd() && error->value.IsBool())
    {
        reply.kind = TrustedDeviceListReply::Kind::Error;
        const auto message = json.FindMember("message");
        reply.message = error->value.GetBool() && message != json.MemberEnd() && message->value.IsString()
                            ? Text(json, "message")
                            : std::string(kFailedToListTrustedDevices);
        return reply;
    }
    reply.kind = TrustedDeviceListReply::Kind::Devices;
    const auto devices = json.FindMember("trustedDevices");
    // `kind` is already Devices, so this returns an empty list and not an error.
    if (devices == json.MemberEnd() || !devices->value.IsArray())
        return reply;
    for (const rapidjson::Value& item : devices->value.GetArray())
    {
        // Elements that are not objects are dropped, because the member lookups below need an
        // object.
        if (!item.IsObject())
            continue;
        reply.devices.push_back(
            TrustedDevice{Text(item, "deviceId"), Text(item, "deviceBrand"), Text(item, "deviceGivenName"),
                          Text(item, "deviceModel"), Text(item, "userAgent"), Text(item, "osVersion"),
                          Milliseconds(item, "createdAt"), Milliseconds(item, "lastUsedAt")});
    }
    return reply;
}

wxDateTime TrustedDeviceTime(std::uint64_t milliseconds)
{
    // The date-time counts signed milliseconds; a count beyond that is no date a server sends.
    if (milliseconds > static_cast<std::uint64_t>(std::numeric_limits<wxLongLong_t>::max()))
        return wxDateTime(wxLongLong(0));
    // 1000 gives one second past 1970-01-01 00:00 UTC, and 0, the value for a missing time, gives
    // that moment itself.
    return wxDateTime(wxLongLong(static_cast<wxLongLong_t>(milliseconds)));
}

void FillTrustedDeviceTable(DataTable& table, const std::vector<TrustedDevice>& devices)
{
    // One lock covers the clearing and all the rows, so a reader that takes it never meets a
    // half-filled table.
    DataTable::ScopedLock lock(table);
    table.Clear();
    for (const TrustedDevice& device : devices)
    {
        if (device.id.empty())
            continue;
        // Looking the id up first makes a repeat overwrite the earlier row: ids A, B, A leave two
        // rows, with A holding the third device's values. Only a new row needs its key set.
        DataRow* row = table.FindRow(device.id);
        if (row == nullptr)
        {
            row = table.BeginRow();
            row->SetString(TrustedDeviceColumn::Id, device.id);
        }
        row->SetString(TrustedDeviceColumn::Brand, device.brand);
        row->SetString(TrustedDeviceColumn::Name, device.givenName);
        row->SetString(TrustedDeviceColumn::Model, device.model);
        row->SetString(TrustedDeviceColumn::UserAgent, device.userAgent);
        row->SetString(TrustedDeviceColumn::OsVersion, device.osVersion);
        row->SetDateTime(TrustedDeviceColumn::CreatedAt, TrustedDeviceTime(device.createdAt));
        row->SetDateTime(TrustedDeviceColumn::LastUsed, TrustedDeviceTime(device.lastUsedAt));
        table.CommitRow();
    }
}
