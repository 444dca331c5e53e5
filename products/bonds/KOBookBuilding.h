#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <locale>
#include <memory>
#include <optional>
#include <string>

#include "products/bonds/KOBookBuilding2UI.h"
#include "products/bonds/core/BondOrders.h"
#include "ui/FieldPress.h"
#include "ui/NumberField.h"

/// "Book Building": one customer's order for one bond with up to three
/// coupon-rate bids. "-" and "+" step a bid's volume, the Up and Down arrows
/// step it from what is typed, and leaving a field puts what is typed on the
/// range's steps (BookBuildingBid); the estimate follows each change. A
/// field left by a press on Submit is left to Submit, which puts the bids on
/// their steps itself: a bid that moves is shown with a note below the bids
/// (m_BidNote) and nothing is sent on that click. The
/// fields are read whole rupiah in the given number locale (NumberField): a
/// text that does not read stays as typed, is said, and stops Submit. Submit
/// ends with wxID_OK once the terms are accepted and a volume is above 0,
/// the volumes read into m_OrderVolumes; "Back to Product List", Esc and
/// the close box end with wxID_CANCEL. Sends nothing itself. Amounts are
/// shown and read in the given number locale. GUI thread only.
class KOBookBuilding : public KOBookBuilding2UI
{
public:
    /// Five fields per range, range 1 to 3: start, end, minimum, maximum, multiple.
    using Ranges = std::array<double, BondOrders::kBids * 5>;

    KOBookBuilding(wxWindow* parent, const std::locale& numbers);

    /// Fills the customer's, the product's and the order's values and sets
    /// the bids' ranges up; a bid without a range hides its label and field.
    void SetOrderInfo(const std::string& productName, const std::string& issuer, const Ranges& ranges,
                      const std::string& customerName, std::int64_t rdnBalance, const std::string& rdnAccount,
                      const std::string& sidNumber, const std::string& sreNumber, const std::string& rating,
                      const std::string& tradingAccount);
    /// "Estimasi Pemesanan" from the bids' volumes.
    void UpdateEstimate();
    /// Writes the terms of the order into the terms text.
    void WriteTerms();

    std::array<BookBuildingBid, BondOrders::kBids> m_Bids{};
    /// The volumes Submit read, bids 1 to 3.
    BondOrders::Volumes m_OrderVolumes{};

protected:
    void OnMinus1(wxCommandEvent& event) override;
    void OnVolumeKeyDown1(wxKeyEvent& event) override;
    void OnVolumeKillFocus1(wxFocusEvent& event) override;
    void OnPlus1(wxCommandEvent& event) override;
    void OnMinus2(wxCommandEvent& event) override;
    void OnVolumeKeyDown2(wxKeyEvent& event) override;
    void OnVolumeKillFocus2(wxFocusEvent& event) override;
    void OnPlus2(wxCommandEvent& event) override;
    void OnMinus3(wxCommandEvent& event) override;
    void OnVolumeKeyDown3(wxKeyEvent& event) override;
    void OnPlus3(wxCommandEvent& event) override;
    void OnBack(wxCommandEvent& event) override;
    void OnSubmit(wxCommandEvent& event) override;
    void OnVolumeKillFocus3(wxFocusEvent& event) override;

private:
    /// Bid `index` (0 to 2) and its field.
    wxTextCtrl* VolumeField(int index) const;
    BookBuildingBid& Bid(int index) { return m_Bids[static_cast<std::size_t>(index)]; }
    /// What bid `index`'s field reads as: 0 for an empty field, nothing for a
    /// text that does not read cleanly.
    std::optional<double> Typed(int index) const;
    /// Bid `index` takes `volume`: stored, shown and estimated.
    void ShowVolume(int index, double volume);
    /// Bid `index`'s field left: what it reads as goes on the range's steps.
    /// True when the bid was already on them (or does not read).
    bool SettleTyped(int index);
    /// Bid `index`'s field lost the focus.
    void VolumeLeft(int index);
    /// Says under the bids which were moved onto their steps; nothing for none.
    void ShowBidNote(const std::string& note);
    void VolumeKeyDown(int index, wxKeyEvent& event);

    std::locale m_Numbers;
    std::array<std::unique_ptr<NumberField>, BondOrders::kBids> m_VolumeFields;
    std::array<std::unique_ptr<FieldPress>, BondOrders::kBids> m_SubmitPresses;
};
