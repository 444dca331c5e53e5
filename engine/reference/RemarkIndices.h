#pragma once

#include <string>

class ReferenceData;

/// The names of the indices and notations that positions 5 to 13 of a remark
/// string mark, each followed by "#" ("LQ45#IDX30#"): each position's
/// character names a mask in the remark table, and every notation of that
/// position whose value shares a bit with the mask is listed. Takes the
/// remark table's lock, then the notation table's, one at a time. Any thread.
std::string DecodeRemarkIndices(const ReferenceData& reference, const std::string& remarks);
