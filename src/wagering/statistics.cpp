/*
 * Writes the hit rate, total bets, total wins and loan into four labels of the machine window.
 * Trailing::Blank puts a blank after each of the three totals and writes the loan unrounded.
 * Trailing::None adds no blank and floors the loan to whole coins first. The hit rate label is
 * written the same way in both cases.
 */
#include "wagering/statistics.h"

#include "forms/frm_ruftaslot.h"
#include "wagering/money.h"

#include <cmath>

namespace ruftaslot::wagering {

void showBetStatistics(forms::FrmRuftaSlot& form, const engine::GameState& state,
                       Trailing trailing) {
    form.Label17->setCaption(hitRateCaption(state.TotalWins, state.TotalBets));
    if (trailing == Trailing::Blank) {
        form.Label11->setCaption(numberForm(state.TotalBets) + " ");
        form.Label12->setCaption(numberForm(state.TotalWins) + " ");
        form.Label13->setCaption(numberForm(state.LoanOwed) + " ");
    } else {
        form.Label11->setCaption(numberForm(state.TotalBets));
        form.Label12->setCaption(numberForm(state.TotalWins));
        form.Label13->setCaption(numberForm(std::floor(state.LoanOwed)));
    }
}

} // namespace ruftaslot::wagering
