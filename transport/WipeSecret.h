#pragma once

#include <cstddef>
#include <string>

/// Overwrites a secret (a password, a PIN, a one-time code, a body that
/// carries one) with zeros in a way the optimiser may not drop, because the
/// memory is released or reused later without being read again.
///
/// The string form wipes the whole buffer, up to its capacity: a short
/// string's inline buffer keeps the bytes of a longer earlier value, and a
/// moved-from one those of the value it gave away. The string is empty
/// afterwards and keeps its buffer. Any thread that owns the text.
void WipeSecret(std::string& text) noexcept;
/// Overwrites `size` bytes at `data` with zeros.
void WipeSecret(void* data, std::size_t size) noexcept;
