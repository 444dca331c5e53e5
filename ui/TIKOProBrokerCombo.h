#pragma once

#include "ui/TIKOProComboBase.h"

class ReferenceData;

/// The broker picker: code and name of the broker list, searched by code up
/// to two characters and by broker name from three on.
///
/// Whatever id and style it is given, it is window 1000 and read-only, with
/// Enter processing and tab traversal (BrokerStyle): owners bind its event by
/// that id.
class TIKOProBrokerCombo : public TIKOProComboBase
{
public:
    static constexpr wxWindowID BrokerId = 1000;
    /// The password bit comes with the style and does nothing without a text field.
    static constexpr long BrokerStyle = wxCB_READONLY | wxTE_PROCESS_ENTER | wxTE_PASSWORD | wxTAB_TRAVERSAL;

    /// Reads the broker name map each time its list opens; the reference
    /// data must outlive the picker. `id` and `style` are not used.
    TIKOProBrokerCombo(wxWindow* parent, const ReferenceData& reference, wxWindowID id = wxID_ANY,
                       const wxString& value = wxEmptyString, const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxDefaultSize, long style = wxCB_READONLY,
                       const wxValidator& validator = wxDefaultValidator);

    void SetDataTable(const DataTable* table) override;
    /// As the stock picker's: a found row becomes the value and, with
    /// `flag`, the row Esc returns to. The row or -1.
    virtual int SelectByText(const wxString& text, bool partial, bool flag);
};
