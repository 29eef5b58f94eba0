#pragma once
// The pictures of heroes on the role screens: a hero's art id and the
// picture of an art row.
#include <string>

namespace login_screens {

// The art id of the hero, 0 without a hero row.
int HeroResId(int heroId);
// The picture of that art row; empty without the row.
std::string HeroImage(int resId);

}  // namespace login_screens
