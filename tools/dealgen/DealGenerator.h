// Draws seeded random deals, keeps those the solver wins in both draw modes, and writes the
// daily-deal file with a certificate (both winning move lists) for every line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dealgen {

class DealGenerator final {
public:
    struct Settings {
        std::uint64_t seed = 0;
        int count = 1000;
        int threads = 1;
        std::uint64_t nodesPerSolve = 3000000; // keeps the choice of deals reproducible
        double secondsPerSolve = 120.0;         // safety net only
    };
    struct Certified {
        std::uint64_t candidate = 0; // index of the deal in the seeded series
        std::string layout;          // layout-order deal string
        std::vector<std::string> drawOne;
        std::vector<std::string> drawThree;
    };

    explicit DealGenerator(Settings settings);

    // Solves candidates 0, 1, 2, ... on all threads and returns the first `count` deals (in
    // candidate order) that are solvable in both modes.
    std::vector<Certified> run();
    std::uint64_t getCandidatesTried() const { return candidatesTried; }

    static bool writeDealFile(const std::string& path, const std::vector<Certified>& deals);
    static bool writeCertificates(const std::string& path, const Settings& settings,
                                  std::uint64_t candidatesTried,
                                  const std::vector<Certified>& deals);

private:
    Settings settings;
    std::uint64_t candidatesTried = 0;
};

} // namespace dealgen
