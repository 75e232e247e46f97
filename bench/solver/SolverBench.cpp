// Solves a fixed series of seeded random deals and reports the verdict shares, the time per deal
// (median, 95th percentile, worst), the peak memory per deal and the deals left undecided. Every
// win is replayed on the tests' independent rules model.
//
// bench_solver [--seed N] [--count N] [--draw 1|3|both] [--budget SECONDS] [--threads N]
//              [--search-threads N] [--memory MIB] [--list FILE] [--deals N,N,...]
//              [--verdicts FILE] [--nodes N]
//
// --deals solves only the listed deal numbers of the series (for the hard deals of a full run);
// --memory sets the solver's memory budget per deal; --search-threads the threads one solve may
// use on a hard deal (--threads is how many deals are solved at once); --verdicts compares the
// verdicts with stored ones (lines "DRAW NUMBER VERDICT", # for comments; bench/solver/
// verdicts.txt) and exits with status 1 when one is contradicted or a win does not replay.
// --nodes caps the states each solve expands: with --budget 0 and one search thread every run
// does the same work node for node, so the states per second of two builds can be compared.
#include "ReplayBoard.h"

#include "solver/Position.h"
#include "solver/RandomDeal.h"
#include "solver/Solver.h"

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <thread>
#include <vector>

namespace {

struct Options {
    std::uint64_t seed = 20240601;
    int count = 1000;
    std::vector<int> draws{1, 3};
    double budget = 60.0;
    int threads = 0;
    std::string listPath;
    std::vector<int> deals; // empty: 0 .. count - 1
    std::size_t memoryMiB = 0; // 0: the solver's default
    int searchThreads = 1;     // threads of one solve
    std::string verdictsPath;
    std::uint64_t maxNodes = 0; // 0: no node cap
};

struct Outcome {
    solver::Verdict verdict = solver::Verdict::Undecided;
    double seconds = 0;
    std::size_t peakBytes = 0;
    std::uint64_t nodes = 0;
    std::string replayError; // for a win: empty when its moves replay to four full foundations
};

// Stored verdicts by draw mode and deal number; false when the file cannot be read.
bool readVerdicts(const std::string& path, std::map<std::pair<int, std::uint64_t>, std::string>& out) {
    std::ifstream file(path);
    if (!file) return false;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        int draw = 0;
        std::uint64_t number = 0;
        std::string verdict;
        if (!(fields >> draw >> number >> verdict)) return false;
        out[{draw, number}] = verdict;
    }
    return true;
}

