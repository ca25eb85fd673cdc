#pragma once

#include <string>
#include <string_view>

namespace tamlo {

// Windows-1251 ↔ UTF-8. Characters that 1251 cannot hold become '?'; the byte 0x98, which
// 1251 leaves unassigned, decodes to U+FFFD.
std::string Cp1251ToUtf8(std::string_view bytes);
std::string Utf8ToCp1251(std::string_view text);

}  // namespace tamlo
