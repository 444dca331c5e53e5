#pragma once

#include <cstdint>
#include <locale>
#include <memory>
#include <string>

#include <wx/string.h>

class DialogBase;
class EIPOIssuerPane;
class EIPOOrderForm;
class NumberField;
struct EIPOIssuer;
class wxWindow;

/// The answers of one e-IPO order, which the e-IPO panel reads after an
/// order dialog ended with wxID_OK, and what both order dialogs do with
/// them: the issuer's sheet, the input check, the confirmation and the
/// terms window. GUI thread only.
class EIPOOrderEntry
{
public:
    /// Shows one issuer for an order of `account` (and, book building, asks
    /// for its limit). Once, after construction and before showing.
    void SetIpo(wxString termsHtml, const std::string& code, const std::string& name,
                const std::string& account, std::string priceText, const std::string& business,
                const std::string& sector, std::int64_t offeredLots, const std::string& statusText,
                const std::string& logoFile, const std::string& prospectusLink,
                const std::string& summaryProspectusLink, const std::string& additionalInfoLink,
                const std::string& underwriters, int warrantRatio, int stockRatio,
                const std::string& finalInfoLink);

    /// Lots, as CheckInput read them.
    double m_Lot = 0;
    /// Rupiah per share (the offering's fixed price, which is not sent).
    double m_Price = 0;
    bool m_AgreedTnc = false;
    bool m_IsAffiliated = false;
    bool m_IsBeneficiary = false;
    bool m_IsEmployee = false;
    bool m_HasReadProspectus = false;
    std::string m_StockCode;
    std::string m_Account;
    std::string m_ProspectusLink;
    std::string m_SummaryProspectusLink;
    std::string m_AdditionalInfoLink;
    std::string m_FinalInfoLink;
    wxString m_TermsHtml;

protected:
    explicit EIPOOrderEntry(const std::locale& numbers);
    virtual ~EIPOOrderEntry();

    /// What SetIpo shows of the issuer once the entry keeps its code, links,
    /// terms and account: the form's account and the pane's sheet with a
    /// logo of `logoSize` square pixels (ShowIssuer), the dialog's own rows.
    virtual void ShowIpo(const EIPOIssuer& issuer) = 0;
    /// The account row, the pane and the dialog's fit and place.
    void ShowIssuer(DialogBase& dialog, EIPOOrderForm& form, EIPOIssuerPane& pane, const EIPOIssuer& issuer,
                    int logoSize) const;
    /// The form's volume field is read as EIPOOrderRules::VolumeKind takes
    /// it, in the entry's number locale; messages name it `name`. Once, in
    /// the dialog's constructor.
    void ReadVolumeOf(const EIPOOrderForm& form, const char* name);
    /// Reads the form at `price`; a volume text that does not read, or the
    /// first failed check, is said and false returned. `checkPrice`: the
    /// price is a choice.
    bool CheckInput(const EIPOOrderForm& form, double price, bool checkPrice);
    /// Checks, asks for the confirmation over `dialog` and ends it with
    /// wxID_OK when the customer sends; otherwise the input stays.
    void Submit(DialogBase& dialog, const EIPOOrderForm& form, double price, bool checkPrice);
    /// A new terms window over `dialog`, showing m_TermsHtml.
    void OpenTerms(wxWindow* dialog) const;

    std::locale m_Numbers;
    std::unique_ptr<NumberField> m_VolumeField;
};
