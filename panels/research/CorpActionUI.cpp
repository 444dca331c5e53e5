/*
 * Fills a page with one rich-text control, which starts empty and is written through m_RichText.
 */
#include "panels/research/CorpActionUI.h"

#include <wx/richtext/richtextctrl.h>
#include <wx/sizer.h>

CorpActionUI::CorpActionUI(wxWindow* parent, wxWindowID /*id*/, const wxPoint& pos, const wxSize& size,
                           long /*style*/, const wxString& name)
    : wxPanel(parent, wxID_ANY, pos, size, wxTAB_TRAVERSAL, name)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    // Read-only keeps the user from editing, while code can still write the text. wxWANTS_CHARS
    // lets keys such as Tab and Enter reach the control.
    m_RichText = new wxRichTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                    wxRE_MULTILINE | wxRE_READONLY | wxHSCROLL | wxVSCROLL | wxBORDER_NONE |
                                        wxWANTS_CHARS);
    column->Add(m_RichText, 1, wxEXPAND | wxALL, 5);
    SetSizer(column);
    Layout();
    column->Fit(this);
}
