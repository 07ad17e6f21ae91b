// Part of the parent project: built with the parent's C++17, untouched by
// the orvled subproject's settings.
static_assert(__cplusplus == 201703L, "the parent's C++ standard changed");

int ParentPart() { return 17; }
