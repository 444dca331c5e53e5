// Arbitrary workbook parts through the workbook reader and the writer of one
// sheet into an existing package, the way a workbook saved by another
// program meets them. The input is the parts' texts, separated by lines
// "--part--", in the order of PartNames; the target packs them into an
// archive (a fuzzer gets nowhere with zip checksums). Properties: a read
// workbook takes a sheet written into it, and reads back with that sheet.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

#include <wx/log.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include "ui/core/XlsxWorkbook.h"

namespace
{
void Check(bool condition)
{
    if (!condition)
        std::abort();
}

const char* const PartNames[] = {
    "[Content_Types].xml",  "xl/workbook.xml",          "xl/_rels/workbook.xml.rels", "docProps/app.xml",
    "xl/sharedStrings.xml", "xl/worksheets/sheet1.xml", "xl/worksheets/sheet2.xml"};

void WritePackage(const std::filesystem::path& path, std::string_view input)
{
    wxFFileOutputStream file(path.string(), "wb");
    wxZipOutputStream zip(file);
    const std::string_view separator = "\n--part--\n";
    for (const char* name : PartNames)
    {
        const std::size_t end = input.find(separator);
        const std::string_view part = input.substr(0, end);
        zip.PutNextEntry(name);
        zip.Write(part.data(), part.size());
        if (end == std::string_view::npos)
            break;
        input.remove_prefix(end + separator.size());
    }
    zip.Close();
    file.Close();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    wxLogNull quiet;
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("tickora-xlsx-fuzz-" + std::to_string(::getpid()) + ".xlsx");
    WritePackage(path, std::string_view(reinterpret_cast<const char*>(data), size));

    XlsxWorkbook book;
    std::string error;
    if (book.Load(path.string(), error))
    {
        XlsxWorkbook::Sheet& first = *book.FindSheet(book.GetSheets().front().GetName());
        first.Set(0, 0, std::string("written"));
        XlsxWorkbook::Sheet& added = book.AddSheet("Fuzz Added");
        added.Set(1, 1, 2.5);
        const bool replaced = book.SaveSheet(path.string(), first, error);
        const bool appended =
            book.FindSheet("Fuzz Added") == &added && book.SaveSheet(path.string(), added, error);
        XlsxWorkbook again;
        if (replaced || appended)
            Check(again.Load(path.string(), error));
        if (appended)
            Check(again.FindSheet("Fuzz Added") != nullptr &&
                  again.FindSheet("Fuzz Added")->Get(1, 1) == XlsxValue(2.5));
    }
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    return 0;
}
