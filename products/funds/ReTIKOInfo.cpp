/*
 * Fills and colours the widgets that the base class has already built and laid out. The
 * constructor paints them once with placeholder texts; SetFundInfo then replaces those texts,
 * colours the returns by sign and sizes the window anew. Buying is only signalled here, through
 * the dialog's result, and the caller acts on it.
 */
#include "products/funds/ReTIKOInfo.h"

#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include "products/funds/FundDialogParts.h"
#include "products/funds/core/FundOrderMath.h"

ReTIKOInfo::ReTIKOInfo(const std::locale& numbers, const wxString& title, const wxPoint& pos,
                       const wxSize& size)
    : ReTIKOInfoShortUI(nullptr, wxID_ANY, title, pos, size, wxDEFAULT_DIALOG_STYLE), m_numbers(numbers)
{
    ApplyColours();
}

void ReTIKOInfo::SetFundInfo(const std::string& manager, const std::string& fundName,
                             const std::string& fundType, double return1M, double return3M, double return6M,
                             double return1Y, double return3Y, double return5Y,
                             const std::string& totalAssets, const std::string& minSubscription,
                             const std::string& minSell, const std::string& feeBuy,
                             const std::string& feeSell, const std::string& logoPath,
                             const std::string& custodian, const std::string& inceptionDate)
{
    FundDialogParts::LoadLogo(*m_logoBitmap, logoPath);
    // SetLabelText rather than SetLabel, so that an '&' in a fund's or bank's name is shown and
    // not taken as a mnemonic.
    const auto show = [](wxStaticText* text, const std::string& value)
    {
        text->SetLabelText(wxString::FromUTF8(value));
    };
    show(m_managerText, manager);
    show(m_fundNameText, fundName);
    show(m_fundTypeText, fundType);
    show(m_custodianValue, custodian);
    // The order must match the base class's captions, as value and caption are paired by index
    // alone: return1Y at index 3 lands under "1YR Return".
    const double returns[kReturns] = {return1M, return3M, return6M, return1Y, return3Y, return5Y};
    for (std::size_t i = 0; i < kReturns; ++i)
        FundDialogParts::ShowReturn(*m_returnValues[i], m_numbers, returns[i]);
    show(m_aumValue, FundOrderMath::RupiahPrefix + totalAssets);
    show(m_minSubscriptionValue, minSubscription);
    show(m_minSellValue, minSell);
    show(m_feeBuyValue, feeBuy);
    show(m_feeSellValue, feeSell);
    show(m_inceptionValue, inceptionDate);
    // The new texts can be wider than the placeholders the window was first fitted to, so it is
    // fitted again; centring comes last because it depends on the final size.
    m_mainSizer->Fit(this);
    Layout();
    Centre(wxBOTH);
}

// Belongs before SetFundInfo: run afterwards, it would put the flat colour back on returns already
// coloured by their sign.
void ReTIKOInfo::ApplyColours()
{
    FundDialogParts::PaintDialog(*this, {m_fundNameText,
                                         m_managerText,
                                         m_fundTypeText,
                                         m_returnLines[0],
                                         m_returnLines[1],
                                         m_returnLines[2],
                                         m_detailsHeading,
                                         m_inceptionCaption,
                                         m_inceptionValue,
                                         m_custodianCaption,
                                         m_custodianValue,
                                         m_aumCaption,
                                         m_aumValue,
                                         m_minSubscriptionCaption,
                                         m_minSubscriptionValue,
                                         m_minSellCaption,
                                         m_minSellValue,
                                         m_feeBuyCaption,
                                         m_feeBuyValue,
                                         m_feeSellCaption,
                                         m_feeSellValue,
                                         m_switchingFeeCaption,
                                         m_switchingFeeValue});
    for (wxStaticText* caption : m_returnCaptions)
        FundDialogParts::PaintText(*caption);
    for (wxStaticText* value : m_returnValues)
        FundDialogParts::PaintFlatReturn(*value);
}

// Replaces the base handler, which only skips. The caller reads wxID_OK as the wish to buy and
// goes on to the purchase dialog.
void ReTIKOInfo::OnBuyClick(wxCommandEvent& /*event*/)
{
    EndWith(wxID_OK);
}
