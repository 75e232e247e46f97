// Percent-encoding for the parts of a mail link ("mailto:") that come from outside, so that no text
// put into it can add a recipient, a header or a second query field.
#pragma once

#include <string>

namespace mail_link {

// Encodes every byte except letters, digits and - . _ ~ and the marks a mail header value may
// carry as they are (! $ ' ( ) * , ; : @ /). Spaces become %20, line breaks %0D and %0A, and
// & = ? # % + are always encoded.
std::string percentEncode(const std::string& text);

} // namespace mail_link
