#pragma once

#include <string>
#include <vector>

/// An existing workbook file seen as its package of parts, for writing one
/// worksheet into it. Only the parts that list the sheets are read and, where
/// the new sheet changes what they say, written again: the workbook part
/// (its sheet list), the workbook's relationships, the content types and the
/// document properties' sheet titles. Every other entry is copied as it was
/// stored, its compressed bytes unchanged. No lock: one owner at a time.
class XlsxPackage
{
public:
    /// Reads the parts that list the sheets of the file at `path`. False,
    /// with the reason ("is not a workbook", "is damaged", ...), when the
    /// file cannot be read or is no workbook.
    bool Load(const std::string& path, std::string& error);

    /// The loaded file's archive with the worksheet part `sheetXml` written
    /// into it as the sheet `name`, into `bytes`: into the place and the part
    /// of the sheet stored as `replaces` when that is not empty, else after
    /// the last sheet in a part of its own. A replaced sheet's own
    /// relationships go with its old cells, and so does the workbook's
    /// calculation chain, which lists formula cells the sheet no longer has
    /// (spreadsheet programs rebuild it). False, with the reason (a whole
    /// phrase), when the stored sheet is missing, no worksheet or in a part
    /// something else names too, or a part that lists the sheets is damaged.
    /// The file is never written.
    bool BuildWithSheet(const std::string& name, const std::string& sheetXml, const std::string& replaces,
                        std::string& bytes, std::string& error) const;

private:
    std::string m_Path;
    std::vector<std::string> m_Names; ///< every entry of the archive, in order
    std::string m_Workbook;
    std::string m_Relationships;
    std::string m_ContentTypes; ///< empty when the package has none
    std::string m_App;          ///< empty when the package has none
};
