// Percent-encoding of mail links.
#include "settings/MailLink.h"

#include <cstring>

namespace mail_link {

namespace {
// Percent-encodes text byte by byte: keptAsIs picks the bytes that pass unchanged, and
// percentEncode writes each other byte as % and two hex digits.
bool keptAsIs(unsigned char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    // strchr also finds the terminating zero, so without the first test a zero byte would pass
    // unencoded.
    return c != '\0' && std::strchr("-._~!$'()*,;:@/", c) != nullptr;
}
} // namespace

std::string percentEncode(const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // Unsigned bytes keep the table index within 0 to 15; & is 0x26 and becomes %26.
    for (unsigned char c : text) {
        if (keptAsIs(c)) {
            out += char(c);
            continue;
        }
        out += '%';
        out += kHex[c >> 4];
        out += kHex[c & 0x0F];
    }
    return out;
}

} // namespace mail_link
