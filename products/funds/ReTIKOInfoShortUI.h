#pragma once

#include <array>
#include <cstddef>

#include "ui/DialogBase.h"

class wxBoxSizer;
class wxButton;
class wxStaticBitmap;
class wxStaticLine;
class wxStaticText;

/// Layout of the fund information dialog, a top-level dialog: a framed row
/// of the logo beside the fund's name (18 pt bold), manager and type; a
/// framed row of six returns in three columns ("1M Return" over "1YR
/// Return", "3M Return" over "3YR Return", "6M Return" over "5YR Return"),
/// each "0 %"; the framed "FUND DETAILS" (inception date, custodian bank,
/// total assets, minimum initial subscription, minimum sell, fee buy, fee
/// sell, and a switching fee row that is never shown); and "Beli" across
/// the bottom. The dialog's focus loss and "Beli" reach virtual handlers
/// that skip; the destructor unbinds them. GUI thread only.
class ReTIKOInfoShortUI : public DialogBase
{
public:
    /// The returns, in the order of their periods: 1M, 3M, 6M, 1YR, 3YR, 5YR.
    static constexpr std::size_t kReturns = 6;

    ReTIKOInfoShortUI(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                      long style = wxDEFAULT_DIALOG_STYLE);
    ~ReTIKOInfoShortUI() override;

    wxBoxSizer* m_mainSizer = nullptr;
    wxStaticBitmap* m_logoBitmap = nullptr;
    wxStaticText* m_fundNameText = nullptr;
    wxStaticText* m_managerText = nullptr;
    wxStaticText* m_fundTypeText = nullptr;
    std::array<wxStaticText*, kReturns> m_returnCaptions{};
    std::array<wxStaticText*, kReturns> m_returnValues{};
    /// The lines between the upper and the lower return of each column.
    std::array<wxStaticLine*, 3> m_returnLines{};
    wxStaticText* m_detailsHeading = nullptr;
    wxStaticText* m_inceptionCaption = nullptr;
    wxStaticText* m_inceptionValue = nullptr;
    wxStaticText* m_custodianCaption = nullptr;
    wxStaticText* m_custodianValue = nullptr;
    wxStaticText* m_aumCaption = nullptr;
    wxStaticText* m_aumValue = nullptr;
    wxStaticText* m_minSubscriptionCaption = nullptr;
    wxStaticText* m_minSubscriptionValue = nullptr;
    wxStaticText* m_minSellCaption = nullptr;
    wxStaticText* m_minSellValue = nullptr;
    wxStaticText* m_feeBuyCaption = nullptr;
    wxStaticText* m_feeBuyValue = nullptr;
    wxStaticText* m_feeSellCaption = nullptr;
    wxStaticText* m_feeSellValue = nullptr;
    wxStaticText* m_switchingFeeCaption = nullptr;
    wxStaticText* m_switchingFeeValue = nullptr;
    wxButton* m_buyButton = nullptr;

protected:
    virtual void OnKillFocus(wxFocusEvent& event) { event.Skip(); }
    virtual void OnBuyClick(wxCommandEvent& event) { event.Skip(); }
};
