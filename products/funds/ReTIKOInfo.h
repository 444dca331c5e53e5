#pragma once

#include <locale>
#include <string>

#include "products/funds/ReTIKOInfoShortUI.h"

/// "Fund Info": one fund in detail, before the customer buys it. It has no
/// parent, so it is centred on the screen. It only shows: "Beli" ends it
/// with wxID_OK (the caller then opens the subscription dialog); the close
/// box and Esc end it without OK. Returns are written in the given number
/// locale. GUI thread only.
class ReTIKOInfo : public ReTIKOInfoShortUI
{
public:
    explicit ReTIKOInfo(const std::locale& numbers, const wxString& title = "Fund Info",
                        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

    /// Fills the dialog once, before it is shown. Texts are UTF-8 and shown
    /// as given (the total assets after "Rp. "); returns are in percent,
    /// written with 2 decimals and "%", green above 0, red below, yellow at
    /// 0. The logo is read from `logoPath` ("" for none).
    void SetFundInfo(const std::string& manager, const std::string& fundName, const std::string& fundType,
                     double return1M, double return3M, double return6M, double return1Y, double return3Y,
                     double return5Y, const std::string& totalAssets, const std::string& minSubscription,
                     const std::string& minSell, const std::string& feeBuy, const std::string& feeSell,
                     const std::string& logoPath, const std::string& custodian,
                     const std::string& inceptionDate);

    /// Dialog background black; texts (240, 240, 240), the returns yellow.
    void ApplyColours();

protected:
    void OnBuyClick(wxCommandEvent& event) override;

private:
    std::locale m_numbers;
};
