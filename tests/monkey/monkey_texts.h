#pragma once
// What the monkey types: words a sign shop types (names, companies, numbers,
// frame markers, crest references), and what it should not but may (empty,
// out of range, far too long, characters no file can hold).
#include "monkey_world.h"

namespace monkey {

QString randomWording(Random& r); // for the text pane: lines of Japanese and markers
QString randomValue(Random& r); // for a field of a dialog: valid and invalid values alike

} // namespace monkey
