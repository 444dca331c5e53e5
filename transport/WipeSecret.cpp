#include "transport/WipeSecret.h"

#include <string.h>

void WipeSecret(std::string& text) noexcept
{
    // Growing to the capacity never reallocates, so the tail beyond the
    // current size (left over from earlier values) is covered too.
    text.resize(text.capacity());
    WipeSecret(text.data(), text.size());
    text.clear();
}

void WipeSecret(void* data, std::size_t size) noexcept
{
    if (data != nullptr && size > 0)
        explicit_bzero(data, size);
}
