// dealgen: writes the certified daily-deal file.
//
// dealgen [--seed N] [--count N] [--threads N] [--nodes N] [--out DIR]
#include "DealGenerator.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

// Reads the options, runs the generator and writes the deal file and its certificates into the
// chosen folder. Options come as name and value pairs, a later one overriding an earlier one, and
// the numbers are checked once all are read. run has to finish before getCandidatesTried is asked,
// because it sets that number. The exit code is 2 for bad arguments, 1 when a file cannot be
// written and 0 otherwise.
int main(int argc, char** argv) {
    dealgen::DealGenerator::Settings settings;
    settings.seed = 20170218;
    // hardware_concurrency may return 0 when the number is unknown.
    settings.threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::string outDir = ".";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) {
            std::fprintf(stderr, "dealgen: %s needs a value\n", arg.c_str());
            return 2;
        }
        const char* value = argv[++i];
        if (arg == "--seed") settings.seed = std::strtoull(value, nullptr, 10);
        else if (arg == "--count") settings.count = std::atoi(value);
        else if (arg == "--threads") settings.threads = std::atoi(value);
        else if (arg == "--nodes") settings.nodesPerSolve = std::strtoull(value, nullptr, 10);
        else if (arg == "--out") outDir = value;
        else {
            std::fprintf(stderr, "usage: dealgen [--seed N] [--count N] [--threads N] [--nodes N] [--out DIR]\n");
            return 2;
        }
    }
    // atoi and strtoull return 0 for text that is not a number, so '--count abc' ends here too.
    // threads needs no check because run raises it to at least 1.
    if (settings.count <= 0 || settings.nodesPerSolve == 0) {
        std::fprintf(stderr, "dealgen: --count and --nodes must be positive\n");
        return 2;
    }
    dealgen::DealGenerator generator(settings);
    const auto deals = generator.run();
    const std::string dealPath = outDir + "/dailyChallenge3DrawGames.txt";
    const std::string certificatePath = outDir + "/dailyChallenge3DrawGames.certificates";
    // The certificates are attempted only once the deal file has succeeded.
    if (!dealgen::DealGenerator::writeDealFile(dealPath, deals) ||
        !dealgen::DealGenerator::writeCertificates(certificatePath, settings,
                                                   generator.getCandidatesTried(), deals)) {
        std::fprintf(stderr, "dealgen: cannot write into %s\n", outDir.c_str());
        return 1;
    }
    std::printf("wrote %zu deals to %s and their certificates to %s (%llu candidates tried)\n",
                deals.size(), dealPath.c_str(), certificatePath.c_str(),
                static_cast<unsigned long long>(generator.getCandidatesTried()));
    return 0;
}
