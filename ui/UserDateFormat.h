#pragma once

/// Makes the toolkit's date pickers write and read dates in the user's date
/// format (LC_TIME, or LC_ALL or LANG as the C library resolves it, e.g.
/// "25/12/2026" under id_ID) instead of the C locale's "12/25/2026", and
/// changes nothing else: the C library stays in the C locale (printf, strftime,
/// std::to_string), and the toolkit's number filters keep their separators.
/// Does nothing when the user's date locale is C, POSIX or not on the machine.
///
/// Call once, on the GUI thread, before any other thread runs: it sets and
/// puts back environment variables for the moment of the call.
void UseUserDateFormat();
