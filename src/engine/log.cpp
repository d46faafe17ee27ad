/*
 * Writes tagged messages to stderr, or passes them to a sink when one is set.
 */
#include "engine/log.h"

#include <cstdio>
#include <mutex>

namespace eng {
namespace {
std::mutex sinkMutex;
std::function<void(LogLevel, const std::string&)> sinkFn;
bool quietInfo = false;
}  // namespace

void log(LogLevel level, const std::string& message) {
  // Held while the sink runs, so calls to it never overlap; a sink must not log itself.
  std::lock_guard lock(sinkMutex);
  if (sinkFn) {
    sinkFn(level, message);
    return;
  }
  // A sink, handled above, still gets info messages.
  if (level == LogLevel::info && quietInfo) return;
  const char* tag = level == LogLevel::info ? "info" : level == LogLevel::warn ? "warn" : "error";
  std::fprintf(stderr, "[%s] %s\n", tag, message.c_str());
}

void setLogSink(std::function<void(LogLevel, const std::string&)> sink) {
  std::lock_guard lock(sinkMutex);
  sinkFn = std::move(sink);
}

void setLogQuiet(bool quiet) { quietInfo = quiet; }

}  // namespace eng
