// SPDX-License-Identifier: GPL-3.0-or-later
// Any text typed into the loan office: the leading number is finite, and the amount
// lent is 0 or in (0, 200], the leading number cut to 200 when it is positive.
#include "wagering/loan.h"
#include "wagering/money.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string answer(reinterpret_cast<const char*>(data), size);
    const double number = ruftaslot::wagering::leadingNumber(answer);
    if (!std::isfinite(number)) {
        std::abort();
    }
    const double amount = ruftaslot::wagering::loanAmount(answer);
    if (!(amount == 0 || (amount > 0 && amount <= ruftaslot::wagering::kLoanCap))) {
        std::abort();
    }
    if (number > 0 && amount != std::fmin(number, ruftaslot::wagering::kLoanCap)) {
        std::abort();
    }
    return 0;
}
