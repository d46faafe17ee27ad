// `moneyText`: the one form in which the game shows an amount of money.
#pragma once
#include <string>

#include "core/tables/rows.h"

namespace core {

// "$" and the amount in comma-separated groups of three digits ("$25,000", "$1,000,000").
// Amounts under 1,000 keep the two groups: "$0," and three digits ("$0,000", "$0,050", "$0,999").
// A negative amount is the same text after a minus sign ("-$1,500").
std::string moneyText(Money amount);

}  // namespace core
