#pragma once
// E64(t): the 64 entries of the constexpr table t as an initializer list, so that a table that a
// header declares extern const is filled at compile time. For the definitions in position/.

#define E8(t, b) t[b], t[b + 1], t[b + 2], t[b + 3], t[b + 4], t[b + 5], t[b + 6], t[b + 7]
#define E64(t) E8(t, 0), E8(t, 8), E8(t, 16), E8(t, 24), E8(t, 32), E8(t, 40), E8(t, 48), E8(t, 56)
