/*
 * Arranges the issuer pane's header and rows above a close button and connects the document icons
 * and the button to virtual handlers. The pane creates its controls in the initializer list,
 * before the body places them, and binding comes last. A subclass that fills the pane afterwards
 * has to fit the window again, since the size set here is for empty texts.
 */
#include "products/eipo/EIPOInfoUI.h"

#include <array>

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>

namespace
{
constexpr int kGap = 5;
}

EIPOInfoUI::EIPOInfoUI(wxWindow* /*parent*/, wxWindowID /*id*/, const wxString& title, const wxPoint& pos,
                       const wxSize& size, long /*style*/)
    : DialogBase(nullptr, wxID_ANY, title, pos, size, wxDEFAULT_DIALOG_STYLE),
      m_Issuer(this, {"Prospectus (Double Click to open)", "Summary Prospectus (Double Click to open)",
                      "Additional Info (Double Click to open)", "Final Info (Double Click to open)"})
{
    m_CloseButton = new wxButton(this, wxID_ANY, "Close");
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(m_Issuer.Header(), 0, wxEXPAND | wxALL, kGap);
    // Only the rows have a proportion, so they take any extra height while the header and the
    // button keep theirs.
    top->Add(m_Issuer.Rows(), 1, wxEXPAND | wxALL, kGap);
    top->Add(m_CloseButton, 0, wxALIGN_RIGHT | wxALL, kGap);
    SetSizer(top);
    top->Fit(this);
    Layout();
    Centre(wxBOTH);
    BindHandlers(true);
}

EIPOInfoUI::~EIPOInfoUI()
{
    BindHandlers(false);
}

void EIPOInfoUI::BindHandlers(bool bind)
{
    using Self = EIPOInfoUI;
    using Handler = void (Self::*)(wxMouseEvent&);
    // Must stay in the pane's icon order, as the loop pairs them by index: i = 1 ties the second
    // icon to OnSummaryProspectusDClick. An entry left out would be a null method pointer.
    const std::array<Handler, EIPOIssuerPane::kDocumentCount> documents = {
        &Self::OnProspectusDClick, &Self::OnSummaryProspectusDClick, &Self::OnAdditionalInfoDClick,
        &Self::OnFinalInfoDClick};
    for (std::size_t i = 0; i < documents.size(); ++i)
    {
        if (bind)
            m_Issuer.m_Documents[i]->Bind(wxEVT_LEFT_DCLICK, documents[i], this);
        else
            m_Issuer.m_Documents[i]->Unbind(wxEVT_LEFT_DCLICK, documents[i], this);
    }
    if (bind)
        m_CloseButton->Bind(wxEVT_BUTTON, &Self::OnClose, this);
    else
        m_CloseButton->Unbind(wxEVT_BUTTON, &Self::OnClose, this);
}
