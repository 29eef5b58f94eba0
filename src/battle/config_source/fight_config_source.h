#pragma once
// Points the fight templates at the lines of the fight template file that the
// config tables read at start-up.
void UseConfigFightTemplates();
