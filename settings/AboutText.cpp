/*
 * Builds the about box's text line by line, taking the connection and the telephone number from
 * the settings passed in and the other contact details from BrokerContact.
 */
#include "settings/AboutText.h"

wxString MakeAboutText(const AppConfig::Values& settings)
{
    const wxString eol = "\r\n";
    wxString text;
    text << "Server         : " << settings.m_Server << eol;
    // Printed as stored, so "Auto" appears as that word.
    text << "Stream Server  : " << settings.m_StreamServer << eol;
    text << "Stream Channel : " << settings.m_StreamPort << eol;
    text << eol;
    text << wxString::FromUTF8(BrokerContact::FullName) << eol;
    text << "Telp     : " << settings.m_CustomerServicePhone << eol;
    text << "WhatsApp : " << wxString::FromUTF8(BrokerContact::WhatsApp) << eol;
    text << "Email    : " << wxString::FromUTF8(BrokerContact::Email);
    return text;
}