double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--seed" && hasValue) {
            options.seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (arg == "--count" && hasValue) {
            options.count = std::atoi(argv[++i]);
        } else if (arg == "--budget" && hasValue) {
            options.budget = std::atof(argv[++i]);
        } else if (arg == "--threads" && hasValue) {
            options.threads = std::atoi(argv[++i]);
        } else if (arg == "--search-threads" && hasValue) {
            options.searchThreads = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--memory" && hasValue) {
            options.memoryMiB = std::strtoull(argv[++i], nullptr, 10);
        } else if (arg == "--nodes" && hasValue) {
            options.maxNodes = std::strtoull(argv[++i], nullptr, 10);
        } else if (arg == "--verdicts" && hasValue) {
            options.verdictsPath = argv[++i];
        } else if (arg == "--list" && hasValue) {
            options.listPath = argv[++i];
        } else if (arg == "--deals" && hasValue) {
            const std::string value = argv[++i];
            for (std::size_t at = 0; at < value.size();) {
                const std::size_t comma = std::min(value.find(',', at), value.size());
                options.deals.push_back(std::atoi(value.substr(at, comma - at).c_str()));
                at = comma + 1;
            }
        } else if (arg == "--draw" && hasValue) {
            const std::string value = argv[++i];
            if (value == "1") options.draws = {1};
            else if (value == "3") options.draws = {3};
            else if (value == "both") options.draws = {1, 3};
            else return false;
        } else {
            return false;
        }
    }
    if (!options.deals.empty()) options.count = static_cast<int>(options.deals.size());
    return options.count > 0;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: bench_solver [--seed N] [--count N] [--draw 1|3|both] "
                             "[--budget SECONDS] [--threads N] [--search-threads N] [--memory MIB] [--list FILE] "
                             "[--deals N,N,...] [--verdicts FILE] [--nodes N]\n");
        return 2;
    }
    std::map<std::pair<int, std::uint64_t>, std::string> stored;
    if (!options.verdictsPath.empty() && !readVerdicts(options.verdictsPath, stored)) {
        std::fprintf(stderr, "bench_solver: cannot read the verdicts in %s\n", options.verdictsPath.c_str());
        return 2;
    }
    bool faulty = false;
    const int threadCount = options.threads > 0
                                ? options.threads
                                : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::FILE* list = options.listPath.empty() ? nullptr : std::fopen(options.listPath.c_str(), "w");
    std::printf("seed %llu, %d deals per mode, budget %.0f s per deal, %d deals at once, %d threads per deal\n",
                static_cast<unsigned long long>(options.seed), options.count, options.budget,
                threadCount, options.searchThreads);
    auto dealNumber = [&options](int i) {
        return static_cast<std::uint64_t>(options.deals.empty() ? i : options.deals[i]);
    };
    for (int draw : options.draws) {
        std::vector<Outcome> outcomes(options.count);
        std::atomic<int> next{0};
        auto worker = [&] {
            for (int i = next++; i < options.count; i = next++) {
                const solver::Deal deal = solver::RandomDeal::make(options.seed, dealNumber(i));
                solver::SolverLimits limits;
                limits.maxSeconds = options.budget;
                if (options.memoryMiB != 0) limits.maxMemoryBytes = options.memoryMiB << 20;
                limits.threads = options.searchThreads;
                limits.maxNodes = options.maxNodes;
                const auto position = solver::Position::fromDeal(deal);
                const auto result = solver::Solver::solve(position, draw, limits);
                outcomes[i] = {result.verdict, result.seconds, result.peakBytes, result.nodes, ""};
                if (result.verdict == solver::Verdict::Solvable) {
                    outcomes[i].replayError = ReplayBoard::replayWin(deal.toLayoutOrder(), position, result.moves, draw);
                }
            }
        };
        std::vector<std::thread> pool;
        for (int t = 0; t < threadCount; ++t) pool.emplace_back(worker);
        for (auto& thread : pool) thread.join();

        int solvable = 0, unsolvable = 0, undecided = 0;
        std::vector<double> times;
        std::size_t peak = 0;
        double total = 0;
        std::uint64_t totalNodes = 0;
        for (int i = 0; i < options.count; ++i) {
            const Outcome& o = outcomes[i];
            solvable += o.verdict == solver::Verdict::Solvable;
            unsolvable += o.verdict == solver::Verdict::Unsolvable;
            undecided += o.verdict == solver::Verdict::Undecided;
            times.push_back(o.seconds);
            total += o.seconds;
            totalNodes += o.nodes;
            peak = std::max(peak, o.peakBytes);
            if (list) {
                std::fprintf(list, "%d %llu %s %.4f %llu %zu %s\n", draw,
                             static_cast<unsigned long long>(dealNumber(i)), solver::verdictName(o.verdict),
                             o.seconds, static_cast<unsigned long long>(o.nodes), o.peakBytes,
                             solver::RandomDeal::make(options.seed, dealNumber(i)).toLayoutOrder().c_str());
            }
        }
        std::string undecidedList, contradicted, replayFailed;
        int agreed = 0, newlyDecided = 0, leftUndecided = 0;
        for (int i = 0; i < options.count; ++i) {
            const Outcome& o = outcomes[i];
            const std::string number = std::to_string(dealNumber(i));
            if (o.verdict == solver::Verdict::Undecided) undecidedList += " " + number;
            if (!o.replayError.empty()) replayFailed += " " + number + " (" + o.replayError + ")";
            if (stored.empty()) continue;
            const auto known = stored.find({draw, dealNumber(i)});
            if (known == stored.end() || known->second == "undecided") {
                newlyDecided += o.verdict != solver::Verdict::Undecided;
            } else if (o.verdict == solver::Verdict::Undecided) {
                ++leftUndecided;
            } else if (known->second == solver::verdictName(o.verdict)) {
                ++agreed;
            } else {
                contradicted += " " + number;
            }
        }
        std::printf("draw %d: undecided:%s\n", draw, undecidedList.empty() ? " none" : undecidedList.c_str());
        std::printf("draw %d: wins replayed %d, failed:%s\n", draw, solvable,
                    replayFailed.empty() ? " none" : replayFailed.c_str());
        if (!stored.empty()) {
            std::printf("draw %d: against the stored verdicts: %d agree, %d decided that were not, %d left "
                        "undecided that were decided, contradicted:%s\n",
                        draw, agreed, newlyDecided, leftUndecided, contradicted.empty() ? " none" : contradicted.c_str());
        }
        faulty = faulty || !contradicted.empty() || !replayFailed.empty();
        const double n = options.count;
        std::printf("draw %d: solvable %d (%.1f %%), unsolvable %d (%.1f %%), undecided %d (%.1f %%)\n",
                    draw, solvable, 100.0 * solvable / n, unsolvable, 100.0 * unsolvable / n,
                    undecided, 100.0 * undecided / n);
        std::printf("draw %d: time per deal median %.2f ms, p95 %.2f ms, max %.1f ms, mean %.1f ms; "
                    "peak memory per deal %.1f MiB\n",
                    draw, 1000 * percentile(times, 0.5), 1000 * percentile(times, 0.95),
                    1000 * percentile(times, 1.0), 1000 * total / n,
                    static_cast<double>(peak) / (1024.0 * 1024.0));
        std::printf("draw %d: %llu states expanded in %.2f s, %.0f per second\n", draw,
                    static_cast<unsigned long long>(totalNodes), total, total > 0 ? totalNodes / total : 0.0);
        std::fflush(stdout);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("process peak resident set %.1f MiB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
    if (list) std::fclose(list);
    return faulty ? 1 : 0;
}
