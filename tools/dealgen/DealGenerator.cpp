// Parallel search for deals that can be won in draw-1 and draw-3, and the two files it writes.
#include "DealGenerator.h"

#include "solver/Position.h"
#include "solver/RandomDeal.h"
#include "solver/SolutionText.h"
#include "solver/Solver.h"

#include <atomic>
#include <cstdio>
#include <fstream>
#include <optional>
#include <thread>

namespace dealgen {
namespace {

// Searches a seeded series of deals for ones the solver wins both with one and with three cards
// drawn, and writes them out with the winning moves. DealGenerator::run hands numbered candidates
// to worker threads, batch by batch; a worker calls solveLines for each draw mode and fills its
// candidate's slot. The write functions take the list that run returned, and both need it in the
// same order, because a certificate names its deal by position.
std::optional<std::vector<std::string>> solveLines(const solver::Position& position, int draw,
                                                   const DealGenerator::Settings& settings) {
    solver::SolverLimits limits;
    limits.maxNodes = settings.nodesPerSolve;
    limits.maxSeconds = settings.secondsPerSolve;
    const auto result = solver::Solver::solve(position, draw, limits);
    // Every other verdict counts as a rejection, so a deal whose search gives no answer within the
    // limits is dropped like an unwinnable one.
    if (result.verdict != solver::Verdict::Solvable) return std::nullopt;
    return solver::SolutionText::describe(position, result.moves);
}

} // namespace

DealGenerator::DealGenerator(Settings s) : settings(s) {}

std::vector<DealGenerator::Certified> DealGenerator::run() {
    std::vector<Certified> kept;
    std::uint64_t nextBatchStart = 0;
    // Half as many again plus 16, to allow for rejected deals: a count of 1000 gives batches of
    // 1516.
    const std::uint64_t batch = static_cast<std::uint64_t>(settings.count) + settings.count / 2 + 16;
    while (kept.size() < static_cast<std::size_t>(settings.count)) {
        std::vector<std::optional<Certified>> results(batch);
        std::atomic<std::uint64_t> next{0};
        auto worker = [&] {
            // next++ gives each index to exactly one worker, so a slot in results has a single
            // writer and needs no lock.
            for (std::uint64_t i = next++; i < batch; i = next++) {
                const std::uint64_t candidate = nextBatchStart + i;
                const solver::Deal deal = solver::RandomDeal::make(settings.seed, candidate);
                const auto position = solver::Position::fromDeal(deal);
                auto one = solveLines(position, 1, settings);
                if (!one) continue;
                auto three = solveLines(position, 3, settings);
                if (!three) continue;
                results[i] = Certified{candidate, deal.toLayoutOrder(), std::move(*one), std::move(*three)};
            }
        };
        std::vector<std::thread> pool;
        // At least one worker, or no candidate would be solved and the outer loop would not end.
        for (int t = 0; t < std::max(1, settings.threads); ++t) pool.emplace_back(worker);
        for (auto& thread : pool) thread.join();
        // Reading the slots in index order, after all joins, makes the choice independent of which
        // thread finished first.
        for (std::uint64_t i = 0; i < batch && kept.size() < static_cast<std::size_t>(settings.count); ++i) {
            // Counts only up to the candidate that completes the list: if number 1399 is the
            // thousandth one kept, the total is 1400, though the whole batch was solved.
            candidatesTried = nextBatchStart + i + 1;
            if (results[i]) kept.push_back(std::move(*results[i]));
        }
        std::fprintf(stderr, "dealgen: %zu of %d deals after %llu candidates\n", kept.size(),
                     settings.count, static_cast<unsigned long long>(candidatesTried));
        nextBatchStart += batch;
    }
    return kept;
}

bool DealGenerator::writeDealFile(const std::string& path, const std::vector<Certified>& deals) {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    for (std::size_t i = 0; i < deals.size(); ++i) {
        out << deals[i].layout;
        // No newline after the last deal, so the file does not end in an empty line.
        if (i + 1 < deals.size()) out << '\n';
    }
    return static_cast<bool>(out);
}

bool DealGenerator::writeCertificates(const std::string& path, const Settings& s,
                                      std::uint64_t tried, const std::vector<Certified>& deals) {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    out << "# Certificates of dailyChallenge3DrawGames.txt: a winning line for every deal in both draw modes.\n"
        << "# Made by dealgen --seed " << s.seed << " --count " << s.count << " --nodes "
        << s.nodesPerSolve << " (" << tried << " candidates tried).\n"
        << "# Each record: LINE DRAW CANDIDATE MOVES. LINE is the 0-based line of the deal file, DRAW 1 or 3,\n"
        << "# CANDIDATE the deal's number in the seeded series, MOVES the moves from the deal to four full\n"
        << "# foundations joined by ';', each one tap 'stock' or 'SRC DST' (SRC waste, colN:I or foundN;\n"
        << "# DST colN or foundN; piles numbered from 0, I the index in the column of the first card moved).\n";
    for (std::size_t i = 0; i < deals.size(); ++i) {
        for (int draw : {1, 3}) {
            const auto& lines = draw == 1 ? deals[i].drawOne : deals[i].drawThree;
            out << i << ' ' << draw << ' ' << deals[i].candidate << ' ';
            for (std::size_t k = 0; k < lines.size(); ++k) out << (k ? ";" : "") << lines[k];
            out << '\n';
        }
    }
    return static_cast<bool>(out);
}

} // namespace dealgen
