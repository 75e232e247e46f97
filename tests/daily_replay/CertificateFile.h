// Reading the daily deal file and its certificates: the winning move list of every deal line in
// each draw mode.
#pragma once

#include <string>
#include <vector>

namespace daily_replay {

struct Certificate {
    int line = 0;     // 0-based line of the deal file
    int draw = 1;     // 1 or 3
    int fileLine = 0; // 1-based line of the certificates file, for reports
    std::vector<std::string> moves;
};

class CertificateFile final {
public:
    // The whole file's text, or empty when it cannot be read.
    static std::string readText(const std::string& path);
    // Deal lines, separated by single line feeds.
    static std::vector<std::string> splitDeals(const std::string& text);
    // Records after the '#' comment lines. A malformed record is reported in problems (with its
    // line number) and skipped.
    static std::vector<Certificate> parse(const std::string& text,
                                          std::vector<std::string>& problems);
};

} // namespace daily_replay
