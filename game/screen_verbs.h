#pragma once
// The screens' verbs for harness scripts: "print text NAME" prints a text object's
// string.
namespace engine::testing {
class Script;
}

namespace quov {
void addScreenVerbs(engine::testing::Script& script);
}
