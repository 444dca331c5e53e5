/*
 * Produces a copy of a workbook with one worksheet added or rewritten, as bytes in memory; nothing
 * is written to disk. Load must succeed first: it keeps the path, the entry names and the raw XML
 * of the parts that list the sheets. BuildWithSheet parses that XML afresh on each call, edits the
 * trees, and collects new bytes and dropped parts under lower-case names. CopyPackage then opens
 * the file again and merges those with the stored entries, so the file must still be the one Load
 * read.
 */
#include "ui/core/XlsxPackage.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <set>

#include <wx/datetime.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>
#include <wx/xml/xml.h>
#include <wx/zipstrm.h>

#include "ui/core/XlsxArchive.h"
#include "ui/core/XlsxXml.h"

namespace
{
using XlsxXml::AttributeText;
using XlsxXml::FirstChild;
using XlsxXml::Is;
using XlsxXml::PrefixOf;

namespace Part
{
const std::string ContentTypes = "[Content_Types].xml", Workbook = "xl/workbook.xml",
                  Relationships = "xl/_rels/workbook.xml.rels", App = "docProps/app.xml";
} // namespace Part

// Apart from the workbook reader's names: a batched build puts both files
// in one translation unit.
namespace PackageName
{
const wxString Sheets = "sheets", Sheet = "sheet", Name = "name", SheetId = "sheetId", Id = "id",
               Relationship = "Relationship", IdUpper = "Id", Type = "Type", Target = "Target",
               TargetMode = "TargetMode", Override = "Override", PartName = "PartName",
               ContentType = "ContentType", TitlesOfParts = "TitlesOfParts", HeadingPairs = "HeadingPairs",
               Vector = "vector", Variant = "variant", Lpstr = "lpstr", I4 = "i4", Size = "size";
} // namespace PackageName

// Serves twice: as the namespace a prefix is bound to and, with "/worksheet" appended, as the
// default type of a new sheet's relationship.
const wxString RelationshipsNamespace = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const wxString WorksheetContentType =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml";

// Part names compare without regard to letter case in a package.
std::string Lower(std::string text)
{
    // The lambda takes an unsigned char because tolower is undefined for the negative values that
    // bytes of a UTF-8 name can have as plain char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Content types name a part from the package root, the archive without the leading slash:
// "/xl/workbook.xml" gives "xl/workbook.xml", so the two can be compared.
std::string PartOfName(const wxString& partName)
{
    const std::string name = partName.utf8_string();
    return name.starts_with('/') ? name.substr(1) : name;
}

// "xl/worksheets/_rels/sheet2.xml.rels" for "xl/worksheets/sheet2.xml".
std::string RelationshipsOf(const std::string& part)
{
    const std::size_t slash = part.rfind('/');
    if (slash == std::string::npos)
        return "_rels/" + part + ".rels";
    return part.substr(0, slash + 1) + "_rels/" + part.substr(slash + 1) + ".rels";
}

wxXmlAttribute* FindAttribute(wxXmlNode& node, const wxString& name)
{
    for (wxXmlAttribute* a = node.GetAttributes(); a; a = a->GetNext())
    {
        if (XlsxXml::HasLocalName(a->GetName(), name))
            return a;
    }
    return nullptr;
}

// Overwrites the first text node and leaves other children alone. An element without text gets a
// new node, which the constructor links into the element; the element then owns it.
void SetText(wxXmlNode& element, const wxString& text)
{
    for (wxXmlNode* child = element.GetChildren(); child; child = child->GetNext())
    {
        if (child->GetType() == wxXML_TEXT_NODE)
        {
            child->SetContent(text);
            return;
        }
    }
    new wxXmlNode(&element, wxXML_TEXT_NODE, wxString(), text);
}

// Collects the matches before returning, so a caller may unlink and delete nodes while going
// through the list. A null parent gives an empty list.
std::vector<wxXmlNode*> Children(wxXmlNode* parent, const wxString& name)
{
    std::vector<wxXmlNode*> found;
    for (wxXmlNode* child = parent ? parent->GetChildren() : nullptr; child; child = child->GetNext())
    {
        if (Is(child, name))
            found.push_back(child);
    }
    return found;
}

// The prefix the root binds to the relationships namespace ("r:" mostly); a
// root that binds none gets one.
wxString RelationshipPrefix(wxXmlNode& root)
{
    // Prefixes bound to other namespaces are remembered so that the new one cannot clash: if "r"
    // is taken, "r1" is tried, then "r2". Adding the binding changes the root, so the tree must be
    // serialized afterwards.
    std::set<wxString> taken;
    for (const wxXmlAttribute* a = root.GetAttributes(); a; a = a->GetNext())
    {
        if (!a->GetName().StartsWith("xmlns:"))
            continue;
        const wxString prefix = a->GetName().substr(6);
        if (a->GetValue() == RelationshipsNamespace)
            return prefix + ":";
        taken.insert(prefix);
    }
    wxString prefix = "r";
    for (int n = 1; taken.count(prefix) != 0; ++n)
        prefix = wxString::Format("r%d", n);
    root.AddAttribute("xmlns:" + prefix, RelationshipsNamespace);
    return prefix + ":";
}

long NumberAttribute(const wxXmlNode& node, const wxString& name)
{
    // A missing or unreadable number counts as 0, which never wins when the highest sheet id is
    // sought.
    long value = 0;
    return AttributeText(node, name).ToLong(&value) ? value : 0;
}

// The document properties list each sheet's name among the titles of the
// parts, counted under headings ("Worksheets", in the writer's language).
// False when they are not laid out so: they are then left as they are, as
// spreadsheet programs write them again on their next save.
bool RetitleSheets(wxXmlDocument& app, const std::string& replaces, const std::string& name,
                   const std::vector<std::string>& existing)
{
    wxXmlNode* titles =
        FirstChild(FirstChild(app.GetRoot(), PackageName::TitlesOfParts), PackageName::Vector);
    const std::vector<wxXmlNode*> entries = Children(titles, PackageName::Lpstr);
    if (!replaces.empty())
    {
        // A rename leaves the number of titles as it was, so neither the heading's count nor the
        // vector's size needs a change.
        for (wxXmlNode* entry : entries)
        {
            if (XlsxXml::TextOf(entry) == replaces)
            {
                SetText(*entry, wxString::FromUTF8(name));
                return true;
            }
        }
        return false;
    }

    // A new sheet's title goes after the last sheet's, counted under its heading.
    int anchor = -1;
    // Titles of other things, such as named ranges, may follow those of the sheets, so the place
    // is found by matching known sheet names. With no match the anchor stays -1, the heading loop
    // does not run and the result is false.
    for (std::size_t i = 0; i < entries.size(); ++i)
    {
        if (std::find(existing.begin(), existing.end(), XlsxXml::TextOf(entries[i])) != existing.end())
            anchor = static_cast<int>(i);
    }
    wxXmlNode* headings =
        FirstChild(FirstChild(app.GetRoot(), PackageName::HeadingPairs), PackageName::Vector);
    const std::vector<wxXmlNode*> pairs = Children(headings, PackageName::Variant);
    wxXmlNode* count = nullptr;
    long counted = 0;
    long first = 0;
    // Headings come in pairs, a title and a count, and each count covers the next run of entries.
    // With counts 3 and 2 and the last sheet at index 2, the first pair matches since 2 < 0 + 3.
    // An anchor at index 3 would move on to the second pair, where `first` is 3.
    for (std::size_t i = 0; i + 1 < pairs.size() && anchor >= 0; i += 2)
    {
        wxXmlNode* number = FirstChild(pairs[i + 1], PackageName::I4);
        long n = 0;
        if (number == nullptr || !wxString(XlsxXml::TextOf(number)).ToLong(&n))
            return false;
        if (anchor < first + n)
        {
            count = number;
            counted = n;
            break;
        }
        first += n;
    }
    // Every check comes before the first edit, so a false result leaves the tree untouched.
    if (count == nullptr)
        return false;
    // Taking the neighbour's element name keeps its namespace prefix. In the example of counts 3
    // and 2, the title goes in at index 3, the size becomes 6 and the heading's count 4.
    auto* title = new wxXmlNode(wxXML_ELEMENT_NODE, entries[static_cast<std::size_t>(anchor)]->GetName());
    new wxXmlNode(title, wxXML_TEXT_NODE, wxString(), wxString::FromUTF8(name));
    titles->InsertChildAfter(title, entries[static_cast<std::size_t>(anchor)]);
    if (wxXmlAttribute* size = FindAttribute(*titles, PackageName::Size))
        size->SetValue(wxString::Format("%zu", entries.size() + 1));
    SetText(*count, wxString::Format("%ld", counted + 1));
    return true;
}
// What replaces a stored entry, by its lower-case name: (name, bytes).
using Replacements = std::map<std::string, std::pair<std::string, std::string>>;

// The archive at `path` again, into `bytes`: the replacements in the place of
// their entries (or after the last, for new ones), the dropped entries left
// out, every other entry copied with its compressed bytes as stored.
bool CopyPackage(const std::string& path, const Replacements& replaced, const std::set<std::string>& dropped,
                 std::string& bytes, std::string& error)
{
    wxFFileInputStream file(wxString::FromUTF8(path), "rb");
    if (!file.IsOk())
    {
        error = "the file cannot be opened";
        return false;
    }
    wxMemoryOutputStream memory;
    wxZipInputStream in(file);
    wxZipOutputStream out(memory);
    // Writes one whole entry; PutNextEntry also finishes the entry before it.
    const auto put = [&out](const wxString& name, const std::string& content, const wxDateTime& when)
    {
        return out.PutNextEntry(name, when) && out.Write(content.data(), content.size()).IsOk();
    };
    std::set<std::string> written;
    std::unique_ptr<wxZipEntry> entry;
    bool copied = true;
    // The comma expression stores the next entry and then tests it; a null entry ends the loop, at
    // the end of the archive or on an error. GetLastError tells the two apart after the loop.
    while (copied && (entry.reset(in.GetNextEntry()), entry))
    {
        const std::string key = Lower(entry->GetInternalName().utf8_string());
        if (dropped.count(key) != 0)
            continue;
        if (const auto it = replaced.find(key); it != replaced.end())
        {
            // The stored spelling of the name and the entry's date are kept, although the match
            // ignored letter case.
            copied = put(entry->GetInternalName(), it->second.second, entry->GetDateTime());
            written.insert(key);
        }
        else
            copied = out.CopyEntry(entry.release(), in);
    }
    // What met no stored entry is new to the archive, such as the part of an added sheet, and goes
    // in at the end.
    for (const auto& [key, content] : replaced)
    {
        if (copied && written.count(key) == 0)
            copied = put(wxString::FromUTF8(content.first), content.second, wxDateTime::Now());
    }
    // Close writes the zip's central directory, without which the bytes are no readable archive,
    // so it has to come before they are taken from memory.
    if (!copied || in.GetLastError() == wxSTREAM_READ_ERROR || !out.Close())
    {
        error = "the file is damaged";
        return false;
    }
    bytes.assign(memory.GetLength(), '\0');
    memory.CopyTo(bytes.data(), bytes.size());
    return true;
}

// Lists `part` as a worksheet in the content types and forgets the dropped
// parts. True when that changed them.
bool ListContentTypes(wxXmlDocument& types, const std::string& part, const std::set<std::string>& dropped)
{
    // Needs a document that parsed, as the root is used unchecked.
    wxXmlNode& root = *types.GetRoot();
    bool listed = false;
    bool changed = false;
    for (wxXmlNode* entry : Children(&root, PackageName::Override))
    {
        const std::string named = Lower(PartOfName(AttributeText(*entry, PackageName::PartName)));
        if (dropped.count(named) != 0)
        {
            // RemoveChild only unlinks the node; it must be deleted separately.
            root.RemoveChild(entry);
            delete entry;
            changed = true;
        }
        listed = listed || named == Lower(part);
    }
    // A part that is already listed keeps its entry, so rewriting a sheet usually leaves the
    // content types unchanged.
    if (!listed)
    {
        auto* entry = new wxXmlNode(wxXML_ELEMENT_NODE, PrefixOf(root.GetName()) + PackageName::Override);
        entry->AddAttribute(PackageName::PartName, "/" + wxString::FromUTF8(part));
        entry->AddAttribute(PackageName::ContentType, WorksheetContentType);
        root.AddChild(entry);
        changed = true;
    }
    return changed;
}
} // namespace

bool XlsxPackage::Load(const std::string& path, std::string& error)
{
    // Keeps the toolkit from logging its own messages while this lives; the caller learns of a
    // failure through `error`.
    wxLogNull quiet;
    XlsxArchive archive;
    const auto wanted = [](const std::string& name)
    {
        return name == Part::ContentTypes || name == Part::Workbook || name == Part::Relationships ||
               name == Part::App;
    };
    if (!archive.Read(path, wanted, error))
        return false;
    const std::string* workbook = archive.Find(Part::Workbook);
    const std::string* relationships = archive.Find(Part::Relationships);
    if (workbook == nullptr || relationships == nullptr)
    {
        error = "is not a workbook";
        return false;
    }
    // Members are set only from here on, so a failed Load leaves the earlier state whole.
    m_Path = path;
    m_Names = archive.GetNames();
    m_Workbook = *workbook;
    m_Relationships = *relationships;
    // Content types and document properties may be missing; they are then kept as empty text, and
    // BuildWithSheet skips their update.
    const std::string* types = archive.Find(Part::ContentTypes);
    m_ContentTypes = types ? *types : std::string();
    const std::string* app = archive.Find(Part::App);
    m_App = app ? *app : std::string();
    return true;
}

// An empty `replaces` adds a sheet called `name`; otherwise the sheet of that name gets the new
// XML, and a new name if the two differ. Edits are made to local trees, so each call starts from
// what Load kept.
bool XlsxPackage::BuildWithSheet(const std::string& name, const std::string& sheetXml,
                                 const std::string& replaces, std::string& bytes, std::string& error) const
{
    wxLogNull quiet;
    wxXmlDocument workbook;
    wxXmlDocument relationships;
    wxXmlNode* sheets = nullptr;
    // `sheets` stays null if either part fails to parse or the workbook has no sheet list, so one
    // test covers all three.
    if (XlsxXml::Parse(m_Workbook, workbook) && XlsxXml::Parse(m_Relationships, relationships))
        sheets = FirstChild(workbook.GetRoot(), PackageName::Sheets);
    if (sheets == nullptr)
    {
        error = "the file is not a workbook";
        return false;
    }
    wxXmlNode& relationRoot = *relationships.GetRoot();
    const std::vector<wxXmlNode*> relations = Children(&relationRoot, PackageName::Relationship);
    const auto relation = [&](const wxString& id) -> wxXmlNode*
    {
        for (wxXmlNode* r : relations)
        {
            if (AttributeText(*r, PackageName::IdUpper) == id)
                return r;
        }
        return nullptr;
    };
    // Only the end of the type is compared, so a type with another base address counts too, while
    // a chart sheet's does not. An external target lies outside the archive and cannot be
    // rewritten.
    const auto isWorksheet = [](const wxXmlNode& r)
    {
        return AttributeText(r, PackageName::Type).EndsWith("/worksheet") &&
               AttributeText(r, PackageName::TargetMode) != "External";
    };
    // A part only one relationship names, and none of those that list the
    // sheets: one the workbook can lose or have rewritten without harm to
    // anything else it holds.
    const auto ownPart = [&](const std::string& part, const wxXmlNode& owner)
    {
        const std::string key = Lower(part);
        for (const std::string& listing :
             {Part::ContentTypes, Part::Workbook, Part::Relationships, Part::App})
        {
            if (key == Lower(listing))
                return false;
        }
        // If two relationships named the same part, rewriting it for one would change what the
        // other shows. The owner is left out by its address, not by its id.
        return !part.empty() && !part.ends_with('/') &&
               std::none_of(relations.begin(), relations.end(),
                            [&](const wxXmlNode* r)
                            {
                                return r != &owner &&
                                       Lower(XlsxXml::ResolveTarget(
                                           AttributeText(*r, PackageName::Target).utf8_string())) == key;
                            });
    };
    // Taken before any edit, as the document properties still hold the old names that
    // RetitleSheets looks for.
    std::vector<std::string> names;
    for (const wxXmlNode* sheet : Children(sheets, PackageName::Sheet))
        names.push_back(AttributeText(*sheet, PackageName::Name).utf8_string());

    std::string part;
    std::set<std::string> dropped; // lower-case part names
    bool workbookChanged = false;
    bool relationshipsChanged = false;
    if (!replaces.empty())
    {
        wxXmlNode* stored = nullptr;
        for (wxXmlNode* sheet : Children(sheets, PackageName::Sheet))
        {
            if (AttributeText(*sheet, PackageName::Name).utf8_string() == replaces)
                stored = sheet;
        }
        // The way from a sheet to its part goes through the relationships: the sheet's id, say
        // "rId2", finds the relationship whose target leads to "xl/worksheets/sheet2.xml". An id
        // that matches none gives null and is refused below.
        const wxXmlNode* target = stored ? relation(AttributeText(*stored, PackageName::Id)) : nullptr;
        if (target != nullptr)
            part = XlsxXml::ResolveTarget(AttributeText(*target, PackageName::Target).utf8_string());
        if (target == nullptr || !isWorksheet(*target) || !ownPart(part, *target))
        {
            error = "the sheet \"" + replaces + "\" holds no cells that can be written";
            return false;
        }
        if (name != replaces)
        {
            FindAttribute(*stored, PackageName::Name)->SetValue(wxString::FromUTF8(name));
            workbookChanged = true;
        }
        // The sheet's XML is replaced whole, so the relationships its old XML used go with it.
        // Nothing happens if the archive has no such entry.
        dropped.insert(Lower(RelationshipsOf(part)));
        // Gathered first and deleted afterwards, because ownPart goes through `relations` and
        // would otherwise meet freed nodes.
        std::vector<wxXmlNode*> chains;
        for (wxXmlNode* r : relations)
        {
            const std::string chain =
                XlsxXml::ResolveTarget(AttributeText(*r, PackageName::Target).utf8_string());
            // The calculation chain lists the cells that hold formulas and could name some the new
            // XML no longer has. Spreadsheet programs rebuild it when it is absent. The last test
            // keeps the sheet being written from being dropped.
            if (AttributeText(*r, PackageName::Type).EndsWith("/calcChain") && ownPart(chain, *r) &&
                Lower(chain) != Lower(part))
            {
                dropped.insert(Lower(chain));
                chains.push_back(r);
            }
        }
        for (wxXmlNode* r : chains)
        {
            relationRoot.RemoveChild(r);
            delete r;
            relationshipsChanged = true;
        }
    }
    else
    {
        // Both stored entries and relationship targets count as used, so a new part cannot take a
        // name that a relationship already points to, even if the archive lacks that entry.
        std::set<std::string> used;
        for (const std::string& entry : m_Names)
            used.insert(Lower(entry));
        // One above the highest id rather than the number of sheets, since ids can have gaps: 1
        // and 4 give 5.
        long sheetId = 0;
        for (const wxXmlNode* sheet : Children(sheets, PackageName::Sheet))
            sheetId = std::max(sheetId, NumberAttribute(*sheet, PackageName::SheetId));
        std::set<wxString> ids;
        wxString type = RelationshipsNamespace + "/worksheet";
        for (const wxXmlNode* r : relations)
        {
            ids.insert(AttributeText(*r, PackageName::IdUpper));
            used.insert(Lower(XlsxXml::ResolveTarget(AttributeText(*r, PackageName::Target).utf8_string())));
            // A worksheet already present lends its type, so the new relationship matches the form
            // this workbook uses.
            if (isWorksheet(*r))
                type = AttributeText(*r, PackageName::Type);
        }
        // The empty name forces a first round. With sheet1 and sheet3 used, it tries sheet1, then
        // settles on sheet2.
        for (int n = 1; part.empty() || used.count(Lower(part)) != 0; ++n)
            part = "xl/worksheets/sheet" + std::to_string(n) + ".xml";
        wxString id;
        // Starts above the number of ids and climbs past taken ones: with rId1, rId2 and rId4 it
        // tries rId4, then takes rId5.
        for (std::size_t n = ids.size() + 1; id.empty() || ids.count(id) != 0; ++n)
            id = wxString::Format("rId%zu", n);

        auto* sheet = new wxXmlNode(wxXML_ELEMENT_NODE, PrefixOf(sheets->GetName()) + PackageName::Sheet);
        sheet->AddAttribute(PackageName::Name, wxString::FromUTF8(name));
        sheet->AddAttribute(PackageName::SheetId, wxString::Format("%ld", sheetId + 1));
        sheet->AddAttribute(RelationshipPrefix(*workbook.GetRoot()) + PackageName::Id, id);
        // Appended, so the new sheet comes last in the workbook's order.
        sheets->AddChild(sheet);
        workbookChanged = true;

        auto* added =
            new wxXmlNode(wxXML_ELEMENT_NODE, PrefixOf(relationRoot.GetName()) + PackageName::Relationship);
        added->AddAttribute(PackageName::IdUpper, id);
        added->AddAttribute(PackageName::Type, type);
        // Targets are relative to the workbook's folder, so the leading "xl/" is cut:
        // "xl/worksheets/sheet2.xml" becomes "worksheets/sheet2.xml".
        added->AddAttribute(PackageName::Target, wxString::FromUTF8(part.substr(3)));
        relationRoot.AddChild(added);
        relationshipsChanged = true;
    }

    // Only parts that changed are serialized; the others are copied as stored.
    Replacements replaced;
    replaced[Lower(part)] = {part, sheetXml};
    if (workbookChanged)
        replaced[Lower(Part::Workbook)] = {Part::Workbook, XlsxXml::Serialize(workbook)};
    if (relationshipsChanged)
        replaced[Lower(Part::Relationships)] = {Part::Relationships, XlsxXml::Serialize(relationships)};

    if (!m_ContentTypes.empty())
    {
        wxXmlDocument types;
        if (!XlsxXml::Parse(m_ContentTypes, types))
        {
            error = "the file is damaged";
            return false;
        }
        if (ListContentTypes(types, part, dropped))
            replaced[Lower(Part::ContentTypes)] = {Part::ContentTypes, XlsxXml::Serialize(types)};
    }
    // Stale titles do no harm to the workbook, so properties that do not parse or have another
    // layout are left as stored, whereas unreadable content types end the build.
    if (!m_App.empty() && name != replaces)
    {
        wxXmlDocument app;
        if (XlsxXml::Parse(m_App, app) && RetitleSheets(app, replaces, name, names))
            replaced[Lower(Part::App)] = {Part::App, XlsxXml::Serialize(app)};
    }

    return CopyPackage(m_Path, replaced, dropped, bytes, error);
}
