#pragma once

#include <string>

#include <wx/string.h>

class wxXmlDocument;
class wxXmlNode;

/// Reading and writing the XML parts of a workbook package as other programs
/// write them: element and attribute names may carry any namespace prefix
/// ("x:c", "r:id"), so the local name decides. Any thread; nothing is shared.
namespace XlsxXml
{
/// Whether `name` is `local`, with or without a prefix.
bool HasLocalName(const wxString& name, const wxString& local);
/// Whether `node` is an element of that local name (false for null).
bool Is(const wxXmlNode* node, const wxString& name);
/// The first child element of that local name; nullptr when there is none.
const wxXmlNode* FirstChild(const wxXmlNode* node, const wxString& name);
wxXmlNode* FirstChild(wxXmlNode* node, const wxString& name);
/// The attribute of that local name; nullptr when there is none.
const wxString* Attribute(const wxXmlNode& node, const wxString& name);
/// The attribute's value; empty when there is none.
wxString AttributeText(const wxXmlNode& node, const wxString& name);
/// The prefix of a name, colon included ("x:" for "x:sheet"); empty when it has none.
wxString PrefixOf(const wxString& name);
/// The text of an element's character data, all text children joined.
std::string TextOf(const wxXmlNode* node);

/// Parses a part. False when it is no well-formed XML document.
bool Parse(const std::string& bytes, wxXmlDocument& document);
/// A document as UTF-8 bytes, adding no white space of its own.
std::string Serialize(const wxXmlDocument& document);

/// The archive path a workbook relationship's target names: relative to
/// "xl/" or absolute.
std::string ResolveTarget(const std::string& target);
} // namespace XlsxXml
