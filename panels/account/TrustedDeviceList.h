#pragma once

#include <locale>
#include <memory>
#include <string>

#include "panels/account/TrustedDeviceListUI.h"
#include "transport/thread_request.h"
#include "ui/PolledRequest.h"
#include "ui/TradingPinCheck.h"

class Accounts;
class CustomGridTableDT;
class DataTable;
class Servers;
class Session;
struct TrustedDeviceListReply;

/// "My Devices": the devices the trading server trusts for the logged-in
/// user, and the removal of one of them after the trading PIN.
///
/// Nothing is asked until SetParam or "Refresh" (listTrustedDevice). A
/// right click on a row takes that row's device id at once; "Remove" then
/// asks the PIN every time (InputPinDlg through TradingPinCheck, the first
/// account preselected, no watch), asks "Remove Device ID: <id> from Trusted
/// Device?" and sends removeTrustedDevice; whatever it answers, the list is
/// asked again. Taking the id at the right click keeps a list refreshed in
/// between from putting another device under the pointer: a click below the
/// last row or beside the grid names no device, so the PIN is still asked
/// and nothing is removed.
///
/// No window type: a saved workspace does not bring it back. The concerns
/// outlive the panel. GUI thread only.
class TrustedDeviceList : public TrustedDeviceListUI
{
public:
    TrustedDeviceList(wxWindow* parent, const Servers& servers, const Session& session, Accounts& accounts,
                      const std::locale& numbers);
    ~TrustedDeviceList() override;

    /// The grid's header colours, the panel's and "Refresh"'s for "Dark",
    /// "Material" or any other name.
    void ApplyTheme(const std::string& skin) override;
    /// Always empty: the panel keeps nothing.
    wxString GetParam() const override;
    /// Applies the grid settings between the first "[" and the next "]"
    /// (none without a "["), then asks for the list. True.
    bool SetParam(const wxString& param) override;

    /// Asks for the list unless a list request is out.
    void RequestDeviceList();
    /// A list request is out and its reply not yet shown.
    bool IsListing() const { return m_List.IsBusy(); }

    /// The device table (columns: TrustedDeviceColumn).
    DataTable& GetDeviceTable() { return *m_Devices; }
    /// The device id the last right click named; empty for none.
    const std::string& GetClickedDevice() const { return m_ClickedDevice; }

protected:
    void OnRemoveMenu(wxCommandEvent& event) override;
    void OnRefreshTimer(wxTimerEvent& event) override;
    void OnCellRightClick(wxGridEvent& event) override;
    void OnHostRightDown(wxMouseEvent& event) override;

private:
    void OnListReply(int status, const std::string& body);
    /// Replaces the rows with the reply's devices, or empties the table.
    void ShowDevices(const TrustedDeviceListReply& reply);
    /// The PIN check's end: the confirmation and removal of `device` (the id
    /// taken at the right click), or the message its failure calls for.
    void OnPinChecked(const TradingPinCheck::Result& result, const std::string& device);
    void RemoveDevice(const std::string& deviceId);

    const Servers& m_Servers;
    const Session& m_Session;
    const Accounts& m_Accounts;
    std::unique_ptr<DataTable> m_Devices;
    CustomGridTableDT* m_Table = nullptr; // owned by the grid
    /// The device under the pointer at the last right click, taken then.
    std::string m_ClickedDevice;
    TradingPinCheck m_Pin;
    PolledRequest<thread_wrapper::jsonrequest_thread> m_List;
    PolledRequest<thread_wrapper::jsonrequest_thread> m_Remove;
};
