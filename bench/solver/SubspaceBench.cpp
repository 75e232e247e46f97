// Sizes of the spaces below positions a few moves into the hard deals, for weighing a change of
// the move generation on deals whose whole space is out of reach: for each deal and walk, a
// random line of the solver's own choices from the deal (with the moves that turn a card up
// offered alone, so that pairing those does not move the walks), then one depth-first search in
// the generated order from where it ends, to its end or the node cap. With the same options two
// builds walk to the same positions as long as the walks' choices are generated alike.
//
// bench_subspaces [--seed N] --deals N,N,... [--draw 1|3] [--walks N] [--steps N]
//                 [--nodes N] [--threads N]
//
// Prints one line per walk (deal, walk, choices played, outcome, states) and, per deal, the
// states of the lost positions added up and how many walks ended in one.
#include "solver/DepthFirstSearch.h"
#include "solver/KlondikeState.h"
#include "solver/Position.h"
#include "solver/RandomDeal.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Options {
    std::uint64_t seed = 20240601;
    std::vector<std::uint64_t> deals;
    int draw = 3;
    int walks = 12;
    int steps = 15;
    std::uint64_t maxNodes = 20'000'000;
    int threads = 0;
};

struct Walk {
    int steps = 0;
    solver::DepthFirstSearch::Status status = solver::DepthFirstSearch::Status::Running;
    std::uint64_t nodes = 0;
};

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return false;
        const char* value = argv[++i];
        if (arg == "--seed") {
            options.seed = std::strtoull(value, nullptr, 10);
        } else if (arg == "--deals") {
            for (const char* at = value; *at != '\0';) {
                char* end = nullptr;
                options.deals.push_back(std::strtoull(at, &end, 10));
                if (end == at) return false;
                at = *end == ',' ? end + 1 : end;
            }
        } else if (arg == "--draw") {
            options.draw = std::atoi(value);
            if (options.draw != 1 && options.draw != 3) return false;
        } else if (arg == "--walks") {
            options.walks = std::atoi(value);
        } else if (arg == "--steps") {
            options.steps = std::atoi(value);
        } else if (arg == "--nodes") {
            options.maxNodes = std::strtoull(value, nullptr, 10);
        } else if (arg == "--threads") {
            options.threads = std::atoi(value);
        } else {
            return false;
        }
    }
    return !options.deals.empty() && options.walks > 0 && options.steps >= 0;
}

// Plays `steps` choices picked by `seed` from the deal (fewer where none is left) and searches
// the position reached.
Walk walkAndSearch(const Options& options, std::uint64_t deal, std::uint64_t seed) {
    const solver::Position start = solver::Position::fromDeal(solver::RandomDeal::make(options.seed, deal));
    solver::KlondikeState state = solver::KlondikeState::fromPosition(start);
    state.autoPlay(options.draw, nullptr);
    std::vector<solver::MoveChoice> choices;
    Walk walk;
    for (; walk.steps < options.steps; ++walk.steps) {
        choices.clear();
        state.generateMoves(options.draw, choices, false);
        if (choices.empty()) break;
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        state.play(choices[(seed >> 33) % choices.size()], options.draw, nullptr);
    }
    solver::DepthFirstSearch search(state.toPosition(), options.draw, std::size_t{1} << 30, 0);
    walk.status = search.run(options.maxNodes, nullptr);
    walk.nodes = search.getNodes();
    return walk;
}

const char* outcomeName(solver::DepthFirstSearch::Status status) {
    switch (status) {
    case solver::DepthFirstSearch::Status::Won:
        return "won";
    case solver::DepthFirstSearch::Status::Exhausted:
        return "lost";
    case solver::DepthFirstSearch::Status::Running:
        return "capped";
    }
    return "capped";
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: bench_subspaces [--seed N] --deals N,N,... [--draw 1|3] [--walks N] "
                             "[--steps N] [--nodes N] [--threads N]\n");
        return 2;
    }
    const int threadCount = options.threads > 0 ? options.threads
                                                : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const std::size_t total = options.deals.size() * static_cast<std::size_t>(options.walks);
    std::vector<Walk> walks(total);
    std::atomic<std::size_t> next{0};
    auto worker = [&] {
        for (std::size_t i = next++; i < total; i = next++) {
            const std::uint64_t deal = options.deals[i / options.walks];
            walks[i] = walkAndSearch(options, deal, 1000 + i % options.walks);
        }
    };
    std::vector<std::thread> pool;
    for (int t = 0; t < threadCount; ++t) pool.emplace_back(worker);
    for (auto& thread : pool) thread.join();

    std::printf("seed %llu, draw %d, %d walks of %d choices per deal, at most %llu states each\n",
                static_cast<unsigned long long>(options.seed), options.draw, options.walks, options.steps,
                static_cast<unsigned long long>(options.maxNodes));
    for (std::size_t d = 0; d < options.deals.size(); ++d) {
        std::uint64_t lostStates = 0;
        int lost = 0;
        for (int w = 0; w < options.walks; ++w) {
            const Walk& walk = walks[d * options.walks + w];
            std::printf("deal %llu walk %d: %d choices, %s in %llu states\n",
                        static_cast<unsigned long long>(options.deals[d]), w, walk.steps, outcomeName(walk.status),
                        static_cast<unsigned long long>(walk.nodes));
            if (walk.status == solver::DepthFirstSearch::Status::Exhausted) {
                ++lost;
                lostStates += walk.nodes;
            }
        }
        std::printf("deal %llu: %d of %d walks lost, %llu states in the lost ones\n",
                    static_cast<unsigned long long>(options.deals[d]), lost, options.walks,
                    static_cast<unsigned long long>(lostStates));
    }
    return 0;
}
