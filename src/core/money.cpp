#include "core/money.h"

#include <cstdint>

namespace core {

std::string moneyText(Money amount) {
  // Work on the magnitude as unsigned, so that the lowest 64-bit value has no overflow.
  const bool negative = amount < 0;
  std::uint64_t magnitude =
      negative ? std::uint64_t(0) - static_cast<std::uint64_t>(amount) : static_cast<std::uint64_t>(amount);
  std::string digits = std::to_string(magnitude);
  if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
  std::string grouped;
  const std::size_t lead = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
  grouped.append(digits, 0, lead);
  for (std::size_t i = lead; i < digits.size(); i += 3) {
    grouped += ',';
    grouped.append(digits, i, 3);
  }
  return (negative ? "-$" : "$") + grouped;
}

}  // namespace core
