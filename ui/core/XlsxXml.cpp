/*
 * Wraps wxWidgets' XML classes so that workbook parts can be searched by local name, whatever
 * namespace prefix their writer chose. The lookups for elements and attributes all rest on
 * HasLocalName and take a null node as having no match, so calls can be chained without tests in
 * between. Parse and Serialize convert between a part's bytes and its document.
 */
#include "ui/core/XlsxXml.h"

#include <wx/mstream.h>
#include <wx/xml/xml.h>

namespace XlsxXml
{
// Names are compared as wxStrings made once by the callers: a comparison with
// a narrow literal would convert it on every call, and a sheet has tens of
// thousands of cells.
bool HasLocalName(const wxString& name, const wxString& local)
{
    const size_t length = local.length();
    if (name.length() == length)
        return name == local;
    // The colon must stand right before the local name: "r:id" matches "id", but "sheetId" does
    // not match "Id", as a "t" precedes it.
    return name.length() > length && name[name.length() - length - 1] == ':' && name.EndsWith(local);
}

bool Is(const wxXmlNode* node, const wxString& name)
{
    return node != nullptr && node->GetType() == wxXML_ELEMENT_NODE && HasLocalName(node->GetName(), name);
}

const wxXmlNode* FirstChild(const wxXmlNode* node, const wxString& name)
{
    for (const wxXmlNode* child = node ? node->GetChildren() : nullptr; child; child = child->GetNext())
    {
        if (Is(child, name))
            return child;
    }
    return nullptr;
}

wxXmlNode* FirstChild(wxXmlNode* node, const wxString& name)
{
    for (wxXmlNode* child = node ? node->GetChildren() : nullptr; child; child = child->GetNext())
    {
        if (Is(child, name))
            return child;
    }
    return nullptr;
}

// The pointer leads into the node's own attribute, so it is valid only as long as that attribute
// is.
const wxString* Attribute(const wxXmlNode& node, const wxString& name)
{
    for (const wxXmlAttribute* a = node.GetAttributes(); a; a = a->GetNext())
    {
        if (HasLocalName(a->GetName(), name))
            return &a->GetValue();
    }
    return nullptr;
}

wxString AttributeText(const wxXmlNode& node, const wxString& name)
{
    const wxString* value = Attribute(node, name);
    return value ? *value : wxString();
}

wxString PrefixOf(const wxString& name)
{
    const size_t colon = name.find(':');
    return colon == wxString::npos ? wxString() : name.substr(0, colon + 1);
}

std::string TextOf(const wxXmlNode* node)
{
    std::string text;
    for (const wxXmlNode* child = node ? node->GetChildren() : nullptr; child; child = child->GetNext())
    {
        // Only direct children count; text inside nested elements is left out.
        if (child->GetType() == wxXML_TEXT_NODE || child->GetType() == wxXML_CDATA_SECTION_NODE)
            text += child->GetContent().utf8_string();
    }
    return text;
}

bool Parse(const std::string& bytes, wxXmlDocument& document)
{
    wxMemoryInputStream in(bytes.data(), bytes.size());
    // A true result guarantees a root, so callers use GetRoot without a test.
    return document.Load(in) && document.GetRoot() != nullptr;
}

std::string Serialize(const wxXmlDocument& document)
{
    wxMemoryOutputStream out;
    document.Save(out, wxXML_NO_INDENTATION);
    std::string bytes(out.GetLength(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

std::string ResolveTarget(const std::string& target)
{
    // Archive entries have no leading slash: "/xl/worksheets/sheet1.xml" and
    // "worksheets/sheet1.xml" both give "xl/worksheets/sheet1.xml".
    if (!target.empty() && target[0] == '/')
        return target.substr(1);
    return "xl/" + target;
}
} // namespace XlsxXml
