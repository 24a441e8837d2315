/*
 * Shows a reward's count in the short form, so 1250 reads "1.3K".
 */
#include "data/GeneralReward.h"

#include "data/StringFormats.h"

std::string GeneralReward::GetStringCount() const {
    return StringFormats::ShortNumberText(count);
}
