/*
 * Gives C callers the compile-time ORVLED_VERSION string through an unmangled function.
 */
#include "control/entry_points.h"

extern "C" const char* OrvLedVersion()
{
    return ORVLED_VERSION;
}
