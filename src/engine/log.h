// Logging to stderr, with a capture hook for tests.
#pragma once
#include <functional>
#include <string>

namespace eng {

enum class LogLevel { info, warn, error };

void log(LogLevel level, const std::string& message);
inline void logInfo(const std::string& m) { log(LogLevel::info, m); }
inline void logWarn(const std::string& m) { log(LogLevel::warn, m); }
inline void logError(const std::string& m) { log(LogLevel::error, m); }

// Replaces the sink (nullptr restores stderr). Tests use it to read what was logged.
void setLogSink(std::function<void(LogLevel, const std::string&)> sink);
// Mutes info lines on stderr (headless runs).
void setLogQuiet(bool quiet);

}  // namespace eng
