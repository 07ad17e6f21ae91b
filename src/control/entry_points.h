#pragma once

// The control library's exported C entry points.
extern "C" {

// The library's version, "major.minor.patch".
const char* OrvLedVersion();

}
