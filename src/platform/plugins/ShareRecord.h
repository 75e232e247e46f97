// What the social share dialog is opened with.
#pragma once

#include <string>

namespace plugins {

enum class ShareKind { Link };

struct ShareRecord {
    ShareKind kind = ShareKind::Link;
    std::string link;
    std::string title;
    std::string text;
    std::string pictureAddress;
};

} // namespace plugins
