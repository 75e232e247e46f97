// What the fuzz targets share: a scratch folder of the process, an asset tree in which one file
// is the fuzzer's, the headless game kept running across inputs, and a check that stops the run
// with a message when an invariant breaks.
#pragma once

#include <cstdint>
#include <string>

namespace engine {
class HeadlessHost;
}

namespace fuzz {

// Aborts (so that the fuzzer keeps the input) with the message when the condition is false.
#define FUZZ_CHECK(condition, message) ::fuzz::check((condition), #condition, (message))
void check(bool ok, const char* condition, const std::string& message);

// The process's own folder, removed at exit; the engine's writable folder points into it.
const std::string& scratch();
// Writes bytes to a file, replacing it.
void writeFile(const std::string& path, const uint8_t* data, size_t size);
void writeFile(const std::string& path, const std::string& text);

// An asset tree made of links to the built one, except `replaced` (e.g.
// "res/dailyChallenge3DrawGames.txt"), which is a file of its own; returns its root. Made once.
std::string assetTreeWith(const std::string& replaced);

// The game on a headless phone in portrait, launched on first use over the asset root given then
// (the built tree by default) and kept for the process. Log lines are dropped.
engine::HeadlessHost& game(const std::string& assetRoot = "");

// A small number made from the input, for picking indices and dates.
uint32_t mix(const uint8_t* data, size_t size, uint32_t salt);

} // namespace fuzz
