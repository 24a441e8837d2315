#include "data/GeneralReward.h"

#include "data/StringFormatCls.h"

std::string GeneralReward::GetStringCount() const {
    return StringFormatCls::DamageFormat(count);
}
