#pragma once

#include <wx/panel.h>
#include <wx/timer.h>

class wxStaticLine;
class wxStaticText;

/// Layout of the quote box (SelectedQuote): a header with the notation and
/// notes labels, the nine figures in three columns (Lst/Hi/+/-, Prv/Lo/Avg,
/// Op/Val/Vol) and the call-auction row (IEP, IEV, BVol/Bid | Offer/OVol),
/// every value label starting at "0". The panel's font is Tahoma 10 pt (the
/// GUI font at 10 pt where Tahoma is missing). The refresh timer (never
/// started here) and the background erase reach virtual handlers that skip;
/// the destructor stops the timer and unbinds them. Created with an automatic
/// id whatever is passed. GUI thread only.
class SelectedQuoteUI : public wxPanel
{
public:
    SelectedQuoteUI(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                    const wxString& name = wxEmptyString);
    ~SelectedQuoteUI() override;

    /// Tahoma 10 pt, or the system's GUI font at 10 pt where there is no Tahoma.
    static wxFont PanelFont();

    /// The special notations' codes (red behind them when any is set).
    wxStaticText* m_notationLabel = nullptr;
    /// The stock's status texts, "-------------------------" when none.
    wxStaticText* m_notesLabel = nullptr;
    wxStaticLine* m_headerLine = nullptr;
    wxStaticLine* m_auctionLine = nullptr;

    wxStaticText* m_lastValue = nullptr;
    wxStaticText* m_highValue = nullptr;
    wxStaticText* m_changeValue = nullptr;
    wxStaticText* m_previousValue = nullptr;
    wxStaticText* m_lowValue = nullptr;
    wxStaticText* m_averageValue = nullptr;
    wxStaticText* m_openValue = nullptr;
    wxStaticText* m_valueValue = nullptr;
    wxStaticText* m_volumeValue = nullptr;
    wxStaticText* m_iepValue = nullptr;
    wxStaticText* m_ievValue = nullptr;
    wxStaticText* m_bidVolumeValue = nullptr;
    wxStaticText* m_bidValue = nullptr;
    wxStaticText* m_offerValue = nullptr;
    wxStaticText* m_offerVolumeValue = nullptr;

    /// Refreshes the box; owned by the box, automatic id.
    wxTimer m_timer;

protected:
    virtual void OnRefreshTimer(wxTimerEvent& event) { event.Skip(); }
    virtual void OnEraseBackground(wxEraseEvent& event) { event.Skip(); }
};
