#pragma once
// The fuzz target over the game's readers of outside files: the player file and every content file.
//
// An input is a target's name on its first line ("player.txt", "settings.json", "heroes/knight.json", ...)
// and that file's text after it. A content input replaces its one file in a copy of the content set, so
// every fault the loader says must name that file. Any broken rule aborts, so libFuzzer and the mutation
// loop both see it as a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace FuzzReaders {

inline constexpr const char* kPlayerFile = "player.txt";

// The names an input may start with: the player file first, then the content files in name order.
const std::vector<std::string>& Targets();
// A first input for each target: the shipped content files and the sample player files.
std::vector<std::string> Seeds();

}  // namespace FuzzReaders

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
