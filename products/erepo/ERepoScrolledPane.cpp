/*
 * Builds a scrolled pane around one vertical sizer and empties it on request, refitting the
 * scrollable area each time so the bars match the content.
 */
#include "products/erepo/ERepoScrolledPane.h"

#include <wx/sizer.h>

ERepoScrolledPane::ERepoScrolledPane(wxWindow* parent)
    : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxVSCROLL)
{
    m_EntrySizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(m_EntrySizer);
    FitInside();
    SetScrollRate(5, 20);
    SetDoubleBuffered(true);
}

void ERepoScrolledPane::ClearEntries()
{
    m_EntrySizer->Clear(true);
    FitInside();
}
