#pragma once

#include <array>
#include <cstdint>
#include <locale>
#include <string>

class wxSizer;
class wxStaticBitmap;
class wxStaticText;
class wxTextCtrl;
class wxWindow;

/// One issuer as the e-IPO windows show it (a row of the panel's IPO list).
struct EIPOIssuer
{
    std::string code;
    std::string name;
    std::string priceText;
    std::string business;
    std::string sector;
    std::int64_t offeredLots = 0;
    /// The stage's description, a line break and the stage's dates.
    std::string statusText;
    /// A local image file; empty: no logo.
    std::string logoFile;
    /// In icon order: prospectus, summary prospectus, additional and final information.
    std::array<std::string, 4> links;
    std::string underwriters;
    int warrantRatio = 0;
    int stockRatio = 0;
};

/// The issuer sheet of the e-IPO order dialogs and of "Emiten Info": the
/// header (logo, name) and the labelled rows from "Ticker Code" to
/// "Underwriters", with the four document icons. The controls are children
/// of the dialog that builds the pane; the pane only keeps pointers. GUI
/// thread only.
class EIPOIssuerPane
{
public:
    static constexpr int kDocumentCount = 4;

    /// Builds the controls in `parent`; `iconTips` are the icons' tooltips
    /// while their link is there.
    EIPOIssuerPane(wxWindow* parent, const std::array<const char*, kDocumentCount>& iconTips);

    /// The logo and the name, side by side.
    wxSizer* Header() const { return m_Header; }
    /// The labelled rows, label beside value.
    wxSizer* Rows() const { return m_Rows; }

    /// Shows `issuer`, its logo scaled to `logoSize` square pixels and its
    /// lots offered in `numbers`. An icon without a link is disabled with
    /// "Not Available"; every icon shows "PDF-01.png" of the working folder
    /// when it loads.
    void Fill(const EIPOIssuer& issuer, int logoSize, const std::locale& numbers);

    wxStaticBitmap* m_Logo = nullptr;
    wxStaticText* m_Name = nullptr;
    wxStaticText* m_TickerCode = nullptr;
    wxTextCtrl* m_Sector = nullptr;
    wxTextCtrl* m_Business = nullptr;
    wxStaticText* m_StockOffered = nullptr;
    wxStaticText* m_Status = nullptr;
    wxStaticText* m_Price = nullptr;
    wxStaticText* m_Warrants = nullptr;
    std::array<wxStaticBitmap*, kDocumentCount> m_Documents{};
    wxTextCtrl* m_Underwriters = nullptr;

private:
    wxSizer* m_Header = nullptr;
    wxSizer* m_Rows = nullptr;
};
