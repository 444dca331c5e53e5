#pragma once

#include <wx/panel.h>

class wxStaticLine;
class wxStaticText;

/// Layout of the "Receivable / Payable" page (ReceivablePayablePanel): the
/// columns "T + 0", "T + 1" and "T + 2", each its title, date, a line and
/// its amount, with vertical lines between them. Controls only. GUI thread only.
class ReceivablePayablePanelUI : public wxPanel
{
public:
    ReceivablePayablePanelUI(wxWindow* parent, wxWindowID id = wxID_ANY,
                             const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                             long style = wxTAB_TRAVERSAL, const wxString& name = wxPanelNameStr);

    wxStaticText* m_T0Title = nullptr;
    wxStaticText* m_T0Date = nullptr;
    wxStaticLine* m_T0Line = nullptr;
    wxStaticText* m_T0Value = nullptr;
    wxStaticLine* m_Separator1 = nullptr;
    wxStaticText* m_T1Title = nullptr;
    wxStaticText* m_T1Date = nullptr;
    wxStaticLine* m_T1Line = nullptr;
    wxStaticText* m_T1Value = nullptr;
    wxStaticLine* m_Separator2 = nullptr;
    wxStaticText* m_T2Title = nullptr;
    wxStaticText* m_T2Date = nullptr;
    wxStaticLine* m_T2Line = nullptr;
    wxStaticText* m_T2Value = nullptr;
};
