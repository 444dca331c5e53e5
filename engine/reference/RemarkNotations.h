#pragma once

#include <string>

class ReferenceData;

/// What the remark strings of the stock list mean, read from the reference
/// data's remark and notation tables (each under its own lock, one at a
/// time). The engine's DecodeRemarks, GetNotationCodes and GetNotationCodeAt29
/// forward here. Any thread.
namespace RemarkNotations
{
/// The names of the indices and notations that positions 5 to 13 of a
/// remark string mark, each followed by "#" ("LQ45#IDX30#").
std::string DecodeRemarks(const ReferenceData& reference, const std::string& remarks);
/// The notation letters at positions 18 to 28 of the stock's REMARKS2 that
/// the remark table describes, each followed by the separator.
std::string GetNotationCodes(const ReferenceData& reference, const std::string& code,
                             const std::string& separator);
/// As GetNotationCodes, for position 29 alone.
std::string GetNotationCodeAt29(const ReferenceData& reference, const std::string& code,
                                const std::string& separator);
} // namespace RemarkNotations
