// The shipped quiz content: conversion of the `charCodeFile` containers into the line files the
// rounds read, the nine kinds with their totals, and the numbers of the small resource text files.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/tables/gamedata.h"
#include "core/tables/players.h"
#include "engine/files.h"

namespace core {

struct ContentKind {
  const char* stem;            // "easy": container "easy.json", line file "easy.txt"
  int linesPerRecord;
  int Gamedata::*total;        // the record count in `gamedata`
  int CurrentTotals::*rise;    // the count of new records, nullptr for the consensus kind
  int shippedLine;             // its line in the resource "currentTotals.txt", 0 = none
};

// The nine kinds in the order of "currentTotals.txt" (consensus last: it has no shipped line).
const std::array<ContentKind, 9>& contentKinds();
const ContentKind& contentKind(std::string_view stem);

// The order in which a first build converts the kinds.
inline constexpr std::array<const char*, 9> firstBuildOrder{
    "sensus", "catchphrase", "TrueorFalse", "eAnagrams", "mAnagrams", "hAnagrams",
    "easy", "medium", "hard"};

// The text of a container: its lines joined by line feeds, no line feed after the last.
// nullopt (with the fault in `fault`) when the container is malformed: a line whose first
// element points past its end, a code outside 0..255, or a `lineCount` that does not match.
std::optional<std::string> decodeContainer(const Json& container, std::string* fault = nullptr);

// Converts the documents copy of a container ("<stem>.json") into "<stem>.txt" and deletes the
// copy. A malformed container is refused and logged; the earlier line file then stays.
bool convertCopied(const eng::Files& files, std::string_view stem);
// Copies the resource container into the documents directory and converts it.
bool convertContent(const eng::Files& files, std::string_view stem);

// The lines the rounds read for a content kind: its documents line file, or the shipped
// container's lines when that file is missing or holds fewer records than `total` (its copy could
// not be written, or the update's could not), so that no round plays blank content.
std::vector<std::string> contentLines(const eng::Files& files, std::string_view stem, int total);

// Lines of a documents file (0 when it is missing).
int countLines(const eng::Files& files, const std::string& name);
// Records of a converted kind: its lines divided by the lines per record.
int countRecords(const eng::Files& files, const ContentKind& kind);

// A whole number written on a line of a resource text file ("12", " 7 "), else nullopt.
std::optional<long long> lineNumber(std::string_view line);
// The numbers of a file's lines, nullopt for lines that hold none; nullopt if the file is missing.
std::optional<std::vector<std::optional<long long>>> fileNumbers(const eng::Files& files,
                                                                  eng::Dir dir,
                                                                  const std::string& name);

// The table work of a later start: adds the keys an older save lacks, converts again each kind
// whose shipped total has grown and returns this start's rises. Saves nothing.
CurrentTotals contentUpdate(const eng::Files& files, Gamedata& gd);

}  // namespace core
