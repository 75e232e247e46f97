// Daily deal file and certificate records.
#include "daily_replay/CertificateFile.h"

#include <fstream>
#include <sstream>

namespace daily_replay {

// Loads the deal file and the certificates as plain text and cuts them into deals and records. The
// functions share no state: readText supplies the text that splitDeals or parse then takes. A bad
// certificate row costs only that row, since parse notes it and goes on.
std::string CertificateFile::readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> CertificateFile::splitDeals(const std::string& text) {
    std::vector<std::string> deals;
    // Without this, empty text would give one empty deal.
    if (text.empty()) return deals;
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            deals.push_back(text.substr(start));
            return deals;
        }
        deals.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

std::vector<Certificate> CertificateFile::parse(const std::string& text,
                                                std::vector<std::string>& problems) {
    std::vector<Certificate> records;
    std::istringstream in(text);
    std::string row;
    int number = 0;
    while (std::getline(in, row)) {
        // Comment and blank rows count too, so reported numbers match the file.
        ++number;
        if (row.empty() || row[0] == '#') continue;
        std::istringstream fields(row);
        Certificate record;
        long long candidate = -1;
        std::string moves;
        fields >> record.line >> record.draw >> candidate;
        std::getline(fields, moves);
        // Catches text where a number belongs. A row that merely ends early, such as "5 1 7", has
        // reached eof and is rejected below for its empty moves.
        if (!fields && !fields.eof()) {
            problems.push_back("certificates line " + std::to_string(number) +
                               ": malformed record");
            continue;
        }
        if (!moves.empty() && moves[0] == ' ') moves.erase(0, 1);
        if (record.line < 0 || (record.draw != 1 && record.draw != 3) || candidate < 0 ||
            moves.empty()) {
            problems.push_back("certificates line " + std::to_string(number) +
                               ": malformed record");
            continue;
        }
        record.fileLine = number;
        size_t start = 0;
        // The end of the text acts as a last separator: "stock;waste found0" is cut at 5 and 18,
        // then start is 19 and the loop ends.
        while (start <= moves.size()) {
            size_t end = moves.find(';', start);
            if (end == std::string::npos) end = moves.size();
            record.moves.push_back(moves.substr(start, end - start));
            start = end + 1;
        }
        records.push_back(std::move(record));
    }
    return records;
}

} // namespace daily_replay
